// SPDX-License-Identifier: GPL-3.0-or-later
// What the display shows, for the end-to-end test:
//   velmora-screenshot save <file.png>
//   velmora-screenshot probe <x>   prints "page_top marked_top marked_bottom" for screen column x:
//       the first row where the page's pale background shows at x, and the first and
//       last rows holding marked (pure blue) text anywhere; -1 when there is none.
#include <gdk/gdk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Pixbuf = std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)>;

Pixbuf Screen() {
    GdkWindow* root = gdk_get_default_root_window();
    return Pixbuf(
        gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root)),
        g_object_unref);
}

const guint8* At(GdkPixbuf* shot, int x, int y) {
    return gdk_pixbuf_get_pixels(shot) + y * gdk_pixbuf_get_rowstride(shot) +
           x * gdk_pixbuf_get_n_channels(shot);
}

int Probe(GdkPixbuf* shot, int column) {
    const int width = gdk_pixbuf_get_width(shot), height = gdk_pixbuf_get_height(shot);
    int pageTop = -1, markedTop = -1, markedBottom = -1;
    for (int y = 0; y < height; ++y) {
        const guint8* p = At(shot, column, y);
        // The page background is pale yellow: red and green high, blue at least 160.
        if (pageTop < 0 && p[0] > 220 && p[1] > 220 && p[2] >= 150 && p[2] < 200) pageTop = y;
        int marked = 0;
        for (int x = 0; x < width; ++x) {
            const guint8* q = At(shot, x, y);
            marked += q[2] == 255 && q[0] < 100 && q[1] < 100;
        }
        if (marked >= 5) {
            if (markedTop < 0) markedTop = y;
            markedBottom = y;
        }
    }
    std::printf("%d %d %d\n", pageTop, markedTop, markedBottom);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !gdk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "usage: velmora-screenshot save <file.png> | probe <x>  (with a display)\n");
        return 2;
    }
    const Pixbuf shot = Screen();
    if (!shot) return 1;
    if (std::strcmp(argv[1], "probe") == 0) return Probe(shot.get(), std::atoi(argv[2]));
    GError* error = nullptr;
    if (!gdk_pixbuf_save(shot.get(), argv[2], "png", &error, nullptr)) {
        std::fprintf(stderr, "velmora-screenshot: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    return 0;
}
