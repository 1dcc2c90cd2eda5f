// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up: a gtkmm window with one label, built like the
// program and reporting its first frame the same way.
#include <gtkmm.h>

#include "widgets/first_frame.h"

int main(int, char** argv) {
    int argc = 1;
    auto app = Gtk::Application::create(argc, argv, "org.velmora.BareWindow", Gio::APPLICATION_NON_UNIQUE);
    Gtk::Window window;
    Gtk::Label label("Velmora");
    window.add(label);
    label.show();
    velmora::ReportFirstFrame(window, {});
    return app->run(window);
}
