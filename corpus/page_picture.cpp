// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_picture.h"

#include <gif_lib.h>
#include <glib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "embedded_resources.h"

namespace velmora {
namespace {

constexpr int kPageCount = 604;
constexpr int kCentringOffset = 10;

// The read position in a picture held in memory. It never passes the end of data, so the
// subtraction in ReadFromMemory cannot wrap round.
struct MemoryReader {
    std::string_view data;
    size_t at = 0;
};

// The read callback giflib calls for its input. Near the end it hands over what is left and
// returns the smaller count, which giflib takes as a failed read, so a truncated picture ends in
// Refuse.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), reader->data.size() - reader->at);
    // An empty picture has no bytes to copy from, not even a place.
    if (count > 0) std::memcpy(buffer, reader->data.data() + reader->at, count);
    reader->at += count;
    return static_cast<int>(count);
}

// Lets the unique_ptr close the decoder on every way out of DecodePagePicture, including the early
// refusals.
struct GifClose {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Logs the reason and returns the empty result, so a caller can refuse in one statement. An error
// of 0 has no giflib text, and then only what is printed.
std::optional<PagePixels> Refuse(const char* what, int error) {
    const char* text = GifErrorString(error);
    g_warning("page picture cannot be decoded: %s%s%s", what, text ? ": " : "", text ? text : "");
    return std::nullopt;
}

}  // namespace

std::optional<PagePixels> DecodePagePicture(std::string_view data) {
    MemoryReader reader{data};
    int error = 0;
    // The decoder keeps a pointer to reader, which is declared before it and so outlives it.
    const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&reader, ReadFromMemory, &error));
    if (!gif) return Refuse("not a GIF", error);
    const int width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0) return Refuse("no picture size", 0);

    // Extensions (a graphic control block, say) are passed over; the first
    // image is the picture.
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return Refuse("damaged data", gif->Error);
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return Refuse("damaged data", gif->Error);
            // An extension is a chain of blocks ended by a null one. All must be read, or the next
            // record type would be taken from the middle of the extension.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return Refuse("damaged data", gif->Error);
            }
        }
    } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
    if (record != IMAGE_DESC_RECORD_TYPE) return Refuse("no image", 0);
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return Refuse("damaged image header", gif->Error);

    const GifImageDesc& desc = gif->Image;
    // The image's own colour table goes before the one shared by the whole file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount <= 0) return Refuse("no colour table", 0);
    if (desc.Width <= 0 || desc.Height <= 0) return Refuse("an empty image", 0);
    // Every possible index gets a colour: one beyond the table shows black.
    std::array<std::uint32_t, 256> colours{};
    colours.fill(0xFF000000u);
    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
        const GifColorType& c = map->Colors[i];
        // Cairo's ARGB32 pixel is one 32-bit word with alpha on top: red 0x12, green 0x34 and blue
        // 0x56 make 0xFF123456. Cairo expects components multiplied by alpha, and full alpha
        // leaves them as they are.
        colours[static_cast<size_t>(i)] = 0xFF000000u | (std::uint32_t{c.Red} << 16) |
                                          (std::uint32_t{c.Green} << 8) | std::uint32_t{c.Blue};
    }
    const std::uint32_t background = colours[static_cast<size_t>(std::clamp(gif->SBackGroundColor, 0, 255))];

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // pixels owns the surface before its status is checked, so a failed one is destroyed on return
    // too. Cairo reports failure through the status and not through a null pointer.
    PagePixels pixels(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return Refuse("no memory for the pixels", 0);
    cairo_surface_flush(surface);
    unsigned char* const bytes = pixels.Data();
    const int stride = pixels.Stride();
    const auto row = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(bytes + static_cast<size_t>(y) * static_cast<size_t>(stride));
    };
    // The image may cover only part of the screen; the rest is background.
    const bool full = desc.Left == 0 && desc.Top == 0 && desc.Width == width && desc.Height == height;
    if (!full) {
        for (int y = 0; y < height; ++y) std::fill(row(y), row(y) + width, background);
    }

    // Rows arrive in the order stored: top to bottom, or in the four passes
    // of an interlaced image.
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    // Decodes the next stored row and places it at imageRow. giflib hands rows out in sequence, so
    // a row that falls outside the screen must still be read before it is dropped; otherwise the
    // rows after it would shift.
    const auto decodeRow = [&](int imageRow) {
        if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) return false;
        const int y = desc.Top + imageRow;
        if (y < 0 || y >= height) return true;
        std::uint32_t* const out = row(y);
        // Only columns on the screen are written. With a screen 10 wide and an image 5 wide at
        // Left 8, x runs over 0 and 1 and the other three pixels are dropped.
        for (int x = std::max(0, -desc.Left); x < desc.Width && desc.Left + x < width; ++x) {
            out[desc.Left + x] = colours[line[static_cast<size_t>(x)]];
        }
        return true;
    };
    if (desc.Interlace) {
        // For an image 10 rows high the passes fill rows 0 and 8, then 4, then 2 and 6, then 1, 3,
        // 5, 7 and 9, so each row is written once.
        constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int r = kStart[pass]; r < desc.Height; r += kStep[pass]) {
                if (!decodeRow(r)) return Refuse("damaged pixels", gif->Error);
            }
        }
    } else {
        for (int r = 0; r < desc.Height; ++r) {
            if (!decodeRow(r)) return Refuse("damaged pixels", gif->Error);
        }
    }
    // Cairo must be told that the memory was written behind its back, or it may draw from stale
    // data.
    pixels.MarkDirty();
    return pixels;
}

