// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window's regions go when its size changes.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

inline constexpr int kDesignedClientWidth = 752;  // above it the page area grows
inline constexpr int kDesignedPageAreaWidth = 531;
inline constexpr int kDesignedPageAreaHeight = 492;
inline constexpr int kDesignedPanelHeight = 497;
inline constexpr int kDesignedMenuHeight = 26;  // the menu bar above the client area
inline constexpr int kPanelWidth = 212;
inline constexpr int kPanelGap = 10;          // client width − panel − gap is a wider page area
inline constexpr int kPanelOffset = 2;        // panel's left edge right of the page area
inline constexpr int kHeightThreshold = 455;  // above it the panel takes the client height
inline constexpr int kMinimumPanelHeight = 456;
inline constexpr int kMemoHeight = 91;
// A tall window gives the memo half of the height the page area does not
// need to keep its designed height, up to this: long ayahs such as 2:282
// show more of their translation, and the page keeps most of the window.
inline constexpr int kLargestMemoHeight = 240;
inline constexpr int kBottomMargin = 7;  // below the translation area, with the selector height
inline constexpr int kMemoGap = 2;       // between the memo and the selectors below it
inline constexpr int kLabelDrop = 4;     // a label sits this far below its selector's top
inline constexpr int kRightMargin =
    13;  // right to left: page area's right edge to Label1; txtTrans's least room at the row's end
inline constexpr int kLabelGap = 10;  // between a label and its selector
inline constexpr int kGroupGap = 30;  // between txtLang and Label2

// What the resize rule reads. Widths of the translation row's labels and
// selectors matter only for a right-to-left language.
struct LayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    bool minimised = false;
    int panelWidth = kPanelWidth;
    bool memoVisible = false;
    int memoHeight = kMemoHeight;
    int selectorHeight = 0;  // txtTrans's height as the toolkit draws it
    std::string_view layoutDirection;
    int pictureWidth = 0;
    int boxWidth = 0;  // ScrollBox1's width before this resize
    int label1Width = 0;
    int langWidth = 0;
    int label2Width = 0;
    int transWidth = 0;  // txtTrans's designed width
    // The width txtTrans's chosen name needs, and, left to right, where the
    // language placed it; 0 keeps the designed width.
    int transWanted = 0;
    int transLeft = 0;
};

// The translation row placed from the right edge of the page area.
struct TranslationRowLefts {
    int label1 = 0;
    int lang = 0;
    int label2 = 0;
    int trans = 0;

    friend bool operator==(const TranslationRowLefts&, const TranslationRowLefts&) = default;
};

struct RegionPlacement {
    int boxWidth = 0;
    int boxHeight = 0;
    int panelLeft = 0;
    int panelHeight = 0;
    int memoTop = 0;
    int memoWidth = 0;
    int memoHeight = kMemoHeight;
    // Wider than designed where the name needs it and the page area has room.
    int transWidth = 0;
    int transTop = 0;
    int langTop = 0;
    int label1Top = 0;
    int label2Top = 0;
    // Only for "rtl"; any other direction keeps the row where the language put it.
    std::optional<TranslationRowLefts> rowLefts;
};

struct WindowLayout {
    int imageLeft = 0;
    int imageTop = 0;
    // None while the window is minimised: only the picture is re-centred.
    std::optional<RegionPlacement> regions;
};

// The main window's resize rule. The page area keeps its designed width up
// to the designed client width and grows beyond it; the panel follows it at
// a fixed width; the translation area sits at the bottom of the left column
// and, while shown, ends the page area. The picture is centred first in the
// page area as it was, then in its new width. The memo keeps its designed
// height until the window is tall enough for the page area to keep its own
// above it; txtTrans takes the width its name needs where the row has room.
WindowLayout LayOutWindow(const LayoutInput& in);

// The player's Pause and Play buttons as designed.
inline constexpr int kPauseWidth = 76;
inline constexpr int kPlayWidth = 69;
inline constexpr int kPlayButtonGap = 10;
inline constexpr int kLeastPlayButtonGap = 4;

struct PlayButtonWidths {
    int pause = kPauseWidth;
    int play = kPlayWidth;
    int gap = kPlayButtonGap;  // from the Pause button's right edge to the Play button
};

// The two buttons' widths for captions that need `pauseNeeds` and `playNeeds`
// pixels: as designed while both fit; a caption that does not takes what the
// other can spare of its designed width, then what the gap between them can
// spare, so that the row and the panel keep their size.
PlayButtonWidths SharePlayButtons(int pauseNeeds, int playNeeds);

}  // namespace velmora
