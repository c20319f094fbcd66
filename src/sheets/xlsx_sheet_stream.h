// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheets/workbook_content.h"

// Reads a worksheet part of an XLSX workbook as a stream of XML (expat), as the zip inflates it
// chunk by chunk: the sheet's XML is never held whole nor as a tree, only the cells it yields.
// A sheet of 100,000 rows is some 40 MB of XML; as a document tree it took six times that.
namespace vandrel {

// What the workbook's other parts tell about the cells of a sheet.
struct XlsxSheetContext {
    std::size_t sharedStrings = 0;  // the shared strings are texts 0 to sharedStrings - 1
    const std::vector<int>* formatOfStyle = nullptr;  // cell style to index into the formats
};

class XlsxSheetStream {
  public:
    XlsxSheetStream(SheetContent& sheet, SheetBuilder& builder, XlsxSheetContext context,
                    std::string partName);
    // The shared strings part, read the same way: each item's text is added to texts as its
    // end tag arrives, and an item past maxTexts is refused before it is read, so that a part
    // claiming millions of strings is stopped at the cap and never held whole or as a tree.
    XlsxSheetStream(std::vector<std::string>& texts, std::size_t maxTexts, std::string partName);
    ~XlsxSheetStream();
    XlsxSheetStream(const XlsxSheetStream&) = delete;
    XlsxSheetStream& operator=(const XlsxSheetStream&) = delete;

    // The next bytes of the part.
    void Feed(const char* data, std::size_t size);
    // The end of the part. Raises WorkbookError for XML that is not well-formed and then for the
    // first fault of the sheet's content, in that order, as a reader of the whole part would.
    void Finish();

  private:
    struct Parser;
    std::unique_ptr<Parser> m_parser;
};

}  // namespace vandrel
