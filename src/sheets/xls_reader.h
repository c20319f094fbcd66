// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "sheets/workbook_content.h"

namespace vandrel {

// Reads an XLS workbook (Excel 97 to 2003): the BIFF8 record stream "Workbook" inside a compound
// document. Raises WorkbookError for anything that is not a readable BIFF8 workbook.
WorkbookContent ReadXls(const unsigned char* data, std::size_t size, const WorkbookCaps& caps);

}  // namespace vandrel
