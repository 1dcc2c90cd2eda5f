// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/shortcuts.h"

#include <gdk/gdk.h>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

// Turns a key press into a shortcut and steps page or ayah numbers within their bounds.
// ShortcutForKey only names the action; NeighbourPage and NeighbourAyah work out the number a step
// leads to. Nothing here keeps state, and each function answers nullopt when there is nothing to
// do, so a caller has to test the result before using it.
constexpr int kPageCount = 604;

}  // namespace

std::optional<Shortcut> ShortcutForKey(unsigned keyval, unsigned modifiers) {
    // Shift and the lock keys change nothing (Shift makes "+" of "=" on many
    // keyboards); Control goes with F and the zoom keys only.
    const unsigned held = modifiers & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);
    // An exact match, not a bit test: Control held together with Alt, Super or Meta fails here and
    // gets nullopt below.
    if (held == GDK_CONTROL_MASK) {
        switch (keyval) {
            case GDK_KEY_f:
            case GDK_KEY_F:
                return Shortcut::Search;
            case GDK_KEY_plus:
            case GDK_KEY_equal:
            case GDK_KEY_KP_Add:
                return Shortcut::ZoomIn;
            case GDK_KEY_minus:
            case GDK_KEY_KP_Subtract:
                return Shortcut::ZoomOut;
            case GDK_KEY_0:
            case GDK_KEY_KP_0:
                return Shortcut::ActualSize;
            default:
                return std::nullopt;
        }
    }
    if (held != 0) return std::nullopt;
    switch (keyval) {
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            return Shortcut::NextPage;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            return Shortcut::PreviousPage;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return Shortcut::NextAyah;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return Shortcut::PreviousAyah;
        case GDK_KEY_space:
        case GDK_KEY_KP_Space:
            return Shortcut::PlayStop;
        case GDK_KEY_F11:
            return Shortcut::FullScreen;
        default:
            return std::nullopt;
    }
}

std::optional<int> NeighbourPage(int page, int step) {
    const int next = page + step;
    // Page 604 with step 1 gives 605, and page 1 with step -1 gives 0; both yield none.
    if (next < 1 || next > kPageCount) return std::nullopt;
    return next;
}

std::optional<int> NeighbourAyah(int ayahIndex, bool basmalaMarked, int step) {
    // A marked basmala makes a forward step stay on ayahIndex: 8 gives 8, not 9. A step back still
    // subtracts, giving 7.
    const int next = basmalaMarked && step > 0 ? ayahIndex : ayahIndex + step;
    if (next < 1 || next > kAyahCount) return std::nullopt;
    return next;
}

}  // namespace velmora
