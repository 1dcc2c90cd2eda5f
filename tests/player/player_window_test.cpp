// SPDX-License-Identifier: GPL-3.0-or-later
// The recitation as a listener meets it: the real main window, the real sound
// output playing in real time into a tap that notes which recording sounds
// and when, and short recordings in the Audio folder of the test's own
// working folder.
#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bookmarks/bookmarks_window.h"
#include "corpus/ayah_tables.h"
#include "corpus/reference_tables.h"
#include "download/recitations_window.h"
#include "mushaf/main_media.h"
#include "mushaf/page_mark.h"
#include "output_tap.h"
#include "player/audio_library.h"
#include "player/sound_library.h"
#include "player/translation_chooser.h"
#include "recordings.h"
#include "search/search_window.h"
#include "tests/mushaf/window_fixture.h"
#include "tests/temp_folder.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kShort = 200;  // milliseconds of an ordinary test recording; 150 of them are heard

// Recordings are made once per program, by length, and copied where a test wants them.
class RecordingShelf {
public:
    const fs::path& Of(int milliseconds) {
        auto found = made_.find(milliseconds);
        if (found == made_.end()) {
            const fs::path path = folder_.Path(std::to_string(milliseconds) + ".mp3");
            test::MakeToneMp3(path, {milliseconds / 1000.0, 44100, 2, 128});
            found = made_.emplace(milliseconds, path).first;
        }
        return found->second;
    }

    // A recording whose encoder tag names the padding it added, so that it
    // decodes to exactly this many milliseconds; empty when the encoder is missing.
    fs::path Exactly(int milliseconds) {
        auto found = exact_.find(milliseconds);
        if (found == exact_.end()) {
            const fs::path wav = folder_.Path(std::to_string(milliseconds) + "-exact.wav");
            const fs::path path = folder_.Path(std::to_string(milliseconds) + "-exact.mp3");
            const test::ToneSpec spec{milliseconds / 1000.0, 44100, 2, 128};
            test::MakeToneWav(wav, spec);
            if (!test::EncodeWithLame(wav, path, "-b 128")) return {};
            found = exact_.emplace(milliseconds, path).first;
        }
        return found->second;
    }

private:
    test::TempFolder folder_;
    std::map<int, fs::path> made_;
    std::map<int, fs::path> exact_;
};

RecordingShelf& Shelf() {
    static RecordingShelf shelf;
    return shelf;
}

std::string FileName(int surah, int ayah) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d%03d.mp3", surah, ayah);
    return name;
}

// Blue text pixels, as the mark leaves them, in rows [top, bottom) of the page copy.
int MarkedPixels(const PagePixels& page, int top, int bottom) {
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, page.Height()); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            const std::uint8_t* p = page.Data() + y * page.Stride() + x * 4;
            count += p[kBlueByte] == 255 && p[1] < 120 && p[kBlueByte == 0 ? 2 : 0] < 120;
        }
    }
    return count;
}

int PictureWidth(Gtk::Button& button) {
    auto* image = dynamic_cast<Gtk::Image*>(button.get_image());
    return image != nullptr && image->get_pixbuf() ? image->get_pixbuf()->get_width() : -1;
}

// The input window a widget without a window of its own lays over its
// allocation to take pointer events; null when it has none.
GdkWindow* InputWindowOf(Gtk::Widget& widget) {
    for (GList* child = gdk_window_peek_children(widget.get_window()->gobj()); child != nullptr;
         child = child->next) {
        gpointer owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(child->data), &owner);
        if (owner == widget.gobj()) return GDK_WINDOW(child->data);
    }
    return nullptr;
}

// A left click x pixels from the left edge of a scale, halfway down, pressed
// and released as the display delivers them: through GTK's own dispatch, so
// the scale's own handling of the button runs as well as the program's.
void ClickScale(Gtk::Widget& scale, int x) {
    GdkWindow* const target = InputWindowOf(scale);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(gdk_window_get_width(target), scale.get_allocated_width()) << "the window covers the scale";
    GdkDevice* const pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(target)));
    // A second apart, so that no two clicks make a double click.
    static guint32 time = 1000;
    time += 1000;
    const double y = scale.get_allocated_height() / 2.0;
    for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* const event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(target));
        event->button.time = time++;
        event->button.x = x;
        event->button.y = y;
        gdk_window_get_root_coords(target, x, static_cast<int>(y), nullptr, nullptr);
        event->button.button = GDK_BUTTON_PRIMARY;
        event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        gdk_event_set_device(event, pointer);
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

// Bytes of 16-bit stereo at 44100 Hz in whole frames, as the player seeks to a bar position.
std::uint64_t BytesOfMs(int milliseconds) {
    return static_cast<std::uint64_t>(std::llround(milliseconds * 44.1)) * 4;
}

// What the window showed while a recording sounded.
struct Seen {
    int surah = 0;
    int ayah = 0;
    int repeatIndex = 0;
    bool translation = false;
    int page = 0;
};

// One recording as the listener heard it.
struct Heard {
    std::string file;  // below the Audio folder, e.g. "Qari/001002.mp3"
    test::TapStream sound;
    Seen seen;
};

class PlayerWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::RegisterOutputTap();
        test::ClearTap();
        // The program plays into the tap, in real time.
        g_setenv(kAudioOutputVariable, test::kOutputTap, TRUE);
    }

    void TearDown() override {
        watch_.disconnect();
        WindowTest::TearDown();
    }

    // Puts recordings of (surah, ayah) into Audio/folder.
    void AddRecordings(const std::string& folder, std::initializer_list<std::pair<int, int>> ayahs,
                       int milliseconds = kShort) {
        const fs::path dir = InFolder("Audio/" + folder);
        fs::create_directories(dir);
        for (const auto& [surah, ayah] : ayahs) {
            fs::copy_file(Shelf().Of(milliseconds), dir / FileName(surah, ayah),
                          fs::copy_options::overwrite_existing);
        }
    }

    // Puts a recording of exactly `milliseconds` into Audio/Qari as surah:ayah.
    void AddExactRecording(int surah, int ayah, int milliseconds) {
        const fs::path made = Shelf().Exactly(milliseconds);
        ASSERT_FALSE(made.empty()) << "the lame encoder is not installed";
        const fs::path dir = InFolder("Audio/Qari");
        fs::create_directories(dir);
        fs::copy_file(made, dir / FileName(surah, ayah), fs::copy_options::overwrite_existing);
    }

    // Starts the program at surah:ayah with the reciter Qari and further settings lines.
    TfrmMain& StartAt(int surah, int ayah, const std::string& settings = "") {
        WriteFile("settings.ini", "[settings]\nSurah_id=" + std::to_string(surah) + "\nAyah_id=" +
                                      std::to_string(ayah) + "\nReciter_name=Qari\n" + settings);
        TfrmMain& w = Start();
        seen_.clear();
        watch_.disconnect();
        watch_ = Glib::signal_timeout().connect(
            [this] {
                Look();
                return true;
            },
            1);
        return w;
    }

    // Chooses an item as a user would. The fixture's own way waits for the
    // event queue to empty, which never happens while a 1 ms timer runs.
    static void Choose(Selector& selector, int index) {
        selector.set_active(index);
        RunFor(0.02);
    }

    // Closes the window as the user does; the settings are written.
    void Close() {
        watch_.disconnect();
        Finish();
    }

    // Runs the program's events until done() holds; false when `seconds` ran out first.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        const gint64 until = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        while (!done()) {
            if (g_get_monotonic_time() > until) return false;
            if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
        }
        return true;
    }
    static void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // Runs until `count` recordings have sounded and been seen.
    bool RunUntilHeard(std::size_t count, double seconds = 6) {
        return RunUntil([&] { return seen_.size() >= count; }, seconds);
    }

    std::vector<Heard> HeardSoFar() const {
        std::vector<Heard> heard;
        const std::vector<test::TapStream> sounded = test::SoundedStreams();
        for (std::size_t i = 0; i < sounded.size(); ++i) {
            const std::string& file = sounded[i].file;
            const std::size_t audio = file.rfind("/Audio/");
            heard.push_back({audio == std::string::npos ? file : file.substr(audio + 7), sounded[i],
                             i < seen_.size() ? seen_[i] : Seen{}});
        }
        return heard;
    }

    // Where in its recording the first sound at or after a moment began, in
    // seconds; negative when nothing sounded within two seconds.
    static double FirstSoundSince(gint64 moment) {
        double pts = -1;
        RunUntil(
            [&] {
                const std::vector<test::TapStream> sounded = test::SoundedStreams();
                if (sounded.empty()) return false;
                for (const test::SoundedBuffer& buffer : sounded.back().buffers) {
                    if (buffer.atUs >= moment) {
                        pts = buffer.pts / 1e9;
                        return true;
                    }
                }
                return false;
            },
            2);
        return pts;
    }

    std::vector<std::string> HeardFiles() const {
        std::vector<std::string> files;
        for (const Heard& h : HeardSoFar()) files.push_back(h.file);
        return files;
    }

    // Runs once when the player is first seen waiting between recordings.
    std::function<void()> onWait;
    bool sawWait = false;

