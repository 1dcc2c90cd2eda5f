// SPDX-License-Identifier: GPL-3.0-or-later
// A library under the sound module's name that has none of its functions, as
// an older or foreign one would.
extern "C" int velmora_foreign_sound_module() {
    return 1;
}
