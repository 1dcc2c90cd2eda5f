// SPDX-License-Identifier: GPL-3.0-or-later
// Saves what the display shows as a PNG file: velmora-screenshot <file.png>
#include <gdk/gdk.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 || !gdk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "usage: velmora-screenshot <file.png> (with a display)\n");
        return 2;
    }
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (!shot) return 1;
    GError* error = nullptr;
    const gboolean saved = gdk_pixbuf_save(shot, argv[1], "png", &error, nullptr);
    g_object_unref(shot);
    if (!saved) {
        std::fprintf(stderr, "velmora-screenshot: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    return 0;
}
