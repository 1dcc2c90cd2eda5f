// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of getting a recitation that need no network: the catalogue, the
// plan of files, the queue's order and retries, and the check of a file.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "../player/recordings.h"
#include "../player/test_folder.h"
#include "download/download_plan.h"
#include "download/recitation_catalogue.h"
#include "download/recitation_download.h"
#include "player/recording_check.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Follows a recitation from catalogue text to checked file with no transfer taking place.
// Catalogue text becomes entries with an address pattern, a pattern and a range of surahs become
// planned items, and the queue hands out indexes of items whose success or failure the tests
// report themselves. Time is a plain number passed in to the queue and the rate, so pauses and
// pace are exact and nothing waits. WriteText makes the parent folders first, because opening an
// output stream does not create them.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Catalogue, ReadsEntriesAndNamesTheOnesLeftOut) {
    const Catalogue catalogue = ParseCatalogue(
        "# comment\n"
        "[Reciter_64kbps]\nName=A Reciter\nStyle=Murattal\nBitrate=64\nSize=123456\n"
        "Address=https://recitations.example/a/\n"
        "[Bare]\nAddress=http://recitations.example/b\n"
        "[Pattern]\nAddress=https://recitations.example/c/SSSAAA-low.mp3\n"
        "[../escape]\nAddress=https://recitations.example/d/\n"
        "[.hidden]\nAddress=https://recitations.example/e/\n"
        "[NoAddress]\nName=Nothing\n"
        "[Ftp]\nAddress=ftp://recitations.example/f/\n",
        "test.ini");
    ASSERT_EQ(catalogue.entries.size(), 3u);
    const CatalogueEntry& full = catalogue.entries[0];
    EXPECT_EQ(full.folder, "Reciter_64kbps");
    EXPECT_EQ(full.name, "A Reciter");
    EXPECT_EQ(full.style, "Murattal");
    EXPECT_EQ(full.bitrateKbps, 64);
    EXPECT_EQ(full.sizeBytes, 123456);
    EXPECT_EQ(full.address, "https://recitations.example/a/SSSAAA.mp3");
    EXPECT_EQ(catalogue.entries[1].name, "Bare");  // the folder stands in for a missing name
    EXPECT_EQ(catalogue.entries[1].address, "http://recitations.example/b/SSSAAA.mp3");
    EXPECT_FALSE(catalogue.entries[1].sizeBytes);
    EXPECT_EQ(catalogue.entries[2].address, "https://recitations.example/c/SSSAAA-low.mp3");
    ASSERT_EQ(catalogue.problems.size(), 4u);
    for (const char* left : {"../escape", ".hidden", "NoAddress", "Ftp"}) {
        bool named = false;
        for (const std::string& problem : catalogue.problems)
            named |= problem.find(left) != std::string::npos;
        EXPECT_TRUE(named) << left;
    }
    EXPECT_FALSE(ParseCatalogue("not a key file", "broken.ini").problems.empty());
}

TEST(Catalogue, PersonsEntriesFollowTheShippedOnesAndReplaceTheSameFolder) {
    const fs::path folder = test::FreshTestFolder();
    WriteText(folder / "shipped.ini",
              "[A]\nName=First\nAddress=https://one.example/a/\n"
              "[B]\nAddress=https://one.example/b/\n");
    WriteText(folder / "mine.ini",
              "[B]\nName=Mine\nAddress=http://127.0.0.1/b/\n"
              "[C]\nAddress=http://127.0.0.1/c/\n");
    const Catalogue both = LoadCatalogue((folder / "shipped.ini").string(), (folder / "mine.ini").string());
    ASSERT_EQ(both.entries.size(), 3u);
    EXPECT_EQ(both.entries[0].folder, "A");
    EXPECT_EQ(both.entries[1].name, "Mine");
    EXPECT_EQ(both.entries[1].address, "http://127.0.0.1/b/SSSAAA.mp3");
    EXPECT_EQ(both.entries[2].folder, "C");
    EXPECT_TRUE(both.problems.empty());
    // A person without a catalogue of their own sees the shipped one.
    EXPECT_EQ(LoadCatalogue((folder / "shipped.ini").string(), (folder / "none.ini").string()).entries.size(),
              2u);
}

