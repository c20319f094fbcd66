// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/user_error.h"
#include "sample_record.h"

// The sample store: the sample table as an XML data packet (field list, then one ROW element
// per row with an attribute for each field that holds a value).
namespace vandrel {

// A store that cannot be read or written; the message says why, for the user.
class SampleStoreError : public UserError {
  public:
    using UserError::UserError;
};

// The document for the rows. Numbers are written in their shortest exact form with ".", so
// every value reads back unchanged whatever the user's locale.
std::string SampleStoreXml(const std::vector<SampleRecord>& rows);

// The rows of a document. Rows that an edit history marks as superseded or deleted are left
// out. A document that is not a sample store, holds a value that is not a number in a ratio
// field, or declares a document type (the store never has one, and its entities are not
// expanded) throws SampleStoreError.
std::vector<SampleRecord> ParseSampleStore(std::string_view xml);

// The files: reading throws SampleStoreError (a missing file says "File not found"); writing
// replaces the file only when complete and throws SampleStoreError with the reason.
std::vector<SampleRecord> LoadSampleStore(const std::filesystem::path& path);
void SaveSampleStore(const std::filesystem::path& path, const std::vector<SampleRecord>& rows);

}  // namespace vandrel
