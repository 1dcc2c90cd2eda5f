// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_report.h"

#include <glibmm/exception.h>
#include <gtkmm/messagedialog.h>

#include <exception>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "translation/user_files.h"

namespace velmora {
namespace {

// Turns failures into reports and shows them through the sink or a message box. ReportError passes
// a text through the set of DistinctReports first, then the list of HeldReports, and only then to
// Show. Sink, set and list are function-local statics shared without a lock; an engaged optional
// means that a scope of that kind is open.
ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

std::optional<std::set<std::string>>& Reported() {
    static std::optional<std::set<std::string>> reported;
    return reported;
}

std::optional<std::vector<std::string>>& Held() {
    static std::optional<std::vector<std::string>> held;
    return held;
}

void Show(const std::string& text) {
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::cerr << "velmora: " << text << '\n';
    Gtk::MessageDialog dialog(text, false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, true);
    dialog.set_title("Velmora");
    dialog.run();
}

}  // namespace

DistinctReports::DistinctReports() : outermost_(!Reported()) {
    if (outermost_) Reported().emplace();
}

DistinctReports::~DistinctReports() {
    if (outermost_) Reported().reset();
}

void ReportError(const std::string& rawText) {
    const std::string text = ShownText(rawText);
    // insert yields false for a text already in the set, so a repeat ends here before it can be
    // held.
    if (Reported() && !Reported()->insert(text).second) return;
    if (Held()) {
        Held()->push_back(text);
        return;
    }
    Show(text);
}

HeldReports::HeldReports() : outermost_(!Held()) {
    if (outermost_) Held().emplace();
}

HeldReports::~HeldReports() {
    // Showing a report may throw, and an exception must not leave a destructor.
    Guarded([this] { Release(); });
}

void HeldReports::Release() {
    if (!outermost_) return;
    // Cleared first, so a second call, such as the destructor's after an explicit Release, returns
    // before it touches the emptied list.
    outermost_ = false;
    // Taken out first: a report made while one of these is shown (the message
    // box runs the event loop) is shown at once rather than lost.
    const std::vector<std::string> held = std::move(*Held());
    Held().reset();
    for (const std::string& text : held) Show(text);
}

ErrorSink SetErrorSink(ErrorSink sink) {
    ErrorSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void Guarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (const Glib::Exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("An unknown error occurred.");
    }
}

}  // namespace velmora