// Catalogue text of count groups "R<first>" onwards, each a valid entry.
std::string ManyEntries(std::size_t first, std::size_t count) {
    std::string text;
    text.reserve(count * 40);
    for (std::size_t i = first; i < first + count; ++i) {
        const std::string n = std::to_string(i);
        text += "[R" + n + "]\nAddress=http://127.0.0.1/" + n + "/\n";
    }
    return text;
}

bool NamesIn(const std::vector<std::string>& problems, std::string_view text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& problem) { return problem.find(text) != std::string::npos; });
}

// Only a regular file of a sensible size is read, and nothing is waited on.
TEST(Catalogue, AFileThatIsNoCatalogueIsNamedAndNotWaitedOn) {
    const fs::path folder = test::FreshTestFolder();
    WriteText(folder / "shipped.ini", "[A]\nAddress=https://one.example/a/\n");
    ASSERT_EQ(mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.ini");
    fs::create_directories(folder / "folder.ini");
    // Sparse: large to the reader, nothing on the disk.
    std::ofstream(folder / "huge.ini").close();
    fs::resize_file(folder / "huge.ini", std::uintmax_t{3} << 30);
    WriteText(folder / "just-over.ini", std::string(kMaxCatalogueBytes + 1, '#'));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"fifo.ini", "it is not a regular file"},
        {"zero.ini", "it is not a regular file"},
        {"folder.ini", "it is a folder"},
        {"huge.ini", "it is larger than 16 MB"},
        {"just-over.ini", "it is larger than 16 MB"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        const Catalogue catalogue = LoadCatalogue((folder / "shipped.ini").string(), path);
        ASSERT_EQ(catalogue.entries.size(), 1u) << c.name;
        EXPECT_EQ(catalogue.problems, std::vector<std::string>{path + ": " + c.reason}) << c.name;
    }
    fs::remove_all(folder);
}

TEST(Catalogue, HoldsABoundedNumberOfEntriesAndSaysHowManyWereLeftOut) {
    const fs::path folder = test::FreshTestFolder();
    constexpr std::size_t kGroups = 200000;
    WriteText(folder / "shipped.ini", ManyEntries(0, kGroups));
    // The person's own: one replaces a shipped entry, three are new.
    WriteText(folder / "mine.ini",
              "[R5]\nName=Mine\nAddress=http://127.0.0.1/mine/\n" + ManyEntries(kGroups, 3));
    const std::string shipped = (folder / "shipped.ini").string();
    const std::string mine = (folder / "mine.ini").string();
    const Catalogue catalogue = LoadCatalogue(shipped, mine);
    ASSERT_EQ(catalogue.entries.size(), kMaxCatalogueEntries);
    for (std::size_t i = 0; i < kMaxCatalogueEntries; ++i)
        ASSERT_EQ(catalogue.entries[i].folder, std::string("R").append(std::to_string(i))) << i;
    EXPECT_EQ(catalogue.entries[5].name, "Mine");
    EXPECT_EQ(catalogue.entries[5].address, "http://127.0.0.1/mine/SSSAAA.mp3");
    const auto pastTheBound = [](const std::string& source, std::size_t leftOut) {
        return source + ": a catalogue lists at most " + std::to_string(kMaxCatalogueEntries) + " entries; " +
               std::to_string(leftOut) + " more left out";
    };
    EXPECT_EQ(catalogue.problems,
              (std::vector<std::string>{pastTheBound(shipped, kGroups - kMaxCatalogueEntries),
                                        pastTheBound(mine, 3)}));

    // Thousands of bad entries give a message one can read: the first named, the
    // rest of those read counted, and those past the bound counted apart.
    std::string bad;
    for (int i = 0; i < 5000; ++i) bad += "[Bad" + std::to_string(i) + "]\n  Name=No address\n";
    const Catalogue worst = ParseCatalogue(bad, "bad.ini");
    EXPECT_TRUE(worst.entries.empty());
    ASSERT_EQ(worst.problems.size(), kMaxNamedProblems + 2);
    EXPECT_EQ(worst.problems.front(), "bad.ini [Bad0]: no http or https address");
    EXPECT_EQ(worst.problems[kMaxNamedProblems],
              "bad.ini: " + std::to_string(kMaxCatalogueEntries - kMaxNamedProblems) +
                  " more left out for the same reasons");
    EXPECT_EQ(worst.problems.back(), pastTheBound("bad.ini", 5000 - kMaxCatalogueEntries));
    // Groups are counted as the key-file reader finds them: after blanks, and
    // not in comments or values.
    const Catalogue spaced =
        ParseCatalogue(ManyEntries(0, kMaxCatalogueEntries - 1) +
                           "  [Last]\nName=[not a group]\n# [nor this]\n"
                           "Address=http://127.0.0.1/last/\n\t[Past]\nAddress=http://127.0.0.1/p/\n",
                       "spaced.ini");
    ASSERT_EQ(spaced.entries.size(), kMaxCatalogueEntries);
    EXPECT_EQ(spaced.entries.back().folder, "Last");
    EXPECT_EQ(spaced.entries.back().name, "[not a group]");
    EXPECT_EQ(spaced.problems, std::vector<std::string>{pastTheBound("spaced.ini", 1)});
}

