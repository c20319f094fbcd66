// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

#include "model/user_error.h"

namespace vandrel {

// A workbook that cannot be read, or a cell outside the sheet's limits. The text is the message
// the user sees.
class WorkbookError : public UserError {
  public:
    using UserError::UserError;
};

}  // namespace vandrel
