// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/bookmarks_window.h"

#include <glib.h>

#include <algorithm>

#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "widgets/escape_hides.h"
#include "widgets/reading_direction.h"

namespace velmora {
namespace {

// Merges the store's bookmarks and notes into one list, shows it filtered and sorted, and writes
// edits of the selected row back to the store. Refill is the hub: it reads the store, rebuilds
// shown_ through KeptRows, copies it row by row into the list model, then restores the selection
// and fills the edit fields from it. Saving, removing and importing change the store first, then
// call Refill, then host_.changed. The flag filling_ keeps the widgets' own change signals from
// starting a second refill while one is running.
constexpr int kLastAyah = 6236;

// The day a stored UTC time falls on where the reader is.
std::string LocalDay(const std::string& stored) {
    // With no default time zone given, GLib rejects a text that names no zone, so such a text,
    // like any other it can't read, comes back unchanged.
    GDateTime* time = g_date_time_new_from_iso8601(stored.c_str(), nullptr);
    if (!time) return stored;
    GDateTime* local = g_date_time_to_local(time);
    gchar* text = g_date_time_format(local, "%Y-%m-%d");
    std::string day = text ? text : stored;
    g_free(text);
    g_date_time_unref(local);
    g_date_time_unref(time);
    return day;
}

// With no line break, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The row must hold a bookmark or a note, since the note is read without a check once there is no
// bookmark; KeptRows builds no other rows. The result refers into the row and lasts no longer than
// it.
const std::string& DateOf(const KeptRow& row) {
    return row.bookmark ? row.bookmark->created : row.note->updated;
}

}  // namespace

// Walks both lists side by side, so both must come in ascending ayah order. Bookmarks on 5 and 9
// with notes on 3, 9 and 12 give the rows 3, 5, 9 and 12, where 9 carries both.
std::vector<KeptRow> KeptRows(const std::vector<Bookmark>& bookmarks, const std::vector<Note>& notes,
                              KeptOrder order, const std::string& tag) {
    std::vector<KeptRow> rows;
    auto note = notes.begin();
    // Moves past the notes on ayahs before the given one. The iterator advances even when a tag is
    // asked for, but then no row is made, because a note alone has no tags.
    const auto addNotesBefore = [&](int ayahIndex) {
        for (; note != notes.end() && note->ayahIndex < ayahIndex; ++note) {
            if (tag.empty()) rows.push_back({note->ayahIndex, std::nullopt, *note});
        }
    };
    for (const Bookmark& bookmark : bookmarks) {
        addNotesBefore(bookmark.ayahIndex);
        std::optional<Note> own;
        // The note is taken along with its bookmark here, so it doesn't appear again as a row of
        // its own.
        if (note != notes.end() && note->ayahIndex == bookmark.ayahIndex) own = *note++;
        if (!tag.empty() &&
            std::find(bookmark.tags.begin(), bookmark.tags.end(), tag) == bookmark.tags.end()) {
            continue;
        }
        rows.push_back({bookmark.ayahIndex, bookmark, own});
    }
    // One past the last ayah, so that a note on ayah 6236 itself still passes the "less than" test
    // and is added.
    addNotesBefore(kLastAyah + 1);
    // The dates are compared as text, which gives time order only while they are all written in
    // the same form, largest unit first. The stable sort leaves equal dates in the Mushaf order
    // built above.
    if (order == KeptOrder::Date) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const KeptRow& a, const KeptRow& b) { return DateOf(a) > DateOf(b); });
    }
    return rows;
}

