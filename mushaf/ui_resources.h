// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' own pictures, compiled into the program under /velmora/UI.
#pragma once

namespace velmora {

// Makes the pictures available to resource lookups; safe to call repeatedly.
void RegisterUiResources();

}  // namespace velmora
