// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/recording_sink.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Checks that the in-memory sink files each point under its chart and series, in the order added,
// and that copies of a sink share no storage. AddPoint takes a ChartId and Points a page number,
// so the casts here let both sides use the same number. A chart or series outside the catalogue
// throws std::out_of_range.
TEST(RecordingSink, PointsGoToTheirSeriesAndUnknownOnesAreRefused) {
    RecordingSink sink;
    sink.AddPoint(static_cast<ChartId>(2), 1, 1.0, 2.0);
    sink.AddPoint(static_cast<ChartId>(2), 8, 3.0, 4.0);
    sink.AddPoint(static_cast<ChartId>(4), 1, 5.0, 6.0);
    EXPECT_EQ(sink.Points(2, 1), (Points{{1.0, 2.0}}));
    EXPECT_EQ(sink.Points(2, 8), (Points{{3.0, 4.0}}));
    EXPECT_EQ(sink.Points(4, 1), (Points{{5.0, 6.0}}));
    EXPECT_THROW(sink.AddPoint(static_cast<ChartId>(4), 8, 0, 0),
                 std::out_of_range);  // a stage chart has 3 series
    EXPECT_THROW(sink.AddPoint(static_cast<ChartId>(2), -1, 0, 0), std::out_of_range);
    EXPECT_THROW(sink.AddPoint(static_cast<ChartId>(2), 99, 0, 0), std::out_of_range);
    // Charts are numbered from 1, so 0 is as unknown as 14.
    EXPECT_THROW(sink.AddPoint(static_cast<ChartId>(0), 1, 0, 0), std::out_of_range);
    EXPECT_THROW(sink.AddPoint(static_cast<ChartId>(14), 1, 0, 0), std::out_of_range);
}

// Each copy fills its own series: a run recorded after a copy leaves the copy as it was.
TEST(RecordingSink, CopiesRecordIndependently) {
    RecordingSink original;
    original.AddPoint(static_cast<ChartId>(2), 1, 1.0, 1.0);
    RecordingSink copy = original;
    RecordingSink assigned;
    // Assignment is tried apart from copy construction, because either could leave the target tied
    // to the original's series. Each sink then gets a different second point, which would turn up
    // in the others if they shared storage.
    assigned = original;
    original.AddPoint(static_cast<ChartId>(2), 1, 2.0, 2.0);
    copy.AddPoint(static_cast<ChartId>(2), 1, 3.0, 3.0);
    assigned.AddPoint(static_cast<ChartId>(2), 1, 4.0, 4.0);
    EXPECT_EQ(original.Points(2, 1), (Points{{1.0, 1.0}, {2.0, 2.0}}));
    EXPECT_EQ(copy.Points(2, 1), (Points{{1.0, 1.0}, {3.0, 3.0}}));
    EXPECT_EQ(assigned.Points(2, 1), (Points{{1.0, 1.0}, {4.0, 4.0}}));
}

}  // namespace
}  // namespace vandrel
