// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/settings_file.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "corpus/line_list.h"
#include "tests/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so each one gets its own folder_ and no file
// carries over. The helpers take names relative to that folder. The tests write bytes there, run
// SettingsFile on them and compare what is on disk afterwards, byte for byte where they can.
class SettingsFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A test may have taken the write permission away.
        std::error_code ignored;
        // Removing entries needs write permission on their folder, and TearDown runs before
        // folder_ is destroyed, so the permission is back in time for that. The overload with an
        // error code reports a failure without throwing.
        fs::permissions(folder_.Dir(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    std::string PathOf(const std::string& name) const { return folder_.Path(name); }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        // Opening for output truncates, so in a loop each case starts from its own bytes and not
        // from what the case before it saved.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        // A fatal assertion needs a function that returns void, and it leaves just this helper:
        // the calling test runs on after a failure here.
        ASSERT_TRUE(out.good()) << path;
    }

    // A file that cannot be opened reads as an empty string rather than as an error, so a check
    // against non-empty text also proves that the file is there.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Names one level deep, in a sorted set so that the order in which the folder is listed does
    // not matter. A link appears under its own name. Comparing the whole set catches a
    // half-written copy that a save leaves behind.
    std::set<std::string> FolderEntries() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Dir())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Uses the same path each time, so calls within a test follow one another on one file. The
    // returned object holds what was read at this moment; a test that wants the saved state must
    // open the file again.
    SettingsFile OpenWith(const std::string& contents) {
        const std::string path = PathOf("settings.ini");
        WriteBytes(path, contents);
        return SettingsFile::Open(path);
    }

    const test::TempFolder folder_;
};

// The values the window writes at exit, one per key in writing order.
void WriteEleven(SettingsFile& file) {
    // The order of these calls matters: keys missing from the file are added in the order they are
    // written, and kElevenKeys lists them in this same order.
    file.WriteInteger(kSettingsSection, settings_key::kSurahId, 5);
    file.WriteInteger(kSettingsSection, settings_key::kAyahId, 55);
    file.WriteString(kSettingsSection, settings_key::kReciterName, "Husary");
    // The repeat value can be a sign that is no number, so it goes through WriteString.
    file.WriteString(kSettingsSection, settings_key::kRepeat, "∞");
    file.WriteInteger(kSettingsSection, settings_key::kInterval, -1);
    file.WriteString(kSettingsSection, settings_key::kTranslationLanguage, "English");
    file.WriteString(kSettingsSection, settings_key::kTranslationName, "");
    file.WriteString(kSettingsSection, settings_key::kSoundTranslation, "0");
    // WriteBool stores false as "0", the same text that the line for kSoundTranslation writes as a
    // string.
    file.WriteBool(kSettingsSection, settings_key::kShowTranslation, false);
    file.WriteInteger(kSettingsSection, settings_key::kVolume, 75);
    file.WriteString(kSettingsSection, settings_key::kLanguage, "ar_EG.UTF-8");
}

// What WriteEleven adds to a section that has none of its keys, without the section header, which
// callers put in front. A change to a key, a value or the order in WriteEleven must be made here
// too, and in the merged text that WritingKeepsOtherSectionsKeysAndLinesWhereTheyWere spells out
// by hand.
constexpr const char* kElevenKeys =
    "Surah_id=5\nAyah_id=55\nReciter_name=Husary\nRepeat=∞\nInterval=-1\n"
    "Translation_language=English\nTranslation_name=\nSound_translation=0\n"
    "Show_translation=0\nVolume=75\nLanguage=ar_EG.UTF-8\n";

// A whole file and what ReadInteger must return for Surah_id with 5 as the fallback. No row stores
// a 5, so an expected 5 means that the fallback was used.
struct IntegerCase {
    std::string file;
    int expected;
};

