/*
 * Builds the contents of a sheet in memory: the factories make cell values, and the builder files
 * them into rows while charging a budget for them. Rows and cells are appended in whatever order
 * the caller brings them, so that adding one is quick. Finish then sorts them, merges repeated
 * rows and drops repeated cells, so it has to run after the last cell and before anyone relies on
 * the order.
 */
#include "samples/workbook_content.h"

#include <algorithm>
#include <cmath>

#include "samples/workbook_error.h"

namespace vandrel {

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

// Only the kind changes; the result kind and the value stay. A formula that gave 5 has kind
// Formula and result kind Number.
CellValue CellValue::Formula(CellValue result) {
    result.kind = CellKind::Formula;
    return result;
}

SheetBuilder::SheetBuilder(SheetContent& sheet, CellBudget& budget, WorkbookLimits limits)
    : m_sheet(sheet), m_budget(budget), m_limits(limits) {}

// Only the last row is looked at for a match: rows 3, 5, 3 make three entries, which Finish
// merges. The reference points into a vector, so it holds only until the next row is added.
SheetRow& SheetBuilder::Row(int row) {
    if (row < 1 || row > m_limits.lastRow) {
        throw WorkbookError("The workbook is damaged: a row number is out of range.");
    }
    if (!m_sheet.rows.empty() && m_sheet.rows.back().row == row) {
        return m_sheet.rows.back();
    }
    if (!m_sheet.rows.empty() && m_sheet.rows.back().row > row) {
        m_sorted = false;
    }
    if (m_budget.cells == 0) {
        throw WorkbookError("The workbook holds too much data to be read.");
    }
    --m_budget.cells;  // a row costs about as much memory as a cell
    SheetRow& added = m_sheet.rows.emplace_back();
    added.row = row;
    return added;
}

void SheetBuilder::AddCell(int row, int column, int format, CellValue value) {
    if (column < 1 || column > m_limits.lastColumn) {
        throw WorkbookError("The workbook is damaged: a column number is out of range.");
    }
    // Comparing before subtracting keeps the counters from dropping below zero.
    if (m_budget.cells == 0 || m_budget.textBytes < value.text.size()) {
        throw WorkbookError("The workbook holds too much data to be read.");
    }
    --m_budget.cells;
    m_budget.textBytes -= value.text.size();
    // No infinity or not-a-number may reach the screen or a file; a spreadsheet never stores one.
    if (value.resultKind == CellKind::Number && !std::isfinite(value.number)) {
        // Error() replaces the whole value, so the kind is saved first: a formula stays a formula,
        // now with an error as its result.
        const CellKind kind = value.kind;
        value = CellValue::Error("#NUM!");
        value.kind = kind == CellKind::Formula ? CellKind::Formula : CellKind::Error;
    }
    SheetRow& target = Row(row);
    target.cells.push_back(SheetCell{column, format, std::move(value)});
}

void SheetBuilder::Finish() {
    auto byRow = [](const SheetRow& a, const SheetRow& b) { return a.row < b.row; };
    if (!m_sorted) {
        // The sort must be stable: entries of one row keep the order of the file, so the merge
        // below lets the later height win.
        std::stable_sort(m_sheet.rows.begin(), m_sheet.rows.end(), byRow);
        // Merge rows that the file mentioned more than once.
        std::vector<SheetRow> merged;
        for (SheetRow& row : m_sheet.rows) {
            if (!merged.empty() && merged.back().row == row.row) {
                SheetRow& into = merged.back();
                // A negative height means that the entry gave none, so it must not overwrite an
                // earlier one.
                if (row.height >= 0) {
                    into.height = row.height;
                }
                into.hidden = into.hidden || row.hidden;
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
        if (!std::is_sorted(row.cells.begin(), row.cells.end(), byColumn)) {
            // Stable again, so that among cells of one column the last one added comes last and is
            // the one kept below.
            std::stable_sort(row.cells.begin(), row.cells.end(), byColumn);
        }
        // Keep the last of several cells at one place.
        std::vector<SheetCell> unique;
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
