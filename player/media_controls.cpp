// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/media_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace velmora {
namespace {

// Offers the recitation to the desktop as an MPRIS player and carries requests and news between
// the session bus and the host. Bus requests arrive in static callbacks, which get their object
// back from the user-data pointer and turn each request into calls on the host or into an answer
// built from a fresh Now() snapshot. News goes the other way: Changed() queues one idle, and
// Announce() compares a new snapshot with the last one told and signals the differences. Signals
// need connection_, which stays null until the bus has been acquired. The host is held by
// reference and must outlive the controls.
constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
// The speeds the recitation offers.
constexpr double kMinimumRate = 0.5;
// Both limits serve twice: a rate set from the bus is clamped to them, and clients read them as
// MinimumRate and MaximumRate.
constexpr double kMaximumRate = 2.0;

// GDBus checks incoming calls against this description before the callbacks run: names it does not
// list and arguments of another type are turned away there. The handlers can therefore unpack
// their arguments without checking types. A new property needs an entry here as well as a branch
// in Property().
constexpr char kIntrospection[] = R"xml(
<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="Fullscreen" type="b" access="readwrite"/>
    <property name="CanSetFullscreen" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg direction="in" name="Offset" type="x"/></method>
    <method name="SetPosition">
      <arg direction="in" name="TrackId" type="o"/>
      <arg direction="in" name="Position" type="x"/>
    </method>
    <method name="OpenUri"><arg direction="in" name="Uri" type="s"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="readwrite"/>
    <property name="LoopStatus" type="s" access="readwrite"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="readwrite"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
</node>
)xml";

struct NodeInfoUnref {
    void operator()(GDBusNodeInfo* info) const { g_dbus_node_info_unref(info); }
};

// Parsed at the first call and kept until the program ends. The caller borrows the pointer and
// must not unref it.
GDBusNodeInfo* Introspection() {
    static const std::unique_ptr<GDBusNodeInfo, NodeInfoUnref> info(
        g_dbus_node_info_new_for_xml(kIntrospection, nullptr));
    return info.get();
}

// There is no default case, so a compiler can warn when a status is added; a value outside the
// cases reads as Stopped.
const char* StatusText(NowPlaying::Status status) {
    switch (status) {
        case NowPlaying::Status::Playing:
            return "Playing";
        case NowPlaying::Status::Paused:
            return "Paused";
        case NowPlaying::Status::Stopped:
            break;
    }
    return "Stopped";
}

const char* LoopText(LoopStatus loop) {
    switch (loop) {
        case LoopStatus::Track:
            return "Track";
        case LoopStatus::Playlist:
            return "Playlist";
        case LoopStatus::None:
            break;
    }
    return "None";
}

// The inverse of LoopText. The match is exact, case included, so "track" gives nullopt, which
// OnSetProperty turns into an error.
std::optional<LoopStatus> LoopOfText(std::string_view text) {
    if (text == "None") return LoopStatus::None;
    if (text == "Track") return LoopStatus::Track;
    if (text == "Playlist") return LoopStatus::Playlist;
    return std::nullopt;
}

// One track per ayah; the basmala before ayah 1 is a track of its own.
std::string TrackId(const NowPlaying& now) {
    // The fixed part takes 26 characters and two ints with the underscore at most 23, so 50 bytes
    // with the terminator always fit. An object path allows only letters, digits and underscores
    // in an element, which rules out a dash or colon as the separator. Surah 2, ayah 5 ends in
    // 2_5, and that surah's basmala in 2_0.
    char path[64];
    std::snprintf(path, sizeof path, "/org/velmora/Velmora/Ayah/%d_%d", now.surah, now.ayah);
    return path;
}

// Returns a floating reference, which whoever takes the value sinks. Announce() lists the snapshot
// fields used here to decide whether Metadata changed, so the two must be kept in step.
GVariant* Metadata(const NowPlaying& now) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&builder, "{sv}", "mpris:trackid", g_variant_new_object_path(TrackId(now).c_str()));
    g_variant_builder_add(&builder, "{sv}", "xesam:title", g_variant_new_string(now.title.c_str()));
    g_variant_builder_add(&builder, "{sv}", "xesam:album", g_variant_new_string(now.surahName.c_str()));
    g_variant_builder_add(&builder, "{sv}", "xesam:trackNumber", g_variant_new_int32(now.ayah));
    g_variant_builder_add(&builder, "{sv}", "xesam:discNumber", g_variant_new_int32(now.surah));
    if (!now.reciter.empty()) {
        const char* artists[] = {now.reciter.c_str(), nullptr};
        // The count of 1 leaves out the closing null.
        g_variant_builder_add(&builder, "{sv}", "xesam:artist", g_variant_new_strv(artists, 1));
    }
    // An unknown length is left out altogether instead of being sent as a negative number. A known
    // one goes out in microseconds, rounded: 12.3456789 s becomes 12345679.
    if (now.lengthSeconds >= 0) {
        g_variant_builder_add(
            &builder, "{sv}", "mpris:length",
            g_variant_new_int64(static_cast<gint64>(std::llround(now.lengthSeconds * 1e6))));
    }
    return g_variant_builder_end(&builder);
}

}  // namespace

