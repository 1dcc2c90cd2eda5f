// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_names.h"

#include <glib.h>

#include <memory>
#include <stdexcept>

namespace velmora::corpus_gen {

// Builds the table of language names in a fixed code order. LanguageCodes sets that order and the
// length of the result, ParseNativeNames pulls pairs of code and native name out of JavaScript
// source with a regular expression, and LanguageNames joins the two. A few names held here take
// precedence over the parsed ones.
const std::vector<std::string>& LanguageCodes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> codes = {
        "ab", "aa", "af", "ak", "sq", "am", "ar", "an", "hy", "as", "av", "ae", "ay", "az", "bm", "ba", "eu",
        "be", "bn", "bh", "bi", "bs", "br", "bg", "my", "ca", "ch", "ce", "ny", "zh", "cv", "kw", "co", "cr",
        "hr", "cs", "da", "dv", "nl", "dz", "en", "eo", "et", "ee", "fo", "fj", "fi", "fr", "ff", "gl", "lg",
        "ka", "de", "el", "gn", "gu", "ht", "ha", "he", "hz", "hi", "ho", "hu", "is", "io", "ig", "id", "ia",
        "ie", "iu", "ik", "ga", "it", "ja", "jv", "kl", "kn", "kr", "ks", "kk", "km", "ki", "rw", "rn", "kv",
        "kg", "ko", "ku", "kj", "ky", "lo", "la", "lv", "li", "ln", "lt", "lu", "lb", "mk", "mg", "ms", "ml",
        "mt", "gv", "mr", "mh", "mn", "mi", "na", "nv", "ng", "ne", "nd", "se", "no", "nb", "nn", "ii", "oc",
        "oj", "cu", "or", "om", "os", "pa", "ps", "fa", "pl", "pt", "pi", "qu", "ro", "rm", "ru", "sm", "sg",
        "sa", "sc", "gd", "sr", "sn", "sd", "si", "sk", "sl", "so", "nr", "st", "es", "su", "sw", "ss", "sv",
        "tl", "ty", "tg", "ta", "tt", "te", "th", "bo", "ti", "to", "ts", "tn", "tr", "tk", "tw", "ug", "uk",
        "ur", "uz", "ve", "vi", "vk", "vo", "wa", "cy", "fy", "wo", "xh", "yi", "yo", "za", "zu",
    };
    return codes;
}

std::map<std::string, std::string> ParseNativeNames(std::string_view dataModule) {
    // Group 1 is the code and group 4 the native name. Groups 2 and 3 hold the opening quotes, and
    // the back-references demand the same quote at the end, so a double-quoted name may contain an
    // apostrophe.
    std::unique_ptr<GRegex, decltype(&g_regex_unref)> entry(
        g_regex_new(
            R"(\b([a-z]{2}):\s*\{\s*name:\s*(['"])(?:(?!\2).)*\2,\s*nativeName:\s*(['"])((?:(?!\3).)*)\3)",
            G_REGEX_OPTIMIZE, GRegexMatchFlags(0), nullptr),
        g_regex_unref);
    std::map<std::string, std::string> names;
    // GLib needs a terminated string, which a view does not promise, and the match info points
    // into this copy, so the copy must outlive the loop.
    const std::string text(dataModule);
    GMatchInfo* raw = nullptr;
    // The match info is set even when nothing matches, so it is owned and freed in both cases; the
    // result is then an empty map.
    g_regex_match(entry.get(), text.c_str(), GRegexMatchFlags(0), &raw);
    std::unique_ptr<GMatchInfo, decltype(&g_match_info_free)> match(raw, g_match_info_free);
    while (g_match_info_matches(match.get())) {
        std::unique_ptr<gchar, decltype(&g_free)> code(g_match_info_fetch(match.get(), 1), g_free);
        std::unique_ptr<gchar, decltype(&g_free)> name(g_match_info_fetch(match.get(), 4), g_free);
        // emplace keeps the first name if a code turns up again.
        names.emplace(code.get(), name.get());
        g_match_info_next(match.get(), nullptr);
    }
    return names;
}

std::vector<std::string> LanguageNames(const std::map<std::string, std::string>& nativeNames) {
    // Our own choices where the table differs from the package or goes beyond it:
    // "ie" is listed as "Interlingua" like "ia"; "bh" and "vk" are not in the package.
    static const std::map<std::string, std::string> ownNames = {
        {"ie", "Interlingua"},
        {"bh", "भोजपुरी"},
        {"vk", "Vlaams"},
    };
    std::vector<std::string> names;
    for (const std::string& code : LanguageCodes()) {
        // Looked up first, so "ie" gets the name given here even when the package has one of its
        // own.
        if (const auto own = ownNames.find(code); own != ownNames.end()) {
            names.push_back(own->second);
        } else if (const auto found = nativeNames.find(code); found != nativeNames.end()) {
            names.push_back(found->second);
        } else {
            // Skipping the code instead would shift the later names against their codes, as the
            // two lists are matched by index.
            throw std::runtime_error("no name for language code " + code);
        }
    }
    return names;
}

}  // namespace velmora::corpus_gen
