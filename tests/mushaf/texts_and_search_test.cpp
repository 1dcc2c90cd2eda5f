// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with the texts the program ships: switching the interface
// language while search results are shown, the written translation of the
// marked ayah, and a search hit opened in the page.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "corpus/reference_tables.h"
#include "download/recitations_window.h"
#include "mushaf/about_window.h"
#include "mushaf/main_menu.h"
#include "mushaf/page_zoom.h"
#include "mushaf/window_layout.h"
#include "search/search_window.h"
#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "window_fixture.h"

namespace velmora::testing {
namespace {

const std::string kAllah = "الله";

using MainWithTexts = WindowTest;

int LeftOf(Gtk::Fixed& parent, Gtk::Widget& child) {
    return parent.child_property_x(child).get_value();
}

InterfaceLanguageFiles Shipped(const std::string& code) {
    auto files = LoadInterfaceLanguage(VELMORA_SHIPPED_LANGUAGE_DIR "/", code);
    if (!files) throw std::runtime_error(files.error);
    return std::move(*files.value);
}

// What the window must show in one language, read from the shipped files.
void ExpectLanguageShown(TfrmMain& w, const InterfaceLanguageFiles& language,
                         const std::vector<ResultGroup>& englishResults) {
    const InterfaceTexts& t = language.texts;
    const bool rtl = t.TranslateText("ltr") == "rtl";
    SCOPED_TRACE(t.CurrentLanguage());

    // Captions, the nine panel rows and the translation row.
    EXPECT_EQ(w.lblPage.get_text(), t.TranslateText("Page:"));
    EXPECT_EQ(w.lblReciter.get_text(), t.TranslateText("Reciter:"));
    EXPECT_EQ(w.Label1.get_text(), t.TranslateText("Language:"));
    EXPECT_EQ(w.btnPlay.get_label(), t.TranslateText("Play"));
    EXPECT_EQ(w.btnPause.get_label(), t.TranslateText("Pause"));
    EXPECT_EQ(w.txtInterval.ItemText(0), t.TranslateText("No interval"));
    EXPECT_EQ(w.txtSurah.Items(), language.surahItems);
    const std::string surahName = w.lblSurahName.get_text();
    EXPECT_NE(surahName.find(SurahName(language.surahItems, w.State().CurrentSurah)), std::string::npos)
        << surahName;
    EXPECT_EQ(w.get_direction(), rtl ? Gtk::TEXT_DIR_RTL : Gtk::TEXT_DIR_LTR);
    EXPECT_EQ(w.Panel1.get_direction(), w.get_direction());
    EXPECT_EQ(w.TrackBar1.get_direction(), Gtk::TEXT_DIR_LTR);
    EXPECT_EQ(w.TrackBar2.get_direction(), Gtk::TEXT_DIR_LTR);
    const std::pair<Gtk::Label*, Gtk::Widget*> rows[] = {
        {&w.lblPage, &w.txtPage},         {&w.lblSurah, &w.txtSurah},     {&w.lblAyah, &w.txtAyah},
        {&w.lblJuz, &w.txtJuz},           {&w.lblReciter, &w.txtReciter}, {&w.lblRepeat, &w.txtRepeat},
        {&w.lblInterval, &w.txtInterval}, {&w.lblVolume, &w.TrackBar1},   {&w.lblPosition, &w.TrackBar2},
    };
    for (const auto& [label, control] : rows) {
        // Right to left, each caption stands to the right of its control.
        EXPECT_EQ(LeftOf(w.Panel1, *label) > LeftOf(w.Panel1, *control), rtl) << label->get_text();
    }

    // The search window: its captions, its direction and the renamed surah nodes.
    TfrmSearch& search = *w.frmSearch;
    EXPECT_EQ(search.get_title(), WithoutAccessKeys(t.TranslateText("Search")));
    EXPECT_EQ(search.btnClear.get_label(), t.TranslateText("Clear"));
    EXPECT_EQ(search.btnSave.get_label(), t.TranslateText("Save"));
    EXPECT_EQ(search.get_direction(), rtl ? Gtk::TEXT_DIR_RTL : Gtk::TEXT_DIR_LTR);
    const std::vector<ResultGroup> shown = search.Results();
    ASSERT_EQ(shown.size(), englishResults.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // English nodes read "number- name".
        const int surah = std::stoi(englishResults[i].text);
        EXPECT_EQ(shown[i].children, englishResults[i].children);
        EXPECT_EQ(shown[i].text, language.surahItems[surah - 1]);
    }
}

TEST_F(MainWithTexts, SwitchingToPersianAndBackRelabelsMirrorsAndRenamesTheShownResults) {
    UseShippedTexts();
    WriteFile("settings.ini", "[settings]\nLanguage=en\n");
    TfrmMain& w = Start();
    w.Search1Click();
    w.frmSearch->txtSearch.set_text(kAllah);
    w.frmSearch->btnSearch.clicked();
    RunPendingEvents();
    const std::vector<ResultGroup> english = w.frmSearch->Results();
    ASSERT_GT(english.size(), 50u);
    const std::string countsTitle = w.frmSearch->get_title();
    EXPECT_NE(countsTitle.find("Results in"), std::string::npos) << countsTitle;

    LanguageItem(w, "fa").activate();
    RunPendingEvents(100);
    const InterfaceLanguageFiles persian = Shipped("fa");
    ASSERT_NE(persian.texts.TranslateText("Page:"), "Page:");
    ExpectLanguageShown(w, persian, english);
    EXPECT_TRUE(LanguageItem(w, "fa").get_active());
    EXPECT_EQ(w.Label1.get_direction(), Gtk::TEXT_DIR_RTL);
    // The search window's top row is mirrored: the buttons stand left of the edit.
    EXPECT_GT(w.frmSearch->txtSearch.get_allocation().get_x(),
              w.frmSearch->btnSearch.get_allocation().get_x());
    // The page keeps its own direction: its scroll bar stays on the right.
    EXPECT_EQ(w.ScrollBox1.get_direction(), Gtk::TEXT_DIR_LTR);

    LanguageItem(w, "en").activate();
    RunPendingEvents(100);
    ExpectLanguageShown(w, Shipped("en"), english);
    EXPECT_EQ(w.frmSearch->Results().front().text, english.front().text);
    EXPECT_EQ(w.btnPlay.get_label(), "Play");
    EXPECT_TRUE(errors.empty());

    Finish();
    EXPECT_NE(ReadFile("settings.ini").find("Language=en\n"), std::string::npos);
}

// The main window with the shipped texts, started in English, and each
// shipped language applied from the menu in turn.
class MainInEveryLanguage : public WindowTest {
protected:
    TfrmMain& StartInEnglish() {
        UseShippedTexts();
        WriteFile("settings.ini", "[settings]\nLanguage=en\n");
        return Start();
    }
    template <typename Check>
    void InEachLanguage(TfrmMain& w, Check check) {
        for (const char* code : {"fr", "ar", "fa", "ur", "id", "tr", "en"}) {
            SCOPED_TRACE(code);
            LanguageItem(w, code).activate();
            RunPendingEvents(30);
            check();
        }
    }
};

// Alt and a letter opens a menu in every shipped language: the menus keep an
// access key of their own after the language is applied, and titles show none.
TEST_F(MainInEveryLanguage, EveryShippedLanguageKeepsTheMenusAccessKeys) {
    TfrmMain& w = StartInEnglish();
    InEachLanguage(w, [&] {
        std::set<guint> bar;
        for (Gtk::MenuItem* menu : {&w.File1, &w.View1, &w.Tools1, &w.Help1}) {
            const Glib::ustring label = menu->get_label();
            EXPECT_TRUE(menu->get_use_underline()) << label;
            const auto* accel = dynamic_cast<Gtk::AccelLabel*>(menu->get_child());
            ASSERT_NE(accel, nullptr) << label;
            const guint key = gtk_label_get_mnemonic_keyval(GTK_LABEL(accel->gobj()));
            EXPECT_NE(key, GDK_KEY_VoidSymbol) << label << " has no access key";
            EXPECT_TRUE(bar.insert(gdk_keyval_to_lower(key)).second) << label << " shares its access key";
        }
        for (Gtk::MenuItem* item : {&w.Play1, &w.Pause1, &w.Translation1, &w.Language1, &w.Search1,
                                    &w.Soundtranslation1, &w.About1}) {
            const auto* accel = dynamic_cast<Gtk::AccelLabel*>(item->get_child());
            ASSERT_NE(accel, nullptr);
            EXPECT_NE(gtk_label_get_mnemonic_keyval(GTK_LABEL(accel->gobj())), GDK_KEY_VoidSymbol)
                << item->get_label() << " has no access key";
        }
        for (const std::string& shown : {w.frmAbout->get_title().raw(), w.frmSearch->get_title().raw(),
                                         w.frmSearch->btnSearch.get_label().raw()}) {
            EXPECT_EQ(shown.find('&'), std::string::npos) << shown;
        }
    });
    EXPECT_EQ(w.File1.get_label(), "_File");
    EXPECT_TRUE(errors.empty());
    Finish();
}

// A language that cannot be applied is reported and changes nothing: the
// language in force keeps its texts, its mark in the menu and its setting.
TEST_F(MainWithTexts, ALanguageThatCannotBeAppliedLeavesTheMarkOnTheOneInForce) {
    // French and English as shipped, and a folder with lang.txt, so it is
    // listed, but without surah.txt.
    CopyShippedLanguage("fr");
    CopyShippedLanguage("en");
    WriteFile("Language/xx/lang.txt", ReadFile("Language/fr/lang.txt"));
    WriteFile("settings.ini", "[settings]\nLanguage=fr\n");
    TfrmMain& w = Start();
    ASSERT_TRUE(LanguageItem(w, "fr").get_active());
    const std::string page = w.lblPage.get_text();

    LanguageItem(w, "xx").activate();
    RunPendingEvents(50);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("surah.txt"), std::string::npos) << errors.front();
    EXPECT_TRUE(LanguageItem(w, "fr").get_active());
    EXPECT_FALSE(LanguageItem(w, "xx").get_active());
    EXPECT_EQ(w.lblPage.get_text(), page);