// Owning the name is asynchronous: the constructor returns at once, and OnBusAcquired runs later
// from the main loop. If no session bus can be reached it does not run, connection_ stays null and
// Changed() does nothing.
MediaControls::MediaControls(MediaPlayerHost& host, const std::string& busName) : host_(host) {
    ownerId_ = g_bus_own_name(G_BUS_TYPE_SESSION, busName.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                              &OnBusAcquired, nullptr, nullptr, this, nullptr);
}

MediaControls::~MediaControls() {
    // The queued idle holds a bare pointer to this object, so it must be removed before the object
    // is gone.
    if (announceId_ != 0) g_source_remove(announceId_);
    // Null when the bus was never acquired, and then there is nothing registered to take back.
    if (connection_ != nullptr) {
        g_dbus_connection_unregister_object(connection_, rootId_);
        g_dbus_connection_unregister_object(connection_, playerId_);
        g_object_unref(connection_);
    }
    g_bus_unown_name(ownerId_);
}

// GDBus calls this before it asks for the name, so both interfaces are in place by the time
// clients can find the player under it.
void MediaControls::OnBusAcquired(GDBusConnection* connection, const gchar*, gpointer data) {
    auto* self = static_cast<MediaControls*>(data);
    // One table serves both interfaces; the handlers tell them apart by the interface name they
    // are given.
    static const GDBusInterfaceVTable vtable = {&OnMethodCall, &OnGetProperty, &OnSetProperty, {}};
    GDBusNodeInfo* const info = Introspection();
    self->rootId_ = g_dbus_connection_register_object(connection, kObjectPath,
                                                      g_dbus_node_info_lookup_interface(info, kRootInterface),
                                                      &vtable, self, nullptr, nullptr);
    self->playerId_ = g_dbus_connection_register_object(
        connection, kObjectPath, g_dbus_node_info_lookup_interface(info, kPlayerInterface), &vtable, self,
        nullptr, nullptr);
    // The connection is only lent to this callback, so a reference of our own is taken; the
    // destructor gives it back.
    self->connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
    // The starting point for the first Announce(), which then tells only what has changed since
    // registration.
    self->announced_ = self->host_.Now();
}

