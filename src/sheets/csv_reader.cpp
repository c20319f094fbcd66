// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/csv_reader.h"

#include "files/huge_pages.h"
#include "files/read_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <memory_resource>
#include <optional>
#include <utility>
#include <vector>

#include "sheets/workbook_error.h"
#include "sheets/workbook_text.h"

namespace vandrel {

namespace {

// The delimiter is guessed from this much of the start: a header and some rows of samples.
constexpr std::size_t kGuessRecords = 10;
constexpr std::size_t kGuessBytes = 64u * 1024u;
// In the order that breaks a tie: a tab or a semicolon is rarer in a text than a comma.
constexpr std::array<char, 3> kDelimiters = {'\t', ';', ','};
constexpr char kNoDelimiterFound = ',';

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves unassigned keep their C1 code points,
// as Windows itself converts them.
constexpr std::array<std::uint16_t, 32> kWindows1252Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// subject names what is read, as the message starts: "The file "a.csv"", "The pasted text".
[[noreturn]] void Refuse(const std::string& subject, const std::string& why) {
    throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages", "%1 cannot be read: %2"),
                        {subject, why});
}

std::string FileSubject(const std::string& fileName) {
    return "The file \"" + fileName + "\"";
}

std::string LineText(int line) {
    return "line " + std::to_string(line);
}

// 16384 as "16,384", as the limits are written for people.
std::string GroupedNumber(std::size_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMegabyte = 1024u * 1024u;
    return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                  : GroupedNumber(bytes) + " bytes";
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Eight ASCII bytes at a time: a sample table is nearly all digits.
        std::uint64_t eight = 0;
        if (text.size() - i >= sizeof eight) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t codePoint;
        std::uint32_t smallest;  // a shorter sequence would do: an overlong form
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string FromWindows1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else if (byte < 0xA0) {
            AppendUtf8(text, kWindows1252Controls[byte - 0x80u]);
        } else {
            AppendUtf8(text, byte);
        }
    }
    return text;
}

// How often each of two bytes occurs, eight bytes at a time: a byte equal to the one sought is
// a zero byte of the word XORed with it, which the sum below marks exactly in its top bit (no
// carry crosses bytes). The marks are added up bytewise, at most 255 words before the bytes'
// sums are gathered.
std::pair<std::size_t, std::size_t> CountTwoBytes(std::string_view text, char a, char b) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    const auto zeroMarks = [](std::uint64_t x) {
        return (~(((x & kLow7) + kLow7) | x | kLow7)) >> 7;  // 1 in each zero byte
    };
    const auto total = [](std::uint64_t sums) {
        std::uint64_t t = (sums & 0x00FF00FF00FF00FFu) + ((sums >> 8) & 0x00FF00FF00FF00FFu);
        return static_cast<std::size_t>((t * 0x0001000100010001u) >> 48);
    };
    const std::uint64_t spreadA = kOnes * static_cast<unsigned char>(a);
    const std::uint64_t spreadB = kOnes * static_cast<unsigned char>(b);
    std::size_t countA = 0;
    std::size_t countB = 0;
    std::size_t i = 0;
    while (text.size() - i >= 8) {
        std::uint64_t sumsA = 0;
        std::uint64_t sumsB = 0;
        for (int words = 0; words < 255 && text.size() - i >= 8; ++words, i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, sizeof word);
            sumsA += zeroMarks(word ^ spreadA);
            sumsB += zeroMarks(word ^ spreadB);
        }
        countA += total(sumsA);
        countB += total(sumsB);
    }
    for (; i < text.size(); ++i) {
        countA += text[i] == a ? 1 : 0;
        countB += text[i] == b ? 1 : 0;
    }
    return {countA, countB};
}

