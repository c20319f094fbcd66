// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/workbook_content.h"

#include <algorithm>
#include <cmath>

#include "sheets/workbook_error.h"

namespace vandrel {

// Gathers the cells a reader reports in file order into one sheet's rows, and turns held cells
// back into values on demand. A new cell is first charged against a budget shared between sheets;
// AddCell then appends any text to the common text list, and the cell joins its row. Finish has to
// run after the last cell and column span, because the order of rows, cells and spans, and the
// removal of repeats, is settled there. Row and column numbers out of range and spent budgets
// raise WorkbookError while the cells are being added.
CellValue CellValue::Number(double value) {
    CellValue cell;
    cell.kind = cell.resultKind = CellKind::Number;
    cell.number = value;
    return cell;
}

CellValue CellValue::Text(std::string value) {
    CellValue cell;
    cell.kind = cell.resultKind = CellKind::Text;
    cell.text = std::move(value);
    return cell;
}

CellValue CellValue::Boolean(bool value) {
    CellValue cell;
    cell.kind = cell.resultKind = CellKind::Boolean;
    cell.boolean = value;
    return cell;
}

CellValue CellValue::Error(std::string spelling) {
    CellValue cell;
    cell.kind = cell.resultKind = CellKind::Error;
    cell.text = std::move(spelling);
    return cell;
}

// The outer kind alone changes, so Number(3) comes back as kind Formula with resultKind Number and
// number 3; a default CellValue becomes a formula with no stored result.
CellValue CellValue::Formula(CellValue result) {
    result.kind = CellKind::Formula;
    return result;
}

CellValue ValueOfCell(const SheetCell& cell, const std::vector<std::string>& texts) {
    CellValue value;
    value.kind = cell.kind;
    value.resultKind = cell.resultKind;
    value.number = cell.number;
    value.boolean = cell.boolean;
    // For the other kinds the index stays at its default 0, which would otherwise fetch the
    // workbook's first text. An index past the end leaves the text empty.
    if ((cell.resultKind == CellKind::Text || cell.resultKind == CellKind::Error) &&
        cell.text < texts.size()) {
        value.text = texts[cell.text];
    }
    return value;
}

// The span allowance is copied, so each builder starts with the full number, while cells and text
// bytes are drawn through the reference and run down across all builders given the same budget.
// Sheet, texts and budget must outlive the builder.
SheetBuilder::SheetBuilder(SheetContent& sheet, std::vector<std::string>& texts, CellBudget& budget,
                           WorkbookLimits limits)
    : m_sheet(sheet),
      m_texts(texts),
      m_budget(budget),
      m_limits(limits),
      m_spansLeft(budget.columnSpans) {}

void CheckCount(std::size_t count, std::size_t cap, const char* what) {
    // A count equal to the cap still passes.
    if (count > cap) {
        throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "The workbook holds more %1 than can be read."),
                            {what});
    }
}

void SheetBuilder::AddColumnSpan(const ColumnSpan& span) {
    if (m_spansLeft == 0) {
        throw WorkbookError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The workbook holds more column formats than can be read."));
    }
    --m_spansLeft;
    m_sheet.columns.push_back(span);
}

