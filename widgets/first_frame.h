// SPDX-License-Identifier: GPL-3.0-or-later
// For start-up benchmarks: when the environment sets VELMORA_FIRST_FRAME_REPORT,
// a window writes one line to standard output once it has painted its first
// frame, "first frame" followed by what describe adds, and the program goes on.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>

namespace velmora {

void ReportFirstFrame(Gtk::Window& window, std::function<std::string()> describe);

}  // namespace velmora
