// SPDX-License-Identifier: GPL-3.0-or-later
// The values settings.ini gives the window at start-up and at its first
// activation, and the ones written back when it closes: read and written here,
// chosen in the selectors by the window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mushaf/hidden_text.h"
#include "mushaf/settings_file.h"
#include "mushaf/window_geometry.h"
#include "player/run_plan.h"
#include "search/search_modes.h"

namespace velmora {

// What a start restores, each value already brought to what the window can
// show; a missing or unreadable value gives its default.
struct StartSettings {
    int surah = 5;            // 1 to 114: a number outside them gives the first surah
    std::string ayah = "55";  // matched against the chosen surah's ayah numbers (AyahOfSetting)
    std::string reciter;      // firstReciter by default
    int repeat = 0;           // the entry of RepeatItems(), "1" when the value names none
    int interval = 0;         // the entry of IntervalItems(); -1 chooses none, others leave the designed one
    std::string translationLanguage = "English";
    std::string language;                // the interface language; LANG by default, unchanged
    SearchOptions search;                // letter forms ignored when the key is missing
    int zoomRows = 0;                    // the page's zoom (page_zoom.h)
    bool nightPalette = false;           // only "1" turns it on
    bool skipMissingRecordings = false;  // only "1" turns it on
    int volume = 75;                     // 0 to 100
    std::string soundTranslation = "0";  // "0" for none
    HideOptions hiding;                  // each only "1" turns on
    std::optional<AyahRange> range;      // none when a value is missing or names no ayahs in order
    ReciteBack reciteBack;               // none unless a choice is named
    double speed = 1.0;                  // an offered speed (playback_speed.h); unreadable gives 1.0
    bool copyAyahEnd = false;            // only "1" turns it on
    bool twoPages = false;               // only "1" turns it on
    // Whether `language` is the remembered one rather than LANG's.
    bool languageRemembered = false;
    RememberedWindow window;
};

// `firstReciter` is the default of the reciter (DefaultReciter of the list);
// `languageEnvironment` that of the interface language.
StartSettings ReadStartSettings(const SettingsFile& settings, std::string_view firstReciter,
                                std::string_view languageEnvironment);

// What the first activation restores.
struct ActivationSettings {
    bool showTranslation = false;
    std::string translationName;  // the first translation's name by default
};
ActivationSettings ReadActivationSettings(const SettingsFile& settings, std::string_view firstTranslation);

// The ayah of `surah` that `text` names, 1 when it names none of them.
int AyahOfSetting(int surah, std::string_view text);

// The first of `items` equal to `text` without regard to the case of ASCII
// letters, or -1: a value names a selector's entry so.
int IndexIgnoringCase(const std::vector<std::string>& items, std::string_view text);

// What the window leaves behind, written in this order: the eleven designed
// keys, then the ones added since.
struct EndSettings {
    int surah = 0;
    int ayah = 0;
    std::string reciter;
    std::string repeat;
    int interval = 0;
    std::string translationLanguage;
    std::string translationName;
    std::string soundTranslation;
    bool showTranslation = false;
    int volume = 0;
    std::string language;
    SearchOptions search;
    int zoomRows = 0;
    bool nightPalette = false;
    bool skipMissingRecordings = false;
    HideOptions hiding;
    std::optional<AyahRange> range;  // none writes empty values
    ReciteBack reciteBack;
    double speed = 1.0;
    bool copyAyahEnd = false;
    WindowBox window = {};  // as last seen neither maximised nor full screen
    bool windowMaximised = false;
    bool twoPages = false;  // written after the window's keys
};
void WriteEndSettings(SettingsFile& settings, const EndSettings& end);

}  // namespace velmora
