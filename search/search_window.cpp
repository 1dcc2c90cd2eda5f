// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_window.h"

#include <algorithm>

#include "search/search_row.h"
#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "translation/user_files.h"
#include "widgets/accessible_names.h"
#include "widgets/error_report.h"
#include "widgets/selector.h"

namespace velmora {
namespace {

// The window as designed: client area, and the controls' places and sizes.
constexpr int kClientWidth = 439;
constexpr int kClientHeight = 180;
constexpr int kLeft = 8;
constexpr int kTopRow = 8;
constexpr int kRowHeight = 21;
constexpr int kTxtSearchWidth = 279;
constexpr int kBtnSearchLeft = 294;
constexpr int kBtnSearchWidth = 72;
constexpr int kBtnClearLeft = 371;
constexpr int kBtnClearWidth = 61;
constexpr int kTreeTop = 35;
constexpr int kTreeWidth = 424;
constexpr int kTreeHeight = 116;
constexpr int kBtnSaveTop = 153;
constexpr int kBtnSaveHeight = 26;

constexpr std::string_view kReplaceQuestion = "File already exists. Do you want to replace it?";

// Words left before the first hit when a row is too long to show it: enough
// to read the hit in its place.
constexpr int kWordsBeforeHit = 3;
// Characters of the scope choice's widest entry; a longer translator's name is cut.
constexpr int kLongestScopeChars = 28;
constexpr int kHintChars = 60;

// Small Tahoma-like text and compact rows, so the controls keep their designed
// heights; scoped to this window so the dialogs it opens look as usual.
constexpr const char* kStyle = R"css(
window.velmora-search, window.velmora-search * { font-family: Tahoma, "DejaVu Sans", sans-serif; font-size: 11px; }
window.velmora-search entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; }
window.velmora-search button { min-height: 0; padding: 0 4px; }
window.velmora-search combobox button { padding: 0 2px 0 4px; }
window.velmora-search checkbutton { padding: 0; }
window.velmora-search .velmora-search-hint { font-size: 12px; }
)css";

void InstallStyle() {
    // Once per display connection is enough; a second provider would only repeat the rules.
    static const Glib::RefPtr<Gtk::CssProvider> provider = [] {
        auto css = Gtk::CssProvider::create();
        css->load_from_data(kStyle);
        Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), css,
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return css;
    }();
}

// GTK widgets without a direction of their own take the default one, not
// their parent's, so a direction has to be given to every widget, the
// internal ones (scroll bars, the tree's header) included.
void SetDirectionAll(Gtk::Widget& widget, Gtk::TextDirection direction) {
    widget.set_direction(direction);
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
        container->forall([direction](Gtk::Widget& child) { SetDirectionAll(child, direction); });
    }
}

int AtLeastOne(int size) {
    return std::max(size, 1);
}

// A caption longer than the designed width widens its button; the row is laid
// out with the width the button will really get.
int WidthOf(const Gtk::Widget& widget) {
    int minimum = 0;
    int natural = 0;
    widget.get_preferred_width(minimum, natural);
    return minimum;
}

// "Translation: <name>", the name as the translation selector shows it.
std::string TranslationScopeText(const std::string& translation, const std::string& name) {
    return translation + ": " + ShownText(name);
}

}  // namespace

TfrmSearch::TfrmSearch(SearchHost& host)
    : host_(host), searcher_(host.Tables()), clientWidth_(kClientWidth), clientHeight_(kClientHeight) {
    BuildWidgets();
    ConnectHandlers();
    FormResize();
}

TfrmSearch::~TfrmSearch() {
    pendingResize_.disconnect();
}