// Run in its own folder, the program finds the shipped catalogue also as the person's own.
TEST(Catalogue, TheSameFileUnderTwoNamesIsReadOnce) {
    const fs::path folder = test::FreshTestFolder();
    const std::string text =
        "[A]\nAddress=https://one.example/a/\n[.hidden]\nAddress=https://one.example/h/\n";
    WriteText(folder / "app" / "recitations.ini", text);
    const std::string shipped = (folder / "app" / "recitations.ini").string();
    fs::create_symlink(shipped, folder / "linked.ini");
    fs::create_hard_link(shipped, folder / "hard.ini");
    WriteText(folder / "copy.ini", text);
    const struct {
        std::string user;
        std::size_t problems;
    } cases[] = {
        {shipped, 1},
        {(folder / "app" / "." / "recitations.ini").string(), 1},
        {(folder / "app" / ".." / "app" / "recitations.ini").string(), 1},
        {(folder / "linked.ini").string(), 1},
        {(folder / "hard.ini").string(), 1},
        {(folder / "copy.ini").string(), 2},  // another file that says the same is read as well
    };
    for (const auto& c : cases) {
        const Catalogue catalogue = LoadCatalogue(shipped, c.user);
        ASSERT_EQ(catalogue.entries.size(), 1u) << c.user;
        EXPECT_EQ(catalogue.problems.size(), c.problems) << c.user;
        EXPECT_TRUE(NamesIn(catalogue.problems, ".hidden")) << c.user;
    }
}

TEST(Catalogue, TypedAddressesAndRecordingAddresses) {
    struct Case {
        const char* typed;
        const char* pattern;
    };
    for (const Case& c :
         std::initializer_list<Case>{{"https://x.example/r", "https://x.example/r/SSSAAA.mp3"},
                                     {"  https://x.example/r/ \n", "https://x.example/r/SSSAAA.mp3"},
                                     {"http://x.example/SSSAAA.mp3?k=1", "http://x.example/SSSAAA.mp3?k=1"},
                                     {"x.example/r/", ""},
                                     {"file:///etc/", ""},
                                     {"https://x.example/a b/", ""},
                                     {"", ""}}) {
        EXPECT_EQ(AddressPattern(c.typed), c.pattern) << c.typed;
    }
    EXPECT_EQ(RecordingAddress("https://x.example/r/SSSAAA.mp3", 2, 286), "https://x.example/r/002286.mp3");
    EXPECT_EQ(RecordingAddress("https://x.example/r/SSSAAA.mp3", 114, 6), "https://x.example/r/114006.mp3");
}