private:
    // Called every millisecond, also from inside the player's waits: notes
    // what the window shows when a new recording begins to sound.
    void Look() {
        if (!window) return;
        const MainState& s = window->State();
        while (seen_.size() < test::SoundedCount()) {
            seen_.push_back(
                {s.CurrentSurah, s.CurrentAyah, s.RepeatIndex, s.InTranslationAudio, s.CurrentPage});
        }
        if (s.IsPlaying && !window->btnPause.get_sensitive() && !window->TrackBar2.get_sensitive()) {
            sawWait = true;
            if (onWait) std::exchange(onWait, nullptr)();
        }
    }

    std::vector<Seen> seen_;
    sigc::connection watch_;
};

TEST_F(PlayerWindow, PlayAtAyahOneSoundsTheBasmalaOnTheLineAboveFirst) {
    AddRecordings("Qari", {{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    TfrmMain& w = StartAt(1, 1);
    const int firstLine = LineNumber(w.Tables().TXTFIRSTLINE[0]);
    const int lastLine = LineNumber(w.Tables().TXTLASTLINE[0]);

    w.btnPlay.clicked();
    EXPECT_TRUE(w.State().IsPlaying);
    EXPECT_EQ(w.State().CurrentAyah, 0) << "the basmala is the current item";
    EXPECT_TRUE(w.State().BasmalaStarted);
    EXPECT_EQ(w.txtAyah.Text(), "1");
    const PagePixels& basmalaPage = *w.Pixels();
    EXPECT_GT(MarkedPixels(basmalaPage, (firstLine - 2) * 60, (firstLine - 1) * 60), 300)
        << "the line above 1:1";
    EXPECT_EQ(MarkedPixels(basmalaPage, (firstLine - 1) * 60, lastLine * 60), 0) << "1:1 itself";

    ASSERT_TRUE(RunUntilHeard(2));
    EXPECT_GT(MarkedPixels(*w.Pixels(), (firstLine - 1) * 60, lastLine * 60), 300) << "1:1 while it sounds";
    EXPECT_EQ(MarkedPixels(*w.Pixels(), (firstLine - 2) * 60, (firstLine - 1) * 60), 0) << "the line above";
    ASSERT_TRUE(RunUntilHeard(3));
    std::vector<Heard> heard = HeardSoFar();
    EXPECT_EQ(heard[0].file, "Qari/001000.mp3");
    EXPECT_EQ(heard[0].seen.ayah, 0);
    EXPECT_EQ(heard[1].file, "Qari/001001.mp3");
    EXPECT_EQ(heard[1].seen.ayah, 1);
    EXPECT_EQ(heard[2].file, "Qari/001002.mp3");
    EXPECT_EQ(heard[2].seen.ayah, 2);

    // Play at ayah 2 never plays a basmala recording.
    w.btnPlay.clicked();
    EXPECT_FALSE(w.State().IsPlaying);
    Choose(w.txtAyah, 1);
    const std::size_t before = HeardSoFar().size();
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(before + 1));
    EXPECT_EQ(HeardSoFar()[before].file, "Qari/001002.mp3");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, EachAyahSoundsAsOftenAsTheRepeatSays) {
    AddRecordings("Qari", {{1, 2}, {1, 3}});
    TfrmMain& w = StartAt(1, 2, "Repeat=2\n");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(4));
    std::vector<Heard> heard = HeardSoFar();
    const std::pair<const char*, int> expected[] = {
        {"Qari/001002.mp3", 1}, {"Qari/001002.mp3", 2}, {"Qari/001003.mp3", 1}, {"Qari/001003.mp3", 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(heard[i].file, expected[i].first) << i;
        EXPECT_EQ(heard[i].seen.repeatIndex, expected[i].second) << i;
    }

    // "∞" keeps the ayah going; lowering the count below the play now running makes it the last.
    w.btnPlay.clicked();
    Choose(w.txtAyah, 1);
    Choose(w.txtRepeat, 20);
    EXPECT_EQ(w.State().RepeatCount, 9999);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(7));
    heard = HeardSoFar();
    for (std::size_t i = 4; i < 7; ++i) {
        EXPECT_EQ(heard[i].file, "Qari/001002.mp3") << i;
        EXPECT_EQ(heard[i].seen.repeatIndex, static_cast<int>(i) - 3) << i;
    }
    Choose(w.txtRepeat, 1);
    EXPECT_EQ(w.State().RepeatIndex, 2) << "the third play became the last";
    ASSERT_TRUE(RunUntilHeard(8));
    heard = HeardSoFar();
    EXPECT_EQ(heard[7].file, "Qari/001003.mp3");
    EXPECT_EQ(heard[7].seen.repeatIndex, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, LowIntervalWaitsAtLeastEightTenthsOfASecondWithThePauseControlsOff) {
    AddRecordings("Qari", {{1, 2}, {1, 3}});
    TfrmMain& w = StartAt(1, 2, "Interval=1\n");
    EXPECT_EQ(w.State().IntervalLevel, 1);
    w.btnPlay.clicked();
    bool stopShownInWait = false;
    onWait = [&] { stopShownInWait = w.btnPlay.get_label() == "Stop"; };
    ASSERT_TRUE(RunUntilHeard(2, 8));
    const std::vector<Heard> heard = HeardSoFar();
    EXPECT_EQ(heard[0].file, "Qari/001002.mp3");
    EXPECT_EQ(heard[1].file, "Qari/001003.mp3");
    EXPECT_GE(heard[1].sound.firstSoundUs - heard[0].sound.stoppedUs, 800000)
        << "80 rounds of 10 ms between the end of one recording and the start of the next";
    EXPECT_TRUE(sawWait) << "the position bar and the pause controls are off while waiting";
    EXPECT_TRUE(stopShownInWait);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, SpokenTranslationFollowsEachAyahWhoseFileExists) {
    AddRecordings("Qari", {{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    AddRecordings("English translation", {{1, 0}, {1, 2}});
    TfrmMain& w = StartAt(1, 1);
    ASSERT_EQ(w.txtReciter.Text(), "Qari");

    // Chosen as a user does: OK is offered only after a change.
    w.Soundtranslation1Click();
    RunFor(0.1);
    TfrmTranslation& chooser = *w.frmTranslation;
    EXPECT_FALSE(chooser.btnOK.get_sensitive());
    const int index = chooser.txtTranslation.FindIgnoringCase("English translation");
    ASSERT_EQ(index, 1);
    Choose(chooser.txtTranslation, index);
    EXPECT_TRUE(chooser.btnOK.get_sensitive());
    chooser.btnOK.clicked();
    EXPECT_EQ(w.State().SoundTranslationName, "English translation");

    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(6));
    const std::vector<Heard> heard = HeardSoFar();
    const char* expected[] = {"Qari/001000.mp3", "English translation/001000.mp3", "Qari/001001.mp3",
                              "Qari/001002.mp3", "English translation/001002.mp3", "Qari/001003.mp3"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(heard[i].file, expected[i]) << i;
    EXPECT_TRUE(heard[1].seen.translation);
    EXPECT_EQ(heard[1].seen.ayah, 0) << "the basmala's translation";
    EXPECT_FALSE(heard[3].seen.translation);
    EXPECT_TRUE(heard[4].seen.translation);
    EXPECT_EQ(heard[4].seen.ayah, 2);
    EXPECT_EQ(heard[5].seen.ayah, 3) << "1:1 had no translation file and went on to 1:2 directly";
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, TheRunGoesOnIntoTheNextSurahAndFromTheLastSurahToTheFirst) {
    AddRecordings("Qari", {{1, 7}, {2, 0}, {2, 1}, {114, 6}, {1, 0}, {1, 1}});
    TfrmMain& w = StartAt(1, 7);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(3));
    w.btnPlay.clicked();
    std::vector<Heard> heard = HeardSoFar();
    EXPECT_EQ(heard[0].file, "Qari/001007.mp3");
    EXPECT_EQ(heard[1].file, "Qari/002000.mp3");
    EXPECT_EQ(heard[1].seen.surah, 2);
    EXPECT_EQ(heard[1].seen.ayah, 0);
    EXPECT_EQ(heard[1].seen.page, 2);
    EXPECT_EQ(heard[2].file, "Qari/002001.mp3");
    EXPECT_EQ(heard[2].seen.surah, 2);
    EXPECT_EQ(heard[2].seen.ayah, 1);

    Choose(w.txtSurah, 113);
    Choose(w.txtAyah, 5);
    EXPECT_EQ(w.State().CurrentSurah, 114);
    EXPECT_EQ(w.State().CurrentAyah, 6);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(6));
    heard = HeardSoFar();
    EXPECT_EQ(heard[3].file, "Qari/114006.mp3");
    EXPECT_EQ(heard[4].file, "Qari/001000.mp3");
    EXPECT_EQ(heard[4].seen.surah, 1);
    EXPECT_EQ(heard[4].seen.ayah, 0);
    EXPECT_EQ(heard[5].file, "Qari/001001.mp3");
    EXPECT_EQ(heard[5].seen.surah, 1);
    EXPECT_EQ(heard[5].seen.ayah, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, AFolderWithoutBasmalasSoundsAlFatihasFirstAyahBeforeEachSurahButAtTawbah) {
    AddRecordings("Qari", {{1, 1}, {1, 7}, {2, 1}, {8, 75}, {9, 1}});
    TfrmMain& w = StartAt(1, 7);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(3));
    w.btnPlay.clicked();
    std::vector<Heard> heard = HeardSoFar();
    EXPECT_EQ(heard[0].file, "Qari/001007.mp3");
    EXPECT_EQ(heard[1].file, "Qari/001001.mp3") << "the basmala before 2:1";
    EXPECT_EQ(heard[1].seen.surah, 2);
    EXPECT_EQ(heard[1].seen.ayah, 0) << "on the line above 2:1";
    EXPECT_EQ(heard[1].seen.page, 2);
    EXPECT_EQ(heard[2].file, "Qari/002001.mp3");
    EXPECT_EQ(heard[2].seen.ayah, 1);

    Choose(w.txtSurah, 7);
    Choose(w.txtAyah, 74);
    ASSERT_EQ(w.State().CurrentAyah, 75);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(5));
    w.btnPlay.clicked();
    heard = HeardSoFar();
    EXPECT_EQ(heard[3].file, "Qari/008075.mp3");
    EXPECT_EQ(heard[4].file, "Qari/009001.mp3") << "At-Tawbah opens without a basmala";
    EXPECT_EQ(heard[4].seen.surah, 9);
    EXPECT_EQ(heard[4].seen.ayah, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, StopDuringAWaitPlaysNothingMore) {
    AddRecordings("Qari", {{1, 2}, {1, 3}});
    TfrmMain& w = StartAt(1, 2, "Interval=1\n");
    w.btnPlay.clicked();
    bool stopped = false;
    onWait = [&] {
        w.btnPlay.clicked();
        stopped = true;
    };
    ASSERT_TRUE(RunUntil([&] { return stopped; }, 3));
    RunFor(1.5);
    EXPECT_EQ(HeardFiles(), std::vector<std::string>{"Qari/001002.mp3"});
    EXPECT_FALSE(w.State().IsPlaying);
    EXPECT_EQ(w.btnPlay.get_label(), "Play");
    EXPECT_FALSE(w.btnPause.get_sensitive());
    EXPECT_FALSE(w.Pause1.get_sensitive());
    EXPECT_FALSE(w.TrackBar2.get_sensitive());
    EXPECT_EQ(w.TrackBar2.get_value(), 0);
    // The stream readied for the wait never sounded.
    const std::vector<test::TapStream> streams = test::TapStreams();
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_FALSE(streams[1].Sounded());

    // Play again starts at the ayah the run had moved on to, without a wait.
    EXPECT_EQ(w.State().CurrentAyah, 3);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(2));
    EXPECT_EQ(HeardFiles().back(), "Qari/001003.mp3");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, NavigationASearchHitAndAReciterChangeRestartTheRunThere) {
    AddRecordings("Qari", {{1, 0}, {1, 2}, {1, 3}, {1, 5}, {114, 3}});
    AddRecordings("Second", {{114, 3}});
    TfrmMain& w = StartAt(1, 5, "Repeat=∞\n");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(2));

    // Each step acts while a recording plays and checks the one that follows.
    const auto expectRestart = [&](const std::function<void()>& act, const std::string& file, int surah,
                                   int ayah) {
        const std::size_t before = HeardSoFar().size();
        act();
        ASSERT_TRUE(RunUntilHeard(before + 1));
        const Heard next = HeardSoFar()[before];
        EXPECT_EQ(next.file, file);
        EXPECT_EQ(next.seen.surah, surah);
        EXPECT_EQ(next.seen.ayah, ayah);
        EXPECT_EQ(next.seen.repeatIndex, 1) << "the repetition count starts afresh";
        EXPECT_TRUE(w.State().IsPlaying);
    };
    {
        SCOPED_TRACE("the ayah selector");
        expectRestart([&] { Choose(w.txtAyah, 1); }, "Qari/001002.mp3", 1, 2);
    }
    {
        SCOPED_TRACE("a hit double-clicked in the search window");
        TfrmSearch& search = *w.frmSearch;
        w.Search1Click();
        search.txtSearch.set_text("اياك نعبد واياك نستعين");
        search.btnSearch.clicked();
        const Gtk::TreeModel::Path hit("0:0");
        search.TreeView1.expand_to_path(hit);
        search.TreeView1.get_selection()->select(hit);
        expectRestart([&] { search.TreeView1.row_activated(hit, *search.TreeView1.get_column(0)); },
                      "Qari/001005.mp3", 1, 5);
    }
    {
        SCOPED_TRACE("a click on the page");
        expectRestart([&] { w.Image1MouseDown(1, 400, 200); }, "Qari/001003.mp3", 1, 3);
    }
    {
        SCOPED_TRACE("a bookmark double-clicked in the bookmarks window");
        ASSERT_FALSE(w.Store().SetBookmark(5, "", {}));
        w.ShowBookmarks1Click();
        TfrmBookmarks& list = *w.frmBookmarks;
        const Gtk::TreeModel::Path row("0");
        expectRestart([&] { list.lstKept.row_activated(row, *list.lstKept.get_column(0)); },
                      "Qari/001005.mp3", 1, 5);
    }
    {
        SCOPED_TRACE("a switch to the other position");
        // Memorising left at 1:3; Reading, in use again, follows the mark at 1:5.
        ASSERT_FALSE(w.Store().UseNextPosition());
        ASSERT_FALSE(w.Store().FollowMark(3));
        ASSERT_FALSE(w.Store().UseNextPosition());
        expectRestart([&] { w.SwitchPosition1Click(); }, "Qari/001003.mp3", 1, 3);
    }
    {
        SCOPED_TRACE("the surah selector keeps the ayah number");
        expectRestart([&] { Choose(w.txtSurah, 113); }, "Qari/114003.mp3", 114, 3);
    }
    {
        SCOPED_TRACE("the reciter");
        const int second = w.txtReciter.FindIgnoringCase("Second");
        ASSERT_GE(second, 0);
        expectRestart([&] { Choose(w.txtReciter, second); }, "Second/114003.mp3", 114, 3);
        EXPECT_EQ(w.State().ReciterName, "Second");
    }
    {
        SCOPED_TRACE("the page selector, to ayah 1 whose basmala comes first");
        const int qari = w.txtReciter.FindIgnoringCase("Qari");
        Choose(w.txtReciter, qari);
        ASSERT_TRUE(RunUntil([&] { return HeardFiles().back() == "Qari/114003.mp3"; }, 2));
        expectRestart([&] { Choose(w.txtPage, 0); }, "Qari/001000.mp3", 1, 0);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, AWaitOvertakenByARestartNeverStartsItsOwnItem) {
    // Half a second each: the overtaken wait's 80 rounds run out while the
    // new run's second recording plays.
    AddRecordings("Qari", {{1, 2}, {1, 3}, {1, 5}, {1, 6}, {1, 7}}, 500);
    TfrmMain& w = StartAt(1, 2, "Interval=1\n");
    w.btnPlay.clicked();
    onWait = [&] { Choose(w.txtAyah, 4); };
    // The new run goes on through its own waits while the overtaken one is
    // still on the call stack below them; when that one ends it must leave
    // the run alone.
    ASSERT_TRUE(RunUntilHeard(4, 10)) << ::testing::PrintToString(HeardFiles());
    const std::vector<Heard> heard = HeardSoFar();
    const std::vector<std::string> expected = {"Qari/001002.mp3", "Qari/001005.mp3", "Qari/001006.mp3",
                                               "Qari/001007.mp3"};
    EXPECT_EQ(HeardFiles(), expected) << "the restart plays at once and 1:3 never sounds";
    for (std::size_t i = 2; i < heard.size(); ++i) {
        EXPECT_GE(heard[i].sound.firstSoundUs - heard[i - 1].sound.stoppedUs, 800000)
            << i << ": the usual wait";
    }
    for (const test::TapStream& stream : test::TapStreams()) {
        if (stream.file.ends_with("001003.mp3")) {
            EXPECT_FALSE(stream.Sounded()) << "readied for the overtaken wait";
        }
    }
    EXPECT_TRUE(w.State().IsPlaying);
    EXPECT_TRUE(errors.empty());
}

// The sound output is readied after the first frame; Play pressed before
// the window has drawn anything readies it at once and sounds.
TEST_F(PlayerWindow, PlayBeforeTheFirstFrameSounds) {
    AddRecordings("Qari", {{1, 2}, {1, 3}});
    WriteFile("settings.ini", "[settings]\nSurah_id=1\nAyah_id=2\nReciter_name=Qari\n");
    window = std::make_unique<TfrmMain>();
    window->FormActivate();
    window->btnPlay.clicked();
    EXPECT_TRUE(window->State().IsPlaying);
    window->show();
    ASSERT_TRUE(RunUntil([] { return test::SoundedCount() >= 1; }, 6));
    EXPECT_EQ(HeardFiles().front(), "Qari/001002.mp3");
    Close();
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, WithoutTheReciterFolderPlayDoesNothing) {
    {
        SCOPED_TRACE("the folder went away after start-up");
        AddRecordings("Qari", {{1, 2}});
        TfrmMain& w = StartAt(1, 2);
        ASSERT_EQ(w.State().ReciterName, "Qari");
        fs::remove_all(InFolder("Audio/Qari"));
        w.btnPlay.clicked();
        RunFor(0.3);
        EXPECT_FALSE(w.State().IsPlaying);
        EXPECT_EQ(w.btnPlay.get_label(), "Play");
        EXPECT_FALSE(w.btnPause.get_sensitive());
        EXPECT_TRUE(test::TapStreams().empty()) << "not even a stream was opened";
        Close();
    }
    {
        SCOPED_TRACE("no Audio folder at all");
        fs::remove_all(InFolder("Audio"));
        TfrmMain& w = StartAt(1, 2);
        EXPECT_EQ(w.txtReciter.Count(), 0);
        w.btnPlay.clicked();
        RunFor(0.3);
        EXPECT_FALSE(w.State().IsPlaying);
        EXPECT_EQ(w.btnPlay.get_label(), "Play");
        EXPECT_TRUE(test::TapStreams().empty());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, AMissingRecordingEndsTheRunAndTheWindowOffersToGoOnFromTheNextAyah) {
    AddRecordings("Qari", {{1, 2}, {1, 4}});
    TfrmMain& w = StartAt(1, 2);
    const MainMediaHost media(w);
    EXPECT_FALSE(w.InfoBar1.get_visible());
    const Gdk::Rectangle pageBefore = InWindow(w, w.ScrollBox1);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(1));
    ASSERT_TRUE(RunUntil([&] { return w.State().CurrentAyah == 3; }, 2));
    RunFor(0.5);
    EXPECT_EQ(HeardFiles(), std::vector<std::string>{"Qari/001002.mp3"});
    const auto expectStopped = [&] {
        EXPECT_FALSE(w.State().IsPlaying) << "the run is over";
        EXPECT_EQ(w.btnPlay.get_label(), "Play");
        EXPECT_EQ(w.Play1.get_label(), "_Play");
        EXPECT_EQ(PictureWidth(w.btnPlay), 21);
        EXPECT_EQ(w.btnPause.get_label(), "Pause");
        EXPECT_FALSE(w.btnPause.get_sensitive());
        EXPECT_FALSE(w.Pause1.get_sensitive());
        EXPECT_FALSE(w.TrackBar2.get_sensitive());
        EXPECT_EQ(w.TrackBar2.get_value(), 0);
        EXPECT_TRUE(w.btnPlay.get_sensitive());
        EXPECT_EQ(media.Now().status, NowPlaying::Status::Stopped) << "the desktop is told so too";
        EXPECT_EQ(w.State().StreamHandle, 0u) << "no stream is left open";
    };
    expectStopped();
    EXPECT_TRUE(errors.empty()) << "no message box interrupts";
    const std::string missing = InFolder("Audio/Qari/001003.mp3");
    EXPECT_TRUE(w.InfoBar1.get_visible());
    EXPECT_EQ(w.lblUnplayable.get_text(), "The recording " + missing + " is missing or cannot be played.");
    Gtk::Button& goOn = w.btnNoticeAction;
    EXPECT_TRUE(goOn.get_visible());
    EXPECT_EQ(goOn.get_label(), "Continue from the next ayah");
    // Over the foot of the page area, across its width; nothing else moves.
    const Gdk::Rectangle bar = InWindow(w, w.InfoBar1);
    const Gdk::Rectangle page = InWindow(w, w.ScrollBox1);
    EXPECT_GT(bar.get_height(), 0);
    EXPECT_EQ(bar.get_x(), page.get_x());
    EXPECT_EQ(bar.get_width(), page.get_width());
    EXPECT_EQ(bar.get_y() + bar.get_height(), page.get_y() + page.get_height());
    EXPECT_EQ(page.get_y(), pageBefore.get_y());
    EXPECT_EQ(page.get_height(), pageBefore.get_height());

    // The button goes on from 1:4, and the run ends again at the missing 1:5.
    goOn.clicked();
    ASSERT_TRUE(RunUntilHeard(2));
    EXPECT_EQ(HeardFiles().back(), "Qari/001004.mp3");
    EXPECT_EQ(HeardSoFar().back().seen.ayah, 4);
    EXPECT_FALSE(w.InfoBar1.get_visible()) << "the new run takes the message away";
    ASSERT_TRUE(RunUntil([&] { return w.InfoBar1.get_visible(); }, 3));
    EXPECT_EQ(w.lblUnplayable.get_text(),
              "The recording " + InFolder("Audio/Qari/001005.mp3") + " is missing or cannot be played.");
    expectStopped();

    // Play starts again at the marked ayah and takes the message away.
    Choose(w.txtAyah, 1);
    EXPECT_FALSE(w.State().IsPlaying) << "moving the mark starts nothing";
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(3));
    EXPECT_EQ(HeardFiles().back(), "Qari/001002.mp3");

    // A file that is there but no recording says the same.
    WriteFile("Audio/Qari/001003.mp3", "not a recording\n");
    ASSERT_TRUE(RunUntil([&] { return w.InfoBar1.get_visible(); }, 3));
    EXPECT_EQ(w.lblUnplayable.get_text(), "The recording " + missing + " is missing or cannot be played.");
    expectStopped();
    // Its close button dismisses it; the run stays over.
    w.InfoBar1.response(Gtk::RESPONSE_CLOSE);
    EXPECT_FALSE(w.InfoBar1.get_visible());
    EXPECT_FALSE(w.State().IsPlaying);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, SkipMissingRecordingsPlaysOnFromTheNextAyahAndIsRemembered) {
    AddRecordings("Qari", {{1, 2}, {1, 5}});
    WriteFile("Audio/Qari/001004.mp3", "not a recording\n");
    TfrmMain& w = StartAt(1, 2);
    EXPECT_FALSE(w.SkipMissing1.get_active()) << "off at first";
    w.SkipMissing1.activate();
    EXPECT_TRUE(w.SkipMissing1.get_active());
    const MainMediaHost media(w);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(2));
    EXPECT_EQ(HeardFiles(), (std::vector<std::string>{"Qari/001002.mp3", "Qari/001005.mp3"}))
        << "the missing 1:3 and the broken 1:4 are passed over";
    EXPECT_EQ(HeardSoFar().back().seen.ayah, 5);
    EXPECT_TRUE(w.State().IsPlaying);
    EXPECT_EQ(w.btnPlay.get_label(), "Stop");
    EXPECT_EQ(media.Now().status, NowPlaying::Status::Playing);
    // The notice stays, naming the last one passed over, with nothing to press but its close button.
    EXPECT_TRUE(w.InfoBar1.get_visible());
    EXPECT_EQ(w.lblUnplayable.get_text(),
              "The recording " + InFolder("Audio/Qari/001004.mp3") + " is missing or cannot be played.");
    EXPECT_FALSE(w.btnNoticeAction.get_visible());
    w.btnPlay.clicked();
    EXPECT_FALSE(w.InfoBar1.get_visible()) << "Stop takes it away";
    Close();
    EXPECT_NE(ReadFile("settings.ini").find("\nSkip_missing_recordings=1\n"), std::string::npos);

    TfrmMain& again = Start();
    EXPECT_TRUE(again.SkipMissing1.get_active()) << "remembered";
    again.SkipMissing1.activate();
    EXPECT_FALSE(again.SkipMissing1.get_active());
    again.btnPlay.clicked();
    ASSERT_TRUE(RunUntil([&] { return again.InfoBar1.get_visible(); }, 3));
    EXPECT_FALSE(again.State().IsPlaying) << "turned off, the run ends at the missing recording";
    Close();
    EXPECT_NE(ReadFile("settings.ini").find("\nSkip_missing_recordings=0\n"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, WithoutAReciterPlayIsNotOfferedAndALinkSaysWhereRecitationsComeFrom) {
    fs::create_directories(InFolder("Audio"));
    TfrmMain& w = Start();
    const MainMediaHost media(w);
    Gtk::LinkButton& link = w.lnkGetRecitations;
    EXPECT_EQ(w.txtReciter.Count(), 0);
    EXPECT_FALSE(w.btnPlay.get_sensitive());
    EXPECT_FALSE(w.Play1.get_sensitive());
    EXPECT_FALSE(media.Now().canPlay);
    EXPECT_FALSE(w.InfoBar1.get_visible()) << "nothing covers the page";
    // In the reciter selector's place, its whole caption shown.
    EXPECT_TRUE(link.get_visible());
    EXPECT_FALSE(w.txtReciter.get_visible());
    EXPECT_EQ(link.get_label(), "Get recitations…");
    EXPECT_EQ(link.get_tooltip_text(),
              "No recitation is installed yet: download one with Get recitations… in the Tools menu.");
    EXPECT_EQ(InWindow(w, link).get_x(), InWindow(w, w.txtRepeat).get_x()) << "in the selectors' column";
    auto* caption = dynamic_cast<Gtk::Label*>(link.get_child());
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->get_layout()->is_ellipsized());
    // Neither the menu's handler, which the space key runs too, nor the desktop starts anything.
    w.Play1Click();
    MainMediaHost(w).Command(MediaCommand::PlayPause);
    RunFor(0.2);
    EXPECT_FALSE(w.State().IsPlaying);
    EXPECT_EQ(w.btnPlay.get_label(), "Play");

    link.clicked();
    RunFor(0.1);
    ASSERT_TRUE(w.frmRecitations.Built());
    EXPECT_TRUE(w.frmRecitations->get_visible()) << "the button opens the recitations window";
    w.frmRecitations->hide();

    // A recitation arrives: Play is offered and the pointer goes.
    AddRecordings("Qari", {{5, 55}});
    w.RefillAudioFolders();
    EXPECT_EQ(w.txtReciter.Count(), 1);
    EXPECT_TRUE(w.btnPlay.get_sensitive());
    EXPECT_TRUE(w.Play1.get_sensitive());
    EXPECT_TRUE(media.Now().canPlay);
    EXPECT_FALSE(link.get_visible());
    EXPECT_TRUE(w.txtReciter.get_visible());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, TheNewTextsAndButtonsFollowTheLanguage) {
    UseShippedTexts();
    fs::create_directories(InFolder("Audio"));
    WriteFile("settings.ini", "[settings]\nLanguage=fr\n");
    TfrmMain& w = Start();
    Gtk::LinkButton& link = w.lnkGetRecitations;
    EXPECT_EQ(link.get_tooltip_text(),
              "Aucune récitation n’est encore installée : téléchargez-en une avec "
              "Obtenir des récitations… dans le menu Outils.");
    EXPECT_EQ(link.get_label(), "Obtenir des récitations…");
    EXPECT_FALSE(dynamic_cast<Gtk::Label*>(link.get_child())->get_layout()->is_ellipsized()) << "whole";
    LanguageItem(w, "tr").activate();
    RunFor(0.1);
    EXPECT_EQ(link.get_tooltip_text(),
              "Henüz kurulu kıraat yok: Araçlar menüsündeki Kıraat indir… ile bir tane indirin.");
    EXPECT_EQ(link.get_label(), "Kıraat indir…");
    EXPECT_EQ(w.SkipMissing1.get_label(), "Eksik kayıtları _atla");
    Close();

    AddRecordings("Qari", {{1, 2}});
    TfrmMain& fr = StartAt(1, 2, "Language=fr\n");
    fr.btnPlay.clicked();
    ASSERT_TRUE(RunUntil([&] { return fr.InfoBar1.get_visible(); }, 3));
    Gtk::Button& goOn = fr.btnNoticeAction;
    EXPECT_EQ(goOn.get_label(), "Reprendre au verset suivant");
    LanguageItem(fr, "ar").activate();
    RunFor(0.1);
    EXPECT_EQ(goOn.get_label(), "المتابعة من الآية التالية");
    EXPECT_TRUE(goOn.get_visible());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, TheReciterHintTellsHowManyRecordingsTheChosenReciterLacks) {
    AddRecordings("Qari", {{1, 1}, {1, 2}, {1, 0}});
    AddRecordings("Second", {});
    TfrmMain& w = StartAt(1, 2);
    EXPECT_EQ(w.txtReciter.get_tooltip_text(), "Select reciter\n6234 of the 6236 recordings are missing.")
        << "a basmala recording is no ayah";
    Choose(w.txtReciter, w.txtReciter.FindIgnoringCase("Second"));
    EXPECT_EQ(w.txtReciter.get_tooltip_text(), "Select reciter\n6236 of the 6236 recordings are missing.");
    // A complete reciter's hint is the designed one.
    const fs::path complete = InFolder("Audio/Complete");
    fs::create_directories(complete);
    for (int surah = 1; surah <= 114; ++surah) {
        for (int ayah = 1; ayah <= SurahAyahCountOf(surah); ++ayah)
            WriteFile("Audio/Complete/" + FileName(surah, ayah), "");
    }
    Close();
    TfrmMain& again = StartAt(1, 2);
    Choose(again.txtReciter, again.txtReciter.FindIgnoringCase("Complete"));
    EXPECT_EQ(again.txtReciter.get_tooltip_text(), "Select reciter");

    // The hint and the message in a shipped language, and again after a change of language.
    Close();
    UseShippedTexts();
    TfrmMain& french = StartAt(1, 2, "Language=fr\n");
    EXPECT_EQ(french.txtReciter.get_tooltip_text(),
              "Choisir le récitant\nEnregistrements manquants: 6234 sur 6236.");
    french.btnPlay.clicked();
    ASSERT_TRUE(RunUntil([&] { return french.InfoBar1.get_visible(); }, 3));
    const std::string missing = InFolder("Audio/Qari/001003.mp3");
    EXPECT_EQ(french.lblUnplayable.get_text(),
              "L’enregistrement " + missing + " est introuvable ou illisible.");
    LanguageItem(french, "tr").activate();
    RunFor(0.1);
    EXPECT_EQ(french.lblUnplayable.get_text(), missing + " kaydı bulunamadı ya da çalınamıyor.");
    EXPECT_EQ(
        french.txtReciter.get_tooltip_text().substr(french.txtReciter.get_tooltip_text().find('\n') + 1),
        "Eksik kayıtlar: 6236 kayıttan 6234.");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, CaptionsAndPicturesFollowTheStateAndResumeGoesOnFromTheBar) {
    AddRecordings("Qari", {{1, 2}}, 1000);
    TfrmMain& w = StartAt(1, 2, "Repeat=∞\n");
    const auto expectCaptions = [&](const char* play, const char* playMenu, int playPicture,
                                    const char* pause, const char* pauseMenu, int pausePicture) {
        EXPECT_EQ(w.btnPlay.get_label(), play);
        EXPECT_EQ(w.btnPlay.get_tooltip_text(), play);
        EXPECT_EQ(w.Play1.get_label(), playMenu);
        EXPECT_EQ(PictureWidth(w.btnPlay), playPicture);
        EXPECT_EQ(w.btnPause.get_label(), pause);
        EXPECT_EQ(w.btnPause.get_tooltip_text(), pause);
        EXPECT_EQ(w.Pause1.get_label(), pauseMenu);
        EXPECT_EQ(PictureWidth(w.btnPause), pausePicture);
    };
    // The pictures by their designed widths: play 21, stop 17, pause 16.
    {
        SCOPED_TRACE("stopped");
        expectCaptions("Play", "_Play", 21, "Pause", "Pa_use", 16);
        EXPECT_FALSE(w.btnPause.get_sensitive());
        EXPECT_FALSE(w.Pause1.get_sensitive());
    }
    w.btnPlay.clicked();
    {
        SCOPED_TRACE("running");
        expectCaptions("Stop", "_Stop", 17, "Pause", "Pa_use", 16);
        EXPECT_TRUE(w.btnPause.get_sensitive());
        EXPECT_TRUE(w.Pause1.get_sensitive());
    }
    ASSERT_TRUE(RunUntilHeard(1));
    ASSERT_TRUE(RunUntil([] { return test::SoundingPositionSeconds() > 0.3; }, 2));
    w.btnPause.clicked();
    {
        SCOPED_TRACE("paused");
        expectCaptions("Stop", "_Stop", 17, "Resume", "Res_ume", 21);
        EXPECT_TRUE(w.State().IsPaused);
    }
    const std::size_t buffersWhenPaused = test::SoundedStreams().back().buffers.size();
    const double barWhenPaused = w.TrackBar2.get_value();
    RunFor(0.4);
    EXPECT_EQ(test::SoundedStreams().back().buffers.size(), buffersWhenPaused)
        << "nothing sounds while paused";
    EXPECT_EQ(w.TrackBar2.get_value(), barWhenPaused) << "the bar stands still";
    EXPECT_TRUE(w.TrackBar2.get_sensitive());

    // A place chosen on the bar while paused is where the resume goes on.
    w.TrackBar2.set_value(700);
    const gint64 resumedAt = g_get_monotonic_time();
    w.btnPause.clicked();
    {
        SCOPED_TRACE("resumed");
        expectCaptions("Stop", "_Stop", 17, "Pause", "Pa_use", 16);
        EXPECT_FALSE(w.State().IsPaused);
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            const test::TapStream last = test::SoundedStreams().back();
            return last.buffers.back().atUs >= resumedAt;
        },
        2));
    const test::TapStream sound = test::SoundedStreams().back();
    for (const test::SoundedBuffer& buffer : sound.buffers) {
        if (buffer.atUs >= resumedAt) {
            EXPECT_NEAR(buffer.pts / 1e9, 0.7, 0.03) << "the first sound after the resume";
            break;
        }
    }

    // Pause and Stop also through the menu.
    w.Pause1.activate();
    EXPECT_TRUE(w.State().IsPaused);
    w.Play1.activate();
    {
        SCOPED_TRACE("stopped from pause");
        expectCaptions("Play", "_Play", 21, "Pause", "Pa_use", 16);
        EXPECT_FALSE(w.State().IsPlaying);
        EXPECT_FALSE(w.State().IsPaused);
        EXPECT_FALSE(w.btnPause.get_sensitive());
        EXPECT_FALSE(w.TrackBar2.get_sensitive());
        EXPECT_EQ(w.TrackBar2.get_value(), 0);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, TheVolumeBarSetsTheLevelOfWhatSounds) {
    AddRecordings("Qari", {{1, 2}, {1, 3}}, 1000);
    TfrmMain& w = StartAt(1, 2, "Volume=100\n");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(1));
    ASSERT_TRUE(RunUntil([] { return test::SoundingPositionSeconds() > 0.3; }, 2));
    const int full = test::SoundedStreams().back().Peak();
    ASSERT_GT(full, 10000) << "the tone is at half of full scale";

    w.TrackBar1.set_value(40);
    const gint64 loweredAt = g_get_monotonic_time();
    ASSERT_TRUE(RunUntil([] { return test::SoundingPositionSeconds() > 0.8; }, 2));
    EXPECT_NEAR(test::SoundedStreams().back().PeakFrom(loweredAt + 100000), 0.4 * full, 0.03 * full)
        << "the playing stream follows the bar";

    ASSERT_TRUE(RunUntilHeard(2));
    RunFor(0.2);
    EXPECT_NEAR(test::SoundedStreams().back().Peak(), 0.4 * full, 0.03 * full)
        << "the next item gets the level";

    w.TrackBar1.set_value(0);
    const gint64 silencedAt = g_get_monotonic_time();
    RunFor(0.3);
    EXPECT_EQ(test::SoundedStreams().back().PeakFrom(silencedAt + 100000), 0) << "volume 0 is silent";

    // A level chosen while stopped applies to the next item.
    w.btnPlay.clicked();
    w.TrackBar1.set_value(70);
    Choose(w.txtAyah, 1);
    const std::size_t before = HeardSoFar().size();
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(before + 1));
    RunFor(0.2);
    EXPECT_NEAR(test::SoundedStreams().back().Peak(), 0.7 * full, 0.03 * full);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerWindow, ThePositionBarFollowsPlayback) {
    AddRecordings("Qari", {{1, 2}, {1, 3}}, 1000);
    TfrmMain& w = StartAt(1, 2);
    EXPECT_FALSE(w.TrackBar2.get_sensitive());
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_TRUE(w.TrackBar2.get_sensitive());
    const double length = w.State().ItemLengthSeconds;
    EXPECT_NEAR(length, 1.0, 0.06);
    EXPECT_EQ(w.TrackBar2.get_adjustment()->get_upper(), std::trunc(1000 * length)) << "milliseconds";

    // Sampled while the first item plays: once it ends the bar goes back to 0,
    // which may be some time before the next item is heard.
    const std::uint32_t firstItem = w.State().StreamHandle;
    const auto firstItemPlays = [&w, firstItem] {
        return w.State().StreamHandle == firstItem && w.State().CurrentAyah == 2;
    };
    double previous = -1;
    int samples = 0;
    while (firstItemPlays() && samples < 40) {
        RunFor(0.05);
        if (!firstItemPlays()) break;
        const double bar = w.TrackBar2.get_value();
        const double sounding = 1000 * test::SoundingPositionSeconds();
        EXPECT_GE(bar, previous) << "the bar only moves forward within an item";
        EXPECT_NEAR(bar, sounding, 100) << "the bar shows what is sounding";
        previous = bar;
        ++samples;
    }
    EXPECT_GT(previous, 700) << "it went nearly to the end";
    EXPECT_GE(samples, 10);

    // The next item starts the bar again from its beginning.
    ASSERT_TRUE(RunUntilHeard(2));
    EXPECT_LT(w.TrackBar2.get_value(), 200);
    w.btnPlay.clicked();
    EXPECT_FALSE(w.TrackBar2.get_sensitive());
    EXPECT_EQ(w.TrackBar2.get_value(), 0);
    EXPECT_TRUE(errors.empty());
}

