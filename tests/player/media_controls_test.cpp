// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's media controls against the real main window, through a real
// session bus (the test runs under its own bus daemon): a client on its own
// connection calls the player's methods, reads its properties and listens to
// what it announces, as a desktop's sound menu does.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output_tap.h"
#include "player/audio_library.h"
#include "recordings.h"
#include "tests/mushaf/window_fixture.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// The client uses this name as the destination of its calls. Its last part, velmora, is also what
// playerctl's --player option selects by, so the two have to stay in step.
constexpr char kBusName[] = "org.mpris.MediaPlayer2.velmora";
constexpr char kPath[] = "/org/mpris/MediaPlayer2";
constexpr char kPlayer[] = "org.mpris.MediaPlayer2.Player";

// Runs the default main context's events in this thread until the condition holds. The condition
// is tested before the clock, so one that already holds succeeds even with no time left; false
// means the time ran out first. The window lives in this same process, so it can answer the bus
// only while a loop such as this one runs.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    const gint64 until = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
    while (!done()) {
        if (g_get_monotonic_time() > until) return false;
        // The iteration does not block, so the condition and the deadline are looked at again even
        // when no event arrives. The 200 microsecond sleep keeps an idle wait from using a whole
        // processor.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
    }
    return true;
}

// Lets a unique_ptr drop a GVariant reference. The pointer does not call its deleter when it is
// null, so an empty Variant can stand for "no value" throughout the tests.
struct VariantUnref {
    void operator()(GVariant* v) const { g_variant_unref(v); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

// A client of the session bus on a connection of its own.
class BusClient {
public:
    BusClient() {
        GError* error = nullptr;
        // The address is looked up and a new connection opened on it, because g_bus_get_sync would
        // hand out the process's shared connection. With one of its own, the client is a separate
        // peer on the bus, as another program would be.
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (address != nullptr) {
            connection_ = g_dbus_connection_new_for_address_sync(
                address,
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, &error);
            g_free(address);
        }
        // Both ways of failing, no address and no connection, end here with connection_ still
        // null. Connected() reports that, and the destructor then has nothing to undo.
        g_clear_error(&error);
        if (connection_ == nullptr) return;
        // No sender is named, so the match rests on the path, the signal and its first argument,
        // the player interface. Changes announced for other interfaces, such as the one holding
        // Fullscreen, are therefore not collected. The callback runs from the main context, so the
        // list grows while events are being run.
        subscription_ = g_dbus_connection_signal_subscribe(
            connection_, nullptr, "org.freedesktop.DBus.Properties", "PropertiesChanged", kPath, kPlayer,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
               gpointer self) {
                // The signal carries the interface name, the dictionary of changed properties and
                // a list of invalidated names; child 1 is the dictionary. The call returns a
                // reference of its own, which the Variant in the list takes over.
                GVariant* changed = g_variant_get_child_value(parameters, 1);
                static_cast<BusClient*>(self)->announced.emplace_back(changed);
            },
            this, nullptr);
    }
    // The subscription holds a bare pointer to this object, so it is ended before the connection
    // is released and the list of announcements goes away.
    ~BusClient() {
        if (connection_ == nullptr) return;
        g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        g_object_unref(connection_);
    }

    bool Connected() const { return connection_ != nullptr; }

    // Calls a method and runs the program's events until the answer comes.
    Variant Call(const char* interface, const char* method, GVariant* parameters = nullptr,
                 std::string* errorText = nullptr) {
        // Lives on this function's stack and is filled in by the callback. The call gives up after
        // 5000 ms and the wait below lasts 6 s, which leaves room for a timed-out call to report
        // its error while this is still in place.
        struct Pending {
            bool done = false;
            GVariant* result = nullptr;
            std::string error;
        } pending;
        // Asynchronous because the window that must answer runs in this same thread: a blocking
        // call would stop the loop that delivers the request to it. Parameters built with
        // g_variant_new are floating, and the call takes them over.
        g_dbus_connection_call(
            connection_, kBusName, kPath, interface, method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE,
            5000, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* p = static_cast<Pending*>(data);
                GError* error = nullptr;
                // On failure this gives null and sets the error, so the caller gets an empty
                // Variant and the message is kept as text.
                p->result = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
                if (error != nullptr) p->error = error->message;
                g_clear_error(&error);
                p->done = true;
            },
            &pending);
        EXPECT_TRUE(RunUntil([&] { return pending.done; }, 6)) << method;
        // Left as an empty string when the call succeeded, so a caller can tell a refusal by the
        // text not being empty.
        if (errorText != nullptr) *errorText = pending.error;
        return Variant(pending.result);
    }

