// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "sheets/workbook_cell.h"
#include "sheets/workbook_content.h"
#include "sheets/workbook_error.h"

// A workbook opened for reading: XLS (Excel 97 to 2003) or XLSX (Excel 2007 and later).
//
// The readers are our own. Of the libraries at hand, one reads only XLS and drops every formula
// result, boolean and date; another reads only XLSX, ignores the active tab, turns every error
// into one generic value and drops inline strings. So an XLSX file is read here as the zip of XML
// parts it is (libzip; pugixml for the small parts, expat streaming the worksheets), and an XLS
// file as the compound document holding a BIFF8 record stream that it is. The format is told by
// the file's first bytes, never by its name: a workbook saved as XLSX under an .xls name opens
// the same. Delimited text (CSV, TSV), which has
// no signature, is told by its name and opens as a workbook of one sheet (see csv_reader.h).
//
// Rows and columns are counted from 1, sheets from 1. The whole workbook is read when it is
// opened, so that every error of the file shows then and not half-way through an import.
namespace vandrel {

class Workbook {
  public:
    // Reads the file at path; a file that is not a readable workbook raises WorkbookError.
    static Workbook Open(const std::string& path);
    // Reads a workbook held in memory (the same rules as Open; tests may lower the caps).
    static Workbook FromBytes(const unsigned char* data, std::size_t size,
                              const WorkbookCaps& caps = {});

    explicit Workbook(WorkbookContent content);

    int SheetCount() const;
    std::string SheetName(int sheet) const;
    // Right after opening: the sheet that the workbook marks as active.
    int ActiveSheet() const { return m_active + 1; }
    void SetActiveSheet(int sheet);

    // Of the active sheet: the last row and the last column that hold a value (0 when none).
    int RowCount() const;
    int ColumnCount() const;
    // The cells of a row that hold a value, in column order.
    int UsedCellCount(int row) const;
    int UsedCellColumn(int row, int index) const;  // index counted from 1

    // The stored value of a cell of the active sheet; an empty cell gives the kind Empty. A row
    // or column number below 1 or beyond the format's last row or column raises WorkbookError.
    CellValue Value(int row, int column) const;
    // The number format code of a cell ("General" for an empty cell).
    std::string NumberFormat(int row, int column) const;
    // The text as the spreadsheet program shows it, the cell's number format applied.
    std::string FormattedText(int row, int column) const;

    // Sizes of the active sheet: a row's height in points and a column's width in widths of
    // the digit "0" of the default font, margins included. Hidden rows and columns are 0.
    double RowHeight(int row) const;
    double ColumnWidth(int column) const;
    // Factors that turn them into screen pixels at 96 dots per inch with the default font
    // (Calibri 11 or Arial 10, both with a 7-pixel digit).
    static constexpr double kPixelsPerPoint = 96.0 / 72.0;
    static constexpr double kPixelsPerCharacter = 7.0;

    // The last row and column that the file format allows.
    // Delimited text only: the fields of each record of the active sheet, 0 for a blank line;
    // empty for a workbook.
    const std::vector<std::size_t>& FieldCounts() const { return Active().fieldCounts; }
    int LastAllowedRow() const { return m_content.limits.lastRow; }
    int LastAllowedColumn() const { return m_content.limits.lastColumn; }
    bool Uses1904Dates() const { return m_content.date1904; }

  private:
    const SheetContent& Active() const;
    const SheetRow* FindRow(int row) const;
    const SheetCell* FindCell(int row, int column) const;
    void CheckPlace(int row, int column) const;

    WorkbookContent m_content;
    int m_active = 0;
    // Where the last row was found: an import asks for the rows in order, and the next one is
    // then looked at first instead of searching the whole sheet for each cell.
    mutable std::size_t m_rowHint = 0;
};

// The letter name of a column: 1 is "A", 26 "Z", 27 "AA", 28 "AB" and so on.
std::string ColumnLetters(int column);

}  // namespace vandrel
