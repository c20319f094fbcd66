// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/model_run.h"

// The .YK3 Pb-Pb data file of the regression program: records of 128 bytes, a header with the
// run title, then one record per export entry with 6-byte reals.
namespace vandrel {

inline constexpr std::size_t kResultRecordSize = 128;
using ResultRecord = std::array<std::uint8_t, kResultRecordSize>;

// Lays export entry k (1-based, 1..count of the table) out in the record buffer. Only the
// name's own characters are written into the name field: the bytes after them keep whatever
// the buffer held, as the file format has always had it.
void FillDataRecord(ResultRecord& record, const ResultExportTable& table, int k);

// The whole file as bytes: the header record, then entries 1..count, all built in one buffer
// that is zeroed once. A value that does not fit a 6-byte real throws "Floating point overflow".
std::string WriteResultFile(std::string_view runTitle, int headerNumber,
                            const ResultExportTable& table);

// Builds the file in memory first and writes it only when complete, so an export stopped by
// an overflow leaves no partial file and keeps any earlier file of that name.
void ExportResultFile(const std::filesystem::path& path, std::string_view runTitle,
                      int headerNumber, const ResultExportTable& table);

}  // namespace vandrel
