// SPDX-License-Identifier: GPL-3.0-or-later
// The words and the ayahs a memoriser misses most, in two lists, the most
// missed first; a double-click on a row goes to its ayah.
#pragma once

#include <gtkmm.h>

#include <string_view>
#include <vector>

#include "bookmarks/bookmarks_window.h"
#include "bookmarks/missed_words.h"

namespace velmora {

class TfrmMissedWords : public Gtk::Window {
public:
    // Goes to an ayah through host.open, as the bookmarks do.
    explicit TfrmMissedWords(BookmarksHost host);

    void ApplyLanguage(std::string_view layoutDirection);
    // Reads the store again.
    void Refill();

    // The ayahs of the rows, top to bottom.
    std::vector<int> ShownWordAyahs() const;
    std::vector<int> ShownAyahs() const;
    // Handlers, public so that tests can act as a user would.
    void WordActivated(int row);
    void AyahActivated(int row);

    Gtk::Notebook tabs;
    Gtk::Label lblWords, lblAyahs, lblEmpty;
    Gtk::TreeView lstWords, lstAyahs;

private:
    struct Columns : Gtk::TreeModelColumnRecord {
        Columns() {
            add(ayah);
            add(place);
            add(mistakes);
            add(hesitations);
            add(words);
        }
        Gtk::TreeModelColumn<int> ayah;
        Gtk::TreeModelColumn<Glib::ustring> place;
        Gtk::TreeModelColumn<int> mistakes, hesitations, words;
    };
    std::string Translate(std::string_view text) const { return host_.translate(text); }

    BookmarksHost host_;
    Columns columns_;
    Glib::RefPtr<Gtk::ListStore> words_ = Gtk::ListStore::create(columns_);
    Glib::RefPtr<Gtk::ListStore> ayahs_ = Gtk::ListStore::create(columns_);
    std::vector<WordMark> shownWords_;
    std::vector<MissedAyah> shownAyahs_;
    Gtk::Box outer_{Gtk::ORIENTATION_VERTICAL, 6};
    Gtk::ScrolledWindow wordsScroll_, ayahsScroll_;
};

}  // namespace velmora
