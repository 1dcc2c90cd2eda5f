// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/interface_languages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/reference_tables.h"
#include "tests/corpus_once.h"
#include "tests/temp_folder.h"

namespace velmora {

// Tests how interface languages are found, loaded and applied to the window. Folders with a
// lang.txt become menu items, a stored setting or the locale name picks one, and
// LoadInterfaceLanguage turns that folder's lang.txt and surah.txt into one result or one error.
// The later tests cover what follows from a language: state captions, the places of fixed texts,
// and left edges that depend on the direction. Many inputs use marked lines such as "L47", so a
// shown text tells which line it came from. PrintTo stands in the item's own namespace, where
// GoogleTest finds it by argument-dependent lookup and prints readable items when a comparison
// fails.
void PrintTo(const LanguageMenuItem& item, std::ostream* out) {
    *out << item.caption << " [" << item.folder << "]";
}

namespace {

using test::TempFolder;

using test::Corpus;

// The menu caption of a language code: "&" and the language's own name.
std::string Caption(const std::string& code) {
    // The value() call needs a code the corpus has a name for; a code without one would throw here
    // instead of giving a caption.
    return std::string("&").append(LanguageNameOf(Corpus(), code).value());
}

// A lang.txt whose line k reads "L<k>", with the direction on line 0.
std::string MarkedLang(const std::string& direction) {
    std::string text = direction + "\n";
    for (std::size_t k = 1; k < kLangLineCount; ++k) text.append("L").append(std::to_string(k)).append("\n");
    return text;
}

// Numbers the lines from 1, as surahs are numbered, and ends each with a line feed: Names(2) is
// "Name 1\nName 2\n".
std::string Names(int count, const std::string& prefix = "Name ") {
    std::string text;
    for (int i = 1; i <= count; ++i) text.append(prefix).append(std::to_string(i)).append("\n");
    return text;
}

// --- The Language menu -----------------------------------------------------

TEST(LanguageMenuTest, FoldersWithLangTxtBecomeItemsNamedInTheirLanguage) {
    const TempFolder dir;
    // One direction line is enough for a folder to be listed; a full table is not needed. The
    // first two characters of the folder name choose the caption, so "pt_BR" is shown under the
    // name of pt.
    for (const char* folder : {"en", "fa", "pt_BR", "EN_gb", "xx"})
        dir.Write(std::string(folder) + "/lang.txt", "ltr\n");
    dir.MakeFolder("de");  // no lang.txt: not a language
    // The hidden folder does hold a lang.txt and is still left out, so the dot in its name
    // decides. The next entry lies directly in the language folder and must be skipped too.
    dir.Write(".hidden/lang.txt", "ltr\n");
    dir.Write("loose.txt", "not a folder");

    std::vector<LanguageMenuItem> items = ScanInterfaceLanguages(Corpus(), dir.Dir());
    // The scan order is not part of what is tested, but the vectors are compared place by place,
    // so the items are sorted first. Bytes are compared, and capitals come before small letters:
    // "EN_gb" stands ahead of "en".
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.folder < b.folder; });
    const std::vector<LanguageMenuItem> expected = {
        {"&English", "EN_gb"},  // the code is matched without regard to case
        {"&English", "en"},       {"&فارسی", "fa"},
        {Caption("pt"), "pt_BR"}, {"&xx", "xx"},  // no such code: the two characters themselves
    };
    EXPECT_EQ(items, expected);
}

TEST(LanguageMenuTest, MissingLanguageFolderGivesNoItems) {
    const TempFolder dir;
    // The "Language/" folder was not created. An installation without it must give an empty menu
    // and not a failure.
    EXPECT_TRUE(ScanInterfaceLanguages(Corpus(), dir.Path("Language/")).empty());
}

