// SPDX-License-Identifier: GPL-3.0-or-later
// The general error report: an unexpected failure of a handler is shown in a
// message box with its text, and the program goes on.
#pragma once

#include <functional>
#include <set>
#include <string>

namespace velmora {

using ErrorSink = std::function<void(const std::string&)>;

// Shows the text in a message box (or hands it to the sink set below). Bytes
// that are not UTF-8 (a path through a folder named in another encoding) are
// repaired first: the toolkit refuses them.
void ReportError(const std::string& text);

// Replaces where reports go, for tests that must not block on a message box;
// an empty sink restores the message box. Returns the previous sink.
ErrorSink SetErrorSink(ErrorSink sink);

// While one lives, a text that was already reported is not reported again, so
// work that reaches one failure through two handlers shows it once. Scopes
// may nest; the outermost one decides.
class DistinctReports {
public:
    DistinctReports();
    ~DistinctReports();
    DistinctReports(const DistinctReports&) = delete;
    DistinctReports& operator=(const DistinctReports&) = delete;

private:
    bool outermost_;
};

// While one lives, reports are kept rather than shown, and Release() shows
// them in the order they came: a message box opened while a window is still
// being put together would stand in front of a window that shows one surah in
// its selector and another one's facts beside it. The "same text once" rule of
// DistinctReports applies when each report is made, not when it is shown.
// Scopes may nest; the outermost one decides. Whatever is still kept when the
// outermost one ends is shown then, so no report is lost.
class HeldReports {
public:
    HeldReports();
    ~HeldReports();
    HeldReports(const HeldReports&) = delete;
    HeldReports& operator=(const HeldReports&) = delete;

    // Stops keeping and shows what was kept; later reports are shown at once.
    void Release();

private:
    bool outermost_;
};

// Runs a handler; a failure it throws is reported and stops only that handler.
void Guarded(const std::function<void()>& handler) noexcept;

// A signal handler that runs the window's member function under Guarded.
template <typename Window>
auto GuardedHandler(Window* window, void (Window::*handler)()) {
    return [window, handler] { Guarded([window, handler] { (window->*handler)(); }); };
}

}  // namespace velmora