TEST_F(SettingsFileTest, ReadsWholeNumbersClampsHugeOnesAndFallsBackOnAnythingElse) {
    // The text must be a number as a whole before its size counts: 99999999999 is clamped to
    // 2147483647, while 99999999999999999999x gives the fallback. Of two equal keys the first wins
    // (3, then 4, reads as 3), and a later section of the same name is searched too when the first
    // lacks the key. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit
    // an int.
    const IntegerCase cases[] = {
        {"[settings]\nSurah_id=2\n", 2},
        {"[settings]\nSurah_id=abc\n", 5},
        {"[settings]\nSurah_id=\n", 5},
        {"[settings]\nSurah_id= \t7 \n", 7},
        {"[settings]\nSurah_id=+3\n", 3},
        {"[settings]\nSurah_id=-1\n", -1},
        {"[settings]\nSurah_id=200\n", 200},
        {"[settings]\nSurah_id=007\n", 7},
        {"[settings]\nSurah_id=2147483647\n", 2147483647},
        // Beyond int: out of range, not "not a number".
        {"[settings]\nSurah_id=99999999999\n", 2147483647},
        {"[settings]\nSurah_id=+99999999999999999999\n", 2147483647},
        {"[settings]\nSurah_id=-2147483648\n", -2147483647 - 1},
        {"[settings]\nSurah_id=-99999999999999999999\n", -2147483647 - 1},
        {"[settings]\nSurah_id=99999999999999999999x\n", 5},
        {"[settings]\nSurah_id=1.5\n", 5},
        {"[settings]\nSurah_id=12abc\n", 5},
        {"[settings]\nSurah_id=1 2\n", 5},
        {"[settings]\nSurah_id=0x10\n", 5},
        {"[settings]\nSurah_id=+\n", 5},
        {"[settings]\nSurah_id=-\n", 5},
        {"[settings]\nSurah_id=+-3\n", 5},
        {"[settings]\nSurah_id=--3\n", 5},
        {"[settings]\nSurah_id=\xD9\xA2\n", 5},  // ARABIC-INDIC DIGIT TWO
        // Where the key is found.
        {"", 5},
        {"[SETTINGS]\nsurah_id=2\n", 2},
        {"  [ Settings ]  \n  SURAH_ID  =  2\n", 2},
        {"Surah_id=2\n[settings]\n", 5},
        {"[other]\nSurah_id=2\n[settings]\n", 5},
        {"[settings]\n[other]\nSurah_id=2\n", 5},
        {"[settings]\n;Surah_id=2\n#Surah_id=3\n", 5},
        {"[settings]\nSurah_idx=2\nSurah=3\n", 5},
        {"[settings]\nSurah_id=3\nSurah_id=4\n", 3},
        {"[settings]\n[other]\n[Settings]\nSurah_id=4\n", 4},
        {"[settings]\r\nSurah_id=2\r\n", 2},
        {"[settings]\rSurah_id=2", 2},
        {"\xEF\xBB\xBF[settings]\nSurah_id=2\n", 2},
    };
    for (const IntegerCase& c : cases) {
        const SettingsFile file = OpenWith(c.file);
        EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), c.expected)
            << "file: " << c.file;
    }
}

// The value includes the equals sign, which keeps two cases apart: "=" is a key with nothing after
// it, and an empty string is a key that is absent.
struct BoolCase {
    std::string value;  // the whole line after "Show_translation", or no line at all when empty
    bool fallback;
    bool expected;
};

TEST_F(SettingsFileTest, ReadsABooleanFromTheFirstCharacter) {
    // After blanks are skipped, a first character of 1 means true and another one means false,
    // even against a fallback of true: "=yes" and "=true" both read as false. An empty value gives
    // the fallback, unlike in ReadString, which returns it as it stands.
    const BoolCase cases[] = {
        {"=1", false, true}, {"=1x", false, true},   {"= 1", false, true}, {"=yes", true, false},
        {"=0", true, false}, {"=true", true, false}, {"=", true, true},    {"=", false, false},
        {"", true, true},    {"", false, false},
    };
    for (const BoolCase& c : cases) {
        const std::string line = c.value.empty() ? "" : "Show_translation" + c.value + "\n";
        const SettingsFile file = OpenWith("[settings]\n" + line);
        EXPECT_EQ(file.ReadBool(kSettingsSection, settings_key::kShowTranslation, c.fallback), c.expected)
            << "line: " << line << " fallback: " << c.fallback;
    }
}

// A whole file and what ReadString must return for Reciter_name when the fallback is "first".
struct StringCase {
    std::string file;
    std::string expected;
};

