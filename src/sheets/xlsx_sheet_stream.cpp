// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/xlsx_sheet_stream.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string_view>

#include "sheets/workbook_error.h"
#include "sheets/workbook_text.h"
#include "sheets/xlsx_values.h"

// The sheet's elements are found as a reader of the whole part finds them: the first
// "sheetFormatPr", "cols" and "sheetData" of the worksheet, every element inside "cols", the
// "row" elements of the sheet data and their "c" cells; in a cell the first "v", any "f" and the
// first "is"; an element's text is its first run of text (a run of blanks alone is none) or
// CDATA section. Everything else is passed over however deep it nests.
namespace vandrel {

namespace {

enum class Role {
    SharedStrings,
    Worksheet,
    Cols,
    SheetData,
    Row,
    Cell,
    Value,
    InlineString,
    ItemText,
    Run,
    RunText
};

bool IsBlankRun(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// How the part's bytes reach expat. Writers declare UTF-8, yet some put other bytes in texts,
// which expat would refuse; so such a part is read as Latin-1, which takes any byte, and each
// text is turned back into the bytes the part held, to be made valid UTF-8 as the texts of the
// other parts are. A part declared Latin-1, or in UTF-16, is left to expat's own decoding.
enum class Decoding { RawBytes, Native };

std::optional<Decoding> ChooseDecoding(std::string_view head, bool complete) {
    if (head.size() < 4 && !complete) {
        return std::nullopt;
    }
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ||
        head.starts_with(std::string_view("\0<", 2)) ||
        head.starts_with(std::string_view("<\0", 2))) {
        return Decoding::Native;
    }
    if (!head.starts_with("<?xml")) {
        return Decoding::RawBytes;
    }
    const std::size_t end = head.find("?>");
    if (end == std::string_view::npos && !complete && head.size() < 512) {
        return std::nullopt;  // the declaration is not whole yet
    }
    std::string declaration(head.substr(0, std::min(end, head.size())));
    for (char& c : declaration) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    const bool latin1 = declaration.find("iso-8859-1") != std::string::npos ||
                        declaration.find("latin1") != std::string::npos;
    return latin1 ? Decoding::Native : Decoding::RawBytes;
}

// Latin-1 read as UTF-8 back to the bytes the part held.
std::string_view HeldBytes(std::string_view utf8, std::string& scratch) {
    if (std::none_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) != 0; })) {
        return utf8;
    }
    scratch.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xC0 && i + 1 < utf8.size()) {
            scratch.push_back(static_cast<char>(((lead & 0x03) << 6) |
                                                (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
            ++i;
        } else {
            scratch.push_back(static_cast<char>(lead));
        }
    }
    return scratch;
}

}  // namespace

struct XlsxSheetStream::Parser {
    Parser(SheetContent& sheetIn, SheetBuilder& builderIn, XlsxSheetContext contextIn,
           std::string partNameIn)
        : sheet(&sheetIn),
          builder(&builderIn),
          context(contextIn),
          partName(std::move(partNameIn)) {}

    Parser(std::vector<std::string>& textsIn, std::size_t maxTextsIn, std::string partNameIn)
        : texts(&textsIn), maxTexts(maxTextsIn), partName(std::move(partNameIn)) {}

    ~Parser() {
        if (expat != nullptr) {
            XML_ParserFree(expat);
        }
    }

    // ---- feeding -------------------------------------------------------------------------

    void Feed(const char* data, std::size_t size, bool final) {
        if (malformed || fatal) {
            return;  // the part is still read to its end, so that a size over the cap shows first
        }
        if (expat == nullptr) {
            head.append(data, size);
            // A byte order mark says UTF-8 and is no character of the document.
            if (!markChecked && (head.size() >= 3 || final)) {
                markChecked = true;
                if (head.starts_with("\xEF\xBB\xBF")) {
                    head.erase(0, 3);
                }
            }
            const std::optional<Decoding> decoding = ChooseDecoding(head, final);
            if (!decoding) {
                return;
            }
            Start(*decoding);
            const std::string first = std::move(head);
            head.clear();
            Push(first.data(), first.size(), final);
            return;
        }
        Push(data, size, final);
    }

    // expat scans a token again from its start at each call until the token is whole, so a
    // huge start tag fed in small chunks costs the square of its size. While a call brings no
    // event, the next waits for as many bytes again as are waiting: the scans add up to a few
    // times the part.
    void Push(const char* data, std::size_t size, bool final) {
        if (pending.empty() && (size >= stalled || final)) {
            Parse(data, size, final);
            return;
        }
        pending.append(data, size);
        if (pending.size() >= stalled || final) {
            std::string batch;
            batch.swap(pending);
            Parse(batch.data(), batch.size(), final);
        }
    }