// A press on the position bar puts it where the bar's own arithmetic says,
// with 11 pixels of margin at each end, whatever the scale itself makes of
// the press; the release seeks the stream there, paused or playing.
TEST_F(PlayerWindow, APressOnThePositionBarSeeksWhereItsMarginsSay) {
    ASSERT_NO_FATAL_FAILURE(AddExactRecording(1, 2, 60000));
    TfrmMain& w = StartAt(1, 2);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(1));
    ASSERT_EQ(w.TrackBar2.get_allocated_width(), 152) << "the bar at its designed width";
    ASSERT_EQ(w.TrackBar2.get_adjustment()->get_upper(), 60000) << "a 60-second item";
    const std::uint32_t stream = w.State().StreamHandle;
    // The window's own sound module, as the window plays through it.
    std::string problem;
    const SoundLibrary* sound = OpenSoundLibrary(problem);
    ASSERT_NE(sound, nullptr) << problem;

    // Paused, the stream stands exactly where the release put it. The clicks
    // come one right after another, as a user's may.
    w.btnPause.clicked();
    const std::pair<int, int> presses[] = {{24, 6000}, {50, 18000}, {100, 41077}, {128, 54000}};
    for (const auto& [x, milliseconds] : presses) {
        ClickScale(w.TrackBar2, x);
        EXPECT_EQ(w.TrackBar2.get_value(), milliseconds) << "the bar after a click at x = " << x;
        EXPECT_EQ(sound->ChannelGetPosition(stream, BASS_POS_BYTE), BytesOfMs(milliseconds))
            << "the stream after a click at x = " << x;
    }
    const gint64 resumedAt = g_get_monotonic_time();
    w.btnPause.clicked();
    EXPECT_NEAR(FirstSoundSince(resumedAt), 54.0, 0.03) << "the first sound after the resume";

    // Playing, the sound goes on from the place clicked; the release has
    // sought by the time the click returns.
    RunFor(0.2);
    ClickScale(w.TrackBar2, 24);
    const gint64 clickedAt = g_get_monotonic_time();
    EXPECT_NEAR(FirstSoundSince(clickedAt), 6.0, 0.03) << "the first sound after a click while playing";
    EXPECT_TRUE(errors.empty());
}

