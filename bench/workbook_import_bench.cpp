// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <zip.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "samples/sample_table.h"
#include "samples/sheet_import.h"
#include "sheets/workbook.h"
#include "support/compound_file_builder.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"

// Importing samples (nine columns each) from an XLSX and an XLS workbook and from CSV: open,
// read, fill the table, save the store; 10,000 rows, and the largest cases users bring:
// 100,000 rows of XLSX and the 65,534 rows an XLS sheet holds below a title row. The floors
// beside them: unzipping the sheet, and reading the XLS file's bytes. The workbooks are written
// here, in the shape spreadsheet programs give them (shared strings, one record or element per
// cell).
namespace vandrel {
namespace {

using test::Bytes;

// Builds large sample workbooks and a CSV file in a temporary folder, then times how long the
// program takes to import, open or merely read them. Each benchmark takes the sample count from
// its Arg and asks XlsxFile, XlsFile or CsvFile for a path, which writes the file only if it is
// not there yet. The import benchmarks pass that path to ImportAll, which runs the whole import
// once per iteration; the others open or read the file directly. Setup stays outside the timed
// loop, so generating a file is not measured. Names and numbers are computed from the row index,
// so each run works on the same data.
std::string SampleName(int i) {
    return "QV-" + std::to_string(100000 + i);
}
// Column c holds values from 10 + c to 10 + c + 0.996, so no two columns overlap; row 1000 in
// column 3 gives 13 + 3 / 1000 = 13.003. The pattern repeats after 997 rows.
double Ratio(int i, int column) {
    return 10.0 + column + (i % 997) / 1000.0;
}
void Append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The globals' shared strings, in records of at most 8224 bytes with CONTINUE records after the
// first, and one row of nine cells per sample.
Bytes SampleBiffStream(int samples) {
    // Two passes over the samples: the first packs the names into string records, the second
    // writes the cells that refer to them by index. Both must run in the same order, because
    // sample i's label cell stores just the number i.
    Bytes strings;
    Bytes sst;
    // The table starts with two counts, all references and distinct strings. They are equal
    // because each name is used by exactly one cell.
    test::Put32(sst, samples);
    test::Put32(sst, samples);
    bool first = true;
    for (int i = 0; i < samples; ++i) {
        const std::string name = SampleName(i);
        // The 3 covers the length field and the zero byte before the characters. A name is never
        // split: if it does not fit, the record is closed first. With 9-character names an entry
        // takes 12 bytes, so the first record, after its 8 bytes of counts, holds 684 names (8216
        // bytes) and a following one 685 (8220 bytes).
        if (sst.size() + 3 + name.size() > 8224) {
            Append(strings, test::Record(first ? 0x00FC : 0x003C, sst));
            first = false;
            sst.clear();
        }
        test::Put16(sst, static_cast<unsigned>(name.size()));
        sst.push_back(0);
        sst.insert(sst.end(), name.begin(), name.end());
    }
    // Writes the last, partly filled record. If everything fitted in one record, first is still
    // true and it gets the opening record type.
    Append(strings, test::Record(first ? 0x00FC : 0x003C, sst));
    Bytes cells;
    for (int i = 0; i < samples; ++i) {
        // The first sample goes to row index 1, and 65,534 samples end at index 65534, which still
        // fits a 16-bit row field.
        const unsigned row = static_cast<unsigned>(i + 1);
        Bytes label;
        test::Put16(label, row);
        test::Put16(label, 0);
        test::Put16(label, 15);
        test::Put32(label, static_cast<std::uint32_t>(i));
        Append(cells, test::Record(0x00FD, label));
        for (unsigned column = 1; column < 9; ++column) {
            Append(cells, test::NumberCell(row, column, Ratio(i, static_cast<int>(column)), 15));
        }
    }
    return test::BiffStream({cells}, strings);
}

// Builds each part as one string in memory and zips them at the end. Strings and rows grow in the
// same loop, so the index i in column A's cell points at the name just added.
void WriteXlsx(const std::filesystem::path& path, int samples) {
    std::string strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    std::string sheet =
        "<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    char value[32];
    for (int i = 0; i < samples; ++i) {
        strings += "<si><t>" + SampleName(i) + "</t></si>";
        const std::string row = std::to_string(i + 1);
        sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + std::to_string(i) +
                 "</v></c>";
        for (int column = 1; column < 9; ++column) {
            // 17 significant digits are enough for any double to read back as the same value, and
            // the longest such text fits in the 32 bytes.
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
    // The part names must agree with the targets in rels, which are relative to xl/.
    // BM_UnzipXlsxSheet also opens the sheet part by this exact name.
    test::WriteBytes(path, test::ZipOf({{"xl/workbook.xml", workbook},
                                        {"xl/_rels/workbook.xml.rels", rels},
                                        {"xl/sharedStrings.xml", strings},
                                        {"xl/worksheets/sheet1.xml", sheet}}));
}

// Created on first use and kept until the process ends, so the files written by one benchmark are
// still there for the next.
const std::filesystem::path& BenchFolder() {
    static const test::TempFolder folder;
    return folder.Path();
}

// Table, store path, memory and settings are shared by all iterations, while the request is built
// anew each time. Only the path differs between formats; nothing else here tells the import which
// one it gets.
void ImportAll(benchmark::State& state, const std::filesystem::path& workbook, int samples) {
    const auto store = BenchFolder() / "QUORVEL.XML";
    SampleTable table;
    SampleTableImport target(table, store);
    ImportMemory memory;
    ImportColumnSettings settings;
    for (auto _ : state) {
        ImportRequest request;
        request.workbookPath = workbook.string();
        request.fromRow = "1";
        request.toRow = std::to_string(samples);
        // Nine columns, matching the nine cells per row that each of the file writers produces.
        request.columns = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
        RunSheetImport(request, memory, settings, target);
    }
    // Compared with one import's rows, not iterations times samples, so the check passes only if
    // repeated imports do not pile up rows in the shared table.
    if (table.RowCount() != static_cast<std::size_t>(samples)) {
        state.SkipWithError("the import did not give every row");
    }
    state.SetItemsProcessed(state.iterations() * samples);
}

// The library may call a benchmark several times while it settles the iteration count, and several
// benchmarks share a size; the existence check makes them all reuse one file. The sample count in
// the name keeps the sizes apart.
std::filesystem::path XlsxFile(int samples) {
    const auto path = BenchFolder() / ("samples" + std::to_string(samples) + ".xlsx");
    if (!std::filesystem::exists(path)) {
        WriteXlsx(path, samples);
    }
    return path;
}

std::filesystem::path XlsFile(int samples) {
    const auto path = BenchFolder() / ("samples" + std::to_string(samples) + ".xls");
    if (!std::filesystem::exists(path)) {
        test::WriteBytes(path, test::LargeCompoundWithWorkbook(SampleBiffStream(samples)));
    }
    return path;
}

// The same samples as comma-separated text, numbers with their 17 significant digits as a
// program writing doubles gives them.
std::filesystem::path CsvFile(int samples) {
    const auto path = BenchFolder() / ("samples" + std::to_string(samples) + ".csv");
    if (!std::filesystem::exists(path)) {
        // Binary mode keeps the line end a single byte on every platform. The stream closes at the
        // end of this block, so the file is complete before its path is returned.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < samples; ++i) {
            // The second column is the constant text Y, so only seven numeric columns follow, 2 to
            // 8.
            out << SampleName(i) << ",Y";
            for (int column = 2; column < 9; ++column) {
                char text[32];
                // Dividing by 3 gives most values a long fraction: row 1, column 2 is 12.001 / 3 =
                // 4.000333..., so the reader has to parse long numbers. Without it the decimals
                // would be short in origin.
                const double value = Ratio(i, column) / 3.0;
                out << ','
                    << std::string_view(text, std::to_chars(text, text + sizeof text, value,
                                                            std::chars_format::general, 17)
                                                      .ptr -
                                                  text);
            }
            out << '\n';
        }
    }
    return path;
}

void BM_ImportCsv(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    ImportAll(state, CsvFile(samples), samples);
}

// The floor for BM_ImportCsv: the same file read into a string with no parsing.
void BM_ReadCsvFile(benchmark::State& state) {
    const auto path = CsvFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_ImportXlsx(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    ImportAll(state, XlsxFile(samples), samples);
}

void BM_ImportXls(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    ImportAll(state, XlsFile(samples), samples);
}

// Opening and reading alone, without the table and its store.
void BM_OpenXlsx(benchmark::State& state) {
    const auto path = XlsxFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Using the row count keeps the open from being optimized away. The workbook is a
        // temporary, so destroying it is part of the measured time.
        benchmark::DoNotOptimize(Workbook::Open(path.string()).RowCount());
    }
}

void BM_OpenXls(benchmark::State& state) {
    const auto path = XlsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Workbook::Open(path.string()).RowCount());
    }
}

// The floors: inflating the sheet part of the XLSX, and reading the bytes of the XLS file.
void BM_UnzipXlsxSheet(benchmark::State& state) {
    const auto path = XlsxFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
        zip_file_t* file = zip_fopen(zip, "xl/worksheets/sheet1.xml", 0);
        std::string bytes;
        char chunk[65536];
        // Reads until zip_fread returns 0 or less. The last chunk is usually short, so the
        // returned count is appended, not the buffer size.
        for (zip_int64_t got; (got = zip_fread(file, chunk, sizeof chunk)) > 0;) {
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        zip_fclose(file);
        // The archive was only read, so it is discarded, which frees it without trying to write
        // anything back.
        zip_discard(zip);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_ReadXlsFile(benchmark::State& state) {
    const auto path = XlsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        benchmark::DoNotOptimize(bytes.data());
    }
}

}  // namespace
}  // namespace vandrel

BENCHMARK(vandrel::BM_ImportXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(vandrel::BM_ImportXls)->Arg(10000)->Arg(65534)->Unit(benchmark::kMillisecond);
BENCHMARK(vandrel::BM_OpenXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(vandrel::BM_OpenXls)->Arg(10000)->Arg(65534)->Unit(benchmark::kMillisecond);
// The floors run just at the largest size, to be set beside the open and import results with the
// same Arg.
BENCHMARK(vandrel::BM_UnzipXlsxSheet)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(vandrel::BM_ReadXlsFile)->Arg(65534)->Unit(benchmark::kMillisecond);
BENCHMARK(vandrel::BM_ImportCsv)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(vandrel::BM_ReadCsvFile)->Arg(100000)->Unit(benchmark::kMillisecond);
