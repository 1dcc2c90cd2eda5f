// SPDX-License-Identifier: GPL-3.0-or-later
// The interface language a first start takes from the desktop session: the
// LANGUAGE list and the LANG locale, matched against the language folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The language part of a locale name: the letters before its first "_", "."
// or "@" ("fr" of "fr_FR.UTF-8", "sr" of "sr@latin").
std::string_view LocaleLanguagePart(std::string_view locale);

// The folder to start in when no language is remembered. Each name of
// `languageList` (LANGUAGE: colon-separated, first match wins) and then
// `lang` (LANG) is tried in turn: a folder of exactly that name, else the
// folder named by its language part. When nothing matches, `lang` is given
// back unchanged, so that the usual fallback to "en" follows.
std::string DesktopLanguage(const std::vector<std::string>& folders, std::string_view languageList,
                            std::string_view lang);

}  // namespace velmora
