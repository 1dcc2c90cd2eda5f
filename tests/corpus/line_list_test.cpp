// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/line_list.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Pairs a text with the lines SplitLines must make of it, covering CR, LF and CRLF, blank lines
// and a leading byte order mark.
struct SplitCase {
    std::string text;
    LineList lines;
};

TEST(SplitLines, HonoursEveryLineEndAndAddsNoEmptyLastLine) {
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"\xEF\xBB\xBFx\r\ny", {"\xEF\xBB\xBFx", "y"}},
    };
    // "a\n\r\nb" has two line ends, LF and CRLF, hence one blank line between.
    for (const SplitCase& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << "text: " << c.text;
}

}  // namespace
}  // namespace velmora
