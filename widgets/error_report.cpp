// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_report.h"

#include <glibmm/exception.h>
#include <gtkmm/messagedialog.h>

#include <exception>
#include <iostream>
#include <optional>

#include "translation/user_files.h"

namespace velmora {
namespace {

ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

std::optional<std::set<std::string>>& Reported() {
    static std::optional<std::set<std::string>> reported;
    return reported;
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
    if (Reported() && !Reported()->insert(text).second) return;
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::cerr << "velmora: " << text << '\n';
    Gtk::MessageDialog dialog(text, false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, true);
    dialog.set_title("Velmora");
    dialog.run();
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
