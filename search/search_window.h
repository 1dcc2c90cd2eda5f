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

    // The result tree read back, node texts in tree order.
    std::vector<ResultGroup> Results() const;

    // What the scope choice and the check box say; setting them changes no results.
    SearchOptions Options() const;
    void SetOptions(const SearchOptions& options);

    // The markup a row shows, its matched words in bold (not coloured).
    std::string RowMarkup(const Gtk::TreeModel::Path& path) const;

    // The controls, named as the design names them.
    Gtk::Entry txtSearch;
    Gtk::Button btnSearch, btnClear, btnSave;
    Gtk::TreeView TreeView1;
    // Beside them in the top row: where to search, and whether letter forms count.
    ListDropDown cmbScope;
    Gtk::CheckButton chkIgnoreLetterForms;

private:
    struct Columns : Gtk::TreeModelColumnRecord {
        Columns() { add(text); }
        Gtk::TreeModelColumn<Glib::ustring> text;
    };

    void BuildWidgets();
    void ConnectHandlers();
    void ShowResults(const SearchResults& results);
    void PlaceTopRow();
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
    Gtk::ScrolledWindow treeScroll_;  // TreeView1's scroll bars

    int clientWidth_;
    int clientHeight_;
    // A right-to-left language mirrors the top row.
    bool rowMirrored_ = false;
    std::string matchColour_;  // empty when the theme offers none
    // What the shown results were searched with, to mark their matches and
    // to read in the direction of their text.
    SearchOptions shownOptions_;
    std::string shownQuery_;
    sigc::connection pendingResize_;
};

}  // namespace velmora
