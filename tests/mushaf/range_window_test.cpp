// SPDX-License-Identifier: GPL-3.0-or-later
// The range of ayahs in the real main window: set from the File menu, the
// page and the range window, named in the panel, drawn on the page, and
// remembered.
#include "mushaf/range_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corpus/reference_tables.h"
#include "mushaf/main_commands.h"
#include "mushaf/page_mark.h"
#include "mushaf/range_choice.h"
#include "mushaf/surah_facts.h"
#include "tests/mushaf/window_fixture.h"
#include "translation/text_lookup.h"

namespace velmora::testing {
namespace {

// Runs the real main window from a settings file written for the test, and gives the tests ways to
// mark an ayah, press on the page and read the range as short text. Tests end by checking the
// collected errors and calling Finish.
class RangeInWindow : public WindowTest {
protected:
    // The settings must be on disk before Start, which opens the window from them. Text in more
    // lands in the same section after the ayah, so it has to be whole lines that end in a line
    // break.
    TfrmMain& StartAt(int surah, int ayah, const std::string& more = "") {
        WriteFile("settings.ini", "[settings]\nSurah_id=" + std::to_string(surah) +
                                      "\nAyah_id=" + std::to_string(ayah) + "\n" + more);
        return Start();
    }
    // Marking may leave work queued in the main loop, so the pending events run before a test acts
    // on the new mark.
    static void MarkAt(TfrmMain& w, int surah, int ayah) {
        w.ColorAyah(surah, ayah, 0, false, true);
        RunPendingEvents();
    }
    // Gives one string to compare, such as 112:1-112:4x1 for a range said once; endless repeats
    // end in x∞, and no range at all reads none.
    static std::string Shown(const std::optional<AyahRange>& range) {
        if (!range) return "none";
        return AyahRefText(range->first) + "-" + AyahRefText(range->last) + "x" +
               RangeTimesText(range->times);
    }
    // A point of the picture on the ayah's first line, inside it.
    static std::pair<int, int> PointOn(TfrmMain& w, int surah, int ayah) {
        const CorpusTables& t = w.Tables();
        // The ayah must be one the tables hold, since neither this index nor the lines found from
        // it are checked before they are read.
        const std::optional<int> index = AyahIndexOf(t, surah, ayah);
        const std::optional<MarkedLines> lines = LinesToMark(t, *index, false);
        // Lines run from right to left, so firstX is the right end of the ayah. On one line from
        // 510 to 33 the middle is 271. When the ayah runs on, lastX belongs to another line and a
        // middle would mean nothing, so the point is 8 pixels left of the start.
        const int x =
            lines->firstLine == lines->lastLine ? (lines->firstX + lines->lastX) / 2 : lines->firstX - 8;
        return {x, (lines->firstLine - 1) * kLineHeight + kLineHeight / 2};
    }
    // A press and a release on the page, as the display delivers them.
    static void PressAndRelease(TfrmMain& w, std::pair<int, int> press, std::pair<int, int> release,
                                bool shift) {
        // Event times are in milliseconds and the clock is kept between calls, so presses of
        // separate calls are about a second apart and cannot pass for a double click. The first
        // call uses 2000 and 2001, the next 3002 and 3003.
        static guint32 time = 1000;
        time += 1000;
        GdkWindow* const target = w.Image1.get_window()->gobj();
        GdkDevice* const pointer =
            gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(target)));
        // No motion is sent between the two events, so a drag has to be recognised from where the
        // press and the release fall.
        for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            const std::pair<int, int> at = type == GDK_BUTTON_PRESS ? press : release;
            GdkEvent* const event = gdk_event_new(type);
            // gdk_event_free gives up a reference to the event's window, so the event takes one of
            // its own; without it the page's window would lose a reference with every event.
            event->button.window = GDK_WINDOW(g_object_ref(target));
            event->button.time = time++;
            event->button.x = at.first;
            event->button.y = at.second;
            event->button.button = GDK_BUTTON_PRIMARY;
            // GDK reports the state as it was just before the event, so the button's mask is set
            // on the release and not on the press.
            event->button.state =
                (shift ? GDK_SHIFT_MASK : 0) | (type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0);
            gdk_event_set_device(event, pointer);
            gtk_main_do_event(event);
            gdk_event_free(event);
        }
        RunPendingEvents();
    }
};

