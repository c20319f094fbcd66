// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/xls_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sheets/compound_file.h"
#include "sheets/number_format.h"
#include "sheets/workbook_error.h"
#include "sheets/workbook_text.h"

// BIFF8 is a stream of records: a 16-bit type, a 16-bit length and the data. A record longer
// than 8224 bytes goes on in CONTINUE records; a string split there starts each continuation
// with a fresh option byte, because the writer may switch between 8-bit and 16-bit characters at
// the split. The workbook globals come first (sheet list, shared strings, formats), then one
// substream per sheet, found through the file offset that the sheet list gives.
namespace vandrel {

namespace {

// Turns the bytes of an XLS file into a WorkbookContent. ReadXls takes the "Workbook" stream out
// of the compound file and gives it to an XlsReader, which reads the globals first, since cells
// refer by index to the shared texts and XF formats gathered there, and then each listed sheet.
// RecordStream cuts the stream into joined records, RecordReader takes checked fields from one
// record, and the sheet methods pass what they read to a SheetBuilder or straight into the
// SheetContent. Structural damage ends the whole reading with a WorkbookError, so no partial
// content is returned.
enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kStandardWidth = 0x0099,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kDefaultRowHeight = 0x0225,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// Rows and columns count from 1 here, while the file counts from 0. A 16-bit row plus 1 cannot
// pass 65536, but a 16-bit column can pass 256.
constexpr int kLastRow = 65536;
constexpr int kLastColumn = 256;

// Being noreturn, it lets callers go on after a failed check without a return. The reason fills %1
// in the message.
[[noreturn]] void Damaged(const std::string& what) {
    throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages", "The workbook is damaged: %1"),
                        {what});
}

// Little-endian, whatever the host: the bytes 34 12 give 0x1234. The caller must make sure that
// both bytes exist.
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift, because a high byte shifted by 24 as a plain int could
// run into the sign bit.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

double F64(const unsigned char* p) {
    std::uint64_t bits = 0;
    // Starting from the last byte puts p[7] at the top of the integer, so the result does not
    // depend on the host's byte order. The memcpy then takes the bits over as a double without
    // breaking the aliasing rules.
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | p[i];
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// An RK number: a double cut to its upper 30 bits, or a 30-bit integer, maybe divided by 100.
double DecodeRk(std::uint32_t rk) {
    // Bit 1 chooses between integer and double, bit 0 asks for the division by 100. For example
    // 49383 is 12345 * 4 + 3, which gives 12345 and then 123.45.
    double value;
    if (rk & 2u) {
        // The cast to a signed type comes before the shift so that negative integers keep their
        // sign.
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // The two flag bits are cleared before the rest becomes the upper half of a double:
        // 0x3FF00000 gives 1.0.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1u) ? value / 100 : value;
}

std::string ErrorSpelling(unsigned code) {
    switch (code) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        case 0x2A:
            return "#N/A";
        case 0x2B:
            return "#GETTING_DATA";
        // An unknown code still gives an error value, so one odd cell does not stop the reading.
        default:
            return "#N/A";
    }
}

// A record with its CONTINUE records joined on, remembering where each continuation began.
struct Record {
    std::uint16_t type = 0;
    // Points into the workbook stream, or into the RecordStream's join buffer when there were
    // CONTINUE records. In the second case the next call of Next overwrites it, so a record must
    // be used up before the next is fetched.
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // Offsets into data at which a continuation's bytes begin, in increasing order. Empty for a
    // record that had no CONTINUE.
    std::vector<std::size_t> joins;
};

// Walks the stream record by record. It keeps a reference to the bytes, which must outlive it, and
// copies data only when a record has continuations.
class RecordStream {
  public:
    explicit RecordStream(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    void Seek(std::size_t offset) {
        if (offset >= m_bytes.size()) {
            Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "a sheet lies past the end of the workbook stream."));
        }
        m_pos = offset;
    }

    bool Next(Record& record) {
        // Fewer than four bytes cannot hold a record header, so they count as the end of the
        // stream. Whether an end is allowed at this point is for the caller to decide.
        if (m_pos + 4 > m_bytes.size()) {
            return false;
        }
        record.type = U16(&m_bytes[m_pos]);
        std::size_t size = U16(&m_bytes[m_pos + 2]);
        std::size_t start = m_pos + 4;
        if (start + size > m_bytes.size()) {
            Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "a record runs past the end of the file."));
        }
        // The position moves past the data before the look ahead, because NextIsContinue examines
        // the header at m_pos.
        m_pos = start + size;
        // Callers reuse one Record for the whole loop, so joins left from the record before must
        // go.
        record.joins.clear();
        if (!NextIsContinue()) {
            record.data = m_bytes.data() + start;
            record.size = size;
            return true;
        }
        m_joined.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(start),
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
        while (NextIsContinue()) {
            const std::size_t partSize = U16(&m_bytes[m_pos + 2]);
            const std::size_t partStart = m_pos + 4;
            if (partStart + partSize > m_bytes.size()) {
                Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                             "a record runs past the end of the file."));
            }
            // The size before the append is where the new part will start. A record of 8224 bytes
            // with a continuation of 100 gets the join 8224 and the size 8324.
            record.joins.push_back(m_joined.size());
            m_joined.insert(m_joined.end(),
                            m_bytes.begin() + static_cast<std::ptrdiff_t>(partStart),
                            m_bytes.begin() + static_cast<std::ptrdiff_t>(partStart + partSize));
            m_pos = partStart + partSize;
        }
        record.data = m_joined.data();
        record.size = m_joined.size();
        return true;
    }

    // The offset just after the last record returned, its continuations included. ReadSheet uses
    // it as the end of a substream.
    std::size_t Position() const { return m_pos; }

  private:
    bool NextIsContinue() const {
        return m_pos + 4 <= m_bytes.size() && U16(&m_bytes[m_pos]) == kContinue;
    }

    const std::vector<unsigned char>& m_bytes;
    std::size_t m_pos = 0;
    std::vector<unsigned char> m_joined;
};