TEST_F(SettingsFileTest, ReadsTextAsWrittenAndTheFallbackOnlyWhenTheKeyIsAbsent) {
    // The key ends at the first equals sign and the blanks around the value are dropped, so "  a =
    // b  " reads as "a = b". An empty value is a real value and comes back as "", not as the
    // fallback.
    const StringCase cases[] = {
        {"[settings]\nReciter_name=Abdul Basit\n", "Abdul Basit"},
        {"[settings]\nReciter_name=\n", ""},
        {"[settings]\nreciter_NAME =  a = b  \n", "a = b"},
        {"[settings]\nReciter_name=\xD8\xB9\xD8\xA8\xD8\xAF\n", "\xD8\xB9\xD8\xA8\xD8\xAF"},
        {"[settings]\n", "first"},
        // Only ASCII letters are folded.
        {"[settings]\nReciter_n\xC3\x84me=x\n", "first"},
    };
    for (const StringCase& c : cases) {
        const SettingsFile file = OpenWith(c.file);
        EXPECT_EQ(file.ReadString(kSettingsSection, settings_key::kReciterName, "first"), c.expected)
            << "file: " << c.file;
    }
}

TEST_F(SettingsFileTest, ANewFileListsTheElevenKeysInWritingOrderAndReadsThemBack) {
    const std::string path = PathOf("settings.ini");
    // A file that does not exist yet is no error: it opens as empty, and the first Save creates
    // it.
    SettingsFile file = SettingsFile::Open(path);
    EXPECT_EQ(file.OpenError(), "");
    EXPECT_EQ(file.Contents(), "");
    WriteEleven(file);
    // Save returns no value on success and a message on failure, so comparing with nullopt also
    // prints the message when the test fails.
    ASSERT_EQ(file.Save(), std::nullopt);
    EXPECT_EQ(ReadBytes(path), std::string("[settings]\n") + kElevenKeys);

    // Opened anew so that the values come from the disk, not from the object that wrote them. Each
    // fallback below differs from the expected value; a key that got lost would therefore show.
    const SettingsFile again = SettingsFile::Open(path);
    EXPECT_EQ(again.ReadInteger(kSettingsSection, settings_key::kSurahId, 0), 5);
    EXPECT_EQ(again.ReadString(kSettingsSection, settings_key::kAyahId, ""), "55");
    EXPECT_EQ(again.ReadString(kSettingsSection, settings_key::kRepeat, ""), "∞");
    EXPECT_EQ(again.ReadInteger(kSettingsSection, settings_key::kInterval, 0), -1);
    EXPECT_EQ(again.ReadString(kSettingsSection, settings_key::kTranslationName, "x"), "");
    EXPECT_FALSE(again.ReadBool(kSettingsSection, settings_key::kShowTranslation, true));
    EXPECT_EQ(again.ReadString(kSettingsSection, settings_key::kLanguage, ""), "ar_EG.UTF-8");
}

TEST_F(SettingsFileTest, WritingKeepsOtherSectionsKeysAndLinesWhereTheyWere) {
    // Surah_id and Volume are in the section already, in another letter case: their lines stay in
    // place and keep their spelling, though "  surah_id = 2" loses its blanks and becomes
    // "surah_id=5". The other nine keys go in before the blank line that closes the section.
    // Ayah_id under [Other] keeps its 999, since a key counts within its own section.
    SettingsFile file = OpenWith(
        "; Velmora\n"
        "top=level\n"
        "[Window]\n"
        "Width=800\n"
        "\n"
        "[SETTINGS]\n"
        "  surah_id = 2\n"
        "Custom=kept\n"
        "not a key line\n"
        "VOLUME=40\n"
        "\n"
        "[Other]\n"
        "Ayah_id=999\n");
    WriteEleven(file);
    ASSERT_EQ(file.Save(), std::nullopt);
    EXPECT_EQ(ReadBytes(PathOf("settings.ini")),
              "; Velmora\n"
              "top=level\n"
              "[Window]\n"
              "Width=800\n"
              "\n"
              "[SETTINGS]\n"
              "surah_id=5\n"
              "Custom=kept\n"
              "not a key line\n"
              "VOLUME=75\n"
              "Ayah_id=55\nReciter_name=Husary\nRepeat=∞\nInterval=-1\n"
              "Translation_language=English\nTranslation_name=\nSound_translation=0\n"
              "Show_translation=0\nLanguage=ar_EG.UTF-8\n"
              "\n"
              "[Other]\n"
              "Ayah_id=999\n");
}

// One WriteString call followed by a save: the whole file before it, the key and value written,
// and the whole file after it.
struct WriteCase {
    std::string before;
    std::string key;
    std::string value;
    std::string after;
};

