// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_encode.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace velmora::render {
namespace {

// giflib's write callback: appends to the vector handed to EGifOpen as user data. Returning the
// full length tells giflib that nothing was cut short.
int Append(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

[[noreturn]] void Fail(const char* step, int error) {
    const char* text = GifErrorString(error);
    throw std::runtime_error(std::string("GIF encoder, ") + step + ": " + (text ? text : "unknown error"));
}

// Closes the encoder when an exception leaves EncodeGif; the close error is dropped so that the
// first failure is the one reported.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

std::vector<std::uint8_t> EncodeGif(int width, int height, const Palette& palette,
                                    const std::vector<std::uint8_t>& indices) {
    // The sides are widened before multiplying, so a large page cannot overflow int.
    if (width <= 0 || height <= 0 ||
        indices.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("GIF encoder: " + std::to_string(indices.size()) + " pixels for " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    for (const std::uint8_t index : indices) {
        if (index >= palette.size())
            throw std::invalid_argument("GIF encoder: a pixel lies outside the palette");
    }
    std::vector<GifColorType> colours;
    for (const Rgb& c : palette) colours.push_back({c.red, c.green, c.blue});
    // giflib copies the colours, and returns null also for a count that is not a power of two.
    const std::unique_ptr<ColorMapObject, MapFreer> map(
        GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
    if (!map) throw std::runtime_error("GIF encoder: no memory for the colour table");

    // Declared before gif so as to outlive it: closing may still write through Append.
    std::vector<std::uint8_t> out;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, Append, &error));
    if (!gif) Fail("open", error);
    // Must precede the screen descriptor, since that call writes the header with the version.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) == GIF_ERROR) Fail("screen", gif->Error);
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        Fail("image", gif->Error);
    // EGifPutLine takes a mutable row and may mask its pixels, so each row is copied out of the
    // const indices.
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        const auto start = indices.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::copy(start, start + width, row.begin());
        if (EGifPutLine(gif.get(), row.data(), width) == GIF_ERROR) Fail("pixels", gif->Error);
    }
    // Closing writes the trailer into out, so it must succeed before the return. Releasing first
    // keeps GifCloser from closing a second time.
    GifFileType* const open = gif.release();
    if (EGifCloseFile(open, &error) == GIF_ERROR) Fail("close", error);
    return out;
}

}  // namespace velmora::render
