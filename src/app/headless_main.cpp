// vandrel-run: the Calculate command without a window, for scripted and reproducible work.
#include <exception>
#include <iostream>

#include "command_line.h"
#include "headless_runner.h"

int main(int argc, char** argv) {
    try {
        return vandrel::RunHeadless(argc, argv, std::cout);
    } catch (const vandrel::UsageError& e) {
        std::cerr << e.what() << '\n' << vandrel::HeadlessUsage();
        return vandrel::kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return vandrel::kExitFailure;
    }
}