// Counts each candidate delimiter outside quotes in the first records. The delimiter is the one
// that most records hold equally often (more of them per record breaking a tie): a header holds
// no decimal commas, so in a semicolon file the commas vary from line to line while the
// semicolons do not.
char GuessDelimiter(std::string_view text) {
    using Counts = std::array<int, kDelimiters.size()>;
    std::vector<Counts> records;
    Counts current{};
    bool inQuotes = false;
    bool started = false;
    const std::size_t end = std::min(text.size(), kGuessBytes);
    std::size_t i = 0;
    for (; i < end && records.size() < kGuessRecords; ++i) {
        const char c = text[i];
        if (c == '"') {
            inQuotes = !inQuotes;  // a doubled quote flips twice
        } else if (!inQuotes && (c == '\n' || c == '\r')) {
            if (started) {
                records.push_back(current);
            }
            current = {};
            started = false;
            continue;
        } else if (!inQuotes) {
            for (std::size_t k = 0; k < kDelimiters.size(); ++k) {
                current[k] += c == kDelimiters[k] ? 1 : 0;
            }
        }
        started = true;
    }
    if (started && i == text.size()) {
        records.push_back(current);  // the last line, without a line end
    }

    char best = kNoDelimiterFound;
    std::pair<int, int> bestKey{0, 0};  // records agreeing, delimiters per record
    for (std::size_t k = 0; k < kDelimiters.size(); ++k) {
        for (const Counts& record : records) {
            const int perRecord = record[k];
            if (perRecord == 0) {
                continue;
            }
            int agreeing = 0;
            for (const Counts& other : records) {
                agreeing += other[k] == perRecord ? 1 : 0;
            }
            if (std::pair(agreeing, perRecord) > bestKey) {
                bestKey = {agreeing, perRecord};
                best = kDelimiters[k];
            }
        }
    }
    return best;
}

// A field that reads fully as a decimal number: blanks around it, a sign, digits with one
// decimal separator, an exponent. Nothing else ("inf", "0x1F", "1,234.5", "12%") is a number.
std::optional<double> ReadNumber(std::string_view field, bool decimalComma) {
    while (!field.empty() && field.front() == ' ') {
        field.remove_prefix(1);
    }
    while (!field.empty() && field.back() == ' ') {
        field.remove_suffix(1);
    }
    // The usual number, [-]digits[.digits][e[+-]digits], goes to from_chars as it is: it reads
    // exactly that form, and a lead of a digit or point (after a minus) keeps out "inf", "nan"
    // and the like. Where the whole field is not what it read, the form is checked below.
    const std::size_t sign = field.starts_with('-') ? 1 : 0;
    const char lead = field.size() > sign ? field[sign] : '\0';
    if (((lead >= '0' && lead <= '9') || lead == '.') &&
        !(decimalComma && field.find(',') != std::string_view::npos)) {
        double value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error == std::errc() && end == field.data() + field.size()) {
            return value;
        }
    }
    // from_chars takes no "+" and only "." as the decimal point, so the number is copied in its
    // form: on the stack for every number a spreadsheet writes, as this runs for every field.
    char shortText[64];
    std::string longText;
    char* plain = shortText;
    if (field.size() > sizeof shortText) {
        longText.resize(field.size());
        plain = longText.data();
    }
    std::size_t length = 0;
    const auto push = [&](char c) { plain[length++] = c; };
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
            push(field[i++]);
        }
        return i - from;
    };
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        if (field[i] == '-') {
            push('-');
        }
        ++i;
    }
    std::size_t mantissaDigits = digits();
    if (i < field.size() && (field[i] == '.' || (decimalComma && field[i] == ','))) {
        push('.');
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        push('e');
        ++i;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
            push(field[i++]);
        }
        if (digits() == 0) {
            return std::nullopt;
        }
    }
    if (i != field.size()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain, plain + length, value);
    // A number beyond the range of a double is no number a spreadsheet could hold: it stays text.
    if (error != std::errc() || end != plain + length) {
        return std::nullopt;
    }
    return value;
}

// Splits the text into records of fields, undoing the quoting, and refuses what is beyond the
// limits as soon as it is met, before it is kept. A field without quotes is the stretch of the
// text it covers; only a quoted one, whose quotes are undone, is copied.
class RecordReader {
  public:
    RecordReader(std::string_view text, char delimiter, const std::string& subject,
                 const DelimitedTextLimits& limits)
        : m_text(text), m_delimiter(delimiter), m_subject(subject), m_limits(limits) {
        for (int c = 0; c < 0x20; ++c) {
            m_special[static_cast<std::size_t>(c)] = true;
        }
        m_special[static_cast<unsigned char>(delimiter)] = true;
    }

