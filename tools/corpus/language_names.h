// SPDX-License-Identifier: GPL-3.0-or-later
// The two language tables: codes in the program's order and each language's own name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::corpus_gen {

// The 185 two-letter codes, in table order.
const std::vector<std::string>& LanguageCodes();

// Reads the native names out of the ISO 639-1 package's data module, which
// is an object literal of entries `xx: { name: '...', nativeName: '...' }`.
std::map<std::string, std::string> ParseNativeNames(std::string_view dataModule);

// The name of each code of LanguageCodes(), from the package's names, the
// program's own corrections and the codes the package does not have.
// Throws std::runtime_error for a code without a name.
std::vector<std::string> LanguageNames(const std::map<std::string, std::string>& nativeNames);

}  // namespace velmora::corpus_gen