void TfrmSearch::BuildWidgets() {
    InstallStyle();
    get_style_context()->add_class("velmora-search");
    set_title(std::string(kSearchTitle));
    // An ordinary top-level window of its own, with its own task-bar entry.
    set_skip_taskbar_hint(false);
    move(176, 119);

    add(clientArea_);
    clientArea_.set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_EXTERNAL);
    clientArea_.set_shadow_type(Gtk::SHADOW_NONE);
    clientArea_.add(client_);

    // Without this an entry is never narrower than GTK's default minimum.
    txtSearch.set_width_chars(0);
    txtSearch.set_size_request(kTxtSearchWidth, kRowHeight);
    client_.put(txtSearch, kLeft, kTopRow);

    btnSearch.set_label(std::string(kSearchTitle));
    btnSearch.set_size_request(kBtnSearchWidth, kRowHeight);
    client_.put(btnSearch, kBtnSearchLeft, kTopRow);
    btnClear.set_label("Clear");
    btnClear.set_size_request(kBtnClearWidth, kRowHeight);
    client_.put(btnClear, kBtnClearLeft, kTopRow);

    // A translator's name may be long: the entry is cut, and named whole in its hint.
    for (Gtk::CellRenderer* cell : cmbScope.get_cells()) {
        if (auto* const text = dynamic_cast<Gtk::CellRendererText*>(cell)) {
            text->property_ellipsize() = Pango::ELLIPSIZE_END;
            text->property_max_width_chars() = kLongestScopeChars;
        }
    }
    RefreshScopes();
    cmbScope.get_style_context()->add_class(Selector::kListStyleClass);
    client_.put(cmbScope, kBtnSearchLeft, kTopRow);
    chkIgnoreLetterForms.set_label(std::string(kIgnoreLetterFormsText));
    chkIgnoreLetterForms.set_size_request(-1, kRowHeight);
    client_.put(chkIgnoreLetterForms, kBtnSearchLeft, kTopRow);

    store_ = Gtk::TreeStore::create(columns_);
    TreeView1.set_model(store_);
    TreeView1.set_headers_visible(false);
    TreeView1.set_enable_tree_lines(true);
    TreeView1.set_show_expanders(true);
    TreeView1.set_enable_search(false);
    auto* const cell = Gtk::make_managed<Gtk::CellRendererText>();
    // Ayah texts are long: they are cut at the edge and shown whole in a tool tip.
    cell->property_ellipsize() = Pango::ELLIPSIZE_END;
    auto* const column = Gtk::make_managed<Gtk::TreeViewColumn>();
    column->pack_start(*cell, true);
    // Matched words are marked as a row is drawn, so only the rows in sight
    // pay for it: in bold, and in the theme's selection colour except in the
    // selected row, whose background is that colour.
    column->set_cell_data_func(*cell, [this](Gtk::CellRenderer* renderer, const Gtk::TreeIter& row) {
        auto* const text = static_cast<Gtk::CellRendererText*>(renderer);
        const std::string markup = RowMarkup(store_->get_path(row));
        const bool selected = TreeView1.get_selection()->is_selected(row);
        text->property_markup() =
            selected || matchColour_.empty() ? markup : ColouredMarkup(markup, matchColour_);
    });
    // Every row is one line high, so the view need not measure thousands of rows.
    column->set_sizing(Gtk::TREE_VIEW_COLUMN_FIXED);
    column->set_expand(true);
    TreeView1.append_column(*column);
    TreeView1.set_fixed_height_mode(true);
    TreeView1.set_has_tooltip(true);

    treeScroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    treeScroll_.set_shadow_type(Gtk::SHADOW_IN);
    treeScroll_.add(TreeView1);
    treeScroll_.set_size_request(kTreeWidth, kTreeHeight);
    treeArea_.add(treeScroll_);
    client_.put(treeArea_, kLeft, kTreeTop);

    lblLetterFormsHint.set_line_wrap(true);
    lblLetterFormsHint.set_max_width_chars(kHintChars);
    lblLetterFormsHint.set_justify(Gtk::JUSTIFY_CENTER);
    lblLetterFormsHint.get_style_context()->add_class("velmora-search-hint");
    btnIgnoreLetterForms.set_label(std::string(kSearchIgnoringLetterFormsCaption));
    btnIgnoreLetterForms.set_halign(Gtk::ALIGN_CENTER);
    hintBox_.set_spacing(6);
    hintBox_.set_border_width(6);
    hintBox_.set_halign(Gtk::ALIGN_CENTER);
    hintBox_.set_valign(Gtk::ALIGN_CENTER);
    hintBox_.pack_start(lblLetterFormsHint, Gtk::PACK_SHRINK);
    hintBox_.pack_start(btnIgnoreLetterForms, Gtk::PACK_SHRINK);
    treeArea_.add_overlay(hintBox_);

    btnSave.set_label("Save");
    btnSave.set_size_request(kTreeWidth, kBtnSaveHeight);
    client_.put(btnSave, kLeft, kBtnSaveTop);

    ApplyScopeDirection();
    clientArea_.show_all();
    hintBox_.hide();

    // Wide enough for the options beside an edit of the designed width.
    clientWidth_ = SearchTopRowWidthFor(kTxtSearchWidth, WidthOf(cmbScope), WidthOf(chkIgnoreLetterForms),
                                        WidthOf(btnSearch), WidthOf(btnClear));
    set_default_size(clientWidth_, kClientHeight);
}