// The bar's keys move the bar and nothing else: playing, the next tick puts it
// back where the recording stands; paused, the resume goes on from it.
TEST_F(PlayerWindow, TheBarsKeysMoveItAndOnlyTheResumeSeeksThere) {
    ASSERT_NO_FATAL_FAILURE(AddExactRecording(1, 2, 60000));
    TfrmMain& w = StartAt(1, 2);
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(1));
    ASSERT_TRUE(RunUntil([] { return test::SoundingPositionSeconds() > 0.5; }, 2));
    w.TrackBar2.grab_focus();
    double highest = 0;
    sigc::connection watched = w.TrackBar2.signal_value_changed().connect(
        [&] { highest = std::max(highest, w.TrackBar2.get_value()); });
    PressKey(w, GDK_KEY_End, 0, 0);
    RunFor(0.3);
    watched.disconnect();
    EXPECT_EQ(highest, 60000) << "the key took the bar to its end";
    EXPECT_LT(w.TrackBar2.get_value(), 5000) << "put back by the tick";
    EXPECT_LT(test::SoundingPositionSeconds(), 5) << "the sound went on where it was";
    EXPECT_TRUE(w.TrackBar2.is_focus());

    w.btnPause.clicked();
    w.TrackBar2.grab_focus();
    PressKey(w, GDK_KEY_Home, 0, 0);
    for (int i = 0; i < 3; ++i) PressKey(w, GDK_KEY_Right, 0, 0);
    EXPECT_EQ(w.TrackBar2.get_value(), 3);
    const gint64 resumedAt = g_get_monotonic_time();
    w.btnPause.clicked();
    EXPECT_NEAR(FirstSoundSince(resumedAt), 0.003, 0.03) << "the first sound after the resume";
    EXPECT_TRUE(errors.empty());
}