std::vector<std::string> TagsOfText(std::string_view text) {
    // Either comma separates: the Latin one or the Arabic "،".
    constexpr std::string_view kArabicComma = "\u060C";
    // First every Arabic comma becomes a Latin one, so that the loop below has one separator to
    // look for. The Arabic comma takes two bytes in UTF-8, hence the extra step of the index.
    std::string latin;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, kArabicComma.size()) == kArabicComma) {
            latin.push_back(',');
            i += kArabicComma.size() - 1;
        } else {
            latin.push_back(text[i]);
        }
    }
    std::vector<std::string> tags;
    size_t start = 0;
    // Takes one part per round, trims spaces and tabs, and drops empty parts and repeats: "a, b
    // ,,a" gives "a" and "b". After a trailing comma, start equals the length, which substr
    // allows, and the last part is just empty.
    while (true) {
        const size_t comma = latin.find(',', start);
        const std::string_view part = std::string_view(latin).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t first = part.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            const size_t last = part.find_last_not_of(" \t");
            const std::string tag(part.substr(first, last - first + 1));
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return tags;
}

// TagsOfText reads this form back to the same tags, provided no tag contains a comma; the tags it
// makes itself never do.
std::string TextOfTags(const std::vector<std::string>& tags) {
    std::string text;
    for (const std::string& tag : tags) text += (text.empty() ? "" : ", ") + tag;
    return text;
}

// The host's translate, store and ayahName functions must already work here, because ApplyLanguage
// at the end fills the whole window. It has to come after the columns are appended, since it sets
// their titles by number.
TfrmBookmarks::TfrmBookmarks(BookmarksHost host) : host_(std::move(host)) {
    set_default_size(780, 500);
    set_border_width(8);
    add(outer_);

    top_.pack_start(lblSort, Gtk::PACK_SHRINK);
    top_.pack_start(cmbSort, Gtk::PACK_SHRINK);
    top_.pack_start(lblTag, Gtk::PACK_SHRINK);
    top_.pack_start(cmbTag, Gtk::PACK_SHRINK);
    top_.pack_end(lblPosition, Gtk::PACK_SHRINK);
    outer_.pack_start(top_, Gtk::PACK_SHRINK);

    lstKept.set_model(rows_);
    // The ayah and the date are shown whole; names, tags and notes are cut
    // at the column's end, and shown whole below the list.
    const auto column = [this](Gtk::TreeModelColumn<Glib::ustring>& field, bool expands) {
        auto* cell = Gtk::make_managed<Gtk::CellRendererText>();
        if (expands) cell->property_ellipsize() = Pango::ELLIPSIZE_END;
        auto* shown = Gtk::make_managed<Gtk::TreeViewColumn>();
        shown->pack_start(*cell, true);
        shown->add_attribute(cell->property_text(), field);
        shown->set_resizable(true);
        shown->set_expand(expands);
        lstKept.append_column(*shown);
    };
    // This order is tied to the titles array in ApplyLanguage, which names the columns by
    // position.
    column(columns_.place, false);
    column(columns_.name, true);
    column(columns_.tags, true);
    column(columns_.date, false);
    column(columns_.note, true);
    listScroll_.add(lstKept);
    listScroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    listScroll_.set_shadow_type(Gtk::SHADOW_IN);
    outer_.pack_start(listScroll_, Gtk::PACK_EXPAND_WIDGET);

    edit_.set_row_spacing(4);
    edit_.set_column_spacing(6);
    for (Gtk::Label* label : {&lblName, &lblTags, &lblNote}) label->set_xalign(0);
    lblNote.set_yalign(0);
    txtName.set_hexpand(true);
    txtNote.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    noteScroll_.add(txtNote);
    noteScroll_.set_shadow_type(Gtk::SHADOW_IN);
    noteScroll_.set_size_request(-1, 90);
    edit_.attach(lblName, 0, 0);
    edit_.attach(txtName, 1, 0);
    edit_.attach(lblTags, 0, 1);
    edit_.attach(txtTags, 1, 1);
    edit_.attach(lblNote, 0, 2);
    edit_.attach(noteScroll_, 1, 2);
    outer_.pack_start(edit_, Gtk::PACK_SHRINK);

    buttons_.pack_start(btnSave, Gtk::PACK_SHRINK);
    buttons_.pack_start(btnRemove, Gtk::PACK_SHRINK);
    buttons_.pack_end(btnImport, Gtk::PACK_SHRINK);
    buttons_.pack_end(btnExport, Gtk::PACK_SHRINK);
    outer_.pack_start(buttons_, Gtk::PACK_SHRINK);

    // Emptying and refilling a combo box also emits this signal. Without the check, Refill would
    // set it off through FillTags and call itself again.
    cmbSort.signal_changed().connect([this] {
        if (!filling_) Refill();
    });
    cmbTag.signal_changed().connect([this] {
        if (!filling_) Refill();
    });
    // The list is flat, so the path's first number is the row, which is also the index in shown_.
    lstKept.signal_row_activated().connect([this](const Gtk::TreeModel::Path& path, Gtk::TreeViewColumn*) {
        if (!path.empty()) RowActivated(path[0]);
    });
    // Clearing the model changes the selection too. Those changes are passed over, and Refill
    // calls ShowSelected itself once the rows are complete.
    lstKept.get_selection()->signal_changed().connect([this] {
        if (!filling_) ShowSelected();
    });
    btnSave.signal_clicked().connect([this] { btnSaveClick(); });
    btnRemove.signal_clicked().connect([this] { btnRemoveClick(); });
    btnExport.signal_clicked().connect([this] { btnExportClick(); });
    btnImport.signal_clicked().connect([this] { btnImportClick(); });
    HideOnEscape(*this);
    ApplyLanguage("ltr");
    show_all_children();
}

