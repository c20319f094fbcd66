// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <string>

#include "sheets/number_format.h"
#include "sheets/number_format_render.h"

// Dates and times rendered by a format section, from the day serials of the 1900 and 1904 date
// systems.
namespace vandrel {
namespace format_code {

namespace {

// Renders a day serial through the tokens of a date section and converts calendar dates to
// serials. RenderDate rounds the serial to whole time units, splits these into day and clock time,
// gets the calendar date from CivilFromDays, and then writes token by token. CivilFromDays and
// DaysFromCivil are inverses that count days from 1 January 1970; the special days of the 1900
// system are handled outside them, in RenderDate and DaySerialFromDate. Both name tables are
// indexed from 0, with Sunday as the first weekday.
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

// The day may be 0, because serial 0 of the 1900 system shows as 0 January 1900.
struct CivilDate {
    int year = 1900;
    int month = 1;
    int day = 0;
};

// Counts in eras of 400 years, 146097 days each, with years that begin on 1 March, so that a leap
// day falls at the year's end. Day 0 becomes 719468: era 4, year 369 of the era, day 306 of that
// year, which is 1 January 1970.
CivilDate CivilFromDays(long long days) {  // days since 1970-01-01
    days += 719468;
    // Division truncates toward zero; the shift makes it round down for days before the first era.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    // Takes out the leap days before dividing by 365, or the last days of a leap year would fall
    // into the next year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // From March on, every five months have 153 days, so this formula finds the month without a
    // table; 0 is March and 11 February.
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end a year that began in March, so the calendar year is one higher for
    // them.
    return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

}  // namespace

// The reverse of CivilFromDays, with the same years from March: 1 January 1970 counts as day 306
// of 1969 and gives 0. Nothing is checked; a day past the month's end simply counts on, so 32
// January equals 1 February.
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

namespace {

// Pads to two digits but never shortens, so 120 elapsed hours stay "120".
std::string Pad2(long long value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// Takes the signed serial; its whole part is the day and its fraction the time of day. Tokens are
// read twice, since the rounding and the 12-hour clock depend on tokens that may stand after the
// hour.
std::string RenderDate(const Section& section, double serial, bool date1904) {
    const auto& tokens = section.tokens;
    int subSecondDigits = 0;
    bool twelveHour = false;
    for (const Token& token : tokens) {
        if (token.type == TokenType::SubSecond) {
            // Spreadsheets keep times to the millisecond; further places show zeros.
            subSecondDigits =
                std::min(3, std::max(subSecondDigits, static_cast<int>(token.text.size())));
        }
        twelveHour = twelveHour || token.type == TokenType::AmPm;
    }
    // The last day a spreadsheet shows is 31 December 9999.
    if (serial < 0 || serial >= 2958466) {
        // Past this check the serial is small enough that even its count of milliseconds, below
        // 2.6e14, fits a long long, and the day number is never negative.
        return "########";
    }
    // Round to the finest unit shown, so that 0.99999999 shows as the next day at 0:00:00.
    const double unitsPerDay = 86400.0 * std::pow(10.0, subSecondDigits);
    // Rounding once, before the split, lets a carry run through minutes, hours and day. Without
    // fractions of a second, 1.5 gives 129600 units: day 1 and 43200 seconds, so 12:00:00.
    const long long units = std::llround(serial * unitsPerDay);
    const long long unitsPerDayInt = static_cast<long long>(unitsPerDay);
    const long long dayNumber = units / unitsPerDayInt;
    const long long inDay = units % unitsPerDayInt;
    // Units per second: 1, 10, 100 or 1000, by the places shown.
    const long long scale = unitsPerDayInt / 86400;
    const long long seconds = inDay / scale;
    const long long fractionUnits = inDay % scale;
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);

    CivilDate date;
    int weekday = 0;
    if (date1904) {
        date = CivilFromDays(DaysFromCivil(1904, 1, 1) + dayNumber);
        // Day 0 of this system, 1 January 1904, was a Friday, index 5.
        weekday = static_cast<int>((dayNumber + 5) % 7);
    } else {
        if (dayNumber == 0) {
            date = CivilDate{1900, 1, 0};
        } else if (dayNumber == 60) {
            // Serial 60 is the 29 February 1900 that no calendar has, so CivilFromDays could not
            // return it.
            date = CivilDate{1900, 2, 29};
        } else {
            // The base moves back by one day after serial 60 to make up for it: 59 is 28 February
            // and 61 is 1 March 1900.
            date = CivilFromDays(DaysFromCivil(1899, 12, dayNumber < 60 ? 31 : 30) + dayNumber);
        }
        // Counts the extra day too, so serial 1 is a Sunday as in spreadsheets, though the real
        // day was a Monday; from serial 61 on the weekdays agree with the calendar.
        weekday = static_cast<int>((dayNumber + 6) % 7);
    }

    // "m" means minutes right after an hour or right before a second.
    auto isMinute = [&](std::size_t at) {
        // Only the nearest date or elapsed token on each side matters; separators between are
        // skipped. So "mm" is minutes in "h:mm" and "mm:ss", but the month in "yyyy-mm-dd".
        for (std::size_t i = at; i-- > 0;) {
            if (tokens[i].type == TokenType::DatePart || tokens[i].type == TokenType::Elapsed) {
                if (tokens[i].text[0] == 'h') {
                    return true;
                }
                break;
            }
        }
        for (std::size_t i = at + 1; i < tokens.size(); ++i) {
            if (tokens[i].type == TokenType::DatePart || tokens[i].type == TokenType::Elapsed) {
                return tokens[i].text[0] == 's';
            }
        }
        return false;
    };

    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const std::size_t length = token.text.size();
        switch (token.type) {
            case TokenType::DatePart:
                switch (token.text[0]) {
                    case 'y':
                        out += length <= 2 ? Pad2(date.year % 100) : std::to_string(date.year);
                        break;
                    case 'm':
                        // Three or more letters mean a month name even beside an hour.
                        if (length <= 2 && isMinute(i)) {
                            out += length == 1 ? std::to_string(minute) : Pad2(minute);
                        } else if (length == 1) {
                            out += std::to_string(date.month);
                        } else if (length == 2) {
                            out += Pad2(date.month);
                        } else if (length == 3) {
                            out += std::string(kMonths[date.month - 1]).substr(0, 3);
                        } else if (length == 5) {
                            // Five letters give the initial alone, "J" for January; four, or more
                            // than five, the full name.
                            out += kMonths[date.month - 1][0];
                        } else {
                            out += kMonths[date.month - 1];
                        }
                        break;
                    case 'd':
                        if (length == 1) {
                            out += std::to_string(date.day);
                        } else if (length == 2) {
                            out += Pad2(date.day);
                        } else if (length == 3) {
                            out += std::string(kDays[weekday]).substr(0, 3);
                        } else {
                            out += kDays[weekday];
                        }
                        break;
                    case 'h': {
                        int shown = hour;
                        if (twelveHour) {
                            // Midnight and noon both show as 12, and 13 as 1.
                            shown = hour % 12 == 0 ? 12 : hour % 12;
                        }
                        out += length == 1 ? std::to_string(shown) : Pad2(shown);
                        break;
                    }
                    case 's':
                        out += length == 1 ? std::to_string(second) : Pad2(second);
                        break;
                    default:
                        break;
                }
                break;
            case TokenType::SubSecond: {
                std::string digits = std::to_string(fractionUnits);
                // Leading zeros are restored first: 5 hundredths become "05". The count cannot go
                // negative, because fractionUnits is below the scale and so has at most
                // subSecondDigits digits.
                digits.insert(0, static_cast<std::size_t>(subSecondDigits) - digits.size(), '0');
                // Places beyond the third are filled with zeros, so 5 milliseconds under
                // "ss.00000" show as ".00500".
                digits.resize(std::max(digits.size(), length), '0');
                out += '.' + digits.substr(0, length);
                break;
            }
            case TokenType::Elapsed: {
                // Whole days count as well, so the value grows past 24 hours or 60 minutes: serial
                // 1.5 is 36 hours, 2160 minutes or 129600 seconds.
                const long long totalSeconds = dayNumber * 86400 + seconds;
                long long value = totalSeconds / 3600;
                if (token.text[0] == 'm') {
                    value = totalSeconds / 60;
                } else if (token.text[0] == 's') {
                    value = totalSeconds;
                }
                out += length > 1 ? Pad2(value) : std::to_string(value);
                break;
            }
            case TokenType::AmPm: {
                const bool pm = hour >= 12;
                if (length == 5) {
                    // The case of the code's first letter decides for the whole mark: "am/pm"
                    // gives "pm", "AM/PM" gives "PM".
                    out += Lower(token.text[0]) == token.text[0] ? (pm ? "pm" : "am")
                                                                 : (pm ? "PM" : "AM");
                } else {
                    const char letter = pm ? 'P' : 'A';
                    out += Lower(token.text[0]) == token.text[0] ? Lower(letter) : letter;
                }
                break;
            }
            case TokenType::Digit:
            case TokenType::Point:
                // Digit placeholders show nothing in a date, but the point is a separator:
                // "dd.mm.yyyy" shows serial 1 as "01.01.1900".
                out += token.type == TokenType::Point ? "." : "";
                break;
            default:
                out += token.text;
                break;
        }
    }
    return out;
}

}  // namespace format_code

// Counts from 30 December 1899, which is right from 1 March 1900 (61) on. Earlier dates come out
// one too high and are lowered: 28 February goes from 60 to 59, 1 January from 2 to 1. So no date
// gives 60. The result is for the 1900 system only.
double DaySerialFromDate(int year, int month, int day) {
    const long long days =
        format_code::DaysFromCivil(year, month, day) - format_code::DaysFromCivil(1899, 12, 30);
    // Before 1 March 1900 the count lacks the phantom 29 February.
    return static_cast<double>(days <= 60 ? days - 1 : days);
}

}  // namespace vandrel
