#pragma once

#include <stdexcept>

namespace vandrel {

// A workbook that cannot be read, or a cell outside the sheet's limits. The text is the message
// the user sees.
class WorkbookError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace vandrel
