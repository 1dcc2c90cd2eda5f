// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/reciters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The folders of a listing in the order the system lists them, read independently.
std::vector<std::string> ListedFolders(const fs::path& folder) {
    // The directory iterator promises no order, so a caller that compares these names with another
    // list has to sort them or look each one up.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name[0] != '.') names.push_back(name);
    }
    return names;
}

TEST(RecordingPaths, ThreeDigitSurahAndAyah) {
    struct Case {
        int surah;
        int ayah;
        const char* file;
    };
    // Short numbers are padded with zeros, so surah 2, ayah 5 becomes 002005, and ayah 0 is a
    // valid number that gives 001000.
    const Case cases[] = {
        {114, 6, "114006.mp3"}, {2, 286, "002286.mp3"}, {2, 5, "002005.mp3"},
        {1, 0, "001000.mp3"},   {9, 129, "009129.mp3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordingFileName(c.surah, c.ayah, "mp3"), c.file);
        EXPECT_EQ(RecordingPath("/q/Audio/", "Husary", c.surah, c.ayah, "mp3"),
                  std::string("/q/Audio/Husary/") + c.file);
    }
    // The basmala of a surah has the name that ayah 0 of it would have.
    EXPECT_EQ(BasmalaPath("/q/Audio/", "Husary", 2, "mp3"), "/q/Audio/Husary/002000.mp3");
    // An empty extension still leaves the dot, and an empty reciter below leaves two slashes in a
    // row. The path is plainly joined and neither case is an error.
    EXPECT_EQ(RecordingPath("/q/Audio/", "Husary", 2, 5, ""), "/q/Audio/Husary/002005.")
        << "before a reciter is chosen";
    EXPECT_EQ(RecordingPath("/q/Audio/", "", 2, 5, "mp3"), "/q/Audio//002005.mp3")
        << "no spoken translation found";
}

TEST(TranslationFolders, TranslatInAnyAsciiCase) {
    struct Case {
        const char* name;
        bool translation;
    };
    // The word may stand anywhere in the name, as in "urdu_translat", but its letters must be
    // unbroken: "trans lat" fails on the space and "Translit" on its seventh letter.
    const Case cases[] = {
        {"English Translation", true}, {"TRANSLATIONS-fr", true}, {"urdu_translat", true}, {"TrAnSlAt", true},
        {"Translit", false},           {"Husary", false},         {"trans lat", false},    {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTranslationFolder(c.name), c.translation) << c.name;
}

TEST(AudioFolderScan, FoldersByNameWithoutHiddenOnes) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    for (const char* name :
         {"Husary", "English Translation", ".cache", "Minshawi", "abdul_basit", "Urdu translation"}) {
        fs::create_directories(audio / name);
    }
    // Plain files lie beside the folders to show that only folders count as reciters, whether the
    // file is visible or hidden.
    std::ofstream(audio / "readme.txt") << "not a reciter\n";
    std::ofstream(audio / ".hidden.mp3") << "\n";

    const AudioFolders folders = ScanAudioFolder(audio.string() + "/");
    // A spoken translation stands in both lists: it can be chosen as a reciter and is offered
    // again among the translations.
    EXPECT_EQ(folders.reciters, (std::vector<std::string>{"abdul_basit", "English Translation", "Husary",
                                                          "Minshawi", "Urdu translation"}));
    EXPECT_EQ(folders.translations, (std::vector<std::string>{"English Translation", "Urdu translation"}));
}

TEST(AudioFolderScan, NamesGoWithoutRegardToCaseAndNumbersByValue) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> sorted;
    };
    // Comparing plain bytes would put "Qari 10" before "Qari 2"; here the digits count as a
    // number, so 2 comes before 10. Bytes only decide between names that differ in case alone,
    // where capitals have the lower values: "HUSARY", "Husary", "husary". The lone byte FF is not
    // valid UTF-8, yet its name must still find a fixed place, after the plain "Qari".
    const Case cases[] = {
        {"case",
         {"minshawi", "Husary", "abdul_basit", "Alafasy"},
         {"abdul_basit", "Alafasy", "Husary", "minshawi"}},
        {"numbers", {"Qari 10", "Qari 2", "Qari 1", "Qari 100"}, {"Qari 1", "Qari 2", "Qari 10", "Qari 100"}},
        {"names alike but for case, by their bytes",
         {"husary", "HUSARY", "Husary"},
         {"HUSARY", "Husary", "husary"}},
        {"not UTF-8, by its shown form",
         {"Qari\xFF", "Basit", "Zain", "Qari"},
         {"Basit", "Qari", "Qari\xFF", "Zain"}},
        {"Arabic names",
         {"\u0645\u0646\u0634\u0627\u0648\u064A", "\u0627\u0644\u062D\u0635\u0631\u064A"},
         {"\u0627\u0644\u062D\u0635\u0631\u064A", "\u0645\u0646\u0634\u0627\u0648\u064A"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        // SortFolderNames sorts in place, so it works on a copy and the case's own list is still
        // there to be reversed below.
        std::vector<std::string> names = c.names;
        SortFolderNames(names);
        EXPECT_EQ(names, c.sorted) << c.what;
        std::vector<std::string> reversed(c.names.rbegin(), c.names.rend());
        SortFolderNames(reversed);
        EXPECT_EQ(reversed, c.sorted) << c.what << ": whatever order the listing gave";
    }

    const fs::path audio = test::FreshTestFolder() / "Audio";
    // The same rules seen through the scan of real folders: "qari 9" comes before "Qari 10"
    // because case is ignored and 9 is less than 10.
    for (const char* name : {"Qari 10", "qari 9", "Speaker_Test", "English_translation", "Qari\xFF"}) {
        fs::create_directories(audio / name);
    }
    const AudioFolders folders = ScanAudioFolder(audio.string() + "/");
    EXPECT_EQ(folders.reciters, (std::vector<std::string>{"English_translation", "qari 9", "Qari 10",
                                                          "Qari\xFF", "Speaker_Test"}));
    EXPECT_EQ(folders.translations, std::vector<std::string>{"English_translation"});
}

TEST(AudioFolderScan, MissingOrEmptyFolderListsNothing) {
    const fs::path base = test::FreshTestFolder();
    fs::create_directories(base / "Empty");
    // A folder that does not exist gives the same result as an empty one: two empty lists and no
    // exception.
    for (const fs::path& audio : {base / "Missing", base / "Empty"}) {
        const AudioFolders folders = ScanAudioFolder(audio.string() + "/");
        EXPECT_TRUE(folders.reciters.empty()) << audio;
        EXPECT_TRUE(folders.translations.empty()) << audio;
    }
}

TEST(AudioFolderScan, AFolderADownloadIsFillingWaitsForTheWholeOfSurahOne) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    const std::vector<std::string> surahOne = {"001001.mp3", "001002.mp3", "001003.mp3", "001004.mp3",
                                               "001005.mp3", "001006.mp3", "001007.mp3"};
    // Surah 1 has seven ayahs, so this leaves out 001007.mp3 alone, the narrowest way to fall
    // short.
    const std::vector<std::string> surahOneButLast(surahOne.begin(), surahOne.end() - 1);
    const std::string note(kUnfinishedDownloadNote);
    // The names are taken by value, so adding the note and other files to one case leaves surahOne
    // unchanged for the next.
    const auto with = [](std::vector<std::string> names, std::initializer_list<std::string> more) {
        names.insert(names.end(), more);
        return names;
    };
    struct Case {
        const char* folder;
        std::vector<std::string> files;
        bool offered;
    };
    // A folder is held back only when it has the note and lacks some ayah of surah 1. Without the
    // note it is offered whatever it holds, even nothing, and a .part file by itself does not
    // count, as "Own files of another kind" shows. Translations follow the same rule.
    const Case cases[] = {
        {"Complete", surahOne, true},
        {"Surah one whole, download going on", with(surahOne, {note, ".002001.mp3.part"}), true},
        {"Mid-download in surah one", {"001001.mp3", "001002.mp3", note, ".001003.mp3.part"}, false},
        {"Paused or cancelled in surah one", with(surahOneButLast, {note}), false},
        {"Left by a crash", {"001001.mp3", note, ".001002.mp3.part"}, false},
        {"Left by a crash, surah one whole", with(surahOne, {note, ".002002.mp3.part"}), true},
        {"Surahs 2 to 5 finished", {"002001.mp3", "005011.mp3"}, true},
        {"Surahs 2 to 5 under way", {"002001.mp3", note}, false},
        {"Empty", {}, true},
        {"Own files of another kind", {"001001.ogg", "notes.txt", ".001002.mp3.part", "001003.mp3"}, true},
        {"Urdu translation", {"001001.mp3", note}, false},
        {"English translation", with(surahOne, {note}), true},
    };
    for (const Case& c : cases) {
        // The folder is made outside the loop over files, so the case with no files still gets
        // one. Each file holds just a newline, so the outcome rests on names and not on sound.
        fs::create_directories(audio / c.folder);
        for (const std::string& file : c.files) std::ofstream(audio / c.folder / file) << "\n";
    }
    const std::string dir = audio.string() + "/";

    std::vector<std::string> offered;
    for (const std::string& name : ListedFolders(audio)) {
        const auto found = std::ranges::find_if(cases, [&](const Case& c) { return name == c.folder; });
        // A folder on disk without a case would leave found at the end of the array, so the test
        // stops here before it is dereferenced.
        ASSERT_NE(found, std::end(cases)) << name;
        EXPECT_EQ(FolderBeingFilled(dir + name), !found->offered) << name;
        if (found->offered) offered.push_back(name);
    }
    const AudioFolders folders = ScanAudioFolder(dir);
    EXPECT_EQ(folders.reciters,
              (std::vector<std::string>{"Complete", "Empty", "English translation",
                                        "Left by a crash, surah one whole", "Own files of another kind",
                                        "Surah one whole, download going on", "Surahs 2 to 5 finished"}));
    // Both lists are put in plain byte order, because one came in the system's order and the other
    // in that of SortFolderNames. Only their contents are compared here; the order of the scan was
    // checked above.
    std::ranges::sort(offered);
    std::vector<std::string> scanned = folders.reciters;
    std::ranges::sort(scanned);
    EXPECT_EQ(scanned, offered);
    EXPECT_EQ(folders.translations, std::vector<std::string>{"English translation"});

    // The choices in force are kept when the lists are filled again.
    const AudioFolders refilled =
        ScanAudioFolder(dir, {"Mid-download in surah one", "Urdu translation", "Gone"});
    // The two unfinished folders named in the call come back at their sorted places, while "Gone"
    // has no folder and is not added. "Urdu translation" returns to the translations as well.
    EXPECT_EQ(refilled.reciters,
              (std::vector<std::string>{"Complete", "Empty", "English translation",
                                        "Left by a crash, surah one whole", "Mid-download in surah one",
                                        "Own files of another kind", "Surah one whole, download going on",
                                        "Surahs 2 to 5 finished", "Urdu translation"}));
    EXPECT_EQ(refilled.translations, (std::vector<std::string>{"English translation", "Urdu translation"}));
}

