// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/written_translation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "corpus/ayah_tables.h"
#include "tests/corpus_once.h"
#include "tests/temp_folder.h"
#include "translation/translation_read_ahead.h"

namespace velmora {
namespace {

using test::TempFolder;

using test::Corpus;

// Checks the path from a translation folder on disk to the one line shown for an ayah. A shown
// language text is turned into a folder, that folder's properties.txt gives the direction and the
// translation names, and a chosen name leads through the same property lines to a file whose lines
// are then picked by ayah number. The early tests pass property lines in memory, while the loading
// tests write real files into a temporary folder. Failures are expected as messages inside an
// Outcome, and files in another encoding as a notice beside the loaded text.
std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The ending follows the last line too, so two lines "a" and "b" give "a\nb\n". Passing "\r\n" as
// the ending imitates a file saved with Windows line ends.
std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// --- The language selector -------------------------------------------------

TEST(TranslationLanguagesTest, FoldersAreShownByTheirLanguagesOwnNames) {
    const TempFolder dir;
    // "fa" and "EN" are language codes, the latter matched without regard to case, while "Persian"
    // is no code and is shown as it stands. Four texts are expected from five folders and a file:
    // the hidden folder and the plain file must both be left out.
    for (const char* folder : {"fa", "Persian", "EN", "ie", ".hidden"}) dir.MakeFolder(folder);
    dir.Write("notes.txt", "not a language");

    // The listing order is the file system's, so only the set is fixed.
    EXPECT_EQ(Sorted(TranslationLanguageTexts(Corpus(), dir.Dir())),
              Sorted({"فارسی", "Persian", "English", "Interlingua"}));
}

TEST(TranslationLanguagesTest, MissingTranslationFolderGivesNoLanguages) {
    const TempFolder dir;
    // Nothing was made in the fresh folder, so the path does not exist. The listing must then be
    // empty rather than fail.
    EXPECT_TRUE(TranslationLanguageTexts(Corpus(), dir.Path("Translation/")).empty());
}

TEST(TranslationLanguagesTest, ShownTextLeadsBackToItsFolder) {
    // The way back works from the text alone, not from the folders on disk: no folder is made
    // here, and the corpus is the sole other input. A text that names no known language, such as
    // "Persian", is taken as the folder name itself.
    const struct {
        std::string text;
        std::string folder;
    } cases[] = {
        {"فارسی", "fa"},
        {"Persian", "Persian"},
        // A folder "EN" is shown as English but read from "en".
        {"English", "en"},
        {"english", "en"},
        // Both "ia" and "ie" are called Interlingua; the first code wins.
        {"Interlingua", "ia"},
    };
    for (const auto& c : cases) EXPECT_EQ(TranslationFolderOf(Corpus(), c.text), c.folder) << c.text;
}

// The search offers the translations of the interface language, whose
// Language folder may be named by code or by name, or be the built-in English.
TEST(TranslationLanguagesTest, TheInterfaceLanguageLeadsToItsTranslationFolder) {
    // An empty interface language stands for the built-in English and gives "en". A code stays a
    // code, a known name becomes its code, and an unknown word such as "Klingon" is passed through
    // unchanged.
    const struct {
        std::string interfaceLanguage;
        std::string folder;
    } cases[] = {
        {"", "en"}, {"en", "en"}, {"fr", "fr"}, {"فارسی", "fa"}, {"English", "en"}, {"Klingon", "Klingon"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslationFolderOfInterface(Corpus(), c.interfaceLanguage), c.folder)
            << c.interfaceLanguage;
    }
}

// --- properties.txt --------------------------------------------------------

TEST(TranslationPropertiesTest, DirectionIsTakenOnlyFromAnExactSecondLine) {
    // The comparison is exact in case and spaces, so "RTL" and "rtl " give no direction instead of
    // a guess. In the row {"rtl"} the word is on the first line, which is the description, and
    // must not count.
    const struct {
        LineList properties;
        std::optional<TextDirection> direction;
    } cases[] = {
        {{"about", "ltr"}, TextDirection::LeftToRight},
        {{"about", "rtl", "Name", "file.txt"}, TextDirection::RightToLeft},
        {{"about", "RTL"}, std::nullopt},
        {{"about", "rtl "}, std::nullopt},
        {{"about", ""}, std::nullopt},
        {{"rtl"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslationDirectionOf(c.properties), c.direction)
            << ::testing::PrintToString(c.properties);
    }
}

TEST(TranslationPropertiesTest, NamesAreSortedIgnoringCaseAndKeepDuplicates) {
    // From the third line on, names and file names alternate, so names stand at indexes 2, 4, 6
    // and so on. In the second row that picks beta, Alpha, gamma and alpha and skips "1" to "4".
    // Lists of one line or none must give no names without reading past their end.
    const struct {
        LineList properties;
        std::vector<std::string> names;
    } cases[] = {
        {{"about", "rtl", "Name B", "b.txt", "Name A", "a.txt"}, {"Name A", "Name B"}},
        {{"about", "ltr", "beta", "1", "Alpha", "2", "gamma", "3", "alpha", "4"},
         {"Alpha", "alpha", "beta", "gamma"}},
        {{"about", "ltr", "Same", "1", "Same", "2"}, {"Same", "Same"}},
        // A name on the last line (no file line) is still listed.
        {{"about", "ltr", "Only"}, {"Only"}},
        {{"about", "ltr"}, {}},
        {{"about"}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SortedTranslationNames(c.properties), c.names) << ::testing::PrintToString(c.properties);
    }
}

TEST(TranslationPropertiesTest, NamesThatAreNotUtf8AreListedUnchanged) {
    // The byte E9 followed by the end of the text is not valid UTF-8. Sorting and matching must
    // cope with such names without changing or dropping them.
    const LineList properties = {"about", "ltr", "Caf\xE9", "c.txt", "Abc", "a.txt"};
    EXPECT_EQ(SortedTranslationNames(properties), (std::vector<std::string>{"Abc", "Caf\xE9"}));
    // The small "c" shows that case is still ignored for the ASCII letters of a name with an
    // invalid byte in it.
    EXPECT_EQ(TranslationFileNameOf(properties, "caf\xE9"), "c.txt");
}

TEST(TranslationPropertiesTest, TheFirstMatchingLineGivesTheFileName) {
    // The search begins at the description line, not at the first name. "Shared" therefore matches
    // at index 0 and yields index 1, "ltr", and the later pair with "s.txt" is never reached.
    // "Last" matches but has no line after it, so there is no file to give.
    const LineList properties = {"Shared", "ltr", "Name B", "b.txt", "Shared", "s.txt", "Last"};
    const struct {
        std::string name;
        std::optional<std::string> file;
    } cases[] = {
        {"Name B", "b.txt"},
        {"name b", "b.txt"},
        // The description line matches first, so the direction line is the file.
        {"Shared", "ltr"},
        {"Last", std::nullopt},
        {"Missing", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TranslationFileNameOf(properties, c.name), c.file) << c.name;
}

TEST(TranslationPropertiesTest, OnlyPlainRelativeFileNamesAreSafe) {
    // Two dots are refused as a whole path component, not as part of a name: "a..b.txt" and "..a"
    // pass, "sub/.." does not. The last row needs its explicit length of 11, because a string
    // built from the literal alone would end at the NUL and become "a.txt", which is accepted.
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"a.txt", true},        {"sub/a.txt", true},
        {"./a.txt", true},      {"a..b.txt", true},
        {"..a", true},          {"", false},
        {"/etc/passwd", false}, {"..", false},
        {"../x.txt", false},    {"sub/../../x.txt", false},
        {"sub/..", false},      {std::string("a.txt\0/../x", 11), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainRelativePath(c.name), c.safe) << c.name;
}

// --- Loading a language and a translation ---------------------------------

class TranslationLoadTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // seen by the next.
    TempFolder dir_;
};

TEST_F(TranslationLoadTest, LanguageGivesFolderDirectionAndSortedNames) {
    // The Windows line ends must be removed completely: a "\r" left on the second line would make
    // it "rtl\r", which is not an exact direction.
    dir_.Write("Persian/properties.txt",
               Joined({"about", "rtl", "Name B", "b.txt", "Name A", "a.txt"}, "\r\n"));
    const Outcome<TranslationLanguage> loaded = LoadTranslationLanguage(Corpus(), dir_.Dir(), "Persian");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->folder, "Persian");
    EXPECT_EQ(loaded.value->direction, TextDirection::RightToLeft);
    EXPECT_EQ(loaded.value->names, (std::vector<std::string>{"Name A", "Name B"}));
    // Six lines were written and six must come back, so the line end after the last one does not
    // start an empty seventh line.
    EXPECT_EQ(loaded.value->properties.size(), 6u);
}

TEST_F(TranslationLoadTest, LanguageNameIsReadFromItsCodeFolder) {
    dir_.Write("fa/properties.txt", Joined({"about", "rtl", "Name", "n.txt"}));
    const Outcome<TranslationLanguage> loaded = LoadTranslationLanguage(Corpus(), dir_.Dir(), "فارسی");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->folder, "fa");
}

