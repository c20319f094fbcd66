// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "samples/sample_record.h"

// Large sample tables for the benches, numbered and shown as a user's table would be.
namespace vandrel::bench {

// Sets a row's ratios from its index and its place in the table, from 0 up to (not including) 1.
using RatioFiller = std::function<void(SampleRecord& row, std::size_t index, double place)>;

// `count` rows numbered "ZQ-0", "ZQ-1", ..., every third one hidden; the ratios are the filler's.
std::vector<SampleRecord> ManySampleRows(std::size_t count, const RatioFiller& fill);

}  // namespace vandrel::bench