TEST(AudioFileExt, BecomesMp3OnceAChosenFolderHoldsAVisibleEntry) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    fs::create_directories(audio / "Empty");
    // This folder holds a hidden folder and a hidden file, so neither kind may count as an entry.
    fs::create_directories(audio / "OnlyHidden/.thumbnails");
    std::ofstream(audio / "OnlyHidden/.directory") << "\n";
    fs::create_directories(audio / "WithFile");
    std::ofstream(audio / "WithFile/001001.mp3") << "\n";
    fs::create_directories(audio / "WithFolder/extra");
    const std::string dir = audio.string() + "/";

    struct Case {
        const char* reciter;
        bool holds;
    };
    // With an empty reciter the path is the Audio folder itself, which holds visible folders, so
    // the answer is true. A subfolder is enough in "WithFolder"; no recording is needed.
    const Case cases[] = {
        {"Empty", false},     {"OnlyHidden", false}, {"WithFile", true},
        {"WithFolder", true}, {"Missing", false},    {"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderHoldsVisibleEntry(dir + c.reciter), c.holds) << c.reciter;
        EXPECT_EQ(AudioFileExtAfterChoosing(dir, c.reciter, ""), c.holds ? "mp3" : "") << c.reciter;
        // An extension that is already set is kept even for an empty or missing folder; the look
        // into the folder matters only while the extension is still empty.
        EXPECT_EQ(AudioFileExtAfterChoosing(dir, c.reciter, "mp3"), "mp3") << "kept once set: " << c.reciter;
    }
}

