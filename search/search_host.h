// SPDX-License-Identifier: GPL-3.0-or-later
// What the search window needs of the main window, and nothing more, so the
// window can be built and tested without the rest of the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/line_list.h"
#include "translation/user_files.h"

namespace velmora {

class SearchHost {
public:
    virtual ~SearchHost() = default;

    // The corpus tables, loaded for the whole run.
    virtual const CorpusTables& Tables() const = 0;

    // The items of the surah selector ("1- name" to "114- name") in the
    // interface language in force; the surah nodes take their names from them.
    virtual const std::vector<std::string>& SurahSelectorItems() const = 0;

    // An interface text in the language in force.
    virtual std::string TranslateText(std::string_view text) const = 0;

    // The written translation shown in the main window, line i for AyahIndex
    // i + 1; empty when none is chosen. And whether it reads right to left.
    virtual const LineList& TranslationLines() const = 0;
    virtual bool TranslationReadsRightToLeft() const = 0;
    // The name of that translation, as its selector shows it; empty when none is chosen.
    virtual std::string TranslationName() const = 0;

    // The other written translations in the interface language, by name in
    // their selector's order, which the reader may search without showing
    // them; the shown translation is not among them.
    virtual std::vector<std::string> InterfaceLanguageTranslations() const = 0;

    // One of those translations read for searching; what the main window
    // shows does not change. A failure names the file.
    struct SearchedTranslation {
        LineList lines;  // line i for AyahIndex i + 1
        bool rightToLeft = false;
    };
    virtual Outcome<SearchedTranslation> ReadTranslation(std::string_view name) const = 0;

    // The person's notes, line i for AyahIndex i + 1, each on one line; empty
    // lines for ayahs without one, or none at all when nothing is noted.
    virtual LineList NoteLines() const { return {}; }
    // Whether there is a note to search: only then is the scope offered.
    virtual bool HasNotes() const { return false; }

    // Shows the main window and goes to the ayah: marks it, or restarts a
    // running recitation there.
    virtual void OpenAyah(int surah, int ayah) = 0;
};

}  // namespace velmora