// Can be called again whenever the language changes. It ends in a Refill because the ayah names,
// the "all tags" entry and the position text are made there in the current language.
void TfrmBookmarks::ApplyLanguage(std::string_view layoutDirection) {
    set_title(Translate(kBookmarksWindowTitle));
    lblSort.set_text(Translate(kSortByText));
    lblTag.set_text(Translate(kTagText));
    lblName.set_text(Translate(kBookmarkNameText));
    lblTags.set_text(Translate(kBookmarkTagsText));
    lblNote.set_text(Translate(kNoteLabelText));
    btnSave.set_label(Translate("Save"));
    btnRemove.set_label(Translate(kRemoveBookmarkCaption));
    btnExport.set_label(Translate(kExportCaption));
    btnImport.set_label(Translate(kImportCaption));
    const std::string_view titles[] = {kAyahColumnText, "Name", kTagsColumnText, kDateText, kNoteColumnText};
    for (int i = 0; i < 5; ++i) lstKept.get_column(i)->set_title(Translate(titles[i]));
    {
        // The old value is kept and put back rather than set to false, so that this block also
        // works inside a caller that is already filling.
        const bool wasFilling = std::exchange(filling_, true);
        // On the first call the box is empty and the active row is -1, which becomes 0, the Mushaf
        // order. Later calls keep the reader's choice by its row number, as the texts themselves
        // change with the language.
        const int order = std::max(cmbSort.get_active_row_number(), 0);
        cmbSort.remove_all();
        cmbSort.append(Translate(kMushafOrderText));
        cmbSort.append(Translate(kDateText));
        cmbSort.set_active(order);
        filling_ = wasFilling;
    }
    SetDirectionTree(*this, ReadsLeftToRight(layoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL);
    Refill();
}

// Must run while filling_ is set, as in Refill. The chosen tag is remembered by its text, because
// its row may move when tags come or go; if it is gone, the choice falls back to row 0, all tags.
void TfrmBookmarks::FillTags() {
    const std::string chosen = cmbTag.get_active_row_number() > 0 ? cmbTag.get_active_text().raw() : "";
    cmbTag.remove_all();
    cmbTag.append(Translate(kAllTagsText));
    int active = 0;
    const std::vector<std::string> tags = host_.store().Tags();
    for (size_t i = 0; i < tags.size(); ++i) {
        cmbTag.append(tags[i]);
        // Row 0 is the "all tags" entry, so tag i stands in row i + 1.
        if (tags[i] == chosen) active = static_cast<int>(i) + 1;
    }
    cmbTag.set_active(active);
}

// Replaces whatever is typed in the edit fields, so a handler must read them before calling this.
void TfrmBookmarks::Refill() {
    // Read before the model is cleared, since clearing it loses the selection.
    const int selected = SelectedAyah();
    const bool wasFilling = std::exchange(filling_, true);
    FillTags();
    const UserStore& store = host_.store();
    // Read after FillTags, so that a tag no longer in use has already given way to no filter.
    const std::string tag = cmbTag.get_active_row_number() > 0 ? cmbTag.get_active_text().raw() : "";
    shown_ = KeptRows(store.Bookmarks(), store.Notes(),
                      cmbSort.get_active_row_number() == 1 ? KeptOrder::Date : KeptOrder::Mushaf, tag);
    rows_->clear();
    // Model rows are appended in the order of shown_, and nothing here sorts the model by itself.
    // Select and RowActivated rely on row n being shown_[n].
    for (const KeptRow& kept : shown_) {
        Gtk::TreeRow row = *rows_->append();
        row[columns_.ayah] = kept.ayahIndex;
        row[columns_.place] = host_.ayahName(kept.ayahIndex);
        row[columns_.name] = kept.bookmark ? kept.bookmark->name : "";
        row[columns_.tags] = kept.bookmark ? TextOfTags(kept.bookmark->tags) : "";
        row[columns_.date] = LocalDay(DateOf(kept));
        row[columns_.note] = kept.note ? FirstLine(kept.note->text) : "";
    }
    filling_ = wasFilling;
    Select(selected);
    // Called outright because Select may leave the selection as it was, and then no signal comes
    // to refresh the fields.
    ShowSelected();
    ShowPosition();
}

void TfrmBookmarks::ShowPosition() {
    const std::optional<Position> inUse = host_.store().PositionInUse();
    lblPosition.set_text(inUse ? Filled(Translate(kPositionInUseText), {Translate(inUse->name)}) : "");
}

// An ayah that isn't listed clears the selection, and so does the 0 that SelectedAyah gives for
// none.
void TfrmBookmarks::Select(int ayahIndex) {
    const auto found = std::find_if(shown_.begin(), shown_.end(),
                                    [ayahIndex](const KeptRow& row) { return row.ayahIndex == ayahIndex; });
    if (found == shown_.end()) {
        lstKept.get_selection()->unselect_all();
        return;
    }
    // A path for a flat list is the row number written as text: "3" is the fourth row.
    const Gtk::TreeModel::Path path(std::to_string(found - shown_.begin()));
    lstKept.get_selection()->select(path);
    lstKept.scroll_to_row(path);
}

// Returns 0 when no row is selected, which the callers take as "no ayah". The cast only gives
// access to the selection; nothing is changed through it.
int TfrmBookmarks::SelectedAyah() const {
    const auto selected = const_cast<Gtk::TreeView&>(lstKept).get_selection()->get_selected();
    return selected ? static_cast<int>((*selected)[columns_.ayah]) : 0;
}

std::vector<int> TfrmBookmarks::ShownAyahs() const {
    std::vector<int> ayahs;
    for (const KeptRow& row : shown_) ayahs.push_back(row.ayahIndex);
    return ayahs;
}

// With no row selected, the fields are emptied and disabled together with Save. A row with only a
// note leaves name and tags empty but open for typing, and Remove stays disabled as there is no
// bookmark to remove.
void TfrmBookmarks::ShowSelected() {
    const int ayah = SelectedAyah();
    const auto found = std::find_if(shown_.begin(), shown_.end(),
                                    [ayah](const KeptRow& row) { return row.ayahIndex == ayah; });
    const KeptRow* row = found == shown_.end() ? nullptr : &*found;
    txtName.set_text(row && row->bookmark ? row->bookmark->name : "");
    txtTags.set_text(row && row->bookmark ? TextOfTags(row->bookmark->tags) : "");
    txtNote.get_buffer()->set_text(row && row->note ? row->note->text : "");
    for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&txtName, &txtTags, &txtNote, &btnSave}) {
        part->set_sensitive(row != nullptr);
    }
    btnRemove.set_sensitive(row && row->bookmark);
}