TEST_F(SettingsFileTest, PlacesEachWrittenLine) {
    // A new section is set off by one blank line, and none is added where the file already ends in
    // one. A leading byte-order mark stays, while "\r\n" becomes "\n". Of two equal keys the first
    // is changed, the one a read would find. Each line-break character in a value becomes a space,
    // so "a\nb\r\nc" is stored as "a b  c"; a real break would split the value over several lines
    // of the file.
    const WriteCase cases[] = {
        {"", "Surah_id", "5", "[settings]\nSurah_id=5\n"},
        {"[other]\na=1", "Surah_id", "5", "[other]\na=1\n\n[settings]\nSurah_id=5\n"},
        {"[other]\na=1\n\n", "Surah_id", "5", "[other]\na=1\n\n[settings]\nSurah_id=5\n"},
        {"[settings]\n\n[x]\n", "Surah_id", "5", "[settings]\nSurah_id=5\n\n[x]\n"},
        {"[settings]\r\nSurah_id=1\r\nVolume=3\r\n", "Surah_id", "5", "[settings]\nSurah_id=5\nVolume=3\n"},
        {"\xEF\xBB\xBF[settings]\nSurah_id=1\n", "Surah_id", "5", "\xEF\xBB\xBF[settings]\nSurah_id=5\n"},
        {"[settings]\nSurah_id=1\nSurah_id=2\n", "Surah_id", "5", "[settings]\nSurah_id=5\nSurah_id=2\n"},
        {"[settings]\nSurah_id=1\n", "Reciter_name", "a\nb\r\nc",
         "[settings]\nSurah_id=1\nReciter_name=a b  c\n"},
    };
    for (const WriteCase& c : cases) {
        SettingsFile file = OpenWith(c.before);
        file.WriteString(kSettingsSection, c.key, c.value);
        ASSERT_EQ(file.Save(), std::nullopt);
        EXPECT_EQ(ReadBytes(PathOf("settings.ini")), c.after) << "before: " << c.before;
    }
}

TEST_F(SettingsFileTest, GarbageAndBinaryLinesAreReadPastAndWrittenBackUnchanged) {
    const std::string longLine(100000, 'x');
    // The strings with NUL bytes are built with an explicit length, 10 and 6, because a plain
    // literal would end at the first NUL. The bytes FF FE stand in the middle of the file here,
    // where they are no byte-order mark. "[settings" without its bracket opens no section, so the
    // keys are found under the complete header.
    const std::string garbage = std::string("GIF89a\0\0\xFF\x80", 10) + "\n" +
                                "[settings\n"
                                "=no name\n"
                                "[settings]\n"
                                "Surah_id=3\n" +
                                std::string("\xFF\xFE\0\0=\0", 6) + "\n" + longLine + "\n" +
                                "\x01\x02\x1B[0m\n"
                                "Volume=12\n"
                                "[]\n"
                                "[";
    SettingsFile file = OpenWith(garbage);
    EXPECT_EQ(file.OpenError(), "");
    EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 3);
    EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kVolume, 75), 12);
    file.WriteInteger(kSettingsSection, settings_key::kSurahId, 4);
    file.WriteInteger(kSettingsSection, settings_key::kVolume, 13);
    // Interval is not in the file yet, so this write has to find a place for a new line among the
    // garbage.
    file.WriteInteger(kSettingsSection, settings_key::kInterval, 2);
    ASSERT_EQ(file.Save(), std::nullopt);

    std::string expected = garbage;
    expected.replace(expected.find("Surah_id=3"), 10, "Surah_id=4");
    // The 9 characters of "Volume=12" give way to the new value and the added key, which lands
    // directly after it and ahead of the "[]" line.
    expected.replace(expected.find("Volume=12"), 9, "Volume=13\nInterval=2");
    // The input stops at "[" with no line break, and saving ends that last line too, hence one
    // more "\n".
    EXPECT_EQ(ReadBytes(PathOf("settings.ini")), expected + "\n");
}

