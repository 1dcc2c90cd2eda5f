// SPDX-License-Identifier: GPL-3.0-or-later
// Hiding the text to recite it from memory: which words of the page stay
// hidden, and how the reader, the mark and the recitation reveal them.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>

#include "render/word_box_table.h"

namespace velmora {

using layout::WordBox;

struct HideOptions {
    bool on = false;
    // The whole page hidden, the marked ayah too; otherwise what follows the
    // marked ayah.
    bool wholePage = false;
    // The first word of each hidden ayah stays, as a cue.
    bool cue = false;
    // During a recitation an ayah is revealed when it has been recited (the
    // reader says it first); otherwise as it begins.
    bool revealAfter = false;
    friend bool operator==(const HideOptions&, const HideOptions&) = default;
};

// A word's place in the Mushaf: surah, ayah, the word's number in its ayah.
struct WordPlace {
    int surah = 0;
    int ayah = 0;
    int word = 0;
    friend auto operator<=>(const WordPlace&, const WordPlace&) = default;
};

class HiddenText {
public:
    const HideOptions& Options() const { return options_; }
    // Turning hiding on, or changing how, hides again from the mark as the
    // options say.
    void SetOptions(const HideOptions& options);

    // The mark has come to surah:ayah on page `page` (with `basmala`, the
    // basmala before it); `running` while a recitation marks the ayah it
    // begins. Moving forward reveals what the mark passes; moving back (or,
    // for the whole page, to another page) hides again what follows.
    void MarkMoved(int surah, int ayah, int page, bool running, bool basmala = false);
    // The recitation has finished an ayah.
    void AyahFinished(int surah, int ayah);

    // The next hidden word of the page (boxes in reading order), or all the
    // rest of the ayah it belongs to; false when nothing on the page was hidden.
    bool RevealNextWord(std::span<const WordBox> page);
    bool RevealRestOfAyah(std::span<const WordBox> page);
    // Reveals everything up to and including the word.
    void RevealThrough(const WordBox& box);

    bool IsHidden(const WordBox& box) const;
    // Whether any box of the page is hidden.
    bool HidesAny(std::span<const WordBox> page) const;
    // The hidden word at picture pixel (x, y), if any.
    const WordBox* HiddenWordAt(std::span<const WordBox> page, int x, int y) const;

private:
    void Reveal(WordPlace through);
    void Rehide();

    HideOptions options_;
    // Everything up to here shows.
    WordPlace revealed_;
    std::optional<WordPlace> mark_;  // the marked ayah, word 0
    int page_ = 0;
    bool running_ = false;
    bool basmala_ = false;
};

}  // namespace velmora