TEST(LanguageMenuTest, StartupNamePrefersTheStoredSetting) {
    // An empty stored setting still counts as stored: it wins over the locale name and gives "".
    // Only nullopt, where nothing was stored, lets the second argument through, and a null pointer
    // there becomes an empty name.
    EXPECT_EQ(StartupLanguageName(std::string("fa"), "en_US.UTF-8"), "fa");
    EXPECT_EQ(StartupLanguageName(std::string(""), "en_US.UTF-8"), "");
    EXPECT_EQ(StartupLanguageName(std::nullopt, "en_US.UTF-8"), "en_US.UTF-8");
    EXPECT_EQ(StartupLanguageName(std::nullopt, nullptr), "");
}

TEST(LanguageMenuTest, ChoiceMarksTheExactItemOrFallsBackToEnglish) {
    // The marked value is an index into this vector, so the order matters: "ur" gives 2, and the
    // fall back to English gives 1.
    const std::vector<LanguageMenuItem> items = {{"&فارسی", "fa"}, {"&English", "en"}, {"&اردو", "ur"}};
    const std::vector<LanguageMenuItem> noEnglish = {{"&فارسی", "fa"}};
    // A null items pointer stands for an empty menu. That differs from noEnglish, where items
    // exist but none is English: there the name still becomes "en" with nothing to mark, while an
    // empty menu leaves the requested name alone.
    const struct {
        const std::vector<LanguageMenuItem>* items;
        std::string requested;
        std::string name;
        std::optional<std::size_t> marked;
    } cases[] = {
        {&items, "fa", "fa", 0},
        {&items, "ur", "ur", 2},
        {&items, "FA", "en", 1},           // exact comparison
        {&items, "en_US.UTF-8", "en", 1},  // a locale name matches only a folder of that name
        {&items, "", "en", 1},             // no setting and LANG unset
        {&noEnglish, "de", "en", std::nullopt},
        {nullptr, "de", "de", std::nullopt},  // no items: the name is used unchanged
    };
    const std::vector<LanguageMenuItem> none;
    for (const auto& c : cases) {
        const LanguageChoice choice = ChooseLanguage(c.items ? *c.items : none, c.requested);
        EXPECT_EQ(choice.name, c.name) << c.requested;
        EXPECT_EQ(choice.marked, c.marked) << c.requested;
    }
}

// --- surah.txt -------------------------------------------------------------

TEST(SurahNamesTest, ByteOrderMarkAndQuestionMarksOfTheFirstLineAreRemoved) {
    // The plain list is checked by its ends first, because its items then serve as the expected
    // result for the damaged first lines below.
    const std::string plain = Names(114);
    const std::vector<std::string> expected = SurahItemsFromText(plain);
    ASSERT_EQ(expected.size(), 114u);
    EXPECT_EQ(expected.front(), "1- Name 1");
    EXPECT_EQ(expected.back(), "114- Name 114");
    EXPECT_EQ(SurahItemsFromText("\xEF\xBB\xBF" + plain), expected);
    EXPECT_EQ(SurahItemsFromText("?Name ?1?" + plain.substr(plain.find('\n'))), expected);
    EXPECT_EQ(SurahItemsFromText("\xEF\xBB\xBF?Name 1" + plain.substr(plain.find('\n'))), expected);

    // Only the first line is cleaned.
    std::string questions = plain;
    questions.replace(questions.find("Name 2"), 6, "Name ?2");
    EXPECT_EQ(SurahItemsFromText(questions)[1], "2- Name ?2");
}

TEST(SurahNamesTest, LineEndsOfEveryKindAreRead) {
    std::string crlf;
    // Odd lines end in "\r\n" and even ones in a lone "\r". If the pair were read as two line
    // ends, an empty line would follow each odd name and shift the names after it.
    for (int i = 1; i <= 114; ++i) crlf += "Name " + std::to_string(i) + (i % 2 ? "\r\n" : "\r");
    EXPECT_EQ(SurahItemsFromText(crlf), SurahItemsFromText(Names(114)));
}

