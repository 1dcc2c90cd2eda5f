// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/missed_words_window.h"

#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "widgets/escape_hides.h"
#include "widgets/reading_direction.h"

namespace velmora {

// Shows the marked words and the ayahs they belong to as two ranked lists on tabs, and opens the
// ayah of an activated row through the host. Refill reads the marks from the store, ranks them
// into shownWords_ and shownAyahs_ and copies each into its list model in the same order, so a row
// number is also an index into the vector. The constructor builds the columns, then calls
// ApplyLanguage, which titles them by number and ends in Refill; the host's functions must
// therefore work from the start.
TfrmMissedWords::TfrmMissedWords(BookmarksHost host) : host_(std::move(host)) {
    set_default_size(520, 440);
    set_border_width(8);
    add(outer_);
    lblEmpty.set_line_wrap(true);
    lblEmpty.set_xalign(0);
    outer_.pack_start(lblEmpty, Gtk::PACK_SHRINK);
    // Builds either tab from the same column record. The place column takes the spare width and
    // cuts long names at the end.
    const auto build = [this](Gtk::TreeView& list, const Glib::RefPtr<Gtk::ListStore>& model,
                              Gtk::ScrolledWindow& scroll, Gtk::Label& tab, bool byAyah) {
        list.set_model(model);
        auto* place = Gtk::make_managed<Gtk::TreeViewColumn>();
        auto* placeCell = Gtk::make_managed<Gtk::CellRendererText>();
        placeCell->property_ellipsize() = Pango::ELLIPSIZE_END;
        place->pack_start(*placeCell, true);
        place->add_attribute(placeCell->property_text(), columns_.place);
        place->set_expand(true);
        place->set_resizable(true);
        list.append_column(*place);
        // The titles stay empty here because ApplyLanguage sets them, again at each change of
        // language.
        list.append_column("", columns_.mistakes);
        list.append_column("", columns_.hesitations);
        // Only the ayah list gets this fourth column, so ApplyLanguage may ask for column 3 on
        // lstAyahs but not on lstWords.
        if (byAyah) list.append_column("", columns_.words);
        scroll.add(list);
        scroll.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
        scroll.set_shadow_type(Gtk::SHADOW_IN);
        tabs.append_page(scroll, tab);
    };
    build(lstWords, words_, wordsScroll_, lblWords, false);
    build(lstAyahs, ayahs_, ayahsScroll_, lblAyahs, true);
    outer_.pack_start(tabs, Gtk::PACK_EXPAND_WIDGET);
    lstWords.signal_row_activated().connect([this](const Gtk::TreeModel::Path& path, Gtk::TreeViewColumn*) {
        if (!path.empty()) WordActivated(path[0]);
    });
    lstAyahs.signal_row_activated().connect([this](const Gtk::TreeModel::Path& path, Gtk::TreeViewColumn*) {
        if (!path.empty()) AyahActivated(path[0]);
    });
    HideOnEscape(*this);
    ApplyLanguage("ltr");
    show_all_children();
}

// Ends in a Refill because the place texts in the rows hold translated words and ayah names, which
// setting the titles doesn't renew.
void TfrmMissedWords::ApplyLanguage(std::string_view layoutDirection) {
    set_title(Translate(kMissedWordsTitle));
    lblWords.set_text(Translate(kMissedWordsTab));
    lblAyahs.set_text(Translate(kMissedAyahsTab));
    lblEmpty.set_text(Translate(kNoMarksText));
    for (Gtk::TreeView* list : {&lstWords, &lstAyahs}) {
        list->get_column(0)->set_title(Translate(list == &lstWords ? kMissedWordsTab : kAyahColumnText));
        list->get_column(1)->set_title(Translate(kMistakesColumnText));
        list->get_column(2)->set_title(Translate(kHesitationsColumnText));
    }
    lstAyahs.get_column(3)->set_title(Translate(kWordsMarkedColumnText));
    SetDirectionTree(*this, ReadsLeftToRight(layoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL);
    Refill();
}

// Both rankings are made from one reading of the marks, so the two tabs agree with each other. A
// word with 2 mistakes and another with 1 in the same ayah give two rows on the first tab and one
// row with 3 mistakes and 2 words on the second.
void TfrmMissedWords::Refill() {
    const std::vector<WordMark> marks = host_.store().WordMarks();
    shownWords_ = MostMissedWords(marks);
    shownAyahs_ = MostMissedAyahs(marks);
    words_->clear();
    for (const WordMark& mark : shownWords_) {
        Gtk::TreeRow row = *words_->append();
        row[columns_.ayah] = mark.ayahIndex;
        row[columns_.place] =
            Filled(Translate(kWordPlaceText), {host_.ayahName(mark.ayahIndex), std::to_string(mark.word)});
        row[columns_.mistakes] = mark.mistakes;
        row[columns_.hesitations] = mark.hesitations;
        row[columns_.words] = 1;
    }
    ayahs_->clear();
    for (const MissedAyah& ayah : shownAyahs_) {
        Gtk::TreeRow row = *ayahs_->append();
        row[columns_.ayah] = ayah.ayahIndex;
        row[columns_.place] = host_.ayahName(ayah.ayahIndex);
        row[columns_.mistakes] = ayah.mistakes;
        row[columns_.hesitations] = ayah.hesitations;
        row[columns_.words] = ayah.words;
    }
    lblEmpty.set_visible(marks.empty());
}

// An ayah appears once for each of its marked words, so the result may hold repeats, unlike that
// of ShownAyahs.
std::vector<int> TfrmMissedWords::ShownWordAyahs() const {
    std::vector<int> ayahs;
    for (const WordMark& mark : shownWords_) ayahs.push_back(mark.ayahIndex);
    return ayahs;
}

std::vector<int> TfrmMissedWords::ShownAyahs() const {
    std::vector<int> ayahs;
    for (const MissedAyah& ayah : shownAyahs_) ayahs.push_back(ayah.ayahIndex);
    return ayahs;
}

// The sign is tested before the cast, since a negative number would turn into a huge unsigned one.
// A row outside the list does nothing.
void TfrmMissedWords::WordActivated(int row) {
    if (row >= 0 && static_cast<size_t>(row) < shownWords_.size())
        host_.open(shownWords_[static_cast<size_t>(row)].ayahIndex);
}

void TfrmMissedWords::AyahActivated(int row) {
    if (row >= 0 && static_cast<size_t>(row) < shownAyahs_.size())
        host_.open(shownAyahs_[static_cast<size_t>(row)].ayahIndex);
}

}  // namespace velmora
