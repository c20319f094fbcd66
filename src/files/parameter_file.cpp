// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "atomic_file.h"
#include "file_error.h"
#include "model/fp_error.h"
#include "model/number_text.h"
#include "read_file.h"

namespace vandrel {
namespace {

constexpr char kEndOfFile = 26;  // the old end-of-file mark of text files
constexpr std::size_t kRealRun = 64;
constexpr std::size_t kIntegerRun = 32;

std::string FormatCount(int value) {
    return std::to_string(value);
}

// Reads the file's text the way it has always been read: numbers separated by any control or
// blank characters (even across lines), letters taken with no skipping, byte 26 or the end of
// the bytes ending the file. Reading never throws; a faulty number only marks the reader.
class ParameterReader {
  public:
    explicit ParameterReader(std::string_view bytes)
        : m_text(bytes.substr(0, bytes.find(kEndOfFile))) {}

    double Real() {
        const std::string_view run = NextRun(kRealRun);
        if (run.empty()) {
            return 0.0;
        }
        if (!IsRealNumber(run)) {
            m_faulty = true;
            return 0.0;
        }
        std::string_view digits = run;
        if (digits.front() == '+') {
            digits.remove_prefix(1);
        }
        double value = 0.0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range) {
            // A value beyond the range of a double cannot be kept; a vanishing one is zero.
            const bool tiny = run.find_first_of("eE") != std::string_view::npos &&
                              run.find("-", run.find_first_of("eE")) != std::string_view::npos;
            if (!tiny) {
                m_faulty = true;
            }
            return 0.0;
        }
        if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
            m_faulty = true;
            return 0.0;
        }
        return value;
    }

    int Integer() {
        const std::string_view run = NextRun(kIntegerRun);
        if (run.empty()) {
            return 0;
        }
        std::string_view digits = run;
        if (digits.front() == '+' || digits.front() == '-') {
            digits.remove_prefix(1);
        }
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            m_faulty = true;
            return 0;
        }
        long long value = 0;
        for (const char c : digits) {
            value = value * 10 + (c - '0');
            if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
                m_faulty = true;
                return 0;
            }
        }
        if (run.front() == '-') {
            value = -value;
        }
        if (value > std::numeric_limits<int>::max()) {
            m_faulty = true;
            return 0;
        }
        return static_cast<int>(value);
    }

    char16_t Letter() {
        if (m_pos >= m_text.size()) {
            return static_cast<char16_t>(kEndOfFile);
        }
        return static_cast<char16_t>(static_cast<unsigned char>(m_text[m_pos++]));
    }

    void SkipLine() {
        const std::size_t lineFeed = m_text.find('\n', m_pos);
        m_pos = lineFeed == std::string_view::npos ? m_text.size() : lineFeed + 1;
    }

    bool Faulty() const { return m_faulty; }

  private:
    std::string_view NextRun(std::size_t longest) {
        while (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) <= 32) {
            ++m_pos;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() &&
               m_pos - start<longest&& static_cast<unsigned char>(m_text[m_pos])> 32) {
            ++m_pos;
        }
        return m_text.substr(start, m_pos - start);
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Sign, digits with an optional point and fraction (".5" and "5." included), and an
    // optional exponent with at least one digit.
    static bool IsRealNumber(std::string_view run) {
        std::size_t i = 0;
        if (i < run.size() && (run[i] == '+' || run[i] == '-')) {
            ++i;
        }
        std::size_t digits = 0;
        while (i < run.size() && IsDigit(run[i])) {
            ++i;
            ++digits;
        }
        if (i < run.size() && run[i] == '.') {
            ++i;
            while (i < run.size() && IsDigit(run[i])) {
                ++i;
                ++digits;
            }
        }
        if (digits == 0) {
            return false;
        }
        if (i < run.size() && (run[i] == 'E' || run[i] == 'e')) {
            ++i;
            if (i < run.size() && (run[i] == '+' || run[i] == '-')) {
                ++i;
            }
            std::size_t exponentDigits = 0;
            while (i < run.size() && IsDigit(run[i])) {
                ++i;
                ++exponentDigits;
            }
            if (exponentDigits == 0) {
                return false;
            }
        }
        return i == run.size();
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_faulty = false;
};

}  // namespace

