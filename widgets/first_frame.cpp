// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_frame.h"

#include <glib.h>

#include <cstdio>
#include <memory>

namespace velmora {

void ReportFirstFrame(Gtk::Window& window, std::function<std::string()> describe) {
    if (g_getenv("VELMORA_FIRST_FRAME_REPORT") == nullptr) return;
    auto drawn = std::make_shared<sigc::connection>();
    // After the window and all it holds have drawn themselves.
    *drawn = window.signal_draw().connect(
        [describe = std::move(describe), drawn](const Cairo::RefPtr<Cairo::Context>&) {
            std::string line = "first frame";
            if (describe) line.append(" ").append(describe());
            line.append("\n");
            std::fputs(line.c_str(), stdout);
            std::fflush(stdout);
            drawn->disconnect();
            return false;
        },
        true);
}

}  // namespace velmora