// Reads the fields of one record, refusing to read past its end.
class RecordReader {
  public:
    explicit RecordReader(const Record& record) : m_record(record) {}

    // The subtraction cannot wrap, because m_pos moves only after a check that the bytes are
    // there.
    std::size_t Left() const { return m_record.size - m_pos; }
    void Need(std::size_t bytes) const {
        if (bytes > Left()) {
            Damaged(
                VANDREL_TRANSLATABLE("vandrel::Messages", "a record is shorter than its content."));
        }
    }
    void Skip(std::size_t bytes) {
        Need(bytes);
        m_pos += bytes;
    }
    std::uint8_t U8() {
        Need(1);
        return m_record.data[m_pos++];
    }
    std::uint16_t Word() {
        Need(2);
        m_pos += 2;
        return U16(m_record.data + m_pos - 2);
    }
    std::uint32_t DWord() {
        Need(4);
        m_pos += 4;
        return U32(m_record.data + m_pos - 4);
    }
    double Double() {
        Need(8);
        m_pos += 8;
        return F64(m_record.data + m_pos - 8);
    }

    // A BIFF8 Unicode string: a character count of 8 or 16 bits, option flags, optional rich
    // text runs and phonetic data after the characters.
    std::string String(bool longCount) {
        // Sheet names have an 8-bit count, the other strings read here a 16-bit one. The count is
        // in UTF-16 units, not bytes.
        const std::size_t count = longCount ? Word() : U8();
        std::uint8_t flags = U8();
        std::size_t runs = 0;
        std::size_t extra = 0;
        // The two optional sizes stand before the characters, runs first, though the data they
        // measure comes after the text. Both must be read here to find the first character.
        if (flags & 0x08) {
            runs = Word();
        }
        if (flags & 0x04) {
            extra = DWord();
        }
        std::string text;
        {
            // One decoder serves the whole string, so a surrogate pair parted by a join still
            // reaches it as two units in a row. The inner scope ends the decoder before text is
            // returned.
            Utf16Decoder decoder(text);
            for (std::size_t done = 0; done < count;) {
                // Ten characters with four before the join show the path: the first round takes 4
                // bytes and stops at the join, the second reads the new option byte, finds 16-bit
                // characters and takes 6 of them, 12 bytes. Without this step the option byte
                // would be read as a character.
                if (AtJoin()) {
                    flags = U8();
                }
                const std::size_t width = (flags & 0x01) ? 2 : 1;
                // Only characters up to the next join or the record's end are taken in one round,
                // since the width may change there. No room for even one character means the count
                // promises more than the record holds, and going on would loop forever.
                const std::size_t room = (NextJoin() - m_pos) / width;
                if (room == 0) {
                    Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "a text is shorter than its length."));
                }
                const std::size_t take = std::min(count - done, room);
                const unsigned char* p = m_record.data + m_pos;
                for (std::size_t i = 0; i < take; ++i) {
                    // 8-bit characters are the low bytes of UTF-16, that is Latin-1.
                    decoder.Add(width == 2 ? U16(p + 2 * i) : p[i]);
                }
                m_pos += take * width;
                done += take;
            }
        }
        // Formatting runs take 4 bytes each and are passed over with the phonetic data, so that
        // the next string of a shared table starts at the right byte. Taking the minimum lets a
        // record end early here, after the text is complete.
        Skip(std::min(Left(), 4 * runs));
        Skip(std::min<std::size_t>(Left(), extra));
        return text;
    }

  private:
    // The joins are in increasing order: a binary search keeps a string split over many
    // CONTINUE records as cheap to read as one in a single record.
    bool AtJoin() const {
        return std::binary_search(m_record.joins.begin(), m_record.joins.end(), m_pos);
    }
    std::size_t NextJoin() const {
        // The upper bound gives a join strictly after m_pos, so a join at the present position
        // does not count as the next one. With none left, the record's end is the limit.
        const auto next = std::upper_bound(m_record.joins.begin(), m_record.joins.end(), m_pos);
        return next == m_record.joins.end() ? m_record.size : *next;
    }

    const Record& m_record;
    std::size_t m_pos = 0;
};

