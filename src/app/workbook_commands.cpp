// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook_commands.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_naming.h"
#include "files/atomic_file.h"
#include "files/settings.h"
#include "json_text_writer.h"
#include "samples/ragged_rows.h"
#include "samples/sample_store.h"
#include "samples/sample_table.h"
#include "samples/sheet_import.h"
#include "sheets/workbook.h"

namespace vandrel {
namespace {

// Turns the arguments of a preview or an import into one options record, opens the workbook they
// name at the chosen sheet, and then either streams that sheet as JSON or hands an import request
// to RunSheetImport. Both commands share one parser, so each accepts the other's options and
// insists only on the output it cannot do without. Output paths go through CheckOutputs before the
// workbook is opened.
struct WorkbookOptions {
    std::string book;
    std::optional<int> sheet;
    std::optional<std::string> fromRow;
    std::optional<std::string> toRow;
    bool findLastRow = false;
    // The number is the name's position in kImportColumnEntries and later indexes request.columns,
    // so the two must keep the same order.
    std::vector<std::pair<std::size_t, std::string>> columns;
    std::vector<std::pair<std::size_t, std::string>> errorColumns;
    ImportErrorUnits errorUnits;
    std::optional<std::string> json;
    std::optional<std::string> saveSamples;
};

// "--column needs NAME=TEXT with NAME one of eSampleNo, ..., eRho86", from the entries' names.
std::string ColumnUsage() {
    std::string usage = "--column needs NAME=TEXT with NAME one of ";
    const auto list = [&usage](const auto& names) {
        for (const std::string_view name : names) {
            usage.append(name).append(", ");
        }
    };
    list(kImportColumnEntries);
    list(kImportErrorColumnEntries);
    // Each name was followed by a comma and a space, so the last two characters are cut off.
    usage.resize(usage.size() - 2);
    return usage;
}

int ParseSheet(std::string_view text) {
    const std::optional<int> n = ReadRowNumber(text);
    // Only the lower bound can be checked here; the upper one waits for OpenAt, where the sheet
    // count is known.
    if (!n || *n < 1) {
        throw UsageError("--sheet needs a sheet number counted from 1");
    }
    return *n;
}

WorkbookOptions Parse(const std::vector<std::string_view>& args) {
    WorkbookOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Moves i onto the option's value, so that the loop's own ++i lands on the next option:
        // for "--sheet 2" at positions 2 and 3, i is 3 after the call and 4 in the next round. The
        // next argument is taken as the value even if it starts with dashes.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                throw UsageError(std::string(arg) + " needs a value");
            }
            return std::string(args[++i]);
        };
        if (arg == "--preview" || arg == "--import") {
            o.book = value();
        } else if (arg == "--sheet") {
            o.sheet = ParseSheet(value());
        } else if (arg == "--from-row") {
            o.fromRow = value();
        } else if (arg == "--to-row") {
            o.toRow = value();
        } else if (arg == "--find-last-row") {
            o.findLastRow = true;
        } else if (arg == "--column") {
            const std::string assignment = value();
            const auto eq = assignment.find('=');
            // Without an equals sign eq is npos and name is the whole text; the tests of eq below
            // then lead to the usage error. Only the first equals sign splits, so "eRho86=C=D"
            // gives the text "C=D".
            const std::string name = assignment.substr(0, eq);
            const auto column =
                std::find(kImportColumnEntries.begin(), kImportColumnEntries.end(), name);
            const auto errorColumn =
                std::find(kImportErrorColumnEntries.begin(), kImportErrorColumnEntries.end(), name);
            if (eq != std::string::npos && column != kImportColumnEntries.end()) {
                o.columns.emplace_back(
                    static_cast<std::size_t>(column - kImportColumnEntries.begin()),
                    assignment.substr(eq + 1));
            } else if (eq != std::string::npos && errorColumn != kImportErrorColumnEntries.end()) {
                o.errorColumns.emplace_back(
                    static_cast<std::size_t>(errorColumn - kImportErrorColumnEntries.begin()),
                    assignment.substr(eq + 1));
            } else {
                throw UsageError(ColumnUsage());
            }
        } else if (arg == "--error-sigmas") {
            const std::string sigmas = value();
            if (sigmas != "1" && sigmas != "2") {
                throw UsageError("--error-sigmas needs 1 or 2");
            }
            o.errorUnits.sigmas = sigmas == "1" ? 1 : 2;
        } else if (arg == "--errors-in-percent") {
            o.errorUnits.percent = true;
        } else if (arg == "--json") {
            o.json = value();
        } else if (arg == "--save-samples") {
            o.saveSamples = value();
        } else {
            throw UsageError("Unknown option " + std::string(arg) + " with a workbook");
        }
    }
    // Tested after the loop, so that the order of the two options does not matter.
    if (o.toRow && o.findLastRow) {
        throw UsageError("--to-row and --find-last-row exclude each other");
    }
    return o;
}