    // The French item marked again is French chosen again: nothing to do.
    LanguageItem(w, "fr").activate();
    RunPendingEvents(50);
    EXPECT_EQ(errors.size(), 1u);
    Finish();
    EXPECT_NE(ReadFile("settings.ini").find("Language=fr\n"), std::string::npos);
}

// The heading shows where the reader is, whole, in every shipped language:
// the longest names and the tallest scripts shrink it. Every surah is tried on
// the panel alone (side_panel_test.cpp); here the window shows one.
TEST_F(MainInEveryLanguage, TheHeadingShowsWholeForEverySurahInEveryLanguage) {
    TfrmMain& w = StartInEnglish();
    InEachLanguage(w, [&] {
        for (const int surah : {2}) {
            // The surah's last ayah has its longest number.
            const int last = SurahAyahCountOf(surah);
            w.ColorAyah(surah, last, 0, false, true);
            const std::string shown = w.lblSora.get_text();
            EXPECT_NE(shown.find(": " + std::to_string(last) + "\n"), std::string::npos) << shown;
            int width = 0, height = 0;
            w.lblSora.get_layout()->get_pixel_size(width, height);
            EXPECT_LE(width, 199) << shown;
            EXPECT_LE(height, 50) << shown;
            // And so do the facts of the information box.
            for (Gtk::Label* fact : {&w.lblSurahName, &w.lblSurahID, &w.lblAyaCount, &w.lblDescent,
                                     &w.lblSurahJuz, &w.lblRevelation}) {
                EXPECT_FALSE(fact->get_layout()->is_ellipsized()) << fact->get_text();
            }
        }
    });
    EXPECT_TRUE(errors.empty());
    Finish();
}

// The about window at its designed size shows its texts whole in every
// shipped language, in the designed font, as an ordinary window of its own
// that stands over the main window.
TEST_F(MainInEveryLanguage, TheAboutWindowShowsItsTextsWholeInEveryLanguage) {
    TfrmMain& w = StartInEnglish();
    w.About1.activate();
    RunPendingEvents(100);
    TfrmAbout& about = *w.frmAbout;
    ASSERT_TRUE(about.get_visible());
    EXPECT_EQ(about.get_type_hint(), Gdk::WINDOW_TYPE_HINT_NORMAL);
    EXPECT_EQ(about.get_transient_for(), &w);
    EXPECT_FALSE(about.get_skip_taskbar_hint()) << "with a task-bar entry of its own";
    EXPECT_FALSE(about.get_resizable());
    InEachLanguage(w, [&] {
        EXPECT_EQ(about.get_allocated_width(), 402);
        EXPECT_EQ(about.get_allocated_height(), 157);
        // Each text within the label's width and the room down to the next one.
        const struct {
            Gtk::Label* label;
            int room;
        } texts[] = {{&about.Label1, 19}, {&about.Label2, 29}, {&about.Label4, 45}, {&about.lblText, 39}};
        for (const auto& [label, room] : texts) {
            if (!label->get_visible()) continue;
            int width = 0, height = 0;
            label->get_layout()->get_pixel_size(width, height);
            EXPECT_LE(width, 197) << label->get_text();
            EXPECT_LE(height, room) << label->get_text();
            EXPECT_EQ(label->get_layout()->get_unknown_glyphs_count(), 0);
        }
        EXPECT_NE(about.lblText.get_text().raw().find("GNU GPL"), std::string::npos);
        // The designed font, as the main window has it.
        EXPECT_EQ(about.Label2.get_style_context()->get_font().to_string(),
                  w.lblPage.get_style_context()->get_font().to_string());
    });
    Finish();
}

// Each caption of the panel's rows shows whole beside its control, in every
// shipped language.
TEST_F(MainInEveryLanguage, EveryShippedLanguagesPanelCaptionsFitBesideTheirControls) {
    TfrmMain& w = StartInEnglish();
    InEachLanguage(w, [&] {
        const std::pair<Gtk::Label*, Gtk::Widget*> rows[] = {
            {&w.lblPage, &w.txtPage},         {&w.lblSurah, &w.txtSurah},     {&w.lblAyah, &w.txtAyah},
            {&w.lblJuz, &w.txtJuz},           {&w.lblReciter, &w.txtReciter}, {&w.lblRepeat, &w.txtRepeat},
            {&w.lblInterval, &w.txtInterval}, {&w.lblVolume, &w.TrackBar1},   {&w.lblPosition, &w.TrackBar2},
        };
        for (const auto& [label, control] : rows) {
            int text = 0, height = 0;
            label->get_layout()->get_pixel_size(text, height);
            const int labelLeft = LeftOf(w.Panel1, *label), controlLeft = LeftOf(w.Panel1, *control);
            // From the label's outer edge to the control's near edge.
            const int room = labelLeft < controlLeft ? controlLeft - labelLeft
                                                     : labelLeft + label->get_allocated_width() -
                                                           controlLeft - control->get_allocated_width();
            EXPECT_LE(text, room) << label->get_text();
            EXPECT_LE(text, label->get_allocated_width()) << label->get_text();
        }
    });
    Finish();
}

// The label a button shows its caption in.
Gtk::Label* CaptionOf(Gtk::Widget& widget) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) return label;
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
        for (Gtk::Widget* child : container->get_children()) {
            if (Gtk::Label* label = CaptionOf(*child)) return label;
        }
    }
    return nullptr;
}

