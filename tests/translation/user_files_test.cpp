// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/user_files.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "tests/temp_folder.h"

namespace velmora {
namespace {

using test::TempFolder;

// Tests how files that a user may have put in place are read and made fit to show. ReadWholeFile
// accepts regular files up to a size bound and otherwise gives a reason, ReadUserText adds the
// repair to UTF-8 and remembers whether it was needed, and ShownText and CutForDisplay do the
// repair and the shortening on plain strings. The tests feed them other encodings, cut characters,
// binary bytes, pipes, devices and very large files. U+FFFD is the mark expected in place of a
// byte that cannot be read.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The bytes of a UTF-8 text in another encoding, as other programs save it.
std::string Encoded(const std::string& utf8, const char* encoding) {
    // The converter reports how many bytes it wrote, and the result is built from that count:
    // UTF-16 text is full of zero bytes, so stopping at the first would cut it. The buffer belongs
    // to the caller and is released with g_free. A failed conversion gives null, returned here as
    // an empty text.
    gsize written = 0;
    const std::unique_ptr<gchar, decltype(&g_free)> bytes(
        g_convert(utf8.data(), static_cast<gssize>(utf8.size()), encoding, "UTF-8", nullptr, &written,
                  nullptr),
        &g_free);
    return bytes ? std::string(bytes.get(), written) : std::string();
}

TEST(ShownTextTest, EveryKindOfBytesBecomesValidUtf8) {
    // The literal is split after "\xA7" because a hex escape takes in all hex digits that follow,
    // and the "a" of "ais" is one.
    const std::string french =
        "Fran\xC3\xA7"
        "ais \xC3\xA9t\xC3\xA9";  // "Français été"
    const std::string r(kReplacement);
    // Bytes are replaced one for one: 00 FF FE 80 gives four marks, while 01 is a valid character
    // and stays. FF FE counts as a UTF-16 mark at the start of the text, not after the leading
    // zero byte. The encoder is given a fixed byte order and writes no mark of its own, so the
    // mark is put in front by hand.
    const struct {
        std::string what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"UTF-8 stays as it is", french, french},
        {"Arabic UTF-8", "\xD8\xA7\xD9\x84\xD9\x81\xD8\xA7\xD8\xAA\xD8\xAD\xD8\xA9",
         "\xD8\xA7\xD9\x84\xD9\x81\xD8\xA7\xD8\xAA\xD8\xAD\xD8\xA9"},
        {"Latin-1", Encoded(french, "ISO-8859-1"), std::string("Fran") + r + "ais " + r + "t" + r},
        {"UTF-8 cut off inside a character", "Fran\xC3", std::string("Fran") + r},
        {"NUL bytes", std::string("a\0b", 3), std::string("a") + r + "b"},
        {"binary", std::string("\x00\xFF\xFE\x80\x01", 5), r + r + r + r + "\x01"},
        {"UTF-16 little-endian with its mark", std::string("\xFF\xFE").append(Encoded(french, "UTF-16LE")),
         french},
        {"UTF-16 big-endian with its mark", std::string("\xFE\xFF").append(Encoded(french, "UTF-16BE")),
         french},
    };
    for (const auto& c : cases) {
        const std::string shown = ShownText(c.bytes);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_TRUE(IsUtf8(shown)) << c.what;
        // IsUtf8 must agree with the repair: it is true exactly for the texts that came back
        // unchanged. A NUL byte therefore makes it false.
        EXPECT_EQ(IsUtf8(c.bytes), c.bytes == c.shown) << c.what;
    }
}

TEST(ShownTextTest, LongTextsAreCutWithAnEllipsisAtACharacterBoundary) {
    // Two bytes for one character, so a cut that counted bytes could end inside a letter.
    const std::string alef = "\xD8\xA7";
    std::string fiveAlefs;
    for (int i = 0; i < 5; ++i) fiveAlefs += alef;
    // The limit counts characters and includes the ellipsis: "abcdef" cut to 5 keeps four letters,
    // cut to 1 leaves the ellipsis alone, and cut to 0 leaves nothing. Five alefs are ten bytes
    // but fit a limit of 5.
    const struct {
        std::string text;
        std::size_t most;
        std::string cut;
    } cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdef", 5, "abcd\xE2\x80\xA6"},
        {"abcdef", 1, "\xE2\x80\xA6"},
        {"abcdef", 0, ""},
        {fiveAlefs, 5, fiveAlefs},
        {fiveAlefs, 3, alef + alef + "\xE2\x80\xA6"},
        {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CutForDisplay(c.text, c.most), c.cut) << c.text << " to " << c.most;
    const std::string huge(10'000'000, 'x');
    // Counted in characters: 299 letters and the ellipsis, 302 bytes in all.
    EXPECT_EQ(g_utf8_strlen(CutForDisplay(huge, 300).c_str(), -1), 300);
}

// Only regular files are read; nothing else is waited on.
TEST(ReadWholeFileTest, ReadsRegularFilesOnlyAndNamesTheReason) {
    const TempFolder dir;
    // The zero byte in the middle shows that the content is taken by its length and not as a C
    // string.
    dir.Write("plain.txt", std::string("a\0b", 3));
    dir.MakeFolder("folder");
    ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    // Reading /dev/zero never reaches an end, so it must be refused by its kind. Links are judged
    // by what they point to: this one is refused and the one to plain.txt is read.
    std::filesystem::create_symlink("/dev/zero", dir.Path("device"));
    std::filesystem::create_symlink("plain.txt", dir.Path("link"));
    const struct {
        std::string name;
        std::optional<std::string> bytes;
        std::string reason;
    } cases[] = {
        {"plain.txt", std::string("a\0b", 3), ""},
        {"link", std::string("a\0b", 3), ""},
        {"missing", std::nullopt, "it does not exist"},
        {"folder", std::nullopt, "it is a folder"},
        {"fifo", std::nullopt, "it is not a regular file"},
        {"device", std::nullopt, "it is not a regular file"},
    };
    for (const auto& c : cases) {
        const Outcome<std::string> read = ReadWholeFile(dir.Path(c.name));
        EXPECT_EQ(read.value, c.bytes) << c.name;
        EXPECT_EQ(read.error, c.reason) << c.name;
    }
}

// A bound on size refuses a larger file before reading it, and reads one at the bound whole.
TEST(ReadWholeFileTest, AFileLargerThanTheBoundIsRefused) {
    const TempFolder dir;
    constexpr std::size_t kBound = 2 * 1024 * 1024;
    dir.Write("at-bound", std::string(kBound, 'a'));
    dir.Write("over-bound", std::string(kBound + 1, 'a'));
    // Sparse: a read of it whole would take gigabytes of memory.
    std::ofstream(dir.Path("huge")).close();
    // resize_file needs a file that exists, hence the empty one created above. The shift is done
    // in uintmax_t because 8 << 30 does not fit a 32-bit int.
    std::filesystem::resize_file(dir.Path("huge"), std::uintmax_t{8} << 30);
    // A file of exactly kBound bytes is accepted and one byte more is refused; kAnySize lifts the
    // bound for that same file.
    const struct {
        const char* name;
        std::size_t bound;
        std::optional<std::size_t> size;
        std::string reason;
    } cases[] = {
        {"at-bound", kBound, kBound, ""},
        {"over-bound", kBound, std::nullopt, "it is larger than 2 MB"},
        {"over-bound", kAnySize, kBound + 1, ""},
        {"huge", kBound, std::nullopt, "it is larger than 2 MB"},
    };
    for (const auto& c : cases) {
        const Outcome<std::string> read = ReadWholeFile(dir.Path(c.name), c.bound);
        // Compares sizes and not contents, so a failure does not print megabytes of text.
        EXPECT_EQ(read.value ? std::optional<std::size_t>(read.value->size()) : std::nullopt, c.size)
            << c.name;
        EXPECT_EQ(read.error, c.reason) << c.name;
    }
}

TEST(ReadWholeFileTest, UserTextSaysWhetherTheFileWasUtf8) {
    const TempFolder dir;
    dir.Write("good.txt", "caf\xC3\xA9");
    dir.Write("bad.txt", "caf\xE9");
    const Outcome<UserText> good = ReadUserText(dir.Path("good.txt"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good.value->text, "caf\xC3\xA9");
    EXPECT_TRUE(good.value->wasUtf8);
    // Bytes that are not UTF-8 do not make the read fail: the text comes back repaired, and
    // wasUtf8 tells the caller to show a notice.
    const Outcome<UserText> bad = ReadUserText(dir.Path("bad.txt"));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad.value->text, "caf" + std::string(kReplacement));
    EXPECT_FALSE(bad.value->wasUtf8);
    EXPECT_NE(NotUtf8FileNotice(dir.Path("bad.txt")).find(dir.Path("bad.txt")), std::string::npos);
    // A path that is not UTF-8 itself is named repaired.
    EXPECT_TRUE(IsUtf8(NotUtf8FolderNotice("/tmp/Qari\xFF")));
}

}  // namespace
}  // namespace velmora
