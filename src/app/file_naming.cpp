// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_naming.h"

namespace vandrel {

std::string NamedFileMessage(const std::filesystem::path& file, const std::string& message) {
    return file.string() + ": " + message;
}

// The pointers themselves must not be null: only the optionals behind them may be empty, and
// those, like "-", are passed over without a check.
void CheckOutputs(std::initializer_list<const std::optional<std::string>*> outputs) {
    for (const std::optional<std::string>* output : outputs) {
        if (*output && **output != "-") {
            OnFile(**output, [&] { CheckWritableTarget(**output); });
        }
    }
}

}  // namespace vandrel