    void Start(Decoding decodingIn) {
        decoding = decodingIn;
        expat = XML_ParserCreate(decoding == Decoding::RawBytes ? "ISO-8859-1" : nullptr);
        if (expat == nullptr) {
            throw std::bad_alloc();
        }
        XML_SetUserData(expat, this);
        XML_SetElementHandler(expat, &Parser::OnStart, &Parser::OnEnd);
        XML_SetCharacterDataHandler(expat, &Parser::OnText);
        XML_SetCdataSectionHandler(expat, &Parser::OnCdataStart, &Parser::OnCdataEnd);
        XML_SetCommentHandler(expat, &Parser::OnComment);
        XML_SetProcessingInstructionHandler(expat, &Parser::OnInstruction);
        // The package format forbids a document type declaration in any part; refusing it
        // also keeps entity definitions, and what they can expand to, out of the reading.
        XML_SetStartDoctypeDeclHandler(expat, &Parser::OnDoctype);
    }

    void Parse(const char* data, std::size_t size, bool final) {
        const std::size_t eventsBefore = events;
        // expat takes an int length; the part's cap keeps every batch far below it.
        constexpr std::size_t kSlice = 1u << 30;
        do {
            const std::size_t piece = std::min(size, kSlice);
            const bool last = final && piece == size;
            if (XML_Parse(expat, data, static_cast<int>(piece), last ? XML_TRUE : XML_FALSE) !=
                XML_STATUS_OK) {
                // Memory running out says nothing about the part's form.
                if (XML_GetErrorCode(expat) == XML_ERROR_NO_MEMORY && !fatal) {
                    fatal = std::make_exception_ptr(std::bad_alloc());
                }
                malformed = !fatal;
                return;
            }
            data += piece;
            stalled = events == eventsBefore ? stalled + piece : 0;
            size -= piece;
        } while (size > 0);
    }

    void Finish() {
        if (!malformed && !fatal) {
            if (expat == nullptr) {
                Feed("", 0, true);
            } else {
                Push("", 0, true);
            }
        }
        if (fatal) {
            std::rethrow_exception(fatal);
        }
        if (malformed) {
            throw WorkbookError(
                VANDREL_TRANSLATABLE(
                    "vandrel::Messages",
                    "The workbook is damaged: the part \"%1\" is not well-formed XML."),
                {partName});
        }
        if (fault) {
            std::rethrow_exception(fault);
        }
        for (const std::size_t span : spansOfDefaultWidth) {
            sheet->columns[span].width = sheet->defaultColumnWidth;
        }
    }

    // Nothing may cross expat's C frames: a fault of the content is kept and named once the
    // whole part proved well-formed; anything else stops the parser at once.
    template <typename Step>
    static void Guarded(void* self, Step step) {
        auto* parser = static_cast<Parser*>(self);
        ++parser->events;
        if (parser->fault || parser->fatal) {
            return;
        }
        try {
            step(*parser);
        } catch (const WorkbookError&) {
            parser->fault = std::current_exception();
        } catch (...) {
            parser->fatal = std::current_exception();
            XML_StopParser(parser->expat, XML_FALSE);
        }
    }

