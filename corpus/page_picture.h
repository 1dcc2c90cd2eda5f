// SPDX-License-Identifier: GPL-3.0-or-later
// The page pictures: decoding a page into the pixel copy the ayah mark is
// drawn on, and the placement of the page in its scroll box.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A decoded page picture: a Cairo image surface of 32 bits per pixel, each
// pixel its blue, green and red components and a fourth byte (opaque) in
// memory order, with the colours of the picture's colour table exactly.
class PagePixels {
public:
    int Width() const { return cairo_image_surface_get_width(surface_.get()); }
    int Height() const { return cairo_image_surface_get_height(surface_.get()); }
    int Stride() const { return cairo_image_surface_get_stride(surface_.get()); }
    // Row y begins at Data() + y * Stride(). Call MarkDirty() after writing
    // to it before Cairo draws the surface.
    unsigned char* Data() { return cairo_image_surface_get_data(surface_.get()); }
    const unsigned char* Data() const { return cairo_image_surface_get_data(surface_.get()); }
    void MarkDirty() { cairo_surface_mark_dirty(surface_.get()); }
    cairo_surface_t* Surface() const { return surface_.get(); }

    // A picture of the given size, every pixel 0; none when Cairo cannot make one.
    static std::optional<PagePixels> Blank(int width, int height);
    // A picture of the given size whose every pixel the caller writes:
    // `spare`, a picture no longer wanted, when it has that size (its memory
    // serves again, which a large page takes far less time to fill than
    // memory new to the program), otherwise a blank one.
    static std::optional<PagePixels> Reused(std::optional<PagePixels> spare, int width, int height);
    // A pixel copy of this one, in `spare` when that has its size.
    std::optional<PagePixels> Copy(std::optional<PagePixels> spare = std::nullopt) const;

private:
    struct SurfaceDestroy {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    explicit PagePixels(cairo_surface_t* surface) : surface_(surface) {}
    friend std::optional<PagePixels> DecodePagePicture(std::string_view gif);

    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface_;
};

// Decodes a GIF picture held in memory (its first image). None, with a
// warning naming the fault, when the data is not a picture that can be read.
std::optional<PagePixels> DecodePagePicture(std::string_view gif);

// The resource name of a page's picture: "PIC" and the page in three digits.
std::string PagePictureName(int page);

// A fresh pixel copy of page `page` (1 to 604) from the embedded pictures of
// type "Pages"; none for a page that has no picture.
std::optional<PagePixels> LoadPagePixels(int page);

// The left edge of a picture centred in a scroll box of the given width: half
// the spare width, computed in floating point and truncated toward zero,
// less 10 pixels (so a 531-pixel box puts a 510-pixel page at 0).
int PageLeftEdge(int scrollBoxWidth, int pictureWidth);

}  // namespace velmora
