// SPDX-License-Identifier: GPL-3.0-or-later
// Velmora: a Quran reader.
#include <gtkmm.h>

#include <exception>
#include <iostream>

#include "corpus/ayah_tables.h"

int main(int, char** argv) {
    auto app = Gtk::Application::create("org.velmora.Velmora", Gio::APPLICATION_NON_UNIQUE);
    velmora::CorpusTables tables;
    try {
        tables = velmora::LoadCorpusTables();
    } catch (const std::exception& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
    Gtk::Window window;
    window.set_title("Velmora");
    window.set_default_size(531, 600);
    // The program reads no arguments of its own.
    return app->run(window, 1, argv);
}
