// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the display shows it: drop-downs that read from the right
// in right-to-left languages, the remembered ayah in view above the translation
// area, the memo and the page's margin following the window's size, and a panel
// that stays in place under the mouse wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mushaf/page_mark.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

using MainWindowOnScreen = WindowTest;

// What the display shows of a part of the window, read back from it.
Glib::RefPtr<Gdk::Pixbuf> Shot(TfrmMain& w, const Gdk::Rectangle& area) {
    return Gdk::Pixbuf::create(w.get_window(), area.get_x(), area.get_y(), area.get_width(),
                               area.get_height());
}

// Pixbufs run red, green, blue.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

Rgb PixelAt(const Glib::RefPtr<Gdk::Pixbuf>& shot, int x, int y) {
    const guint8* p = shot->get_pixels() + y * shot->get_rowstride() + x * shot->get_n_channels();
    return {p[0], p[1], p[2]};
}

void ResizeTo(TfrmMain& w, int width, int height) {
    w.resize(width, height);
    RunPendingEvents(250);
}

std::string RememberedSettings(const std::string& lines) {
    return "[settings]\n" + lines;
}

// A pixel of the page picture, whose words run blue, green, red, alpha.
Rgb PictureAt(const PagePixels& page, int x, int y) {
    std::uint32_t word = 0;
    std::memcpy(&word, page.Data() + y * page.Stride() + x * 4, sizeof word);
    return {static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF),
            static_cast<int>(word & 0xFF)};
}

// How the page view shows the picture: the view's place in the window, a shot
// of it and where the picture stands in the shot.
struct PageOnScreen {
    Gdk::Rectangle view;
    Glib::RefPtr<Gdk::Pixbuf> shot;
    int pageLeft = 0;  // the shot's column of the picture's column 0
    int viewTop = 0;   // the picture's row at the top of the shot

    explicit PageOnScreen(TfrmMain& w)
        : view(InWindow(w, w.ScrollBox1)),
          shot(Shot(w, view)),
          pageLeft(InWindow(w, w.Image1).get_x() - view.get_x()),
          viewTop(view.get_y() - InWindow(w, w.Image1).get_y()) {}

    // Pixels of picture rows [top, bottom) that the screen shows otherwise
    // than the picture has them; rows out of the view count as otherwise.
    int Unlike(const PagePixels& page, int top, int bottom) const {
        int unlike = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < page.Width(); ++x) {
                const int shotX = pageLeft + x, shotY = y - viewTop;
                const bool inView =
                    shotX >= 0 && shotX < shot->get_width() && shotY >= 0 && shotY < shot->get_height();
                unlike += !inView || PixelAt(shot, shotX, shotY) != PictureAt(page, x, y);
            }
        }
        return unlike;
    }
};

// ---------------------------------------------------------------- drop-downs

// The text and the arrow of a drop-down: the toolkit's own children of it,
// which only a walk that includes internal children reaches.
struct DropDownParts {
    Gtk::Widget* text = nullptr;
    Gtk::Widget* arrow = nullptr;
};

void FindParts(Gtk::Widget& widget, DropDownParts& parts) {
    auto* container = dynamic_cast<Gtk::Container*>(&widget);
    if (!container) return;
    std::vector<Gtk::Widget*> children;
    container->forall([&children](Gtk::Widget& child) { children.push_back(&child); });
    for (Gtk::Widget* child : children) {
        if (dynamic_cast<Gtk::CellView*>(child)) {
            parts.text = child;
            for (Gtk::Widget* other : children) {
                if (other != child) parts.arrow = other;
            }
        }
        FindParts(*child, parts);
    }
}

// Columns between the box's edges and the first and last column with dark ink.
struct InkGaps {
    int left = -1, right = -1;
};