std::optional<PagePixels> PagePixels::Blank(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // No PagePixels owns the surface yet, so it is destroyed by hand.
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    return PagePixels(surface);
}

std::optional<PagePixels> PagePixels::Reused(std::optional<PagePixels> spare, int width, int height) {
    // A reused picture still shows its old pixels, unlike a blank one. Equal width and format also
    // mean an equal stride, which Copy relies on.
    if (spare && spare->Width() == width && spare->Height() == height &&
        cairo_image_surface_get_format(spare->Surface()) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(spare->Surface());
        return spare;
    }
    return Blank(width, height);
}

std::optional<PagePixels> PagePixels::Copy(std::optional<PagePixels> spare) const {
    std::optional<PagePixels> copy = Reused(std::move(spare), Width(), Height());
    if (!copy) return copy;
    // Flushing finishes any drawing Cairo still has pending on this picture before its memory is
    // read directly.
    cairo_surface_flush(surface_.get());
    // One block copy covers all rows with their padding, as both surfaces have the same stride.
    std::memcpy(copy->Data(), Data(), static_cast<size_t>(Stride()) * static_cast<size_t>(Height()));
    copy->MarkDirty();
    return copy;
}

// Page 7 gives "PIC007" and page 604 "PIC604". The name buffer has room for any int.
std::string PagePictureName(int page) {
    char name[16];
    std::snprintf(name, sizeof name, "PIC%03d", page);
    return name;
}

// Each call decodes again, so the caller may draw on the result without changing what later calls
// return. gif holds the resource bytes until decoding is done.
std::optional<PagePixels> LoadPagePixels(int page) {
    if (page < 1 || page > kPageCount) return std::nullopt;
    const std::optional<ResourceBytes> gif = FindResource("Pages", PagePictureName(page));
    if (!gif) return std::nullopt;
    return DecodePagePicture(gif->View());
}

// A picture wider than its box gets a negative edge: a 505-pixel box and a 510-pixel page give
// -2.5, truncated to -2, less 10 is -12.
int PageLeftEdge(int scrollBoxWidth, int pictureWidth) {
    return static_cast<int>(std::trunc((scrollBoxWidth - pictureWidth) / 2.0)) - kCentringOffset;
}

}  // namespace velmora
