// SPDX-License-Identifier: GPL-3.0-or-later
// Velmora: a Quran reader.
#include <glib-unix.h>
#include <gtkmm.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "common/work_folder.h"
#include "mushaf/command_line.h"
#include "mushaf/main_window.h"
#include "mushaf/startup_reads.h"
#include "velmora_version.h"
#include "widgets/first_frame.h"

namespace {

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

// Answers --help, --version and a command line that cannot be used, without
// a window; otherwise gives back what the command line asks to open.
std::optional<int> AnswerInTerminal(const velmora::CommandLine& line) {
    using Action = velmora::CommandLine::Action;
    switch (line.action) {
        case Action::Help:
            std::cout << velmora::CommandLineHelp();
            return 0;
        case Action::Version:
            std::cout << velmora::VersionText() << '\n';
            return 0;
        case Action::Refuse:
            std::cerr << "velmora: " << line.problem << "\n\n" << velmora::CommandLineHelp();
            return 2;
        case Action::Open:
            break;
    }
    return std::nullopt;
}

// Ending the session (or a plain kill) closes the window as its close button
// does, so the settings are written. A window not yet on the screen cannot
// be closed, nor can one under a message box waiting for its answer (a loop
// inside the loop): the settings are written and the program ends there.
gboolean CloseOnSignal(gpointer window) {
    auto* const main = static_cast<velmora::TfrmMain*>(window);
    if (main->get_realized() && g_main_depth() <= 1) {
        main->close();
        return G_SOURCE_CONTINUE;
    }
    main->FormDestroy();
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    // The pages are drawn by Cairo in memory and nothing is drawn with
    // OpenGL, so the toolkit is asked not to load the display's OpenGL driver
    // just to choose its visuals: a driver brings tens of megabytes and tens
    // of milliseconds with it. A choice the person made stands, and programs
    // started from here (a link's browser) get the environment as it was.
    const bool glChosen = g_getenv("GDK_GL") != nullptr;
    if (!glChosen) g_setenv("GDK_GL", "disable", TRUE);
    // The toolkit's own options (--display and the like) are its to take;
    // what is left is the program's.
    gtk_parse_args(&argc, &argv);
    const velmora::CommandLine line = velmora::ReadCommandLine(ArgumentsOf(argc, argv));
    if (const std::optional<int> answered = AnswerInTerminal(line)) return *answered;

    // Begun before anything else, on the second core.
    velmora::StartupReads reads = velmora::BeginStartupReads();
    // Everything the program reads and writes outside itself is found in the
    // working directory, so it is settled first.
    const std::string shared = velmora::InstalledDataFolder(VELMORA_SHARED_FROM_PROGRAM);
    for (const std::string& problem : velmora::EnterWorkFolder(shared)) {
        std::cerr << "velmora: " << problem << '\n';
    }
    Glib::set_application_name(VELMORA_NAME_AND_VERSION);
    // One instance: a second start hands its command line to the first and
    // ends, so two windows never write their settings over each other's.
    auto app =
        Gtk::Application::create(argc, argv, "org.velmora.Velmora", Gio::APPLICATION_HANDLES_COMMAND_LINE);
    if (!glChosen) g_unsetenv("GDK_GL");
    // Registered before the window is built rather than when it is run: the
    // session bus is looked for while the process is still small and nothing
    // else of it is busy, which matters where looking means starting a helper
    // program (without a session bus, one is asked to be started). Should it
    // fail, the program runs on its own, as without a desktop.
    try {
        app->register_application();
    } catch (const Glib::Error&) {
    }
    if (app->is_registered() && app->is_remote()) return app->run(argc, argv);

    std::unique_ptr<velmora::TfrmMain> frmMain;
    try {
        frmMain = std::make_unique<velmora::TfrmMain>(std::move(reads.tables));
    } catch (const std::exception& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
    // This start's command line, then any later start's.
    bool shown = false;
    app->signal_command_line().connect(
        [&](const Glib::RefPtr<Gio::ApplicationCommandLine>& command) {
            int count = 0;
            char** arguments = command->get_arguments(count);
            const velmora::CommandLine asked = velmora::ReadCommandLine(ArgumentsOf(count, arguments));
            g_strfreev(arguments);
            if (asked.place) frmMain->OpenAt(*asked.place);
            if (!shown) {
                shown = true;
                app->activate();
            } else {
                frmMain->present();
            }
            return 0;
        },
        false);
    const guint terminate = g_unix_signal_add(SIGTERM, CloseOnSignal, frmMain.get());
    const guint interrupt = g_unix_signal_add(SIGINT, CloseOnSignal, frmMain.get());
    // Wanted from the moment the window is first shown.
    std::vector<Glib::RefPtr<Gdk::Pixbuf>> icons;
    for (velmora::PixbufHandle& icon : reads.icons.get()) icons.push_back(Glib::wrap(icon.release()));
    Gtk::Window::set_default_icon_list(icons);
    velmora::ReportFirstFrame(
        *frmMain, [&frmMain] { return std::string(frmMain->Pixels() ? "page marked" : "page empty"); });
    const int status = app->run(*frmMain);
    g_source_remove(terminate);
    g_source_remove(interrupt);
    frmMain->FormDestroy();
    return status;
}
