// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Uniform draws in [0, 1) for the model run, injected so that a run can be reproduced.
namespace vandrel {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double Next() = 0;
    // The run reseeds its generator once, before the times of change are drawn.
    virtual void SeedFromClock() = 0;
};

// A seed from the clock, different for every call in practice.
std::uint64_t ClockSeed();

// The program's generator: the 64-bit Mersenne Twister (std::mt19937_64, whose output sequence
// the C++ standard fixes), each draw its top 53 bits divided by 2^53. Built with a seed, every
// reseed takes the next seed in turn (seed + 1, seed + 2, ...) instead of the clock, so a seeded
// session reproduces on every platform.
class MersenneUniformSource : public RandomSource {
  public:
    MersenneUniformSource();  // seeded from the clock
    explicit MersenneUniformSource(std::uint64_t seed);

    double Next() override;
    void SeedFromClock() override;
    // Starts again as if built with this seed: the window gives every run a seed of its own.
    void Restart(std::uint64_t seed);

  private:
    std::mt19937_64 m_engine;
    bool m_fixed = false;
    std::uint64_t m_seed = 0;
};

// Replays recorded draws in order; running out is an error.
class ReplayUniformSource : public RandomSource {
  public:
    explicit ReplayUniformSource(std::vector<double> draws);

    double Next() override;
    void SeedFromClock() override {}

  private:
    std::vector<double> m_draws;
    std::size_t m_next = 0;
};

}  // namespace vandrel
