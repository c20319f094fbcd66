// Any bytes read as a sample store: either an error or rows that save and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "samples/sample_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<vandrel::SampleRecord> rows;
    try {
        rows = vandrel::ParseSampleStore(bytes);
    } catch (const vandrel::SampleStoreError&) {
        return 0;
    }
    if (vandrel::ParseSampleStore(vandrel::SampleStoreXml(rows)) != rows) {
        std::abort();
    }
    return 0;
}
