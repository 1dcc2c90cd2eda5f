// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/start_settings.h"

#include <glib.h>

#include <algorithm>

#include "corpus/reference_tables.h"
#include "mushaf/page_zoom.h"
#include "player/playback_speed.h"

namespace velmora {

// Turns the settings file's values into typed start values and writes the closing state back under
// the same keys. Reading gives a missing key its fallback, then brings numbers into range and
// turns texts into entries, options or an optional range. The ayah stays text until AyahOfSetting
// matches it against the surah chosen. Reader and writer depend on each other: a key or text form
// changed in one has to change in the other, or the saved choice is lost at the next start.
StartSettings ReadStartSettings(const SettingsFile& settings, std::string_view firstReciter,
                                std::string_view languageEnvironment) {
    const auto text = [&settings](std::string_view key, std::string_view fallback) {
        return settings.ReadString(kSettingsSection, key, fallback);
    };
    const auto number = [&settings](std::string_view key, int fallback) {
        return settings.ReadInteger(kSettingsSection, key, fallback);
    };
    StartSettings s;
    const int surah = number(settings_key::kSurahId, 5);
    // A missing key and a bad number differ: no key gives surah 5 from the line above, while 0 or
    // 115 gives surah 1.
    s.surah = surah >= 1 && surah <= kSurahCount ? surah : 1;
    // Kept as text because its upper limit depends on the surah; the fallback "55" belongs with
    // the fallback surah 5.
    s.ayah = text(settings_key::kAyahId, "55");
    s.reciter = text(settings_key::kReciterName, firstReciter);
    // The lookup gives -1 for a text that names no entry; max turns that into 0, so the result can
    // index the list as long as it has entries.
    s.repeat = std::max(IndexIgnoringCase(RepeatItems(), text(settings_key::kRepeat, "1")), 0);
    s.interval = number(settings_key::kInterval, 0);
    s.translationLanguage = text(settings_key::kTranslationLanguage, "English");
    s.language = text(settings_key::kLanguage, languageEnvironment);
    // A first start ignores letter forms and marks, so a word typed as it is
    // spelt, with its hamza or its vowels, is found; a choice once saved,
    // even an empty one, is the reader's own.
    s.search = {ScopeOfSettingValue(text(settings_key::kSearchScope, "")),
                text(settings_key::kSearchIgnoreLetterForms, "1").starts_with('1')};
    s.zoomRows = ZoomFromSetting(text(settings_key::kZoom, ""));
    // This and the other switches compared with "1" are matched as whole text, so "true" or "yes"
    // leaves them off.
    s.nightPalette = text(settings_key::kNightPalette, "0") == "1";
    s.skipMissingRecordings = text(settings_key::kSkipMissingRecordings, "0") == "1";
    s.copyAyahEnd = text(settings_key::kCopyAyahEnd, "0") == "1";
    s.twoPages = text(settings_key::kTwoPages, "0") == "1";
    // Clamped rather than replaced by the default: 130 becomes 100 and -5 becomes 0, while a
    // missing key gives 75.
    s.volume = std::clamp(number(settings_key::kVolume, 75), 0, 100);
    s.soundTranslation = text(settings_key::kSoundTranslation, "0");
    s.hiding = {.on = text(settings_key::kHideText, "0") == "1",
                .wholePage = text(settings_key::kHideWholePage, "0") == "1",
                .cue = text(settings_key::kHideKeepFirstWord, "0") == "1",
                .revealAfter = text(settings_key::kHideRevealAfterRecital, "0") == "1"};
    s.range = RangeFromTexts(text(settings_key::kRangeFirst, ""), text(settings_key::kRangeLast, ""),
                             text(settings_key::kRangeRepeat, ""));
    s.reciteBack = ReciteBackFromText(text(settings_key::kReciteBack, "0"));
    s.speed = ReadSpeedSetting(text(settings_key::kSpeed, "")).value_or(kNormalSpeed);
    // No value holds a line break, so this fallback is never a written one.
    s.languageRemembered = text(settings_key::kLanguage, "\n") != "\n";
    s.window = ReadRememberedWindow(settings);
    return s;
}

ActivationSettings ReadActivationSettings(const SettingsFile& settings, std::string_view firstTranslation) {
    return {settings.ReadBool(kSettingsSection, settings_key::kShowTranslation, false),
            settings.ReadString(kSettingsSection, settings_key::kTranslationName, firstTranslation)};
}

// Compares decimal texts, not numbers: in a surah of 7 ayahs "7" gives 7, while "8", "07" and an
// empty text fall through to 1.
int AyahOfSetting(int surah, std::string_view text) {
    const std::string wanted(text);
    const int count = SurahAyahCountOf(surah);
    for (int ayah = 1; ayah <= count; ++ayah) {
        if (g_ascii_strcasecmp(std::to_string(ayah).c_str(), wanted.c_str()) == 0) return ayah;
    }
    return 1;
}

// With duplicates the lowest index wins, and an empty list gives -1. Bytes outside ASCII have to
// match exactly.
int IndexIgnoringCase(const std::vector<std::string>& items, std::string_view text) {
    // A string_view need not end in a null byte, which the C comparison relies on, hence the copy.
    const std::string wanted(text);
    for (size_t i = 0; i < items.size(); ++i) {
        if (g_ascii_strcasecmp(items[i].c_str(), wanted.c_str()) == 0) return static_cast<int>(i);
    }
    return -1;
}

void WriteEndSettings(SettingsFile& s, const EndSettings& end) {
    s.WriteInteger(kSettingsSection, settings_key::kSurahId, end.surah);
    s.WriteInteger(kSettingsSection, settings_key::kAyahId, end.ayah);
    s.WriteString(kSettingsSection, settings_key::kReciterName, end.reciter);
    s.WriteString(kSettingsSection, settings_key::kRepeat, end.repeat);
    s.WriteInteger(kSettingsSection, settings_key::kInterval, end.interval);
    s.WriteString(kSettingsSection, settings_key::kTranslationLanguage, end.translationLanguage);
    s.WriteString(kSettingsSection, settings_key::kTranslationName, end.translationName);
    s.WriteString(kSettingsSection, settings_key::kSoundTranslation, end.soundTranslation);
    s.WriteBool(kSettingsSection, settings_key::kShowTranslation, end.showTranslation);
    s.WriteInteger(kSettingsSection, settings_key::kVolume, end.volume);
    // Written even when it equals the environment's language, so the next start finds the key and
    // sets languageRemembered.
    s.WriteString(kSettingsSection, settings_key::kLanguage, end.language);
    s.WriteString(kSettingsSection, settings_key::kSearchScope, ScopeSettingValue(end.search.scope));
    s.WriteBool(kSettingsSection, settings_key::kSearchIgnoreLetterForms, end.search.ignoreLetterForms);
    s.WriteString(kSettingsSection, settings_key::kZoom, ZoomSetting(end.zoomRows));
    s.WriteBool(kSettingsSection, settings_key::kNightPalette, end.nightPalette);
    s.WriteBool(kSettingsSection, settings_key::kSkipMissingRecordings, end.skipMissingRecordings);
    s.WriteBool(kSettingsSection, settings_key::kHideText, end.hiding.on);
    s.WriteBool(kSettingsSection, settings_key::kHideWholePage, end.hiding.wholePage);
    s.WriteBool(kSettingsSection, settings_key::kHideKeepFirstWord, end.hiding.cue);
    s.WriteBool(kSettingsSection, settings_key::kHideRevealAfterRecital, end.hiding.revealAfter);
    // The three range keys are written even without a range: the empty texts replace an earlier
    // run's values, which would otherwise bring the old range back at the next start.
    s.WriteString(kSettingsSection, settings_key::kRangeFirst,
                  end.range ? AyahRefText(end.range->first) : "");
    s.WriteString(kSettingsSection, settings_key::kRangeLast, end.range ? AyahRefText(end.range->last) : "");
    s.WriteString(kSettingsSection, settings_key::kRangeRepeat,
                  end.range ? std::to_string(end.range->times) : "");
    s.WriteString(kSettingsSection, settings_key::kReciteBack, ReciteBackText(end.reciteBack));
    s.WriteString(kSettingsSection, settings_key::kSpeed, SpeedSetting(end.speed));
    s.WriteBool(kSettingsSection, settings_key::kCopyAyahEnd, end.copyAyahEnd);
    WriteRememberedWindow(s, end.window, end.windowMaximised);
    s.WriteBool(kSettingsSection, settings_key::kTwoPages, end.twoPages);
}

}  // namespace velmora
