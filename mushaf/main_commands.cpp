// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/main_commands.h"

#include <gdk/gdk.h>

#include "mushaf/main_window.h"
#include "translation/text_lookup.h"

namespace velmora {
namespace {

constexpr unsigned kControl = GDK_CONTROL_MASK;

// A menu heading of the first table of texts: its caption is the shipped
// English line, its text the line's key.
constexpr MainCommand Menu(std::string_view name, std::size_t line) {
    return {Entry::Menu, name, EnglishShippedLine(line), EnglishLangLine(line)};
}

// The table in menu order. The arrows follow the Mushaf's reading direction:
// left and down go forward, right and up go back.
constexpr MainCommand kCommands[] = {
    Menu("File1", 43),
    {Entry::Command, "Play1", "&Play", {}, {{{GDK_KEY_space}, {GDK_KEY_KP_Space}}}, &TfrmMain::Play1Click},
    {Entry::Command, "Pause1", "Pa&use", {}, {}, &TfrmMain::Pause1Click},
    Menu("View1", 44),
    {Entry::Command, "Translation1", "Show &translation", {}, {}, &TfrmMain::Translation1Click},
    {Entry::Command,
     "Fullscreen1",
     kFullScreenCaption,
     kFullScreenCaption,
     {{{GDK_KEY_F11}}},
     &TfrmMain::Fullscreen1Click},
    {Entry::Toggle,
     "NightPalette1",
     kNightPaletteCaption,
     kNightPaletteCaption,
     {},
     &TfrmMain::NightPalette1Click},
    {Entry::Separator, "N2"},
    {Entry::Command,
     "ZoomIn1",
     kZoomInCaption,
     kZoomInCaption,
     {{{GDK_KEY_plus, kControl}, {GDK_KEY_equal, kControl}, {GDK_KEY_KP_Add, kControl}}},
     &TfrmMain::ZoomIn1Click},
    {Entry::Command,
     "ZoomOut1",
     kZoomOutCaption,
     kZoomOutCaption,
     {{{GDK_KEY_minus, kControl}, {GDK_KEY_KP_Subtract, kControl}}},
     &TfrmMain::ZoomOut1Click},
    {Entry::Command,
     "ActualSize1",
     kActualSizeCaption,
     kActualSizeCaption,
     {{{GDK_KEY_0, kControl}, {GDK_KEY_KP_0, kControl}}},
     &TfrmMain::ActualSize1Click},
    {Entry::Command, "FitWidth1", kFitWidthCaption, kFitWidthCaption, {}, &TfrmMain::FitWidth1Click},
    {Entry::Command, "FitHeight1", kFitHeightCaption, kFitHeightCaption, {}, &TfrmMain::FitHeight1Click},
    {Entry::Separator, "N1"},
    {Entry::Submenu, "Language1", EnglishShippedLine(45), EnglishLangLine(45)},
    Menu("Tools1", 46),
    {Entry::Command,
     "Search1",
     EnglishShippedLine(47),
     EnglishLangLine(47),
     {{{GDK_KEY_f, kControl}, {GDK_KEY_F, kControl}}},
     &TfrmMain::Search1Click},
    {Entry::Command,
     "Soundtranslation1",
     EnglishShippedLine(48),
     EnglishLangLine(48),
     {},
     &TfrmMain::Soundtranslation1Click},
    {Entry::Command,
     "GetRecitations1",
     EnglishShippedLine(kGetRecitationsLine),
     kGetRecitationsText,
     {},
     &TfrmMain::GetRecitations1Click},
    Menu("Help1", 49),
    {Entry::Command, "About1", EnglishShippedLine(50), EnglishLangLine(50), {}, &TfrmMain::About1Click},
    {Entry::Keys,
     "NextPage",
     {},
     {},
     {{{GDK_KEY_Page_Down}, {GDK_KEY_KP_Page_Down}}},
     &TfrmMain::NextPageKey},
    {Entry::Keys,
     "PreviousPage",
     {},
     {},
     {{{GDK_KEY_Page_Up}, {GDK_KEY_KP_Page_Up}}},
     &TfrmMain::PreviousPageKey},
    {Entry::Keys,
     "NextAyah",
     {},
     {},
     {{{GDK_KEY_Left}, {GDK_KEY_KP_Left}, {GDK_KEY_Down}, {GDK_KEY_KP_Down}}},
     &TfrmMain::NextAyahKey},
    {Entry::Keys,
     "PreviousAyah",
     {},
     {},
     {{{GDK_KEY_Right}, {GDK_KEY_KP_Right}, {GDK_KEY_Up}, {GDK_KEY_KP_Up}}},
     &TfrmMain::PreviousAyahKey},
};

}  // namespace

std::span<const MainCommand> MainCommands() {
    return kCommands;
}

bool ChordMatches(const Chord& chord, unsigned keyval, unsigned modifiers) {
    const unsigned held = modifiers & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);
    return chord.keyval != 0 && chord.keyval == keyval && chord.modifiers == held;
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
