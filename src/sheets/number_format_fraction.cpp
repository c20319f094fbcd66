// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <vector>

#include "sheets/number_format_render.h"

// The fraction a "# ??/??" format shows: of the fractions with at most so many digits below the
// line, the closest to the value, and of those that are as close within 1e-12, the one with the
// smallest denominator. Only the convergents and semiconvergents of the value's continued
// fraction can be closer than every fraction with a smaller denominator, so those are the
// denominators tried, a few dozen where trying every denominator would take up to a million.
namespace vandrel::format_code {

namespace {

__extension__ typedef unsigned __int128 Wide;

// More semiconvergents than this are never tried in one step of the continued fraction: only
// the last of a long run can win, and a value needing more is no ratio a sheet shows.
constexpr long long kMostSemiconvergents = 2000;

// Denominators of the convergents and semiconvergents of the fraction part of the value, up to
// the largest allowed, in increasing order; the run is exact, on the double's own binary value.
std::vector<long long> CandidateDenominators(double value, long long most) {
    std::vector<long long> denominators{1};
    const double fraction = value - std::floor(value);
    int exponent = 0;
    const double mantissa = std::frexp(fraction, &exponent);
    // Below 2^-61 no denominator up to a million reaches a numerator of 1.
    if (fraction <= 0 || exponent < -60) {
        return denominators;
    }
    // fraction = numerator / 2^shift exactly, with shift at most 113.
    Wide numerator = static_cast<Wide>(std::ldexp(mantissa, 53));
    Wide below = static_cast<Wide>(1) << (53 - exponent);
    long long previous = 1;  // denominators of the last two convergents
    long long earlier = 0;
    while (numerator != 0) {
        const Wide term = below / numerator;
        const Wide rest = below % numerator;
        below = numerator;
        numerator = rest;
        // Semiconvergents t * previous + earlier for t from half the term up to the term.
        const long long reach = (most - earlier) / previous;
        const long long last =
            term > static_cast<Wide>(reach) ? reach : static_cast<long long>(term);
        const long long half = static_cast<long long>((term + 1) / 2);
        for (long long t = std::max({half, last - kMostSemiconvergents, 1LL}); t <= last; ++t) {
            denominators.push_back(t * previous + earlier);
        }
        if (term > static_cast<Wide>(reach)) {
            break;
        }
        const long long next = static_cast<long long>(term) * previous + earlier;
        earlier = previous;
        previous = next;
    }
    return denominators;
}

}  // namespace

Fraction ClosestFraction(double value, long long most) {
    Fraction best{0, 1};
    double bestError = 2;
    for (const long long d : CandidateDenominators(value, most)) {
        const long long n = std::llround(value * static_cast<double>(d));
        const double error = std::fabs(value - static_cast<double>(n) / static_cast<double>(d));
        if (error < bestError - 1e-12) {
            bestError = error;
            best = Fraction{n, d};
        }
    }
    return best;
}

}  // namespace vandrel::format_code
