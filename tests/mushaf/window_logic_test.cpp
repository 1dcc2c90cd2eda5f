// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window decides without a display: the values a start restores
// and the end writes back, the position bar's pace, what the media controls
// show and the reciter lists filled again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "corpus/reference_tables.h"
#include "mushaf/audio_choices.h"
#include "mushaf/bar_throttle.h"
#include "mushaf/now_playing.h"
#include "mushaf/page_zoom.h"
#include "mushaf/start_settings.h"
#include "tests/temp_folder.h"

namespace velmora {
namespace {

// Checks decisions that are plain functions, so no window is needed. The settings tests write a
// settings.ini through With and read it with ReadStartSettings or ReadActivationSettings. For the
// way back they fill an EndSettings, pass it to WriteEndSettings, save, and open the file afresh,
// so that what is compared has been through the disk. The later tests use no files: they hand
// values to BarThrottle, NowPlayingOf and RefilledAudioChoices and compare the answers.
// BarThrottle remembers earlier calls, so the order of the lines in its test matters.
class StartSettingsTest : public ::testing::Test {
protected:
    // Uses one file name, so a later call in the same test replaces the contents left by an
    // earlier call or by a Save.
    SettingsFile With(const std::string& contents) const {
        folder_.Write("settings.ini", contents);
        return SettingsFile::Open(folder_.Path("settings.ini"));
    }
    // GoogleTest builds a new fixture object for each test, so no settings file passes from one
    // test to the next.
    test::TempFolder folder_;
};

TEST_F(StartSettingsTest, OddValuesGiveTheDocumentedDefaults) {
    // A value that is no number takes the default, while a number out of range is brought to a
    // limit or to 1. So Surah_id=abc gives surah 5, but 0 and 200 give surah 1.
    const struct {
        std::string file;
        int surah;
        // The ayah expected after it is fitted to the surah. A missing key means 55, which surah 3
        // has but surah 1, with 7 ayahs, has not, so there it becomes 1. Surah 2 has 286, so 300
        // becomes 1 as well, and so does the unreadable 12x.
        int ayah;
        // Compared as the text of the list, since "∞" is an item too. A 0 is not on the list and
        // falls back to "1".
        std::string repeat;
        // Cut to 0 to 100: 150 gives 100 and -5 gives 0. Only a missing key gives 75 here.
        int volume;
    } cases[] = {
        {"", 5, 55, "1", 75},
        {"[settings]\nSurah_id=0\n", 1, 1, "1", 75},
        {"[settings]\nSurah_id=200\n", 1, 1, "1", 75},
        {"[settings]\nSurah_id=abc\n", 5, 55, "1", 75},
        {"[settings]\nSurah_id=2\nAyah_id=300\n", 2, 1, "1", 75},
        {"[settings]\nSurah_id=2\nAyah_id=12x\n", 2, 1, "1", 75},
        {"[settings]\nRepeat=0\nVolume=150\n", 5, 55, "1", 100},
        {"[settings]\nRepeat=∞\nVolume=-5\n", 5, 55, "∞", 0},
        {"[settings]\nRepeat=20\nVolume=100\n", 5, 55, "20", 100},
        {"[SETTINGS]\nsurah_id=2\nAYAH_ID=7\n", 2, 7, "1", 75},
        // Numbers beyond int are out of range, not "not a number".
        {"[settings]\nSurah_id=-2147483648\n", 1, 1, "1", 75},
        {"[settings]\nSurah_id=99999999999999999999\n", 1, 1, "1", 75},
        {"[settings]\nVolume=99999999999999999999\n", 5, 55, "1", 100},
        {"[settings]\nVolume=-99999999999999999999\n", 5, 55, "1", 0},
        {"garbage \x01\x02 line\n[settings]\nSurah_id=3\n=\n[other\nSurah_id=4\n", 3, 55, "1", 75},
    };
    for (const auto& c : cases) {
        // Adds the file's text to each failure in this pass of the loop, since the cases differ in
        // nothing else.
        SCOPED_TRACE(c.file);
        const StartSettings s = ReadStartSettings(With(c.file), "first reciter", "fr_FR.UTF-8");
        EXPECT_EQ(s.surah, c.surah);
        // ReadStartSettings leaves the ayah unchecked against the surah; AyahOfSetting does that,
        // and so it needs the surah already settled.
        EXPECT_EQ(AyahOfSetting(s.surah, s.ayah), c.ayah);
        // The setting holds an index into RepeatItems, not the count itself.
        EXPECT_EQ(RepeatItems()[static_cast<size_t>(s.repeat)], c.repeat);
        EXPECT_EQ(s.volume, c.volume);
    }
}

TEST_F(StartSettingsTest, TextsAndSwitchesFallBackOnlyWhenTheyAreMissing) {
    // An empty file shows each default by itself. The reciter and the language come from the two
    // arguments, the rest from the reader.
    const StartSettings fresh = ReadStartSettings(With(""), "first reciter", "fr_FR.UTF-8");
    EXPECT_EQ(fresh.reciter, "first reciter");
    EXPECT_EQ(fresh.interval, 0);
    EXPECT_EQ(fresh.translationLanguage, "English");
    EXPECT_EQ(fresh.language, "fr_FR.UTF-8") << "the environment's LANG, unchanged";
    EXPECT_EQ(fresh.soundTranslation, "0");
    EXPECT_EQ(fresh.zoomRows, kNaturalRows);
    EXPECT_FALSE(fresh.nightPalette);
    EXPECT_EQ(fresh.search.scope, SearchScope::ArabicText);
    EXPECT_TRUE(fresh.search.ignoreLetterForms) << "a first start finds words as they are spelt";

    // The same keys with odd but present values. The reciter and the language are taken as they
    // stand, even a name no list has or an empty text, so checking them is left to the caller.
    const StartSettings kept = ReadStartSettings(
        With("[settings]\nReciter_name=Gone\nInterval=-1\nLanguage=\nNight_palette=1x\nZoom=200\n"
             "Search_ignore_letter_forms=1\n"),
        "first reciter", "fr");
    EXPECT_EQ(kept.reciter, "Gone") << "matched against the list by the window";
    EXPECT_EQ(kept.interval, -1);
    EXPECT_EQ(kept.language, "") << "an empty value is a value";
    EXPECT_FALSE(kept.nightPalette) << "only 1 turns it on";
    // The file holds a percentage while the program holds rows, so the comparison converts back.
    // The test of the written file shows the pair: 120 rows are 200 percent.
    EXPECT_EQ(ZoomPercent(kept.zoomRows), 200);
    EXPECT_TRUE(kept.search.ignoreLetterForms);

    // Only a missing key takes the default; a key present, even empty, is the reader's choice.
    const struct {
        std::string file;
        // The key under another section counts as missing and gives true, whereas an empty value
        // or "yes" in the right section counts as present and gives false.
        bool ignored;
    } letterForms[] = {{"[settings]\n", true},
                       {"[settings]\nSearch_scope=translation\n", true},
                       {"[settings]\nSearch_ignore_letter_forms=1\n", true},
                       {"[settings]\nSearch_ignore_letter_forms=0\n", false},
                       {"[settings]\nSearch_ignore_letter_forms=\n", false},
                       {"[settings]\nSearch_ignore_letter_forms=yes\n", false},
                       {"[other]\nSearch_ignore_letter_forms=0\n", true}};
    for (const auto& c : letterForms) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ReadStartSettings(With(c.file), "first reciter", "fr").search.ignoreLetterForms, c.ignored);
    }