// The steps share one window and build on each other, so their order matters. A new end keeps the
// other end while the two stay in order: the end set at 112:1 while the range starts at 112:3
// leaves 112:1 alone, and a start at 113:2 then drops that earlier end.
TEST_F(RangeInWindow, TheFileMenuSetsTheRangeFromTheMarkedAyahAndThePanelNamesIt) {
    TfrmMain& w = StartAt(112, 2);
    MainRange& range = w.Memorising();
    const CorpusTables& t = w.Tables();
    // AyahIndex counts from 1 and the page column from 0, hence the 1 taken off.
    const int page = LineNumber(t.TXTPAGENO[static_cast<size_t>(*AyahIndexOf(t, 112, 2) - 1)]);
    const std::optional<AyahRange> wholePage = PageRange(t, page, 1);
    ASSERT_TRUE(wholePage);
    const struct {
        const char* step;
        int surah, ayah;  // marked before the command
        const char* command;
        std::string range;
        std::string line;
    } steps[] = {
        {"starts here", 112, 2, "RangeStartsHere1", "112:2-112:2x1", "Range: 112:2 – 112:2, once"},
        {"ends later", 112, 4, "RangeEndsHere1", "112:2-112:4x1", "Range: 112:2 – 112:4, once"},
        {"starts again inside", 112, 3, "RangeStartsHere1", "112:3-112:4x1", "Range: 112:3 – 112:4, once"},
        {"ends before it starts: the one ayah", 112, 1, "RangeEndsHere1", "112:1-112:1x1",
         "Range: 112:1 – 112:1, once"},
        {"starts after it ends: the one ayah", 113, 2, "RangeStartsHere1", "113:2-113:2x1",
         "Range: 113:2 – 113:2, once"},
        {"the surah", 112, 3, "RangeOfSurah1", "112:1-112:4x1", "Range: 112:1 – 112:4, once"},
        {"the page", 112, 3, "RangeOfPage1", Shown(wholePage), ""},
        {"the quarter of a hizb", 2, 30, "RangeOfQuarter1", "2:26-2:43x1", "Range: 2:26 – 2:43, once"},
        {"the last quarter", 114, 6, "RangeOfQuarter1", "100:9-114:6x1", "Range: 100:9 – 114:6, once"},
        {"cleared", 112, 3, "ClearRange1", "none", ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        MarkAt(w, s.surah, s.ayah);
        // The command is found by name and its handler is called on the window. Every step expects
        // a range unlike the one before it, so a name that matches no command shows up as a
        // failure below.
        for (const MainCommand& command : MainCommands()) {
            if (command.name == s.command) (w.*command.handler)();
        }
        RunPendingEvents();
        EXPECT_EQ(Shown(range.Range()), s.range);
        EXPECT_EQ(range.RangeLine().get_visible(), range.Range().has_value());
        // An empty text means the line is not compared: the page's range is computed from the
        // tables, and after clearing the line is hidden.
        if (!std::string(s.line).empty()) {
            EXPECT_EQ(range.RangeLine().get_text(), s.line);
        }
    }
    // The keys that set the ends, beside the items that show them.
    const MainCommand* starts = CommandForKey(GDK_KEY_Home, GDK_CONTROL_MASK);
    const MainCommand* ends = CommandForKey(GDK_KEY_End, GDK_CONTROL_MASK);
    ASSERT_NE(starts, nullptr);
    ASSERT_NE(ends, nullptr);
    EXPECT_EQ(starts->name, "RangeStartsHere1");
    EXPECT_EQ(ends->name, "RangeEndsHere1");
    EXPECT_TRUE(errors.empty());
    Finish();
}

// The three gestures follow one another on one window: the drag must replace the range that the
// shifted click made, and the plain click must leave the drag's range alone while it moves the
// mark.
TEST_F(RangeInWindow, ShiftAndAClickOrADragOverThePageMakeTheRange) {
    TfrmMain& w = StartAt(112, 1);
    MainRange& range = w.Memorising();
    // Shift and a click: from the marked ayah to the clicked one, the mark staying.
    PressAndRelease(w, PointOn(w, 112, 3), PointOn(w, 112, 3), true);
    EXPECT_EQ(Shown(range.Range()), "112:1-112:3x1");
    EXPECT_EQ(w.State().CurrentAyah, 1) << "the mark stays";
    // A drag from one ayah to another, either way.
    PressAndRelease(w, PointOn(w, 113, 4), PointOn(w, 113, 2), false);
    EXPECT_EQ(Shown(range.Range()), "113:2-113:4x1");
    EXPECT_EQ(w.State().CurrentSurah, 113) << "the press marked where the drag began";
    // A click without a drag moves the mark and keeps the range.
    PressAndRelease(w, PointOn(w, 112, 2), PointOn(w, 112, 2), false);
    EXPECT_EQ(Shown(range.Range()), "113:2-113:4x1");
    EXPECT_EQ(w.State().CurrentSurah, 112);
    EXPECT_EQ(w.State().CurrentAyah, 2);
    EXPECT_TRUE(errors.empty());
    Finish();
}

// The cases run in order, and the range window opens with the range the case before left. Boxes
// are chosen by position from 0, so position 112 is surah 113 and position 4 is ayah 5.
TEST_F(RangeInWindow, TheRangeWindowChoosesBothEndsAndTheTimesOrClearsOrLeavesTheRange) {
    TfrmMain& w = StartAt(113, 3);
    MainRange& range = w.Memorising();
    const struct {
        const char* name;
        std::function<void(TfrmRange&)> act;
        std::string range;
    } cases[] = {
        {"both ends and endless times",
         [](TfrmRange& d) {
             Choose(d.txtFromSurah, 112);  // 113
             Choose(d.txtFromAyah, 4);     // 113:5
             // The surah is chosen before its ayah because this choice refills the ayah box and
             // selects the last one, which would undo an earlier choice.
             Choose(d.txtToSurah, 113);    // 114, its last ayah offered
             EXPECT_EQ(d.txtToAyah.Text(), "6");
             Choose(d.txtToAyah, 1);
             // Position 0 is once and position 19 is 20 times, so the position kMostRangeTimes
             // comes after the last counted entry and stands for endless.
             Choose(d.txtTimes, kMostRangeTimes);
             d.btnOK->clicked();
         },
         "113:5-114:2x∞"},
        {"ends the wrong way round are put in order",
         [](TfrmRange& d) {
             EXPECT_EQ(d.txtFromSurah.SelectedIndex(), 112) << "the window shows the range";
             Choose(d.txtFromSurah, 113);
             Choose(d.txtFromAyah, 3);
             Choose(d.txtToSurah, 0);
             Choose(d.txtToAyah, 6);
             Choose(d.txtTimes, 19);
             d.btnOK->clicked();
         },
         "1:7-114:4x20"},
        {"this surah, then cancelled",
         [](TfrmRange& d) {
             d.btnThisSurah.clicked();
             d.btnCancel->clicked();
         },
         "1:7-114:4x20"},
        {"this surah",
         [](TfrmRange& d) {
             // The quick choice follows the marked ayah, 113:3, and not the range shown, which
             // starts in surah 1.
             d.btnThisSurah.clicked();
             Choose(d.txtTimes, 2);
             d.btnOK->clicked();
         },
         "113:1-113:5x3"},
        {"this hizb quarter, the last of the Quran",
         [](TfrmRange& d) {
             // The times are not touched here, so the 3 set by the case before stays in the
             // result.
             d.btnThisQuarter.clicked();
             d.btnOK->clicked();
         },
         "100:9-114:6x3"},
        {"cleared", [](TfrmRange& d) { d.btnClear->clicked(); }, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool acted = false;
        // ChooseRange1Click does not return until the range window closes, so the actions are
        // queued beforehand and run from its main loop. The idle call repeats until the window is
        // visible, acts once and then removes itself.
        sigc::connection act = Glib::signal_idle().connect([&] {
            if (TfrmRange* d = range.RangeWindow(); d != nullptr && d->get_visible()) {
                acted = true;
                c.act(*d);
                return false;
            }
            return true;
        });
        w.ChooseRange1Click();
        // Had the window never appeared, the idle call would live on with references to variables
        // of this pass of the loop.
        act.disconnect();
        EXPECT_TRUE(acted);
        EXPECT_EQ(Shown(range.Range()), c.range);
        // Closing hides the window and does not destroy it, so the pointer can still be used here.
        EXPECT_FALSE(range.RangeWindow()->get_visible());
    }
    EXPECT_TRUE(errors.empty());
    Finish();
}

// The page as the screen shows it, drawn on a surface of its size.
Cairo::RefPtr<Cairo::ImageSurface> DrawnPage(TfrmMain& w) {
    // Queued redraws and layout have to finish first, or the picture could show the state before
    // the last change.
    RunPendingEvents();
    return PaintedPage(w);
}

// Paints the same page without and with the range and compares the two pixel by pixel, by day and
// by night and at single and double size. Zoom, palette and mark are set before both paintings, so
// a difference between them comes from the range.
TEST_F(RangeInWindow, TheRangeIsTintedOnThePageAtEveryZoomByDayAndByNightAndTheRestIsUntouched) {
    TfrmMain& w = StartAt(112, 2);
    MainRange& range = w.Memorising();
    const CorpusTables& t = w.Tables();
    const int page = w.State().CurrentPage;
    const AyahRange chosen{{112, 2}, {112, 3}, 1};
    const std::vector<PixelBlock> blocks = RangeBlocks(t, page, chosen, kFullLineStart);
    ASSERT_FALSE(blocks.empty());
    for (const bool night : {false, true}) {
        for (const int rows : {kNaturalRows, 2 * kNaturalRows}) {
            SCOPED_TRACE(std::string(night ? "night" : "day") + " at " + std::to_string(rows) + " rows");
            if (w.NightPalette1.get_active() != night) w.NightPalette1.set_active(night);
            w.SetZoom(rows);
            MarkAt(w, 112, 2);
            range.Set(std::nullopt);
            const Cairo::RefPtr<Cairo::ImageSurface> plain = DrawnPage(w);
            range.Set(chosen);
            const Cairo::RefPtr<Cairo::ImageSurface> tinted = DrawnPage(w);
            const double scale = static_cast<double>(rows) / kNaturalRows;
            // The blocks are in natural pixels and their right and bottom edges are part of them,
            // so 1 is added before scaling: a block from 10 to 19 covers 20 to 39 at double size.
            const auto inside = [&](int x, int y) {
                for (const PixelBlock& b : blocks) {
                    if (x >= b.left * scale && x < (b.right + 1) * scale && y >= b.top * scale &&
                        y < (b.bottom + 1) * scale)
                        return true;
                }
                return false;
            };
            int changedInside = 0, pixelsInside = 0, changedOutside = 0, markLost = 0;
            for (int y = 0; y < plain->get_height(); ++y) {
                // Rows of a surface may be padded, so a row is found by the stride and not by four
                // times the width.
                const std::uint8_t* a = plain->get_data() + y * plain->get_stride();
                const std::uint8_t* b = tinted->get_data() + y * tinted->get_stride();
                for (int x = 0; x < plain->get_width(); ++x) {
                    const std::uint8_t* p = a + 4 * x;
                    const std::uint8_t* q = b + 4 * x;
                    const bool same = std::memcmp(p, q, 4) == 0;
                    if (inside(x, y)) {
                        ++pixelsInside;
                        changedInside += !same;
                        // Blue text of the mark stays clearly blue over the tint.
                        const bool blue = p[kBlueByte] > 200 && p[1] < 120;
                        // Both limits give way by 20 for the tint: a pixel of blue 255 and green 0
                        // that becomes 235 and 20 still counts as the mark, while one that falls
                        // to blue 170 is lost.
                        if (blue && !(q[kBlueByte] > 180 && q[1] < 140)) ++markLost;
                    } else {
                        changedOutside += !same;
                    }
                }
            }
            EXPECT_EQ(changedOutside, 0);
            // Some pixels, such as those of the text, may keep their colour under the tint, so
            // more than half is asked for and not all.
            EXPECT_GT(changedInside, pixelsInside / 2) << "the paper of the range is tinted";
            EXPECT_EQ(markLost, 0);
        }
    }
    EXPECT_TRUE(errors.empty());
    Finish();
}

// Two windows are started in turn, each from its own settings file. The first shows that stored
// values are taken up and changed ones written back, the second that a range with an ayah that
// does not exist is given up whole.
TEST_F(RangeInWindow, TheRangeAndTheReciteBackWaitAreRememberedAndARangeOfNoAyahsIsDropped) {
    {
        // The stored 9999 repeats come back as endless, and the wait is stored as a word and a
        // number that pick the matching menu item.
        TfrmMain& w = StartAt(
            112, 1, "Range_first=113:5\nRange_last=114:2\nRange_repeat=9999\nRecite_back=before 1.5\n");
        EXPECT_EQ(Shown(w.Memorising().Range()), "113:5-114:2x∞");
        EXPECT_EQ(w.Memorising().RangeLine().get_text(), "Range: 113:5 – 114:2, until stopped");
        EXPECT_TRUE(w.Memorising().ReciteBackItems[5]->get_active());
        EXPECT_EQ(w.Memorising().ReciteBackChoice(), (ReciteBack{ReciteBack::When::Before, 1.5}));
        w.Memorising().Set(AyahRange{{2, 255}, {2, 257}, 4});
        w.Memorising().ReciteBackItems[2]->set_active(true);
        Finish();
        const std::string written = ReadFile("settings.ini");
        // The leading line break ties the match to the start of a line, and the single string also
        // requires the four keys to stand together in this order.
        EXPECT_NE(
            written.find("\nRange_first=2:255\nRange_last=2:257\nRange_repeat=4\nRecite_back=after 1.5\n"),
            std::string::npos)
            << written;
    }
    // Surah 112 has four ayahs, so 112:7 names none; the range is not cut down to 112:4.
    TfrmMain& w = StartAt(112, 1, "Range_first=112:4\nRange_last=112:7\nRange_repeat=2\n");
    EXPECT_FALSE(w.Memorising().Range().has_value());
    EXPECT_FALSE(w.Memorising().RangeLine().get_visible());
    EXPECT_TRUE(w.Memorising().ReciteBackItems[0]->get_active());
    EXPECT_TRUE(errors.empty()) << "dropped without a message";
    Finish();
    const std::string written = ReadFile("settings.ini");
    // The keys stay in the file with empty values. The line breaks on both sides make each match a
    // whole line, so a leftover Range_repeat=2 would not pass.
    for (const char* key : {"\nRange_first=\n", "\nRange_last=\n", "\nRange_repeat=\n", "\nRecite_back=0\n"})
        EXPECT_NE(written.find(key), std::string::npos) << key << written;
}

// In every shipped language each button of the range window answers an
// access key of its own, so a keyboard user reaches each quick choice.
TEST_F(RangeInWindow, EachButtonHasAnAccessKeyOfItsOwnInEveryLanguage) {
    Gtk::Window parent;
    TfrmRange d(parent);
    for (const char* language : {"en", "ar", "fa", "ur", "fr", "id", "tr"}) {
        InterfaceTexts texts;
        // LoadLanguage returns a value when it fails, so nullopt means the texts were read.
        ASSERT_EQ(texts.LoadLanguage(VELMORA_SHIPPED_LANGUAGE_DIR, language), std::nullopt) << language;
        d.ApplyLanguage([&](std::string_view key) { return texts.TranslateText(std::string(key)); },
                        SurahItems(), Gtk::TEXT_DIR_LTR);
        // The map starts empty for each language, as keys may be shared between languages but not
        // within one.
        std::map<guint, std::string> keys;
        for (Gtk::Button* button : {&d.btnThisPage, &d.btnThisSurah, &d.btnThisQuarter, d.btnClear}) {
            auto* label = dynamic_cast<Gtk::Label*>(button->get_child());
            ASSERT_NE(label, nullptr);
            // An access key answers in either case, so S and s have to count as the same key.
            const guint key = gdk_keyval_to_lower(label->get_mnemonic_keyval());
            EXPECT_NE(key, GDK_KEY_VoidSymbol) << language << ": \"" << label->get_label() << "\" has none";
            // emplace leaves an existing entry alone and returns it, so on a clash the message can
            // name both buttons.
            const auto [at, added] = keys.emplace(key, label->get_label());
            EXPECT_TRUE(added) << language << ": \"" << label->get_label() << "\" and \"" << at->second
                               << "\" share a key";
        }
    }
}

}  // namespace
}  // namespace velmora::testing
