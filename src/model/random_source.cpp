// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "user_error.h"

namespace vandrel {
// Supplies the uniform draws of a run from a seeded generator or from a recorded list. Both
// sources advance by one position per draw, so the order in which a run asks for draws decides
// which value each one feeds.
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

MersenneUniformSource::MersenneUniformSource() : m_engine(ClockSeed()) {}

MersenneUniformSource::MersenneUniformSource(std::uint64_t seed)
    : m_engine(seed), m_fixed(true), m_seed(seed) {}

double MersenneUniformSource::Next() {
    // The shifted value fits a double exactly, so nothing rounds up to 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

void MersenneUniformSource::SeedFromClock() {
    // Incremented before use: built with seed 5, the first reseed takes 6.
    m_engine.seed(m_fixed ? ++m_seed : ClockSeed());
}

void MersenneUniformSource::Restart(std::uint64_t seed) {
    m_engine.seed(seed);
    m_fixed = true;
    m_seed = seed;
}

ReplayUniformSource::ReplayUniformSource(std::vector<double> draws) : m_draws(std::move(draws)) {}

double ReplayUniformSource::Next() {
    if (m_next >= m_draws.size()) {
        throw UserError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                             "The recorded random draws ran out after %1 draws"),
                        {std::to_string(m_draws.size())});
    }
    return m_draws[m_next++];
}

}  // namespace vandrel
