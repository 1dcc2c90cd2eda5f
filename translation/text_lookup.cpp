// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_lookup.h"

#include <glib.h>

#include <memory>

namespace velmora {
namespace {

constexpr std::size_t kDirectionLine = 0;
constexpr std::size_t kLastSingleKey = 60;
constexpr std::size_t kTitleLine = 65;

// A key that appeared twice would make its second line unreachable.
constexpr bool KeysAreDistinct() {
    for (std::size_t i = 0; i < kShippedLangLineCount; ++i) {
        for (std::size_t j = i + 1; j < kShippedLangLineCount; ++j) {
            if (EnglishLangLine(i) == EnglishLangLine(j)) return false;
        }
        if (EnglishLangLine(i) == kTranslatorCredit || EnglishLangLine(i) == kAboutNotice) return false;
    }
    return true;
}
static_assert(KeysAreDistinct());
static_assert(kTranslatorCredit.find(text_lookup_detail::kPairBreak) != std::string_view::npos);
static_assert(kAboutNotice.find(text_lookup_detail::kPairBreak) != std::string_view::npos);

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

}  // namespace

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

    gchar* data = nullptr;
    gsize length = 0;
    GError* rawError = nullptr;
    if (!g_file_get_contents(path.c_str(), &data, &length, &rawError)) {
        const std::unique_ptr<GError, ErrorFree> error(rawError);
        return "The interface language \"" + std::string(name) + "\" could not be loaded: " + error->message;
    }
    const std::unique_ptr<gchar, decltype(&g_free)> owned(data, &g_free);
    lines_ = SplitLines(std::string_view(data, length));
    currentLanguage_ = name;
    return std::nullopt;
}

std::string InterfaceTexts::Line(std::size_t index) const {
    // A lang.txt written for fewer texts than the program has simply lacks
    // the last ones; they read as empty so that the English text shows.
    return index < lines_->size() ? (*lines_)[index] : std::string();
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
