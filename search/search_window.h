// SPDX-License-Identifier: GPL-3.0-or-later
// The search window: searching the Arabic text, listing the hits by surah,
// saving the list and opening a found ayah in the main window.
#pragma once

#include <gtkmm.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_host.h"
#include "search/search_logic.h"
#include "search/search_modes.h"
#include "widgets/list_window.h"

namespace velmora {

class TfrmSearch : public Gtk::Window {
public:
    // The host outlives the window: the main window owns both.
    explicit TfrmSearch(SearchHost& host);
    ~TfrmSearch() override;

    TfrmSearch(const TfrmSearch&) = delete;
    TfrmSearch& operator=(const TfrmSearch&) = delete;

    // Handlers, public so that tests can act as a user would. Enter in
    // txtSearch runs btnSearchClick; a double-click on a row runs TreeView1DblClick.
    void btnSearchClick();
    void btnClearClick();
    void btnSaveClick();
    void TreeView1DblClick();
    void FormResize();

    // The interface language's part in this window: the captions and title,
    // the surah nodes renamed from the host's surah items, the reading
    // direction ("ltr" exactly reads left to right) and the top row's order
    // ("rtl" exactly mirrors it). Results stay.
    void ApplyLanguage(std::string_view layoutDirection);
    // Names the controls that show no text of their own for a screen reader.
    void NameControls();

    // The result tree read back, node texts in tree order.
    std::vector<ResultGroup> Results() const;

    // What the scope choice and the check box say; setting them changes no results.
    SearchOptions Options() const;
    void SetOptions(const SearchOptions& options);

    // The scope choice filled again: the Arabic text, the translation the main
    // window shows, by name, and the other translations of the interface
    // language. The choice made stays while it is still offered.
    void RefreshScopes();

    // The markup a row shows, its matched words in bold (not coloured). A row
    // too long for its width shows the words around its first hit.
    std::string RowMarkup(const Gtk::TreeModel::Path& path);

    // The controls, named as the design names them.
    Gtk::Entry txtSearch;
    Gtk::Button btnSearch, btnClear, btnSave;
    Gtk::TreeView TreeView1;
    // Beside them in the top row: where to search, and whether letter forms count.
    ListDropDown cmbScope;
    Gtk::CheckButton chkIgnoreLetterForms;
    // Over the empty tree when letter forms and marks kept a search from
    // finding what ignoring them finds: the number found so, and the search
    // again with them ignored.
    Gtk::Label lblLetterFormsHint;
    Gtk::Button btnIgnoreLetterForms;

private:
    struct Columns : Gtk::TreeModelColumnRecord {
        Columns() { add(text); }
        Gtk::TreeModelColumn<Glib::ustring> text;
    };

    void BuildWidgets();
    void ConnectHandlers();
    void ShowResults(const SearchResults& results);
    void ShowLetterFormsHint(int ayahs);
    void btnIgnoreLetterFormsClick();
    // The other translation the scope choice names, by name; empty for the
    // Arabic text and for the translation the main window shows.
    std::string ChosenTranslation() const;
    // The lines of a translation by name, empty for the shown one; none,
    // reported, when it cannot be read.
    const LineList* TranslationOf(const std::string& name);
    bool ReadsRightToLeft(SearchScope scope, const std::string& translation) const;
    // Whether a row's text, whole, fits the width its cell has.
    bool RowFits(const Gtk::TreeModel::Path& path, const Glib::ustring& text);
    void PlaceTopRow();
    // Wide enough for the top row with the edit at its designed width.
    void WidenForTopRow();
    void ApplyScopeDirection();
    // The colour matched words take: the theme's selection colour, if it has one.
    std::string MatchColour();
    bool TreeView1QueryTooltip(int x, int y, bool keyboard, const Glib::RefPtr<Gtk::Tooltip>& tooltip);

    // The save dialog and the overwrite question; none when the user cancels.
    std::optional<std::string> ChooseSaveFile();
    bool ConfirmReplace();

    SearchHost& host_;
    Searcher searcher_;
    Columns columns_;
    Glib::RefPtr<Gtk::TreeStore> store_;

    // Lets the window be made smaller than its controls; FormResize then shrinks them.
    Gtk::ScrolledWindow clientArea_;
    Gtk::Fixed client_;
    Gtk::Overlay treeArea_;           // the tree, and the hint over it
    Gtk::ScrolledWindow treeScroll_;  // TreeView1's scroll bars
    Gtk::Box hintBox_{Gtk::ORIENTATION_VERTICAL};

    int clientWidth_;
    int clientHeight_;
    // A right-to-left language mirrors the top row.
    bool rowMirrored_ = false;
    std::string matchColour_;  // empty when the theme offers none
    // What the shown results were searched with, to mark their matches and
    // to read in the direction of their text.
    SearchOptions shownOptions_;
    std::string shownQuery_;
    std::string shownScope_;        // the scope choice's text at that search
    std::string shownTranslation_;  // ChosenTranslation() at that search
    int shownOccurrences_ = 0;
    int shownAyahs_ = 0;
    int hintAyahs_ = 0;  // what the hint offers; 0 while it is hidden
    // The other translations offered, in the order of the scope choice's
    // entries after the shown one, and the one last read for searching.
    std::vector<std::string> scopeTranslations_;
    // The scope choice's last entry, while there are notes, searches them,
    // read afresh at each search.
    int NotesEntry() const { return hasNotes_ ? 2 + static_cast<int>(scopeTranslations_.size()) : -2; }
    bool hasNotes_ = false;
    LineList notes_;
    std::string otherName_;
    SearchHost::SearchedTranslation other_;
    bool fillingScopes_ = false;
    sigc::connection pendingResize_;
};

}  // namespace velmora
