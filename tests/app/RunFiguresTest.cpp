// The frame figures of the run report: the frames' work apart from handing pictures to the display,
// with its mean, 99th percentile and worst.
#include <gtest/gtest.h>

#include "app/Report.h"

namespace {

TEST(RunFigures, WorkExcludesTheDisplayAndGivesMeanPercentileAndWorst) {
    skyburrow::RunFigures f;
    EXPECT_EQ(f.percentileMs(0.99), 0);  // no frames yet
    // A window run at 60 frames a second: 2 ms of work, and the rest of each 16.7 ms waits for the flip;
    // one frame in fifty costs 9 ms, and one frame 40 ms.
    for (int i = 0; i < 999; ++i) f.addFrame(i % 50 == 49 ? 9.0 : 2.0, 14.7);
    f.addFrame(40.0, 14.7);
    EXPECT_EQ(f.frames, 1000u);
    EXPECT_NEAR(f.meanMs(), (980 * 2.0 + 19 * 9.0 + 40.0) / 1000, 1e-9);
    EXPECT_NEAR(f.presentMeanMs(), 14.7, 1e-9);
    EXPECT_DOUBLE_EQ(f.maxMs, 40.0);
    // 2 % of the frames cost 9 ms or more: the 99th percentile is 9 ms (the buckets are 1 % wide).
    EXPECT_NEAR(f.percentileMs(0.99), 9.0, 0.09);
    EXPECT_NEAR(f.percentileMs(0.5), 2.0, 0.02);
    EXPECT_DOUBLE_EQ(f.percentileMs(1.0), 40.0);

    // Frames far outside the buckets' range still count, and never read as more than the worst.
    skyburrow::RunFigures odd;
    odd.addFrame(0);
    odd.addFrame(-0.001);  // a clock step backwards reads as no work
    odd.addFrame(1e6);
    EXPECT_LE(odd.percentileMs(0.5), 0.001);
    EXPECT_DOUBLE_EQ(odd.percentileMs(1.0), 1e6);
}

}  // namespace