    // This switch is read more loosely than Night_palette above: "1x" turns it on here and leaves
    // the palette off there. Keep the two ways of reading apart when changing either.
    const struct {
        std::string value;
        bool shown;
    } switches[] = {{"1x", true}, {"1", true}, {"yes", false}, {"0", false}, {"", false}};
    for (const auto& c : switches) {
        SCOPED_TRACE(c.value);
        const ActivationSettings a =
            ReadActivationSettings(With("[settings]\nShow_translation=" + c.value + "\n"), "Sahih");
        EXPECT_EQ(a.showTranslation, c.shown);
        // These files have no Translation_name, so the name passed in comes back.
        EXPECT_EQ(a.translationName, "Sahih");
    }
}

TEST_F(StartSettingsTest, TheEndWritesTheElevenKeysInOrderThenTheAddedOnes) {
    // Starts without any key, so the order found at the end is the order in which WriteEndSettings
    // writes and owes nothing to an older file.
    SettingsFile file = With("");
    // Nearly every value differs from the default, so a field that was not written or not read
    // would show. Designated initialisers must follow the order in which the struct declares its
    // members; a new field has to be put in at its place.
    WriteEndSettings(file, {.surah = 2,
                            .ayah = 255,
                            .reciter = "R",
                            .repeat = "∞",
                            .interval = -1,
                            .translationLanguage = "English",
                            .translationName = "Sahih",
                            .soundTranslation = "0",
                            .showTranslation = true,
                            .volume = 40,
                            .language = "ar",
                            .search = {SearchScope::Translation, true},
                            .zoomRows = 120,
                            .nightPalette = true,
                            .skipMissingRecordings = true,
                            .hiding = {.on = true, .wholePage = true, .cue = false, .revealAfter = true},
                            .range = AyahRange{{1, 1}, {1, 7}, 3},
                            .reciteBack = {ReciteBack::When::Before, 2.0},
                            .speed = 0.75,
                            .copyAyahEnd = true,

                            .window = {10, 20, 900, 700},
                            .windowMaximised = true,
                            .twoPages = true});
    ASSERT_EQ(file.Save(), std::nullopt);
    // Opened anew, so the values below come from the saved file and not from the object that wrote
    // them.
    const SettingsFile again = SettingsFile::Open(folder_.Path("settings.ini"));
    // Empty fallbacks make sure that the language found below was read from the file.
    const StartSettings s = ReadStartSettings(again, "", "");
    EXPECT_EQ(s.surah, 2);
    EXPECT_EQ(AyahOfSetting(2, s.ayah), 255);
    EXPECT_EQ(RepeatItems()[static_cast<size_t>(s.repeat)], "∞");
    EXPECT_EQ(s.interval, -1);
    EXPECT_EQ(s.volume, 40);
    EXPECT_EQ(s.language, "ar");
    EXPECT_EQ(s.search.scope, SearchScope::Translation);
    EXPECT_EQ(ZoomPercent(s.zoomRows), 200);
    EXPECT_TRUE(s.nightPalette);
    EXPECT_TRUE(s.skipMissingRecordings);
    EXPECT_EQ(s.hiding, (HideOptions{.on = true, .wholePage = true, .cue = false, .revealAfter = true}));
    EXPECT_DOUBLE_EQ(s.speed, 0.75);
    EXPECT_TRUE(s.copyAyahEnd);
    EXPECT_EQ(s.window.box, (WindowBox{10, 20, 900, 700}));
    EXPECT_TRUE(s.window.maximised);
    EXPECT_TRUE(s.twoPages);
    std::vector<std::string> keys;
    const std::string written = folder_.Read("settings.ini");
    // Walks the file line by line: end is the next newline and start moves one past it.
    // "[settings]" fills positions 0 to 9, its newline is at 10, and the next line starts at 11.
    // The loop ends when no newline is left.
    for (size_t start = 0, end = 0; (end = written.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = written.substr(start, end - start);
        // The section line has no equals sign and is passed over, so only keys are collected.
        if (const size_t equals = line.find('='); equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
    }
    // Compares the whole list, so a key added, dropped or moved in WriteEndSettings has to be
    // changed here as well. The first eleven end with Language.
    EXPECT_EQ(keys, (std::vector<std::string>{"Surah_id",
                                              "Ayah_id",
                                              "Reciter_name",
                                              "Repeat",
                                              "Interval",
                                              "Translation_language",
                                              "Translation_name",
                                              "Sound_translation",
                                              "Show_translation",
                                              "Volume",
                                              "Language",
                                              "Search_scope",
                                              "Search_ignore_letter_forms",
                                              "Zoom",
                                              "Night_palette",
                                              "Skip_missing_recordings",
                                              "Hide_text",
                                              "Hide_whole_page",
                                              "Hide_keep_first_word",
                                              "Hide_reveal_after_recital",
                                              "Range_first",
                                              "Range_last",
                                              "Range_repeat",
                                              "Recite_back",
                                              "Speed",
                                              "Copy_ayah_end",

                                              "Window_left",
                                              "Window_top",
                                              "Window_width",
                                              "Window_height",
                                              "Window_maximised",
                                              "Two_pages"}))
        << written;
}

TEST_F(StartSettingsTest, ARangeIsKeptOnlyWhenItsAyahsExistInOrderAndTheReciteBackWaitByItsName) {
    const struct {
        const char* file;
        // All three keys must be usable or there is no range. Surah 112 has 4 ayahs, so 112:9 does
        // not exist; 112:3 to 112:1 runs backwards; a missing or empty repeat also drops it. A
        // range may cross surahs, as 113:5 to 114:2 does, and 9999 means endless.
        std::optional<AyahRange> range;
        // Read apart from the range: "after 2" holds beside a range that is dropped. A wait that
        // is not accepted, such as 7, gives the default for the whole setting, the word "after"
        // included.
        ReciteBack reciteBack;
    } cases[] = {
        {"", std::nullopt, {}},
        {"[settings]\nRange_first=112:1\nRange_last=112:3\nRange_repeat=2\n",
         AyahRange{{112, 1}, {112, 3}, 2},
         {}},
        {"[settings]\nRange_first=113:5\nRange_last=114:2\nRange_repeat=9999\nRecite_back=before 1.5\n",
         AyahRange{{113, 5}, {114, 2}, kEndlessRange},
         {ReciteBack::When::Before, 1.5}},
        {"[settings]\nRange_first=112:1\nRange_last=112:3\n", std::nullopt, {}},
        {"[settings]\nRange_first=112:1\nRange_last=112:3\nRange_repeat=\n", std::nullopt, {}},
        {"[settings]\nRange_first=112:1\nRange_last=112:9\nRange_repeat=2\n", std::nullopt, {}},
        {"[settings]\nRange_first=112:3\nRange_last=112:1\nRange_repeat=2\n", std::nullopt, {}},
        {"[settings]\nRange_first=abc\nRange_last=112:1\nRange_repeat=2\nRecite_back=after 2\n",
         std::nullopt,
         {ReciteBack::When::After, 2.0}},
        {"[settings]\nRecite_back=after 7\n", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const StartSettings s = ReadStartSettings(With(c.file), "", "");
        // An assertion, since the comparison below dereferences both ranges.
        ASSERT_EQ(s.range.has_value(), c.range.has_value());
        if (s.range) {
            EXPECT_TRUE(SameRange(*s.range, *c.range));
        }
        EXPECT_EQ(s.reciteBack, c.reciteBack);
    }
    for (const std::optional<AyahRange>& range :
         {std::optional<AyahRange>(AyahRange{{2, 255}, {3, 2}, 20}), std::optional<AyahRange>()}) {
        SCOPED_TRACE(range.has_value());
        // The file already holds a range. In the second pass, with none to write, this shows that
        // WriteEndSettings clears the old one; leaving its keys alone would bring 1:1 to 1:7 back
        // at the next start.
        SettingsFile file = With("[settings]\nRange_first=1:1\nRange_last=1:7\nRange_repeat=3\n");
        // Only two fields are set; the others keep the struct's defaults and are not looked at
        // here.
        EndSettings end;
        end.range = range;
        end.reciteBack = {ReciteBack::When::After, 1.5};
        WriteEndSettings(file, end);
        ASSERT_EQ(file.Save(), std::nullopt);
        const StartSettings again =
            ReadStartSettings(SettingsFile::Open(folder_.Path("settings.ini")), "", "");
        ASSERT_EQ(again.range.has_value(), range.has_value()) << folder_.Read("settings.ini");
        if (range) {
            EXPECT_TRUE(SameRange(*again.range, *range));
        }
        EXPECT_EQ(again.reciteBack, end.reciteBack);
    }
}

TEST_F(StartSettingsTest, OnlyAOnePassesOverMissingRecordingsAndTheChoiceIsWrittenBack) {
    // The key is found in any letter case but only under [settings], and the value must be exactly
    // "1": "1x" does not count.
    const struct {
        const char* file;
        bool skip;
    } cases[] = {
        {"", false},
        {"[settings]\nSkip_missing_recordings=1\n", true},
        {"[settings]\nskip_missing_recordings=1\n", true},
        {"[settings]\nSkip_missing_recordings=0\n", false},
        {"[settings]\nSkip_missing_recordings=1x\n", false},
        {"[settings]\nSkip_missing_recordings=yes\n", false},
        {"[settings]\nSkip_missing_recordings=\n", false},
        {"[other]\nSkip_missing_recordings=1\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ReadStartSettings(With(c.file), "", "").skipMissingRecordings, c.skip);
    }
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        // Begins with an unusable value, which has to be replaced, and with a key the program does
        // not know, which has to stay.
        SettingsFile file = With("[settings]\nSkip_missing_recordings=maybe\nUnknown=kept\n");
        EndSettings end;
        end.skipMissingRecordings = skip;
        WriteEndSettings(file, end);
        ASSERT_EQ(file.Save(), std::nullopt);
        const std::string written = folder_.Read("settings.ini");
        // The newlines on both sides make it match a whole line, so "1" cannot match the beginning
        // of a longer value.
        EXPECT_NE(written.find(std::string("\nSkip_missing_recordings=") + (skip ? "1" : "0") + "\n"),
                  std::string::npos)
            << written;
        EXPECT_NE(written.find("\nUnknown=kept\n"), std::string::npos) << "other keys stay";
        EXPECT_EQ(
            ReadStartSettings(SettingsFile::Open(folder_.Path("settings.ini")), "", "").skipMissingRecordings,
            skip);
    }
}

TEST(BarThrottle, FollowsPlaybackInSteadyStepsYetShowsEndsAndPressesAtOnce) {
    // 1000 units over a 122-pixel bar: a step of two pixels is 20 units.
    const BarRange range{0, 1000, 122};
    // Follow takes the new position, the range, what the bar shows now, whether playback moved it,
    // and the time in microseconds. It answers with the value to show, or with nothing when the
    // bar is to stay as it is.
    BarThrottle bar;
    EXPECT_EQ(bar.Follow(0, range, 500, true, 1'000'000), 0) << "the start";
    EXPECT_EQ(bar.Follow(10, range, 0, true, 1'010'000), std::nullopt) << "less than a step";
    EXPECT_EQ(bar.Position(0), 10) << "the exact position is kept for a seek";
    EXPECT_EQ(bar.Follow(30, range, 0, true, 1'020'000), std::nullopt) << "a step, but within a twentieth";
    // Exactly 50,000 microseconds after the bar was last set at 1'000'000, and 30 units on. Both
    // conditions hold, so the limit itself counts as enough. The call before had the distance but
    // only 20,000 microseconds.
    EXPECT_EQ(bar.Follow(30, range, 0, true, 1'050'000), 30);
    EXPECT_EQ(bar.Follow(2000, range, 30, true, 1'050'001), 1000) << "the end, kept within the range";
    EXPECT_EQ(bar.Follow(500, range, 1000, false, 1'050'002), 500) << "a press shows at once";
    // Position is given what the bar shows. While that equals the value last set, the exact
    // position is returned, as with 10 earlier; 700 differs from the 500 set last, so the user has
    // moved the bar.
    EXPECT_EQ(bar.Position(700), 700) << "moved by the user since: that is the position";
    // The numbers fit a usable width 22 pixels less than the bar: 1000 units over 100 pixels is 10
    // each, so two pixels make 20. With a width of 10 nothing is left, one pixel is assumed, and
    // the step is 2 x 1000.
    EXPECT_EQ(BarStepLength(1000, 122), 20);
    EXPECT_EQ(BarStepLength(1000, 10), 2000) << "a bar not yet laid out counts as one pixel";
}

TEST(NowPlaying, NamesTheAyahOrTheBasmalaAndTellsTheState) {
    // The length, position and stream are filled in while IsPlaying is still false, so the first
    // check shows that the state alone decides, not leftover values.
    MainState s;
    s.CurrentSurah = 2;
    s.CurrentAyah = 255;
    s.CurrentSurahName = "Al-Baqarah";
    s.ReciterName = "Reciter";
    s.ItemLengthSeconds = 12.5;
    s.PositionMs = 300;
    s.StreamHandle = 7;
    NowPlaying now = NowPlayingOf(s, "In the name of Allah", 0.75);
    EXPECT_EQ(now.status, NowPlaying::Status::Stopped);
    EXPECT_EQ(now.title, "Al-Baqarah 2:255");
    // -1 stands for an unknown length, so the controls are not given the 12.5 seconds of an item
    // that is not playing.
    EXPECT_EQ(now.lengthSeconds, -1) << "nothing plays";
    EXPECT_EQ(now.positionMs, 0);
    EXPECT_EQ(now.volume, 0.75);
    s.IsPlaying = true;
    now = NowPlayingOf(s, "In the name of Allah", 0.75);
    EXPECT_EQ(now.status, NowPlaying::Status::Playing);
    EXPECT_EQ(now.lengthSeconds, 12.5);
    EXPECT_EQ(now.positionMs, 300);
    // IsPlaying stays true during a pause, so the pause has to be looked at first or the status
    // would read Playing.
    s.IsPaused = true;
    // Ayah 0 is the basmala: the title then takes the text passed in instead of the surah and ayah
    // numbers.
    s.CurrentAyah = 0;
    now = NowPlayingOf(s, "Bismillah", 0.75);
    EXPECT_EQ(now.status, NowPlaying::Status::Paused);
    EXPECT_EQ(now.title, "Al-Baqarah - Bismillah");
    EXPECT_EQ(now.reciter, "Reciter");
}

// How the recitation repeats, as the media controls' loop status: a range
// played more than once comes before the ayah's own repeat.
TEST(NowPlaying, TheLoopStatusFollowsTheAyahsRepeatAndTheRange) {
    // An ayah repeated 3 or 9999 times gives Track alike, as the status has no place for a count.
    // A repeating range gives Playlist whatever the ayah's own count is, as the last case shows
    // with both.
    const struct {
        int repeatCount;
        bool rangeRepeats;
        LoopStatus loop;
    } cases[] = {{1, false, LoopStatus::None},
                 {3, false, LoopStatus::Track},
                 {9999, false, LoopStatus::Track},
                 {1, true, LoopStatus::Playlist},
                 {3, true, LoopStatus::Playlist}};
    for (const auto& c : cases) {
        MainState s;
        s.RepeatCount = c.repeatCount;
        EXPECT_EQ(NowPlayingOf(s, "", 1, c.rangeRepeats).loop, c.loop)
            << c.repeatCount << (c.rangeRepeats ? ", the range repeating" : "");
    }
}

TEST(AudioChoices, ARefillKeepsTheChoicesInForceAndTakesUpANewReciter) {
    // The first list holds all folders, spoken translations included; the second names those that
    // are translations. "None" is put before them in the chooser, so the only translation has
    // index 1.
    const AudioFolders folders{{"A", "B", "English translation"}, {"English translation"}};
    AudioChoicesNow now{"b", "None", 1, "English translation", "B", true, false};
    AudioChoices c = RefilledAudioChoices(folders, now);
    EXPECT_EQ(c.chooserItems, (std::vector<std::string>{"None", "English translation"}));
    EXPECT_EQ(c.chooserIndex, 1);
    EXPECT_EQ(c.reciterIndex, 1) << "matched without regard to case";
    EXPECT_FALSE(c.takeUpReciter) << "the reciter in force, with its recordings";
    // The folders in use, in the order reciter, chosen translation, and the name passed as second
    // argument. The same folder may be named twice.
    EXPECT_EQ(KeptAudioFolders(now, "English translation"),
              (std::vector<std::string>{"b", "English translation", "English translation"}));

    // From here on one value at a time is changed in the same object, so each block builds on the
    // one before until now is assigned afresh.
    now.reciter = "Gone";
    now.chooserIndex = 0;
    c = RefilledAudioChoices(folders, now);
    EXPECT_EQ(c.chooserIndex, 0);
    EXPECT_EQ(c.reciterIndex, 0) << "a reciter gone gives the first";
    EXPECT_TRUE(c.takeUpReciter);
    EXPECT_EQ(KeptAudioFolders(now, "0")[1], "") << "none chosen: no translation kept";

    // The folder of the reciter in force has just been filled: taken up,
    // unless it is playing.
    now = {"A", "None", -1, "", "A", false, false};
    c = RefilledAudioChoices(folders, now);
    // No choice in the chooser stays no choice; the refill does not turn -1 into "None".
    EXPECT_EQ(c.chooserIndex, -1);
    EXPECT_TRUE(c.takeUpReciter);
    // The same input as above except for this flag, so playing alone keeps the reciter from being
    // taken up again.
    now.playing = true;
    EXPECT_FALSE(RefilledAudioChoices(folders, now).takeUpReciter);

    // A refill with no reciter in force, or with it gone, offers a reciter
    // rather than a spoken translation.
    const AudioFolders translationFirst{{"English_translation", "Speaker_Test"}, {"English_translation"}};
    // An empty name and a name no longer listed have to end alike.
    for (const char* reciter : {"", "Gone"}) {
        now = {reciter, "None", 0, "None", "", false, false};
        c = RefilledAudioChoices(translationFirst, now);
        EXPECT_EQ(c.reciters, translationFirst.reciters) << reciter;
        // The list still shows both folders in their order; only the choice passes over the
        // translation at 0. Earlier the first folder, "A", was no translation, so a reciter gone
        // gave 0.
        EXPECT_EQ(c.reciterIndex, 1) << reciter;
        EXPECT_EQ(c.chooserItems, (std::vector<std::string>{"None", "English_translation"})) << reciter;
        EXPECT_TRUE(c.takeUpReciter) << reciter;
    }

    // No folders at all, with now as the loop left it, its reciter still "Gone". Index -1 means
    // nothing can be selected, so a caller must not use it to look into the list.
    c = RefilledAudioChoices({}, now);
    EXPECT_EQ(c.reciterIndex, -1);
    EXPECT_EQ(c.chooserItems, std::vector<std::string>{"None"});
    EXPECT_TRUE(c.takeUpReciter) << "no reciter left";
}

}  // namespace
}  // namespace velmora