TEST(SurahNamesTest, TheSelectorAlwaysGetsAllSurahs) {
    // Too short: the missing names are the English ones.
    const std::vector<std::string> shortList = SurahItemsFromText(Names(2));
    // The size is asserted before indexing, because a shorter vector would make the accesses below
    // read past its end.
    ASSERT_EQ(shortList.size(), 114u);
    EXPECT_EQ(shortList[1], "2- Name 2");
    EXPECT_EQ(shortList[2], "3- " + SurahName(SurahItems(), 3));
    EXPECT_EQ(shortList[113], "114- " + SurahName(SurahItems(), 114));

    // Too long, or with empty lines: only 114 items, none without a name.
    const std::vector<std::string> longList = SurahItemsFromText(Names(120) + "\n\n");
    ASSERT_EQ(longList.size(), 114u);
    EXPECT_EQ(longList[113], "114- Name 114");
    EXPECT_EQ(SurahItemsFromText("\n" + Names(113, "N"))[0], "1- " + SurahName(SurahItems(), 1));
    EXPECT_EQ(SurahItemsFromText("").size(), 114u);
}

TEST(InterfaceLanguageLoadTest, BothFilesAreReadOrNothingIsApplied) {
    const TempFolder dir;
    dir.Write("fa/lang.txt", MarkedLang("rtl"));
    dir.Write("fa/surah.txt", Names(114));
    // Each of these two folders lacks one of the files, so a load must fail even though the other
    // file is good.
    dir.Write("nosurah/lang.txt", MarkedLang("ltr"));
    dir.Write("nolang/surah.txt", Names(114));

    const Outcome<InterfaceLanguageFiles> fa = LoadInterfaceLanguage(dir.Dir(), "fa");
    ASSERT_TRUE(fa) << fa.error;
    EXPECT_EQ(fa.value->texts.CurrentLanguage(), "fa");
    EXPECT_EQ(fa.value->texts.TranslateText("ltr"), "rtl");
    EXPECT_EQ(fa.value->texts.TranslateText("Search"), "L47");
    EXPECT_EQ(fa.value->surahItems[0], "1- Name 1");

    const struct {
        std::string name;
        std::string file;
    } failures[] = {
        {"nosurah", "nosurah/surah.txt"},
        {"nolang", "nolang/lang.txt"},
        {"absent", "absent/lang.txt"},
    };
    // In "absent" both files are missing and the error must name lang.txt. In "nosurah" lang.txt
    // loads well, yet the whole result is still a failure.
    for (const auto& c : failures) {
        const Outcome<InterfaceLanguageFiles> loaded = LoadInterfaceLanguage(dir.Dir(), c.name);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(loaded.error.find(dir.Path(c.file)), std::string::npos) << loaded.error;
    }
}

