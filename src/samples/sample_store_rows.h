// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sample_record.h"

// How the rows of a sample store become records. The store reader uses it for documents in any
// form; the quick reader of rows in the one form the program writes uses it too, so that both
// read every row alike.
namespace vandrel {

// The fields a store may hold: the nine, then the five optional error fields.
inline constexpr std::size_t kStoreFieldCount = kSampleFieldCount + kSampleErrorFieldCount;
const SampleFieldDefinition& StoreField(std::size_t index);

// Row states of the data-packet edit history (bit flags).
// The version before a change, which a later row replaces.
inline constexpr unsigned kRowOriginal = 0x01;
inline constexpr unsigned kRowDeleted = 0x02;
inline constexpr unsigned kRowUnused = 0x20;
inline constexpr unsigned kRowGone = kRowOriginal | kRowDeleted | kRowUnused;

// Reads the attributes of one row into its record, in document order. The first of repeated
// attributes counts; attributes that name no field (RowState, others) are passed over.
class StoreRowReader {
  public:
    StoreRowReader();

    // Starts the record of row `number` (1 for the first ROW element).
    void Start(SampleRecord& record, std::size_t number);
    // Throws SampleStoreError when a ratio field holds something that is not a number, or an
    // error field a negative error or a correlation outside [-1, 1].
    void Read(std::string_view name, std::string_view value);
    // The same for the field of index `field` among the store's fields, found by its reader.
    void Read(std::size_t field, std::string_view value);

  private:
    void Read(const SampleFieldDefinition& d, std::string_view value);

    // The field named, found with one comparison when the rows keep one order of fields.
    const SampleFieldDefinition* FieldNamed(std::string_view name);

    std::array<std::size_t, kStoreFieldCount> m_lengths{};
    std::size_t m_next = 0;  // the field tried first: the one after the field found last
    SampleRecord* m_record = nullptr;
    std::size_t m_number = 0;
    unsigned m_seen = 0;
};

// Whether a RowState value marks its row as superseded or deleted; SampleStoreError when the
// value is not a number.
bool RowStateLeavesOut(std::string_view value, std::size_t number);

// The rows between "<ROWDATA>" and "</ROWDATA>" of a store, when they are ROW elements written
// the plain way the program writes them: attributes in double or single quotes, separated by
// blanks, values without raw control characters or "<", and only the five named references and
// those of tab and the two line breaks. Rows whose index (from 0) is in `leftOut` are skipped.
// Returns nothing for any other text, which the general document reader then reads; a ratio
// that is not a number throws SampleStoreError only when the rest of the rows is plain.
std::optional<std::vector<SampleRecord>> ReadPlainRows(
    std::string_view text, const std::unordered_set<std::size_t>& leftOut);

}  // namespace vandrel