    // The answer to a property read is a tuple holding one boxed value. Both layers are taken off
    // here, so callers see the plain string, number or dictionary; a failed read comes back as an
    // empty Variant.
    Variant Get(const char* interface, const char* property) {
        Variant reply =
            Call("org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interface, property));
        if (!reply) return nullptr;
        GVariant* boxed = nullptr;
        g_variant_get(reply.get(), "(v)", &boxed);
        return Variant(boxed);
    }

    // Asks the player afresh instead of reading the collected announcements, so a test can compare
    // what was announced with what the property says.
    std::string Status() { return String(Get(kPlayer, "PlaybackStatus")); }

    // A missing value becomes "(none)", so a comparison fails with readable text where
    // g_variant_get_string would have been given a null pointer.
    static std::string String(const Variant& v) {
        return v ? g_variant_get_string(v.get(), nullptr) : "(none)";
    }

    // An entry of a Metadata dictionary.
    static Variant Entry(GVariant* metadata, const char* key) {
        // An absent key gives an empty Variant. No type is asked for, so a value of any type is
        // returned and the caller must read it as the right one.
        return Variant(g_variant_lookup_value(metadata, key, nullptr));
    }

    bool NameOwned() {
        // Asked of the bus itself.
        Variant reply{g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", kBusName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
            2000, nullptr, nullptr)};
        gboolean owned = FALSE;
        // A blocking call will do here, as the bus daemon answers it and not the window in this
        // process. A call that fails counts as the name not being owned.
        if (reply) g_variant_get(reply.get(), "(b)", &owned);
        return owned;
    }

    std::vector<Variant> announced;  // the changed-properties dictionaries, in order

private:
    GDBusConnection* connection_ = nullptr;
    guint subscription_ = 0;
};

std::string FileName(int surah, int ayah) {
    char name[32];
    // Surah and ayah are each padded to three digits: 1 and 2 give "001002.mp3".
    std::snprintf(name, sizeof name, "%03d%03d.mp3", surah, ayah);
    return name;
}

class MediaControlsTest : public WindowTest {
protected:
    // The tap is registered, emptied and chosen before a test calls Start(), so the window comes
    // up with it already named as the output and LastFileHeard() sees no streams from an earlier
    // test.
    void SetUp() override {
        WindowTest::SetUp();
        test::RegisterOutputTap();
        test::ClearTap();
        g_setenv(kAudioOutputVariable, test::kOutputTap, TRUE);
    }

    void AddRecordings(std::initializer_list<std::pair<int, int>> ayahs, int milliseconds) {
        const fs::path dir = InFolder("Audio/Qari");
        fs::create_directories(dir);
        const fs::path made = InFolder("tone.mp3");
        // The tone is made once and then copied for each ayah. A later call in the same test
        // reuses that file, so its length is ignored. Copying onto an existing recording throws,
        // so an ayah must not be added twice.
        if (!fs::exists(made)) test::MakeToneMp3(made, {milliseconds / 1000.0, 44100, 2, 128});
        for (const auto& [surah, ayah] : ayahs) fs::copy_file(made, dir / FileName(surah, ayah));
    }

    // Whether the last dictionary announced holds the property.
    static Variant LastAnnounced(BusClient& client, const char* property) {
        // Goes from the newest dictionary back to the first one that has the property, so a value
        // is still found after later announcements of other properties. The value may therefore be
        // older than the latest command, and an empty Variant means it was never announced.
        for (auto it = client.announced.rbegin(); it != client.announced.rend(); ++it) {
            if (Variant value{g_variant_lookup_value(it->get(), property, nullptr)}) return value;
        }
        return nullptr;
    }

    // Gives the bare file name of the stream that most recently began to sound, or an empty string
    // when none has, so a wait on a name can start before any sound.
    static std::string LastFileHeard() {
        const std::vector<test::TapStream> sounded = test::SoundedStreams();
        if (sounded.empty()) return "";
        return fs::path(sounded.back().file).filename().string();
    }
};