void TfrmSearch::ConnectHandlers() {
    const auto guarded = [this](void (TfrmSearch::*handler)()) { return GuardedHandler(this, handler); };
    txtSearch.signal_activate().connect(guarded(&TfrmSearch::btnSearchClick));
    btnSearch.signal_clicked().connect(guarded(&TfrmSearch::btnSearchClick));
    btnClear.signal_clicked().connect(guarded(&TfrmSearch::btnClearClick));
    btnSave.signal_clicked().connect(guarded(&TfrmSearch::btnSaveClick));
    btnIgnoreLetterForms.signal_clicked().connect(guarded(&TfrmSearch::btnIgnoreLetterFormsClick));
    // The translations installed, and the one the main window shows, may have
    // changed while the window was hidden.
    signal_show().connect(guarded(&TfrmSearch::RefreshScopes));
    cmbScope.signal_changed().connect([this] {
        if (fillingScopes_) return;
        Guarded([this] {
            cmbScope.set_tooltip_text(cmbScope.get_active_text());
            // Another translation is read when chosen, so a fault in it shows at once.
            if (const std::string other = ChosenTranslation(); !other.empty()) TranslationOf(other);
            // Letter forms are Arabic; the translation is searched by its letters alone.
            chkIgnoreLetterForms.set_sensitive(Options().scope == SearchScope::ArabicText);
            ApplyScopeDirection();
        });
    });
    TreeView1.signal_row_activated().connect([this](const Gtk::TreeModel::Path& path, Gtk::TreeViewColumn*) {
        Guarded([this, &path] {
            // A surah row opens and closes, as a double-click on a tree node usually does.
            if (path.size() == 1) {
                if (TreeView1.row_expanded(path))
                    TreeView1.collapse_row(path);
                else
                    TreeView1.expand_row(path, false);
            }
            TreeView1DblClick();
        });
    });
    TreeView1.signal_query_tooltip().connect(sigc::mem_fun(*this, &TfrmSearch::TreeView1QueryTooltip));
    clientArea_.signal_size_allocate().connect([this](Gtk::Allocation& allocation) {
        if (allocation.get_width() == clientWidth_ && allocation.get_height() == clientHeight_) return;
        clientWidth_ = allocation.get_width();
        clientHeight_ = allocation.get_height();
        // Sizes changed inside an allocation would be left for the next one;
        // placing the controls from an idle call lets GTK lay them out at once.
        pendingResize_.disconnect();
        pendingResize_ = Glib::signal_idle().connect([this] {
            Guarded([this] { FormResize(); });
            return false;
        });
    });
    signal_delete_event().connect([this](GdkEventAny*) {
        // Closing only hides the window: it lives, with its results, until the program ends.
        hide();
        return true;
    });
}

// ---------------------------------------------------------------- handlers

