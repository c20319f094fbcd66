// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "sheets/number_format_code.h"

// The renderers of one format section, each for a value not negative (dates excepted, whose
// serial is taken as it is). Internal to the number formats.
namespace vandrel::format_code {

std::string RenderNumber(const Section& section, double absValue);
std::string RenderScientific(const Section& section, double absValue);
std::string RenderFraction(const Section& section, double absValue);
std::string RenderDate(const Section& section, double serial, bool date1904);

// The fraction closest to a value (not negative) with a denominator from 1 to most; of fractions
// as close within 1e-12, the one with the smallest denominator.
struct Fraction {
    long long numerator;
    long long denominator;
};
Fraction ClosestFraction(double value, long long most);

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int y, int m, int d);

}  // namespace vandrel::format_code
