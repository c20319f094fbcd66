// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Physical constants of the U-Th-Pb decay systems. No command, setting or file changes them.
namespace vandrel {

// Decay constants per year (Steiger and Jaeger 1977).
inline constexpr double lambda238 = 1.55125e-10;
inline constexpr double lambda235 = 9.8485e-10;
inline constexpr double lambda232 = 4.9475e-11;

// Present-day 238U/235U.
inline constexpr double u238U235 = 137.88;

// Age (Ma) back to which the model 232Th/238U of a Pb composition is referred.
inline constexpr double earthAge = 4568.0;

// Primordial Pb of Canyon Diablo troilite (Tatsumoto et al. 1973).
inline constexpr double primR64 = 9.307;
inline constexpr double primR74 = 10.294;
inline constexpr double primR84 = 29.487;

inline constexpr double yearsPerMa = 1000000.0;

}  // namespace vandrel