TEST_F(SettingsFileTest, RandomBytesNeitherCrashNorGetLost) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated; the round
    // number in the message tells which block it was.
    std::mt19937 random(4);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(4096, '\0');
        // The cast keeps the low 8 bits of each number, so NUL, line breaks and bytes that are not
        // UTF-8 all can occur.
        for (char& b : bytes) b = static_cast<char>(random());
        SettingsFile file = OpenWith(bytes);
        EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 5);
        WriteEleven(file);
        ASSERT_EQ(file.Save(), std::nullopt);

        // The comparison is by lines, since saving may change the line endings even when it keeps
        // the text between them.
        const std::string saved = ReadBytes(PathOf("settings.ini"));
        const LineList before = SplitLines(bytes);
        const LineList after = SplitLines(saved);
        // std::equal below gets no end for the second range and would read past it if fewer lines
        // came back, so the sizes must be checked first, and fatally.
        ASSERT_GE(after.size(), before.size());
        // The random bytes hold no settings section, so the new one goes at the end and the old
        // lines must be the first lines of the saved file.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "round " << round;
        EXPECT_EQ(SettingsFile::Open(PathOf("settings.ini"))
                      .ReadString(kSettingsSection, settings_key::kReciterName, ""),
                  "Husary");
    }
}

// A small valid file that failed saves must leave as it is. Unknown is none of the keys
// WriteEleven writes, so it also shows that foreign lines survive a successful save.
constexpr const char* kOldFile = "[settings]\nSurah_id=2\nUnknown=kept\n";

TEST_F(SettingsFileTest, ADiskThatFillsMidWriteLeavesTheOldFileWhole) {
    SettingsFile file = OpenWith(kOldFile);
    // The value alone takes 8192 bytes, well over the limit of 1024 set below, so the write cannot
    // complete.
    file.WriteString(kSettingsSection, settings_key::kReciterName, std::string(8192, 'r'));

    // A file size limit makes the write fail part way, as a full disk would.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call fails with EFBIG instead, and Save can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering the soft limit and leaving the hard one alone lets an ordinary user raise it again
    // afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the handler are restored: an
    // assertion that returned from here would leave both changed for the tests that follow in the
    // same process.
    const std::optional<std::string> failure = file.Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // Fatal because the lines below dereference the optional, also to print it.
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(PathOf("settings.ini")), std::string::npos) << *failure;
    EXPECT_NE(failure->find(g_strerror(EFBIG)), std::string::npos) << *failure;
    EXPECT_EQ(ReadBytes(PathOf("settings.ini")), kOldFile);
    // The copy that was cut short must be gone as well, not just the old file intact.
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"settings.ini"});
}

TEST_F(SettingsFileTest, AFolderOrFileWithoutWritePermissionIsReportedAndLeftAlone) {
    // The two rounds test different rules. In a locked folder no new file can be made. A locked
    // file in a writable folder could still be replaced by a rename, which needs permission on the
    // folder alone, so Save has to respect the permission of the file itself.
    for (const bool lockFolder : {true, false}) {
        SettingsFile file = OpenWith(kOldFile);
        file.WriteInteger(kSettingsSection, settings_key::kSurahId, 9);
        const std::string locked = lockFolder ? folder_.Dir() : PathOf("settings.ini");
        const fs::perms before = fs::status(locked).permissions();
        fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // Root passes the permission bits, and the save would then succeed. The permissions are
        // put back before the skip, because GTEST_SKIP returns from the test at once.
        if (access(locked.c_str(), W_OK) == 0) {
            fs::permissions(locked, before);
            GTEST_SKIP() << "write permissions do not bind this user (root)";
        }
        const std::optional<std::string> failure = file.Save();
        // Restored before the first assertion, so that the next round can write its file and a
        // failure leaves nothing locked.
        fs::permissions(locked, before);

        ASSERT_TRUE(failure.has_value()) << "locked: " << locked;
        EXPECT_NE(failure->find(PathOf("settings.ini")), std::string::npos) << *failure;
        EXPECT_NE(failure->find(g_strerror(EACCES)), std::string::npos) << *failure;
        EXPECT_EQ(ReadBytes(PathOf("settings.ini")), kOldFile);
        EXPECT_EQ(FolderEntries(), std::set<std::string>{"settings.ini"});
    }
}

