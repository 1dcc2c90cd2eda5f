// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <glib/gstdio.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "mushaf/ui_resources.h"
#include "widgets/error_report.h"

namespace velmora::testing {
namespace {

// The warnings and criticals printed while a window test runs, each text
// once with the times it came: each is a fault a user would meet on the
// terminal. Streaming threads print too, hence the lock.
struct Complaints {
    // Guards both fields below. WriteLog can run on a streaming thread while the test thread is
    // inside WatchComplaints or ReportComplaints, so each of them takes the lock before it touches
    // either field.
    std::mutex lock;
    bool watching = false;
    // Kept in the order the texts first came; the number counts every printing, the first
    // included.
    std::vector<std::pair<std::string, int>> seen;
};

// A function-local static is built on first use, and the language makes that safe across threads.
// There is one list for the whole program, which is why WatchComplaints has to empty it before
// each test.
Complaints& ToolkitComplaints() {
    static Complaints complaints;
    return complaints;
}

// GLib gives a negative length for a null-terminated value and a byte count otherwise. The view
// points into the field's own memory, so it is good only while the log call lasts.
std::string_view FieldText(const GLogField& field) {
    if (field.value == nullptr) return {};
    const char* text = static_cast<const char*>(field.value);
    return field.length < 0 ? std::string_view(text)
                            : std::string_view(text, static_cast<std::size_t>(field.length));
}

// Installed by EnsureToolkit as GLib's log writer. The first printing of a complaint is recorded
// and still goes on to the default writer; a repeat is only counted. The lock is released before
// the default writer runs, so slow output does not hold up other threads that log.
GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    std::string_view domain;
    std::string_view message;
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = FieldText(fields[i]);
        if (std::strcmp(fields[i].key, "MESSAGE") == 0) message = FieldText(fields[i]);
    }
    // The program's own warnings, which have no domain, report the bad files
    // that tests give it on purpose.
    const bool complaint = (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) != 0 ||
                           ((level & G_LOG_LEVEL_WARNING) != 0 && !domain.empty());
    if (complaint) {
        Complaints& complaints = ToolkitComplaints();
        const std::lock_guard<std::mutex> hold(complaints.lock);
        // Outside a test's watch nothing is recorded, and the message simply goes to the default
        // writer.
        if (complaints.watching) {
            // Copied into a string because the views end with this call. Domain "Gtk" and message
            // "bad size" are kept as "Gtk: bad size", so the same message from two domains counts
            // as two texts.
            const std::string text = std::string(domain) + ": " + std::string(message);
            const auto known = std::ranges::find(complaints.seen, text, &std::pair<std::string, int>::first);
            if (known != complaints.seen.end()) {
                // Printed once already: a message a thousand times over would bury the rest.
                ++known->second;
                return G_LOG_WRITER_HANDLED;
            }
            complaints.seen.emplace_back(text, 1);
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

void WatchComplaints() {
    Complaints& complaints = ToolkitComplaints();
    const std::lock_guard<std::mutex> hold(complaints.lock);
    complaints.seen.clear();
    complaints.watching = true;
}

// Stops the watch and takes the list in one locked step, so no message falls between the two. The
// failures are added after the lock is released, because the mutex is not recursive and anything
// logged meanwhile would want it. Each text gives one non-fatal failure, so TearDown goes on.
void ReportComplaints() {
    Complaints& complaints = ToolkitComplaints();
    std::vector<std::pair<std::string, int>> seen;
    {
        const std::lock_guard<std::mutex> hold(complaints.lock);
        complaints.watching = false;
        seen.swap(complaints.seen);
    }
    for (const auto& [text, times] : seen) ADD_FAILURE() << "printed " << times << " time(s): " << text;
}

}  // namespace

void EnsureToolkit() {
    // The static's initialiser runs once, at the first test's SetUp, and the application then
    // lives until the program ends.
    static Glib::RefPtr<Gtk::Application> app = [] {
        // GLib lets the writer be set only once in a program, so it belongs in this run-once
        // block. It comes before the application is created, so that messages from GTK's start
        // pass through it too.
        g_log_set_writer_func(WriteLog, nullptr, nullptr);
        int argc = 1;
        // GTK takes argc and argv by reference and may change them, so the text is a writable
        // array, ends with a null pointer, and is static to outlive the lambda.
        static char name[] = "velmora-tests";
        static char* args[] = {name, nullptr};
        char** argv = args;
        // NON_UNIQUE keeps this process from handing over to another one that already holds the
        // same application id.
        auto application =
            Gtk::Application::create(argc, argv, "org.velmora.Tests", Gio::APPLICATION_NON_UNIQUE);
        RegisterUiResources();
        return application;
    }();
}

void RunPendingEvents(int idleMilliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleMilliseconds);
    // A running recitation's 1 ms timer always has something pending: stop at the deadline.
    do {
        // iteration(false) does not block. The limit of 1000 is what lets the outer loop look at
        // the clock while a source is always ready. With 0 milliseconds there is still one such
        // pass and one short sleep.
        for (int i = 0; i < 1000 && Gtk::Main::events_pending(); ++i) Gtk::Main::iteration(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < until);
}

// Items are told apart by their tooltip, which has to equal the folder name exactly. An unknown
// name throws, so the test stops there with the name in its message.
Gtk::RadioMenuItem& LanguageItem(TfrmMain& w, const std::string& name) {
    for (const auto& item : w.LanguageMenuItems) {
        if (item->get_tooltip_text() == name) return *item;
    }
    throw std::runtime_error("no language item " + name);
}

// The size is the allocated one, so the window must have been shown and laid out before the
// numbers mean anything.
Gdk::Rectangle InWindow(TfrmMain& w, Gtk::Widget& widget) {
    int x = 0, y = 0;
    widget.translate_coordinates(w, 0, 0, x, y);
    return {x, y, widget.get_allocated_width(), widget.get_allocated_height()};
}

void WindowTest::SetUp() {
    EnsureToolkit();
    // Real-time playback that needs no sound card.
    g_setenv("VELMORA_AUDIO_OUTPUT", "fakesink sync=true", TRUE);
    // Read before the change of folder. GoogleTest runs TearDown even when the assertion below
    // fails, and it needs a folder to go back to.
    previousFolder_ = Glib::get_current_dir();
    ASSERT_EQ(g_chdir(folder_.Dir().c_str()), 0);
    // The sink holds a pointer to this fixture, so TearDown has to replace it before the fixture
    // is destroyed.
    SetErrorSink([this](const std::string& text) { errors.push_back(text); });
    WatchComplaints();
}

// The order matters: the window goes first, then the events its end left behind are handled, and
// only then are the complaints read, so that a warning printed while closing still fails the test.
void WindowTest::TearDown() {
    for (const std::string& error : errors) std::cout << "reported: " << error << '\n';
    window.reset();
    RunPendingEvents(0);
    ReportComplaints();
    SetErrorSink({});
    // The process leaves the working folder here because folder_ is destroyed with the fixture,
    // after TearDown.
    g_chdir(previousFolder_.c_str());
}

std::string WindowTest::InFolder(const std::string& name) const {
    return folder_.Path(name);
}

void WindowTest::WriteFile(const std::string& name, const std::string& contents) const {
    folder_.Write(name, contents);
}

std::string WindowTest::ReadFile(const std::string& name) const {
    return folder_.Read(name);
}

// Use either this or CopyShippedLanguage for the Language folder, not both: the link cannot be
// made where Language exists, and a file written through the link would land in the shipped
// folder.
void WindowTest::UseShippedTexts() const {
    // Links, so that clearing the working folder leaves the shipped files alone.
    std::filesystem::create_directory_symlink(VELMORA_SHIPPED_LANGUAGE_DIR, InFolder("Language"));
    std::filesystem::create_directory_symlink(VELMORA_SHIPPED_TRANSLATION_DIR, InFolder("Translation"));
}

void WindowTest::CopyShippedLanguage(const std::string& code) const {
    for (const std::string file : {"lang.txt", "surah.txt"}) {
        // Binary mode keeps the bytes as shipped. The directory macro has to be a string literal,
        // since it is joined to "/" at compile time.
        std::ifstream in(std::string(VELMORA_SHIPPED_LANGUAGE_DIR "/") + code + "/" + file, std::ios::binary);
        WriteFile("Language/" + code + "/" + file, std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

void PressKey(Gtk::Window& w, guint keyval, guint state, int idleMilliseconds) {
    // The window must be realised, as after Start; before that it has no GdkWindow to take the
    // display from.
    GdkDisplay* const display = gdk_window_get_display(w.get_window()->gobj());
    GdkDevice* const keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
    guint16 keycode = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // The first key that yields the symbol is taken. If the layout has none, the keycode stays 0
    // and the event carries the symbol alone. The array belongs to the caller, hence the g_free.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count)) {
        keycode = static_cast<guint16>(keys[0].keycode);
        g_free(keys);
    }
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* const event = gdk_event_new(type);
        // The event owns a reference to its window, which gdk_event_free gives back. Without a new
        // one for each event the window would lose references it still needs.
        event->key.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.state = state;
        event->key.hardware_keycode = keycode;
        // GTK warns about a key event that carries no device, and WriteLog would count that
        // warning against the test.
        gdk_event_set_device(event, keyboard);
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    RunPendingEvents(idleMilliseconds);
}

std::pair<guint, guint> ShownShortcut(Gtk::MenuItem& item) {
    // The cast gives null for an item whose child is some other widget, and the zeros set below
    // are then returned.
    auto* label = dynamic_cast<Gtk::AccelLabel*>(item.get_child());
    guint key = 0;
    Gdk::ModifierType modifiers{};
    if (label != nullptr) label->get_accel(key, modifiers);
    return {key, static_cast<guint>(modifiers)};
}

Cairo::RefPtr<Cairo::ImageSurface> PaintedPage(TfrmMain& w) {
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, w.Image1.get_allocated_width(),
                                               w.Image1.get_allocated_height());
    auto cr = Cairo::Context::create(surface);
    // Draws the widget into our own context with its top left corner at 0,0, through the same draw
    // handlers as on screen. The size comes from the allocation, so the window must be laid out
    // first.
    gtk_widget_draw(GTK_WIDGET(w.Image1.gobj()), cr->cobj());
    // Finishes pending drawing, so that a caller reading the surface's bytes sees all of it.
    surface->flush();
    return surface;
}

// SetUp has already made the test folder the current one, so files the test wants found at the
// start must be written before this call. The reference is good until Finish or TearDown destroys
// the window.
TfrmMain& WindowTest::Start() {
    window = std::make_unique<TfrmMain>();
    window->show();
    window->present();
    RunPendingEvents(150);
    // A display without a window manager may not hand out the focus: the
    // program's first activation is what matters here.
    window->FormActivate();
    RunPendingEvents();
    return *window;
}

// close() only asks for the close, which GTK carries out from the event loop; the pass after it
// has to come before FormDestroy. A reference from Start is dead afterwards, and TearDown's own
// reset then finds nothing to do.
void WindowTest::Finish() {
    window->close();
    RunPendingEvents(0);
    window->FormDestroy();
    window.reset();
}

void WindowTest::Choose(Selector& selector, int index) {
    // set_active from outside the selector's own code is what a user's choice looks like to it.
    selector.set_active(index);
    RunPendingEvents(0);
}

}  // namespace velmora::testing