// A workbook's own messages ("The workbook is damaged: ...") get the file's name in front, as
// the runner's file errors have it; those of delimited text and of a file that cannot be opened
// name it already.
Workbook OpenNamed(const std::string& path) {
    try {
        return Workbook::Open(path);
    } catch (const WorkbookError& e) {
        const std::string message = e.what();
        // The path is looked for with its quotes. A message that has it goes on unchanged as a
        // WorkbookError; any other becomes a runtime_error.
        if (message.find('"' + path + '"') != std::string::npos) {
            throw;
        }
        throw std::runtime_error(NamedFileMessage(path, message));
    }
}

Workbook OpenAt(const WorkbookOptions& o) {
    Workbook book = OpenNamed(o.book);
    if (o.sheet) {
        // ParseSheet has already refused numbers below 1. Without --sheet the workbook keeps the
        // active sheet it was opened with.
        if (*o.sheet > book.SheetCount()) {
            throw std::runtime_error(NamedFileMessage(
                o.book, "The workbook has " + std::to_string(book.SheetCount()) + " sheets"));
        }
        book.SetActiveSheet(*o.sheet);
    }
    return book;
}

long Pixels(double size, double factor) {
    // Halves round away from zero: a size of 15 with a factor of 1.5 is 22.5 and gives 23.
    return std::lround(size * factor);
}

// The preview as JSON, handed on in pieces as it is written: a sheet of a million cells as a
// tree of JSON values took several times the memory of the workbook itself, and even its text
// is several times the workbook's size.
void WritePreview(const Workbook& book, const ByteWriter& write) {
    std::string text;
    JsonTextWriter json(text, write);
    json.BeginObject();
    json.Key("sheets");
    json.BeginArray();
    for (int s = 1; s <= book.SheetCount(); ++s) {
        json.String(book.SheetName(s));
    }
    json.EndArray();
    const int rowCount = book.RowCount();
    const int columnCount = book.ColumnCount();
    json.Key("activeSheet");
    json.Integer(book.ActiveSheet());
    json.Key("rowCount");
    json.Integer(rowCount);
    json.Key("columnCount");
    json.Integer(columnCount);
    json.Key("cells");
    json.BeginArray();
    // The JSON goes out strictly in order and the heights come after the cells, so they are
    // gathered here to need only one walk over the rows.
    std::vector<long> heights;
    heights.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 1; row <= rowCount; ++row) {
        heights.push_back(Pixels(book.RowHeight(row), Workbook::kPixelsPerPoint));
        // Here i counts the row's used cells, not its columns: used cells in columns 2 and 5 give
        // two entries, and UsedCellColumn supplies the 2 and the 5.
        for (int i = 1; i <= book.UsedCellCount(row); ++i) {
            const int column = book.UsedCellColumn(row, i);
            json.BeginObject();
            json.Key("cell");
            json.String(ColumnLetters(column) + std::to_string(row));
            json.Key("row");
            json.Integer(row);
            json.Key("column");
            json.Integer(column);
            json.Key("text");
            json.String(book.FormattedText(row, column));
            json.EndObject();
        }
    }
    json.EndArray();
    json.Key("rowHeights");
    json.BeginArray();
    for (const long height : heights) {
        json.Integer(height);
    }
    json.EndArray();
    json.Key("columnWidths");
    json.BeginArray();
    for (int column = 1; column <= columnCount; ++column) {
        json.Integer(Pixels(book.ColumnWidth(column), Workbook::kPixelsPerCharacter));
    }
    json.EndArray();
    json.EndObject();
    // What the writer still holds in the buffer goes out with this newline; without the last write
    // the end of the document could be missing.
    text += '\n';
    write(text);
}

}  // namespace