TEST_F(TranslationLoadTest, LanguageFailuresNameTheFile) {
    dir_.MakeFolder("EN");                  // shown as English, read from "en"
    dir_.MakeFolder("Empty");               // no properties.txt
    dir_.MakeFolder("Odd/properties.txt");  // a folder where the file should be
    dir_.Write("Short/properties.txt", "only a description\n");
    // An empty file counts as no lines, not as one empty line, which is why its message says 0
    // where the "Short" one says 1.
    dir_.Write("Blank/properties.txt", "");
    dir_.MakeFolder("Fifo");
    // An ordinary open of a FIFO for reading waits until someone opens it for writing, and nobody
    // does here. The loader has to notice the file type and refuse, or the test would hang.
    ASSERT_EQ(mkfifo(dir_.Path("Fifo/properties.txt").c_str(), 0600), 0);
    const struct {
        std::string text;
        std::string file;
        std::string reason;
    } cases[] = {
        {"Fifo", "Fifo/properties.txt", "it is not a regular file"},
        {"English", "en/properties.txt", "there is no file"},
        {"Empty", "Empty/properties.txt", "there is no file"},
        {"Odd", "Odd/properties.txt", "it is a folder"},
        {"Short", "Short/properties.txt", "has 1 line(s), but needs at least two"},
        {"Blank", "Blank/properties.txt", "has 0 line(s), but needs at least two"},
    };
    for (const auto& c : cases) {
        const Outcome<TranslationLanguage> loaded = LoadTranslationLanguage(Corpus(), dir_.Dir(), c.text);
        ASSERT_FALSE(loaded) << c.text;
        // The full path is looked for, so a message with the bare file name would not be enough.
        EXPECT_NE(loaded.error.find(dir_.Path(c.file)), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << loaded.error;
    }
}

TEST_F(TranslationLoadTest, TranslationFileIsLoadedByItsName) {
    const LineList properties = {"about", "ltr", "Name A", "sub/a.txt", "Name B", "b.txt"};
    dir_.Write("xx/sub/a.txt",
               "\xEF\xBB\xBF"
               "one\r\ntwo\rthree\n");
    // The name differs in case from "Name A" on purpose. The file mixes "\r\n", "\r" and "\n", and
    // each of them must end exactly one line, giving three lines with no empty one between.
    const Outcome<TranslationFile> loaded = LoadTranslationFile(dir_.Dir(), "xx", properties, "name a");
    ASSERT_TRUE(loaded) << loaded.error;
    // The byte-order mark stays, invisible, at the start of line 1.
    EXPECT_EQ(loaded.value->lines, (LineList{"\xEF\xBB\xBF"
                                             "one",
                                             "two", "three"}));
    // The byte-order mark is itself valid UTF-8, so it must not cause a notice.
    EXPECT_EQ(loaded.value->notice, std::nullopt);
}

// What was read ahead is what the same call reads, and only that call gets it:
// a file changed in between is read again by any other call.
TEST_F(TranslationLoadTest, ATranslationReadAheadIsGivenOnlyToTheSameCall) {
    const LineList properties = {"about", "ltr", "Name A", "a.txt", "Name B", "b.txt"};
    dir_.Write("xx/a.txt", "one\ntwo\n");
    dir_.Write("xx/b.txt", "three\n");
    TranslationReadAhead ahead;
    ahead.Begin(dir_.Dir(), "xx", properties, "Name A");
    // Nothing waits between Begin and Take, so Take must deliver the result however far the
    // reading has come.
    const std::optional<Outcome<TranslationFile>> taken = ahead.Take(dir_.Dir(), "xx", properties, "Name A");
    // There are two layers to test: the optional tells whether anything was read ahead for this
    // call, and the Outcome inside it whether the loading succeeded.
    ASSERT_TRUE(taken && *taken) << (taken ? taken->error : "nothing read ahead");
    EXPECT_EQ(taken->value->lines, (LineList{"one", "two"}));
    EXPECT_FALSE(ahead.Take(dir_.Dir(), "xx", properties, "Name A")) << "taken twice";

    ahead.Begin(dir_.Dir(), "xx", properties, "Name A");
    // Asking for "Name B" gets nothing and also drops what was held for "Name A", so the next line
    // finds nothing although its arguments match those of Begin.
    EXPECT_FALSE(ahead.Take(dir_.Dir(), "xx", properties, "Name B"));
    EXPECT_FALSE(ahead.Take(dir_.Dir(), "xx", properties, "Name A")) << "kept after another call";

    // A failure read ahead is the same failure.
    ahead.Begin(dir_.Dir(), "xx", properties, "Missing");
    const std::optional<Outcome<TranslationFile>> failed =
        ahead.Take(dir_.Dir(), "xx", properties, "Missing");
    // This tests the outer optional alone. A failed load is still a result to hand over, and an
    // empty optional would mean that nothing was read ahead.
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error, LoadTranslationFile(dir_.Dir(), "xx", properties, "Missing").error);
}