TEST_F(MediaControlsTest, TheDesktopPlaysPausesStopsAndMovesTheRecitation) {
    ASSERT_NE(g_getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under a session bus (dbus-run-session)";
    AddRecordings({{1, 1}, {1, 2}, {1, 3}, {1, 4}}, 3000);
    // With endless repeat the recitation stays on its ayah, so the moves to other ayahs further
    // down come from the desktop's commands and not from the run going on by itself.
    WriteFile("settings.ini", "[settings]\nSurah_id=1\nAyah_id=2\nReciter_name=Qari\nRepeat=∞\n");
    TfrmMain& w = Start();
    BusClient client;
    ASSERT_TRUE(client.Connected());
    // The calls below are addressed to this name, so none is sent before the bus reports an owner
    // for it.
    ASSERT_TRUE(RunUntil([&] { return client.NameOwned(); }, 5)) << "the player's name on the bus";

    {
        SCOPED_TRACE("what the player says of itself");
        EXPECT_EQ(BusClient::String(client.Get("org.mpris.MediaPlayer2", "Identity")), "Velmora");
        EXPECT_EQ(BusClient::String(client.Get("org.mpris.MediaPlayer2", "DesktopEntry")), "velmora");
        EXPECT_EQ(client.Status(), "Stopped");
        const Variant metadata = client.Get(kPlayer, "Metadata");
        ASSERT_TRUE(metadata);
        EXPECT_EQ(BusClient::String(BusClient::Entry(metadata.get(), "xesam:title")), "Al-Fatiha 1:2");
        EXPECT_EQ(BusClient::String(BusClient::Entry(metadata.get(), "xesam:album")), "Al-Fatiha");
        const Variant artist = BusClient::Entry(metadata.get(), "xesam:artist");
        ASSERT_TRUE(artist);
        // Only the array is allocated; the strings in it still belong to the variant. That is why
        // it is released with g_free and read while artist is alive.
        const gchar** artists = g_variant_get_strv(artist.get(), nullptr);
        ASSERT_NE(artists[0], nullptr);
        EXPECT_STREQ(artists[0], "Qari");
        g_free(artists);
        const Variant canSeek = client.Get(kPlayer, "CanSeek");
        ASSERT_TRUE(canSeek);
        EXPECT_FALSE(g_variant_get_boolean(canSeek.get()));
    }

    // Each command acts as the window's own control would, and the change is announced.
    const auto status = [&](const char* method, const char* expected) {
        SCOPED_TRACE(method);
        client.Call(kPlayer, method);
        // Waits for the newest announced status and then reads the property, so both must agree.
        // Each use below expects a status different from the one before it, so the announcement
        // left by the previous command cannot satisfy the wait.
        EXPECT_TRUE(RunUntil(
            [&] { return BusClient::String(LastAnnounced(client, "PlaybackStatus")) == expected; }, 3))
            << "announced";
        EXPECT_EQ(client.Status(), expected);
    };
    status("Play", "Playing");
    EXPECT_TRUE(w.State().IsPlaying);
    EXPECT_EQ(w.btnPlay.get_label(), "Stop");
    // The length is read once the recording is heard, when the player has a stream to measure. The
    // 3000 ms tone should give about 3,000,000, within a tenth of a second.
    ASSERT_TRUE(RunUntil([] { return LastFileHeard() == "001002.mp3"; }, 3));
    const Variant length = BusClient::Entry(client.Get(kPlayer, "Metadata").get(), "mpris:length");
    ASSERT_TRUE(length);
    EXPECT_NEAR(g_variant_get_int64(length.get()), 3000000, 100000) << "microseconds";

    status("Pause", "Paused");
    EXPECT_TRUE(w.State().IsPaused);
    EXPECT_EQ(w.btnPause.get_label(), "Resume");
    status("PlayPause", "Playing");
    EXPECT_FALSE(w.State().IsPaused);
    status("PlayPause", "Paused");
    status("Play", "Playing");

    {
        SCOPED_TRACE("Next and Previous restart the run at the next and previous ayah");
        client.Call(kPlayer, "Next");
        ASSERT_TRUE(RunUntil([] { return LastFileHeard() == "001003.mp3"; }, 3));
        EXPECT_EQ(w.State().CurrentAyah, 3);
        // The repeat count starts again at its first round for the new ayah, which shows that Next
        // began a new run and did not carry the old count over.
        EXPECT_EQ(w.State().RepeatIndex, 1);
        ASSERT_TRUE(RunUntil(
            [&] {
                const Variant metadata = LastAnnounced(client, "Metadata");
                return metadata &&
                       BusClient::String(BusClient::Entry(metadata.get(), "xesam:title")) == "Al-Fatiha 1:3";
            },
            3))
            << "the new ayah is announced";
        // Two steps back from 1:3 pass 1:2 and end at 1:1. Only the last recording is waited for,
        // since the one between may be replaced before it is heard.
        client.Call(kPlayer, "Previous");
        client.Call(kPlayer, "Previous");
        ASSERT_TRUE(RunUntil([] { return LastFileHeard() == "001001.mp3"; }, 3));
        EXPECT_EQ(w.State().CurrentAyah, 1);
        EXPECT_TRUE(w.State().IsPlaying);
    }

    status("Stop", "Stopped");
    EXPECT_FALSE(w.State().IsPlaying);
    EXPECT_EQ(w.btnPlay.get_label(), "Play");

    {
        SCOPED_TRACE("while stopped, Next only moves the mark");
        // The run was stopped at 1:1, so one step leads to 1:2. The title must follow the mark
        // although nothing sounds.
        client.Call(kPlayer, "Next");
        RunPendingEvents();
        EXPECT_EQ(w.State().CurrentAyah, 2);
        EXPECT_FALSE(w.State().IsPlaying);
        const Variant metadata = client.Get(kPlayer, "Metadata");
        EXPECT_EQ(BusClient::String(BusClient::Entry(metadata.get(), "xesam:title")), "Al-Fatiha 1:2");
        std::string error;
        client.Call(kPlayer, "OpenUri", g_variant_new("(s)", "file:///tmp/x.mp3"), &error);
        EXPECT_FALSE(error.empty()) << "no addresses are opened";
    }

    // Closing the window takes the player off the bus.
    Finish();
    // The client has its own connection, so it can still ask the bus about the name after the
    // window has finished.
    EXPECT_TRUE(RunUntil([&] { return !client.NameOwned(); }, 3));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MediaControlsTest, TheDesktopSeesARunEndAtAMissingRecordingAndNoPlayWithoutAReciter) {
    ASSERT_NE(g_getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under a session bus (dbus-run-session)";
    // The audio folder exists but is empty and the settings name no reciter, so the window starts
    // with nothing it could play.
    fs::create_directories(InFolder("Audio"));
    WriteFile("settings.ini", "[settings]\nSurah_id=1\nAyah_id=2\n");
    TfrmMain& w = Start();
    BusClient client;
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(RunUntil([&] { return client.NameOwned(); }, 5));
    const auto canPlay = [&] {
        const Variant value = client.Get(kPlayer, "CanPlay");
        return value && g_variant_get_boolean(value.get());
    };
    EXPECT_FALSE(canPlay()) << "no reciter, nothing to play";
    // The reply is not looked at: what counts is that the request changes neither the window's
    // state nor the status on the bus.
    client.Call(kPlayer, "Play");
    RunPendingEvents();
    EXPECT_FALSE(w.State().IsPlaying);
    EXPECT_EQ(client.Status(), "Stopped");

    // A recitation arrives: Play is offered again, and the desktop is told.
    AddRecordings({{1, 2}}, 300);
    // The files were added behind the window's back, so it is told to read its folders again. That
    // must make Play possible and announce it without a restart.
    w.RefillAudioFolders();
    EXPECT_TRUE(RunUntil(
        [&] {
            const Variant announced = LastAnnounced(client, "CanPlay");
            return announced && g_variant_get_boolean(announced.get());
        },
        3));
    EXPECT_TRUE(canPlay());

    // The run ends at the missing 1:3, for the desktop as for the window.
    client.Call(kPlayer, "Play");
    // Playing is waited for first, so that the Stopped seen next belongs to the end of this run.
    // The one recording lasts 300 ms, and the run then looks for 1:3, which does not exist.
    ASSERT_TRUE(
        RunUntil([&] { return BusClient::String(LastAnnounced(client, "PlaybackStatus")) == "Playing"; }, 3));
    EXPECT_TRUE(
        RunUntil([&] { return BusClient::String(LastAnnounced(client, "PlaybackStatus")) == "Stopped"; }, 3))
        << "announced";
    EXPECT_EQ(client.Status(), "Stopped");
    EXPECT_FALSE(w.State().IsPlaying);
    EXPECT_TRUE(canPlay());
    Finish();
    // Running out of recordings is an ordinary end, so the window must not have reported an error
    // for it.
    EXPECT_TRUE(errors.empty());
}

// A desktop's tool run as the user would run it, the program's events handled
// meanwhile: its exit status and what it printed.
struct ToolRun {
    // Stays -1 when the tool could not be started, did not finish in time or was ended by a
    // signal, so 0 means that it ran and reported success.
    int status = -1;
    std::string output;
};

// The tools talk over the bus to the window in this process, so the wait for them must keep
// running events; blocking until the tool exits would leave its request unanswered. The argument
// array borrows the strings of argv and ends with a null, as GLib requires.
ToolRun RunTool(const std::vector<std::string>& argv) {
    std::vector<const char*> args;
    for (const std::string& a : argv) args.push_back(a.c_str());
    args.push_back(nullptr);
    GError* error = nullptr;
    // Errors are merged into the ordinary output, so a failed expectation that prints the output
    // also shows the tool's own complaint.
    GSubprocess* process = g_subprocess_newv(
        args.data(),
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_MERGE),
        &error);
    ToolRun run;
    if (process == nullptr) {
        run.output = error->message;
        g_clear_error(&error);
        return run;
    }
    struct Pending {
        bool done = false;
        std::string output;
    } pending;
    g_subprocess_communicate_utf8_async(
        process, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* p = static_cast<Pending*>(data);
            gchar* out = nullptr;
            g_subprocess_communicate_utf8_finish(G_SUBPROCESS(source), result, &out, nullptr, nullptr);
            if (out != nullptr) p->output = out;
            g_free(out);
            p->done = true;
        },
        &pending);
    EXPECT_TRUE(RunUntil([&] { return pending.done; }, 10)) << argv[0];
    run.output = pending.output;
    // The exit status may be asked only of a process that has ended by itself, so both conditions
    // are checked before it is read.
    if (pending.done && g_subprocess_get_if_exited(process))
        run.status = g_subprocess_get_exit_status(process);
    g_object_unref(process);
    return run;
}

