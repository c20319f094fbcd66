// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "samples/sheet_import.h"
#include "sheets/workbook.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

// Delimited text files imported into the sample table: the same rows as the workbook they were
// saved from, and nothing imported from a text that cannot be read.
namespace vandrel::test {
namespace {

std::string DataPath(const std::string& name) {
    return FixturePath(name);
}

// An import target that keeps every field text the import hands it, so that two imports can be
// compared text for text.
class RecordingTable : public ImportTable {
  public:
    void DeleteAllRows() override {
        emptied = true;
        rows.clear();
    }
    void AppendRow() override { m_pending.assign(kImportFieldCount, ""); }
    void SetFieldText(std::size_t field, const std::string& text) override {
        m_pending[field] = text;
    }
    void SetFieldNumber(std::size_t field, double value) override {
        m_pending[field] = ExactNumberText(value);
    }
    void SaveRow() override { rows.push_back(m_pending); }
    void CancelRow() override { m_pending.clear(); }
    void SaveAndReload() override { saved = true; }

    bool emptied = false;
    bool saved = false;
    std::vector<std::vector<std::string>> rows;

  private:
    std::vector<std::string> m_pending;
};

RecordingTable Import(const std::string& path, int sheet) {
    ImportRequest request;
    request.workbookPath = path;
    request.sheet = sheet;
    request.fromRow = "2";
    request.toRow = "7";
    request.columns = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    ImportMemory memory;
    ImportColumnSettings settings;
    RecordingTable table;
    RunSheetImport(request, memory, settings, table);
    return table;
}

// The "Samples" sheet of calc_samples.xlsx, saved as CSV in an English and a German locale, ends
// its samples on the same row as the sheet itself.
TEST(CalcCsv, FindsTheSameEndOfFileAsTheWorkbook) {
    Workbook xlsx = Workbook::Open(DataPath("calc_samples.xlsx"));
    xlsx.SetActiveSheet(3);
    for (const char* file : {"calc_samples.csv", "calc_samples_semicolon.csv"}) {
        SCOPED_TRACE(file);
        const Workbook csv = Workbook::Open(DataPath(file));
        EXPECT_EQ(FindEndOfFile(csv, "A"), FindEndOfFile(xlsx, "A"));
    }
}

TEST(CalcCsv, ImportsTheSameRowsAsTheWorkbook) {
    const RecordingTable fromXlsx = Import(DataPath("calc_samples.xlsx"), 3);
    ASSERT_EQ(fromXlsx.rows.size(), 6u);
    EXPECT_EQ(fromXlsx.rows[0][4], "18.123");
    for (const char* file : {"calc_samples.csv", "calc_samples_semicolon.csv"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Import(DataPath(file), 1).rows, fromXlsx.rows);
    }
}

class DelimitedTextFiles : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    TempFolder m_folder;
};

TEST_F(DelimitedTextFiles, AnUnreadableTextImportsNothing) {
    ImportRequest request;
    request.workbookPath = Write("broken.csv", "Sample,Show\nQV-1,\"Y\nQV-2,N\n");
    request.fromRow = "2";
    request.toRow = "3";
    request.columns = {"A", "B", "0", "0", "0", "0", "0", "0", "0"};
    ImportMemory memory;
    ImportColumnSettings settings;
    RecordingTable table;
    try {
        RunSheetImport(request, memory, settings, table);
        ADD_FAILURE() << "a broken text imported";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(std::string(error.what()), "The file \"" + request.workbookPath +
                                                 "\" cannot be read: the quote opened on line 2 "
                                                 "is never closed.");
    }
    EXPECT_FALSE(table.emptied);
    EXPECT_FALSE(table.saved);
}

}  // namespace
}  // namespace vandrel::test