void TfrmSearch::btnSearchClick() {
    const SearchOptions options = Options();
    std::string query = txtSearch.get_text();
    // Persian letters are written as Arabic ones for the Arabic text only: a
    // Persian or Urdu translation is searched with the letters it uses.
    if (options.scope == SearchScope::ArabicText) {
        const std::string normalised = NormaliseQuery(query);
        if (normalised != query) txtSearch.set_text(normalised);
        query = normalised;
    }
    static const LineList none;
    const std::string other = ChosenTranslation();
    notes_ = options.scope == SearchScope::Notes ? host_.NoteLines() : LineList();
    // A translation that cannot be read leaves the results of the last search.
    const LineList* const translation = options.scope == SearchScope::Translation ? TranslationOf(other)
                                        : options.scope == SearchScope::Notes     ? &notes_
                                                                                  : &none;
    if (translation == nullptr) return;
    btnClearClick();
    shownOptions_ = options;
    shownTranslation_ = other;
    shownQuery_ = query;
    shownScope_ = cmbScope.get_active_text();
    ApplyScopeDirection();
    const SearchResults results = searcher_.Run(options, host_.SurahSelectorItems(), *translation, query);
    ShowResults(results);
    ShowLetterFormsHint(searcher_.AyahsIgnoringLetterForms(options, results, query));
}

void TfrmSearch::ShowLetterFormsHint(int ayahs) {
    hintAyahs_ = ayahs;
    if (ayahs == 0) {
        hintBox_.hide();
        return;
    }
    lblLetterFormsHint.set_text(Filled(host_.TranslateText(kLetterFormsHintText), {std::to_string(ayahs)}));
    btnIgnoreLetterForms.set_label(host_.TranslateText(kSearchIgnoringLetterFormsCaption));
    hintBox_.show_all();
}

void TfrmSearch::btnIgnoreLetterFormsClick() {
    chkIgnoreLetterForms.set_active(true);
    btnSearchClick();
}

const LineList* TfrmSearch::TranslationOf(const std::string& name) {
    if (name.empty()) return &host_.TranslationLines();
    if (otherName_ != name) {
        Outcome<SearchHost::SearchedTranslation> read = host_.ReadTranslation(name);
        if (!read) {
            ReportError(read.error);
            return nullptr;
        }
        other_ = std::move(*read.value);
        otherName_ = name;
    }
    return &other_.lines;
}

bool TfrmSearch::ReadsRightToLeft(SearchScope scope, const std::string& translation) const {
    if (scope == SearchScope::ArabicText) return true;
    // Notes are written in any direction: they follow the interface's.
    if (scope == SearchScope::Notes) return get_direction() == Gtk::TEXT_DIR_RTL;
    if (translation.empty()) return host_.TranslationReadsRightToLeft();
    return otherName_ == translation && other_.rightToLeft;
}

void TfrmSearch::ShowResults(const SearchResults& results) {
    matchColour_ = MatchColour();
    // Filled while detached from the view, so the view does not follow thousands of insertions.
    TreeView1.unset_model();
    for (const ResultGroup& group : results.groups) {
        const Gtk::TreeRow surah = *store_->append();
        surah[columns_.text] = group.text;
        for (const std::string& child : group.children)
            (*store_->append(surah.children()))[columns_.text] = child;
    }
    TreeView1.set_model(store_);
    shownOccurrences_ = results.occurrences;
    shownAyahs_ = results.ayahCount;
    set_title(SearchResultsTitle(results));
}

std::string TfrmSearch::MatchColour() {
    Gdk::RGBA colour;
    if (!TreeView1.get_style_context()->lookup_color("theme_selected_bg_color", colour)) return {};
    char hex[8];
    g_snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.get_red_u() >> 8, colour.get_green_u() >> 8,
               colour.get_blue_u() >> 8);
    return hex;
}

void TfrmSearch::btnClearClick() {
    // A fresh store instead of clear(): the old rows go without a signal to the view for each.
    store_ = Gtk::TreeStore::create(columns_);
    TreeView1.set_model(store_);
    set_title(std::string(kSearchTitle));
    ShowLetterFormsHint(0);
}