ToolRun Playerctl(std::vector<std::string> args) {
    // The player is named before the command, so playerctl addresses this one even if others are
    // on the same bus.
    args.insert(args.begin(), {"playerctl", "--player=velmora"});
    return RunTool(args);
}

// A property set as a script would set it.
ToolRun SetWithGdbus(const char* interface, const char* property, const std::string& value) {
    // The value is written in GVariant's text form. Set takes a boxed value, hence the angle
    // brackets callers pass, as in <0.75>, and the inner quotes for a string, as in <'Playlist'>.
    return RunTool({"gdbus", "call", "--session", "--dest", kBusName, "--object-path", kPath, "--method",
                    "org.freedesktop.DBus.Properties.Set", interface, property, value});
}

ToolRun CallWithGdbus(const std::string& method, const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {"gdbus",         "call", "--session", "--dest", kBusName,
                                     "--object-path", kPath,  "--method",  method};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv);
}

double Number(const std::string& text) {
    // Reads a decimal point whatever the locale and stops at the first character that is not part
    // of the number, so the newline after the tool's output does no harm. Text without a number
    // gives 0.
    return g_ascii_strtod(text.c_str(), nullptr);
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// A window manager on the test's display while it lives, as a desktop has one.
class WindowManager {
public:
    WindowManager() {
        // Returns as soon as the process is started, before the manager has taken over the
        // display, so a test has to wait for Running(). If openbox cannot be started the pointer
        // is null and the destructor does nothing.
        process_ = g_subprocess_new(static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE |
                                                                  G_SUBPROCESS_FLAGS_STDERR_SILENCE),
                                    nullptr, "openbox", "--sm-disable", nullptr);
    }
    ~WindowManager() {
        if (process_ == nullptr) return;
        // Asked to end and then waited for, so the manager is gone from the display before the
        // test goes on. The events its leaving causes are handled at once.
        g_subprocess_send_signal(process_, SIGTERM);
        g_subprocess_wait(process_, nullptr, nullptr);
        g_object_unref(process_);
        RunPendingEvents();
    }
    // Two copies would each stop and release the same process.
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // A manager that follows the desktops' conventions says so on the root window.
    static bool Running() {
        GdkAtom type = GDK_NONE;
        gint format = 0, length = 0;
        guchar* data = nullptr;
        // Asks the display, not process_, so it tells when a manager is ready and not merely
        // started. Nothing is allocated when the property is missing; data is then null, which
        // g_free accepts.
        const bool found = gdk_property_get(gdk_get_default_root_window(),
                                            gdk_atom_intern_static_string("_NET_SUPPORTING_WM_CHECK"),
                                            GDK_NONE, 0, 1, FALSE, &type, &format, &length, &data) &&
                           length > 0;
        g_free(data);
        return found;
    }

private:
    GSubprocess* process_ = nullptr;
};

