// SPDX-License-Identifier: GPL-3.0-or-later
// The reciter and spoken-translation lists filled again from the Audio folder
// (a download ended), keeping the choices in force.
#pragma once

#include <string>
#include <vector>

#include "player/reciters.h"

namespace velmora {

// The lists and choices as they stand before the refill.
struct AudioChoicesNow {
    std::string reciter;                // the reciter selector's text
    std::string chooserFirst;           // the chooser's first entry, "None" in the language in force
    int chooserIndex = -1;              // the chooser's entry, -1 for none
    std::string chooserText;            // and its text
    std::string reciterInForce;         // the player's reciter
    bool reciterHasRecordings = false;  // the player knows its recordings' extension
    bool playing = false;
};

// The names a new scan must offer even while a download fills their folders.
std::vector<std::string> KeptAudioFolders(const AudioChoicesNow& now,
                                          const std::string& soundTranslationName);

struct AudioChoices {
    std::vector<std::string> chooserItems;
    int chooserIndex = -1;  // -1: none chosen
    std::vector<std::string> reciters;
    int reciterIndex = -1;  // -1: none (the list is empty)
    // A first reciter, or one whose folder has just been filled, is taken up as
    // a choice would be; the one playing goes on undisturbed.
    bool takeUpReciter = false;
};

AudioChoices RefilledAudioChoices(const AudioFolders& folders, const AudioChoicesNow& now);

}  // namespace velmora
