// SPDX-License-Identifier: GPL-3.0-or-later
// The window that lists the bookmarks and notes together: sorted in Mushaf
// order or by date, filtered by a tag, each row going to its ayah when it is
// double-clicked, and the selected one's name, tags and note edited below
// the list. It also exports everything to a JSON file and merges one in.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/user_store.h"

namespace velmora {

// What the window needs of the main window, and nothing more.
struct BookmarksHost {
    std::function<std::string(std::string_view)> translate;
    std::function<UserStore&()> store;
    // The ayah as the reader names it, such as "Al-Baqara 2:255".
    std::function<std::string(int ayahIndex)> ayahName;
    // Goes to the ayah: marks it, or restarts a running recitation there.
    std::function<void(int ayahIndex)> open;
    // What is kept changed here: the page's signs follow.
    std::function<void()> changed;
    std::function<void(const StoreMessage&)> report;
};

// One row: an ayah with a bookmark, a note or both.
struct KeptRow {
    int ayahIndex = 0;
    std::optional<Bookmark> bookmark;
    std::optional<Note> note;
};

enum class KeptOrder { Mushaf, Date };

// The rows the list shows: every ayah that has a bookmark or a note, only the
// bookmarks with the tag when one is given, in Mushaf order or newest first
// (a bookmark's date, otherwise its note's), ties in Mushaf order.
std::vector<KeptRow> KeptRows(const std::vector<Bookmark>& bookmarks, const std::vector<Note>& notes,
                              KeptOrder order, const std::string& tag);

// Tags typed as "a, b ,c" and back.
std::vector<std::string> TagsOfText(std::string_view text);
std::string TextOfTags(const std::vector<std::string>& tags);

class TfrmBookmarks : public Gtk::Window {
public:
    explicit TfrmBookmarks(BookmarksHost host);

    void ApplyLanguage(std::string_view layoutDirection);
    // Reads the store again, keeping the selected ayah where it is still listed.
    void Refill();
    // Selects the ayah's row, if listed.
    void Select(int ayahIndex);
    int SelectedAyah() const;
    // The ayahs listed, top to bottom.
    std::vector<int> ShownAyahs() const;

    // Handlers, public so that tests can act as a user would.
    void RowActivated(int row);
    void btnSaveClick();
    void btnRemoveClick();
    void btnExportClick();
    void btnImportClick();

    Gtk::Label lblSort, lblTag, lblPosition, lblName, lblTags, lblNote;
    Gtk::ComboBoxText cmbSort, cmbTag;
    Gtk::TreeView lstKept;
    Gtk::Entry txtName, txtTags;
    Gtk::TextView txtNote;
    Gtk::Button btnSave, btnRemove, btnExport, btnImport;

private:
    struct Columns : Gtk::TreeModelColumnRecord {
        Columns() {
            add(ayah);
            add(place);
            add(name);
            add(tags);
            add(date);
            add(note);
        }
        Gtk::TreeModelColumn<int> ayah;
        Gtk::TreeModelColumn<Glib::ustring> place, name, tags, date, note;
    };
    void FillTags();
    void ShowSelected();
    void ShowPosition();
    std::string Translate(std::string_view text) const { return host_.translate(text); }
    std::string ChooseFile(bool saving);

    BookmarksHost host_;
    Columns columns_;
    Glib::RefPtr<Gtk::ListStore> rows_ = Gtk::ListStore::create(columns_);
    std::vector<KeptRow> shown_;
    bool filling_ = false;
    Gtk::Box outer_{Gtk::ORIENTATION_VERTICAL, 6};
    Gtk::Box top_{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::ScrolledWindow listScroll_, noteScroll_;
    Gtk::Grid edit_;
    Gtk::Box buttons_{Gtk::ORIENTATION_HORIZONTAL, 6};
};

}  // namespace velmora
