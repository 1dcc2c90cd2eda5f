// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_lookup.h"

#include <algorithm>
#include <vector>

#include "translation/user_files.h"

namespace velmora {
namespace {

constexpr std::size_t kDirectionLine = 0;
constexpr std::size_t kLastSingleKey = 60;
constexpr std::size_t kTitleLine = 65;
constexpr std::size_t kLongestInterfaceText = 300;

// A key that appeared twice would make its second line unreachable.
constexpr bool KeysAreDistinct() {
    for (std::size_t i = 0; i < kShippedLangLineCount; ++i) {
        for (std::size_t j = i + 1; j < kShippedLangLineCount; ++j) {
            if (EnglishLangLine(i) == EnglishLangLine(j)) return false;
        }
        if (EnglishLangLine(i) == kTranslatorCredit || EnglishLangLine(i) == kAboutNotice ||
            EnglishLangLine(i) == kHafsAboutNotice)
            return false;
    }
    return true;
}
static_assert(KeysAreDistinct());
static_assert(kTranslatorCredit.find(text_lookup_detail::kPairBreak) != std::string_view::npos);
static_assert(kAboutNotice.find(text_lookup_detail::kPairBreak) != std::string_view::npos);
static_assert(text_lookup_detail::FirstOfPair(kHafsAboutNotice) ==
              text_lookup_detail::FirstOfPair(kAboutNotice));
static_assert(text_lookup_detail::SecondOfPair(kHafsAboutNotice) == kHafsPagesText);

}  // namespace

std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool mark = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t n = mark ? static_cast<std::size_t>(text[i + 1] - '1') : given.size();
        if (n < given.size()) {
            filled += given[n];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

std::string WithoutAccessKeys(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

std::string CopyFrom(std::string_view text, int position) {
    if (position < 1) return std::string(text);
    const auto start = static_cast<std::size_t>(position - 1);
    if (start >= text.size()) return {};
    return std::string(text.substr(start));
}

std::optional<std::string> InterfaceTexts::LoadLanguage(std::string_view languageDir, std::string_view name) {
    std::string path(languageDir);
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(name).append("/lang.txt");

    const Outcome<UserText> file = ReadUserText(path);
    if (!file) {
        return "The interface language \"" + ShownText(name) + "\" could not be loaded: the file \"" +
               ShownText(path) + "\" cannot be read (" + file.error + ").";
    }
    lines_ = SplitLines(file.value->text);
    // An interface text of thousands of characters is no caption, and laying
    // it out would hold up the window. Line 0 is only read at its end.
    for (std::size_t k = 1; k < std::min(lines_->size(), kShippedLangLineCount); ++k) {
        (*lines_)[k] = CutForDisplay((*lines_)[k], kLongestInterfaceText);
    }
    loadedFileWasUtf8_ = file.value->wasUtf8;
    currentLanguage_ = name;
    return std::nullopt;
}

std::string InterfaceTexts::Line(std::size_t index) const {
    // A lang.txt written for fewer texts than the program has simply lacks
    // the last ones; they read as empty so that the English text shows.
    return index < lines_->size() ? (*lines_)[index] : std::string();
}

std::string_view AboutNoticeOfThisBuild() {
#ifdef VELMORA_PAGES_IN_KFGQPC_HAFS
    return kHafsAboutNotice;
#else
    return kAboutNotice;
#endif
}

std::string InterfaceTexts::TranslateText(std::string_view text) const {
    // The first language is loaded late in start-up; until then the English
    // interface stands as designed.
    if (!lines_) return std::string(text);

    std::string result;
    if (text == kEnglishLangLines[kDirectionLine]) {
        // Only the last three bytes count, so a byte-order mark before them is ignored.
        const std::string direction = Line(kDirectionLine);
        result = CopyFrom(direction, static_cast<int>(direction.size()) - 2);
    } else if (text == kTranslatorCredit) {
        result = Line(61) + "\r\n" + Line(62);
    } else if (text == kAboutNotice) {
        result = Line(63) + "\r\n" + Line(64);
    } else if (text == kHafsAboutNotice) {
        result = Line(63) + "\r\n" + TranslateText(kHafsPagesText);
    } else if (text == kEnglishLangLines[kTitleLine]) {
        result = Line(kTitleLine);
    } else {
        for (std::size_t k = 1; k <= kLastSingleKey; ++k) {
            if (text == kEnglishLangLines[k]) {
                result = Line(k);
                break;
            }
        }
        for (std::size_t k = kLangLineCount; result.empty() && k < kShippedLangLineCount; ++k) {
            if (text == EnglishLangLine(k)) result = Line(k);
        }
    }
    return result.empty() ? std::string(text) : result;
}

}  // namespace velmora