    // Reads the next record; false at the end of the text.
    bool Next() {
        if (m_pos >= m_text.size()) {
            return false;
        }
        m_recordLine = m_line;
        m_recordStart = m_pos;
        m_fieldCount = 0;
        StartField();
        bool lineEnded = false;
        while (!lineEnded && m_pos < m_text.size()) {
            CheckRecordLength(false);
            const char c = m_text[m_pos];
            if (c == '"' && m_pos == CurrentField().start) {
                ReadQuoted();
            } else if (c == m_delimiter) {
                EndField();
                ++m_pos;
                StartField();
            } else if (c == '\n' || c == '\r') {
                EndField();
                SkipLineEnd();
                lineEnded = true;
            } else {
                ReadPlain();
            }
        }
        if (!lineEnded) {
            EndField();
            CheckRecordLength(false);  // the last record, ended by the end of the text
        }
        return true;
    }

    std::size_t FieldCount() const { return m_fieldCount; }
    std::string_view Field(std::size_t index) const {
        const FieldSlot& slot = m_fields[index];
        return slot.quoted ? std::string_view(slot.unquoted)
                           : m_text.substr(slot.start, slot.end - slot.start);
    }
    int RecordLine() const { return m_recordLine; }

  private:
    struct FieldSlot {
        std::size_t start = 0;
        std::size_t end = 0;
        bool quoted = false;
        std::string unquoted;  // a quoted field's text, quotes undone
    };

    void StartField() {
        if (m_fieldCount == static_cast<std::size_t>(m_limits.columns)) {
            Refuse(m_subject, LineText(m_recordLine) + " holds more than " +
                                  GroupedNumber(static_cast<std::size_t>(m_limits.columns)) +
                                  " columns.");
        }
        if (m_fieldCount == m_fields.size()) {
            m_fields.emplace_back();
        }
        FieldSlot& slot = m_fields[m_fieldCount++];
        slot.start = m_pos;
        slot.quoted = false;
    }

    void EndField() { CurrentField().end = m_pos; }

    FieldSlot& CurrentField() { return m_fields[m_fieldCount - 1]; }

    void CheckRecordLength(bool inQuotes) const {
        if (m_pos - m_recordStart <= m_limits.lineBytes) {
            return;
        }
        if (inQuotes) {
            Refuse(m_subject, "the quote opened on " + LineText(m_quoteLine) +
                                  " is not closed within " + SizeText(m_limits.lineBytes) + ".");
        }
        Refuse(m_subject,
               LineText(m_recordLine) + " is longer than " + SizeText(m_limits.lineBytes) + ".");
    }

    // Control characters other than tab and the line ends are not written by any program that
    // writes text; they mean the file is something else.
    void CheckText(char c) const {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            Refuse(m_subject, LineText(m_line) + " holds binary data, so it is no text file.");
        }
    }

    // The delimiter and the control characters, the line ends among them: looked up, as this
    // is asked of nearly every byte of the text.
    bool IsSpecial(char c) const { return m_special[static_cast<unsigned char>(c)]; }

    // A run of ordinary characters, taken at once; a quote inside it is an ordinary one. After
    // a closing quote it is kept with the quoted text.
    void ReadPlain() {
        const std::size_t stop = std::min(m_text.size(), m_recordStart + m_limits.lineBytes + 1);
        std::size_t end = m_pos;
        while (end < stop && !IsSpecial(m_text[end])) {
            ++end;
        }
        if (end == m_pos) {
            CheckText(m_text[m_pos]);  // a tab that is not the delimiter is text
            ++end;
        }
        if (CurrentField().quoted) {
            CurrentField().unquoted.append(m_text, m_pos, end - m_pos);
        }
        m_pos = end;
    }

    // A quoted field: doubled quotes stand for one, line breaks belong to the field (kept as a
    // plain line feed). What follows the closing quote up to the delimiter is kept too, as the
    // spreadsheet programs keep it.
    void ReadQuoted() {
        m_quoteLine = m_line;
        ++m_pos;
        FieldSlot& slot = CurrentField();
        slot.quoted = true;
        std::string& field = slot.unquoted;
        field.clear();
        while (true) {
            CheckRecordLength(true);
            if (m_pos >= m_text.size()) {
                Refuse(m_subject,
                       "the quote opened on " + LineText(m_quoteLine) + " is never closed.");
            }
            const char c = m_text[m_pos];
            if (c == '"') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
                    field.push_back('"');
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            if (c == '\n' || c == '\r') {
                SkipLineEnd();
                field.push_back('\n');
                continue;
            }
            CheckText(c);
            field.push_back(c);
            ++m_pos;
        }
    }

    void SkipLineEnd() {
        const bool crlf =
            m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n';
        m_pos += crlf ? 2 : 1;
        ++m_line;
    }

    std::string_view m_text;
    char m_delimiter;
    const std::string& m_subject;
    const DelimitedTextLimits& m_limits;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_recordLine = 1;
    int m_quoteLine = 1;
    std::size_t m_recordStart = 0;
    std::array<bool, 256> m_special{};
    std::vector<FieldSlot> m_fields;  // reused from record to record
    std::size_t m_fieldCount = 0;
};

}  // namespace

