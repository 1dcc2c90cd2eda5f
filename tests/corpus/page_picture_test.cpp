// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/page_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/embedded_resources.h"

namespace velmora {
namespace {

// Checks the page pictures at three levels: the stored GIF bytes, the pixels decoded from them,
// and their fit with the ayah tables. Picture hands out the stored bytes, LoadPagePixels and
// DecodePagePicture give decoded copies, and the tests compare the two without sharing a decoded
// page. The last test draws the area of each ayah's mark from the line and x tables and counts
// which dark pixels it takes. A change to the pictures, the tables or the shape of the mark
// therefore has to keep all three in step.
constexpr int kPages = 604;
constexpr int kLineHeight = 60;
constexpr int kDarkBelow = 159;  // the ayah mark's test of a text pixel

// Blue comes first because that is how a little-endian machine stores a cairo ARGB32 pixel in
// memory; the fourth byte is alpha.
struct Bgr {
    std::uint8_t blue, green, red;
    bool operator==(const Bgr&) const = default;
};

Bgr PixelAt(const PagePixels& pixels, int x, int y) {
    // Rows lie Stride() bytes apart, which may be more than 4 * width, so the offset must not be
    // worked out from the width. The caller keeps x and y inside the picture.
    const unsigned char* p =
        pixels.Data() + static_cast<size_t>(y) * pixels.Stride() + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

std::string_view Picture(int page) {
    // Lives until the program ends and never changes size, so the views handed out stay valid.
    // Slot 0 is unused, and a page that is not found gives an empty view.
    static std::vector<std::optional<ResourceBytes>> cache(kPages + 1);
    auto& slot = cache[static_cast<size_t>(page)];
    if (!slot) slot = FindResource("Pages", PagePictureName(page));
    return slot ? slot->View() : std::string_view{};
}

Bgr TableColour(std::string_view gif, int index) {
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(gif[i]); };
    // A GIF has 6 bytes of signature and 7 of screen descriptor before its global colour table, at
    // three bytes a colour: colour 2 starts at 13 + 6 = 19. The file stores red first, so the
    // order is turned round here.
    const size_t at = 13 + 3 * static_cast<size_t>(index);
    return {byte(at + 2), byte(at + 1), byte(at)};
}

TEST(PagePicture, NamesEachPageByThreeDigits) {
    EXPECT_EQ(PagePictureName(1), "PIC001");
    EXPECT_EQ(PagePictureName(50), "PIC050");
    EXPECT_EQ(PagePictureName(604), "PIC604");
}

TEST(PagePicture, DecodesPagesAtTheirSizes) {
    struct Case {
        int page, width, height;
    };
    for (const Case c : {Case{1, 510, 600}, {2, 510, 600}, {3, 510, 900}, {50, 510, 900}, {604, 510, 900}}) {
        const std::optional<PagePixels> pixels = LoadPagePixels(c.page);
        ASSERT_TRUE(pixels) << c.page;
        EXPECT_EQ(pixels->Width(), c.width) << c.page;
        EXPECT_EQ(pixels->Height(), c.height) << c.page;
        EXPECT_GE(pixels->Stride(), 4 * c.width) << c.page;
        EXPECT_EQ(cairo_image_surface_get_format(pixels->Surface()), CAIRO_FORMAT_ARGB32) << c.page;
    }
}

TEST(PagePicture, GivesTheColourTableColoursExactly) {
    for (const int page : {1, 3, 441}) {
        const std::string_view gif = Picture(page);
        const std::optional<PagePixels> pixels = LoadPagePixels(page);
        ASSERT_TRUE(pixels) << page;
        // The low three bits of byte 10 give the table size: 3 gives 2 << 3 = 16 colours.
        const int colours = 2 << (static_cast<std::uint8_t>(gif[10]) & 7);
        std::vector<Bgr> table;
        for (int i = 0; i < colours; ++i) table.push_back(TableColour(gif, i));
        EXPECT_EQ(PixelAt(*pixels, 1, 1), table[static_cast<size_t>(static_cast<std::uint8_t>(gif[11]))])
            << page << ": (1, 1) shows the background";
        // Keeps the background above kDarkBelow, so that the mark leaves it alone.
        EXPECT_GE(PixelAt(*pixels, 1, 1).blue, 160) << page;
        for (int y = 0; y < pixels->Height(); ++y) {
            for (int x = 0; x < pixels->Width(); ++x) {
                const Bgr c = PixelAt(*pixels, x, y);
                ASSERT_NE(std::find(table.begin(), table.end(), c), table.end())
                    << page << " at " << x << "," << y;
                // The fourth byte is alpha: the page must be fully opaque.
                ASSERT_EQ(pixels->Data()[static_cast<size_t>(y) * pixels->Stride() + x * 4 + 3], 0xFF);
            }
        }
    }
}

TEST(PagePicture, LoadsAnUnmarkedCopyEveryTime) {
    std::optional<PagePixels> first = LoadPagePixels(50);
    ASSERT_TRUE(first);
    const size_t size = static_cast<size_t>(first->Stride()) * first->Height();
    // Copied before the marking below, as the later comparison needs the untouched bytes.
    const std::vector<unsigned char> pristine(first->Data(), first->Data() + size);
    // A mark as the page view draws it: dark pixels turn blue.
    int marked = 0;
    // Steps from pixel to pixel and tests only the blue byte, the first of the four.
    for (size_t i = 0; i < size; i += 4) {
        if (first->Data()[i] < kDarkBelow) {
            first->Data()[i] = 255;
            ++marked;
        }
    }
    first->MarkDirty();
    // Proves that the first copy really was changed; otherwise the comparison below would show
    // nothing.
    ASSERT_GT(marked, 1000);
    const std::optional<PagePixels> second = LoadPagePixels(50);
    ASSERT_TRUE(second);
    // Both copies are alive here, so different addresses do mean separate buffers.
    EXPECT_NE(second->Data(), first->Data());
    EXPECT_EQ(std::memcmp(second->Data(), pristine.data(), size), 0);
}

TEST(PagePicture, RefusesPagesAndDataItCannotShow) {
    for (const int page : {0, -1, 605, 1000}) EXPECT_FALSE(LoadPagePixels(page)) << page;
    const std::string_view real = Picture(3);
    for (const std::string_view bad : {std::string_view{}, std::string_view("GIF89a"),
                                       std::string_view("not a picture"), real.substr(0, real.size() / 2)}) {
        EXPECT_FALSE(DecodePagePicture(bad)) << bad.size() << " bytes";
    }
    // The same bytes in full do decode, so the half above was refused for being cut short.
    EXPECT_TRUE(DecodePagePicture(real));
}

// A picture marked GIF87a that still carries a graphic control extension
// (without transparency) before its image decodes like the others.
TEST(PagePicture, DecodesAGif87aWithAGraphicControlExtension) {
    const std::string_view stored = Picture(441);
    // The first byte after the header and the 16 colours: 13 + 48 = 61. The assertion below makes
    // sure an image begins there before anything is inserted.
    const size_t image = 13 + 3 * 16;
    ASSERT_EQ(static_cast<std::uint8_t>(stored[image]), 0x2C);
    std::string old(stored);
    old.replace(0, 6, "GIF87a");
    // The length is given because the block contains zero bytes, at which a plain literal would
    // end. The new signature has as many bytes as the old one, so the offset still holds.
    old.insert(image, std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8));
    const std::optional<PagePixels> fromOld = DecodePagePicture(old);
    const std::optional<PagePixels> fromStored = LoadPagePixels(441);
    ASSERT_TRUE(fromOld);
    ASSERT_TRUE(fromStored);
    ASSERT_EQ(fromOld->Height(), fromStored->Height());
    EXPECT_EQ(std::memcmp(fromOld->Data(), fromStored->Data(), static_cast<size_t>(fromOld->Stride()) * 900),
              0);
}

TEST(PagePicture, CentresThePageInItsScrollBox) {
    struct Case {
        int box, left;
    };
    // The expected values fit half the spare width, cut towards zero, less 10: a box of 600 gives
    // 45 - 10 = 35, and 501 gives -4 - 10 = -14.
    for (const Case c : {Case{531, 0}, {600, 35}, {501, -14}, {532, 1}, {530, 0}, {510, -10}, {500, -15}}) {
        EXPECT_EQ(PageLeftEdge(c.box, 510), c.left) << c.box;
    }
}

// The stored pictures, checked byte by byte without the decoder.
TEST(PagePicture, EveryPictureHasTheStoredForm) {
    for (int page = 1; page <= kPages; ++page) {
        const std::string_view gif = Picture(page);
        ASSERT_GT(gif.size(), 13u + 48u) << page;
        // The cast matters where char is signed: bytes above 127 would otherwise turn negative.
        const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(gif[i]); };
        // GIF numbers have their low byte first: 0xFE and 0x01 make 254 + 256 = 510.
        const auto word = [&](size_t i) { return byte(i) | byte(i + 1) << 8; };
        const int width = 510, height = page <= 2 ? 600 : 900;
        ASSERT_EQ(gif.substr(0, 6), "GIF89a") << page;
        ASSERT_EQ(word(6), width) << page;
        ASSERT_EQ(word(8), height) << page;
        ASSERT_EQ(byte(10), 0x80 | 0x70 | 3) << page << ": a global table of 16 colours, not sorted";
        ASSERT_EQ(byte(11), 0) << page << ": background index";
        ASSERT_EQ(byte(12), 0) << page << ": pixel aspect";
        ASSERT_GE(TableColour(gif, 0).blue, 160) << page << ": the paper";
        // Paper is at least 160 and ink at most 151, so kDarkBelow at 159 parts them for every
        // colour in the table.
        for (int i = 1; i < 16; ++i) ASSERT_LE(TableColour(gif, i).blue, 151) << page << ": ink shade " << i;

        int images = 0;
        size_t at = 13 + 48;
        // Walks the blocks up to the trailer byte 0x3B. Both branches leave the position at the
        // size byte of the first data sub-block, so one loop can skip the data of either kind.
        while (at < gif.size() && byte(at) != 0x3B) {
            if (byte(at) == 0x21) {
                ASSERT_EQ(byte(at + 1), 0xF9) << page << ": the only extension allowed is a graphic control";
                ASSERT_EQ(byte(at + 3) & 1, 0) << page << ": no transparency";
                at += 2;
            } else {
                ASSERT_EQ(byte(at), 0x2C) << page;
                ++images;
                ASSERT_EQ(word(at + 1), 0) << page;
                ASSERT_EQ(word(at + 3), 0) << page;
                ASSERT_EQ(word(at + 5), width) << page;
                ASSERT_EQ(word(at + 7), height) << page;
                ASSERT_EQ(byte(at + 9), 0) << page << ": no local table, not interlaced";
                at += 11;  // descriptor and the LZW code size
            }
            while (at < gif.size() && byte(at) != 0) at += byte(at) + 1u;  // data sub-blocks
            // Steps over the zero byte that closes the sub-blocks.
            ++at;
        }
        ASSERT_EQ(at, gif.size() - 1) << page << ": the trailer ends the file";
        EXPECT_EQ(images, 1) << page;
    }
}

