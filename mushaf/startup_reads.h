// SPDX-License-Identifier: GPL-3.0-or-later
// What the program reads at start that needs no display, done on the second
// core from the moment it starts: by the time the toolkit is up and the
// window asks for it, it is there, and the toolkit's first text does not wait
// for fontconfig to read its configuration and font caches.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "corpus/ayah_tables.h"

namespace velmora {

using PixbufHandle = std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)>;

struct StartupReads {
    // The corpus's tables without the ayah texts; get() rethrows a missing
    // table's error.
    std::future<CorpusTables> tables;
    // The program's icon in its sizes (a size that cannot be read is left out).
    std::future<std::vector<PixbufHandle>> icons;
    // Reads fontconfig's configuration into the process-wide one, then the
    // above; joined when the reads go.
    std::jthread reader;
};

StartupReads BeginStartupReads();

}  // namespace velmora
