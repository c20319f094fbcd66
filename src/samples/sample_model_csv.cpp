// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_model_csv.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "files/csv_cell_text.h"

namespace vandrel {
namespace {

// Turns the rows into CSV text in one pass. The field list is settled from all rows before
// anything is written, and that one list drives both the header and each line, so the columns stay
// aligned. Text cells get the formula guard first and quoting second, so the quotes enclose the
// guard too: a"b comes out as "a""b". Model values are matched to rows by index alone, so both
// spans must be in the same order.
std::string CsvText(const std::string& cell) {
    const std::string text = FormulaSafeText(cell);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// Tests the optional before reading it; NaN and infinity end up as the same empty cell as a
// missing value, while a stored 0 is still written.
std::string CsvCell(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    return CsvNumber(*value);
}

}  // namespace

std::string SampleModelCsv(std::span<const SampleRecord> rows,
                           std::span<const PbModelValues> values) {
    // The five error fields follow the nine when a row holds one of them; a table without them
    // is written as before they existed.
    std::vector<SampleFieldDefinition> fields(SampleFields().begin(), SampleFields().end());
    if (std::any_of(rows.begin(), rows.end(), HasOwnErrors)) {
        fields.insert(fields.end(), SampleErrorFields().begin(), SampleErrorFields().end());
    }
    std::string text;
    for (const SampleFieldDefinition& field : fields) {
        text += field.name;
        text += ',';
    }
    text += "modelAge,modelMu,modelKappa\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SampleRecord& row = rows[i];
        for (const SampleFieldDefinition& field : fields) {
            text += field.isText ? CsvText(TextOf(row, field.field))
                                 : CsvCell(RatioOf(row, field.field));
            text += ',';
        }
        // The index is checked because values may be the shorter span; entries past the last row
        // are ignored.
        const PbModelValues model = i < values.size() ? values[i] : PbModelValues{};
        text += CsvCell(model.age) + ',' + CsvCell(model.mu) + ',' + CsvCell(model.kappa) + '\n';
    }
    return text;
}

}  // namespace vandrel