namespace {

// Later column records override earlier ones where they overlap. Painting the spans from the
// last to the first, each column once (a skip list jumps over the columns already painted),
// leaves spans in column order that do not overlap, so that a column's width is found by a
// binary search however many spans the file has.
std::vector<ColumnSpan> ResolveColumnSpans(const std::vector<ColumnSpan>& spans, int lastColumn) {
    if (spans.empty()) {
        return {};
    }
    // Columns index these tables directly, so entry 0 lies idle. The entry after lastColumn stays
    // unpainted for spans that end by lastColumn, which gives every search a place to stop.
    const std::size_t columns = static_cast<std::size_t>(lastColumn) + 2;
    std::vector<int> owner(columns, -1);
    std::vector<int> nextFree(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        nextFree[c] = static_cast<int>(c);
    }
    // Returns the first unpainted column at or after c, then points the entries it passed straight
    // at it to keep later searches short. With 3 to 5 painted, the chain 3, 4, 5, 6 gives 6, and
    // entries 3 and 4 then lead to 6 directly.
    auto find = [&](int c) {
        int root = c;
        while (nextFree[static_cast<std::size_t>(root)] != root) {
            root = nextFree[static_cast<std::size_t>(root)];
        }
        while (nextFree[static_cast<std::size_t>(c)] != root) {
            const int up = nextFree[static_cast<std::size_t>(c)];
            nextFree[static_cast<std::size_t>(c)] = root;
            c = up;
        }
        return root;
    };
    // If the first span covers 1 to 10 and the second 4 to 6, the second claims its columns first
    // and the first gets 1 to 3 and 7 to 10, which makes three pieces below.
    for (std::size_t i = spans.size(); i-- > 0;) {
        const ColumnSpan& span = spans[i];
        for (int c = find(span.first); c <= span.last; c = find(c)) {
            owner[static_cast<std::size_t>(c)] = static_cast<int>(i);
            nextFree[static_cast<std::size_t>(c)] = c + 1;
        }
    }
    std::vector<ColumnSpan> resolved;
    for (int c = 1; c <= lastColumn; ++c) {
        const int o = owner[static_cast<std::size_t>(c)];
        if (o < 0) {
            continue;
        }
        // Neighbouring columns join only when the same record owns both; two records of equal
        // width stay separate pieces.
        if (!resolved.empty() && resolved.back().last == c - 1 &&
            owner[static_cast<std::size_t>(c - 1)] == o) {
            resolved.back().last = c;
        } else {
            ColumnSpan piece = spans[static_cast<std::size_t>(o)];
            piece.first = piece.last = c;
            resolved.push_back(piece);
        }
    }
    return resolved;
}

}  // namespace

// Compares with the last row only, so a row number that comes back later gets a second entry,
// which Finish merges. The reference holds only until another row is opened, since the vector may
// then move its rows.
SheetRow& SheetBuilder::Row(int row) {
    if (row < 1 || row > m_limits.lastRow) {
        throw WorkbookError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The workbook is damaged: a row number is out of range."));
    }
    if (!m_sheet.rows.empty() && m_sheet.rows.back().row == row) {
        return m_sheet.rows.back();
    }
    // While this flag stays true the row numbers rise strictly, without repeats, and Finish can
    // leave the rows as they are.
    if (!m_sheet.rows.empty() && m_sheet.rows.back().row > row) {
        m_sorted = false;
    }
    if (m_budget.cells == 0) {
        throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "The workbook holds too much data to be read."));
    }
    --m_budget.cells;  // a row costs about as much memory as a cell
    // The row before is complete as far as the file has told so far: give back what its growth
    // reserved, which for a sheet of short rows is close to half of all the cells' memory.
    if (!m_sheet.rows.empty()) {
        m_sheet.rows.back().cells.shrink_to_fit();
    }
    SheetRow& added = m_sheet.rows.emplace_back();
    added.row = row;
    return added;
}

namespace {

// Both checks come before either deduction, so a refused cell costs nothing and the unsigned
// counters cannot wrap. Row takes its own unit for a new row: three rows of four cells cost 15.
void Charge(CellBudget& budget, int column, int lastColumn, std::size_t textSize) {
    if (column < 1 || column > lastColumn) {
        throw WorkbookError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The workbook is damaged: a column number is out of range."));
    }
    if (budget.cells == 0 || budget.textBytes < textSize) {
        throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "The workbook holds too much data to be read."));
    }
    --budget.cells;
    budget.textBytes -= textSize;
}

}  // namespace

void SheetBuilder::Place(int row, const SheetCell& cell) {
    Row(row).cells.push_back(cell);
}

