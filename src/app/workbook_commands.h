// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

// The spreadsheet commands of vandrel-run: the preview the import dialog shows, and the import.
namespace vandrel {

// --preview BOOK [--sheet N] --json OUT|-
int RunWorkbookPreview(const std::vector<std::string_view>& args, std::ostream& out);

// --import BOOK [--sheet N] [--from-row TEXT] [--to-row TEXT | --find-last-row]
//          [--column NAME=TEXT]... --save-samples OUT.XML
int RunWorkbookImport(const std::vector<std::string_view>& args, std::ostream& out);

}  // namespace vandrel