    static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* parser = static_cast<Parser*>(self);
        // expat keeps every open element; a few kilobytes of zip can open millions.
        if (++parser->depth > kMaxDepth) {
            if (!parser->fatal) {
                parser->fatal = std::make_exception_ptr(WorkbookError(
                    VANDREL_TRANSLATABLE(
                        "vandrel::Messages",
                        "The workbook is damaged: the part \"%1\" nests its elements too deeply."),
                    {parser->partName}));
            }
            XML_StopParser(parser->expat, XML_FALSE);
            return;
        }
        Guarded(self, [&](Parser& p) { p.StartElement(name, attributes); });
    }
    static void OnEnd(void* self, const XML_Char*) {
        --static_cast<Parser*>(self)->depth;
        Guarded(self, [](Parser& p) { p.EndElement(); });
    }
    static void OnText(void* self, const XML_Char* text, int length) {
        Guarded(self, [&](Parser& p) { p.Text(text, static_cast<std::size_t>(length)); });
    }
    static void OnCdataStart(void* self) {
        Guarded(self, [](Parser& p) { p.CdataStart(); });
    }
    static void OnCdataEnd(void* self) {
        Guarded(self, [](Parser& p) { p.CdataEnd(); });
    }
    static void OnComment(void* self, const XML_Char*) {
        Guarded(self, [](Parser& p) { p.EndRun(); });
    }
    static void OnInstruction(void* self, const XML_Char*, const XML_Char*) {
        Guarded(self, [](Parser& p) { p.EndRun(); });
    }
    static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* parser = static_cast<Parser*>(self);
        XML_StopParser(parser->expat, XML_FALSE);
    }

    // ---- text ----------------------------------------------------------------------------

    enum class TextState { Looking, InRun, InCdata, Done };

    bool Capturing() const {
        if (skipDepth > 0 || roles.empty()) {
            return false;
        }
        const Role role = roles.back();
        return role == Role::Value || role == Role::ItemText || role == Role::RunText;
    }

    void Text(const char* text, std::size_t length) {
        if (!Capturing() || textState == TextState::Done) {
            return;
        }
        if (textState == TextState::Looking) {
            textState = TextState::InRun;
        }
        text_.append(text, length);
    }

    // A run of text ends at any markup; a run of blanks alone does not count as text.
    void EndRun() {
        if (textState != TextState::InRun) {
            return;
        }
        if (IsBlankRun(text_)) {
            text_.clear();
            textState = TextState::Looking;
        } else {
            textState = TextState::Done;
        }
    }

    void CdataStart() {
        EndRun();
        if (Capturing() && textState == TextState::Looking) {
            textState = TextState::InCdata;
        }
    }

    void CdataEnd() {
        if (textState == TextState::InCdata) {
            textState = TextState::Done;
        }
    }

    // The text of the element being closed, as the part held its bytes.
    std::string TakeText() {
        std::string taken;
        if (textState == TextState::Done || textState == TextState::InCdata) {
            taken = decoding == Decoding::RawBytes ? std::string(HeldBytes(text_, scratch))
                                                   : std::move(text_);
        }
        text_.clear();
        textState = TextState::Looking;
        return taken;
    }

    std::string_view Attribute(const XML_Char** attributes, std::string_view name) {
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            if (name == a[0]) {
                return decoding == Decoding::RawBytes ? HeldBytes(a[1], scratch) : a[1];
            }
        }
        return {};
    }

    bool HasAttribute(const XML_Char** attributes, std::string_view name) {
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            if (name == a[0]) {
                return true;
            }
        }
        return false;
    }

    // ---- elements ------------------------------------------------------------------------

    void StartElement(const char* name, const XML_Char** attributes) {
        EndRun();
        if (skipDepth > 0) {
            ++skipDepth;
            return;
        }
        const std::string_view local = xlsx::LocalName(name);
        std::optional<Role> role;
        if (roles.empty()) {
            if (texts != nullptr ? local == "sst" : local == "worksheet") {
                role = texts != nullptr ? Role::SharedStrings : Role::Worksheet;
            }
        } else {
            switch (roles.back()) {
                case Role::SharedStrings:
                    // Each item is a string as a cell's inline string is.
                    if (local == "si") {
                        CheckCount(texts->size() + 1, maxTexts,
                                   VANDREL_TRANSLATABLE("vandrel::Messages", "shared texts"));
                        role = Role::InlineString;
                    }
                    break;
                case Role::Worksheet:
                    if (local == "sheetFormatPr" && !seenFormat) {
                        seenFormat = true;
                        ReadSheetFormat(attributes);
                    } else if (local == "cols" && !seenCols) {
                        seenCols = true;
                        role = Role::Cols;
                    } else if (local == "sheetData" && !seenData) {
                        seenData = true;
                        role = Role::SheetData;
                    }
                    break;
                case Role::Cols:
                    ReadColumn(attributes);
                    break;
                case Role::SheetData:
                    if (local == "row") {
                        StartRow(attributes);
                        role = Role::Row;
                    }
                    break;
                case Role::Row:
                    if (local == "c") {
                        StartCell(attributes);
                        role = Role::Cell;
                    }
                    break;
                case Role::Cell:
                    if (local == "v" && !cell.hasValue) {
                        role = Role::Value;
                    } else if (local == "f") {
                        cell.formula = true;
                    } else if (local == "is" && !cell.hasInline) {
                        role = Role::InlineString;
                    }
                    break;
                case Role::InlineString:
                    if (local == "t") {
                        role = Role::ItemText;
                    } else if (local == "r") {
                        runHasText = false;
                        role = Role::Run;
                    }
                    break;
                case Role::Run:
                    if (local == "t" && !runHasText) {
                        runHasText = true;
                        role = Role::RunText;
                    }
                    break;
                default:
                    break;
            }
        }
        if (role) {
            roles.push_back(*role);
            text_.clear();
            textState = TextState::Looking;
        } else {
            skipDepth = 1;
        }
    }

    void EndElement() {
        EndRun();
        if (skipDepth > 0) {
            --skipDepth;
            return;
        }
        const Role role = roles.back();
        roles.pop_back();
        switch (role) {
            case Role::Value:
                cell.hasValue = true;
                cell.value = TakeText();
                break;
            case Role::ItemText:
            case Role::RunText:
                itemText += TakeText();
                break;
            case Role::InlineString:
                if (texts != nullptr) {
                    texts->push_back(xlsx::DecodeEscapes(itemText));
                } else {
                    cell.hasInline = true;
                    cell.inlineText = xlsx::DecodeEscapes(itemText);
                }
                itemText.clear();
                break;
            case Role::Cell:
                EndCell();
                break;
            default:
                break;
        }
        // Text after a child belongs to no element whose text is read.
        text_.clear();
        textState = TextState::Looking;
    }

    // ---- the sheet's content -------------------------------------------------------------

    void ReadSheetFormat(const XML_Char** attributes) {
        double size = 0;
        if (xlsx::ParseNumber(Attribute(attributes, "defaultRowHeight"), size) && size >= 0) {
            sheet->defaultRowHeight = size;
        }
        if (xlsx::ParseNumber(Attribute(attributes, "defaultColWidth"), size) && size >= 0) {
            sheet->defaultColumnWidth = size;
        } else if (xlsx::ParseNumber(Attribute(attributes, "baseColWidth"), size) && size >= 0 &&
                   size < 256) {
            // Characters without margins: add 5 pixels of margins and grid line, and round up
            // to a multiple of 8 pixels.
            const int pixels = (static_cast<int>(size) * 7 + 5 + 7) / 8 * 8;
            sheet->defaultColumnWidth = pixels / 7.0;
        }
    }

    void ReadColumn(const XML_Char** attributes) {
        ColumnSpan span;
        span.first = std::max(1, xlsx::AttributeInt(Attribute(attributes, "min")));
        span.last = std::min(xlsx::kLastColumn, xlsx::AttributeInt(Attribute(attributes, "max")));
        const bool ownWidth =
            xlsx::ParseNumber(Attribute(attributes, "width"), span.width) && span.width >= 0;
        span.hidden = xlsx::IsTrue(Attribute(attributes, "hidden"));
        if (span.first <= span.last) {
            builder->AddColumnSpan(span);
            if (!ownWidth) {
                // The sheet's default width, which a format element after the columns may set.
                spansOfDefaultWidth.push_back(sheet->columns.size() - 1);
            }
        }
    }

    void StartRow(const XML_Char** attributes) {
        long long given = 0;
        rowNumber = xlsx::ParseInt(Attribute(attributes, "r"), given)
                        ? static_cast<int>(std::min<long long>(given, xlsx::kLastRow + 1LL))
                        : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > xlsx::kLastRow) {
            throw WorkbookError(VANDREL_TRANSLATABLE(
                "vandrel::Messages", "The workbook is damaged: a row number is out of range."));
        }
        double height = 0;
        const bool hasHeight =
            xlsx::ParseNumber(Attribute(attributes, "ht"), height) && height >= 0;
        const bool hidden = xlsx::IsTrue(Attribute(attributes, "hidden"));
        if (hasHeight || hidden) {
            SheetRow& row = builder->Row(rowNumber);
            if (hasHeight) {
                row.height = height;
            }
            row.hidden = hidden;
        }
        column = 0;
    }

    void StartCell(const XML_Char** attributes) {
        cell = CellReading{};
        if (HasAttribute(attributes, "r")) {
            int cellRow = rowNumber;
            if (!xlsx::ParseReference(Attribute(attributes, "r"), cellRow, column) ||
                cellRow != rowNumber) {
                throw WorkbookError(VANDREL_TRANSLATABLE(
                    "vandrel::Messages",
                    "The workbook is damaged: a cell reference is not valid."));
            }
        } else {
            ++column;
        }
        cell.type = std::string(Attribute(attributes, "t"));
        const int style = xlsx::AttributeInt(Attribute(attributes, "s"));
        const std::vector<int>& formats = *context.formatOfStyle;
        cell.format = style >= 0 && style < static_cast<int>(formats.size())
                          ? formats[static_cast<std::size_t>(style)]
                          : 0;
    }

    [[noreturn]] static void Damaged(const char* what) {
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The workbook is damaged: %1"), {what});
    }

    void EndCell() {
        const std::string_view type = cell.type;
        // Some writers leave an empty <v/> for a formula they did not calculate. Of a formula
        // whose result is text ("str"), though, an empty <v/> is the empty text that it
        // calculated: Calc writes ="" so.
        const bool hasValue = cell.hasValue && (!cell.value.empty() || type == "str");
        CellValue result;
        if (type == "inlineStr") {
            if (cell.hasInline) {
                result = CellValue::Text(std::move(cell.inlineText));
            } else if (hasValue) {
                result = CellValue::Text(xlsx::DecodeEscapes(cell.value));
            }
        } else if (hasValue) {
            const std::string_view text = cell.value;
            if (type == "s") {
                long long index = -1;
                if (!xlsx::ParseInt(text, index) || index < 0 ||
                    index >= static_cast<long long>(context.sharedStrings)) {
                    Damaged(VANDREL_TRANSLATABLE(
                        "vandrel::Messages",
                        "a cell refers to a shared text that does not exist."));
                }
                builder->AddTextCell(rowNumber, column, cell.format,
                                     static_cast<std::uint32_t>(index), cell.formula);
                return;
            }
            if (type == "str") {
                result = CellValue::Text(xlsx::DecodeEscapes(text));
            } else if (type == "b") {
                result = CellValue::Boolean(xlsx::IsTrue(text));
            } else if (type == "e") {
                result = CellValue::Error(ValidUtf8(text));
            } else if (type == "d") {
                double serial = 0;
                result = xlsx::IsoDateToSerial(text, serial) ? CellValue::Number(serial)
                                                             : CellValue::Text(ValidUtf8(text));
            } else {
                double number = 0;
                if (!xlsx::ParseNumber(text, number)) {
                    Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "a cell holds a number that is not valid."));
                }
                result = CellValue::Number(number);
            }
        }
        if (cell.formula) {
            builder->AddCell(rowNumber, column, cell.format, CellValue::Formula(std::move(result)));
        } else if (result.kind != CellKind::Empty) {
            builder->AddCell(rowNumber, column, cell.format, std::move(result));
        }
    }

    struct CellReading {
        std::string type;
        int format = 0;
        bool formula = false;
        bool hasValue = false;
        bool hasInline = false;
        std::string value;
        std::string inlineText;
    };

    // A worksheet's cells go to the sheet through the builder; the items of the shared strings
    // part to texts, up to maxTexts of them.
    SheetContent* sheet = nullptr;
    SheetBuilder* builder = nullptr;
    XlsxSheetContext context;
    std::vector<std::string>* texts = nullptr;
    std::size_t maxTexts = 0;
    std::string partName;

    // Far deeper than any worksheet nests (rich text in a cell is seven levels down).
    static constexpr std::size_t kMaxDepth = 1000;

    XML_Parser expat = nullptr;
    std::size_t depth = 0;    // open elements
    std::size_t events = 0;   // calls from expat so far
    std::string pending;      // bytes held back while expat waits for the end of a token
    std::size_t stalled = 0;  // bytes given to expat since its last event
    Decoding decoding = Decoding::RawBytes;
    std::string head;  // the first bytes, until they tell how the part is encoded
    bool markChecked = false;
    bool malformed = false;
    std::exception_ptr fault;  // the first fault of the content
    std::exception_ptr fatal;  // anything else, such as memory running out

    std::vector<Role> roles;    // the open elements that matter, from the worksheet down
    std::size_t skipDepth = 0;  // how deep inside elements that do not matter
    bool seenFormat = false;
    bool seenCols = false;
    bool seenData = false;
    std::vector<std::size_t> spansOfDefaultWidth;
    int rowNumber = 0;
    int column = 0;
    CellReading cell;
    bool runHasText = false;
    std::string itemText;  // the inline string's text so far
    std::string text_;     // the open element's text
    TextState textState = TextState::Looking;
    std::string scratch;
};

XlsxSheetStream::XlsxSheetStream(SheetContent& sheet, SheetBuilder& builder,
                                 XlsxSheetContext context, std::string partName)
    : m_parser(std::make_unique<Parser>(sheet, builder, context, std::move(partName))) {}

XlsxSheetStream::XlsxSheetStream(std::vector<std::string>& texts, std::size_t maxTexts,
                                 std::string partName)
    : m_parser(std::make_unique<Parser>(texts, maxTexts, std::move(partName))) {}

XlsxSheetStream::~XlsxSheetStream() = default;

void XlsxSheetStream::Feed(const char* data, std::size_t size) {
    m_parser->Feed(data, size, false);
}

void XlsxSheetStream::Finish() {
    m_parser->Finish();
}

}  // namespace vandrel