// The style column of the recitations window's list, row by row.
std::vector<std::string> ShownStyles(TfrmRecitations& recitations) {
    std::vector<std::string> styles;
    GtkTreeModel* const model = gtk_tree_view_get_model(recitations.lstCatalogue.gobj());
    GtkTreeIter row;
    for (bool more = gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        gchar* style = nullptr;
        gtk_tree_model_get(model, &row, 1, &style, -1);
        styles.emplace_back(style != nullptr ? style : "");
        g_free(style);
    }
    return styles;
}

// What a reader sees of the player's buttons, the about window's link, the
// recitation styles and the zoom is whole and in the language chosen.
TEST_F(MainInEveryLanguage, ButtonsLinkStylesAndZoomShowWholeInTheLanguage) {
    std::string catalogue;
    for (const char* style : {"Murattal", "Mujawwad", "Muallim", "Translation", "Hadr", ""}) {
        catalogue += std::string("[R") + style + "]\nName=A reciter\nStyle=" + style +
                     "\nAddress=http://127.0.0.1:9/" + style + "/\n";
    }
    WriteFile("recitations.ini", catalogue);
    TfrmMain& w = StartInEnglish();
    w.About1.activate();
    w.GetRecitations1.activate();
    RunPendingEvents(100);
    const std::vector<std::string> englishStyles = ShownStyles(*w.frmRecitations);
    ASSERT_FALSE(englishStyles.empty());
    for (const std::string code : {"fr", "ar", "fa", "ur", "id", "tr", "en"}) {
        SCOPED_TRACE(code);
        LanguageItem(w, code).activate();
        RunPendingEvents(30);
        const InterfaceLanguageFiles language = Shipped(code);
        const InterfaceTexts& t = language.texts;
        // Play and Pause, Stop and Pause, Stop and Resume.
        for (const auto& [playing, paused] : {std::pair{false, false}, {true, false}, {true, true}}) {
            w.ShowPlayState(playing, paused);
            // The buttons make new labels for new captions, laid out at the next frame.
            RunPendingEvents(100);
            for (Gtk::Button* button : {&w.btnPause, &w.btnPlay}) {
                Gtk::Label* caption = CaptionOf(*button);
                ASSERT_NE(caption, nullptr);
                EXPECT_FALSE(caption->get_layout()->is_ellipsized()) << caption->get_text() << " is cut";
                EXPECT_LE(InWindow(w, *button).get_x() + button->get_allocated_width(),
                          InWindow(w, w.TrackBar2).get_x() + w.TrackBar2.get_allocated_width() + 3)
                    << caption->get_text() << " leaves the row";
            }
            EXPECT_GE(InWindow(w, w.btnPlay).get_x(),
                      InWindow(w, w.btnPause).get_x() + w.btnPause.get_allocated_width())
                << "the buttons overlap";
        }
        w.ShowPlayState(false, false);

        const std::string link = w.frmAbout->Label3.get_text();
        EXPECT_EQ(link.rfind(t.TranslateText("Update:") + " ", 0), 0u) << link;
        EXPECT_NE(link.find(kProductWebPage), std::string::npos) << link;
        if (code != "en") {
            EXPECT_EQ(link.find("Update"), std::string::npos) << link;
        }

        const std::vector<std::string> styles = ShownStyles(*w.frmRecitations);
        ASSERT_EQ(styles.size(), englishStyles.size());
        for (std::size_t i = 0; i < styles.size(); ++i) {
            EXPECT_EQ(styles[i], englishStyles[i].empty() ? "" : t.TranslateText(englishStyles[i]))
                << englishStyles[i];
            // A style no language knows, from the reader's own catalogue, stays as written.
            if (code == "ar" && englishStyles[i] != "Hadr" && !englishStyles[i].empty()) {
                EXPECT_NE(styles[i], englishStyles[i]);
            }
        }

        // The zoom shows in the View menu while it is not 100 %.
        const Glib::ustring actualSize = Mnemonic(t.TranslateText(kActualSizeCaption));
        EXPECT_EQ(w.ActualSize1.get_label(), actualSize);
        w.ZoomIn1.activate();
        RunPendingEvents(10);
        const std::string percent = std::to_string(ZoomPercent(w.Zoom()));
        const std::string zoomed = w.ActualSize1.get_label();
        EXPECT_EQ(zoomed.rfind(actualSize + " (", 0), 0u) << zoomed;
        EXPECT_NE(zoomed.find(percent), std::string::npos) << zoomed;
        w.ActualSize1.activate();
        RunPendingEvents(10);
        EXPECT_EQ(w.ActualSize1.get_label(), actualSize);
    }
    EXPECT_TRUE(errors.empty());
    Finish();
}