// The tables and the pictures agree: on every line an ayah covers, each dark
// pixel lies in the area the mark recolours for exactly one ayah, every
// ayah's area holds some of its ink, and where two ayahs share a line the
// boundary between them falls between words.
TEST(PagePicture, EveryAyahsMarkTakesItsOwnInkAndNoOther) {
    const CorpusTables tables = LoadCorpusTables();
    const auto number = [](const LineList& table, size_t i) { return LineNumber(table[i]); };
    // Kept across pages: the ayahs come in page order, so each page takes up where the last one
    // stopped.
    size_t ayah = 0;
    for (int page = 1; page <= kPages; ++page) {
        const std::optional<PagePixels> pixels = LoadPagePixels(page);
        ASSERT_TRUE(pixels) << page;
        const int width = pixels->Width(), height = pixels->Height();
        // Counts for each pixel how many marks cover it; ink must end up with exactly 1.
        std::vector<std::uint8_t> owners(static_cast<size_t>(width) * height, 0);
        // Lines are numbered from 1 to 15, as 900 / 60 = 15, so slot 0 is unused.
        std::vector<bool> covered(16, false);
        std::vector<std::uint8_t> darkPixels(owners.size());
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = pixels->Data() + static_cast<size_t>(y) * pixels->Stride();
            for (int x = 0; x < width; ++x)
                darkPixels[static_cast<size_t>(y) * width + x] = row[x * 4] < kDarkBelow;
        }
        const auto dark = [&](int x, int y) { return darkPixels[static_cast<size_t>(y) * width + x] != 0; };
        for (; ayah < tables.TXTPAGENO.size() && number(tables.TXTPAGENO, ayah) == page; ++ayah) {
            const int a = number(tables.TXTFIRSTLINE, ayah), b = number(tables.TXTLASTLINE, ayah);
            const int c = number(tables.TXTFIRSTX, ayah), d = number(tables.TXTLASTX, ayah);
            // The blocks of the mark, rows and columns inclusive.
            std::vector<std::array<int, 4>> blocks;
            const auto band = [](int line, int left, int right) {
                return std::array<int, 4>{left, (line - 1) * kLineHeight + 1, right, line * kLineHeight - 1};
            };
            if (a == b) {
                // The last x may be 0, while the area starts at column 1 at the earliest.
                blocks.push_back(band(a, std::max(d, 1), c - 1));
            } else {
                blocks.push_back(band(a, 1, c - 1));
                blocks.push_back({1, a * kLineHeight, width - 1, (b - 1) * kLineHeight - 1});
                blocks.push_back(band(b, d, width - 1));
            }
            int ink = 0;
            for (const auto& [left, top, right, bottom] : blocks) {
                for (int y = top; y <= bottom; ++y) {
                    for (int x = left; x <= right; ++x) {
                        ++owners[static_cast<size_t>(y) * width + x];
                        ink += dark(x, y);
                    }
                }
            }
            EXPECT_GT(ink, 50) << "AyahIndex " << ayah + 1 << " on page " << page;
            // A boundary shared with the previous ayah lies in the gap between their words.
            if (c != 510) {
                for (int y = (a - 1) * kLineHeight; y < a * kLineHeight; ++y) {
                    ASSERT_FALSE(dark(c - 1, y) || dark(c, y)) << "AyahIndex " << ayah + 1 << " at x " << c;
                }
            }
            for (int line = a; line <= b; ++line) covered[static_cast<size_t>(line)] = true;
        }
        for (int line = 1; line * kLineHeight <= height; ++line) {
            // Lines without an ayah may hold other ink, which no mark has to cover.
            if (!covered[static_cast<size_t>(line)]) continue;
            int stray = 0;
            for (int y = (line - 1) * kLineHeight; y < line * kLineHeight; ++y) {
                for (int x = 0; x < width; ++x)
                    stray += dark(x, y) && owners[static_cast<size_t>(y) * width + x] != 1;
            }
            EXPECT_EQ(stray, 0) << "page " << page << " line " << line;
        }
    }
    // An ayah out of page order would hold the index back for good, so reaching the end shows that
    // none was passed over.
    EXPECT_EQ(ayah, tables.TXTPAGENO.size());
}

}  // namespace
}  // namespace velmora