TEST_F(SettingsFileTest, AMissingFolderIsReported) {
    // Opening cannot tell a missing folder from a missing file and reports nothing; the save is
    // where it shows. Save does not create the folder, as the empty listing at the end proves.
    SettingsFile file = SettingsFile::Open(PathOf("gone/settings.ini"));
    EXPECT_EQ(file.OpenError(), "");
    WriteEleven(file);
    const std::optional<std::string> failure = file.Save();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(PathOf("gone/settings.ini")), std::string::npos) << *failure;
    EXPECT_NE(failure->find(g_strerror(ENOENT)), std::string::npos) << *failure;
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNotReplacedByDefaults) {
    // A folder in the file's place cannot be read, whoever runs the test.
    fs::create_directory(PathOf("settings.ini"));
    // A file inside lets the test show that the folder kept its contents and was not swapped for
    // an empty one.
    WriteBytes(PathOf("settings.ini/inside"), "kept");
    SettingsFile file = SettingsFile::Open(PathOf("settings.ini"));
    EXPECT_NE(file.OpenError(), "");
    EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 5);
    // Writes are still accepted after a failed open; it is Save that refuses, and its message
    // repeats the reason from OpenError.
    WriteEleven(file);
    const std::optional<std::string> failure = file.Save();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(PathOf("settings.ini")), std::string::npos) << *failure;
    EXPECT_NE(failure->find(file.OpenError()), std::string::npos) << *failure;
    EXPECT_EQ(ReadBytes(PathOf("settings.ini/inside")), "kept");
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"settings.ini"});
}

// Only a regular file is read: opening a FIFO would wait for a writer for
// ever, a device may never end. Each is reported like a file that cannot be
// read, and saving leaves it alone.
TEST_F(SettingsFileTest, WhatIsNotARegularFileIsReportedAtOnceAndNotReplaced) {
    // Each maker returns void so that it can hold a fatal assertion, which then leaves the maker
    // and not the test.
    const struct {
        std::string what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = PathOf("settings.ini");
        // Making a FIFO or a link fails where something already exists, so the one from the round
        // before goes first. Removing a link removes the link itself and does not touch the
        // device.
        fs::remove(path);
        c.make(path);
        SettingsFile file = SettingsFile::Open(path);
        EXPECT_NE(file.OpenError().find("not a regular file"), std::string::npos) << file.OpenError();
        EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 5);
        WriteEleven(file);
        EXPECT_TRUE(file.Save().has_value());
        // symlink_status looks at the link and not at its target, so a link replaced by a regular
        // file would be noticed.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    }
}

// A link the user made stays a link: its missing target is made, or, when
// the target's folder is missing too, nothing is written and the message says why.
TEST_F(SettingsFileTest, ADanglingLinkIsWrittenThroughOrReportedButNeverReplaced) {
    fs::create_directory(PathOf("real"));
    // A relative target counts from the folder that holds the link, not from the working
    // directory: "real/settings.ini" must land in the real folder made above. The targets differ
    // from row to row, so each link is still dangling when its turn comes.
    const struct {
        std::string target;
        std::optional<std::string> written;  // the file the settings land in; none: the save fails
    } cases[] = {
        {"real/settings.ini", PathOf("real/settings.ini")},
        {PathOf("real/absolute.ini"), PathOf("real/absolute.ini")},
        {"missing/settings.ini", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string link = PathOf("settings.ini");
        fs::remove(link);
        fs::create_symlink(c.target, link);
        SettingsFile file = SettingsFile::Open(link);
        // A link to nothing opens like a file that does not exist yet, without an error.
        EXPECT_EQ(file.OpenError(), "");
        WriteEleven(file);
        const std::optional<std::string> failure = file.Save();
        // Checked for both outcomes: the link must survive, with its target text unchanged,
        // whether the save worked or not.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.target);
        if (c.written) {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(ReadBytes(*c.written), std::string("[settings]\n") + kElevenKeys);
        } else {
            ASSERT_TRUE(failure.has_value());
            // The message has to name the target, since the link's own path would not tell the
            // user which folder is lacking.
            EXPECT_NE(failure->find("missing/settings.ini"), std::string::npos) << *failure;
            EXPECT_NE(failure->find("does not exist"), std::string::npos) << *failure;
        }
    }
    // The folder "missing" was not created, and no temporary copy lies beside the link.
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"real", "settings.ini"}));
}