TEST_F(TranslationLoadTest, TranslationFailuresHaveMessagesOfTheirOwn) {
    // The folder must exist, or "xx/../secret.txt" could not be resolved and "Up" would fail for
    // the wrong reason.
    dir_.MakeFolder("xx");
    // This file really exists and can be read, so "Up" and "Root" would load if their paths were
    // not refused first.
    dir_.Write("secret.txt", "outside the language folder");
    const std::string outside = dir_.Path("secret.txt");
    // After the first two lines come pairs of name and file, and "Trailing" ends the list without
    // one. No properties.txt is written here, yet the message for "Trailing" must name its path,
    // which therefore has to be built from the folder.
    const LineList properties = {"about", "ltr",      "Up",      "../secret.txt", "Root",
                                 outside, "Gone",     "g.txt",   "Back",          "sub/../g.txt",
                                 "Fifo",  "fifo.txt", "Trailing"};
    const struct {
        std::string name;
        std::string names;    // the file the message must name
        std::string wording;  // what sets the message apart
    } cases[] = {
        {"Trailing", dir_.Path("xx/properties.txt"), "no file name on the line after it"},
        {"Up", "../secret.txt", "without \"..\" and not starting with \"/\""},
        {"Root", outside, "without \"..\" and not starting with \"/\""},
        // Refused for its "..", although it would stay inside: the message says so.
        {"Back", "sub/../g.txt", "without \"..\""},
        {"Gone", dir_.Path("xx/g.txt"), "cannot be read (it does not exist)"},
        {"Fifo", dir_.Path("xx/fifo.txt"), "cannot be read (it is not a regular file)"},
    };
    ASSERT_EQ(mkfifo(dir_.Path("xx/fifo.txt").c_str(), 0600), 0);
    for (const auto& c : cases) {
        const Outcome<TranslationFile> loaded = LoadTranslationFile(dir_.Dir(), "xx", properties, c.name);
        ASSERT_FALSE(loaded) << c.name;
        EXPECT_NE(loaded.error.find(c.names), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(c.wording), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(c.name), std::string::npos) << loaded.error;
    }
}