// Being public, it may be called with any number, so one outside the list does nothing.
void TfrmBookmarks::RowActivated(int row) {
    if (row < 0 || row >= static_cast<int>(shown_.size())) return;
    host_.open(shown_[static_cast<size_t>(row)].ayahIndex);
}

// Writes the bookmark first and the note second, and stops at the first failure, which it hands to
// the host to report.
void TfrmBookmarks::btnSaveClick() {
    const int ayah = SelectedAyah();
    if (ayah == 0) return;
    UserStore& store = host_.store();
    // Tags are parsed before the test below, so a field holding only commas and spaces counts as
    // no tags. On a row with only a note, that and an empty name leave the ayah without a
    // bookmark.
    const std::vector<std::string> tags = TagsOfText(txtTags.get_text().raw());
    const std::string name = txtName.get_text();
    // A note alone stays a note until it is given a name or a tag.
    if (store.BookmarkAt(ayah) || !name.empty() || !tags.empty()) {
        if (const StoreFailure failed = store.SetBookmark(ayah, name, tags)) return host_.report(*failed);
    }
    if (const StoreFailure failed = store.SetNote(ayah, txtNote.get_buffer()->get_text().raw())) {
        return host_.report(*failed);
    }
    Refill();
    host_.changed();
}

// Works on the selected ayah alone; what is typed in the fields is not read and is replaced by the
// Refill.
void TfrmBookmarks::btnRemoveClick() {
    const int ayah = SelectedAyah();
    if (ayah == 0) return;
    if (const StoreFailure failed = host_.store().RemoveBookmark(ayah)) return host_.report(*failed);
    Refill();
    host_.changed();
}

