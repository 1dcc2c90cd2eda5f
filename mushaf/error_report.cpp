// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_report.h"

#include <glibmm/exception.h>
#include <gtkmm/messagedialog.h>

#include <exception>
#include <iostream>

namespace velmora {
namespace {

// Built on the first call, so a sink can be set even during static initialisation.
ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

}  // namespace

void ReportError(const std::string& text) {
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
    // Taken out before the overwrite, so that the caller can later put the old sink back.
    ErrorSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

// Exceptions end here as error messages; one thrown by the sink itself would meet noexcept and
// terminate the program.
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
