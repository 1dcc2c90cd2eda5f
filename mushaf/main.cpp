// SPDX-License-Identifier: GPL-3.0-or-later
// Velmora: a Quran reader.
#include <gtkmm.h>

#include <exception>
#include <iostream>

#include "common/work_folder.h"
#include "mushaf/main_window.h"
#include "mushaf/startup_reads.h"
#include "velmora_version.h"
#include "widgets/first_frame.h"

int main(int, char** argv) {
    // Begun before anything else, on the second core.
    velmora::StartupReads reads = velmora::BeginStartupReads();
    // Everything the program reads and writes outside itself is found in the
    // working directory, so it is settled first.
    const std::string shared = velmora::InstalledDataFolder(VELMORA_SHARED_FROM_PROGRAM);
    for (const std::string& problem : velmora::EnterWorkFolder(shared)) {
        std::cerr << "velmora: " << problem << '\n';
    }
    Glib::set_application_name(VELMORA_NAME_AND_VERSION);
    // The program reads no arguments of its own.
    int argc = 1;
    // The pages are drawn by Cairo in memory and nothing is drawn with
    // OpenGL, so the toolkit is asked not to load the display's OpenGL driver
    // just to choose its visuals: a driver brings tens of megabytes and tens
    // of milliseconds with it. A choice the person made stands, and programs
    // started from here (a link's browser) get the environment as it was.
    const bool glChosen = g_getenv("GDK_GL") != nullptr;
    if (!glChosen) g_setenv("GDK_GL", "disable", TRUE);
    auto app = Gtk::Application::create(argc, argv, "org.velmora.Velmora", Gio::APPLICATION_NON_UNIQUE);
    if (!glChosen) g_unsetenv("GDK_GL");
    // Registered before the window is built rather than when it is run: the
    // session bus is looked for while the process is still small and nothing
    // else of it is busy, which matters where looking means starting a helper
    // program (without a session bus, one is asked to be started). Should it
    // fail, running the application tries again and says why, as it always did.
    try {
        app->register_application();
    } catch (const Glib::Error&) {
    }

    std::unique_ptr<velmora::TfrmMain> frmMain;
    try {
        frmMain = std::make_unique<velmora::TfrmMain>(std::move(reads.tables));
    } catch (const std::exception& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
    // Wanted from the moment the window is first shown.
    std::vector<Glib::RefPtr<Gdk::Pixbuf>> icons;
    for (velmora::PixbufHandle& icon : reads.icons.get()) icons.push_back(Glib::wrap(icon.release()));
    Gtk::Window::set_default_icon_list(icons);
    velmora::ReportFirstFrame(
        *frmMain, [&frmMain] { return std::string(frmMain->Pixels() ? "page marked" : "page empty"); });
    const int status = app->run(*frmMain);
    frmMain->FormDestroy();
    return status;
}
