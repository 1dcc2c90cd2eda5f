// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/window_geometry.h"

#include <gtest/gtest.h>

#include "tests/temp_folder.h"

namespace velmora {

// Checks where the main window opens and how its place survives between runs. PlaceWindow gets a
// remembered box or none, the screen's work area, the designed box and the height of a whole page.
// The other tests go through a settings.ini in a temporary folder, one written by
// WriteRememberedWindow and read back, the other written by hand with broken values. GoogleTest
// finds PrintTo by argument-dependent lookup, so it must stay in WindowBox's namespace and outside
// the unnamed one; a failed comparison then reads "6,8 752x926".
void PrintTo(const WindowBox& b, std::ostream* out) {
    *out << b.x << "," << b.y << " " << b.width << "x" << b.height;
}

namespace {

// On a first start the position counts from the work area's corner: with a top bar of 32 the
// window opens at 8 + 32 = 40. The size is a floor for a first start only, not for a remembered
// box.
constexpr WindowBox kDesigned{6, 8, 752, 518};
constexpr int kWholePage = 926;

TEST(WindowGeometry, WhereTheWindowOpens) {
    struct Case {
        const char* name;
        std::optional<WindowBox> remembered;
        WindowBox workArea;
        WindowBox expected;
    };
    // A window that would stick out is pushed back, not cut: 1500 + 900 passes 1920, so left
    // becomes 1920 - 900 = 1020. Only a box larger than the area shrinks to it. On a first start
    // in an area 926 high, 8 + 926 does not fit, so top becomes 0.
    const Case cases[] = {
        {"first start on a tall screen: a whole page", std::nullopt, {0, 0, 1920, 1080}, {6, 8, 752, 926}},
        {"first start under a top bar", std::nullopt, {0, 32, 1920, 1048}, {6, 40, 752, 926}},
        {"first start just tall enough", std::nullopt, {0, 0, 1280, 926}, {6, 0, 752, 926}},
        {"first start on a short screen: the work area's height",
         std::nullopt,
         {0, 27, 1366, 741},
         {6, 27, 752, 741}},
        {"first start on a screen smaller than the design", std::nullopt, {0, 0, 640, 480}, {6, 0, 752, 518}},
        {"first start on a second screen", std::nullopt, {1920, 0, 1280, 1024}, {1926, 8, 752, 926}},
        {"remembered, inside", WindowBox{100, 50, 900, 700}, {0, 0, 1920, 1080}, {100, 50, 900, 700}},
        {"remembered off the right edge",
         WindowBox{1500, 50, 900, 700},
         {0, 0, 1920, 1080},
         {1020, 50, 900, 700}},
        {"remembered off the bottom", WindowBox{10, 900, 900, 700}, {0, 0, 1920, 1080}, {10, 380, 900, 700}},
        {"remembered above and left of the area",
         WindowBox{-300, -20, 900, 700},
         {0, 32, 1920, 1048},
         {0, 32, 900, 700}},
        {"remembered on a screen no longer there",
         WindowBox{3000, 200, 800, 600},
         {0, 0, 1920, 1080},
         {1120, 200, 800, 600}},
        {"remembered larger than the area",
         WindowBox{0, 0, 2500, 1400},
         {0, 32, 1366, 736},
         {0, 32, 1366, 736}},
        {"remembered smaller than the design stays so",
         WindowBox{40, 40, 400, 300},
         {0, 0, 1920, 1080},
         {40, 40, 400, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceWindow(c.remembered, c.workArea, kDesigned, kWholePage), c.expected) << c.name;
    }
}

TEST(WindowGeometry, TheSettingsKeepTheWindowAfterTheOtherKeys) {
    test::TempFolder folder;
    const std::string path = folder.Path("settings.ini");
    {
        SettingsFile settings = SettingsFile::Open(path);
        // Another key is written first, so that the comparison below shows the window's keys being
        // added after it.
        settings.WriteInteger(kSettingsSection, "Volume", 60);
        WriteRememberedWindow(settings, {-40, 25, 1000, 800}, true);
        EXPECT_EQ(settings.Contents(),
                  "[settings]\nVolume=60\nWindow_left=-40\nWindow_top=25\nWindow_width=1000\n"
                  "Window_height=800\nWindow_maximised=1\n");
        // Save gives back an error, or nothing when it worked. It is an assertion because the
        // reading below needs the file on disk.
        ASSERT_FALSE(settings.Save());
    }
    const RememberedWindow back = ReadRememberedWindow(SettingsFile::Open(path));
    EXPECT_EQ(back.box, (WindowBox{-40, 25, 1000, 800}));
    EXPECT_TRUE(back.maximised);
}

TEST(WindowGeometry, UnusableValuesGiveAFirstStart) {
    test::TempFolder folder;
    const std::string path = folder.Path("settings.ini");
    struct Case {
        const char* lines;
        bool hasBox;
        bool maximised;
    };
    // A box needs all four numbers, with width and height above zero; one bad value drops the
    // whole box. The maximised switch is read by itself, so it can be true without a box, and
    // "yes" does not turn it on.
    const Case cases[] = {
        {"", false, false},
        {"Window_left=1\nWindow_top=2\nWindow_width=800\nWindow_height=600\n", true, false},
        {"Window_width=800\nWindow_height=600\n", false, false},
        {"Window_left=1\nWindow_top=2\nWindow_width=wide\nWindow_height=600\n", false, false},
        {"Window_left=1\nWindow_top=2\nWindow_width=800\nWindow_height=0\n", false, false},
        {"Window_left=1\nWindow_top=2\nWindow_width=-800\nWindow_height=600\n", false, false},
        {"Window_left=x\nWindow_top=2\nWindow_width=800\nWindow_height=600\n", false, false},
        {"Window_maximised=1\n", false, true},
        {"Window_maximised=yes\n", false, false},
    };
    for (const Case& c : cases) {
        {
            // Mode "w" empties the file, so no line of the previous case remains, and closing it
            // writes the buffered text out before it is opened for reading.
            std::FILE* file = std::fopen(path.c_str(), "w");
            std::fputs((std::string("[settings]\n") + c.lines).c_str(), file);
            std::fclose(file);
        }
        const RememberedWindow read = ReadRememberedWindow(SettingsFile::Open(path));
        EXPECT_EQ(read.box.has_value(), c.hasBox) << c.lines;
        EXPECT_EQ(read.maximised, c.maximised) << c.lines;
    }
}

}  // namespace
}  // namespace velmora
