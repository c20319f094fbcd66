// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/zip_builder.h"

#include <zip.h>

#include <cstdio>
#include <stdexcept>

namespace vandrel::test {

// Has libzip build the archive in a growable memory buffer, then measures the buffer by seeking to
// its end and copies it into the result.
Bytes ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Takes a second reference, because zip_close releases the archive's own and the buffer must
    // outlive it to be read back.
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        zip_source_free(target);
        zip_error_fini(&error);
        throw std::runtime_error("cannot make a zip archive in memory");
    }
    for (const auto& [name, content] : parts) {
        // The source only points at the content, which is compressed in zip_close, so parts must
        // stay unchanged until then.
        zip_source_t* part = zip_source_buffer(zip, content.data(), content.size(), 0);
        zip_file_add(zip, name.c_str(), part, ZIP_FL_OVERWRITE);
    }
    zip_close(zip);
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    Bytes bytes(static_cast<std::size_t>(size));
    zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace vandrel::test