// The player sounds 001001 as the basmala of every surah but Al-Fatiha and
// At-Tawbah in a folder without basmala files, so each range that needs a
// basmala brings it, once and first.
TEST(Plan, ARangeWithoutSurahOneBringsTheBasmalaFirst) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    const std::string audioDir = audio.string() + "/";
    WriteText(audio / "Has basmala" / "001001.mp3", "kept");
    struct Case {
        const char* folder;
        int first;
        int last;
        bool basmalaFirst;  // 001001 is the first item
        std::size_t size;
    };
    const std::initializer_list<Case> cases{
        {"R", 112, 113, true, 1 + 4 + 5},
        {"R", 2, 114, true, 1 + 6236 - 7},
        {"R", 8, 9, true, 1 + 75 + 129},
        {"R", 9, 10, true, 1 + 129 + 109},
        {"R", 9, 9, false, 129},              // At-Tawbah opens without a basmala
        {"R", 1, 2, true, 7 + 286},           // with surah 1, as its own first ayah
        {"Has basmala", 112, 112, false, 4},  // already there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.first) + "-" + std::to_string(c.last));
        const std::vector<DownloadItem> items =
            PlanDownload(audioDir, c.folder, "http://127.0.0.1/r/SSSAAA.mp3", c.first, c.last);
        ASSERT_EQ(items.size(), c.size);
        EXPECT_EQ(items[0].surah == 1 && items[0].ayah == 1, c.basmalaFirst);
        const auto basmalas = std::count_if(
            items.begin(), items.end(), [](const DownloadItem& i) { return i.surah == 1 && i.ayah == 1; });
        EXPECT_EQ(basmalas, c.basmalaFirst ? 1 : 0);
        if (c.basmalaFirst) {
            EXPECT_EQ(items[0].address, "http://127.0.0.1/r/001001.mp3");
            EXPECT_EQ(items[0].finalPath, audioDir + c.folder + "/001001.mp3");
            EXPECT_EQ(items[0].partPath, audioDir + c.folder + "/.001001.mp3.part");
        }
    }
}

TEST(Plan, ARangeTakesItsShareOfTheWholeByItsAyahs) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t whole;
        int first;
        int last;
        std::uint64_t share;
    };
    const std::initializer_list<Case> cases{
        {6236, 1, 114, 6236},
        {6236, 1, 1, 7},
        {6236 * 1000, 112, 113, 9 * 1000},
        {6236 * 1000, 2, 2, 286 * 1000},
        {6236, 114, 300, 6},  // held to the Quran
        {0, 1, 114, 0},
        {kLargest, 1, 114, kLargest},  // no overflow at the largest size
        {kLargest, 1, 1, kLargest / 6236 * 7 + kLargest % 6236 * 7 / 6236},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RangeShareOf(c.whole, c.first, c.last), c.share)
            << c.whole << " " << c.first << "-" << c.last;
    }
}