void SheetBuilder::AddCell(int row, int column, int format, CellValue value) {
    Charge(m_budget, column, m_limits.lastColumn, value.text.size());
    // No infinity or not-a-number may reach the screen or a file; a spreadsheet never stores one.
    if (value.resultKind == CellKind::Number && !std::isfinite(value.number)) {
        // Error() sets both kinds, so the outer one is kept aside: a formula with an infinite
        // result stays a formula whose result is an error, and a plain number becomes an error
        // cell. This precedes the copying below so that the spelling gets its place among the
        // texts.
        const CellKind kind = value.kind;
        value = CellValue::Error("#NUM!");
        value.kind = kind == CellKind::Formula ? CellKind::Formula : CellKind::Error;
    }
    SheetCell cell;
    cell.column = column;
    cell.format = format;
    cell.kind = value.kind;
    cell.resultKind = value.resultKind;
    cell.boolean = value.boolean;
    cell.number = value.number;
    if (value.resultKind == CellKind::Text || value.resultKind == CellKind::Error) {
        // The size before the push is the index the new text will have.
        cell.text = static_cast<std::uint32_t>(m_texts.size());
        m_texts.push_back(std::move(value.text));
    }
    Place(row, cell);
}

void SheetBuilder::AddTextCell(int row, int column, int format, std::uint32_t text, bool formula) {
    // Nothing is added to the texts here. An index outside them is charged as 0 bytes and reads
    // back as empty text in ValueOfCell.
    Charge(m_budget, column, m_limits.lastColumn, text < m_texts.size() ? m_texts[text].size() : 0);
    SheetCell cell;
    cell.column = column;
    cell.format = format;
    cell.kind = formula ? CellKind::Formula : CellKind::Text;
    cell.resultKind = CellKind::Text;
    cell.text = text;
    Place(row, cell);
}

void SheetBuilder::Finish() {
    m_sheet.columns = ResolveColumnSpans(m_sheet.columns, m_limits.lastColumn);
    auto byRow = [](const SheetRow& a, const SheetRow& b) { return a.row < b.row; };
    if (!m_sorted) {
        // Stability keeps repeated rows in file order, on which the rule that the later mention
        // wins depends.
        std::stable_sort(m_sheet.rows.begin(), m_sheet.rows.end(), byRow);
        // Merge rows that the file mentioned more than once.
        std::vector<SheetRow> merged;
        for (SheetRow& row : m_sheet.rows) {
            if (!merged.empty() && merged.back().row == row.row) {
                SheetRow& into = merged.back();
                // A later mention without a height of its own (below 0) must not wipe out an
                // earlier one.
                if (row.height >= 0) {
                    into.height = row.height;
                }
                into.hidden = into.hidden || row.hidden;
                // Appended behind the earlier cells, so that the later cell still comes last after
                // the stable sort by column.
                for (SheetCell& cell : row.cells) {
                    into.cells.push_back(std::move(cell));
                }
            } else {
                merged.push_back(std::move(row));
            }
        }
        m_sheet.rows = std::move(merged);
    }
    for (SheetRow& row : m_sheet.rows) {
        auto byColumn = [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; };
        // Columns rising strictly, as every writer gives them: nothing to sort or merge.
        if (std::adjacent_find(row.cells.begin(), row.cells.end(),
                               [](const SheetCell& a, const SheetCell& b) {
                                   return a.column >= b.column;
                               }) == row.cells.end()) {
            // Row trims a row only when the next one is opened, so the last row still has its
            // spare room here.
            row.cells.shrink_to_fit();
            continue;
        }
        if (!std::is_sorted(row.cells.begin(), row.cells.end(), byColumn)) {
            // Stable again: columns 2, 1, 2 become 1, 2, 2 with the cell read last at the end, and
            // that one survives below.
            std::stable_sort(row.cells.begin(), row.cells.end(), byColumn);
        }
        // Keep the last of several cells at one place.
        decltype(row.cells) unique(row.cells.get_allocator());
        unique.reserve(row.cells.size());
        for (SheetCell& cell : row.cells) {
            if (!unique.empty() && unique.back().column == cell.column) {
                unique.back() = std::move(cell);
            } else {
                unique.push_back(std::move(cell));
            }
        }
        row.cells = std::move(unique);
    }
}

}  // namespace vandrel