// Language files from other programs: whatever their bytes, every text comes
// out valid UTF-8, and each file that was not UTF-8 is named once.
TEST(InterfaceLanguageLoadTest, FilesThatAreNotUtf8AreRepairedAndNamed) {
    const std::string lang = MarkedLang("ltr");
    const std::string names = Names(114);
    const std::string latin1Lang = "ltr\nR\xE9sum\xE9\n" + lang.substr(lang.find("L2"));
    const struct {
        std::string what;
        std::string langBytes;
        std::string surahBytes;
        std::vector<std::string> namedFiles;  // the files the notices name
        std::string resume;                   // what the lookup gives for "Res&ume"
        std::string firstSurah;
    } cases[] = {
        {"both UTF-8", lang, names, {}, "L1", "1- Name 1"},
        {"lang.txt in Latin-1", latin1Lang, names, {"lang.txt"}, "R\uFFFDsum\uFFFD", "1- Name 1"},
        {"surah.txt in Latin-1",
         lang,
         "Al-F\xE2tiha\n" + names.substr(names.find('\n') + 1),
         {"surah.txt"},
         "L1",
         "1- Al-F\uFFFDtiha"},
        {"cut off inside a character", lang + "\xD8", "N\xD8", {"lang.txt", "surah.txt"}, "L1", "1- N\uFFFD"},
        {"binary",
         std::string("\x00\xFF\x80\x00", 4),
         std::string("\xFF\x00\xFE", 3),
         {"lang.txt", "surah.txt"},
         "Res&ume",
         "1- \uFFFD\uFFFD\uFFFD"},
        {"UTF-16 with its mark",
         "\xFF\xFE" + std::string("l\0t\0r\0\n\0R\0\xE9\0", 12),
         names,
         {"lang.txt"},
         "R\xC3\xA9",
         "1- Name 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder dir;
        dir.Write("xx/lang.txt", c.langBytes);
        dir.Write("xx/surah.txt", c.surahBytes);
        const Outcome<InterfaceLanguageFiles> loaded = LoadInterfaceLanguage(dir.Dir(), "xx");
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.value->texts.TranslateText("Res&ume"), c.resume);
        EXPECT_EQ(loaded.value->surahItems.front(), c.firstSurah);
        for (const std::string& item : loaded.value->surahItems) EXPECT_TRUE(IsUtf8(item)) << item;
        for (std::size_t k = 1; k < kLangLineCount; ++k) {
            EXPECT_TRUE(IsUtf8(loaded.value->texts.TranslateText(kEnglishLangLines[k]))) << k;
        }
        // One notice is expected for each file that was not UTF-8, lang.txt before surah.txt. The
        // size is asserted because the loop indexes the notices by the expected names.
        ASSERT_EQ(loaded.value->notices.size(), c.namedFiles.size());
        for (std::size_t i = 0; i < c.namedFiles.size(); ++i) {
            EXPECT_NE(loaded.value->notices[i].find(dir.Path("xx/" + c.namedFiles[i])), std::string::npos)
                << loaded.value->notices[i];
        }
    }
}

