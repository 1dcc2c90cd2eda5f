// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/gif_encode.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace velmora::render {
namespace {

// The encoder's output is checked as raw bytes against the layout of a GIF file, then by letting
// giflib decode it back to the same indices, and last with input it must refuse. Pattern supplies
// the pixels, while Reader and Read hand the encoded bytes to giflib from memory. Reader only
// points at the vector, which must stay alive and unchanged until decoding is over.
struct Reader {
    const std::vector<std::uint8_t>* bytes;
    size_t at = 0;
};

// giflib calls this for each piece of input, with the Reader given to DGifOpen in UserData. Near
// the end the count is cut to what is left, so it returns fewer bytes than wanted, and 0 once all
// are read.
int Read(GifFileType* gif, GifByteType* out, int wanted) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const size_t count = std::min(static_cast<size_t>(wanted), reader->bytes->size() - reader->at);
    std::memcpy(out, reader->bytes->data() + reader->at, count);
    reader->at += count;
    return static_cast<int>(count);
}

std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> indices(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Multiplying by 7 alone would repeat every 16 pixels; i / 5 shifts the sequence as it goes.
    // Pixel 1 gets 7 and pixel 5 gets (35 + 1) % 16 = 4.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>((i * 7 + i / 5) % kPaletteSize);
    return indices;
}

TEST(GifEncode, WritesTheStoredFormOfAPagePicture) {
    const int width = 37, height = 11;
    const std::vector<std::uint8_t> gif = EncodeGif(width, height, PagePalette(), Pattern(width, height));
    // The header and screen descriptor take 13 bytes, 16 colours of three bytes take 48 and the
    // image descriptor 10. Stopping here on shorter output keeps the fixed offsets below inside
    // the vector.
    ASSERT_GT(gif.size(), 13u + 48u + 10u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
    // Sizes are stored low byte first, so 37 is the bytes 37 and 0.
    EXPECT_EQ(gif[6] | gif[7] << 8, width);
    EXPECT_EQ(gif[8] | gif[9] << 8, height);
    EXPECT_EQ(gif[10] & 0x80, 0x80) << "a global colour table";
    EXPECT_EQ(gif[10] & 0x08, 0) << "not sorted";
    // The field holds n for a table of 2^(n+1) colours, so 3 means 16.
    EXPECT_EQ(gif[10] & 0x07, 3) << "of 16 colours";
    EXPECT_EQ(gif[11], 0) << "background index";
    EXPECT_EQ(gif[12], 0) << "pixel aspect";
    for (int i = 0; i < kPaletteSize; ++i) {
        const Rgb c = PagePalette()[static_cast<size_t>(i)];
        EXPECT_EQ(Rgb(gif[13 + 3 * i], gif[14 + 3 * i], gif[15 + 3 * i]), c) << "colour " << i;
    }
    // Straight after the table: the one image, no extension block before it.
    const size_t image = 13 + 3 * kPaletteSize;
    // 0x2C opens an image descriptor, here at offset 61; an extension block would begin with 0x21.
    EXPECT_EQ(gif[image], 0x2C);
    EXPECT_EQ(gif[image + 1] | gif[image + 2] << 8, 0) << "left";
    EXPECT_EQ(gif[image + 3] | gif[image + 4] << 8, 0) << "top";
    EXPECT_EQ(gif[image + 5] | gif[image + 6] << 8, width);
    EXPECT_EQ(gif[image + 7] | gif[image + 8] << 8, height);
    EXPECT_EQ(gif[image + 9], 0) << "no local colour table, not interlaced";
    EXPECT_EQ(gif.back(), 0x3B) << "trailer";
}

TEST(GifEncode, DecodesToThePixelsItWasGiven) {
    // A width of 510 needs both bytes of its field, 254 + 1 * 256, which the narrow picture above
    // does not test.
    const int width = 510, height = 7;
    const std::vector<std::uint8_t> indices = Pattern(width, height);
    const std::vector<std::uint8_t> gif = EncodeGif(width, height, PagePalette(), indices);
    Reader reader{&gif};
    int error = 0;
    GifFileType* decoded = DGifOpen(&reader, Read, &error);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(DGifSlurp(decoded), GIF_OK);
    ASSERT_EQ(decoded->ImageCount, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(decoded->SavedImages[0].RasterBits,
                                        decoded->SavedImages[0].RasterBits + indices.size()),
              indices);
    DGifCloseFile(decoded, &error);
}

TEST(GifEncode, RefusesPixelsThatDoNotFit) {
    EXPECT_THROW(EncodeGif(4, 4, PagePalette(), std::vector<std::uint8_t>(15, 0)), std::invalid_argument);
    // The empty pixel list matches 0 x 4, so the zero width alone has to cause the refusal.
    EXPECT_THROW(EncodeGif(0, 4, PagePalette(), {}), std::invalid_argument);
    // Two pixels fit 2 x 1, but kPaletteSize is one past the last valid index.
    EXPECT_THROW(EncodeGif(2, 1, PagePalette(), {0, kPaletteSize}), std::invalid_argument);
}

}  // namespace
}  // namespace velmora::render