TEST_F(SettingsFileTest, SavingWritesThroughALinkAndKeepsTheFilesPermissions) {
    fs::create_directory(PathOf("real"));
    WriteBytes(PathOf("real/settings.ini"), kOldFile);
    // Read and write for the owner alone is stricter than what a new file gets under a usual
    // umask, so a save that makes a new file with default permissions would be caught.
    fs::permissions(PathOf("real/settings.ini"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/settings.ini", PathOf("settings.ini"));

    SettingsFile file = SettingsFile::Open(PathOf("settings.ini"));
    EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 2);
    file.WriteInteger(kSettingsSection, settings_key::kSurahId, 3);
    ASSERT_EQ(file.Save(), std::nullopt);

    EXPECT_TRUE(fs::is_symlink(PathOf("settings.ini")));
    EXPECT_EQ(ReadBytes(PathOf("real/settings.ini")), "[settings]\nSurah_id=3\nUnknown=kept\n");
    EXPECT_EQ(fs::status(PathOf("real/settings.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"real", "settings.ini"}));
}

// Text in UTF-16 with its byte-order mark, as Windows' Notepad saves it.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    gsize written = 0;
    // Naming the byte order in the encoding keeps the converter from adding a mark of its own. The
    // result belongs to the caller and is freed below.
    gchar* converted = g_convert(utf8.data(), static_cast<gssize>(utf8.size()),
                                 bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8", nullptr, &written, nullptr);
    // Not a fatal check, because those cannot be used in a function that returns a value.
    EXPECT_NE(converted, nullptr);
    // The length is passed on because UTF-16 text is full of zero bytes, and the string would
    // otherwise end at the first one.
    std::string bytes = std::string(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + std::string(converted, written);
    g_free(converted);
    return bytes;
}

TEST_F(SettingsFileTest, AUtf16FileIsReadAndWrittenBackAsUtf8WithEveryLine) {
    const std::string text =
        "; saved in Notepad\r\n[window]\r\nx=5\r\n\r\n[settings]\r\nSurah_id=7\r\n"
        "Reciter_name=\xD8\xB9\xD8\xA8\xD8\xAF "
        "\xD8\xA7\xD9\x84\xD8\xA8\xD8\xA7\xD8\xB3\xD8\xB7\r\nTheme=dark\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        SettingsFile file = OpenWith(Utf16(text, bigEndian));
        EXPECT_EQ(file.OpenError(), "");
        EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 7);
        EXPECT_EQ(file.ReadString(kSettingsSection, settings_key::kReciterName, ""),
                  "\xD8\xB9\xD8\xA8\xD8\xAF \xD8\xA7\xD9\x84\xD8\xA8\xD8\xA7\xD8\xB3\xD8\xB7");
        file.WriteInteger(kSettingsSection, settings_key::kSurahId, 8);
        file.WriteInteger(kSettingsSection, settings_key::kVolume, 40);
        ASSERT_EQ(file.Save(), std::nullopt);

        // Written back in UTF-8 with a mark, its lines ending in "\n".
        std::string expected = "\xEF\xBB\xBF";
        // Dropping each "\r" turns the Windows line endings of the source text into the plain ones
        // that a save writes.
        for (const char c : text)
            if (c != '\r') expected += c;
        expected.replace(expected.find("Surah_id=7"), 10, "Surah_id=8");
        // Volume is new to the file and goes after Theme, the last line of the settings section.
        expected.replace(expected.find("Theme=dark\n"), 11, "Theme=dark\nVolume=40\n");
        EXPECT_EQ(ReadBytes(PathOf("settings.ini")), expected);

        // The saved file is now UTF-8 with a mark, so this second opening checks that the program
        // reads its own output.
        const SettingsFile again = SettingsFile::Open(PathOf("settings.ini"));
        EXPECT_EQ(again.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 8);
        EXPECT_EQ(again.ReadInteger(kSettingsSection, settings_key::kVolume, 75), 40);
    }
}

// Marked as UTF-16 but not UTF-16: what the user wrote cannot be known, so
// nothing is read from it, and it is not written to.
TEST_F(SettingsFileTest, AFileMarkedUtf16ThatDoesNotDecodeIsReportedAndLeftAlone) {
    // Three ways to break the text after a valid start: a single byte that completes no 2-byte
    // unit, the first half of a surrogate pair (D800) with no second half, and a NUL character,
    // which is correctly encoded but refused all the same. The valid Surah_id=7 before the damage
    // must not be read either, so the fallback 5 is expected.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"an odd byte at the end", Utf16("[settings]\nSurah_id=7\n", false) + "x"},
        {"half a surrogate pair", Utf16("[settings]\nSurah_id=7\n", false) + std::string("\x00\xD8", 2)},
        {"a NUL character", Utf16("[settings]\nSurah_id=7\n", true) + std::string("\x00\x00", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFile file = OpenWith(c.bytes);
        EXPECT_NE(file.OpenError().find("UTF-16"), std::string::npos) << file.OpenError();
        EXPECT_NE(file.OpenError().find(PathOf("settings.ini")), std::string::npos) << file.OpenError();
        EXPECT_EQ(file.ReadInteger(kSettingsSection, settings_key::kSurahId, 5), 5);
        WriteEleven(file);
        EXPECT_NE(file.Save(), std::nullopt);
        EXPECT_EQ(ReadBytes(PathOf("settings.ini")), c.bytes);
    }
}

TEST_F(SettingsFileTest, OnlyOldCopiesASaveLeftBesideTheFileAreRemoved) {
    // Two hours back, by the clock that file times use, so the value can be set on files directly.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    // A copy is named after the file, plus a dot and exactly six ASCII letters or digits, with
    // letter case respected in the file's name. AbC12 has five, AbC1234 has seven, and AbC-12 has
    // six characters but one is a dash, so all three stay.
    const struct {
        std::string name;
        bool removed;
        bool fresh = false;
    } cases[] = {
        {"settings.ini.AbC123", true},
        {"settings.ini.zzzzzz", true},
        {"settings.ini.000000", true},
        {"settings.ini.Fresh1", false, true},  // another copy of the program may be saving
        {"settings.ini", false},
        {"settings.ini.AbC12", false},
        {"settings.ini.AbC1234", false},
        {"settings.ini.AbC-12", false},
        {"settings.ini.bak", false},
        {"settings.ini.", false},
        {"Settings.ini.AbC123", false},
        {"settings.ini~AbC123", false},
        {".settings.ini.AbC123", false},
        {"other.ini.AbC123", false},
        {"settings.ini.AbC123.part", false},
    };
    for (const auto& c : cases) {
        WriteBytes(PathOf(c.name), "kept");
        // The settings file is made old as well, so it is its name that saves it and not its age.
        if (!c.fresh) fs::last_write_time(PathOf(c.name), old);
    }
    // A folder and a link of that name are not copies a save made, nor is a
    // copy in another folder.
    fs::create_directory(PathOf("settings.ini.Folder"));
    // "Folder" and "Link12" are six characters each and fit the pattern, so what protects these
    // two is their type.
    fs::last_write_time(PathOf("settings.ini.Folder"), old);
    // The link points to an old regular file made in the loop above, so a check that followed
    // links would take it for a leftover.
    fs::create_symlink("other.ini.AbC123", PathOf("settings.ini.Link12"));
    fs::create_directory(PathOf("sub"));
    WriteBytes(PathOf("sub/settings.ini.AbC123"), "kept");
    fs::last_write_time(PathOf("sub/settings.ini.AbC123"), old);

    RemoveLeftoverCopies(PathOf("settings.ini"));

    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(fs::symlink_status(PathOf(c.name))), !c.removed) << c.name;
    }
    EXPECT_EQ(ReadBytes(PathOf("settings.ini")), "kept");
    EXPECT_TRUE(fs::is_directory(PathOf("settings.ini.Folder")));
    EXPECT_TRUE(fs::is_symlink(PathOf("settings.ini.Link12")));
    EXPECT_TRUE(fs::exists(PathOf("sub/settings.ini.AbC123")));
}

TEST_F(SettingsFileTest, ThroughALinkTheCopiesBesideTheLinkedFileAreRemovedToo) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::create_directory(PathOf("real"));
    WriteBytes(PathOf("real/mine.ini"), kOldFile);
    fs::create_symlink("real/mine.ini", PathOf("settings.ini"));
    // Copies are looked for in two places, each under the name used there: mine.ini beside the
    // linked file and settings.ini beside the link. The third name pairs the link's name with the
    // target's folder, which matches neither, so it must stay.
    for (const std::string name :
         {"real/mine.ini.Xy12ab", "settings.ini.Xy12ab", "real/settings.ini.Xy12ab"}) {
        WriteBytes(PathOf(name), "copy");
        fs::last_write_time(PathOf(name), old);
    }

    RemoveLeftoverCopies(PathOf("settings.ini"));

    EXPECT_FALSE(fs::exists(PathOf("real/mine.ini.Xy12ab")));
    EXPECT_FALSE(fs::exists(PathOf("settings.ini.Xy12ab")));
    EXPECT_TRUE(fs::exists(PathOf("real/settings.ini.Xy12ab")));
    // Read through the link, which shows in one step that the link still leads to the real file
    // and that its contents are unchanged.
    EXPECT_EQ(ReadBytes(PathOf("settings.ini")), kOldFile);
    EXPECT_TRUE(fs::is_symlink(PathOf("settings.ini")));
}

}  // namespace
}  // namespace velmora
