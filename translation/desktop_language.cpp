// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/desktop_language.h"

#include <algorithm>
#include <optional>

namespace velmora {
namespace {

// Picks the starting language folder. DesktopLanguage hands each name of the list, then lang, to
// FolderFor, which tries the whole name before the part LocaleLanguagePart leaves. An earlier
// name's language part beats a later exact match: with folders "pt" and "de", "pt_BR:de" gives
// "pt".
std::optional<std::string> FolderFor(const std::vector<std::string>& folders, std::string_view locale) {
    if (locale.empty()) return std::nullopt;
    const auto named = [&folders](std::string_view name) -> std::optional<std::string> {
        if (name.empty()) return std::nullopt;
        const auto found = std::find(folders.begin(), folders.end(), name);
        if (found == folders.end()) return std::nullopt;
        return *found;
    };
    if (auto exact = named(locale)) return exact;
    return named(LocaleLanguagePart(locale));
}

}  // namespace

std::string_view LocaleLanguagePart(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string DesktopLanguage(const std::vector<std::string>& folders, std::string_view languageList,
                            std::string_view lang) {
    while (!languageList.empty()) {
        const size_t colon = languageList.find(':');
        if (auto folder = FolderFor(folders, languageList.substr(0, colon))) return *folder;
        // Without a colon the entry just tried was the last, so the list is emptied to end the
        // loop.
        languageList = colon == std::string_view::npos ? std::string_view{} : languageList.substr(colon + 1);
    }
    if (auto folder = FolderFor(folders, lang)) return *folder;
    return std::string(lang);
}

}  // namespace velmora