bool IsDelimitedTextName(std::string_view path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return extension == ".csv" || extension == ".tsv" || extension == ".txt";
}

namespace {

// The text without its byte order mark, once its size and encoding allow reading it.
std::string_view CheckedText(std::string_view bytes, const std::string& subject,
                             const DelimitedTextLimits& limits) {
    if (bytes.size() > limits.fileBytes) {
        Refuse(subject, "it is larger than " + SizeText(limits.fileBytes) + ".");
    }
    // Excel's "Unicode Text" is UTF-16; its zero bytes would otherwise read as binary data.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        Refuse(subject, "it is UTF-16 text. Save it as CSV in UTF-8 and open it again.");
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    return bytes;
}

[[noreturn]] void RefuseRowCount(const std::string& subject, const DelimitedTextLimits& limits,
                                 int line) {
    Refuse(subject, "it holds more than " + GroupedNumber(static_cast<std::size_t>(limits.rows)) +
                        " rows (" + LineText(line) + ").");
}

[[noreturn]] void RefuseValueCount(const std::string& subject, int line) {
    Refuse(subject, "it holds more values than can be read (" + LineText(line) + ").");
}

}  // namespace

WorkbookContent ReadDelimitedText(std::string_view bytes, const std::string& sheetName,
                                  const std::string& fileName, const DelimitedTextLimits& limits) {
    const std::string subject = FileSubject(fileName);
    bytes = CheckedText(bytes, subject, limits);
    const bool utf8 = IsValidUtf8(bytes);
    const char delimiter = GuessDelimiter(bytes);
    // European spreadsheet programs write decimal commas and so separate fields by semicolons
    // (or tabs); in a comma file a quoted "1,234" is a thousands separator, so it stays text.
    const bool decimalComma = delimiter != ',';

    WorkbookContent content;
    content.limits = WorkbookLimits{limits.rows, limits.columns};
    SheetContent& sheet = content.sheets.emplace_back();
    sheet.name = sheetName;
    CellBudget budget = limits.values;
    // About one row a line: the rows are not moved again and again as the sheet grows.
    const auto [lineFeeds, delimiters] = CountTwoBytes(bytes, '\n', delimiter);
    const std::size_t lines =
        std::min<std::size_t>(lineFeeds + 1, static_cast<std::size_t>(limits.rows));
    ReserveInHugePages(sheet.rows, lines);
    ReserveInHugePages(sheet.fieldCounts, lines);
    // Every line but blank ones makes a row and a count: their memory is taken at once.
    PrefaultForWriting(sheet.rows.data(), sheet.rows.capacity() * sizeof(SheetRow));
    PrefaultForWriting(sheet.fieldCounts.data(),
                       sheet.fieldCounts.capacity() * sizeof(sheet.fieldCounts[0]));
    // At most a field per delimiter and line (fewer where quotes hold delimiters) and no more
    // than the budget: the cells' arena starts that large, and the texts' list has room for two
    // a line (a sample's name and its show mark). Room that stays unused is never touched.
    const std::size_t fields = std::min<std::size_t>(lines + delimiters, budget.cells);
    const CellAllocator<SheetCell> cellMemory(std::make_shared<std::pmr::monotonic_buffer_resource>(
        std::max<std::size_t>(fields, 1) * sizeof(SheetCell), &HugePageMemory()));
    ReserveInHugePages(content.texts, std::min(2 * lines, fields));
    RecordReader records(bytes, delimiter, subject, limits);
    int row = 0;
    while (records.Next()) {
        if (row == limits.rows) {
            RefuseRowCount(subject, limits, records.RecordLine());
        }
        ++row;
        SheetRow cells;
        cells.row = row;
        cells.cells = decltype(cells.cells)(cellMemory);
        cells.cells.reserve(records.FieldCount());
        for (std::size_t i = 0; i < records.FieldCount(); ++i) {
            const std::string_view raw = records.Field(i);
            if (raw.empty()) {
                continue;
            }
            // A number is plain ASCII in either encoding, so it is read before any text is made.
            const std::optional<double> number = ReadNumber(raw, decimalComma);
            std::string text;
            if (!number) {
                text = utf8 ? std::string(raw) : FromWindows1252(raw);
            }
            if (budget.cells == 0 || budget.textBytes < text.size()) {
                RefuseValueCount(subject, records.RecordLine());
            }
            --budget.cells;
            budget.textBytes -= text.size();
            SheetCell cell;
            cell.column = static_cast<int>(i) + 1;
            cell.kind = cell.resultKind = number ? CellKind::Number : CellKind::Text;
            if (number) {
                cell.number = *number;
            } else {
                cell.text = static_cast<std::uint32_t>(content.texts.size());
                content.texts.push_back(std::move(text));
            }
            cells.cells.push_back(cell);
        }
        sheet.fieldCounts.push_back(cells.cells.empty() ? 0 : records.FieldCount());
        if (!cells.cells.empty()) {
            sheet.rows.push_back(std::move(cells));
        }
    }
    return content;
}