int RunWorkbookPreview(const std::vector<std::string_view>& args, std::ostream& out) {
    const WorkbookOptions o = Parse(args);
    if (!o.json) {
        throw UsageError("--preview needs --json OUT|-");
    }
    CheckOutputs({&o.json});
    const Workbook book = OpenAt(o);
    // One producer serves both targets, so standard output and a file get the same text.
    const auto preview = [&book](const ByteWriter& write) { WritePreview(book, write); };
    if (*o.json == "-") {
        preview([&out](std::string_view piece) { out << piece; });
    } else {
        OnFile(*o.json, [&] { WriteFileAtomically(*o.json, preview); });
    }
    return 0;
}

int RunWorkbookImport(const std::vector<std::string_view>& args, std::ostream& out) {
    const WorkbookOptions o = Parse(args);
    if (!o.saveSamples) {
        throw UsageError("--import needs --save-samples OUT.XML");
    }
    CheckOutputs({&o.saveSamples});
    // The import starts from the settings' defaults, as a first import in the program does.
    const Settings settings = DefaultSettings(SettingsPaths::ForCurrentUser());
    ImportColumnSettings columnSettings = settings.sampleColumns;
    ImportMemory memory;
    ImportRequest request;
    request.workbookPath = o.book;
    // A row text not given on the command line comes from a newly made ImportMemory, so nothing
    // from an earlier import plays a part.
    request.fromRow = o.fromRow.value_or(memory.fromRowText);
    request.toRow = o.toRow.value_or(memory.toRowText);
    // The defaults go in first and the --column texts over them, so an option changes only its own
    // field. For a field given twice the last text stays.
    std::copy(columnSettings.begin(), columnSettings.end(), request.columns.begin());
    for (const auto& [field, text] : o.columns) {
        request.columns[field] = text;
    }
    for (const auto& [k, text] : o.errorColumns) {
        request.errorColumns[k] = text;
    }
    request.errorUnits = o.errorUnits;
    // Opened once: the import reads the workbook the run has just read.
    Workbook book = OpenAt(o);
    // Asked of the open book, not of the options, so that it is also right when --sheet was not
    // given.
    request.sheet = book.ActiveSheet();
    // The request holds only a pointer, so the book must outlive RunSheetImport; RaggedRowsNote
    // needs it afterwards as well.
    request.opened = &book;
    if (o.findLastRow) {
        // Has to follow the --column overrides, since the search uses the text of the first
        // column. If no end is found, toRow keeps the text it got from ImportMemory, as Parse does
        // not allow --to-row here.
        if (const auto last = FindEndOfFile(book, request.columns[0])) {
            request.toRow = *last;
        }
    }
    SampleTable table;
    SampleTableImport target(table, *o.saveSamples);
    ImportSummary summary;
    try {
        summary = RunSheetImport(request, memory, columnSettings, target);
    } catch (const SampleStoreError& e) {
        // A store error concerns the output, so it is given that file's name and not the
        // workbook's.
        throw std::runtime_error(NamedFileMessage(*o.saveSamples, e.what()));
    }
    out << "Imported " << summary.rowsImported << " rows into " << *o.saveSamples << '\n';
    // A row text that does not read as a number is passed on as 0.
    const std::string ragged = RaggedRowsNote(book, ReadRowNumber(request.fromRow).value_or(0),
                                              ReadRowNumber(request.toRow).value_or(0));
    if (!ragged.empty()) {
        out << ragged << '\n';
    }
    return 0;
}

}  // namespace vandrel
