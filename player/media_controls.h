// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's media controls: the recitation offered on the session bus as
// a media player (the MPRIS 2 interfaces org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player), so that media keys, the sound menu and a
// headset's button reach it.
#pragma once

#include <gio/gio.h>

#include <string>

namespace velmora {

enum class MediaCommand { Play, Pause, PlayPause, Stop, Next, Previous, Raise, Quit };

// How the recitation repeats, as the desktop names it: None plays each ayah
// once, Track repeats each ayah (the repeat count), Playlist repeats a range
// of ayahs.
enum class LoopStatus { None, Track, Playlist };

// What the recitation is doing, as the desktop is told it.
struct NowPlaying {
    enum class Status { Stopped, Playing, Paused } status = Status::Stopped;
    int surah = 0;
    int ayah = 0;  // 0 while a surah's basmala is the item
    std::string title;
    std::string surahName;
    std::string reciter;
    double lengthSeconds = -1;  // negative while unknown
    int positionMs = 0;
    double volume = 1.0;
    bool canPlay = true;  // false while there is nothing to play
    double rate = 1.0;    // the recitation's speed
    LoopStatus loop = LoopStatus::None;
    bool canSeek = false;  // an item plays or is paused: the position bar can move it
    bool fullscreen = false;
    friend bool operator==(const NowPlaying&, const NowPlaying&) = default;
};

// The side of the program the controls act on.
class MediaPlayerHost {
public:
    virtual ~MediaPlayerHost() = default;
    virtual NowPlaying Now() const = 0;
    virtual void Command(MediaCommand command) = 0;
    // What the desktop may change: the volume from 0 to 1, the speed, how
    // the recitation repeats, the place in the item now playing (in its own
    // time, as the position bar moves it) and the full-screen view. Each
    // does what the window's own control does, and nothing where that
    // control would do nothing.
    virtual void SetVolume(double volume) = 0;
    virtual void SetRate(double rate) = 0;
    // False when the way of repeating cannot be had.
    virtual bool SetLoopStatus(LoopStatus loop) = 0;
    virtual void SeekTo(int positionMs) = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
};

class MediaControls {
public:
    // Asks for the bus name on the session bus; without a session bus the
    // program goes on without it.
    explicit MediaControls(MediaPlayerHost& host,
                           const std::string& busName = "org.mpris.MediaPlayer2.velmora");
    ~MediaControls();
    MediaControls(const MediaControls&) = delete;
    MediaControls& operator=(const MediaControls&) = delete;

    // The host's state may have changed: once the current event is handled,
    // the desktop is told what did.
    void Changed();

private:
    static void OnBusAcquired(GDBusConnection* connection, const gchar* name, gpointer self);
    static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                             const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                             gpointer self);
    static GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                                   const gchar* property, GError** error, gpointer self);
    static gboolean OnSetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                                  const gchar* property, GVariant* value, GError** error, gpointer self);
    // Seek and SetPosition: the place in the item, or the next ayah when the
    // place lies past its end; the desktop is told where playing now stands.
    void MoveTo(gint64 positionUs, const NowPlaying& now);
    GVariant* Property(const std::string& interface, const std::string& property,
                       const NowPlaying& now) const;
    void Announce();

    MediaPlayerHost& host_;
    guint ownerId_ = 0;
    GDBusConnection* connection_ = nullptr;  // held while the objects are registered
    guint rootId_ = 0;
    guint playerId_ = 0;
    guint announceId_ = 0;  // the pending idle of Changed()
    NowPlaying announced_;
};

}  // namespace velmora
