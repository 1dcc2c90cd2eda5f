// SPDX-License-Identifier: GPL-3.0-or-later
// Language files come from elsewhere: captions and surah names of any length
// leave the main window at its designed size, and the layout of a shipped
// language comes back unchanged after one.
#include <gtest/gtest.h>

#include <string>

#include "mushaf/window_layout.h"
#include "translation/text_lookup.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

using LongCaptions = WindowTest;

void Activate(TfrmMain& w, const std::string& code) {
    LanguageItem(w, code).activate();
    RunPendingEvents(150);
}

// Every visible widget inside `root` lies within `room` (window coordinates).
void ExpectInside(TfrmMain& w, Gtk::Widget& root, const Gdk::Rectangle& room) {
    const Gdk::Rectangle r = InWindow(w, root);
    EXPECT_GE(r.get_x(), room.get_x()) << G_OBJECT_TYPE_NAME(root.gobj());
    EXPECT_LE(r.get_x() + r.get_width(), room.get_x() + room.get_width()) << G_OBJECT_TYPE_NAME(root.gobj());
    if (auto* container = dynamic_cast<Gtk::Container*>(&root)) {
        for (Gtk::Widget* child : container->get_children()) {
            if (child->get_visible()) ExpectInside(w, *child, room);
        }
    }
}

struct Layout {
    int windowWidth, windowHeight, panelLeft, panelWidth, menuWidth;
    bool operator==(const Layout&) const = default;
};

Layout LayoutOf(TfrmMain& w) {
    return {w.get_allocated_width(), w.get_allocated_height(), InWindow(w, w.Panel1).get_x(),
            w.Panel1.get_allocated_width(), w.MainMenu.get_allocated_width()};
}

// A lang.txt whose lines 1 to 65 are all `caption` (onlyLine 0), or English
// but for line `onlyLine`.
std::string LangFile(const std::string& direction, const std::string& caption, int onlyLine) {
    std::string out = direction + "\r\n";
    for (std::size_t line = 1; line < kLangLineCount; ++line) {
        const bool replaced = onlyLine == 0 || static_cast<std::size_t>(onlyLine) == line;
        out += (replaced ? caption : std::string(kEnglishLangLines[line])) + "\r\n";
    }
    return out;
}

// The folder of case `i`'s language.
std::string CaseFolder(std::size_t i) {
    return std::string(1, 'x').append(std::to_string(i));
}

// A caption of `length` characters with an access key.
std::string LongCaption(std::size_t length, char letter) {
    std::string caption(length, letter);
    caption.front() = '&';
    return caption;
}

TEST_F(LongCaptions, OverLongCaptionsAndSurahNamesKeepTheDesignedLayout) {
    const std::string longest(6000, 'W');
    const struct {
        const char* name;
        std::string lang;
        std::string surahName;
    } cases[] = {
        {"every text 6000 characters", LangFile("ltr", LongCaption(6001, 'W'), 0), longest},
        {"right to left, every text 6000 characters", LangFile("rtl", LongCaption(6001, 'W'), 0), longest},
        {"a 205-character File menu", LangFile("ltr", LongCaption(205, 'F'), 43), "Al-Fatiha"},
    };
    CopyShippedLanguage("en");
    CopyShippedLanguage("fr");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        WriteFile("Language/" + CaseFolder(i) + "/lang.txt", cases[i].lang);
        std::string names;
        for (int surah = 1; surah <= 114; ++surah) names += cases[i].surahName + "\r\n";
        WriteFile("Language/" + CaseFolder(i) + "/surah.txt", names);
    }
    WriteFile("settings.ini", "[settings]\nLanguage=en\nShow_translation=1\n");
    TfrmMain& w = Start();
    RunPendingEvents(150);
    const Layout designed = LayoutOf(w);
    ASSERT_EQ(designed.windowWidth, kDesignedClientWidth);
    ASSERT_EQ(designed.panelLeft, kDesignedPageAreaWidth + kPanelOffset);
    const std::string englishFile = w.File1.get_label();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        Activate(w, CaseFolder(i));
        EXPECT_EQ(LayoutOf(w), designed);
        // Nothing reaches past the window or, in the panel, past the panel.
        ExpectInside(w, w.MainMenu, {0, 0, designed.windowWidth, 1});
        ExpectInside(w, w.Panel1, InWindow(w, w.Panel1));
        for (Gtk::Widget* row :
             {static_cast<Gtk::Widget*>(&w.Label1), static_cast<Gtk::Widget*>(&w.txtLang),
              static_cast<Gtk::Widget*>(&w.Label2), static_cast<Gtk::Widget*>(&w.txtTrans)}) {
            ExpectInside(w, *row, {0, 0, designed.panelLeft, 1});
        }
        EXPECT_EQ(w.txtSurah.get_allocated_width(), 152);
        EXPECT_EQ(w.txtTrans.get_allocated_width(), 120);

        // A shipped language afterwards looks exactly as before.
        Activate(w, i % 2 == 0 ? "en" : "fr");
        Activate(w, "en");
        EXPECT_EQ(LayoutOf(w), designed);
        EXPECT_EQ(w.File1.get_label(), englishFile);
        for (Gtk::Label* label :
             {&w.lblPage, &w.lblReciter, &w.lblVolume, &w.lblPosition, &w.Label1, &w.Label2}) {
            EXPECT_FALSE(label->get_layout()->is_ellipsized()) << label->get_text();
        }
    }
    EXPECT_TRUE(errors.empty());
    Finish();
}

// The translation selector keeps its designed width; the chosen translation's
// whole name is its hint, in every shipped translation language.
TEST_F(LongCaptions, TheChosenTranslationsWholeNameCanBeRead) {
    UseShippedTexts();
    WriteFile("settings.ini", "[settings]\nLanguage=en\nShow_translation=1\n");
    TfrmMain& w = Start();
    EXPECT_EQ(w.txtTrans.get_tooltip_text(), "Saheeh International");
    for (int language = 0; language < w.txtLang.Count(); ++language) {
        Choose(w.txtLang, language);
        for (int item = 0; item < w.txtTrans.Count(); ++item) {
            Choose(w.txtTrans, item);
            EXPECT_EQ(w.txtTrans.get_tooltip_text(), w.txtTrans.ItemText(item));
            EXPECT_EQ(w.txtTrans.get_allocated_width(), 120);
        }
    }
    EXPECT_TRUE(errors.empty());
    Finish();
}

}  // namespace
}  // namespace velmora::testing
