#pragma once

#include <stdexcept>
#include <string>

// Input/output failures of the program's files, carrying the text the user is shown.
namespace vandrel {

class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// The short input/output error texts users of the program know ("File access denied",
// "Disk full", ...), for an errno value; an unusual code gives "I/O error <code>".
std::string IoErrorText(int errorNumber);

}  // namespace vandrel
