// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_commands.h"

#include <gdk/gdk.h>

#include "mushaf/main_window.h"
#include "translation/text_lookup.h"

namespace velmora {
namespace {

constexpr unsigned kControl = GDK_CONTROL_MASK;

using Keys = std::array<Chord, 4>;
using Handler = void (TfrmMain::*)();

// An entry of the menus' lines: its caption is the shipped English line, with
// its access key, its text the line's key.
constexpr MainCommand Shipped(Entry entry, std::string_view name, std::size_t line, Keys keys = {},
                              Handler handler = nullptr) {
    return {entry, name, EnglishShippedLine(line), EnglishLangLine(line), keys, handler};
}

// An item added later, whose text is its caption.
constexpr MainCommand Added(Entry entry, std::string_view name, std::string_view caption, Keys keys,
                            Handler handler) {
    return {entry, name, caption, caption, keys, handler};
}

// An item whose caption follows the state, set where the state changes.
constexpr MainCommand Stateful(std::string_view name, std::string_view caption, Keys keys, Handler handler,
                               std::string_view description = {}) {
    return {Entry::Command, name, caption, {}, keys, handler, description};
}

constexpr MainCommand KeysAlone(std::string_view name, Keys keys, Handler handler,
                                std::string_view description = {}) {
    return {Entry::Keys, name, {}, {}, keys, handler, description};
}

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
    Separator("N3"),
    Added(Entry::Command, "Quit1", kQuitCaption, {{{GDK_KEY_q, kControl}, {GDK_KEY_Q, kControl}}},
          &TfrmMain::Quit1Click),
    Shipped(Entry::Menu, "View1", kViewMenuLine),
    Stateful("Translation1", "Show &translation", {}, &TfrmMain::Translation1Click),
    Added(Entry::Command, "Fullscreen1", kFullScreenCaption, {{{GDK_KEY_F11}}}, &TfrmMain::Fullscreen1Click),
    Added(Entry::Toggle, "NightPalette1", kNightPaletteCaption, {}, &TfrmMain::NightPalette1Click),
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
    Shipped(Entry::Menu, "Tools1", kToolsMenuLine),
    Shipped(Entry::Command, "Search1", kSearchMenuLine, {{{GDK_KEY_f, kControl}, {GDK_KEY_F, kControl}}},
            &TfrmMain::Search1Click),
    Shipped(Entry::Command, "Soundtranslation1", kSoundTranslationMenuLine, {}, &TfrmMain::Soundtranslation1Click),
    Shipped(Entry::Command, "GetRecitations1", kGetRecitationsLine, {}, &TfrmMain::GetRecitations1Click),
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
};
// clang-format on

}  // namespace

std::span<const MainCommand> MainCommands() {
    return kCommands;
}

bool ChordMatches(const Chord& chord, unsigned keyval, unsigned modifiers) {
    const unsigned held = modifiers & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);
    return chord.keyval != 0 && chord.keyval == keyval && chord.modifiers == held;
}

std::string_view ShortcutTitleText(const MainCommand& command) {
    if (!command.description.empty()) return command.description;
    if (!command.textKey.empty()) return command.textKey;
    if (!command.caption.empty()) return command.caption;
    return command.name;
}

const MainCommand* CommandForKey(unsigned keyval, unsigned modifiers) {
    for (const MainCommand& command : kCommands) {
        for (const Chord& chord : command.keys) {
            if (ChordMatches(chord, keyval, modifiers)) return &command;
        }
    }
    return nullptr;
}

}  // namespace velmora
