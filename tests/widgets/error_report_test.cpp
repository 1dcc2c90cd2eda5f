// SPDX-License-Identifier: GPL-3.0-or-later
// Reports kept while a window is put together: none is lost, none is shown
// early, they keep their order, and a text is kept once where it would be
// shown once.
#include "widgets/error_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

class HeldReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorSink([this](const std::string& text) { shown.push_back(text); });
    }
    void TearDown() override { SetErrorSink({}); }

    std::vector<std::string> shown;
};

TEST_F(HeldReportsTest, KeptReportsComeAtTheReleaseInTheirOrderAndLaterOnesAtOnce) {
    HeldReports held;
    ReportError("first");
    {
        const DistinctReports once;
        ReportError("second");
        ReportError("second");
        ReportError("third");
    }
    // Outside a scope of distinct reports a repeated text is told again, as it
    // would be when shown at once.
    ReportError("first");
    EXPECT_TRUE(shown.empty());
    held.Release();
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "first"}));
    ReportError("after");
    EXPECT_EQ(shown.back(), "after");
    held.Release();
    EXPECT_EQ(shown.size(), 5u) << "a second release shows nothing again";
}

TEST_F(HeldReportsTest, TheOutermostScopeDecidesAndAnEndedScopeShowsWhatItKept) {
    {
        HeldReports outer;
        {
            HeldReports inner;
            ReportError("kept");
            inner.Release();
            EXPECT_TRUE(shown.empty()) << "an inner release shows nothing";
        }
        ReportError("kept too");
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"kept", "kept too"}));
    ReportError("no longer kept");
    EXPECT_EQ(shown.back(), "no longer kept");
}

}  // namespace
}  // namespace velmora