TEST(Plan, CoversTheRangeAndLeavesOutCompleteFiles) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    const std::string audioDir = audio.string() + "/";
    WriteText(audio / "R" / "112002.mp3", "kept");
    WriteText(audio / "R" / ".112003.mp3.part", "half");
    const std::vector<DownloadItem> items =
        PlanDownload(audioDir, "R", "http://127.0.0.1/r/SSSAAA.mp3", 112, 113);
    // The basmala first, then surahs of 4 and 5 ayahs, one already there.
    ASSERT_EQ(items.size(), 1u + 4u + 5u - 1u);
    EXPECT_EQ(items[0].surah, 1);
    EXPECT_EQ(items[0].ayah, 1);
    EXPECT_EQ(items[1].surah, 112);
    EXPECT_EQ(items[1].ayah, 1);
    EXPECT_EQ(items[2].ayah, 3);  // the partial file is no complete one
    EXPECT_EQ(items[2].address, "http://127.0.0.1/r/112003.mp3");
    EXPECT_EQ(items[2].finalPath, audioDir + "R/112003.mp3");
    EXPECT_EQ(items[2].partPath, audioDir + "R/.112003.mp3.part");
    EXPECT_EQ(items.back().surah, 113);
    EXPECT_EQ(items.back().ayah, 5);
    // A range given backwards or beyond the Quran is held to it.
    EXPECT_EQ(PlanDownload(audioDir, "S", "http://127.0.0.1/SSSAAA.mp3", 114, 300).size(), 1u + 6u);

    const FolderCompleteness counted = CountRecordings(audioDir, "R", 112, 112);
    EXPECT_EQ(counted.present, 1);
    EXPECT_EQ(counted.total, 4);
    EXPECT_FALSE(counted.Complete());

    // Leftover parts go, recordings and other files stay.
    WriteText(audio / "R" / "notes.txt", "mine");
    EXPECT_EQ(RemoveLeftoverParts((audio / "R").string()), 1);
    EXPECT_TRUE(fs::exists(audio / "R" / "112002.mp3"));
    EXPECT_TRUE(fs::exists(audio / "R" / "notes.txt"));
    EXPECT_FALSE(fs::exists(audio / "R" / ".112003.mp3.part"));
    EXPECT_EQ(PartPathOf("/a/b/001001.mp3"), "/a/b/.001001.mp3.part");
}

// Only what a download names its temporary files is removed: a person's own
// files that merely look alike stay.
TEST(Plan, LeftoverPartsAreExactlyTheDownloadsTemporaryFiles) {
    const fs::path audio = test::FreshTestFolder() / "Audio";
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {".001002.mp3.part", true},       {".114006.mp3.part", true}, {".002000.ogg.part", true},
        {".001003.MP3.part", true},       {"001004.mp3.part", false},  // not hidden
        {".001005.mp3", false},                                        // no ".part"
        {".1006.mp3.part", false},                                     // not six digits
        {".0010070.mp3.part", false},                                  // seven
        {".00a008.mp3.part", false},                                   // not digits
        {".001009.part", false},                                       // no extension
        {".001010..part", false},                                      // an empty one
        {".001011.mp 3.part", false},                                  // not letters and digits
        {".001012.tar.gz.part", false},                                // two
        {".001013.mp3.part.keep", false},                              // more after ".part"
        {".001014.mp3.partial", false},   {".notes.part", false},     {".part", false},
        {"x.001015.mp3.part", false},     {"001016.mp3", false},      {"notes.txt", false},
    };
    for (const auto& c : cases) {
        WriteText(audio / "R" / c.name, "bytes");
        EXPECT_EQ(IsPartFileName(c.name), c.removed) << c.name;
    }
    // A folder or a link of the same name is not a file a download wrote.
    fs::create_directories(audio / "R" / ".001017.mp3.part");
    WriteText(audio / "elsewhere.mp3", "a person's file");
    fs::create_symlink(audio / "elsewhere.mp3", audio / "R" / ".001018.mp3.part");
    // Every reciter folder is cleaned; parts anywhere else are not the download's.
    WriteText(audio / "Other reciter" / ".003001.mp3.part", "bytes");
    WriteText(audio / "Other reciter" / "deeper" / ".003002.mp3.part", "bytes");
    WriteText(audio / ".003003.mp3.part", "bytes");
    WriteText(audio / ".hidden" / ".003004.mp3.part", "bytes");

    EXPECT_EQ(RemoveLeftoverPartsUnder(audio.string() + "/"), 5);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(audio / "R" / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(audio / "R" / ".001017.mp3.part"));
    EXPECT_TRUE(fs::is_symlink(audio / "R" / ".001018.mp3.part"));
    EXPECT_TRUE(fs::exists(audio / "elsewhere.mp3"));
    EXPECT_FALSE(fs::exists(audio / "Other reciter" / ".003001.mp3.part"));
    EXPECT_TRUE(fs::exists(audio / "Other reciter" / "deeper" / ".003002.mp3.part"));
    EXPECT_TRUE(fs::exists(audio / ".003003.mp3.part"));
    EXPECT_TRUE(fs::exists(audio / ".hidden" / ".003004.mp3.part"));
    // A missing Audio folder is nothing to clean.
    EXPECT_EQ(RemoveLeftoverPartsUnder((audio / "none").string() + "/"), 0);
}

