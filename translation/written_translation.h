// SPDX-License-Identifier: GPL-3.0-or-later
// The written translations in the Translation folder: which languages there
// are, what each language's properties.txt offers, and the line shown for the
// marked ayah. The main window's txtLang, txtTrans and txtTranslation call in
// here; nothing here touches a widget.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/line_list.h"
#include "translation/user_files.h"

namespace velmora {

enum class TextDirection { LeftToRight, RightToLeft };

// The texts of txtLang at start-up, in folder-listing order: for each folder
// of translationDir (hidden names skipped), LanguageNameOf(folder) when the
// folder name is a code, otherwise the folder name itself.
std::vector<std::string> TranslationLanguageTexts(const CorpusTables& tables,
                                                  const std::string& translationDir);

// The language folder behind a text of txtLang: LanguageCodeOf(text) when the
// text is a language name, otherwise the text. So "English" leads to "en"
// even when the folder on disk was "EN", and "Interlingua" always to "ia".
std::string TranslationFolderOf(const CorpusTables& tables, std::string_view languageText);

// The language folder of translationDir for the interface language in force
// (the name of its Language folder, empty while the built-in English texts
// serve): looked for as TranslationFolderOf looks, "en" for the built-in texts.
std::string TranslationFolderOfInterface(const CorpusTables& tables, std::string_view interfaceLanguage);

// Line 2 of properties.txt when it is exactly "ltr" or "rtl"; none otherwise,
// and the memo then keeps the direction it has.
std::optional<TextDirection> TranslationDirectionOf(const LineList& properties);

// The entries of txtTrans: lines 3, 5, 7, ... sorted without regard to letter
// case by the user's locale collation; duplicates stay, and names that compare
// equal keep their order in the file.
std::vector<std::string> SortedTranslationNames(const LineList& properties);

// The line after the first line (from line 1) that equals name without regard
// to letter case; none when no line matches or the match is the last line.
std::optional<std::string> TranslationFileNameOf(const LineList& properties, std::string_view name);

// A file name from properties.txt may only name a file inside its language
// folder: not empty, not absolute, no ".." component and no NUL byte. Packs are
// downloaded from anywhere, so this is checked before anything is opened.
bool IsPlainRelativePath(std::string_view fileName);

// What txtLangChange applies once the language's properties.txt is read.
struct TranslationLanguage {
    std::string folder;                      // the language folder that was read
    LineList properties;                     // the new TranslationProperties
    std::optional<TextDirection> direction;  // none: leave the memo's direction alone
    std::vector<std::string> names;          // the entries of txtTrans, in order
    // Set when properties.txt is not UTF-8. The names stay as the file has
    // them, since they are matched against it and against the settings; the
    // selector shows them repaired.
    std::optional<std::string> notice;
};

// txtLangChange steps 3 to 5 for the text shown in txtLang (the caller has
// already stopped on an empty text and emptied txtTrans). A properties.txt
// that is missing, cannot be read or has fewer than two lines is a failure
// whose message names the file looked for; the caller keeps
// TranslationProperties, TranslationList and the memo as they are.
Outcome<TranslationLanguage> LoadTranslationLanguage(const CorpusTables& tables,
                                                     const std::string& translationDir,
                                                     std::string_view languageText);

// A translation file as the memo shows it.
struct TranslationFile {
    LineList lines;                     // one per ayah; repaired where the file is not UTF-8 (ShownText)
    std::optional<std::string> notice;  // set when the file is not UTF-8
};

// txtTransChange steps 2 and 3: the lines of the translation called name in the
// language folder whose properties are given. Each failure has its own message
// naming the file: no file line after the name, a file name that leaves the
// language folder, a translation file that cannot be read. On failure the
// caller keeps TranslationList and the memo as they are.
Outcome<TranslationFile> LoadTranslationFile(const std::string& translationDir, std::string_view folder,
                                             const LineList& properties, std::string_view name);

// The longest translation line the memo shows, in characters; a longer one is
// cut with "…" so that laying it out does not hold up the window.
inline constexpr std::size_t kLongestShownTranslation = 20000;

// The memo's text for the marked ayah: when the translation has at least
// ayahIndex lines, line 1 in the basmala case and line ayahIndex otherwise;
// empty when it has fewer. Cut to kLongestShownTranslation characters.
std::string TranslationLineOf(const LineList& translation, int ayahIndex, bool basmala);

// Translation1Click: whether the translation area is to be shown, and the
// English key of the menu caption that goes with it (pass it through
// TranslateText).
struct TranslationAreaToggle {
    bool show;
    std::string_view captionKey;
};
TranslationAreaToggle ToggleTranslationArea(bool memoVisible);

}  // namespace velmora