class DesktopTools : public MediaControlsTest {
protected:
    void SetUp() override {
        MediaControlsTest::SetUp();
        ASSERT_NE(g_getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr)
            << "run under a session bus (dbus-run-session)";
        // A fatal failure in SetUp keeps the test body from running, so a missing tool is reported
        // once here and not as a string of failed commands.
        gchar* found = g_find_program_in_path("playerctl");
        ASSERT_NE(found, nullptr) << "playerctl is not installed (tools/setup-debian.sh installs it)";
        g_free(found);
    }
};

TEST_F(DesktopTools, VolumeSpeedAndRepeatAreSetAsTheWindowsOwnControlsSetThem) {
    AddRecordings({{1, 1}, {1, 2}, {1, 3}}, 3000);
    WriteFile("settings.ini", "[settings]\nSurah_id=1\nAyah_id=2\nReciter_name=Qari\nVolume=75\n");
    TfrmMain& w = Start();
    BusClient client;
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(RunUntil([&] { return client.NameOwned(); }, 5));

    {
        SCOPED_TRACE("volume");
        // The bus counts volume from 0 to 1 and the window's bar from 0 to 100, so the 75 in the
        // settings reads as 0.75 and 0.3 must put the bar at 30.
        EXPECT_NEAR(Number(Playerctl({"volume"}).output), 0.75, 1e-6);
        const ToolRun set = Playerctl({"volume", "0.3"});
        EXPECT_EQ(set.status, 0) << set.output;
        EXPECT_TRUE(RunUntil([&] { return w.TrackBar1.get_value() == 30; }, 3)) << w.TrackBar1.get_value();
        EXPECT_TRUE(RunUntil(
            [&] {
                const Variant v = LastAnnounced(client, "Volume");
                return v && std::abs(g_variant_get_double(v.get()) - 0.3) < 1e-6;
            },
            3))
            << "announced";
        EXPECT_NEAR(Number(Playerctl({"volume"}).output), 0.3, 1e-6);
        // Beyond full is full, below silence silence.
        EXPECT_EQ(SetWithGdbus(kPlayer, "Volume", "<1.7>").status, 0);
        // A value out of range is accepted and brought to the nearest limit: 1.7 becomes 100 and
        // -0.5 becomes 0. The 0 is also what the settings must hold at the end.
        EXPECT_TRUE(RunUntil([&] { return w.TrackBar1.get_value() == 100; }, 3));
        EXPECT_EQ(SetWithGdbus(kPlayer, "Volume", "<-0.5>").status, 0);
        EXPECT_TRUE(RunUntil([&] { return w.TrackBar1.get_value() == 0; }, 3));
    }

    {
        SCOPED_TRACE("speed");
        const Variant lowest = client.Get(kPlayer, "MinimumRate");
        const Variant highest = client.Get(kPlayer, "MaximumRate");
        ASSERT_TRUE(lowest && highest);
        EXPECT_DOUBLE_EQ(g_variant_get_double(lowest.get()), 0.5);
        EXPECT_DOUBLE_EQ(g_variant_get_double(highest.get()), 2.0);
        struct Case {
            const char* rate;
            double speed;
        };
        // The request succeeds even when the rate cannot be used as sent: 1.33 becomes 1.35, 5.0
        // the maximum 2.0 and 0.1 the minimum 0.5. Reading Rate back must give the speed in use,
        // not the number that was sent.
        for (const Case& c :
             {Case{"<0.75>", 0.75}, Case{"<1.33>", 1.35}, Case{"<5.0>", 2.0}, Case{"<0.1>", 0.5}}) {
            SCOPED_TRACE(c.rate);
            const ToolRun set = SetWithGdbus(kPlayer, "Rate", c.rate);
            EXPECT_EQ(set.status, 0) << set.output;
            EXPECT_TRUE(RunUntil([&] { return std::abs(w.State().Speed - c.speed) < 1e-9; }, 3))
                << w.State().Speed;
            const Variant rate = client.Get(kPlayer, "Rate");
            ASSERT_TRUE(rate);
            EXPECT_NEAR(g_variant_get_double(rate.get()), c.speed, 1e-9);
        }
        // The window's own choice is the desktop's rate, and is announced.
        w.SetSpeed(1.25);
        EXPECT_TRUE(RunUntil(
            [&] {
                const Variant v = LastAnnounced(client, "Rate");
                return v && std::abs(g_variant_get_double(v.get()) - 1.25) < 1e-9;
            },
            3));
        EXPECT_EQ(w.Speed1.get_label(), Mnemonic("Spee&d: 1.25×"));
    }

    {
        SCOPED_TRACE("repeat");
        EXPECT_EQ(Trimmed(Playerctl({"loop"}).output), "None");
        EXPECT_EQ(Playerctl({"loop", "Track"}).status, 0);
        EXPECT_TRUE(RunUntil([&] { return w.txtRepeat.Text() == "∞"; }, 3)) << w.txtRepeat.Text();
        // The endless sign in the box is held as a count of 9999, so the two are checked together.
        EXPECT_EQ(w.State().RepeatCount, 9999);
        EXPECT_EQ(Trimmed(Playerctl({"loop"}).output), "Track");
        EXPECT_EQ(Playerctl({"loop", "None"}).status, 0);
        EXPECT_TRUE(RunUntil([&] { return w.txtRepeat.Text() == "1"; }, 3));
        EXPECT_EQ(w.State().RepeatCount, 1);
        // Each ayah three times is a repeated track too, and stays three times.
        Choose(w.txtRepeat, 2);
        EXPECT_EQ(w.txtRepeat.Text(), "3");
        EXPECT_TRUE(
            RunUntil([&] { return BusClient::String(LastAnnounced(client, "LoopStatus")) == "Track"; }, 3));
        // Track asks for a repeat and three times already is one, so the command must not turn the
        // 3 into the endless sign. Pending events are run first, so that a late change would show.
        EXPECT_EQ(Playerctl({"loop", "Track"}).status, 0);
        RunPendingEvents();
        EXPECT_EQ(w.txtRepeat.Text(), "3");
        // No range of ayahs is chosen: there is no playlist to repeat.
        EXPECT_NE(SetWithGdbus(kPlayer, "LoopStatus", "<'Playlist'>").status, 0);
        EXPECT_NE(SetWithGdbus(kPlayer, "LoopStatus", "<'Sometimes'>").status, 0);
        EXPECT_EQ(w.txtRepeat.Text(), "3");
        // With a range chosen, Playlist repeats it until stopped, and None
        // plays it and each ayah once.
        w.Memorising().Set(AyahRange{{1, 1}, {1, 3}, 1});
        EXPECT_EQ(Playerctl({"loop", "Playlist"}).status, 0);
        // The range is tested for presence before its count is read, because it is optional.
        EXPECT_TRUE(RunUntil(
            [&] { return w.Memorising().Range() && w.Memorising().Range()->times == kEndlessRange; }, 3));
        EXPECT_EQ(Trimmed(Playerctl({"loop"}).output), "Playlist");
        EXPECT_EQ(Playerctl({"loop", "None"}).status, 0);
        EXPECT_TRUE(RunUntil([&] { return w.txtRepeat.Text() == "1"; }, 3));
        // None sets the count back to 1 but must not remove the range itself.
        ASSERT_TRUE(w.Memorising().Range());
        EXPECT_EQ(w.Memorising().Range()->times, 1);
        EXPECT_EQ(Trimmed(Playerctl({"loop"}).output), "None");
    }
    Finish();
    // Looked for after Finish(), when the settings have been written. The line breaks on both
    // sides make the whole line match, so Volume=05 or a longer key would not pass.
    EXPECT_NE(ReadFile("settings.ini").find("\nVolume=0\n"), std::string::npos);
    EXPECT_NE(ReadFile("settings.ini").find("\nSpeed=1.25\n"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopTools, TheDesktopMovesWithinTheAyahAsThePositionBarDoesAndQuitClosesTheWindow) {
    AddRecordings({{1, 1}, {1, 2}, {1, 3}}, 3000);
    WriteFile("settings.ini", "[settings]\nSurah_id=1\nAyah_id=2\nReciter_name=Qari\n");
    TfrmMain& w = Start();
    BusClient client;
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(RunUntil([&] { return client.NameOwned(); }, 5));
    const auto canSeek = [&] {
        const Variant v = client.Get(kPlayer, "CanSeek");
        return v && g_variant_get_boolean(v.get());
    };
    EXPECT_FALSE(canSeek()) << "nothing plays";
    EXPECT_EQ(Playerctl({"play"}).status, 0);
    ASSERT_TRUE(RunUntil([] { return LastFileHeard() == "001002.mp3"; }, 3));
    EXPECT_TRUE(canSeek());
    EXPECT_TRUE(RunUntil(
        [&] {
            const Variant announced = LastAnnounced(client, "CanSeek");
            return announced && g_variant_get_boolean(announced.get());
        },
        3))
        << "announced";

    {
        SCOPED_TRACE("to a place, and on from where it is");
        EXPECT_EQ(Playerctl({"position", "2"}).status, 0);
        // A condition that never holds makes this a plain wait of 0.1 s with events running, so
        // its false result is ignored. Playing goes on meanwhile: from 2 s the sound should be
        // near 2.1 s.
        RunUntil([] { return false; }, 0.1);
        EXPECT_NEAR(test::SoundingPositionSeconds(), 2.1, 0.1) << "heard from two seconds in";
        EXPECT_NEAR(w.TrackBar2.get_value(), 2100, 100) << "the bar shows it";
        EXPECT_EQ(Playerctl({"position", "1.5-"}).status, 0);
        RunUntil([] { return false; }, 0.1);
        // From about 2.1 s, 1.5 s back is 0.6 s. The wait adds 0.1 s and running the tool a little
        // more, which is why 0.8 is expected with some room on both sides.
        EXPECT_NEAR(test::SoundingPositionSeconds(), 0.8, 0.12);
        EXPECT_NEAR(Number(Playerctl({"position"}).output), 0.8, 0.15) << "the position read back";
    }

    {
        SCOPED_TRACE("a place in another ayah's track is none");
        const std::string before = LastFileHeard();
        const double at = test::SoundingPositionSeconds();
        // The track named is 1:3 while 1:2 sounds. The call itself succeeds but must move nothing:
        // had it been obeyed, the position would be near 2.5 s and not a little past where it was.
        EXPECT_EQ(CallWithGdbus("org.mpris.MediaPlayer2.Player.SetPosition",
                                {"/org/velmora/Velmora/Ayah/1_3", "2500000"})
                      .status,
                  0);
        RunUntil([] { return false; }, 0.1);
        EXPECT_EQ(LastFileHeard(), before);
        EXPECT_NEAR(test::SoundingPositionSeconds(), at + 0.1, 0.1) << "played on";
    }

    {
        SCOPED_TRACE("paused, the place is the one resumed from");
        EXPECT_EQ(Playerctl({"pause"}).status, 0);
        ASSERT_TRUE(RunUntil([&] { return w.State().IsPaused; }, 3));
        EXPECT_TRUE(canSeek());
        EXPECT_EQ(Playerctl({"position", "2.5"}).status, 0);
        RunPendingEvents();
        // Nothing moves while paused, so the bar, which counts milliseconds, is held to a closer
        // tolerance than during play.
        EXPECT_NEAR(w.TrackBar2.get_value(), 2500, 20);
        EXPECT_EQ(Playerctl({"play"}).status, 0);
        RunUntil([] { return false; }, 0.1);
        EXPECT_NEAR(test::SoundingPositionSeconds(), 2.6, 0.1);
    }

    {
        SCOPED_TRACE("past the end is the next ayah");
        // Thirty seconds reach far beyond the 3 s recording, so the run goes on to 1:3 instead of
        // staying at the end of 1:2.
        EXPECT_EQ(Playerctl({"position", "30+"}).status, 0);
        EXPECT_TRUE(RunUntil([] { return LastFileHeard() == "001003.mp3"; }, 3));
        EXPECT_EQ(w.State().CurrentAyah, 3);
    }

    {
        SCOPED_TRACE("full screen");
        // Full screen is the window manager's to grant.
        const WindowManager manager;
        ASSERT_TRUE(RunUntil([] { return WindowManager::Running(); }, 10)) << "openbox did not start";
        const Variant can = client.Get("org.mpris.MediaPlayer2", "CanSetFullscreen");
        ASSERT_TRUE(can);
        EXPECT_TRUE(g_variant_get_boolean(can.get()));
        EXPECT_EQ(SetWithGdbus("org.mpris.MediaPlayer2", "Fullscreen", "<true>").status, 0);
        // The window asks and the manager grants, so the new state comes through later events and
        // has to be waited for, both on the way in and on the way out.
        EXPECT_TRUE(RunUntil([&] { return w.FullScreen(); }, 3));
        const Variant now = client.Get("org.mpris.MediaPlayer2", "Fullscreen");
        ASSERT_TRUE(now);
        EXPECT_TRUE(g_variant_get_boolean(now.get()));
        EXPECT_EQ(SetWithGdbus("org.mpris.MediaPlayer2", "Fullscreen", "<false>").status, 0);
        EXPECT_TRUE(RunUntil([&] { return !w.FullScreen(); }, 3));
    }

    {
        SCOPED_TRACE("quit");
        const Variant can = client.Get("org.mpris.MediaPlayer2", "CanQuit");
        ASSERT_TRUE(can);
        EXPECT_TRUE(g_variant_get_boolean(can.get()));
        EXPECT_EQ(CallWithGdbus("org.mpris.MediaPlayer2.Quit").status, 0);
        EXPECT_TRUE(RunUntil([&] { return !w.get_visible(); }, 3)) << "closed as the close button closes it";
        EXPECT_TRUE(RunUntil(
            [&] {
                const std::vector<test::TapStream> streams = test::TapStreams();
                // A stop time of zero or more on the newest stream is taken as its having been
                // stopped; the empty list is excluded first because back() needs an element.
                return !streams.empty() && streams.back().stoppedUs >= 0;
            },
            3))
            << "the sound stopped";
    }
    Finish();
    // The settings written at the start had no speed, so this line shows that the one in use is
    // saved even when it was never changed.
    EXPECT_NE(ReadFile("settings.ini").find("\nSpeed=1.0\n"), std::string::npos) << "written at the end";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