// Runs the dialog until it is answered and returns the path, or an empty text when it is cancelled
// or closed. Both callers take an empty path as "do nothing".
std::string TfrmBookmarks::ChooseFile(bool saving) {
    Gtk::FileChooserDialog dialog(*this,
                                  WithoutAccessKeys(Translate(saving ? kExportCaption : kImportCaption)),
                                  saving ? Gtk::FILE_CHOOSER_ACTION_SAVE : Gtk::FILE_CHOOSER_ACTION_OPEN);
    dialog.add_button(Translate("Cancel"), Gtk::RESPONSE_CANCEL);
    dialog.add_button(Translate("OK"), Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    auto filter = Gtk::FileFilter::create();
    filter->set_name(Translate(kExchangeFileKind));
    filter->add_pattern("*.json");
    dialog.add_filter(filter);
    if (saving) {
        // The dialog itself asks before an existing file is replaced, so btnExportClick doesn't
        // check for one.
        dialog.set_do_overwrite_confirmation(true);
        dialog.set_current_name("velmora-bookmarks.json");
    }
    return dialog.run() == Gtk::RESPONSE_OK ? dialog.get_filename() : "";
}

// The JSON comes from the store and not from shown_, so the tag filter and the sorting have no
// effect on what is exported.
void TfrmBookmarks::btnExportClick() {
    const std::string path = ChooseFile(true);
    if (path.empty()) return;
    try {
        Glib::file_set_contents(path, host_.store().ExportJson());
    } catch (const Glib::Error& error) {
        host_.report({kStoreChangeFailedText, {path, error.what()}});
    }
}

void TfrmBookmarks::btnImportClick() {
    const std::string path = ChooseFile(false);
    if (path.empty()) return;
    std::string json;
    try {
        json = Glib::file_get_contents(path);
    } catch (const Glib::Error& error) {
        return host_.report({kImportNotJsonText, {error.what()}});
    }
    // On failure the window is left as it is. On success the list and the host are brought up to
    // date before the message, so the reader sees the imported rows behind it.
    if (const StoreFailure failed = host_.store().ImportJson(json)) return host_.report(*failed);
    Refill();
    host_.changed();
    host_.report({kImportedText, {path}});
}

}  // namespace velmora
