// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_text.h"

namespace velmora::render {
namespace {

// Splits a layout line into items to be shaped, in reading order, and settles which gaps may
// widen. LineItems passes each word through PrintedForm, wraps an ayah's number in its ornament,
// and then closes gaps beside signs, reaching back to the item before where needed.
constexpr std::string_view kRoundSukun = "\u0652";
constexpr std::string_view kPrintedSukun = "\u06E1";

}  // namespace

std::string PrintedForm(std::string_view text) {
    std::string out(text);
    for (size_t at = out.find(kRoundSukun); at != std::string::npos; at = out.find(kRoundSukun, at)) {
        // The search resumes at the replacement, which does not contain the round sukun, so the
        // loop moves on.
        out.replace(at, kRoundSukun.size(), kPrintedSukun);
    }
    return out;
}

std::string AyahEndOrnament(std::string_view digits) {
    return std::string(kAyahEnd) + std::string(digits);
}

std::vector<LineItem> LineItems(const layout::LayoutLine& line) {
    std::vector<LineItem> items;
    for (const layout::Word& word : line.words) {
        LineItem item{PrintedForm(word.text), word.surah, word.ayah, false, true, items.empty()};
        if (word.endsAyah) item.text = AyahEndOrnament(item.text);
        // Compared after the ornament is built.
        item.ornament = word.endsAyah || item.text == kRubElHizb || item.text == kSajdah;
        // An ayah's end and the sajdah sign keep to the word before them, the
        // rub-el-hizb sign to the word after it.
        if (!items.empty() && (word.endsAyah || item.text == kSajdah))
            items.back().stretchableGapAfter = false;
        if (item.text == kRubElHizb) item.stretchableGapAfter = false;
        items.push_back(std::move(item));
    }
    if (!items.empty()) items.back().stretchableGapAfter = false;
    return items;
}

}  // namespace velmora::render
