// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_reads.h"

#include <fontconfig/fontconfig.h>

#include <exception>
#include <string>
#include <utility>

#include "mushaf/ui_resources.h"

namespace velmora {

StartupReads BeginStartupReads() {
    RegisterUiResources();
    std::promise<CorpusTables> tables;
    std::promise<std::vector<PixbufHandle>> icons;
    StartupReads reads;
    reads.tables = tables.get_future();
    reads.icons = icons.get_future();
    // In the order they are wanted: the toolkit's first text, the window's
    // tables, and the icons when the window is first shown.
    reads.reader = std::jthread([tables = std::move(tables), icons = std::move(icons)]() mutable {
        FcInit();
        try {
            tables.set_value(LoadCorpusTablesWithoutAyahTexts());
        } catch (...) {
            tables.set_exception(std::current_exception());
        }
        std::vector<PixbufHandle> read;
        for (const int size : {16, 32, 48, 64, 128}) {
            const std::string path = "/velmora/UI/velmora-" + std::to_string(size) + ".png";
            PixbufHandle icon(gdk_pixbuf_new_from_resource(path.c_str(), nullptr), g_object_unref);
            if (icon) read.push_back(std::move(icon));
        }
        icons.set_value(std::move(read));
    });
    return reads;
}

}  // namespace velmora
