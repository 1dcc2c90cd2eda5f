// SPDX-License-Identifier: GPL-3.0-or-later
// The interface languages in the Language folder: the Language menu's items,
// the choice of the language to apply, its surah names, and the pure parts of
// applying it (ChangeLanguage): which caption keys go where and where the
// mirrored controls stand. The windows do the wiring; nothing here touches a
// widget.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/ayah_tables.h"
#include "translation/text_lookup.h"
#include "translation/user_files.h"

namespace velmora {

// --- The Language menu (CreateLanguage, ClickOnLang) -----------------------

// One radio item of the Language submenu.
struct LanguageMenuItem {
    std::string caption;  // "&" + native name of the first two characters, or "&" + those characters
    std::string folder;   // the hint: the language identifier that ClickOnLang passes on

    bool operator==(const LanguageMenuItem&) const = default;
};

// CreateLanguage's scan: one item per folder of languageDir that holds a
// lang.txt, in folder-listing order (unsorted, hidden names skipped).
std::vector<LanguageMenuItem> ScanInterfaceLanguages(const CorpusTables& tables,
                                                     const std::string& languageDir);

// The name start-up hands to ChangeLanguage: the stored setting "Language"
// when the key exists (even when it is empty), otherwise the LANG
// environment value, otherwise "".
std::string StartupLanguageName(const std::optional<std::string>& storedSetting, const char* langVariable);

// ChangeLanguage step 1.
struct LanguageChoice {
    std::string name;                   // the language to load
    std::optional<std::size_t> marked;  // index of the menu item to mark; none: mark nothing
};

// The first item whose folder equals requested exactly is marked. When none
// does, the name becomes "en" and the "en" item is marked (nothing is marked
// when there is no "en" item). With no items at all the name stays as
// requested and nothing is marked.
LanguageChoice ChooseLanguage(const std::vector<LanguageMenuItem>& items, std::string_view requested);

// --- surah.txt (ChangeLanguage step 3) -------------------------------------

// The longest surah name shown, in characters; a longer one is cut with "…".
inline constexpr std::size_t kLongestSurahName = 60;

// The 114 items of txtSurah ("1- name" to "114- name") from the bytes of a
// surah.txt: a byte-order mark at the start and every "?" of the first line
// are removed. Lines after the 114th are ignored; a missing or empty name
// gives the English design name, so the selector always has all surahs.
// Bytes that are not UTF-8 are repaired (ShownText) and names longer than
// kLongestSurahName are cut.
std::vector<std::string> SurahItemsFromText(std::string_view bytes);

// Both files of a language, read before anything is applied so that a
// language that cannot be read leaves the one in force untouched.
struct InterfaceLanguageFiles {
    InterfaceTexts texts;                 // replaces the lookup's texts (LoadLanguage done)
    std::vector<std::string> surahItems;  // replaces the items of txtSurah
    std::vector<std::string> notices;     // one for each of the files that was not UTF-8
};

// Reads languageDir/name/lang.txt and languageDir/name/surah.txt. On failure
// the message names the file that could not be read.
Outcome<InterfaceLanguageFiles> LoadInterfaceLanguage(const std::string& languageDir, std::string_view name);

// The about window's translator credit (step 4): hidden only for "en".
bool ShowsTranslatorCredit(std::string_view currentLanguage);

// --- Captions that depend on the state (step 5) ----------------------------

// English keys; pass each through TranslateText.
struct StateCaptionKeys {
    std::string_view pauseMenu;        // Pause1
    std::string_view pauseButton;      // btnPause caption and hint
    std::string_view playMenu;         // Play1
    std::string_view playButton;       // btnPlay caption and hint
    std::string_view translationMenu;  // Translation1
};
StateCaptionKeys StateCaptionKeysFor(bool isPaused, bool isPlaying, bool translationMemoVisible);

// --- Fixed texts (step 10) -------------------------------------------------

enum class TextSlot { Caption, Hint, Title, Item };

// One place in which the key table shows a fixed text.
struct FixedTextPlace {
    std::string_view window;   // "frmMain", "frmSearch", "frmTranslation" or "frmAbout"
    std::string_view control;  // the control's name; empty for the window itself (its title)
    TextSlot slot;
    int item;              // the list item for TextSlot::Item, else -1
    std::string_view key;  // the English text to pass through TranslateText
};

// Every place step 10 fills, in key-table order. The state-dependent captions
// (step 5), the surah panel (step 8) and the main window's title (step 9,
// key kMainWindowTitle) are not in it.
const std::vector<FixedTextPlace>& FixedTextPlaces();

// --- Reading direction and positions (steps 11, 12, 14, 15) -----------------

// Step 11 tests for "ltr": windows read left to right only for exactly "ltr".
bool ReadsLeftToRight(std::string_view layoutDirection);

// Steps 12, 14 and 15 test for "rtl": positions are mirrored only for exactly
// "rtl". So "rt " reads right to left with unmirrored positions.
bool MirrorsPositions(std::string_view layoutDirection);

// Step 12, the written-translation row of the main window (also used by the
// window layout on every resize).
struct TranslationRowWidths {
    int scrollBox;  // ScrollBox1 width
    int label1;     // Label1 ("Language:")
    int txtLang;
    int label2;  // Label2 ("Translation:")
    int txtTrans;
};
struct TranslationRowPlacement {
    int label1;
    int txtLang;
    int label2;
    int txtTrans;
};
TranslationRowPlacement TranslationRowPositions(std::string_view layoutDirection,
                                                const TranslationRowWidths& widths);

// Step 12, one row of Panel1: (lblPage, txtPage), (lblSurah, txtSurah),
// (lblAyah, txtAyah), (lblJuz, txtJuz), (lblReciter, txtReciter),
// (lblRepeat, txtRepeat), (lblInterval, txtInterval), (lblVolume, TrackBar1),
// (lblPosition, TrackBar2).
struct PanelRowLefts {
    int label;
    int control;
};
PanelRowLefts PanelRowPositions(std::string_view layoutDirection, int panelWidth, int labelWidth);

// Step 12, after the rows: btnPause at TrackBar2's left edge, btnPlay 10 to its right.
struct PlayButtonLefts {
    int pause;
    int play;
};
PlayButtonLefts PlayButtonPositions(int trackBar2Left, int pauseWidth);

// Step 15, the spoken-translation chooser's buttons.
struct ChooserButtonLefts {
    int ok;
    int cancel;
};
ChooserButtonLefts ChooserButtonPositions(std::string_view layoutDirection);

}  // namespace velmora