// Opening a FIFO for reading normally blocks until something opens it for writing. A loader that
// opened it so would hang this test rather than fail it.
TEST(InterfaceLanguageLoadTest, AFifoOrAFolderInPlaceOfAFileIsAFailureNotAWait) {
    const TempFolder dir;
    dir.MakeFolder("fifo");
    // Creates a folder with the very name of the file, and its parent "folder" with it; the
    // lang.txt written there later is good, so the load gets as far as surah.txt.
    dir.MakeFolder("folder/surah.txt");
    ASSERT_EQ(mkfifo(dir.Path("fifo/lang.txt").c_str(), 0600), 0);
    dir.Write("folder/lang.txt", MarkedLang("ltr"));
    dir.Write("fifosurah/lang.txt", MarkedLang("ltr"));
    // mkfifo does not create parent folders, so the lang.txt has to be written into "fifosurah"
    // first.
    ASSERT_EQ(mkfifo(dir.Path("fifosurah/surah.txt").c_str(), 0600), 0);
    const struct {
        std::string name, file, reason;
    } cases[] = {
        {"fifo", "fifo/lang.txt", "it is not a regular file"},
        {"folder", "folder/surah.txt", "it is a folder"},
        {"fifosurah", "fifosurah/surah.txt", "it is not a regular file"},
    };
    for (const auto& c : cases) {
        const Outcome<InterfaceLanguageFiles> loaded = LoadInterfaceLanguage(dir.Dir(), c.name);
        ASSERT_FALSE(loaded) << c.name;
        EXPECT_NE(loaded.error.find(dir.Path(c.file)), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << loaded.error;
    }
}

// Names and captions of thousands of characters are cut for display; a
// lang.txt of such lines still reads its direction from the end of line 0.
TEST(InterfaceLanguageLoadTest, VeryLongNamesAndCaptionsAreCut) {
    const TempFolder dir;
    const std::string huge(200'000, 'x');
    std::string lang = huge + "rtl\n";
    for (std::size_t k = 1; k < kLangLineCount; ++k) lang += huge + "\n";
    std::string names;
    for (int i = 0; i < 114; ++i) names += huge + "\n";
    dir.Write("xx/lang.txt", lang);
    dir.Write("xx/surah.txt", names);
    const Outcome<InterfaceLanguageFiles> loaded = LoadInterfaceLanguage(dir.Dir(), "xx");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->texts.TranslateText("ltr"), "rtl");
    const std::string caption = loaded.value->texts.TranslateText("Search");
    // A loose bound: it tells a cut caption from the 200,000 bytes in the file without fixing the
    // exact length.
    EXPECT_LT(caption.size(), 1000u);
    EXPECT_TRUE(caption.ends_with("\u2026"));
    // The limit counts the ellipsis but not the "1- " in front: kLongestSurahName - 1 letters are
    // kept and the ellipsis is the last character.
    EXPECT_EQ(loaded.value->surahItems[0], "1- " + std::string(kLongestSurahName - 1, 'x') + "\u2026");
}

// --- Applying a language ---------------------------------------------------

TEST(ChangeLanguageTest, TranslatorCreditIsHiddenOnlyForEn) {
    // The comparison is exact, so "EN" and "en_US" show the credit although they are English too.
    EXPECT_FALSE(ShowsTranslatorCredit("en"));
    for (const char* name : {"EN", "en_US", "fa", ""}) EXPECT_TRUE(ShowsTranslatorCredit(name)) << name;
}

TEST(ChangeLanguageTest, StateCaptionsFollowPausePlayAndTheMemo) {
    // The menu keys carry the "&" of their shortcut and the button keys do not, so both forms are
    // needed for each state. The last two cases set paused against the other two flags, which
    // shows that the pause captions follow it alone.
    const struct {
        bool paused, playing, memoVisible;
        StateCaptionKeys keys;
    } cases[] = {
        {false, false, false, {"Pa&use", "Pause", "&Play", "Play", "Show &translation"}},
        {true, true, true, {"Res&ume", "Resume", "&Stop", "Stop", "Hide &translation"}},
        {true, false, false, {"Res&ume", "Resume", "&Play", "Play", "Show &translation"}},
        {false, true, true, {"Pa&use", "Pause", "&Stop", "Stop", "Hide &translation"}},
    };
    for (const auto& c : cases) {
        const StateCaptionKeys keys = StateCaptionKeysFor(c.paused, c.playing, c.memoVisible);
        // Names a failing case by its three flags, so "100" means paused, not playing and memo
        // hidden.
        const std::string state =
            std::to_string(c.paused) + std::to_string(c.playing) + std::to_string(c.memoVisible);
        EXPECT_EQ(keys.pauseMenu, c.keys.pauseMenu) << state;
        EXPECT_EQ(keys.pauseButton, c.keys.pauseButton) << state;
        EXPECT_EQ(keys.playMenu, c.keys.playMenu) << state;
        EXPECT_EQ(keys.playButton, c.keys.playButton) << state;
        EXPECT_EQ(keys.translationMenu, c.keys.translationMenu) << state;
    }
}

TEST(ChangeLanguageTest, EveryFixedTextPlaceHasAKeyAndEveryFixedKeyAPlace) {
    const TempFolder dir;
    // With marked lines a known key cannot come back as itself, while an unknown text comes back
    // unchanged. A place whose key is misspelt therefore shows up as an equality in the loop
    // below.
    dir.Write("marked/lang.txt", MarkedLang("ltr"));
    InterfaceTexts texts;
    ASSERT_EQ(texts.LoadLanguage(dir.Dir(), "marked"), std::nullopt);

    std::set<std::string_view> placedKeys;
    for (const FixedTextPlace& place : FixedTextPlaces()) {
        EXPECT_NE(texts.TranslateText(place.key), place.key) << place.control << " shows no key";
        // An item index of zero or more belongs to the Item slot and to no other; the other slots
        // must carry a negative one.
        EXPECT_EQ(place.slot == TextSlot::Item, place.item >= 0) << place.control;
        // The set keeps views and not copies, so the characters of the keys have to outlive the
        // loop.
        placedKeys.insert(place.key);
    }
    // Lines 15 (lblJuz) and 21 to 60, and the two joined pairs, are fixed texts.
    for (std::size_t k = 21; k <= 60; ++k)
        EXPECT_TRUE(placedKeys.contains(kEnglishLangLines[k])) << "line " << k;
    for (std::string_view key : {kEnglishLangLines[15], kTranslatorCredit, AboutNoticeOfThisBuild()}) {
        EXPECT_TRUE(placedKeys.contains(key)) << key;
    }
    // The window title has its own line in lang.txt but must not be listed among the fixed places.
    EXPECT_FALSE(placedKeys.contains(kMainWindowTitle));
}

TEST(ChangeLanguageTest, ReadingTestsForLtrAndPositionsTestForRtl) {
    const struct {
        std::string direction;
        bool leftToRight;
        bool mirrored;
    } cases[] = {
        {"ltr", true, false},
        {"rtl", false, true},
        // Neither: reads right to left, yet the positions stay unmirrored.
        {"rt ", false, false},
        {"RTL", false, false},
        {"", false, false},
    };
    // The two functions are not opposites: each compares with its own word, so a damaged direction
    // makes both false. The quotes in the message make an empty direction or a trailing blank
    // visible.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadsLeftToRight(c.direction), c.leftToRight) << "'" << c.direction << "'";
        EXPECT_EQ(MirrorsPositions(c.direction), c.mirrored) << "'" << c.direction << "'";
    }
}