struct SheetEntry {
    std::string name;
    // Counted from the start of the workbook stream, so it can go to Seek as it is.
    std::uint32_t offset = 0;
    std::uint8_t type = 0;  // 0 worksheet, 1 macro sheet, 2 chart, 6 Visual Basic module
};

// Holds the state of one reading. Read moves the content out at its end, so an object serves for a
// single call.
class XlsReader {
  public:
    XlsReader(const std::vector<unsigned char>& stream, const WorkbookCaps& caps)
        : m_stream(stream), m_caps(caps) {
        m_content.limits = WorkbookLimits{kLastRow, kLastColumn};
    }

    WorkbookContent Read() {
        ReadGlobals();
        // Made once before the loop and handed to the builder of each sheet.
        CellBudget budget{m_caps.cells, m_caps.textBytes, m_caps.columnSpans};
        for (const SheetEntry& entry : m_sheets) {
            // The reference is used only within this round, because the next emplace_back may move
            // the sheets in memory.
            SheetContent& sheet = m_content.sheets.emplace_back();
            sheet.name = entry.name;
            SheetBuilder builder(sheet, m_content.texts, budget, m_content.limits);
            // Charts and Visual Basic modules are not read but still get an entry with their name.
            // That keeps positions equal to those in the sheet list, by which activeSheet counts.
            if (entry.type == 0 || entry.type == 1) {
                ReadSheet(entry.offset, sheet, builder);
            }
            builder.Finish();
        }
        // A member is not moved on return by itself, so without std::move the whole content would
        // be copied.
        return std::move(m_content);
    }

