// SPDX-License-Identifier: GPL-3.0-or-later
// settings.ini: an INI file read once, changed in memory and saved atomically.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The one section the program uses and its eleven keys, in the order a new
// file lists them.
inline constexpr std::string_view kSettingsSection = "settings";

namespace settings_key {
inline constexpr std::string_view kSurahId = "Surah_id";
inline constexpr std::string_view kAyahId = "Ayah_id";
inline constexpr std::string_view kReciterName = "Reciter_name";
inline constexpr std::string_view kRepeat = "Repeat";
inline constexpr std::string_view kInterval = "Interval";
inline constexpr std::string_view kTranslationLanguage = "Translation_language";
inline constexpr std::string_view kTranslationName = "Translation_name";
inline constexpr std::string_view kSoundTranslation = "Sound_translation";
inline constexpr std::string_view kShowTranslation = "Show_translation";
inline constexpr std::string_view kVolume = "Volume";
inline constexpr std::string_view kLanguage = "Language";

// Keys added since, written after the eleven in this order.
inline constexpr std::string_view kSearchScope = "Search_scope";
inline constexpr std::string_view kSearchIgnoreLetterForms = "Search_ignore_letter_forms";
inline constexpr std::string_view kZoom = "Zoom";  // the page's zoom in percent
inline constexpr std::string_view kNightPalette = "Night_palette";
// A recording that cannot be played is passed over, the recitation going on.
inline constexpr std::string_view kSkipMissingRecordings = "Skip_missing_recordings";
// The text hidden for reciting from memory, and how.
inline constexpr std::string_view kHideText = "Hide_text";
inline constexpr std::string_view kHideWholePage = "Hide_whole_page";
inline constexpr std::string_view kHideKeepFirstWord = "Hide_keep_first_word";
inline constexpr std::string_view kHideRevealAfterRecital = "Hide_reveal_after_recital";
// The range of ayahs a run repeats, as "surah:ayah", and how often (9999: until stopped).
inline constexpr std::string_view kRangeFirst = "Range_first";
inline constexpr std::string_view kRangeLast = "Range_last";
inline constexpr std::string_view kRangeRepeat = "Range_repeat";
// The wait to recite each ayah back: "0", or "after" or "before" and the ayah's length times 1, 1.5 or 2.
inline constexpr std::string_view kReciteBack = "Recite_back";
// The recitation's speed, a decimal with a point ("0.75").
inline constexpr std::string_view kSpeed = "Speed";
// A copied ayah ends with its ayah-end sign and number.
inline constexpr std::string_view kCopyAyahEnd = "Copy_ayah_end";
// The facing page is shown beside the marked one where the window is wide enough.
inline constexpr std::string_view kTwoPages = "Two_pages";
}  // namespace settings_key

inline constexpr std::array<std::string_view, 11> kSettingsKeys = {
    settings_key::kSurahId,         settings_key::kAyahId,           settings_key::kReciterName,
    settings_key::kRepeat,          settings_key::kInterval,         settings_key::kTranslationLanguage,
    settings_key::kTranslationName, settings_key::kSoundTranslation, settings_key::kShowTranslation,
    settings_key::kVolume,          settings_key::kLanguage,
};

// How the file is read:
// - Lines end with CR LF, CR or LF; a byte-order mark at the start is skipped
//   for reading and written back.
// - A file in UTF-16 with its byte-order mark (as Windows' Notepad saves it)
//   is read as its text and written back in UTF-8, with the UTF-8 mark so that
//   Notepad still knows it for Unicode, every line kept. One that is marked
//   UTF-16 but does not read as such cannot be read (see Open).
// - "[name]" (spaces around it allowed) starts a section; "name=value" is a key
//   of the section above it. Names and values are trimmed of spaces and tabs.
// - Section and key names match without regard to the case of ASCII letters.
//   When a key appears more than once, the first one counts, also across two
//   sections of the same name.
// - Every other line (comments, keys before the first section, lines without
//   "=", garbage) is ignored for reading and written back unchanged.
// Section and key names given to the helpers must not hold line breaks, "="
// or "]"; the program passes only the constants above.
class SettingsFile {
public:
    // Reads the whole file once. A missing file reads as empty. A file that
    // exists but cannot be read also reads as empty, and OpenError() says why;
    // so does anything that is not a regular file (a FIFO, a device), which is
    // never waited on.
    static SettingsFile Open(std::string path);

    const std::string& Path() const { return path_; }

    // Empty unless the file existed but could not be read.
    const std::string& OpenError() const { return openError_; }

    // The value as written (possibly empty), or fallback when the key is absent.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

    // A whole number is an optional "+" or "-" followed by one or more of the
    // digits 0 to 9, with spaces and tabs around it. One beyond the range of
    // int gives the nearest int, so that it stays out of any smaller range the
    // caller checks. Anything else, an empty value included, gives fallback.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

    // True when the value starts with "1", false for any other non-empty
    // value; fallback when the key is absent or its value empty.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // A key already present keeps its place and its spelling and takes the new
    // value; a new key goes at the end of its section, a new section at the end
    // of the file. A line break in the value becomes a space, since a value
    // lives on one line.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // The text Save() would write.
    std::string Contents() const;

    // Writes the file through a temporary file in the same folder that then
    // replaces it, so the old file stays whole until the new one is complete.
    // A symbolic link is written through to the file it names, which is made
    // when it is missing; when the folder it would be in is missing, nothing
    // is written and the message says so; the link itself is never replaced.
    // The file keeps its permission bits. Returns nothing on success, otherwise a message
    // naming the file and the reason; the old file is then left as it was.
    // Refuses when the file could not be read at Open, so that settings the
    // program never saw are not replaced by its defaults.
    [[nodiscard]] std::optional<std::string> Save() const;

private:
    SettingsFile() = default;

    struct KeyPosition {
        std::size_t line;
        std::string writtenName;
    };

    std::optional<KeyPosition> FindKey(std::string_view section, std::string_view key) const;
    std::optional<std::string> FindValue(std::string_view section, std::string_view key) const;

    std::string path_;
    std::string openError_;
    bool byteOrderMark_ = false;
    std::vector<std::string> lines_;
};

// Removes the temporary copies that saves cut short (the program killed while
// it wrote) left beside the settings file at path, or beside the file it links
// to: regular files named after it, a ".", then the six letters and digits a
// save picks. Those changed in the last minute are left, as another copy of
// the program may be saving; nothing else is touched.
void RemoveLeftoverCopies(const std::string& path);

}  // namespace velmora
