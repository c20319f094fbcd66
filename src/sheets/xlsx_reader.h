// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "sheets/workbook_content.h"

namespace vandrel {

// Reads an XLSX workbook (Office Open XML): a zip archive of XML parts. Raises WorkbookError for
// anything that is not a readable workbook, and for parts that inflate beyond a sane size.
WorkbookContent ReadXlsx(const unsigned char* data, std::size_t size, const WorkbookCaps& caps);

}  // namespace vandrel