// Each invocation must be answered exactly once, so every path here either returns a value or an
// error before it ends.
void MediaControls::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                                 const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                                 gpointer data) {
    auto* self = static_cast<MediaControls*>(data);
    const std::string name = method;
    const auto run = [&](MediaCommand command) {
        // Answered first: a command may start a wait between recordings.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        self->host_.Command(command);
    };
    if (std::string(interface) == kRootInterface) {
        if (name == "Raise") return run(MediaCommand::Raise);
        if (name == "Quit") return run(MediaCommand::Quit);
        return g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    if (name == "Play") return run(MediaCommand::Play);
    if (name == "Pause") return run(MediaCommand::Pause);
    if (name == "PlayPause") return run(MediaCommand::PlayPause);
    if (name == "Stop") return run(MediaCommand::Stop);
    if (name == "Next") return run(MediaCommand::Next);
    if (name == "Previous") return run(MediaCommand::Previous);
    if (name == "OpenUri") {
        return g_dbus_method_invocation_return_error_literal(
            invocation, G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED, "Velmora opens no addresses");
    }
    // One snapshot serves both the checks below and MoveTo, so they judge the same item and
    // length.
    const NowPlaying now = self->host_.Now();
    if (name == "Seek") {
        gint64 offset = 0;
        g_variant_get(parameters, "(x)", &offset);
        g_dbus_method_invocation_return_value(invocation, nullptr);
        // Seek is relative and in microseconds. The position is widened before multiplying, as an
        // int would overflow after about 35 minutes. At 5000 ms an offset of -7000000 gives
        // -2000000, which becomes 0, the item's start.
        if (now.canSeek) self->MoveTo(std::max<gint64>(gint64{now.positionMs} * 1000 + offset, 0), now);
        return;
    }
    if (name == "SetPosition") {
        const gchar* track = nullptr;
        gint64 position = 0;
        // "&o" borrows the path from the parameters, so it is not freed here.
        g_variant_get(parameters, "(&ox)", &track, &position);
        g_dbus_method_invocation_return_value(invocation, nullptr);
        // A place in another track than the one playing, or outside this
        // one, is no place to go to.
        const bool inTrack = position >= 0 && now.lengthSeconds >= 0 &&
                             static_cast<double>(position) <= now.lengthSeconds * 1e6;
        // The track id guards against a client that still shows an earlier item. With a length of
        // 10 s, position 10000000 is accepted and 10000001 ignored, so unlike Seek this never
        // moves on to the next ayah.
        if (now.canSeek && TrackId(now) == track && inTrack) self->MoveTo(position, now);
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

void MediaControls::MoveTo(gint64 positionUs, const NowPlaying& now) {
    // With an unknown length there is no end to compare with, and the place goes to the host as it
    // is.
    if (now.lengthSeconds >= 0 && static_cast<double>(positionUs) > now.lengthSeconds * 1e6) {
        host_.Command(MediaCommand::Next);
        return;
    }
    // Both callers pass a place of 0 or more. The host works in whole milliseconds and the signal
    // below reports that same value: 1234567 µs becomes 1234 ms and is told as 1234000.
    const int ms = static_cast<int>(positionUs / 1000);
    host_.SeekTo(ms);
    if (connection_ == nullptr) return;
    // Clients reckon the position forward by themselves, so a jump has to be signalled to them.
    g_dbus_connection_emit_signal(connection_, nullptr, kObjectPath, kPlayerInterface, "Seeked",
                                  g_variant_new("(x)", gint64{ms} * 1000), nullptr);
}

// GDBus expects FALSE together with a filled-in error, which refuse() provides in one step. A
// refusal returns before Changed(), so nothing is announced for it.
gboolean MediaControls::OnSetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                                      const gchar* property, GVariant* value, GError** error, gpointer data) {
    auto* self = static_cast<MediaControls*>(data);
    const std::string p = property;
    const auto refuse = [&](const char* why) {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED, "%s", why);
        return FALSE;
    };
    if (std::string(interface) == kRootInterface) {
        if (p != "Fullscreen") return refuse("Not writable");
        self->host_.SetFullscreen(g_variant_get_boolean(value) != FALSE);
    } else if (p == "Volume") {
        // Below silence is silence; above full is full.
        self->host_.SetVolume(std::clamp(g_variant_get_double(value), 0.0, 1.0));
    } else if (p == "Rate") {
        const double rate = g_variant_get_double(value);
        // Must come before the comparisons: NaN is not <= 0 and would pass through the clamp
        // unchanged. Infinity is refused here too.
        if (!std::isfinite(rate)) return refuse("Not a rate");
        // A rate of 0 is a pause, as the interface asks.
        if (rate <= 0) {
            // Negative rates end here as well, and the stored speed is left alone.
            self->host_.Command(MediaCommand::Pause);
        } else {
            // A rate of 0.2 plays at 0.5, and 3.0 at 2.0.
            self->host_.SetRate(std::clamp(rate, kMinimumRate, kMaximumRate));
        }
    } else if (p == "LoopStatus") {
        const std::optional<LoopStatus> loop = LoopOfText(g_variant_get_string(value, nullptr));
        if (!loop) return refuse("LoopStatus is None, Track or Playlist");
        // The name was valid, but the host may still be unable to repeat that way.
        if (!self->host_.SetLoopStatus(*loop)) return refuse("No range of ayahs to repeat");
    } else {
        return refuse("Not writable");
    }
    // What changed is told once the window has acted on it.
    self->Changed();
    return TRUE;
}

GVariant* MediaControls::OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                                       const gchar* property, GError** error, gpointer data) {
    const auto* self = static_cast<MediaControls*>(data);
    GVariant* const value = self->Property(interface, property, self->host_.Now());
    // A null value has to come with an error, or the caller would get neither an answer nor a
    // reason.
    if (value == nullptr) {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
    }
    return value;
}

