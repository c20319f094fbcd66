// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// The measured samples as the charts read them: rows in table order, empty fields as 0.
namespace vandrel {

struct SampleRow {
    std::string show;
    double u238Pb204 = 0;
    double pb206Pb204 = 0;
    double pb207Pb204 = 0;
    double pb208Pb204 = 0;
    double pb207Pb206 = 0;
    double pb208Pb206 = 0;
};

class SampleRows {
  public:
    virtual ~SampleRows() = default;
    virtual std::size_t RowCount() const = 0;
    virtual SampleRow Row(std::size_t index) const = 0;
    // Around a scan of all rows: a table shown in a grid detaches the grid meanwhile, and goes
    // back to its first row afterwards.
    virtual void BeginScan() {}
    virtual void EndScan() {}
};

}  // namespace vandrel