TEST(MissingRecordings, CountsTheAyahRecordingsAFolderLacks) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    fs::create_directories(audio / "Partial");
    // Present: two ayahs and the last of the Quran. Not counted: a basmala,
    // a name of another extension, an ayah beyond its surah.
    for (const char* name :
         {"001001.mp3", "002286.mp3", "114006.mp3", "002000.mp3", "001002.ogg", "001008.mp3"}) {
        std::ofstream(audio / "Partial" / name) << "\n";
    }
    fs::create_directories(audio / "Empty");
    const std::string dir = audio.string() + "/";
    // The Quran has 6236 ayahs and three of the six files count, 001001, 002286 and 114006, which
    // leaves 6233 missing.
    EXPECT_EQ(MissingRecordingCount(dir, "Partial", "mp3"), 6236 - 3);
    EXPECT_EQ(MissingRecordingCount(dir, "Empty", "mp3"), 6236);
    // A folder that does not exist lacks every ayah, so the full count is returned rather than an
    // error.
    EXPECT_EQ(MissingRecordingCount(dir, "Gone", "mp3"), 6236);
}

TEST(ReciterSelection, RememberedNameWithoutRegardToAsciiCaseElseTheFirst) {
    const std::vector<std::string> reciters = {"Minshawi", "Husary", "English Translation", "Ḥuṣarī"};
    struct Case {
        const char* remembered;
        std::size_t index;
    };
    // Apart from ASCII case the whole name must match, so the trailing space in "Husary " makes it
    // unknown. An unknown or empty name falls back to index 0, as the first reciter here is not a
    // translation.
    const Case cases[] = {
        {"Husary", 1}, {"HUSARY", 1}, {"english translation", 2}, {"Gone", 0}, {"", 0}, {"Husary ", 0},
        {"Ḥuṣarī", 3}, {"ḤUṢARĪ", 0},  // only ASCII letters fold
    };
    for (const Case& c : cases) EXPECT_EQ(SelectReciter(reciters, c.remembered), c.index) << c.remembered;
    // An empty list has no first entry to fall back on, so the result is no index at all rather
    // than 0.
    EXPECT_EQ(SelectReciter({}, "Husary"), std::nullopt);
}