    // Each sheet has a substream of its own. Sheets naming the same or overlapping substreams
    // would have the stream read once per sheet, so they are taken as damage.
    void ClaimSubstream(std::size_t begin, std::size_t end) {
        for (const auto& [otherBegin, otherEnd] : m_substreams) {
            // The ranges are half open: 100 to 200 and 200 to 300 may stand side by side, while
            // 100 to 200 and 150 to 250 clash, as 150 < 200 and 100 < 250.
            if (begin < otherEnd && otherBegin < end) {
                Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                             "two sheets share one part of the workbook stream."));
            }
        }
        m_substreams.emplace_back(begin, end);
    }

  private:
    void ReadGlobals() {
        RecordStream records(m_stream);
        Record record;
        // The size is checked here because the version is read next straight from the data,
        // without a RecordReader.
        if (!records.Next(record) || record.type != kBof || record.size < 4) {
            Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "the workbook stream does not begin with a BOF record."));
        }
        if (U16(record.data) != 0x0600) {
            throw WorkbookError(VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "This workbook was saved in an Excel format older than Excel 97 and cannot be "
                "read. Save it as XLS (Excel 97-2003) or XLSX."));
        }
        // A workbook may have several WINDOW1 records, one for each window. The first one decides
        // the active sheet.
        bool windowSeen = false;
        // Codes and XF numbers are only collected in the loop and matched at the end of the
        // globals, so it doesn't matter which of the two record types comes first.
        std::map<int, std::string> formatCodes;
        std::vector<int> xfFormats;
        while (true) {
            if (!records.Next(record)) {
                Damaged(
                    VANDREL_TRANSLATABLE("vandrel::Messages", "the workbook globals have no end."));
            }
            RecordReader in(record);
            switch (record.type) {
                // The one regular way out of the loop. A stream that stops without it is damaged.
                case kEof:
                    FinishFormats(formatCodes, xfFormats);
                    return;
                // The contents of the records after this one are encrypted, so reading has to stop
                // here.
                case kFilePass:
                    throw WorkbookError(VANDREL_TRANSLATABLE(
                        "vandrel::Messages",
                        "The workbook is protected by a password and cannot be read."));
                case kDateMode:
                    m_content.date1904 = in.Word() == 1;
                    break;
                case kWindow1:
                    if (!windowSeen) {
                        in.Skip(10);
                        m_content.activeSheet = in.Word();
                        windowSeen = true;
                    }
                    break;
                case kBoundSheet: {
                    // The check counts the entry about to be added and comes before it is read, so
                    // the list cannot grow past the cap.
                    CheckCount(m_sheets.size() + 1, m_caps.sheets,
                               VANDREL_TRANSLATABLE("vandrel::Messages", "sheets"));
                    SheetEntry entry;
                    entry.offset = in.DWord();
                    in.U8();  // visibility
                    entry.type = in.U8();
                    entry.name = in.String(false);
                    m_sheets.push_back(std::move(entry));
                    break;
                }
                case kFormat: {
                    const int id = in.Word();
                    formatCodes[id] = in.String(true);
                    break;
                }
                case kXf:
                    in.Skip(2);
                    xfFormats.push_back(in.Word());
                    break;
                case kSst:
                    ReadSharedStrings(in);
                    break;
                default:
                    break;
            }
        }
    }

    void ReadSharedStrings(RecordReader& in) {
        in.Skip(4);  // total count of uses
        const std::uint32_t unique = in.DWord();
        // Never trust a count for an allocation: each string takes at least 3 bytes.
        // The shared texts are the content's first texts, named by index from every cell that
        // shows them: a sheet of 65,536 cells of ten texts holds ten copies, not 65,536.
        m_content.texts.reserve(std::min<std::size_t>(unique, in.Left() / 3));
        // A table that ends before its stated count is accepted with the texts it has. A cell that
        // names one of the others is refused in ReadLabelSst.
        for (std::uint32_t i = 0; i < unique && in.Left() > 0; ++i) {
            CheckCount(m_content.texts.size() + 1, m_caps.sharedStrings,
                       VANDREL_TRANSLATABLE("vandrel::Messages", "shared texts"));
            m_content.texts.push_back(in.String(true));
        }
        m_sharedStrings = m_content.texts.size();
    }

    // Turns each XF's format number into an index of the content's list of format codes.
    void FinishFormats(const std::map<int, std::string>& codes, const std::vector<int>& xfFormats) {
        // Lets XFs that share a format number share one entry in the list. If the list holds one
        // entry, 164 and 165 have codes of their own and 0 is General, the XF numbers 0, 164, 165,
        // 164 become 0, 1, 2, 1.
        std::map<int, int> indexOfId;
        for (int id : xfFormats) {
            if (indexOfId.count(id) != 0) {
                continue;
            }
            auto own = codes.find(id);
            // A code given in the workbook goes before the built-in one with the same number.
            std::string code = own != codes.end() ? own->second : BuiltInFormatCode(id);
            if (code.empty() || code == "General") {
                // Index 0 means General, so the list must already hold an entry there before the
                // first other code is added.
                indexOfId[id] = 0;
            } else {
                indexOfId[id] = static_cast<int>(m_content.formats.size());
                m_content.formats.push_back(std::move(code));
            }
        }
        for (int id : xfFormats) {
            m_xfFormat.push_back(indexOfId[id]);
        }
    }

    // An XF number past the table falls back to index 0 rather than stopping the reading.
    int FormatOfXf(unsigned xf) const { return xf < m_xfFormat.size() ? m_xfFormat[xf] : 0; }

    // What the records of one sheet read into, and what one record leaves for a later one.
    struct SheetReading {
        SheetContent& sheet;
        SheetBuilder& builder;
        bool defaultWidthFromStandard = false;
        // Rows count from 1, so 0 means that no formula is waiting for its text.
        int pendingRow = 0;  // a formula whose text result follows in a STRING record
        int pendingColumn = 0;
        int pendingFormat = 0;
    };

    // A cell record's address and format, the first six bytes of every cell record.
    struct CellPlace {
        int row;
        int column;
        int format;
    };

    CellPlace ReadCellPlace(RecordReader& in) const {
        // Three declarators in one statement are evaluated from left to right, which the order of
        // the fields requires. As arguments of one function call they would have no fixed order.
        const int row = in.Word() + 1, column = in.Word() + 1, xf = in.Word();
        return CellPlace{row, column, FormatOfXf(xf)};
    }

    void ReadSheet(std::uint32_t offset, SheetContent& sheet, SheetBuilder& builder) {
        RecordStream records(m_stream);
        records.Seek(offset);
        Record record;
        if (!records.Next(record) || record.type != kBof) {
            Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "a sheet does not begin with a BOF record."));
        }
        SheetReading reading{sheet, builder};
        // Starts at 1 for the BOF just read. An embedded chart raises it to 2 and its EOF brings
        // it back, so records in between are passed over and do not end up as cells of the sheet.
        int depth = 1;  // charts embedded in a sheet bring BOF ... EOF substreams of their own
        while (depth > 0) {
            if (!records.Next(record)) {
                Damaged(VANDREL_TRANSLATABLE("vandrel::Messages", "a sheet has no end."));
            }
            if (record.type == kBof) {
                ++depth;
            } else if (record.type == kEof) {
                --depth;
            } else if (depth == 1) {
                ReadSheetRecord(record, reading);
            }
        }
        // The end is known only after the EOF, so the claim comes last. An overlapping sheet is
        // thus read once before it is refused, and no further sheet follows.
        ClaimSubstream(offset, records.Position());
    }

    void ReadSheetRecord(const Record& record, SheetReading& reading) {
        RecordReader in(record);
        switch (record.type) {
            case kNumber:
                return ReadNumber(in, reading);
            case kRk:
                return ReadRk(in, reading);
            case kMulRk:
                return ReadMulRk(in, reading);
            case kLabelSst:
                return ReadLabelSst(in, reading);
            // Both types begin with the same address and text. Formatting data that follows the
            // text in an RSTRING is left unread.
            case kLabel:
            case kRString:
                return ReadLabel(in, reading);
            case kBoolErr:
                return ReadBoolErr(in, reading);
            case kFormula:
                return ReadFormula(in, record, reading);
            case kString:
                return ReadFormulaString(in, reading);
            case kRow:
                return ReadRow(in, reading);
            case kColInfo:
                return ReadColInfo(in, reading);
            case kDefColWidth:
                return ReadDefColWidth(in, reading);
            case kStandardWidth:
                return ReadStandardWidth(in, reading);
            case kDefaultRowHeight:
                return ReadDefaultRowHeight(in, reading);
            default:
                return;
        }
    }

    void ReadNumber(RecordReader& in, SheetReading& reading) const {
        const CellPlace at = ReadCellPlace(in);
        reading.builder.AddCell(at.row, at.column, at.format, CellValue::Number(in.Double()));
    }

    void ReadRk(RecordReader& in, SheetReading& reading) const {
        const CellPlace at = ReadCellPlace(in);
        reading.builder.AddCell(at.row, at.column, at.format,
                                CellValue::Number(DecodeRk(in.DWord())));
    }

    // A run of RK numbers in one row: the row, the first column, then (format, value) pairs,
    // and the last column in the final two bytes.
    void ReadMulRk(RecordReader& in, SheetReading& reading) const {
        const int row = in.Word() + 1;
        int column = in.Word() + 1;
        if (in.Left() < 2) {
            Damaged(
                VANDREL_TRANSLATABLE("vandrel::Messages", "a record is shorter than its content."));
        }
        // The number of pairs is fixed before reading moves on. With three cells 20 bytes are left
        // after the row and first column, and (20 - 2) / 6 is 3. The check above keeps the
        // subtraction from wrapping.
        for (std::size_t n = (in.Left() - 2) / 6; n > 0; --n, ++column) {
            const int xf = in.Word();
            reading.builder.AddCell(row, column, FormatOfXf(xf),
                                    CellValue::Number(DecodeRk(in.DWord())));
        }
    }

    void ReadLabelSst(RecordReader& in, SheetReading& reading) const {
        const CellPlace at = ReadCellPlace(in);
        const std::uint32_t index = in.DWord();
        // The limit is the length of the shared table, not of the whole text list, so a cell
        // cannot name a text that isn't one of the shared ones.
        if (index >= m_sharedStrings) {
            Damaged(VANDREL_TRANSLATABLE("vandrel::Messages",
                                         "a cell refers to a shared text that does not exist."));
        }
        reading.builder.AddTextCell(at.row, at.column, at.format, index, false);
    }

    void ReadLabel(RecordReader& in, SheetReading& reading) const {
        const CellPlace at = ReadCellPlace(in);
        reading.builder.AddCell(at.row, at.column, at.format, CellValue::Text(in.String(true)));
    }

    void ReadBoolErr(RecordReader& in, SheetReading& reading) const {
        const CellPlace at = ReadCellPlace(in);
        // The value byte comes before the byte that tells its kind, so both are read before either
        // is used: 07 01 is #DIV/0!, 01 00 is true.
        const unsigned value = in.U8();
        const bool isError = in.U8() != 0;
        reading.builder.AddCell(
            at.row, at.column, at.format,
            isError ? CellValue::Error(ErrorSpelling(value)) : CellValue::Boolean(value != 0));
    }

    // A formula's last result: a number, or a marker saying what kind of result it is.
    void ReadFormula(RecordReader& in, const Record& record, SheetReading& reading) const {
        const CellPlace at = ReadCellPlace(in);
        // The result is read below through a raw pointer, which has no checks of its own.
        in.Need(8);
        const unsigned char* result = record.data + 6;
        CellValue value = CellValue::Text("");
        // The top two bytes FF FF mark a result that is not a number; as a double they would be a
        // NaN. The number 1.0 ends in F0 3F, giving 0x3FF0, while 01 00 01 00 00 00 FF FF is the
        // boolean true. A marker with an unlisted first byte leaves the cell as empty text.
        if (U16(result + 6) != 0xFFFF) {
            value = CellValue::Number(F64(result));
        } else if (result[0] == 0) {
            // The text follows in a STRING record; until then the cell is empty text.
            reading.pendingRow = at.row;
            reading.pendingColumn = at.column;
            reading.pendingFormat = at.format;
        } else if (result[0] == 1) {
            value = CellValue::Boolean(result[2] != 0);
        } else if (result[0] == 2) {
            value = CellValue::Error(ErrorSpelling(result[2]));
        }
        reading.builder.AddCell(at.row, at.column, at.format, CellValue::Formula(value));
    }

    void ReadFormulaString(RecordReader& in, SheetReading& reading) const {
        // The text goes to the address the formula left behind, because a STRING record has none.
        // Clearing the row afterwards makes a further STRING without a formula have no effect.
        if (reading.pendingRow != 0) {
            reading.builder.AddCell(reading.pendingRow, reading.pendingColumn,
                                    reading.pendingFormat,
                                    CellValue::Formula(CellValue::Text(in.String(true))));
            reading.pendingRow = 0;
        }
    }

    static void ReadRow(RecordReader& in, SheetReading& reading) {
        const int row = in.Word() + 1;
        in.Skip(4);
        const std::uint16_t height = in.Word();
        in.Skip(4);
        const std::uint16_t flags = in.Word();
        SheetRow& target = reading.builder.Row(row);
        // The low 15 bits are the height in twentieths of a point, and the top bit is a flag:
        // 0x812C becomes 300, which is 15 points.
        target.height = (height & 0x7FFF) / 20.0;
        target.hidden = (flags & 0x20) != 0;
    }

    static void ReadColInfo(RecordReader& in, SheetReading& reading) {
        ColumnSpan span;
        span.first = in.Word() + 1;
        // The last column may be given as 256 counted from 0, one past the sheet, and is cut to
        // 256 counted from 1. A span that starts beyond the sheet ends up with first greater than
        // last and is dropped below.
        span.last = std::min(in.Word() + 1, kLastColumn);
        span.width = in.Word() / 256.0;
        in.Skip(2);
        span.hidden = (in.Word() & 1) != 0;
        if (span.first <= span.last) {
            reading.builder.AddColumnSpan(span);
        }
    }

    // STANDARDWIDTH, exact in 1/256 of a character, wins over DEFCOLWIDTH wherever they stand.
    static void ReadDefColWidth(RecordReader& in, SheetReading& reading) {
        if (!reading.defaultWidthFromStandard) {
            reading.sheet.defaultColumnWidth = DefaultWidthFromCharacters(in.Word());
        }
    }

    static void ReadStandardWidth(RecordReader& in, SheetReading& reading) {
        reading.sheet.defaultColumnWidth = in.Word() / 256.0;
        // Makes a DEFCOLWIDTH that comes later leave the width alone; one that came earlier has
        // just been overwritten.
        reading.defaultWidthFromStandard = true;
    }

    static void ReadDefaultRowHeight(RecordReader& in, SheetReading& reading) {
        in.Skip(2);
        reading.sheet.defaultRowHeight = (in.Word() & 0x7FFF) / 20.0;
    }

    // The default width counts characters without the cell margins; the spreadsheet adds
    // 5 pixels of margin and grid line and rounds up to a multiple of 8 pixels.
    static double DefaultWidthFromCharacters(unsigned characters) {
        // Counts 7 pixels for a character and 5 for the margin; the other 7 makes the integer
        // division round up. Eight characters give 68 / 8 * 8 = 64 pixels, and 64 / 7 is about
        // 9.14 characters.
        const unsigned pixels = (characters * 7 + 5 + 7) / 8 * 8;
        return pixels / 7.0;
    }

    const std::vector<unsigned char>& m_stream;
    WorkbookCaps m_caps;
    std::vector<std::pair<std::size_t, std::size_t>> m_substreams;  // already read
    WorkbookContent m_content;
    std::vector<SheetEntry> m_sheets;
    std::size_t m_sharedStrings = 0;  // the first texts of the content
    // Indexed by XF number, gives the index in the content's format list. It is filled at the end
    // of the globals, before a cell asks for it.
    std::vector<int> m_xfFormat;
};

}  // namespace

WorkbookContent ReadXls(const unsigned char* data, std::size_t size, const WorkbookCaps& caps) {
    const CompoundFile file(data, size);
    // The other names are looked for only when this stream is absent, to choose the fitting
    // message. A file that holds both "Book" and "Workbook" is therefore read.
    if (!file.HasStream("Workbook")) {
        // A password-protected XLSX is a compound file too, with the encrypted zip archive in this
        // stream.
        if (file.HasStream("EncryptedPackage")) {
            throw WorkbookError(VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "The workbook is protected by a password and cannot be read."));
        }
        if (file.HasStream("Book")) {
            throw WorkbookError(VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "This workbook was saved in an Excel format older than Excel 97 and cannot be "
                "read. Save it as XLS (Excel 97-2003) or XLSX."));
        }
        throw WorkbookError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The file is not an Excel workbook (XLS or XLSX)."));
    }
    // The reader keeps only a reference to these bytes, so they need a variable that lives until
    // Read returns.
    const std::vector<unsigned char> stream = file.ReadStream("Workbook");
    return XlsReader(stream, caps).Read();
}

}  // namespace vandrel
