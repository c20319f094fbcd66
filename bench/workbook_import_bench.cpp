#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "samples/sample_table.h"
#include "samples/sheet_import.h"
#include "samples/workbook.h"

// Importing 10,000 samples (nine columns each) from an XLSX and from an XLS workbook: open,
// read, fill the table, save the store and load it back. The workbooks are written here, in the
// shape spreadsheet programs give them (shared strings, one record or element per cell).
namespace {

using Bytes = std::vector<unsigned char>;
constexpr int kSamples = 10000;

std::string SampleName(int i) {
    return "QV-" + std::to_string(100000 + i);
}
double Ratio(int i, int column) {
    return 10.0 + column + (i % 997) / 1000.0;
}

void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    }
}
void Record(Bytes& out, unsigned type, const Bytes& data) {
    Put16(out, type);
    Put16(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

Bytes BiffStream() {
    Bytes stream;
    Bytes bof;
    Put16(bof, 0x0600);
    Put16(bof, 0x0005);
    Put32(bof, 0);
    Put32(bof, 0);
    Record(stream, 0x0809, bof);
    // Shared strings, in records of at most 8224 bytes with CONTINUE records after the first.
    Bytes sst;
    Put32(sst, kSamples);
    Put32(sst, kSamples);
    bool first = true;
    for (int i = 0; i < kSamples; ++i) {
        const std::string name = SampleName(i);
        if (sst.size() + 3 + name.size() > 8224) {
            Record(stream, first ? 0x00FC : 0x003C, sst);
            first = false;
            sst.clear();
        }
        Put16(sst, static_cast<unsigned>(name.size()));
        sst.push_back(0);
        sst.insert(sst.end(), name.begin(), name.end());
    }
    Record(stream, first ? 0x00FC : 0x003C, sst);
    Bytes sheet;
    Put32(sheet, 0);
    Put16(sheet, 0);
    sheet.push_back(7);
    sheet.push_back(0);
    sheet.insert(sheet.end(), {'S', 'a', 'm', 'p', 'l', 'e', 's'});
    const std::size_t offsetAt = stream.size() + 4;
    Record(stream, 0x0085, sheet);
    Record(stream, 0x000A, {});
    Set32(stream, offsetAt, static_cast<std::uint32_t>(stream.size()));
    Put16(bof, 0);  // keeps the size; the type below marks a worksheet
    bof.resize(12);
    bof[2] = 0x10;
    Record(stream, 0x0809, bof);
    for (int i = 0; i < kSamples; ++i) {
        const unsigned row = static_cast<unsigned>(i + 1);
        Bytes label;
        Put16(label, row);
        Put16(label, 0);
        Put16(label, 15);
        Put32(label, static_cast<std::uint32_t>(i));
        Record(stream, 0x00FD, label);
        for (unsigned column = 1; column < 9; ++column) {
            Bytes number;
            Put16(number, row);
            Put16(number, column);
            Put16(number, 15);
            const double value = Ratio(i, static_cast<int>(column));
            std::uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            Put32(number, static_cast<std::uint32_t>(bits));
            Put32(number, static_cast<std::uint32_t>(bits >> 32));
            Record(stream, 0x0203, number);
        }
    }
    Record(stream, 0x000A, {});
    return stream;
}

// A version 4 compound document (4096-byte sectors) around one "Workbook" stream.
Bytes CompoundDocument(Bytes stream) {
    constexpr std::size_t kSector = 4096;
    const std::size_t streamSectors = (stream.size() + kSector - 1) / kSector;
    std::size_t fatSectors = 1;
    while (fatSectors * 1024 < fatSectors + 1 + streamSectors) {
        ++fatSectors;
    }
    if (fatSectors > 109) {
        throw std::runtime_error("stream too large for this simple writer");
    }
    Bytes file(kSector, 0);
    const unsigned char magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(file.data(), magic, sizeof magic);
    file[24] = 0x3E;
    file[26] = 4;
    file[28] = 0xFE;
    file[29] = 0xFF;
    file[30] = 12;
    file[32] = 6;
    Set32(file, 40, 1);
    Set32(file, 44, static_cast<std::uint32_t>(fatSectors));
    Set32(file, 48, static_cast<std::uint32_t>(fatSectors));
    Set32(file, 56, 4096);
    Set32(file, 60, 0xFFFFFFFE);
    Set32(file, 68, 0xFFFFFFFE);
    for (std::size_t i = 0; i < 109; ++i) {
        Set32(file, 76 + 4 * i, i < fatSectors ? static_cast<std::uint32_t>(i) : 0xFFFFFFFF);
    }
    Bytes fat(fatSectors * kSector, 0xFF);
    for (std::size_t i = 0; i < fatSectors; ++i) {
        Set32(fat, 4 * i, 0xFFFFFFFD);
    }
    Set32(fat, 4 * fatSectors, 0xFFFFFFFE);
    const std::size_t first = fatSectors + 1;
    for (std::size_t i = 0; i < streamSectors; ++i) {
        Set32(fat, 4 * (first + i),
              i + 1 == streamSectors ? 0xFFFFFFFE : static_cast<std::uint32_t>(first + i + 1));
    }
    file.insert(file.end(), fat.begin(), fat.end());
    Bytes dir(kSector, 0);
    auto entry = [&dir](std::size_t index, const std::string& name, unsigned char type,
                        std::uint32_t start, std::uint32_t size) {
        const std::size_t at = index * 128;
        for (std::size_t i = 0; i < name.size(); ++i) {
            dir[at + 2 * i] = static_cast<unsigned char>(name[i]);
        }
        dir[at + 64] = static_cast<unsigned char>(2 * (name.size() + 1));
        dir[at + 66] = type;
        Set32(dir, at + 68, 0xFFFFFFFF);
        Set32(dir, at + 72, 0xFFFFFFFF);
        Set32(dir, at + 76, index == 0 ? 1 : 0xFFFFFFFF);
        Set32(dir, at + 116, start);
        Set32(dir, at + 120, size);
    };
    entry(0, "Root Entry", 5, 0xFFFFFFFE, 0);
    entry(1, "Workbook", 2, static_cast<std::uint32_t>(first),
          static_cast<std::uint32_t>(stream.size()));
    file.insert(file.end(), dir.begin(), dir.end());
    stream.resize(streamSectors * kSector, 0);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

void WriteZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        throw std::runtime_error("cannot write " + path.string());
    }
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    if (zip_close(zip) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void WriteXlsx(const std::filesystem::path& path) {
    std::string strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    std::string sheet =
        "<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    char value[32];
    for (int i = 0; i < kSamples; ++i) {
        strings += "<si><t>" + SampleName(i) + "</t></si>";
        const std::string row = std::to_string(i + 1);
        sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + std::to_string(i) +
                 "</v></c>";
        for (int column = 1; column < 9; ++column) {
            std::snprintf(value, sizeof value, "%.17g", Ratio(i, column));
            sheet += "<c r=\"" + std::string(1, static_cast<char>('A' + column)) + row + "\"><v>" +
                     value + "</v></c>";
        }
        sheet += "</row>";
    }
    strings += "</sst>";
    sheet += "</sheetData></worksheet>";
    const std::string workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Samples\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    WriteZip(path, {{"xl/workbook.xml", workbook},
                    {"xl/_rels/workbook.xml.rels", rels},
                    {"xl/sharedStrings.xml", strings},
                    {"xl/worksheets/sheet1.xml", sheet}});
}

std::filesystem::path BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "vandrel-workbook-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

void ImportAll(benchmark::State& state, const std::filesystem::path& workbook) {
    const auto store = BenchFolder() / "QUORVEL.XML";
    vandrel::SampleTable table;
    vandrel::SampleTableImport target(table, store);
    vandrel::ImportMemory memory;
    vandrel::ImportColumnSettings settings;
    for (auto _ : state) {
        vandrel::ImportRequest request;
        request.workbookPath = workbook.string();
        request.fromRow = "1";
        request.toRow = std::to_string(kSamples);
        request.columns = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
        vandrel::RunSheetImport(request, memory, settings, target);
    }
    if (table.RowCount() != kSamples) {
        state.SkipWithError("the import did not give 10,000 rows");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_ImportXlsx(benchmark::State& state) {
    const auto path = BenchFolder() / "samples.xlsx";
    WriteXlsx(path);
    ImportAll(state, path);
}

void BM_ImportXls(benchmark::State& state) {
    const auto path = BenchFolder() / "samples.xls";
    const Bytes file = CompoundDocument(BiffStream());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    ImportAll(state, path);
}

// Opening and reading alone, without the table and its store.
void BM_OpenXlsx(benchmark::State& state) {
    const auto path = BenchFolder() / "samples.xlsx";
    WriteXlsx(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vandrel::Workbook::Open(path.string()).RowCount());
    }
}

void BM_OpenXls(benchmark::State& state) {
    const auto path = BenchFolder() / "samples.xls";
    const Bytes file = CompoundDocument(BiffStream());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vandrel::Workbook::Open(path.string()).RowCount());
    }
}

}  // namespace

BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXls)->Unit(benchmark::kMillisecond);