// Paused, the bar taken to the item's end and back to its middle: the resume
// plays on from the middle, and the run goes on past the item as usual.
TEST_F(PlayerWindow, AResumeAfterThePausedBarVisitedTheEndPlaysOnFromTheBar) {
    ASSERT_NO_FATAL_FAILURE(AddExactRecording(1, 2, 60000));
    AddRecordings("Qari", {{1, 3}});
    TfrmMain& w = StartAt(1, 2, "Repeat=1\nInterval=0\n");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(1));
    ASSERT_TRUE(RunUntil([] { return test::SoundingPositionSeconds() > 0.5; }, 2));
    w.btnPause.clicked();

    ClickScale(w.TrackBar2, 141);
    EXPECT_EQ(w.TrackBar2.get_value(), 60000);
    RunFor(0.2);  // the timer reads the paused stream at its end
    ClickScale(w.TrackBar2, 76);
    EXPECT_EQ(w.TrackBar2.get_value(), 30000);
    RunFor(0.2);

    const gint64 resumedAt = g_get_monotonic_time();
    w.btnPause.clicked();
    EXPECT_EQ(w.btnPlay.get_label(), "Stop");
    EXPECT_EQ(w.btnPause.get_label(), "Pause");
    EXPECT_NEAR(FirstSoundSince(resumedAt), 30.0, 0.03) << "the first sound after the resume";
    EXPECT_TRUE(RunUntil([] { return test::SoundingPositionSeconds() > 30.3; }, 2)) << "and on from there";

    // Sent near its end, the item ends and the next one follows.
    ClickScale(w.TrackBar2, 140);
    ASSERT_TRUE(RunUntilHeard(2, 3));
    EXPECT_EQ(HeardFiles().back(), "Qari/001003.mp3");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

