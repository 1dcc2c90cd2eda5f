// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_commands.h"

#include <gdk/gdk.h>

#include "mushaf/main_window.h"
#include "translation/text_lookup.h"

namespace velmora {
namespace {

// Holds the window's menu items and keys in one constant table and answers lookups on it. Small
// constexpr builders fill in the fields that each kind of row needs, and the order of the rows is
// the order of the menus, with the rows that have keys but no item at the end. A key press goes to
// CommandForKey, which walks the rows and asks ChordMatches about each chord, then hands back the
// row whose handler is to be run. ShortcutTitleText works on a single row and picks the words that
// name it. The table lives as long as the program and is not changed.
constexpr unsigned kControl = GDK_CONTROL_MASK;
// Mod1 is the bit GDK normally reports for Alt. A chord stores its modifiers as one exact value,
// so a key needing both would be written kControl | kAlt.
constexpr unsigned kAlt = GDK_MOD1_MASK;

using Keys = std::array<Chord, 4>;
using Handler = void (TfrmMain::*)();

// An entry of the menus' lines: its caption is the shipped English line, with
// its access key, its text the line's key.
constexpr MainCommand Shipped(Entry entry, std::string_view name, std::size_t line, Keys keys = {},
                              Handler handler = nullptr) {
    // Caption and translation key come from the same line number, so they stay a pair. The fields
    // are filled by position and must follow the order in MainCommand: caption and textKey are
    // both string views, and swapping them would still compile. Rows that just open a menu, such
    // as File1, keep the null handler.
    return {entry, name, EnglishShippedLine(line), EnglishLangLine(line), keys, handler};
}

// An item added later, whose text is its caption.
constexpr MainCommand Added(Entry entry, std::string_view name, std::string_view caption, Keys keys,
                            Handler handler) {
    // The caption is passed twice, the second time as textKey. Rewording a caption therefore also
    // changes the key its translations are looked up by.
    return {entry, name, caption, caption, keys, handler};
}

// An item whose caption follows the state, set where the state changes.
constexpr MainCommand Stateful(std::string_view name, std::string_view caption, Keys keys, Handler handler,
                               std::string_view description = {}) {
    // The empty fourth field is textKey, which marks the caption as one that other code sets.
    // Without a description, ShortcutTitleText falls back to the caption given here, so Play1
    // would be listed as "&Play" even though its keys also stop; that is why rows of this kind
    // with keys pass one.
    return {Entry::Command, name, caption, {}, keys, handler, description};
}

// Caption and textKey are empty because there is no menu item to label. The description is then
// the one readable title: without it the shortcuts window would be given the bare name, such as
// "NextPage".
constexpr MainCommand KeysAlone(std::string_view name, Keys keys, Handler handler,
                                std::string_view description = {}) {
    return {Entry::Keys, name, {}, {}, keys, handler, description};
}

// The keys keep their defaults, with keyval 0, which ChordMatches refuses, so a key press cannot
// find a separator.
constexpr MainCommand Separator(std::string_view name) {
    return {Entry::Separator, name};
}

// The table in menu order. The arrows follow the Mushaf's reading direction:
// left and down go forward, right and up go back.
// clang-format off
constexpr MainCommand kCommands[] = {
    Shipped(Entry::Menu, "File1", kFileMenuLine),
    Stateful("Play1", "&Play", {{{GDK_KEY_period, kControl}, {GDK_KEY_KP_Decimal, kControl}}}, &TfrmMain::Play1Click,
             kPlayOrStopText),
    // Space pauses and resumes a run as the Pause button does, and starts one when none is on.
    Stateful("Pause1", "Pa&use", {{{GDK_KEY_space}, {GDK_KEY_KP_Space}}}, &TfrmMain::Pause1Click,
             kPlayPauseOrResumeText),
    Added(Entry::Toggle, "SkipMissing1", kSkipMissingCaption, {}, &TfrmMain::SkipMissing1Click),
    Separator("N4"),
    Added(Entry::Command, "RangeStartsHere1", kRangeStartsHereCaption, {{{GDK_KEY_Home, kControl}, {GDK_KEY_KP_Home, kControl}}},
          &TfrmMain::RangeStartsHere1Click),
    Added(Entry::Command, "RangeEndsHere1", kRangeEndsHereCaption, {{{GDK_KEY_End, kControl}, {GDK_KEY_KP_End, kControl}}},
          &TfrmMain::RangeEndsHere1Click),
    Added(Entry::Command, "RangeOfPage1", kRangeOfPageCaption, {}, &TfrmMain::RangeOfPage1Click),
    Added(Entry::Command, "RangeOfSurah1", kRangeOfSurahCaption, {}, &TfrmMain::RangeOfSurah1Click),
    Added(Entry::Command, "RangeOfQuarter1", kRangeOfQuarterCaption, {}, &TfrmMain::RangeOfQuarter1Click),
    Added(Entry::Command, "ChooseRange1", kChooseRangeCaption, {}, &TfrmMain::ChooseRange1Click),
    Added(Entry::Command, "ClearRange1", kClearRangeCaption, {}, &TfrmMain::ClearRange1Click),
    Added(Entry::Submenu, "ReciteBack1", kReciteBackCaption, {}, nullptr),
    Added(Entry::Submenu, "StopTimer1", kStopTimerCaption, {}, nullptr),
    // Its caption names the speed in force; its items are made by the speed menu (main_speed.h).
    {Entry::Submenu, "Speed1", kSpeedMenuText},
    Separator("N6"),
    Added(Entry::Command, "Quit1", kQuitCaption, {{{GDK_KEY_q, kControl}, {GDK_KEY_Q, kControl}}},
          &TfrmMain::Quit1Click),
    Added(Entry::Menu, "Edit1", kEditMenuCaption, {}, nullptr),
    Added(Entry::Command, "Copy1", kCopyAyahCaption,
          {{{GDK_KEY_c, kControl}, {GDK_KEY_C, kControl}, {GDK_KEY_Insert, kControl}, {GDK_KEY_KP_Insert, kControl}}},
          &TfrmMain::Copy1Click),
    Added(Entry::Toggle, "CopyAyahEnd1", kCopyAyahEndCaption, {}, &TfrmMain::CopyAyahEnd1Click),
    Shipped(Entry::Menu, "View1", kViewMenuLine),
    Stateful("Translation1", "Show &translation", {}, &TfrmMain::Translation1Click),
    Added(Entry::Command, "Fullscreen1", kFullScreenCaption, {{{GDK_KEY_F11}}}, &TfrmMain::Fullscreen1Click),
    Added(Entry::Toggle, "NightPalette1", kNightPaletteCaption, {}, &TfrmMain::NightPalette1Click),
    Added(Entry::Toggle, "TwoPages1", kTwoPagesCaption, {}, &TfrmMain::TwoPages1Click),
    Separator("N3"),
    Added(Entry::Toggle, "HideText1", kHideTextCaption, {{{GDK_KEY_h, kControl}, {GDK_KEY_H, kControl}}},
          &TfrmMain::HideText1Click),
    Added(Entry::Toggle, "HideWholePage1", kHideWholePageCaption, {}, &TfrmMain::HideWholePage1Click),
    Added(Entry::Toggle, "KeepFirstWord1", kKeepFirstWordCaption, {}, &TfrmMain::KeepFirstWord1Click),
    Added(Entry::Toggle, "RevealAfterRecital1", kRevealAfterRecitalCaption, {}, &TfrmMain::RevealAfterRecital1Click),
    Added(Entry::Command, "RevealNextWord1", kRevealNextWordCaption, {{{GDK_KEY_j, kControl}, {GDK_KEY_J, kControl}}},
          &TfrmMain::RevealNextWord1Click),
    Added(Entry::Command, "RevealRestOfAyah1", kRevealRestOfAyahCaption,
          {{{GDK_KEY_k, kControl}, {GDK_KEY_K, kControl}}}, &TfrmMain::RevealRestOfAyah1Click),
    Separator("N2"),
    Added(Entry::Command, "ZoomIn1", kZoomInCaption,
          {{{GDK_KEY_plus, kControl}, {GDK_KEY_equal, kControl}, {GDK_KEY_KP_Add, kControl}}}, &TfrmMain::ZoomIn1Click),
    Added(Entry::Command, "ZoomOut1", kZoomOutCaption,
          {{{GDK_KEY_minus, kControl}, {GDK_KEY_KP_Subtract, kControl}}}, &TfrmMain::ZoomOut1Click),
    Added(Entry::Command, "ActualSize1", kActualSizeCaption,
          {{{GDK_KEY_0, kControl}, {GDK_KEY_KP_0, kControl}}}, &TfrmMain::ActualSize1Click),
    Added(Entry::Command, "FitWidth1", kFitWidthCaption, {}, &TfrmMain::FitWidth1Click),
    Added(Entry::Command, "FitHeight1", kFitHeightCaption, {}, &TfrmMain::FitHeight1Click),
    Separator("N1"),
    Shipped(Entry::Submenu, "Language1", kLanguageMenuLine),
    Added(Entry::Menu, "Go1", kGoMenuCaption, {}, nullptr),
    Added(Entry::Command, "GoTo1", kGoToCaption, {{{GDK_KEY_g, kControl}, {GDK_KEY_G, kControl}}},
          &TfrmMain::GoTo1Click),
    Separator("N5"),
    Added(Entry::Command, "NextSurah1", kNextSurahCaption,
          {{{GDK_KEY_Page_Down, kControl}, {GDK_KEY_KP_Page_Down, kControl}}}, &TfrmMain::NextSurahKey),
    Added(Entry::Command, "PreviousSurah1", kPreviousSurahCaption,
          {{{GDK_KEY_Page_Up, kControl}, {GDK_KEY_KP_Page_Up, kControl}}}, &TfrmMain::PreviousSurahKey),
    Added(Entry::Command, "NextJuz1", kNextJuzCaption,
          {{{GDK_KEY_Page_Down, kAlt}, {GDK_KEY_KP_Page_Down, kAlt}}}, &TfrmMain::NextJuzKey),
    Added(Entry::Command, "PreviousJuz1", kPreviousJuzCaption,
          {{{GDK_KEY_Page_Up, kAlt}, {GDK_KEY_KP_Page_Up, kAlt}}}, &TfrmMain::PreviousJuzKey),
    Added(Entry::Command, "NextHizb1", kNextHizbCaption, {}, &TfrmMain::NextHizb1Click),
    Added(Entry::Command, "PreviousHizb1", kPreviousHizbCaption, {}, &TfrmMain::PreviousHizb1Click),
    Added(Entry::Command, "NextQuarter1", kNextQuarterCaption, {}, &TfrmMain::NextQuarter1Click),
    Added(Entry::Command, "PreviousQuarter1", kPreviousQuarterCaption, {}, &TfrmMain::PreviousQuarter1Click),
    Added(Entry::Submenu, "Hizb1", kHizbMenuCaption, {}, nullptr),
    Shipped(Entry::Menu, "Tools1", kToolsMenuLine),
    Shipped(Entry::Command, "Search1", kSearchMenuLine, {{{GDK_KEY_f, kControl}, {GDK_KEY_F, kControl}}},
            &TfrmMain::Search1Click),
    Shipped(Entry::Command, "Soundtranslation1", kSoundTranslationMenuLine, {}, &TfrmMain::Soundtranslation1Click),
    Shipped(Entry::Command, "GetRecitations1", kGetRecitationsLine, {}, &TfrmMain::GetRecitations1Click),
    Added(Entry::Menu, "Bookmarks1", kBookmarksMenuCaption, {}, nullptr),
    Added(Entry::Command, "Bookmark1", kBookmarkAyahCaption,
          {{{GDK_KEY_d, kControl}, {GDK_KEY_D, kControl}}}, &TfrmMain::Bookmark1Click),
    Added(Entry::Command, "Note1", kNoteAyahCaption,
          {{{GDK_KEY_n, kControl}, {GDK_KEY_N, kControl}}}, &TfrmMain::Note1Click),
    Added(Entry::Command, "ShowBookmarks1", kBookmarksWindowCaption,
          {{{GDK_KEY_b, kControl}, {GDK_KEY_B, kControl}}}, &TfrmMain::ShowBookmarks1Click),
    Added(Entry::Command, "SwitchPosition1", kSwitchPositionCaption,
          {{{GDK_KEY_p, kControl}, {GDK_KEY_P, kControl}}}, &TfrmMain::SwitchPosition1Click),
    Added(Entry::Command, "MissedWords1", kMissedWordsCaption, {}, &TfrmMain::MissedWords1Click),
    Added(Entry::Command, "ReadingPlan1", kReadingPlanCaption, {}, &TfrmMain::ReadingPlan1Click),
    Shipped(Entry::Menu, "Help1", kHelpMenuLine),
    Added(Entry::Command, "Shortcuts1", kKeyboardShortcutsCaption,
          {{{GDK_KEY_F1}, {GDK_KEY_question, kControl}}}, &TfrmMain::Shortcuts1Click),
    Shipped(Entry::Command, "About1", kAboutMenuLine, {}, &TfrmMain::About1Click),
    KeysAlone("NextPage", {{{GDK_KEY_Page_Down}, {GDK_KEY_KP_Page_Down}}}, &TfrmMain::NextPageKey, kNextPageText),
    KeysAlone("PreviousPage", {{{GDK_KEY_Page_Up}, {GDK_KEY_KP_Page_Up}}}, &TfrmMain::PreviousPageKey,
              kPreviousPageText),
    KeysAlone("NextAyah", {{{GDK_KEY_Left}, {GDK_KEY_KP_Left}, {GDK_KEY_Down}, {GDK_KEY_KP_Down}}},
              &TfrmMain::NextAyahKey, kNextAyahText),
    KeysAlone("PreviousAyah", {{{GDK_KEY_Right}, {GDK_KEY_KP_Right}, {GDK_KEY_Up}, {GDK_KEY_KP_Up}}},
              &TfrmMain::PreviousAyahKey, kPreviousAyahText),
    KeysAlone("LeaveFullscreen", {{{GDK_KEY_Escape}}}, &TfrmMain::LeaveFullscreenKey, kLeaveFullScreenText),
    KeysAlone("Slower", {{{GDK_KEY_bracketleft, kControl}}}, &TfrmMain::Slower1Click, kSlowerCaption),
    KeysAlone("Faster", {{{GDK_KEY_bracketright, kControl}}}, &TfrmMain::Faster1Click, kFasterCaption),
    KeysAlone("PageMenu", {{{GDK_KEY_Menu}}}, &TfrmMain::PageMenuKey, kPageMenuKeyText),
};
// clang-format on

}  // namespace

// The span takes its length from the array, so a new row reaches every caller without a count to
// update. Its views and pointers stay valid for the whole run.
std::span<const MainCommand> MainCommands() {
    return kCommands;
}

// The key value is compared exactly although Shift and the locks are ignored, so the table lists
// both cases of a letter. Ctrl+C with Caps Lock on arrives as GDK_KEY_C and meets the second chord
// of Copy1. Ctrl+Shift and the "=" key, where that types "+", arrives as GDK_KEY_plus and meets
// the first chord of ZoomIn1. Keypad keys have values of their own and are listed separately too.
bool ChordMatches(const Chord& chord, unsigned keyval, unsigned modifiers) {
    // An event's state also carries bits for Shift, the locks and pressed mouse buttons; the mask
    // drops them, or Caps Lock alone would stop every shortcut. Super and Meta are kept though no
    // chord here uses them, so that Super+F11 is not taken for F11.
    const unsigned held = modifiers & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);
    // Unused slots of a row hold keyval 0 with no modifiers, and without the first test an event
    // with keyval 0 would match the first such slot, in File1. The modifiers must be equal, not
    // merely present: Ctrl+Alt+F does not run the Ctrl+F search, and Ctrl+Space does not run the
    // plain Space of Pause1.
    return chord.keyval != 0 && chord.keyval == keyval && chord.modifiers == held;
}

