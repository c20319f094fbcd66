// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_table.h"

#include <cmath>

#include "model/number_text.h"
#include "row_change.h"
#include "sample_store.h"

namespace vandrel {

// Moving commits first because CancelRow finds the open row through m_current; once the cursor had
// moved, it would erase or overwrite a different row.
void SampleTable::FirstRow() {
    CommitOpenEdit();
    m_current = 0;
}

// Can step one past the last row, where AtEnd() becomes true and a forward walk ends; further
// calls stay there.
void SampleTable::NextRow() {
    CommitOpenEdit();
    if (m_current < m_rows.size()) {
        ++m_current;
    }
}

// From the position past the end this lands on the last row.
void SampleTable::PriorRow() {
    CommitOpenEdit();
    if (m_current > 0) {
        --m_current;
    }
}

void SampleTable::LastRow() {
    CommitOpenEdit();
    // The empty case is tested first because size() - 1 would wrap round to a huge index.
    m_current = m_rows.empty() ? 0 : m_rows.size() - 1;
}

void SampleTable::MoveToRow(std::size_t index) {
    CommitOpenEdit();
    // An index beyond the rows gives the end position, not the last row.
    m_current = std::min(index, m_rows.size());
}

void SampleTable::InsertAt(std::size_t index) {
    CommitOpenEdit();
    // Clamped after the commit, which may have removed a row: with three rows, the third new and
    // unchanged, AppendRow passes 3, the commit leaves two rows and the new one goes in at 2.
    index = std::min(index, m_rows.size());
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(index), SampleRecord{});
    m_current = index;
    m_state = TableState::Insert;
    // Until a field is set the new row counts as unchanged, so the next commit drops it.
    m_modified = false;
}

void SampleTable::AppendRow() {
    InsertAt(m_rows.size());
}

void SampleTable::InsertRow() {
    // Committing may drop an unchanged new row before the cursor; take the position after it.
    CommitOpenEdit();
    InsertAt(m_current);
}

// Does nothing while an edit or a new row is open, so the copy for CancelRow stays the one taken
// when the edit began.
void SampleTable::EditRow() {
    if (m_state != TableState::Browse) {
        return;
    }
    if (AtEnd()) {
        // The EditRow button of an empty table: the user's doing, not the program's.
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "the sample table has no current row"));
    }
    m_beforeEdit = m_rows[m_current];
    m_state = TableState::Edit;
    m_modified = false;
}

// Fields are written straight into m_rows, so posting only has to end the edit and drop the saved
// copy.
void SampleTable::SaveRow() {
    m_state = TableState::Browse;
    m_beforeEdit.reset();
    m_modified = false;
}

void SampleTable::CancelRow() {
    if (m_state == TableState::Insert) {
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(m_current));
        // The erased row was the last: step back to the new last row. When it was the only row,
        // m_current is already 0 and the table is at its end.
        if (m_current >= m_rows.size() && m_current > 0) {
            m_current = m_rows.size() - 1;
        }
    } else if (m_state == TableState::Edit && m_beforeEdit) {
        m_rows[m_current] = *m_beforeEdit;
    }
    m_state = TableState::Browse;
    m_beforeEdit.reset();
    m_modified = false;
}

void SampleTable::DeleteRow() {
    // Cancelling already removes the new row; going on would delete its neighbour as well.
    if (m_state == TableState::Insert) {
        CancelRow();
        return;
    }
    // Ends an open edit first, so that no saved copy outlives the row it belongs to.
    CancelRow();
    if (AtEnd()) {
        return;
    }
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(m_current));
    if (m_current >= m_rows.size() && m_current > 0) {
        m_current = m_rows.size() - 1;
    }
}

void SampleTable::DeleteAllRows() {
    CommitOpenEdit();
    m_rows.clear();
    m_current = 0;
}

void SampleTable::CommitOpenEdit() {
    if (m_state == TableState::Browse) {
        return;
    }
    if (m_modified) {
        SaveRow();
    } else {
        CancelRow();
    }
}

// An open edit is discarded, not committed, since its row goes with the others.
void SampleTable::ReplaceRecords(std::vector<SampleRecord> rows) {
    m_state = TableState::Browse;
    m_beforeEdit.reset();
    m_modified = false;
    m_rows = std::move(rows);
    m_current = 0;
}

std::vector<SampleRecord> SampleTable::ExchangeRows(std::size_t at, std::size_t count,
                                                    std::vector<SampleRecord> rows) {
    std::vector<SampleRecord> taken = vandrel::ExchangeRows(m_rows, at, count, std::move(rows));
    m_state = TableState::Browse;
    m_beforeEdit.reset();
    m_modified = false;
    // Measured against the size after the exchange: taking the last two of five rows (at = 3) and
    // putting none back leaves three, so row 2 becomes current.
    m_current = at < m_rows.size() ? at : (m_rows.empty() ? 0 : m_rows.size() - 1);
    return taken;
}

const SampleRecord& SampleTable::Current() const {
    if (AtEnd()) {
        throw std::logic_error("the sample table has no current row");
    }
    return m_rows[m_current];
}

// In browse state EditRow takes the copy for CancelRow and throws when there is no current row, so
// the index below is valid. Callers set m_modified themselves once the value is written.
SampleRecord& SampleTable::CurrentForWriting() {
    if (m_state == TableState::Browse) {
        EditRow();
    }
    return m_rows[m_current];
}

bool SampleTable::FieldIsEmpty(SampleField field) const {
    const SampleFieldDefinition& d = DefinitionOf(field);
    return d.isText ? TextOf(Current(), field).empty() : !RatioOf(Current(), field).has_value();
}