// The items share one address and one part path and differ in ayah and final path. The queue below
// still counts five of them, so it does not tell files apart by address or part path.
std::vector<DownloadItem> Items(int count) {
    std::vector<DownloadItem> items;
    for (int i = 1; i <= count; ++i) items.push_back({1, i, "a", "/f/" + std::to_string(i), "/f/p"});
    return items;
}

TEST(Queue, AFewAtATimeEachFileOnce) {
    std::vector<DownloadItem> items = Items(5);
    items.push_back(items[1]);  // the same file twice is fetched once
    DownloadQueue queue(items, {.parallel = 2, .attempts = 3, .firstPauseMs = 100});
    EXPECT_EQ(queue.Size(), 5u);
    // The queue answers with indexes into its list, and those indexes are what Succeeded, Failed
    // and Stopped take.
    EXPECT_EQ(queue.StartNow(0), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(queue.StartNow(0).empty());  // two already under way
    queue.Succeeded(0);
    EXPECT_EQ(queue.StartNow(0), (std::vector<std::size_t>{2}));
    queue.Succeeded(0);  // a second report of one item counts once
    EXPECT_EQ(queue.DoneCount(), 1u);

    queue.Pause();
    // Items 1 and 2 were under way at the pause. Once reported as stopped they wait again, and
    // after Resume they come before items 3 and 4, which have not been started.
    queue.Stopped(1);
    queue.Stopped(2);
    EXPECT_TRUE(queue.StartNow(0).empty());
    queue.Resume();
    EXPECT_EQ(queue.StartNow(0), (std::vector<std::size_t>{1, 2}));
    // Item 1 has been started twice by now, so starting alone does not count as a try.
    EXPECT_EQ(queue.Tries(1), 0);  // a pause uses no try
}

// Times in milliseconds: a failure at 0 makes the item due at 100, the next failure at 100 doubles
// the pause to 200 and makes it due at 300, and the third at 300 uses up the three attempts.
// Failed returns true only when the item is given up.
TEST(Queue, RetriesWithGrowingPausesThenGivesUp) {
    DownloadQueue queue(Items(2), {.parallel = 1, .attempts = 3, .firstPauseMs = 100});
    EXPECT_EQ(queue.StartNow(0), (std::vector<std::size_t>{0}));
    EXPECT_FALSE(queue.Failed(0, true, 0));
    // The next one goes ahead while the failed one waits its pause.
    EXPECT_EQ(queue.StartNow(0), (std::vector<std::size_t>{1}));
    queue.Succeeded(1);
    // One millisecond early nothing starts, although the only slot is free.
    EXPECT_TRUE(queue.StartNow(99).empty());
    EXPECT_EQ(queue.NextDueMs(), 100);
    EXPECT_EQ(queue.StartNow(100), (std::vector<std::size_t>{0}));
    EXPECT_FALSE(queue.Failed(0, true, 100));
    EXPECT_EQ(queue.NextDueMs(), 300);  // doubled
    EXPECT_TRUE(queue.StartNow(299).empty());
    EXPECT_EQ(queue.StartNow(300), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(queue.Failed(0, true, 300));  // third try used up
    EXPECT_TRUE(queue.Finished());
    EXPECT_EQ(queue.FailedCount(), 1u);
    EXPECT_EQ(queue.DoneCount(), 1u);

    DownloadQueue once(Items(1));
    once.StartNow(0);
    // With false as the second argument the item is given up at its first failure, whatever number
    // of attempts is left.
    EXPECT_TRUE(once.Failed(0, false, 0));  // a file the server lacks is not asked for again
    EXPECT_TRUE(once.Finished());
}

TEST(TransferRate, PaceAndTimeLeft) {
    TransferRate rate;
    // With no samples there is no pace to divide by, so no estimate is given.
    EXPECT_FALSE(rate.SecondsLeft(0, 1000));
    rate.Add(0, 1000);
    rate.Add(1000, 1000);
    rate.Add(2000, 2000);
    // 4000 bytes since the sample at 0 make 2000 a second over 2 seconds, and 4000 bytes still to
    // come then take 2 seconds. At 6500 only the sample at 2000 is left, so its 2000 bytes are
    // spread over 4.5 seconds.
    EXPECT_DOUBLE_EQ(rate.BytesPerSecond(2000), 2000.0);
    EXPECT_DOUBLE_EQ(*rate.SecondsLeft(2000, 4000), 2.0);
    // Old samples leave the window, and a pause in arrivals slows the pace.
    EXPECT_DOUBLE_EQ(rate.BytesPerSecond(6500), 2000.0 / 4.5);
    EXPECT_DOUBLE_EQ(rate.BytesPerSecond(20000), 0.0);
}

TEST(Problems, TextsNameWhatFailed) {
    using Kind = DownloadProblem::Kind;
    // A text that lost its place for the file name would leave a person unable to tell which
    // recording failed.
    for (Kind kind : {Kind::NoNetwork, Kind::NotFound, Kind::Refused, Kind::CutShort, Kind::NotRecording,
                      Kind::DiskFull, Kind::NotWritable, Kind::BadAddress}) {
        const std::string text = FillIn(ProblemText(kind), "002005.mp3");
        EXPECT_NE(text.find("002005.mp3"), std::string::npos) << text;
    }
    // A full disk would stop the next file as well, while a missing file says nothing about the
    // others.
    EXPECT_TRUE(StopsDownload(Kind::DiskFull));
    EXPECT_FALSE(StopsDownload(Kind::NotFound));
}

TEST(RecordingCheck, KeepsOnlyReadableMp3OfPlausibleLength) {
    const fs::path folder = test::FreshTestFolder();
    test::MakeToneMp3(folder / "tone.mp3", {.seconds = 0.5, .kbps = 64});
    test::MakeToneMp3(folder / "blip.mp3", {.seconds = 0.03, .kbps = 64});
    // A length stated at the start, and a file far larger than that length.
    test::MakeToneMp3(folder / "headed.mp3", {.seconds = 0.5, .kbps = 64, .lengthHeader = true});
    fs::copy_file(folder / "headed.mp3", folder / "padded.mp3");
    fs::resize_file(folder / "padded.mp3",
                    fs::file_size(folder / "headed.mp3") + kTagAllowanceBytes + kMostBytesPerSecond);
    // Beyond any ayah's recording whatever its frames say (sparse: takes no room).
    fs::copy_file(folder / "tone.mp3", folder / "huge.mp3");
    fs::resize_file(folder / "huge.mp3", kLargestRecordingBytes + 1);
    test::MakeToneWav(folder / "tone.wav", {.seconds = 0.5});
    WriteText(folder / "page.mp3", "<html><body>Not here</body></html>");
    WriteText(folder / "empty.mp3", "");
    struct Case {
        const char* name;
        RecordingVerdict verdict;
    };
    for (const Case& c : std::initializer_list<Case>{{"tone.mp3", RecordingVerdict::Good},
                                                     {"blip.mp3", RecordingVerdict::ImplausibleLength},
                                                     {"headed.mp3", RecordingVerdict::Good},
                                                     {"padded.mp3", RecordingVerdict::TooLargeForLength},
                                                     {"huge.mp3", RecordingVerdict::TooLargeForLength},
                                                     {"tone.wav", RecordingVerdict::NotAudio},
                                                     {"page.mp3", RecordingVerdict::Unreadable},
                                                     {"empty.mp3", RecordingVerdict::Unreadable},
                                                     {"missing.mp3", RecordingVerdict::Unreadable}}) {
        EXPECT_EQ(CheckRecording((folder / c.name).string()), c.verdict) << c.name;
    }
}

}  // namespace
}  // namespace velmora