TEST(ReciterSelection, WithoutARememberedOneTheFirstThatIsNotASpokenTranslation) {
    struct Case {
        std::vector<std::string> reciters;
        const char* remembered;
        std::optional<std::size_t> index;
        const char* reciter;
    };
    // A remembered name wins even when it is a translation, as "english_TRANSLATION" does with
    // index 0. Otherwise translations are passed over, so two of them before "Husary" give index
    // 2. When there is nothing but translations, the first is taken.
    const Case cases[] = {
        {{"English_translation", "Speaker_Test"}, "", 1, "Speaker_Test"},
        {{"English_translation", "Speaker_Test"}, "Gone", 1, "Speaker_Test"},
        {{"English_translation", "Speaker_Test"}, "english_TRANSLATION", 0, "Speaker_Test"},
        {{"A translation", "Translations", "Husary", "Minshawi"}, "", 2, "Husary"},
        {{"English Translation", "Urdu translation"}, "", 0, "English Translation"},
        {{"Husary"}, "", 0, "Husary"},
        {{}, "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectReciter(c.reciters, c.remembered), c.index)
            << c.reciters.size() << " " << c.remembered;
        // DefaultReciter is not told the remembered name, so in the third case it still gives
        // "Speaker_Test" where SelectReciter gives index 0. For an empty list it gives an empty
        // name.
        EXPECT_EQ(DefaultReciter(c.reciters), c.reciter) << c.reciters.size();
    }
}

}  // namespace
}  // namespace velmora
