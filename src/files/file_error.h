// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

#include "model/user_error.h"

// Input/output failures of the program's files, carrying the text the user is shown.
namespace vandrel {

class FileError : public UserError {
  public:
    using UserError::UserError;
};

// The short input/output error texts users of the program know ("File access denied",
// "Disk full", ...), for an errno value; an unusual code gives "I/O error <code>".
std::string IoErrorText(int errorNumber);

}  // namespace vandrel