// Reading a property and announcing it both come through here, so the two cannot disagree on a
// value's type or form. The result is a floating reference, or null for a name the interface does
// not have.
GVariant* MediaControls::Property(const std::string& interface, const std::string& p,
                                  const NowPlaying& now) const {
    if (interface == kRootInterface) {
        if (p == "HasTrackList") return g_variant_new_boolean(FALSE);
        if (p == "CanQuit" || p == "CanRaise" || p == "CanSetFullscreen") return g_variant_new_boolean(TRUE);
        if (p == "Fullscreen") return g_variant_new_boolean(now.fullscreen);
        if (p == "Identity") return g_variant_new_string("Velmora");
        if (p == "DesktopEntry") return g_variant_new_string("velmora");
        // A null array with a count of 0 makes an empty list of strings.
        if (p == "SupportedUriSchemes" || p == "SupportedMimeTypes") return g_variant_new_strv(nullptr, 0);
        return nullptr;
    }
    if (p == "PlaybackStatus") return g_variant_new_string(StatusText(now.status));
    if (p == "Rate") return g_variant_new_double(now.rate);
    if (p == "MinimumRate") return g_variant_new_double(kMinimumRate);
    if (p == "MaximumRate") return g_variant_new_double(kMaximumRate);
    if (p == "LoopStatus") return g_variant_new_string(LoopText(now.loop));
    if (p == "Metadata") return Metadata(now);
    if (p == "Volume") return g_variant_new_double(now.volume);
    if (p == "Position") return g_variant_new_int64(gint64{now.positionMs} * 1000);
    if (p == "CanSeek") return g_variant_new_boolean(now.canSeek);
    if (p == "CanPlay") return g_variant_new_boolean(now.canPlay);
    if (p == "CanGoNext" || p == "CanGoPrevious" || p == "CanPause" || p == "CanControl") {
        return g_variant_new_boolean(TRUE);
    }
    return nullptr;
}

void MediaControls::Changed() {
    // A waiting idle reads the state only when it runs, so it covers later changes too. Before the
    // bus is acquired there is nobody to tell.
    if (connection_ == nullptr || announceId_ != 0) return;
    // Several changes of one event (a stop, then the mark) go out as one.
    announceId_ = g_idle_add(
        [](gpointer data) {
            auto* self = static_cast<MediaControls*>(data);
            // Cleared first, so that a change reported during Announce() queues a new idle, and
            // the destructor does not try to remove a source that has already finished.
            self->announceId_ = 0;
            self->Announce();
            return G_SOURCE_REMOVE;
        },
        this);
}

// Runs only from the idle, which is queued only once connection_ is set.
void MediaControls::Announce() {
    const NowPlaying now = host_.Now();
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    bool any = false;
    const auto add = [&](const char* property) {
        // The builder takes over the floating value. Property() must know the name, since a null
        // cannot be added.
        g_variant_builder_add(&changed, "{sv}", property, Property(kPlayerInterface, property, now));
        any = true;
    };
    if (now.status != announced_.status) add("PlaybackStatus");
    // These are the fields Metadata() is built from. A change in one of them sends the whole map
    // again, as it is a single property.
    if (now.surah != announced_.surah || now.ayah != announced_.ayah || now.title != announced_.title ||
        now.surahName != announced_.surahName || now.reciter != announced_.reciter ||
        now.lengthSeconds != announced_.lengthSeconds) {
        add("Metadata");
    }
    if (now.volume != announced_.volume) add("Volume");
    if (now.canPlay != announced_.canPlay) add("CanPlay");
    if (now.rate != announced_.rate) add("Rate");
    if (now.loop != announced_.loop) add("LoopStatus");
    if (now.canSeek != announced_.canSeek) add("CanSeek");
    // Fullscreen belongs to the root interface, and a PropertiesChanged signal names just one
    // interface, so it goes out in a signal of its own.
    if (now.fullscreen != announced_.fullscreen) {
        GVariantBuilder root;
        g_variant_builder_init(&root, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&root, "{sv}", "Fullscreen", g_variant_new_boolean(now.fullscreen));
        g_dbus_connection_emit_signal(
            connection_, nullptr, kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
            g_variant_new("(sa{sv}@as)", kRootInterface, &root, g_variant_new_strv(nullptr, 0)), nullptr);
    }
    // Stored before the early return, so that a change of Fullscreen alone is also remembered and
    // not sent twice.
    announced_ = now;
    if (!any) {
        // A builder that is not handed to g_variant_new has to be cleared, or its memory leaks.
        g_variant_builder_clear(&changed);
        return;
    }
    // The position moves on its own: it is read, never announced.
    g_dbus_connection_emit_signal(
        connection_, nullptr, kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
        g_variant_new("(sa{sv}@as)", kPlayerInterface, &changed, g_variant_new_strv(nullptr, 0)), nullptr);
}

}  // namespace velmora
