// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_resources.h"

#include <gio/gio.h>

#include <mutex>

extern "C" const char velmora_ui[];
extern "C" const char velmora_ui_end[];

namespace velmora {

void RegisterUiResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        GBytes* bytes = g_bytes_new_static(velmora_ui, static_cast<gsize>(velmora_ui_end - velmora_ui));
        GError* error = nullptr;
        GResource* resource = g_resource_new_from_data(bytes, &error);
        g_bytes_unref(bytes);
        if (!resource) g_error("embedded pictures are damaged: %s", error->message);
        g_resources_register(resource);
        g_resource_unref(resource);
    });
}

}  // namespace velmora