InkGaps GapsOfInk(const Glib::RefPtr<Gdk::Pixbuf>& shot) {
    InkGaps gaps;
    int first = -1, last = -1;
    for (int x = 0; x < shot->get_width(); ++x) {
        for (int y = 0; y < shot->get_height(); ++y) {
            const Rgb c = PixelAt(shot, x, y);
            if (c.r + c.g + c.b < 3 * 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    if (first >= 0) gaps = {first, shot->get_width() - 1 - last};
    return gaps;
}

struct LanguageCase {
    const char* code;
    bool rightToLeft;
};

TEST_F(MainWindowOnScreen, DropDownsReadFromTheRightInRightToLeftLanguages) {
    UseShippedTexts();
    // A reciter to list: without one, the link to the recitations takes the selector's place.
    std::filesystem::create_directories(InFolder("Audio/Qari"));
    const LanguageCase cases[] = {{"ar", true}, {"fa", true}, {"ur", true}, {"en", false}};
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.code);
        WriteFile("settings.ini", RememberedSettings("Language=" + std::string(c.code) +
                                                     "\nSurah_id=2\nAyah_id=11\nShow_translation=1\n"));
        TfrmMain& w = Start();
        ASSERT_TRUE(w.txtTrans.get_visible());
        struct DropDown {
            const char* name;
            Selector& selector;
            bool itemFits;  // else it is cut to the box's width, which only the arrow's side then tells
        };
        const DropDown dropDowns[] = {
            {"txtPage", w.txtPage, true},     {"txtSurah", w.txtSurah, true},
            {"txtAyah", w.txtAyah, true},     {"txtJuz", w.txtJuz, true},
            {"txtRepeat", w.txtRepeat, true}, {"txtInterval", w.txtInterval, true},
            {"txtLang", w.txtLang, true},     {"txtTrans", w.txtTrans, false},
        };
        for (const DropDown& dropDown : dropDowns) {
            SCOPED_TRACE(dropDown.name);
            DropDownParts parts;
            FindParts(dropDown.selector, parts);
            ASSERT_TRUE(parts.text && parts.arrow);
            const Gdk::Rectangle text = InWindow(w, *parts.text);
            EXPECT_EQ(InWindow(w, *parts.arrow).get_x() < text.get_x(), c.rightToLeft) << "the arrow's side";
            if (!dropDown.itemFits) continue;
            const InkGaps gaps = GapsOfInk(Shot(w, text));
            ASSERT_GE(gaps.left, 0) << "the chosen item is drawn";
            EXPECT_EQ(gaps.right < gaps.left, c.rightToLeft)
                << "the chosen item's side: " << gaps.left << " columns free left, " << gaps.right
                << " right";
        }
        // The reciters' names keep their own direction, whatever the language.
        DropDownParts reciter;
        FindParts(w.txtReciter, reciter);
        ASSERT_TRUE(reciter.text && reciter.arrow);
        EXPECT_GT(InWindow(w, *reciter.arrow).get_x(), InWindow(w, *reciter.text).get_x());
        window.reset();
    }
    EXPECT_TRUE(errors.empty());
}

// ---------------------------------------------------------------- the marked ayah in view

TEST_F(MainWindowOnScreen, ARememberedAyahOpensInViewAboveTheTranslationArea) {
    // All on page 3: the first lines, ending on line 7, on lines 7 and 8, and the last two lines.
    const std::pair<int, int> cases[] = {{2, 6}, {2, 10}, {2, 11}, {2, 16}};
    for (const auto& [surah, ayah] : cases) {
        const std::string where = std::to_string(surah) + ":" + std::to_string(ayah);
        SCOPED_TRACE(where);
        WriteFile("settings.ini", RememberedSettings("Surah_id=" + std::to_string(surah) + "\nAyah_id=" +
                                                     std::to_string(ayah) + "\nShow_translation=1\n"));
        TfrmMain& w = Start();
        ASSERT_TRUE(w.MemoScroll.get_visible());
        ASSERT_EQ(w.State().CurrentPage, 3);
        const std::optional<MarkedLines> lines = LinesToMark(w.Tables(), w.State().CurrentAyahIndex, false);
        ASSERT_TRUE(lines);

        const PageOnScreen shown(w);
        EXPECT_LE(shown.view.get_y() + shown.view.get_height(), InWindow(w, w.MemoScroll).get_y())
            << "the memo covers the page";
        // The marked lines are on the screen just as the picture has them, blue.
        const int top = (lines->firstLine - 1) * kLineHeight, bottom = lines->lastLine * kLineHeight;
        EXPECT_EQ(shown.Unlike(*w.Pixels(), top, bottom), 0)
            << "rows " << top << " to " << bottom << " in a view of rows " << shown.viewTop << " to "
            << shown.viewTop + shown.view.get_height();
        window.reset();
    }
    EXPECT_TRUE(errors.empty());
}

// ---------------------------------------------------------------- regions following the window

TEST_F(MainWindowOnScreen, TheTranslationMemoNarrowsWithTheWindow) {
    UseShippedTexts();
    // The Throne Verse fills several lines of the memo at any width.
    WriteFile("settings.ini",
              RememberedSettings("Language=en\nSurah_id=2\nAyah_id=255\nShow_translation=1\n"));
    TfrmMain& w = Start();
    ASSERT_TRUE(w.MemoScroll.get_visible());
    const int height = w.get_allocated_height();
    for (const int width : {1300, 752, 1000, 800, 752}) {
        SCOPED_TRACE(width);
        ResizeTo(w, width, height);
        ASSERT_EQ(w.get_allocated_width(), width);
        const Gdk::Rectangle memo = InWindow(w, w.MemoScroll);
        EXPECT_EQ(memo.get_width(), w.ScrollBox1.get_allocated_width()) << "as wide as the page area";
        EXPECT_LE(memo.get_x() + memo.get_width(), InWindow(w, w.Panel1).get_x()) << "clear of the panel";
        const Glib::RefPtr<Gtk::Adjustment> sideways = w.txtTranslation.get_hadjustment();
        EXPECT_LE(sideways->get_upper(), sideways->get_page_size()) << "the text wraps inside the memo";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowOnScreen, TheMarginBesideThePageShowsThePagesBackground) {
    TfrmMain& w = Start();
    const PagePixels& page = *w.Pixels();
    const Rgb background = PictureAt(page, 1, 1);
    const int height = w.get_allocated_height();
    // The designed width leaves a strip right of the page; a wider window a margin either side.
    for (const int width : {752, 1100}) {
        SCOPED_TRACE(width);
        ResizeTo(w, width, height);
        const PageOnScreen shown(w);
        const int pageRight = shown.pageLeft + page.Width();
        // The right-most columns are left to the scroll bar.
        const int marginEnd = shown.view.get_width() - 12;
        ASSERT_GT(marginEnd, pageRight);
        EXPECT_EQ(shown.pageLeft > 0, width > 752);
        int checked = 0, wrong = 0;
        std::ostringstream firstWrong;
        for (int y = 0; y < shown.view.get_height(); y += 25) {
            for (int x = 0; x < marginEnd; ++x) {
                if (x >= shown.pageLeft && x < pageRight) continue;
                const Rgb pixel = PixelAt(shown.shot, x, y);
                ++checked;
                if (pixel != background && wrong++ == 0) firstWrong << pixel << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(wrong, 0) << "of " << checked << " margin pixels, the first " << firstWrong.str()
                            << "; the page's background is " << background;
        // Nothing of that colour lies over the page, at the view's edges either.
        const int shownRows = std::min(shown.view.get_height(), page.Height() - shown.viewTop);
        EXPECT_EQ(shown.Unlike(page, shown.viewTop, shown.viewTop + shownRows), 0)
            << "the view shows rows " << shown.viewTop << " to " << shown.viewTop + shownRows;
    }
    EXPECT_TRUE(errors.empty());
}

// ---------------------------------------------------------------- the wheel

// Turns the wheel one notch down with the pointer at a point of the window:
// the pointer is moved there and the event goes to the window under it, as
// the display would send it.
void WheelDownAt(TfrmMain& w, int x, int y) {
    GdkWindow* const top = w.get_window()->gobj();
    GdkDevice* const pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(top)));
    int originX = 0, originY = 0;
    gdk_window_get_origin(top, &originX, &originY);
    gdk_device_warp(pointer, gdk_window_get_screen(top), originX + x, originY + y);
    RunPendingEvents();
    int underX = 0, underY = 0;
    GdkWindow* const under = gdk_device_get_window_at_position(pointer, &underX, &underY);
    ASSERT_NE(under, nullptr);
    GdkEvent* const event = gdk_event_new(GDK_SCROLL);
    event->scroll.window = GDK_WINDOW(g_object_ref(under));
    event->scroll.time = GDK_CURRENT_TIME;
    event->scroll.x = underX;
    event->scroll.y = underY;
    event->scroll.x_root = originX + x;
    event->scroll.y_root = originY + y;
    event->scroll.direction = GDK_SCROLL_DOWN;
    gdk_event_set_device(event, pointer);
    gdk_event_set_source_device(event, pointer);
    gtk_main_do_event(event);
    gdk_event_free(event);
    RunPendingEvents();
}

TEST_F(MainWindowOnScreen, TheWheelOverThePanelLeavesTheWindowInPlace) {
    for (const bool translationShown : {false, true}) {
        SCOPED_TRACE(translationShown ? "translation shown" : "translation hidden");
        WriteFile("settings.ini", RememberedSettings(translationShown ? "Show_translation=1\n" : ""));
        TfrmMain& w = Start();
        const Gdk::Rectangle heading = InWindow(w, w.SoraBox);
        const Gdk::Rectangle info = InWindow(w, w.GroupBox1);
        const Gdk::Rectangle label = InWindow(w, w.Label1);
        for (int notch = 0; notch < 3; ++notch) {
            WheelDownAt(w, info.get_x() + info.get_width() / 2, info.get_y() + info.get_height() / 2);
        }
        EXPECT_EQ(InWindow(w, w.SoraBox).get_y(), heading.get_y()) << "the heading stays below the menu";
        EXPECT_EQ(InWindow(w, w.GroupBox1).get_y(), info.get_y());
        EXPECT_EQ(InWindow(w, w.Label1).get_y(), label.get_y());
        // On the screen too: the heading's colour still reaches down to its last row.
        const Rgb bottom =
            PixelAt(Shot(w, {heading.get_x(), heading.get_y() + heading.get_height() - 1, 1, 1}), 0, 0);
        EXPECT_EQ(bottom, (Rgb{140, 232, 164})) << bottom;
        window.reset();
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
