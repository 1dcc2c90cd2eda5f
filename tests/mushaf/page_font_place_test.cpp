// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/page_font_place.h"

#include <glib.h>
#include <gtest/gtest.h>

#include "tests/temp_folder.h"

namespace velmora {
namespace {

// The font is taken from the first folder that has it as a file.
TEST(PageFontPlace, TakesTheFirstFolderThatHoldsTheFont) {
    test::TempFolder temp;
    temp.Write("beside/fonts/other.woff2", "x");
    temp.Write("shared/fonts/Hafs.woff2", "shared");
    temp.Write("build/fonts/Hafs.woff2", "build");
    g_mkdir_with_parents(temp.Path("beside/fonts/Hafs.woff2/inner").c_str(), 0755);  // a folder of that name
    const std::string beside = temp.Path("beside/fonts"), shared = temp.Path("shared/fonts"),
                      build = temp.Path("build/fonts"), none = temp.Path("none");
    const struct {
        std::vector<std::string> folders;
        std::string found;
    } cases[] = {
        {{beside, shared, build}, shared + "/Hafs.woff2"},
        {{"", build, shared}, build + "/Hafs.woff2"},
        {{none, beside}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstFontFile(c.folders, "Hafs.woff2"), c.found) << c.folders.size();
    }
}

// This build's page font is where the program looks for it.
TEST(PageFontPlace, FindsThisBuildsPageFont) {
    const std::string font = PageFontFile();
    ASSERT_FALSE(font.empty());
    EXPECT_TRUE(g_file_test(font.c_str(), G_FILE_TEST_IS_REGULAR)) << font;
}

}  // namespace
}  // namespace velmora