// A long translation, 2:282, at the designed size, larger and maximised:
// the memo shows a bar whenever the text goes on below it, its text keeps
// clear of the frame, and a taller window gives the memo more of its height.
// The translation selector shows the chosen name whole where there is room.
TEST_F(MainWithTexts, ALongTranslationShowsThereIsMoreAndTheNameShowsWhole) {
    UseShippedTexts();
    WriteFile("settings.ini", "[settings]\nLanguage=en\nSurah_id=2\nAyah_id=282\nShow_translation=1\n");
    TfrmMain& w = Start();
    RunPendingEvents(100);
    ASSERT_TRUE(w.MemoScroll.get_visible());
    struct Case {
        int width, height;
        bool nameWhole, goesOn;
    };
    const Case cases[] = {
        {752, 492 + kDesignedMenuHeight, false, true}, {900, 700, true, true}, {1600, 1000, true, false}};
    int lastMemoHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        w.resize(c.width, c.height);
        RunPendingEvents(250);
        Gtk::Scrollbar* bar = w.MemoScroll.get_vscrollbar();
        ASSERT_NE(bar, nullptr);
        const Glib::RefPtr<Gtk::Adjustment> adjustment = w.MemoScroll.get_vadjustment();
        const bool goesOn = adjustment->get_upper() > adjustment->get_page_size();
        EXPECT_EQ(goesOn, c.goesOn);
        if (goesOn) {
            // The bar stands beside the text, not over it, and not only under the pointer.
            EXPECT_TRUE(bar->get_mapped());
            EXPECT_FALSE(w.MemoScroll.get_overlay_scrolling());
            EXPECT_LE(InWindow(w, w.txtTranslation).get_x() + w.txtTranslation.get_allocated_width(),
                      InWindow(w, *bar).get_x());
        }
        // The first letter stands clear of the memo's left edge.
        Gdk::Rectangle first;
        w.txtTranslation.get_iter_location(w.txtTranslation.get_buffer()->begin(), first);
        int x = 0, y = 0;
        w.txtTranslation.buffer_to_window_coords(Gtk::TEXT_WINDOW_WIDGET, first.get_x(), first.get_y(), x, y);
        EXPECT_GE(x, 4);
        EXPECT_GE(y, 2);
        const int memoHeight = w.MemoScroll.get_allocated_height();
        EXPECT_GE(memoHeight, lastMemoHeight);
        lastMemoHeight = memoHeight;
        // The page area keeps at least its designed height beside a taller memo.
        if (memoHeight > kMemoHeight) {
            EXPECT_GE(w.ScrollBox1.get_allocated_height(), kDesignedPageAreaHeight);
        }
        // The name's own width, beside which the selector's frame and arrow stand.
        int minimum = 0, natural = 0;
        w.txtTrans.get_child()->get_preferred_width(minimum, natural);
        if (c.nameWhole) {
            EXPECT_GE(w.txtTrans.get_child()->get_allocated_width(), natural)
                << w.txtTrans.Text() << " is cut";
        }
        EXPECT_LE(InWindow(w, w.txtTrans).get_x() + w.txtTrans.get_allocated_width(),
                  InWindow(w, w.ScrollBox1).get_x() + w.ScrollBox1.get_allocated_width());
    }
    EXPECT_GT(lastMemoHeight, kMemoHeight);
    EXPECT_TRUE(errors.empty());
    Finish();
}