TEST(ChangeLanguageTest, TranslationRowIsPlacedFromTheLeftOrMirroredFromTheRight) {
    // From the left, each control starts after the one before: 13, 13 + 60 + 10 = 83, 83 + 150 +
    // 30 = 263, 263 + 80 + 10 = 353. Mirrored, a left edge is 600 minus the unmirrored edge minus
    // the control's own width: 600 - 13 - 60 = 527 and 600 - 353 - 200 = 47.
    const TranslationRowWidths widths{
        .scrollBox = 600, .label1 = 60, .txtLang = 150, .label2 = 80, .txtTrans = 200};
    const struct {
        std::string direction;
        TranslationRowPlacement lefts;
    } cases[] = {
        {"ltr", {13, 83, 263, 353}},
        {"rtl", {527, 367, 257, 47}},
        {"rt ", {13, 83, 263, 353}},
    };
    for (const auto& c : cases) {
        const TranslationRowPlacement lefts = TranslationRowPositions(c.direction, widths);
        EXPECT_EQ(lefts.label1, c.lefts.label1) << c.direction;
        EXPECT_EQ(lefts.txtLang, c.lefts.txtLang) << c.direction;
        EXPECT_EQ(lefts.label2, c.lefts.label2) << c.direction;
        EXPECT_EQ(lefts.txtTrans, c.lefts.txtTrans) << c.direction;
    }
}

TEST(ChangeLanguageTest, PanelRowsAndButtonsArePlacedForBothDirections) {
    // From left to right the label comes first, at 4, and the control follows at 53. For "rtl"
    // they change sides: the control takes 4 and the label goes to 146.
    const PanelRowLefts ltr = PanelRowPositions("ltr", 200, 40);
    EXPECT_EQ(ltr.label, 4);
    EXPECT_EQ(ltr.control, 53);
    const PanelRowLefts rtl = PanelRowPositions("rtl", 200, 40);
    EXPECT_EQ(rtl.label, 146);
    EXPECT_EQ(rtl.control, 4);

    // The play button follows the pause button with a gap of 10: 53 + 75 + 10 = 138.
    const PlayButtonLefts play = PlayButtonPositions(53, 75);
    EXPECT_EQ(play.pause, 53);
    EXPECT_EQ(play.play, 138);

    // The two button places stay the same in both directions, 40 and 144; only which button stands
    // in which place changes.
    const ChooserButtonLefts chooserLtr = ChooserButtonPositions("ltr");
    EXPECT_EQ(chooserLtr.ok, 40);
    EXPECT_EQ(chooserLtr.cancel, 144);
    const ChooserButtonLefts chooserRtl = ChooserButtonPositions("rtl");
    EXPECT_EQ(chooserRtl.ok, 144);
    EXPECT_EQ(chooserRtl.cancel, 40);
}

}  // namespace
}  // namespace velmora
