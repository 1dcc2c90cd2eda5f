// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_frame.h"

#include <glib.h>

#include <cstdio>
#include <memory>

namespace velmora {

void ReportFirstFrame(Gtk::Window& window, std::function<std::string()> describe) {
    if (g_getenv("VELMORA_FIRST_FRAME_REPORT") == nullptr) return;
    auto drawn = std::make_shared<sigc::connection>();
    // After the window and all it holds have drawn themselves; the line is
    // written once the frame has been painted and the display has its pixels,
    // so that whoever reads it can read the screen back.
    *drawn = window.signal_draw().connect(
        [&window, describe = std::move(describe), drawn](const Cairo::RefPtr<Cairo::Context>&) {
            drawn->disconnect();
            std::string line = "first frame";
            if (describe) line.append(" ").append(describe());
            line.append("\n");
            GdkFrameClock* const clock = gdk_window_get_frame_clock(window.get_window()->gobj());
            auto* const pending = new std::string(std::move(line));
            g_signal_connect_data(
                clock, "after-paint", G_CALLBACK(+[](GdkFrameClock* painted, std::string* text) {
                    if (text->empty()) return;
                    gdk_display_sync(gdk_display_get_default());
                    std::fputs(text->c_str(), stdout);
                    std::fflush(stdout);
                    text->clear();
                    g_signal_handlers_disconnect_matched(painted, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                                         text);
                }),
                pending, +[](gpointer text, GClosure*) { delete static_cast<std::string*>(text); },
                GConnectFlags{});
            return false;
        },
        true);
}

}  // namespace velmora
