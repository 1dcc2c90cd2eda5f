// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel on its own, in the main window's style: its heading and
// surah facts show whole for every surah in every shipped language.
#include "mushaf/side_panel.h"

#include <gtest/gtest.h>

#include "corpus/reference_tables.h"
#include "mushaf/surah_facts.h"
#include "mushaf/window_style.h"
#include "translation/interface_languages.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

// Puts one panel in a bare window and reuses it throughout, so each surah's texts replace those of
// the one before. For each language the shipped files supply the words and surah names, and the
// heading and facts built from them go to the panel. The heading is then measured in pixels, while
// the fact labels are only asked whether they were ellipsized.
TEST(SidePanel, TheHeadingAndFactsShowWholeForEverySurahInEveryLanguage) {
    EnsureToolkit();
    AddWindowStyle();
    Gtk::Window window;
    // A plain window lacks this class, and style rules tied to it reach the panel only through an
    // ancestor that carries it.
    window.get_style_context()->add_class("velmora-main");
    SidePanel panel;
    window.add(panel.Panel1);
    window.show_all();
    RunPendingEvents(10);
    for (const char* code : {"fr", "ar", "fa", "ur", "id", "tr", "en"}) {
        SCOPED_TRACE(code);
        const Outcome<InterfaceLanguageFiles> files =
            LoadInterfaceLanguage(VELMORA_SHIPPED_LANGUAGE_DIR "/", code);
        // A failed load ends the whole test here, since the code below reads files.value.
        ASSERT_TRUE(files) << files.error;
        // Holds files by reference, so it is good only within this pass of the loop.
        const Translate translate = [&files](std::string_view text) {
            return files.value->texts.TranslateText(text);
        };
        for (int surah = 1; surah <= kSurahCount; ++surah) {
            // The surah's last ayah has its longest number.
            const int last = SurahAyahCountOf(surah);
            const std::string name = SurahName(files.value->surahItems, surah);
            panel.ShowHeading(HeadingText(translate, name, last, JuzOfAyah(surah, last)));
            const std::string shown = panel.lblSora.get_text();
            // For surah 2 this looks for ": 286" followed by the line break.
            EXPECT_NE(shown.find(": " + std::to_string(last) + "\n"), std::string::npos) << shown;
            int width = 0, height = 0;
            panel.lblSora.get_layout()->get_pixel_size(width, height);
            EXPECT_LE(width, 199) << shown;
            EXPECT_LE(height, 50) << shown;
            panel.ShowFacts(SurahFactsOf(translate, surah, name, SurahAyahCountOf(surah)));
            for (Gtk::Label* fact : {&panel.lblSurahName, &panel.lblSurahID, &panel.lblAyaCount,
                                     &panel.lblDescent, &panel.lblSurahJuz, &panel.lblRevelation}) {
                EXPECT_FALSE(fact->get_layout()->is_ellipsized()) << fact->get_text();
            }
        }
    }
}

}  // namespace
}  // namespace velmora::testing
