// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/text_fit.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TextFit, TakesTheLargestSizeThatFits) {
    // A text 10 px wide and 2.5 px tall per pixel of size.
    const MeasureAt measure = [](double size) {
        return std::pair{static_cast<int>(size * 10), static_cast<int>(size * 2.5)};
    };
    struct Case {
        int width, height;
        double size;
    };
    for (const Case c : {Case{199, 50, 19}, {150, 50, 15}, {199, 30, 12}, {10, 10, 8}}) {
        EXPECT_DOUBLE_EQ(FittingTextSize(measure, c.width, c.height, 19, 8), c.size)
            << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace velmora