// Translations saved by other programs: the memo gets valid UTF-8 for every
// line, and the file is named as not UTF-8.
TEST_F(TranslationLoadTest, TranslationFilesThatAreNotUtf8AreRepairedAndNamed) {
    const LineList properties = {"about", "ltr", "T", "t.txt"};
    // NUL is replaced although it is valid UTF-8. The UTF-16 row is converted rather than patched:
    // after the mark FF FE, the pair E9 00 is "é", which is C3 A9 in UTF-8. The lengths 9 and 8
    // keep the NULs, where a plain literal would stop at the first. In the last row the lone C3
    // becomes one replacement character, and the line counts although no line end follows.
    const struct {
        std::string what;
        std::string bytes;
        LineList lines;
        bool named;
    } cases[] = {
        {"UTF-8", "Au nom d'All\xC3\xA2h\nDeux\n", {"Au nom d'All\xC3\xA2h", "Deux"}, false},
        {"Latin-1", "Au nom d'All\xE2h\nDeux\n", {"Au nom d'All\uFFFDh", "Deux"}, true},
        {"NUL bytes", std::string("Un\0\nDeux\n", 9), {"Un\uFFFD", "Deux"}, true},
        {"UTF-16 with its mark", "\xFF\xFE" + std::string("U\0n\0\n\0\xE9\0", 8), {"Un", "\xC3\xA9"}, true},
        {"cut off inside a character", "Un\nDeux\xC3", {"Un", "Deux\uFFFD"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row overwrites the same path, so a loader that kept the earlier content would fail
        // from the second row on.
        dir_.Write("xx/t.txt", c.bytes);
        const Outcome<TranslationFile> loaded = LoadTranslationFile(dir_.Dir(), "xx", properties, "T");
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.value->lines, c.lines);
        // The notice must be absent for the valid file as well as present for the others, so it
        // cannot simply be set every time.
        EXPECT_EQ(loaded.value->notice.has_value(), c.named);
        if (c.named) {
            EXPECT_NE(loaded.value->notice->find(dir_.Path("xx/t.txt")), std::string::npos);
        }
    }
}

// The names in a properties.txt are matched against the file and the settings
// as they are written; the notice says the file is not UTF-8.
TEST_F(TranslationLoadTest, PropertiesThatAreNotUtf8KeepTheirNamesAndAreNamed) {
    dir_.Write("xx/properties.txt", "about\nltr\nFran\xE7ois\nf.txt\n");
    dir_.Write("xx/f.txt", "Un\n");
    const Outcome<TranslationLanguage> language = LoadTranslationLanguage(Corpus(), dir_.Dir(), "xx");
    ASSERT_TRUE(language) << language.error;
    EXPECT_EQ(language.value->names, std::vector<std::string>{"Fran\xE7ois"});
    ASSERT_TRUE(language.value->notice.has_value());
    EXPECT_NE(language.value->notice->find(dir_.Path("xx/properties.txt")), std::string::npos);
    // The name goes back in just as the language gave it, raw byte E7 included. Had the names been
    // repaired but not the property lines, or the reverse, this lookup would find nothing.
    const Outcome<TranslationFile> file =
        LoadTranslationFile(dir_.Dir(), "xx", language.value->properties, language.value->names[0]);
    ASSERT_TRUE(file) << file.error;
    EXPECT_EQ(file.value->lines, LineList{"Un"});
}

// --- The memo's line -------------------------------------------------------

TEST(TranslationLineTest, MarkedAyahShowsItsLineOrNothing) {
    // The literal is split after the mark because "f" is a hexadecimal digit: written together, it
    // would be read as part of the last escape.
    const LineList translation = {
        "\xEF\xBB\xBF"
        "first",
        "second", "third"};
    const struct {
        int ayahIndex;
        bool basmala;
        std::string shown;
    } cases[] = {
        {1, false,
         "\xEF\xBB\xBF"
         "first"},
        {2, false, "second"},
        {3, false, "third"},
        {3, true,
         "\xEF\xBB\xBF"
         "first"},       // the basmala shows line 1
        {4, false, ""},  // the file is too short for the ayah
        {4, true, ""},
        {0, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslationLineOf(translation, c.ayahIndex, c.basmala), c.shown)
            << c.ayahIndex << (c.basmala ? " basmala" : "");
    }
    EXPECT_EQ(TranslationLineOf({}, 1, true), "");
}

// A line of megabytes is no translation of one ayah: the memo shows its start.
TEST(TranslationLineTest, AVeryLongLineIsCutForTheMemo) {
    const LineList translation = {std::string(10'000'000, 'x')};
    const std::string shown = TranslationLineOf(translation, 1, false);
    // The limit counts characters, not bytes: kLongestShownTranslation - 1 letters and the
    // ellipsis make exactly the limit, although the ellipsis takes three bytes in UTF-8.
    EXPECT_EQ(shown, std::string(kLongestShownTranslation - 1, 'x') + "\u2026");
}

TEST(TranslationAreaTest, ToggleShowsOrHidesWithTheMatchingCaption) {
    // The argument is the present state and the result the new one. The caption names what the
    // next toggle will do, so an area that has just been shown offers to hide.
    const TranslationAreaToggle show = ToggleTranslationArea(false);
    EXPECT_TRUE(show.show);
    EXPECT_EQ(show.captionKey, "Hide &translation");
    const TranslationAreaToggle hide = ToggleTranslationArea(true);
    EXPECT_FALSE(hide.show);
    EXPECT_EQ(hide.captionKey, "Show &translation");
}

}  // namespace
}  // namespace velmora
