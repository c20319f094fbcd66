// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/sample_rows.h"
#include "model/user_error.h"
#include "sample_record.h"

// The one in-memory table of measured samples: rows in the order they were added, a current
// row, and an edit of the current row (or a new row) that is open until it is posted.
namespace vandrel {

// A value that a field refuses, with the message the user is shown.
class SampleFieldError : public UserError {
  public:
    using UserError::UserError;
};

// A ratio's text that is no number. Its message does not say where the text was typed: the grid
// names the row and the column as it shows them.
class SampleNumberTextError : public SampleFieldError {
  public:
    using SampleFieldError::SampleFieldError;
};

enum class TableState { Browse, Edit, Insert };

// The rules of SetFieldText and SetFieldNumber for a ratio field, for rows built outside a
// table (an import): the value a text gives (none for empty text), or the value itself, checked
// as the table checks it; rowNumber (from 1) names the row in the messages.
std::optional<double> RatioFromText(SampleField field, std::string_view text, char decimalSeparator,
                                    std::size_t rowNumber);
double CheckedRatio(SampleField field, double value, std::size_t rowNumber);

class SampleTable : public SampleRows {
  public:
    SampleTable() = default;

    // Rows and cursor. With no rows there is no current row and AtEnd() is true.
    const std::vector<SampleRecord>& Records() const { return m_rows; }
    std::size_t CurrentRow() const { return m_current; }  // 0-based index of the current row
    bool AtEnd() const { return m_current >= m_rows.size(); }
    void FirstRow();
    void NextRow();
    void PriorRow();
    void LastRow();
    void MoveToRow(std::size_t index);

    // Editing. Setting a field of the current row in browse state opens an edit of it.
    TableState State() const { return m_state; }
    void AppendRow();  // a new row after the last one, which becomes current
    void InsertRow();  // a new row before the current one
    void EditRow();
    void SaveRow();
    void CancelRow();
    void DeleteRow();      // the current row (an open new row is dropped instead)
    void DeleteAllRows();  // every row
    // What happens before anything else touches the table: a changed row is posted, an edit
    // that changed nothing (a new row with no field set included) is cancelled.
    void CommitOpenEdit();
    // Replaces every row, as loading a store does; the first row becomes current.
    void ReplaceRecords(std::vector<SampleRecord> rows);
    // Replaces count rows from at by rows and returns the rows taken out: a paste, and the undo
    // and redo of every change. An open edit ends with the rows as they stand (callers commit it
    // first); the first row of the run, or else the last row, becomes current.
    std::vector<SampleRecord> ExchangeRows(std::size_t at, std::size_t count,
                                           std::vector<SampleRecord> rows);

    // Fields of the current row.
    bool FieldIsEmpty(SampleField field) const;
    // Text fields as stored; ratios in the shortest exact form with the decimal separator.
    std::string FieldText(SampleField field) const;
    double FieldNumber(SampleField field) const;  // an empty ratio reads as 0
    // The grid's text: ratios with 3 or 5 decimals, an empty ratio as empty text.
    std::string DisplayText(SampleField field) const;
    // Text fields keep their first 15 or 1 characters. Ratio fields: empty text empties the
    // field, a number sets it, anything else throws SampleFieldError and changes nothing.
    void SetFieldText(SampleField field, std::string_view text);
    void SetFieldNumber(SampleField field, double value);  // throws for NaN and infinity
    // Both refuse a negative error or a correlation outside [-1, 1] in the five error fields,
    // naming the row and the column.
    void ClearField(SampleField field);

    // The decimal separator of the user's locale, for the text forms of the ratios.
    void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }
    char DecimalSeparator() const { return m_decimalSeparator; }

    // While a caller walks the table, a grid showing it stops following the current row.
    void HoldViews() { ++m_disabledControls; }
    void ReleaseViews();
    bool ViewsHeld() const { return m_disabledControls > 0; }

    // The XML store: the load replaces every row (an error leaves the table as it was), the
    // save commits an open edit and then replaces the file as a whole.
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToFile(const std::filesystem::path& path);

    // The charts' view: every row in order, an empty ratio as 0.
    std::size_t RowCount() const override { return m_rows.size(); }
    SampleRow Row(std::size_t index) const override;
    void BeginScan() override;
    void EndScan() override;

  private:
    void CheckErrorField(SampleField field, double value) const;
    SampleRecord& CurrentForWriting();
    const SampleRecord& Current() const;
    void InsertAt(std::size_t index);

    std::vector<SampleRecord> m_rows;
    std::size_t m_current = 0;
    TableState m_state = TableState::Browse;
    bool m_modified = false;
    std::optional<SampleRecord> m_beforeEdit;
    char m_decimalSeparator = '.';
    int m_disabledControls = 0;
};

}  // namespace vandrel
