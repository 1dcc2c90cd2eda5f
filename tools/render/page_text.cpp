// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_text.h"

namespace velmora::render {
namespace {

// Turns a layout line into drawable items: each word has its tanween code points replaced, is
// split at its no-break spaces, and its parts are marked as ornament or plain text, with or
// without a gap that may widen. LineItems drives the helpers, and nothing is kept between calls.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kRubElHizb = "\u06DE";

// The search resumes behind the inserted text, so a replacement is never replaced again. `from`
// must not be empty, since it would match without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Empty stretches are dropped, so leading, trailing or doubled no-break spaces give no empty part.
std::vector<std::string> SplitAtNoBreakSpaces(std::string_view word) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = word.find(kNoBreakSpace); at != std::string_view::npos;
         at = word.find(kNoBreakSpace, start)) {
        if (at > start) parts.emplace_back(word.substr(start, at - start));
        start = at + kNoBreakSpace.size();
    }
    if (start < word.size()) parts.emplace_back(word.substr(start));
    return parts;
}

}  // namespace

std::string WithOpenTanween(std::string_view text) {
    std::string out(text);
    ReplaceAll(out, "\u0657", "\u08F0");
    ReplaceAll(out, "\u065E", "\u08F1");
    ReplaceAll(out, "\u0656", "\u08F2");
    return out;
}

std::string AyahEndOrnament(std::string_view digits) {
    return "\u06DD" + std::string(digits);
}

std::vector<LineItem> LineItems(const layout::LayoutLine& line) {
    std::vector<LineItem> items;
    for (const layout::Word& word : line.words) {
        std::vector<std::string> parts = SplitAtNoBreakSpaces(WithOpenTanween(word.text));
        for (size_t i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            LineItem item{std::move(parts[i]), word.surah, word.ayah, false, false};
            // A word of a single part has no separate number to wrap, so it stays plain text even
            // when it ends an ayah.
            if (last && word.endsAyah && parts.size() > 1) {
                item.text = AyahEndOrnament(item.text);
                item.ornament = true;
            }
            item.ornament = item.ornament || item.text == kRubElHizb;
            item.stretchableGapAfter = last;
            items.push_back(std::move(item));
        }
    }
    if (!items.empty()) items.back().stretchableGapAfter = false;
    return items;
}

}  // namespace velmora::render
