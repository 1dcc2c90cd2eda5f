// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' designed look, as a style sheet for the whole screen.
#pragma once

namespace velmora {

// Gives the screen the program's style sheet; the windows take it by their
// style classes. Once is enough; later calls do nothing.
void AddWindowStyle();
// The style again at the desktop's text scale and font as they are now.
void FollowDesktopText();

}  // namespace velmora