std::string_view ShortcutTitleText(const MainCommand& command) {
    // The description wins because it covers all that the keys do: Pause1 has a caption for one
    // state, while its key also starts and resumes a run.
    if (!command.description.empty()) return command.description;
    // This comes before the caption since translations are looked up by textKey, and in Shipped
    // rows the two are taken from different texts.
    if (!command.textKey.empty()) return command.textKey;
    if (!command.caption.empty()) return command.caption;
    // Reached by rows with no text at all, such as the separator "N4", so the result is not empty
    // for any row in the table.
    return command.name;
}

// The same key can belong to several rows through its modifiers: Page Down alone finds NextPage,
// with Control NextSurah1 and with Alt NextJuz1. The pointer leads into the constant table, so the
// caller does not free it.
const MainCommand* CommandForKey(unsigned keyval, unsigned modifiers) {
    for (const MainCommand& command : kCommands) {
        for (const Chord& chord : command.keys) {
            // The first match in table order wins, so a chord given to two rows would run the
            // earlier one and leave the later without effect. Each row with keys also has a
            // handler, and a new one needs it too, as the row found here is meant to be run.
            if (ChordMatches(chord, keyval, modifiers)) return &command;
        }
    }
    // Null means that no row claims the key with these modifiers, so the caller has to test the
    // result before using it.
    return nullptr;
}

}  // namespace velmora