std::string SampleTable::FieldText(SampleField field) const {
    if (DefinitionOf(field).isText) {
        return TextOf(Current(), field);
    }
    const auto& value = RatioOf(Current(), field);
    if (!value) {
        return {};
    }
    std::string text = ExactNumberText(*value);
    // Uses the separator that SetFieldText parses with, so the text can be typed back: 18.5 reads
    // "18,5" when it is a comma.
    for (char& c : text) {
        if (c == '.') {
            c = m_decimalSeparator;
        }
    }
    return text;
}

// A text field that doesn't parse as a number also gives 0, so a result of 0 doesn't prove that a
// value is there.
double SampleTable::FieldNumber(SampleField field) const {
    if (DefinitionOf(field).isText) {
        const auto value = ParseRatioText(TextOf(Current(), field), m_decimalSeparator);
        return value.value_or(0.0);
    }
    return RatioOf(Current(), field).value_or(0.0);
}

std::string SampleTable::DisplayText(SampleField field) const {
    const SampleFieldDefinition& d = DefinitionOf(field);
    if (d.isText) {
        return TextOf(Current(), field);
    }
    const auto& value = RatioOf(Current(), field);
    if (!value) {
        return {};
    }
    std::string text = FormatDisplay(*value, d.decimals == 5 ? "####0.00000" : "####0.000");
    for (char& c : text) {
        if (c == '.') {
            c = m_decimalSeparator;
        }
    }
    return text;
}

// Only the exception matters here; the cursor counts from 0 and the messages from 1.
void SampleTable::CheckErrorField(SampleField field, double value) const {
    CheckedRatio(field, value, m_current + 1);
}

void SampleTable::SetFieldText(SampleField field, std::string_view text) {
    const SampleFieldDefinition& d = DefinitionOf(field);
    if (d.isText) {
        TextOf(CurrentForWriting(), field) = CutToCharacters(text, d.width);
        m_modified = true;
        return;
    }
    // Checked before the row is touched: a refused text changes nothing.
    const std::optional<double> value =
        RatioFromText(field, text, m_decimalSeparator, m_current + 1);
    RatioOf(CurrentForWriting(), field) = value;
    m_modified = true;
}

void SampleTable::SetFieldNumber(SampleField field, double value) {
    // Runs before CurrentForWriting, so a refused value neither opens an edit nor marks the row as
    // changed.
    CheckErrorField(field, value);
    RatioOf(CurrentForWriting(), field) = value;
    m_modified = true;
}

void SampleTable::ClearField(SampleField field) {
    SampleRecord& row = CurrentForWriting();
    if (DefinitionOf(field).isText) {
        TextOf(row, field).clear();
    } else {
        RatioOf(row, field).reset();
    }
    // Clearing counts as a change even if the field was already empty, so a new row with only a
    // cleared field is kept by the next commit.
    m_modified = true;
}

// Holds nest by counting. The floor at zero keeps a surplus release from cancelling out a later
// hold.
void SampleTable::ReleaseViews() {
    if (m_disabledControls > 0) {
        --m_disabledControls;
    }
}

void SampleTable::LoadFromFile(const std::filesystem::path& path) {
    ReplaceRecords(LoadSampleStore(path));
}

void SampleTable::SaveToFile(const std::filesystem::path& path) {
    // Without this, a new row with no field set would be written to the store as an empty record.
    CommitOpenEdit();
    SaveSampleStore(path, m_rows);
}

// An index past the rows throws std::out_of_range. Values of an open edit show here before they
// are posted.
SampleRow SampleTable::Row(std::size_t index) const {
    const SampleRecord& r = m_rows.at(index);
    SampleRow row;
    row.show = r.Show;
    row.u238Pb204 = r.U238Pb204.value_or(0.0);
    row.pb206Pb204 = r.Pb206Pb204.value_or(0.0);
    row.pb207Pb204 = r.Pb207Pb204.value_or(0.0);
    row.pb208Pb204 = r.Pb208Pb204.value_or(0.0);
    row.pb207Pb206 = r.Pb207Pb206.value_or(0.0);
    row.pb208Pb206 = r.Pb208Pb206.value_or(0.0);
    return row;
}

// Views are held before the cursor moves, and EndScan moves it back before releasing them, so a
// grid follows neither jump. The row current before the scan is not restored.
void SampleTable::BeginScan() {
    HoldViews();
    FirstRow();
}

void SampleTable::EndScan() {
    FirstRow();
    ReleaseViews();
}

std::optional<double> RatioFromText(SampleField field, std::string_view text, char decimalSeparator,
                                    std::size_t rowNumber) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<double> value = ParseRatioText(text, decimalSeparator);
    if (!value) {
        throw SampleNumberTextError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "'%1' is not a valid floating point value"),
            {std::string(text)});
    }
    return CheckedRatio(field, *value, rowNumber);
}

double CheckedRatio(SampleField field, double value, std::size_t rowNumber) {
    // Tested before the range check, because NaN makes every ordered comparison false and could
    // slip through it.
    if (!std::isfinite(value)) {
        throw SampleFieldError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The value of %1 must be a finite number"),
            {std::string(DefinitionOf(field).name)});
    }
    // For example, a correlation of 1.2 set while m_current is 2 is refused with a message naming
    // row 3.
    if (const auto fault = ErrorFieldFault(field, value)) {
        throw SampleFieldError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Row %1, column %2: %3 is %4"),
            {std::to_string(rowNumber), DefinitionOf(field).name, ExactNumberText(value), *fault});
    }
    return value;
}

}  // namespace vandrel
