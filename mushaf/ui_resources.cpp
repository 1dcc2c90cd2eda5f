// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_resources.h"

#include <mutex>

#include "corpus/embedded_resources.h"

// Registers the bytes between these two symbols as a resource bundle, once per process even when
// several threads call.
extern "C" const char velmora_ui[];
extern "C" const char velmora_ui_end[];

namespace velmora {

void RegisterUiResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceBundle(velmora_ui, velmora_ui_end); });
}

}  // namespace velmora