void TfrmSearch::TreeView1DblClick() {
    const Gtk::TreeIter selected = TreeView1.get_selection()->get_selected();
    if (!selected) return;
    const Gtk::TreeIter surahNode = selected->parent();
    if (!surahNode) return;
    const std::optional<int> surah = NodeNumber(Glib::ustring((*surahNode)[columns_.text]).raw());
    const std::optional<int> ayah = NodeNumber(Glib::ustring((*selected)[columns_.text]).raw());
    // The window writes every node itself, so both numbers are there; a text
    // without one is left alone rather than sending the reader somewhere else.
    if (!surah || !ayah) return;
    host_.OpenAyah(*surah, *ayah);
}

void TfrmSearch::btnSaveClick() {
    if (store_->children().empty()) return;
    const std::optional<std::string> chosen = ChooseSaveFile();
    if (!chosen) return;
    // Asked about the file that will be written, which may have ".txt" added.
    if (SaveTargetExists(*chosen) && !ConfirmReplace()) return;
    if (const std::optional<std::string> error = SaveResults(*chosen, Results())) ReportError(*error);
}

std::optional<std::string> TfrmSearch::ChooseSaveFile() {
    Gtk::FileChooserDialog dialog(*this, "Save file as", Gtk::FILE_CHOOSER_ACTION_SAVE);
    dialog.add_button("_Cancel", Gtk::RESPONSE_CANCEL);
    dialog.add_button("_Save", Gtk::RESPONSE_ACCEPT);
    dialog.set_default_response(Gtk::RESPONSE_ACCEPT);
    // The dialog's own question would be about the name as typed, before
    // ".txt" is added; ours follows and asks about the file really written.
    dialog.set_do_overwrite_confirmation(false);
    dialog.set_current_folder(Glib::get_current_dir());
    // Named for what was searched, so the file says so once it is saved.
    dialog.set_current_name(ProposedSaveNameFor(shownQuery_, shownScope_, shownOccurrences_, shownAyahs_));
    auto filter = Gtk::FileFilter::create();
    filter->set_name("Text files (*.txt)");
    filter->add_pattern("*.txt");
    dialog.add_filter(filter);
    if (dialog.run() != Gtk::RESPONSE_ACCEPT) return std::nullopt;
    std::string chosen = dialog.get_filename();
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

bool TfrmSearch::ConfirmReplace() {
    Gtk::MessageDialog question(*this, std::string(kReplaceQuestion), false, Gtk::MESSAGE_QUESTION,
                                Gtk::BUTTONS_YES_NO, true);
    question.set_default_response(Gtk::RESPONSE_NO);
    return question.run() == Gtk::RESPONSE_YES;
}

void TfrmSearch::FormResize() {
    const SearchWindowSizes sizes = SearchWindowSizesFor(
        clientWidth_, clientHeight_, kTreeTop, kBtnSaveHeight, WidthOf(btnSearch), WidthOf(btnClear));
    treeScroll_.set_size_request(AtLeastOne(sizes.treeWidth), AtLeastOne(sizes.treeHeight));
    client_.move(btnSave, kLeft, sizes.btnSaveTop);
    btnSave.set_size_request(AtLeastOne(sizes.btnSaveWidth), kBtnSaveHeight);
    PlaceTopRow();
}

// ---------------------------------------------------------------- language

void TfrmSearch::ApplyLanguage(std::string_view layoutDirection) {
    for (const FixedTextPlace& place : FixedTextPlaces()) {
        if (place.window != "frmSearch") continue;
        // The search key is also a menu's caption, which may carry an access key.
        const std::string text = WithoutAccessKeys(host_.TranslateText(place.key));
        if (place.control.empty())
            set_title(text);
        else if (place.control == "btnSearch")
            btnSearch.set_label(text);
        else if (place.control == "btnClear")
            btnClear.set_label(text);
        else if (place.control == "btnSave")
            btnSave.set_label(text);
    }
    chkIgnoreLetterForms.set_label(host_.TranslateText(kIgnoreLetterFormsText));
    RefreshScopes();
    ShowLetterFormsHint(hintAyahs_);

    const std::vector<std::string>& surahItems = host_.SurahSelectorItems();
    for (const Gtk::TreeRow& surah : store_->children()) {
        surah[columns_.text] = RenamedSurahNodeText(Glib::ustring(surah[columns_.text]).raw(), surahItems);
    }

    SetDirectionAll(*this, ReadsLeftToRight(layoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL);
    ApplyScopeDirection();
    rowMirrored_ = MirrorsPositions(layoutDirection);

    WidenForTopRow();
    NameControls();
}

void TfrmSearch::NameControls() {
    const std::string results = host_.TranslateText(kSearchResultsText);
    SetAccessibleName(txtSearch, WithoutAccessKeys(host_.TranslateText("Search")));
    SetAccessibleName(TreeView1, results);
    if (Gtk::TreeViewColumn* column = TreeView1.get_column(0)) column->set_title(results);
    KeepFocusOffScrollers(*this);
}

void TfrmSearch::WidenForTopRow() {
    // Longer captions widen the window rather than squeeze the edit below its designed width.
    const int needed = SearchTopRowWidthFor(kTxtSearchWidth, WidthOf(cmbScope), WidthOf(chkIgnoreLetterForms),
                                            WidthOf(btnSearch), WidthOf(btnClear));
    if (clientWidth_ < needed) resize(needed, clientHeight_);
    FormResize();
}

void TfrmSearch::PlaceTopRow() {
    const SearchTopRow row =
        SearchTopRowFor(rowMirrored_, clientWidth_, WidthOf(cmbScope), WidthOf(chkIgnoreLetterForms),
                        WidthOf(btnSearch), WidthOf(btnClear));
    txtSearch.set_size_request(row.txtSearch.width, kRowHeight);
    client_.move(txtSearch, row.txtSearch.left, kTopRow);
    client_.move(cmbScope, row.scope.left, kTopRow);
    client_.move(chkIgnoreLetterForms, row.letterForms.left, kTopRow);
    client_.move(btnSearch, row.btnSearch.left, kTopRow);
    client_.move(btnClear, row.btnClear.left, kTopRow);
}

void TfrmSearch::ApplyScopeDirection() {
    // Arabic is typed and shown right to left whatever the interface
    // language; a translation reads in its own direction.
    const auto direction = [this](SearchScope scope, const std::string& translation) {
        return ReadsRightToLeft(scope, translation) ? Gtk::TEXT_DIR_RTL : Gtk::TEXT_DIR_LTR;
    };
    SetDirectionAll(txtSearch, direction(Options().scope, ChosenTranslation()));
    SetDirectionAll(treeScroll_, direction(shownOptions_.scope, shownTranslation_));
}

SearchOptions TfrmSearch::Options() const {
    // Every translation entry searches a translation; which one, ChosenTranslation says.
    const int entry = cmbScope.get_active_row_number();
    return {entry == NotesEntry() ? SearchScope::Notes
            : entry >= 1          ? SearchScope::Translation
                                  : SearchScope::ArabicText,
            chkIgnoreLetterForms.get_active()};
}

void TfrmSearch::SetOptions(const SearchOptions& options) {
    // Without notes, the notes' scope is the Arabic text's.
    cmbScope.set_active(options.scope == SearchScope::Notes && hasNotes_ ? NotesEntry()
                        : options.scope == SearchScope::Translation      ? 1
                                                                         : 0);
    chkIgnoreLetterForms.set_active(options.ignoreLetterForms);
}

std::string TfrmSearch::ChosenTranslation() const {
    const int entry = cmbScope.get_active_row_number();
    if (entry < 2 || static_cast<std::size_t>(entry - 2) >= scopeTranslations_.size()) return {};
    return scopeTranslations_[static_cast<std::size_t>(entry - 2)];
}

void TfrmSearch::RefreshScopes() {
    const SearchOptions chosen = Options();
    const std::string chosenOther = ChosenTranslation();
    const std::string translation = host_.TranslateText(kTranslationScope);
    const std::string shown = host_.TranslationName();
    fillingScopes_ = true;
    cmbScope.remove_all();
    cmbScope.append(host_.TranslateText(kArabicTextScope));
    cmbScope.append(shown.empty() ? translation : TranslationScopeText(translation, shown));
    scopeTranslations_ = host_.InterfaceLanguageTranslations();
    for (const std::string& name : scopeTranslations_)
        cmbScope.append(TranslationScopeText(translation, name));
    hasNotes_ = host_.HasNotes();
    if (hasNotes_) cmbScope.append(host_.TranslateText(kNotesScope));
    // Read again when next searched: the file may have changed with the list.
    otherName_.clear();
    other_ = {};
    SetOptions(chosen);
    const auto other = std::find(scopeTranslations_.begin(), scopeTranslations_.end(), chosenOther);
    if (!chosenOther.empty() && other != scopeTranslations_.end())
        cmbScope.set_active(2 + static_cast<int>(other - scopeTranslations_.begin()));
    fillingScopes_ = false;
    // A cut entry could shrink to its "…": the choice keeps the width of its
    // widest entry, up to the length at which entries are cut.
    cmbScope.set_size_request(-1, kRowHeight);
    int minimum = 0;
    int natural = 0;
    cmbScope.get_preferred_width(minimum, natural);
    cmbScope.set_size_request(natural, kRowHeight);
    cmbScope.set_tooltip_text(cmbScope.get_active_text());
    chkIgnoreLetterForms.set_sensitive(Options().scope == SearchScope::ArabicText);
    ApplyScopeDirection();
    // Before the window is laid out the first time, BuildWidgets sizes it.
    if (get_realized()) WidenForTopRow();
}

std::string TfrmSearch::RowMarkup(const Gtk::TreeModel::Path& path) {
    const Gtk::TreeIter row = store_->get_iter(path);
    if (!row) return {};
    const std::string text = Glib::ustring((*row)[columns_.text]).raw();
    // Surah rows hold no text of an ayah.
    if (!row->parent()) return MatchMarkup(text, {});
    const std::vector<TextRange> matched = MatchedParts(shownOptions_, shownQuery_, text);
    if (matched.empty() || RowFits(path, text)) return MatchMarkup(text, matched);
    // A long ayah is cut at the row's end: it shows the words around its first hit instead.
    const ShownRow shown = RowAroundFirstMatch(text, matched, kWordsBeforeHit);
    return MatchMarkup(shown.text, shown.matched);
}

bool TfrmSearch::RowFits(const Gtk::TreeModel::Path& path, const Glib::ustring& text) {
    Gtk::TreeView& view = TreeView1;
    Gtk::TreeViewColumn* const column = view.get_column(0);
    if (column == nullptr) return true;
    Gdk::Rectangle cellArea;
    view.get_cell_area(path, *column, cellArea);
    // A row out of sight (under a closed surah) has no cell to fit.
    if (cellArea.get_width() <= 0) return true;
    int textWidth = 0;
    int textHeight = 0;
    view.create_pango_layout(text)->get_pixel_size(textWidth, textHeight);
    int xPad = 0;
    int yPad = 0;
    column->get_cells().front()->get_padding(xPad, yPad);
    return textWidth + 2 * xPad <= cellArea.get_width();
}

// ---------------------------------------------------------------- helpers

std::vector<ResultGroup> TfrmSearch::Results() const {
    std::vector<ResultGroup> groups;
    for (const Gtk::TreeRow& surah : store_->children()) {
        ResultGroup& group = groups.emplace_back();
        group.text = Glib::ustring(surah[columns_.text]).raw();
        for (const Gtk::TreeRow& ayah : surah.children())
            group.children.push_back(Glib::ustring(ayah[columns_.text]).raw());
    }
    return groups;
}

bool TfrmSearch::TreeView1QueryTooltip(int x, int y, bool keyboard,
                                       const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
    Gtk::TreeModel::Path path;
    if (!TreeView1.get_tooltip_context_path(x, y, keyboard, path)) return false;
    const Gtk::TreeIter row = store_->get_iter(path);
    if (!row) return false;
    const Glib::ustring text = (*row)[columns_.text];
    // Only a row that is cut off needs its text repeated.
    if (RowFits(path, text)) return false;
    tooltip->set_text(text);
    TreeView1.set_tooltip_row(tooltip, path);
    return true;
}

}  // namespace velmora
