// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/audio_choices.h"

#include "mushaf/start_settings.h"

namespace velmora {

// Carries the choices in force over to freshly scanned folders: one function names the folders a
// scan has to keep, the other rebuilds both lists and looks the former choices up by name, as
// their positions may have moved.
std::vector<std::string> KeptAudioFolders(const AudioChoicesNow& now,
                                          const std::string& soundTranslationName) {
    return {now.reciter, now.chooserIndex > 0 ? now.chooserText : "", soundTranslationName};
}

AudioChoices RefilledAudioChoices(const AudioFolders& folders, const AudioChoicesNow& now) {
    AudioChoices c;
    c.chooserItems = {now.chooserFirst};
    c.chooserItems.insert(c.chooserItems.end(), folders.translations.begin(), folders.translations.end());
    if (now.chooserIndex == 0) {
        c.chooserIndex = 0;
    } else if (now.chooserIndex > 0) {
        c.chooserIndex = IndexIgnoringCase(c.chooserItems, now.chooserText);
    }
    c.reciters = folders.reciters;
    if (const auto reciter = SelectReciter(c.reciters, now.reciter))
        c.reciterIndex = static_cast<int>(*reciter);
    const std::string chosen = c.reciterIndex >= 0 ? c.reciters[static_cast<size_t>(c.reciterIndex)] : "";
    // The same reciter found again is taken up only if it had no recordings and nothing plays; a
    // different one is taken up even during playback.
    c.takeUpReciter = chosen != now.reciterInForce || (!now.reciterHasRecordings && !now.playing);
    return c;
}

}  // namespace velmora