// The lines of a shipped translation file, read without the program's code.
std::vector<std::string> ShippedTranslation(const std::string& folderAndFile) {
    std::ifstream in(std::string(VELMORA_SHIPPED_TRANSLATION_DIR "/") + folderAndFile, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The memo never shows another ayah's translation: a remembered translation
// that is no longer there leaves it empty, on the first mark and the next.
TEST_F(MainWithTexts, WithoutAChosenTranslationTheMemoShowsNothing) {
    UseShippedTexts();
    WriteFile("settings.ini",
              "[settings]\nLanguage=en\nSurah_id=5\nAyah_id=55\nTranslation_name=Gone\nShow_translation=1\n");
    TfrmMain& w = Start();
    const auto memo = [&] { return std::string(w.txtTranslation.get_buffer()->get_text()); };
    EXPECT_EQ(w.txtTrans.Text(), "");
    EXPECT_EQ(w.State().CurrentAyahIndex, *AyahIndexOf(w.Tables(), 5, 55));
    EXPECT_EQ(memo(), "");
    Choose(w.txtAyah, 55);
    EXPECT_EQ(memo(), "");
    // Choosing the translation shows the marked ayah's line.
    Choose(w.txtTrans, 0);
    EXPECT_EQ(memo(), ShippedTranslation("en/saheeh_international.txt")[w.State().CurrentAyahIndex - 1]);
    EXPECT_TRUE(errors.empty());
    Finish();
}

TEST_F(MainWithTexts, TheMemoShowsTheMarkedAyahsLineInTheChosenTranslation) {
    UseShippedTexts();
    WriteFile("settings.ini", "[settings]\nLanguage=en\nSurah_id=5\nAyah_id=55\n");
    TfrmMain& w = Start();
    const std::vector<std::string> english = ShippedTranslation("en/saheeh_international.txt");
    const std::vector<std::string> urdu = ShippedTranslation("ur/maududi.txt");
    ASSERT_EQ(english.size(), 6236u);
    ASSERT_EQ(urdu.size(), 6236u);
    const auto memo = [&] { return std::string(w.txtTranslation.get_buffer()->get_text()); };

    // The remembered default: English, its only translation, hidden until asked for.
    EXPECT_EQ(w.txtLang.Text(), "English");
    EXPECT_EQ(w.txtTrans.Text(), "Saheeh International");
    const int index = w.State().CurrentAyahIndex;
    EXPECT_EQ(memo(), english[index - 1]);
    EXPECT_FALSE(w.MemoScroll.get_visible());
    w.Translation1.activate();
    RunPendingEvents();
    EXPECT_TRUE(w.MemoScroll.get_visible());
    EXPECT_TRUE(w.txtLang.get_visible());
    EXPECT_EQ(w.Translation1.get_label(), "Hide _translation");

    // Another language: its own name in the list, its direction from its properties.
    const int urduItem = w.txtLang.FindIgnoringCase(*LanguageNameOf(w.Tables(), "ur"));
    ASSERT_GE(urduItem, 0);
    Choose(w.txtLang, urduItem);
    EXPECT_EQ(w.txtTrans.Items(), std::vector<std::string>{"ابوالاعلیٰ مودودی"});
    EXPECT_EQ(memo(), urdu[index - 1]);
    EXPECT_EQ(w.txtTranslation.get_direction(), Gtk::TEXT_DIR_RTL);

    // The line follows the mark; the basmala mark shows the first line.
    Choose(w.txtSurah, 1);
    Choose(w.txtAyah, 254);
    EXPECT_EQ(memo(), urdu[*AyahIndexOf(w.Tables(), 2, 255) - 1]);
    w.ColorAyah(2, 1, 0, true, true);
    EXPECT_EQ(memo(), urdu[0]);
    Choose(w.txtLang, w.txtLang.FindIgnoringCase("English"));
    EXPECT_EQ(memo(), english[0]);
    EXPECT_EQ(w.txtTranslation.get_direction(), Gtk::TEXT_DIR_LTR);
    EXPECT_TRUE(errors.empty());

    w.Translation1.activate();
    RunPendingEvents();
    EXPECT_FALSE(w.MemoScroll.get_visible());
    EXPECT_EQ(w.Translation1.get_label(), "Show _translation");
}

TEST_F(MainWithTexts, TheTranslationScopeSearchesTheChosenTranslationInItsDirection) {
    UseShippedTexts();
    WriteFile("settings.ini", "[settings]\nLanguage=en\nSearch_scope=translation\n");
    TfrmMain& w = Start();
    const std::vector<std::string> urdu = ShippedTranslation("ur/maududi.txt");
    Choose(w.txtLang, w.txtLang.FindIgnoringCase(*LanguageNameOf(w.Tables(), "ur")));
    w.Search1Click();
    // A word of 1:1 in the Urdu translation, typed with the letters Urdu writes.
    const std::string word = urdu[0].substr(0, urdu[0].find(' '));
    w.frmSearch->txtSearch.set_text(word);
    w.frmSearch->btnSearch.clicked();
    RunPendingEvents();
    const std::vector<ResultGroup> shown = w.frmSearch->Results();
    ASSERT_FALSE(shown.empty()) << word;
    EXPECT_EQ(shown[0].children[0], "1- " + urdu[0]);
    EXPECT_EQ(w.frmSearch->txtSearch.get_text(), word);
    EXPECT_EQ(w.frmSearch->TreeView1.get_direction(), Gtk::TEXT_DIR_RTL);

    // Without a chosen translation there is nothing to search.
    w.txtTrans.SelectNone();
    w.frmSearch->btnSearch.clicked();
    EXPECT_TRUE(w.frmSearch->Results().empty());
    EXPECT_TRUE(errors.empty());
}

// The entries of the search window's scope choice, in order.
std::vector<std::string> ScopeEntries(TfrmSearch& search) {
    std::vector<std::string> texts;
    for (const Gtk::TreeRow& row : search.cmbScope.get_model()->children()) {
        Glib::ustring text;
        row.get_value(0, text);
        texts.push_back(text);
    }
    return texts;
}

// Ayahs whose line holds the word in any letter case, counted without the search code.
int AyahsHolding(const std::vector<std::string>& lines, const std::string& lowerCaseWord) {
    int ayahs = 0;
    for (std::string line : lines) {
        for (char& c : line) c = static_cast<char>(g_ascii_tolower(c));
        if (line.find(lowerCaseWord) != std::string::npos) ++ayahs;
    }
    return ayahs;
}

// With the Russian translation shown, the reader of an English interface can
// still search the English one; the main window goes on showing the Russian.
TEST_F(MainWithTexts, TheSearchScopeNamesTheTranslationAndOffersThoseOfTheInterfaceLanguage) {
    UseShippedTexts();
    WriteFile("settings.ini", "[settings]\nLanguage=en\nShow_translation=1\nSurah_id=1\nAyah_id=1\n");
    TfrmMain& w = Start();
    Choose(w.txtLang, w.txtLang.FindIgnoringCase(*LanguageNameOf(w.Tables(), "ru")));
    RunPendingEvents();
    const std::string russian = w.txtTrans.Text();
    const auto memo = [&] { return std::string(w.txtTranslation.get_buffer()->get_text()); };
    const std::string shownLine = memo();
    ASSERT_EQ(shownLine, ShippedTranslation("ru/kuliev.txt")[0]);
    w.Search1Click();
    TfrmSearch& search = *w.frmSearch;
    EXPECT_EQ(ScopeEntries(search), (std::vector<std::string>{"Arabic text", "Translation: " + russian,
                                                              "Translation: Saheeh International"}));

    search.cmbScope.set_active(1);
    search.txtSearch.set_text("Merciful");
    search.btnSearch.clicked();
    RunPendingEvents();
    EXPECT_EQ(std::string(search.get_title()), "Search - 0 Results in 0 Ayas");

    search.cmbScope.set_active(2);
    search.btnSearch.clicked();
    RunPendingEvents();
    const int english = AyahsHolding(ShippedTranslation("en/saheeh_international.txt"), "merciful");
    EXPECT_GT(english, 100);
    int found = 0;
    for (const ResultGroup& group : search.Results()) found += static_cast<int>(group.children.size());
    EXPECT_EQ(found, english);
    EXPECT_EQ(w.txtTrans.Text(), russian);
    EXPECT_EQ(memo(), shownLine);
    EXPECT_EQ(w.State().TranslationList.at(0), shownLine);

    // Showing the English translation names it, and offers it only once.
    Choose(w.txtLang, w.txtLang.FindIgnoringCase("English"));
    RunPendingEvents();
    EXPECT_EQ(ScopeEntries(search),
              (std::vector<std::string>{"Arabic text", "Translation: Saheeh International"}));
    EXPECT_EQ(search.cmbScope.get_active_row_number(), 1);

    // A French interface offers the French translation, in French.
    LanguageItem(w, "fr").activate();
    RunPendingEvents();
    const std::string translation = w.TranslateText("Translation");
    EXPECT_EQ(ScopeEntries(search), (std::vector<std::string>{w.TranslateText("Arabic text"),
                                                              translation + ": Saheeh International",
                                                              translation + ": Muhammad Hamidullah"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWithTexts, AFirstStartSearchesWithLetterFormsIgnoredAndKeepsTheChoiceMade) {
    TfrmMain& w = Start();
    EXPECT_TRUE(w.frmSearch->chkIgnoreLetterForms.get_active());
    w.frmSearch->txtSearch.set_text("إبراهيم");
    w.frmSearch->btnSearch.clicked();
    RunPendingEvents();
    EXPECT_FALSE(w.frmSearch->Results().empty()) << "the word as it is spelt is found";
    w.frmSearch->chkIgnoreLetterForms.set_active(false);
    Finish();
    EXPECT_FALSE(Start().frmSearch->chkIgnoreLetterForms.get_active());
}

TEST_F(MainWithTexts, ASearchHitOpenedWhileNothingPlaysIsMarkedOnItsPage) {
    TfrmMain& w = Start();
    TfrmSearch& search = *w.frmSearch;
    w.Search1Click();
    // The Throne Verse's opening words are found twice: 2:255 and 3:2.
    const std::string query = "الله لا اله الا هو الحي القيوم";
    search.txtSearch.set_text(query);
    search.btnSearch.clicked();
    RunPendingEvents();
    const std::vector<ResultGroup> shown = search.Results();
    ASSERT_EQ(shown.size(), 2u);

    const Gtk::TreeModel::Path hit("1:0");
    search.TreeView1.expand_to_path(hit);
    search.TreeView1.get_selection()->select(hit);
    search.TreeView1.row_activated(hit, *search.TreeView1.get_column(0));
    RunPendingEvents();

    const MainState& s = w.State();
    EXPECT_EQ(s.CurrentSurah, 3);
    EXPECT_EQ(s.CurrentAyah, 2);
    EXPECT_EQ(s.CurrentAyahIndex, *AyahIndexOf(w.Tables(), 3, 2));
    EXPECT_EQ(w.txtSurah.SelectedIndex(), 2);
    EXPECT_EQ(w.txtAyah.Text(), "2");
    EXPECT_EQ(w.txtPage.Text(), w.Tables().TXTPAGENO[s.CurrentAyahIndex - 1]);
    EXPECT_FALSE(s.IsPlaying);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