TEST_F(PlayerWindow, FindingOnesPlaceRestartsTheRunThere) {
    AddRecordings("Qari", {{1, 5}, {2, 124}, {2, 142}, {2, 255}, {3, 0}, {3, 1}, {18, 75}, {19, 0}, {19, 1}});
    TfrmMain& w = StartAt(1, 5, "Repeat=∞\n");
    w.btnPlay.clicked();
    ASSERT_TRUE(RunUntilHeard(1));

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* file;
        int surah, ayah;
    };
    const Case cases[] = {
        {"the next juz", [&] { w.NextJuzKey(); }, "Qari/002142.mp3", 2, 142},
        {"the previous quarter", [&] { w.PreviousQuarter1Click(); }, "Qari/002124.mp3", 2, 124},
        {"the go-to box",
         [&] {
             w.GoTo1Click();
             w.GoToBox1()->txtPlace.set_text("2:255");
             w.GoToBox1()->txtPlace.activate();
         },
         "Qari/002255.mp3", 2, 255},
        {"a page in the go-to box, to ayah 1 whose basmala comes first",
         [&] {
             w.GoTo1Click();
             w.GoToBox1()->txtPlace.set_text("p 50");
             w.GoToBox1()->txtPlace.activate();
         },
         "Qari/003000.mp3", 3, 0},
        {"the hizb menu", [&] { w.HizbItem(31).activate(); }, "Qari/018075.mp3", 18, 75},
        {"the next surah", [&] { w.NextSurahKey(); }, "Qari/019000.mp3", 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = HeardSoFar().size();
        c.act();
        ASSERT_TRUE(RunUntilHeard(before + 1));
        const Heard next = HeardSoFar()[before];
        EXPECT_EQ(next.file, c.file);
        EXPECT_EQ(next.seen.surah, c.surah);
        EXPECT_EQ(next.seen.ayah, c.ayah);
        EXPECT_EQ(next.seen.repeatIndex, 1) << "the repetition count starts afresh";
        EXPECT_TRUE(w.State().IsPlaying);
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmora::testing
