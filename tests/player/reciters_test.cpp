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
    const Case cases[] = {
        {114, 6, "114006.mp3"}, {2, 286, "002286.mp3"}, {2, 5, "002005.mp3"},
        {1, 0, "001000.mp3"},   {9, 129, "009129.mp3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordingFileName(c.surah, c.ayah, "mp3"), c.file);
        EXPECT_EQ(RecordingPath("/q/Audio/", "Husary", c.surah, c.ayah, "mp3"),
                  std::string("/q/Audio/Husary/") + c.file);
    }
    EXPECT_EQ(BasmalaPath("/q/Audio/", "Husary", 2, "mp3"), "/q/Audio/Husary/002000.mp3");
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
    const Case cases[] = {
        {"English Translation", true}, {"TRANSLATIONS-fr", true}, {"urdu_translat", true}, {"TrAnSlAt", true},
        {"Translit", false},           {"Husary", false},         {"trans lat", false},    {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTranslationFolder(c.name), c.translation) << c.name;
}

TEST(AudioFolderScan, FoldersInListingOrderWithoutHiddenOnes) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    for (const char* name :
         {"Husary", "English Translation", ".cache", "Minshawi", "abdul_basit", "Urdu translation"}) {
        fs::create_directories(audio / name);
    }
    std::ofstream(audio / "readme.txt") << "not a reciter\n";
    std::ofstream(audio / ".hidden.mp3") << "\n";

    const AudioFolders folders = ScanAudioFolder(audio.string() + "/");
    std::vector<std::string> expected = ListedFolders(audio);
    EXPECT_EQ(folders.reciters, expected);
    EXPECT_EQ(folders.reciters.size(), 5u);
    std::vector<std::string> translations;
    for (const std::string& name : expected) {
        if (name.find("ranslation") != std::string::npos) translations.push_back(name);
    }
    EXPECT_EQ(folders.translations, translations);
    EXPECT_EQ(folders.translations.size(), 2u);
    for (const auto* list : {&folders.reciters, &folders.translations}) {
        for (const std::string& name : *list) EXPECT_NE(name, ".cache");
    }
}

TEST(AudioFolderScan, MissingOrEmptyFolderListsNothing) {
    const fs::path base = test::FreshTestFolder();
    fs::create_directories(base / "Empty");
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
    const std::vector<std::string> surahOneButLast(surahOne.begin(), surahOne.end() - 1);
    const std::string note(kUnfinishedDownloadNote);
    const auto with = [](std::vector<std::string> names, std::initializer_list<std::string> more) {
        names.insert(names.end(), more);
        return names;
    };
    struct Case {
        const char* folder;
        std::vector<std::string> files;
        bool offered;
    };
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
        fs::create_directories(audio / c.folder);
        for (const std::string& file : c.files) std::ofstream(audio / c.folder / file) << "\n";
    }
    const std::string dir = audio.string() + "/";

    std::vector<std::string> offered;
    for (const std::string& name : ListedFolders(audio)) {
        const auto found = std::ranges::find_if(cases, [&](const Case& c) { return name == c.folder; });
        ASSERT_NE(found, std::end(cases)) << name;
        EXPECT_EQ(FolderBeingFilled(dir + name), !found->offered) << name;
        if (found->offered) offered.push_back(name);
    }
    const AudioFolders folders = ScanAudioFolder(dir);
    EXPECT_EQ(folders.reciters, offered);
    std::vector<std::string> translations;
    std::ranges::copy_if(offered, std::back_inserter(translations), IsTranslationFolder);
    EXPECT_EQ(folders.translations, translations);
    EXPECT_EQ(folders.translations, std::vector<std::string>{"English translation"});

    // The choices in force are kept when the lists are filled again.
    const AudioFolders refilled =
        ScanAudioFolder(dir, {"Mid-download in surah one", "Urdu translation", "Gone"});
    std::vector<std::string> kept;
    for (const std::string& name : ListedFolders(audio)) {
        if (std::ranges::find(offered, name) != offered.end() || name == "Mid-download in surah one" ||
            name == "Urdu translation") {
            kept.push_back(name);
        }
    }
    EXPECT_EQ(refilled.reciters, kept);
    EXPECT_NE(std::ranges::find(refilled.translations, "Urdu translation"), refilled.translations.end());
}

TEST(AudioFileExt, BecomesMp3OnceAChosenFolderHoldsAVisibleEntry) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    fs::create_directories(audio / "Empty");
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
    const Case cases[] = {
        {"Empty", false},     {"OnlyHidden", false}, {"WithFile", true},
        {"WithFolder", true}, {"Missing", false},    {"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderHoldsVisibleEntry(dir + c.reciter), c.holds) << c.reciter;
        EXPECT_EQ(AudioFileExtAfterChoosing(dir, c.reciter, ""), c.holds ? "mp3" : "") << c.reciter;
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
    EXPECT_EQ(MissingRecordingCount(dir, "Partial", "mp3"), 6236 - 3);
    EXPECT_EQ(MissingRecordingCount(dir, "Empty", "mp3"), 6236);
    EXPECT_EQ(MissingRecordingCount(dir, "Gone", "mp3"), 6236);
}

TEST(ReciterSelection, RememberedNameWithoutRegardToAsciiCaseElseTheFirst) {
    const std::vector<std::string> reciters = {"Minshawi", "Husary", "English Translation", "Ḥuṣarī"};
    struct Case {
        const char* remembered;
        std::size_t index;
    };
    const Case cases[] = {
        {"Husary", 1}, {"HUSARY", 1}, {"english translation", 2}, {"Gone", 0}, {"", 0}, {"Husary ", 0},
        {"Ḥuṣarī", 3}, {"ḤUṢARĪ", 0},  // only ASCII letters fold
    };
    for (const Case& c : cases) EXPECT_EQ(SelectReciter(reciters, c.remembered), c.index) << c.remembered;
    EXPECT_EQ(SelectReciter({}, "Husary"), std::nullopt);
}

}  // namespace
}  // namespace velmora