std::vector<std::vector<std::string>> ReadDelimitedFields(std::string_view bytes,
                                                          std::optional<char> delimiter,
                                                          const std::string& subject,
                                                          const DelimitedTextLimits& limits) {
    bytes = CheckedText(bytes, subject, limits);
    const bool utf8 = IsValidUtf8(bytes);
    RecordReader records(bytes, delimiter ? *delimiter : GuessDelimiter(bytes), subject, limits);
    std::vector<std::vector<std::string>> fields;
    // Every field counts against the budget, an empty one too: a text of delimiters alone must
    // not make millions of empty strings.
    CellBudget budget = limits.values;
    while (records.Next()) {
        if (fields.size() == static_cast<std::size_t>(limits.rows)) {
            RefuseRowCount(subject, limits, records.RecordLine());
        }
        std::vector<std::string>& record = fields.emplace_back();
        record.reserve(records.FieldCount());
        for (std::size_t i = 0; i < records.FieldCount(); ++i) {
            const std::string_view raw = records.Field(i);
            if (budget.cells == 0 || budget.textBytes < raw.size()) {
                RefuseValueCount(subject, records.RecordLine());
            }
            --budget.cells;
            budget.textBytes -= raw.size();
            record.push_back(utf8 ? std::string(raw) : FromWindows1252(raw));
        }
    }
    return fields;
}

WorkbookError DelimitedTextTooLarge(const std::string& fileName,
                                    const DelimitedTextLimits& limits) {
    return WorkbookError(FileSubject(fileName) + " cannot be read: it is larger than " +
                         SizeText(limits.fileBytes) + ".");
}

WorkbookContent ReadDelimitedTextFile(const std::string& path, const DelimitedTextLimits& limits) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, limits.fileBytes);
    } catch (const NotARegularFileError&) {
        // A pipe could keep the reader waiting for ever.
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "Cannot open file \"%1\": it is not a regular file."),
            {path});
    } catch (const FileTooLargeError&) {
        throw DelimitedTextTooLarge(path, limits);
    } catch (const FileError& e) {
        // The reason, as "File not found" or "Too many levels of symbolic links".
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Cannot open file \"%1\": %2."),
            {path, e.what()});
    }
    return ReadDelimitedText(bytes, std::filesystem::path(path).stem().string(), path, limits);
}

}  // namespace vandrel
