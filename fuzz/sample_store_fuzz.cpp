// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a sample store: either an error or rows that save and read back unchanged.
// A store in the program's own form is read by a quicker way than any other document; the same
// bytes with the declaration's quotes changed take the general way, and both must give the same
// rows or the same message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "samples/sample_store.h"

namespace {

struct Outcome {
    std::vector<vandrel::SampleRecord> rows;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

Outcome Read(std::string_view bytes) {
    Outcome outcome;
    try {
        outcome.rows = vandrel::ParseSampleStore(bytes);
    } catch (const vandrel::SampleStoreError& e) {
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Outcome outcome = Read(bytes);
    static constexpr std::string_view kOwnDeclaration = "<?xml version=\"1.0\"";
    if (bytes.starts_with(kOwnDeclaration)) {
        std::string elsewhere(bytes);
        elsewhere.replace(0, kOwnDeclaration.size(), "<?xml version='1.0'");
        if (Read(elsewhere) != outcome) {
            std::abort();
        }
    }
    if (outcome.error.empty() &&
        vandrel::ParseSampleStore(vandrel::SampleStoreXml(outcome.rows)) != outcome.rows) {
        std::abort();
    }
    return 0;
}