// The first 15 significant digits of the largest double, 1.7976931348623157e308, cut short.
constexpr std::string_view kLargestDoubleDigits = "179769313486231";

std::string FormatParameterReal(double value) {
    if (std::isnan(value)) {
        throw FloatingPointError(kMsgInvalidOperation);
    }
    if (std::isinf(value)) {
        throw FloatingPointError(kMsgOverflow);
    }
    DecimalDigits d = ToDecimalDigits(value, 15);
    if (d.exponent > std::numeric_limits<double>::max_exponent10 &&
        d.digits > kLargestDoubleDigits) {
        // Rounded half up, the largest values would be written above the largest double and
        // could not be read back: these few are cut toward zero instead.
        d.digits = kLargestDoubleDigits;
    }
    const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
    // ToDecimalDigits gives 0.d1d2... x 10^exponent; the file writes d1.d2... x 10^(exponent-1).
    const int exponent = zero ? 0 : d.exponent - 1;
    std::string out;
    out.reserve(23);
    out += value < 0 && !zero ? '-' : ' ';
    out += d.digits[0];
    out += '.';
    out.append(d.digits, 1, 14);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += tail;
    return out;
}

std::string ParameterFileText(const ModelParameters& p) {
    const auto real = FormatParameterReal;
    const std::string crlf = "\r\n";
    std::string text;
    text += real(p.t1) + " " + real(p.r64_0) + " " + real(p.r74_0) + " " + real(p.r84_0) + crlf;
    text += real(p.t2) + " " + real(p.tSigma) + crlf;
    text += real(p.delMuLo) + " " + real(p.delMuHi) + " " + real(p.delKLo) + " " + real(p.delKHi) +
            crlf;
    // The letters are 8-bit characters of the file; the program only ever holds R, S and I or
    // a byte read from such a file.
    text += static_cast<char>(LetterOf(p.changeMode) & 0xFF) + crlf;
    text += FormatCount(p.nPoints) + " " + real(p.fromMu) + " " + real(p.toMu) + " " +
            real(p.fromK) + " " + real(p.toK) + crlf;
    text += static_cast<char>(LetterOf(p.muMode) & 0xFF) + crlf;
    text += real(p.weight6) + " " + real(p.weight7) + " " + real(p.rCoeff) + " " + real(p.weight8) +
            " " + real(p.rCoeff8) + crlf;
    return text;
}

void ReadParameterText(std::string_view bytes, ModelParameters& parameters) {
    ParameterReader in(bytes);
    ModelParameters p = parameters;
    p.t1 = in.Real();
    p.r64_0 = in.Real();
    p.r74_0 = in.Real();
    p.r84_0 = in.Real();
    in.SkipLine();
    p.t2 = in.Real();
    p.tSigma = in.Real();
    in.SkipLine();
    p.delMuLo = in.Real();
    p.delMuHi = in.Real();
    p.delKLo = in.Real();
    p.delKHi = in.Real();
    in.SkipLine();
    p.changeMode = ChangeMode{in.Letter()};
    in.SkipLine();
    p.nPoints = in.Integer();
    p.fromMu = in.Real();
    p.toMu = in.Real();
    p.fromK = in.Real();
    p.toK = in.Real();
    in.SkipLine();
    p.muMode = MuMode{in.Letter()};
    in.SkipLine();
    p.weight6 = in.Real();
    p.weight7 = in.Real();
    p.rCoeff = in.Real();
    p.weight8 = in.Real();
    p.rCoeff8 = in.Real();
    if (in.Faulty()) {
        throw FileError(kMsgInvalidNumericInput);
    }
    parameters = p;
}

void SaveParameterFile(const std::filesystem::path& path, const ModelParameters& parameters) {
    WriteFileAtomically(path, ParameterFileText(parameters));
}

void OpenParameterFile(const std::filesystem::path& path, ModelParameters& parameters) {
    std::string text;
    try {
        text = ReadFileBytes(path, kMaxParameterFileSize);
    } catch (const FileTooLargeError&) {
        // Nothing the program writes comes near this size: it is no parameter file.
        throw FileError(kMsgInvalidNumericInput);
    }
    ReadParameterText(text, parameters);
}

}  // namespace vandrel
