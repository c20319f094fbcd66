// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/workbook_content.h"
#include "sheets/workbook_error.h"

// Delimited text (CSV, TSV) read as a workbook of one sheet, so that it goes through the same
// preview and import as a spreadsheet file.
//
// The reader is our own: no CSV library is among the kept packages, and what geochemists hand
// around is what spreadsheet programs write (RFC 4180 quoting, a semicolon and decimal commas from
// European locales, Windows-1252 from older Excel), which a few rules here cover.
//
// Reading rules: UTF-8 with or without a byte order mark, or else Windows-1252; CRLF, LF or CR
// line ends; quoted fields with doubled quotes and line breaks inside; the delimiter (comma,
// semicolon or tab) taken from the first lines. A field that reads fully as a number is a number
// (with a decimal comma too, unless the delimiter is the comma), any other is text, an empty
// one no cell. Rows may hold different numbers of fields.
namespace vandrel {

// What a delimited text may hold; beyond any of them it is refused with a message naming the
// file and the line.
struct DelimitedTextLimits {
    std::size_t fileBytes = 200u * 1024u * 1024u;
    std::size_t lineBytes = 1024u * 1024u;
    int rows = 1'000'000;
    int columns = 16'384;
    // What the cells may take in memory, as for a workbook.
    CellBudget values;
};

// Whether a file's name marks it as delimited text: ".csv", ".tsv" or ".txt" in any case.
bool IsDelimitedTextName(std::string_view path);

// Reads delimited text held in memory into one sheet named sheetName. fileName is only for the
// messages. Raises WorkbookError for text beyond the limits, binary data, an unclosed quote.
WorkbookContent ReadDelimitedText(std::string_view bytes, const std::string& sheetName,
                                  const std::string& fileName,
                                  const DelimitedTextLimits& limits = {});

// The fields of delimited text record by record, as written: quoting undone and the encoding
// made UTF-8 as for a file, but no field read as a number, so that the caller reads each by the
// rules of the place it goes to (a block of cells pasted from a spreadsheet). No delimiter:
// guessed as for a file. subject names the text in the messages ("The pasted text"); the same
// limits apply, every field, an empty one too, counting as a value.
std::vector<std::vector<std::string>> ReadDelimitedFields(std::string_view bytes,
                                                          std::optional<char> delimiter,
                                                          const std::string& subject,
                                                          const DelimitedTextLimits& limits = {});

// Reads the file at path; the sheet is named by the file's name without its extension. The size
// is checked before anything is read.
// The refusal of a text file larger than the limit, for a caller that found its size itself.
WorkbookError DelimitedTextTooLarge(const std::string& fileName, const DelimitedTextLimits& limits);

WorkbookContent ReadDelimitedTextFile(const std::string& path,
                                      const DelimitedTextLimits& limits = {});

}  // namespace vandrel
