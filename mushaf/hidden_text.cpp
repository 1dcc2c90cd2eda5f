// SPDX-License-Identifier: GPL-3.0-or-later
#include "mushaf/hidden_text.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int kWholeAyah = 0xFFFF;  // past any word number

WordPlace EndOf(int surah, int ayah) {
    return {surah, ayah, kWholeAyah};
}

// A sign stands at its ayah's end, or beside a word of it: up to it is the whole ayah.
WordPlace PlaceOf(const WordBox& box) {
    return box.IsSign() ? EndOf(box.surah, box.ayah) : WordPlace{box.surah, box.ayah, box.word};
}

WordPlace BeforeOf(int surah, int ayah) {
    return {surah, ayah, 0};
}

}  // namespace

void HiddenText::SetOptions(const HideOptions& options) {
    options_ = options;
    Rehide();
}

void HiddenText::Rehide() {
    revealed_ = {};
    if (!mark_) return;
    // What the mark shows as if it had just come there.
    const bool wholePage = options_.wholePage;
    if (!wholePage) {
        const bool hideMarked = (running_ && options_.revealAfter) || basmala_;
        revealed_ = hideMarked ? BeforeOf(mark_->surah, mark_->ayah) : EndOf(mark_->surah, mark_->ayah);
    }
}

void HiddenText::Reveal(WordPlace through) {
    revealed_ = std::max(revealed_, through);
}

void HiddenText::MarkMoved(int surah, int ayah, int page, bool running, bool basmala) {
    const WordPlace place = BeforeOf(surah, ayah);
    const bool pageChanged = page != page_;
    const bool forward = !mark_ || *mark_ < place;
    const bool back = mark_ && place < *mark_;
    // A reader who says each ayah first has it hidden when the recitation starts there.
    const bool runStarts = running && !running_;
    if (runStarts && options_.revealAfter) revealed_ = std::min(revealed_, place);
    mark_ = place;
    page_ = page;
    running_ = running;
    basmala_ = basmala;
    // The ayah a recitation begins shows from its start unless the reader is
    // to say it first; a mark that only moves shows its ayah (hiding from it)
    // or only what it passed (the whole page).
    const bool hideMarked = basmala || (running ? options_.revealAfter : options_.wholePage);
    const WordPlace target = hideMarked ? place : EndOf(surah, ayah);
    if (options_.wholePage) {
        if (pageChanged) {
            revealed_ = {};
            // A recitation coming onto the page still shows what it recites.
            if (running && !hideMarked) Reveal(target);
            return;
        }
        if (forward) Reveal(target);
        return;
    }
    if (back) {
        revealed_ = target;
    } else if (forward || pageChanged) {
        Reveal(target);
    }
}

void HiddenText::AyahFinished(int surah, int ayah) {
    Reveal(EndOf(surah, ayah));
}

bool HiddenText::RevealNextWord(std::span<const WordBox> page) {
    for (const WordBox& box : page) {
        if (IsHidden(box)) {
            Reveal(PlaceOf(box));
            return true;
        }
    }
    return false;
}

bool HiddenText::RevealRestOfAyah(std::span<const WordBox> page) {
    for (const WordBox& box : page) {
        if (IsHidden(box)) {
            Reveal(EndOf(box.surah, box.ayah));
            return true;
        }
    }
    return false;
}

void HiddenText::RevealThrough(const WordBox& box) {
    Reveal(PlaceOf(box));
}

bool HiddenText::IsHidden(const WordBox& box) const {
    if (!options_.on || box.IsSign() || (options_.cue && box.word == 1)) return false;
    return revealed_ < WordPlace{box.surah, box.ayah, box.word};
}

bool HiddenText::HidesAny(std::span<const WordBox> page) const {
    return std::any_of(page.begin(), page.end(), [&](const WordBox& box) { return IsHidden(box); });
}

const WordBox* HiddenText::HiddenWordAt(std::span<const WordBox> page, int x, int y) const {
    for (const WordBox& box : page) {
        if (box.Contains(x, y) && IsHidden(box)) return &box;
    }
    return nullptr;
}

}  // namespace velmora
