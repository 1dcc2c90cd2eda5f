// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/media_controls.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace velmora {
namespace {

constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

constexpr char kIntrospection[] = R"xml(
<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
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
    <property name="Rate" type="d" access="read"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="read"/>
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

GDBusNodeInfo* Introspection() {
    static const std::unique_ptr<GDBusNodeInfo, NodeInfoUnref> info(
        g_dbus_node_info_new_for_xml(kIntrospection, nullptr));
    return info.get();
}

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

GVariant* Metadata(const NowPlaying& now) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    // One track per ayah; the basmala before ayah 1 is a track of its own.
    char path[64];
    std::snprintf(path, sizeof path, "/org/velmora/Velmora/Ayah/%d_%d", now.surah, now.ayah);
    g_variant_builder_add(&builder, "{sv}", "mpris:trackid", g_variant_new_object_path(path));
    g_variant_builder_add(&builder, "{sv}", "xesam:title", g_variant_new_string(now.title.c_str()));
    g_variant_builder_add(&builder, "{sv}", "xesam:album", g_variant_new_string(now.surahName.c_str()));
    g_variant_builder_add(&builder, "{sv}", "xesam:trackNumber", g_variant_new_int32(now.ayah));
    g_variant_builder_add(&builder, "{sv}", "xesam:discNumber", g_variant_new_int32(now.surah));
    if (!now.reciter.empty()) {
        const char* artists[] = {now.reciter.c_str(), nullptr};
        g_variant_builder_add(&builder, "{sv}", "xesam:artist", g_variant_new_strv(artists, 1));
    }
    if (now.lengthSeconds >= 0) {
        g_variant_builder_add(
            &builder, "{sv}", "mpris:length",
            g_variant_new_int64(static_cast<gint64>(std::llround(now.lengthSeconds * 1e6))));
    }
    return g_variant_builder_end(&builder);
}

}  // namespace

MediaControls::MediaControls(MediaPlayerHost& host, const std::string& busName) : host_(host) {
    ownerId_ = g_bus_own_name(G_BUS_TYPE_SESSION, busName.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                              &OnBusAcquired, nullptr, nullptr, this, nullptr);
}

MediaControls::~MediaControls() {
    if (announceId_ != 0) g_source_remove(announceId_);
    if (connection_ != nullptr) {
        g_dbus_connection_unregister_object(connection_, rootId_);
        g_dbus_connection_unregister_object(connection_, playerId_);
        g_object_unref(connection_);
    }
    g_bus_unown_name(ownerId_);
}

void MediaControls::OnBusAcquired(GDBusConnection* connection, const gchar*, gpointer data) {
    auto* self = static_cast<MediaControls*>(data);
    static const GDBusInterfaceVTable vtable = {&OnMethodCall, &OnGetProperty, nullptr, {}};
    GDBusNodeInfo* const info = Introspection();
    self->rootId_ = g_dbus_connection_register_object(connection, kObjectPath,
                                                      g_dbus_node_info_lookup_interface(info, kRootInterface),
                                                      &vtable, self, nullptr, nullptr);
    self->playerId_ = g_dbus_connection_register_object(
        connection, kObjectPath, g_dbus_node_info_lookup_interface(info, kPlayerInterface), &vtable, self,
        nullptr, nullptr);
    self->connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
    self->announced_ = self->host_.Now();
}

void MediaControls::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                                 const gchar* method, GVariant*, GDBusMethodInvocation* invocation,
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
        // CanQuit is false: the reader closes the window.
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
    // Seek and SetPosition: CanSeek is false, so they do nothing.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* MediaControls::OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                                       const gchar* property, GError** error, gpointer data) {
    const auto* self = static_cast<MediaControls*>(data);
    GVariant* const value = self->Property(interface, property, self->host_.Now());
    if (value == nullptr) {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
    }
    return value;
}

GVariant* MediaControls::Property(const std::string& interface, const std::string& p,
                                  const NowPlaying& now) const {
    if (interface == kRootInterface) {
        if (p == "CanQuit" || p == "HasTrackList") return g_variant_new_boolean(FALSE);
        if (p == "CanRaise") return g_variant_new_boolean(TRUE);
        if (p == "Identity") return g_variant_new_string("Velmora");
        if (p == "DesktopEntry") return g_variant_new_string("velmora");
        if (p == "SupportedUriSchemes" || p == "SupportedMimeTypes") return g_variant_new_strv(nullptr, 0);
        return nullptr;
    }
    if (p == "PlaybackStatus") return g_variant_new_string(StatusText(now.status));
    if (p == "Rate" || p == "MinimumRate" || p == "MaximumRate") return g_variant_new_double(1.0);
    if (p == "Metadata") return Metadata(now);
    if (p == "Volume") return g_variant_new_double(now.volume);
    if (p == "Position") return g_variant_new_int64(gint64{now.positionMs} * 1000);
    if (p == "CanSeek") return g_variant_new_boolean(FALSE);
    if (p == "CanPlay") return g_variant_new_boolean(now.canPlay);
    if (p == "CanGoNext" || p == "CanGoPrevious" || p == "CanPause" || p == "CanControl") {
        return g_variant_new_boolean(TRUE);
    }
    return nullptr;
}

void MediaControls::Changed() {
    if (connection_ == nullptr || announceId_ != 0) return;
    // Several changes of one event (a stop, then the mark) go out as one.
    announceId_ = g_idle_add(
        [](gpointer data) {
            auto* self = static_cast<MediaControls*>(data);
            self->announceId_ = 0;
            self->Announce();
            return G_SOURCE_REMOVE;
        },
        this);
}

void MediaControls::Announce() {
    const NowPlaying now = host_.Now();
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    bool any = false;
    const auto add = [&](const char* property) {
        g_variant_builder_add(&changed, "{sv}", property, Property(kPlayerInterface, property, now));
        any = true;
    };
    if (now.status != announced_.status) add("PlaybackStatus");
    if (now.surah != announced_.surah || now.ayah != announced_.ayah || now.title != announced_.title ||
        now.surahName != announced_.surahName || now.reciter != announced_.reciter ||
        now.lengthSeconds != announced_.lengthSeconds) {
        add("Metadata");
    }
    if (now.volume != announced_.volume) add("Volume");
    if (now.canPlay != announced_.canPlay) add("CanPlay");
    announced_ = now;
    if (!any) {
        g_variant_builder_clear(&changed);
        return;
    }
    // The position moves on its own: it is read, never announced.
    g_dbus_connection_emit_signal(
        connection_, nullptr, kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
        g_variant_new("(sa{sv}@as)", kPlayerInterface, &changed, g_variant_new_strv(nullptr, 0)), nullptr);
}

}  // namespace velmora
