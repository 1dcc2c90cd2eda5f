// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the layout data, checks it as the page renderer does, and writes it
// in the compact form the program reads when it first draws a page at
// another size: velmora-layout-pack <layout.json> <out file>.
#include <glib.h>

#include <cstdio>
#include <exception>
#include <string>

#include "render/layout_wire.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <layout.json> <out file>\n", argv[0]);
        return 2;
    }
    try {
        const std::string bytes = velmora::layout::LayoutWire(velmora::layout::ReadMushafLayout(argv[1]));
        GError* error = nullptr;
        if (!g_file_set_contents(argv[2], bytes.data(), static_cast<gssize>(bytes.size()), &error)) {
            std::fprintf(stderr, "%s\n", error->message);
            g_error_free(error);
            return 1;
        }
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
        return 1;
    }
    return 0;
}
