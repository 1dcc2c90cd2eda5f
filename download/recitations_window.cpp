// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/recitations_window.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "download/download_plan.h"
#include "translation/interface_languages.h"
#include "translation/text_lookup.h"
#include "widgets/accessible_names.h"
#include "widgets/error_report.h"

namespace velmora {
namespace {

// Runs the window in which a person picks a recitation and watches one download of it at a time.
// The choice is either a row of the catalogue or a typed address and folder: choosing one clears
// the other, and settingChoice_ marks the changes made by the code itself so that the handlers do
// not answer each other. btnDownloadClick turns the choice into a request, and the download then
// calls back into ShowProgress and Finished on the main loop. Finished leaves the release of
// download_ to an idle callback, which also refreshes the list and the free space. ShowButtons
// must run after each change of the download's state, since the controls do not follow it by
// themselves.
constexpr int kListColumns = 5;

// One MB is 1024 * 1024 bytes here, with one decimal: 1,572,864 bytes give "1.5".
std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

// Rounds to whole seconds before splitting, so 59.6 becomes 60 and reads "1:00", not "0:60". From
// an hour up the minutes get two digits as well: 3725 gives "1:02:05".
std::string Duration(double seconds) {
    const long total = std::lround(seconds);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

// Gives nullopt whenever the free space cannot be learned, so that a caller can tell "unknown"
// from a full disk.
std::optional<std::uint64_t> FreeSpaceFor(const std::string& dir) {
    // The Audio folder may not be made yet: its disk is its parent's.
    Glib::RefPtr<Gio::File> place = Gio::File::create_for_path(dir.empty() ? "." : dir);
    while (place && !place->query_exists()) place = place->get_parent();
    // The climb ends with a null place when even the topmost folder does not exist, because the
    // root has no parent.
    if (!place) return std::nullopt;
    try {
        const Glib::RefPtr<Gio::FileInfo> info =
            place->query_filesystem_info(G_FILE_ATTRIBUTE_FILESYSTEM_FREE);
        // A file system may leave this attribute out, and reading it unset would give 0, which
        // would look like a full disk.
        if (!info->has_attribute(G_FILE_ATTRIBUTE_FILESYSTEM_FREE)) return std::nullopt;
        return info->get_attribute_uint64(G_FILE_ATTRIBUTE_FILESYSTEM_FREE);
    } catch (const Glib::Error&) {
        return std::nullopt;
    }
}

// Lays out the widgets first, then connects the handlers, then fills in the texts. The starting
// values are set before any handler is connected, so they count as nobody's choice.
TfrmRecitations::TfrmRecitations(RecitationsHost host) : host_(std::move(host)) {
    set_default_size(720, 440);
    set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    set_skip_taskbar_hint(false);
    Root.set_border_width(8);
    add(Root);

    lstCatalogue.set_model(store_);
    // The titles stay empty until SetColumnTitles fills them in. The order and number of these
    // columns must match its titles and kListColumns.
    lstCatalogue.append_column("", columns_.name);
    lstCatalogue.append_column("", columns_.style);
    lstCatalogue.append_column("", columns_.bitrate);
    lstCatalogue.append_column("", columns_.size);
    lstCatalogue.append_column("", columns_.status);
    for (int c = 0; c < kListColumns; ++c) lstCatalogue.get_column(c)->set_resizable(true);
    // A long name gives way (ending in "…") so that what the folder holds stays in sight.
    Gtk::TreeViewColumn* nameColumn = lstCatalogue.get_column(0);
    nameColumn->set_expand(true);
    nameColumn->set_min_width(160);
    if (auto* text = dynamic_cast<Gtk::CellRendererText*>(nameColumn->get_first_cell()))
        text->property_ellipsize() = Pango::ELLIPSIZE_END;
    ListScroll.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    ListScroll.set_shadow_type(Gtk::SHADOW_IN);
    ListScroll.set_vexpand(true);
    ListScroll.add(lstCatalogue);
    Root.pack_start(ListScroll, Gtk::PACK_EXPAND_WIDGET);
    lblFreeSpace.set_xalign(0.0f);
    Root.pack_start(lblFreeSpace, Gtk::PACK_SHRINK);

    Fields.set_row_spacing(6);
    Fields.set_column_spacing(6);
    for (Gtk::Label* label : {&lblAddress, &lblFolder, &lblFrom, &lblTo}) label->set_xalign(0.0f);
    txtAddress.set_hexpand(true);
    txtAddress.set_placeholder_text("https://");
    // The range comes before the value, because a spin button forces its value into its range.
    spnFrom.set_range(1, 114);
    spnTo.set_range(1, 114);
    spnFrom.set_increments(1, 10);
    spnTo.set_increments(1, 10);
    spnFrom.set_value(1);
    spnTo.set_value(114);
    Fields.attach(lblAddress, 0, 0);
    Fields.attach(txtAddress, 1, 0, 3);
    Fields.attach(lblFolder, 0, 1);
    Fields.attach(txtFolder, 1, 1, 3);
    Fields.attach(lblFrom, 0, 2);
    Fields.attach(spnFrom, 1, 2);
    Fields.attach(lblTo, 2, 2);
    Fields.attach(spnTo, 3, 2);
    Root.pack_start(Fields, Gtk::PACK_SHRINK);

    barProgress.set_show_text(true);
    Root.pack_start(barProgress, Gtk::PACK_SHRINK);
    lblSpeed.set_xalign(0.0f);
    Root.pack_start(lblSpeed, Gtk::PACK_SHRINK);
    lblMessage.set_xalign(0.0f);
    lblMessage.set_line_wrap(true);
    lblMessage.set_selectable(true);
    // An empty message is no stop of the Tab key; a screen reader reads one by its text.
    lblMessage.set_can_focus(false);
    // Watching the label's text covers each place that sets a message, so none of them has to care
    // about the focus.
    lblMessage.property_label().signal_changed().connect(
        [this] { lblMessage.set_can_focus(!lblMessage.get_text().empty()); });
    Root.pack_start(lblMessage, Gtk::PACK_SHRINK);

    Buttons.set_halign(Gtk::ALIGN_END);
    for (Gtk::Button* button : {&btnDownload, &btnPause, &btnCancel})
        Buttons.pack_start(*button, Gtk::PACK_SHRINK);
    Root.pack_start(Buttons, Gtk::PACK_SHRINK);
    Root.show_all();

    btnDownload.signal_clicked().connect(GuardedHandler(this, &TfrmRecitations::btnDownloadClick));
    lstCatalogue.get_selection()->signal_changed().connect([this] { RowChosen(); });
    txtAddress.signal_changed().connect([this] { FieldTyped(txtAddress); });
    txtFolder.signal_changed().connect([this] { FieldTyped(txtFolder); });
    btnPause.signal_clicked().connect(GuardedHandler(this, &TfrmRecitations::btnPauseClick));
    btnCancel.signal_clicked().connect(GuardedHandler(this, &TfrmRecitations::btnCancelClick));
    // The two ends push each other so that From never stays above To. With To at 30, setting From
    // to 50 moves To to 50; To's own handler then finds the two equal and changes nothing, which
    // ends the exchange.
    spnFrom.signal_value_changed().connect([this] {
        if (spnTo.get_value() < spnFrom.get_value()) spnTo.set_value(spnFrom.get_value());
    });
    spnTo.signal_value_changed().connect([this] {
        if (spnFrom.get_value() > spnTo.get_value()) spnFrom.set_value(spnTo.get_value());
    });
    // Closing only hides the window; a download goes on meanwhile.
    signal_delete_event().connect([this](GdkEventAny*) {
        hide();
        return true;
    });
    ApplyLanguage("ltr");
    ShowButtons();
}

// The idle callback set by Finished holds a bare pointer to this window and would run on a
// destroyed object if it were still waiting. The probe's callback uses the list and toldSizes_, so
// it is let go while they still exist.
TfrmRecitations::~TfrmRecitations() {
    finishLater_.disconnect();
    probe_.reset();
}

// Reads the catalogues and counts the folders anew at each opening, so that what changed while the
// window was hidden is seen.
void TfrmRecitations::Open() {
    // What a download cut off by a crash left; while one runs, its parts are its own.
    if (!Downloading()) RemoveLeftoverPartsUnder(host_.audioDir());
    FillCatalogue();
    ShowFreeSpace();
    present();
}

void TfrmRecitations::SetColumnTitles() {
    const std::string_view titles[kListColumns] = {"Name", "Style", "Bitrate", "Size",
                                                   "In your Audio folder"};
    for (int c = 0; c < kListColumns; ++c) lstCatalogue.get_column(c)->set_title(T(titles[c]));
}

// May be called at any time, also during a download: it rewrites the fixed texts and rebuilds
// those that were already filled in. The message, the progress text and the speed keep their old
// language until they are next set.
void TfrmRecitations::ApplyLanguage(std::string_view layoutDirection) {
    set_title(WithoutAccessKeys(T(kGetRecitationsText)));
    SetColumnTitles();
    lblAddress.set_text(T("Address:"));
    lblFolder.set_text(T("Folder:"));
    lblFrom.set_text(T("From surah:"));
    lblTo.set_text(T("To surah:"));
    btnCancel.set_label(T("Cancel"));
    ShowButtons();
    const Gtk::TextDirection direction =
        ReadsLeftToRight(layoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL;
    set_direction(direction);
    // GTK sets a direction on the one widget only and does not hand it down, so a new widget in
    // this window must be added to this list.
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
             &Root, &Fields, &lstCatalogue, &lblFreeSpace, &barProgress, &lblSpeed, &lblMessage, &Buttons,
             &lblAddress, &lblFolder, &lblFrom, &lblTo, &btnDownload, &btnPause, &btnCancel}) {
        widget->set_direction(direction);
    }
    // Addresses and folder names read left to right in every language.
    txtAddress.set_direction(Gtk::TEXT_DIR_LTR);
    txtFolder.set_direction(Gtk::TEXT_DIR_LTR);
    // An empty list means that the window has not been filled yet. During construction this keeps
    // the catalogues from being read before Open.
    if (!store_->children().empty()) FillCatalogue();
    // ShowButtons has already made this caption above, but with the former direction; the
    // right-to-left mark depends on the one just set.
    ShowDownloadChoice();
    if (!lblFreeSpace.get_text().empty()) ShowFreeSpace();
    NameControls();
}

// Runs at the end of each ApplyLanguage, so that the list's accessible name is looked up again in
// the new language.
void TfrmRecitations::NameControls() {
    NameByLabel(lblAddress, txtAddress);
    NameByLabel(lblFolder, txtFolder);
    NameByLabel(lblFrom, spnFrom);
    NameByLabel(lblTo, spnTo);
    SetAccessibleName(lstCatalogue, WithoutAccessKeys(T(kGetRecitationsText)));
    KeepFocusOffScrollers(*this);
}

// Loads the catalogues again and rebuilds each row, keeping the choice by its position in the
// catalogue. On the first filling, with nothing chosen and nothing typed, the first entry is
// taken.
void TfrmRecitations::FillCatalogue() {
    const std::optional<int> selected = [this]() -> std::optional<int> {
        const auto row = lstCatalogue.get_selection()->get_selected();
        if (row) return (*row)[columns_.entry];
        // Typed fields are the choice: no row is taken in their place.
        if (!txtAddress.get_text().empty() || !txtFolder.get_text().empty()) return std::nullopt;
        return 0;
    }();
    catalogue_ = LoadCatalogue(host_.shippedCatalogue, host_.userCatalogue);
    // Clearing can change the selection. Without the flag RowChosen could take that for a person's
    // choice, empty the typed fields and ask a server for a size.
    settingChoice_ = true;
    store_->clear();
    settingChoice_ = false;
    const std::string audioDir = host_.audioDir();
    for (std::size_t i = 0; i < catalogue_.entries.size(); ++i) {
        const CatalogueEntry& entry = catalogue_.entries[i];
        Gtk::TreeRow row = *store_->append();
        // This column is not displayed. It ties the row to its place in catalogue_.entries, so the
        // list and catalogue_ must always be replaced together.
        row[columns_.entry] = static_cast<int>(i);
        row[columns_.name] = entry.name;
        // The shipped styles in the reader's language; a style of the user's
        // own catalogue that no language knows stays as written.
        row[columns_.style] = entry.style.empty() ? std::string() : T(entry.style);
        row[columns_.bitrate] =
            entry.bitrateKbps > 0 ? Filled(T("%1 kbps"), {std::to_string(entry.bitrateKbps)}) : "";
        row[columns_.size] = SizeText(entry);
        // Counts over all 114 surahs whatever range the spin buttons hold, so a folder fetched
        // only for surahs 1 to 10 is not called complete.
        const FolderCompleteness counted = CountRecordings(audioDir, entry.folder, 1, 114);
        row[columns_.status] = counted.present == 0 ? T("Not downloaded")
                               : counted.Complete()
                                   ? T("Complete")
                                   : Filled(T("%1 of %2 files"),
                                            {std::to_string(counted.present), std::to_string(counted.total)});
    }
    // Entries left out of a catalogue are named, so that a person's typing error shows.
    if (!catalogue_.problems.empty() && !Downloading()) {
        std::string text;
        for (const std::string& problem : catalogue_.problems) {
            if (!text.empty()) text += '\n';
            text += problem;
        }
        lblMessage.set_text(text);
    }
    if (selected) {
        // Restoring the row under the flag changes only the caption of the button; no size is
        // asked for. A position past the end of a shortened catalogue falls back to 0: position 7
        // of 5 entries selects the first.
        settingChoice_ = true;
        SelectEntry(*selected < static_cast<int>(catalogue_.entries.size()) ? *selected : 0);
        settingChoice_ = false;
    }
    ShowDownloadChoice();
}

// A new row empties the typed fields and asks for its size. Changes made by the code, and a
// selection that became empty, only refresh the button.
void TfrmRecitations::RowChosen() {
    if (settingChoice_ || !lstCatalogue.get_selection()->get_selected()) {
        ShowDownloadChoice();
        return;
    }
    settingChoice_ = true;
    txtAddress.set_text("");
    txtFolder.set_text("");
    settingChoice_ = false;
    ShowDownloadChoice();
    const auto index =
        static_cast<std::size_t>((*lstCatalogue.get_selection()->get_selected())[columns_.entry]);
    if (index < catalogue_.entries.size()) AskSize(catalogue_.entries[index]);
}

// A size given by the catalogue goes before one told by a server, which is worded as approximate.
// With neither, the cell stays empty.
std::string TfrmRecitations::SizeText(const CatalogueEntry& entry) const {
    if (entry.sizeBytes) return Megabytes(static_cast<std::uint64_t>(*entry.sizeBytes)) + " MB";
    const auto told = toldSizes_.find(entry.address);
    return told == toldSizes_.end() ? std::string() : Filled(T(kAboutSizeText), {Megabytes(told->second)});
}

// Asks a server only when neither the catalogue nor an earlier answer gives the size. Answers are
// kept by address, so they outlast a rebuilt list.
void TfrmRecitations::AskSize(const CatalogueEntry& entry) {
    if (entry.sizeBytes || toldSizes_.contains(entry.address)) return;
    // Only the last choice is asked about; the one before stops.
    probe_ = std::make_unique<SizeProbe>(entry.address, [this, address = entry.address](auto bytes) {
        // A failed question is not recorded, so choosing the row again later asks once more.
        if (!bytes) return;
        toldSizes_[address] = *bytes;
        // The rows are searched by address, not by a remembered position, since the list may have
        // been rebuilt meanwhile. Entries that share the address all get the size.
        for (const Gtk::TreeRow& row : store_->children()) {
            const auto index = static_cast<std::size_t>(row[columns_.entry]);
            if (index < catalogue_.entries.size() && catalogue_.entries[index].address == address)
                row[columns_.size] = SizeText(catalogue_.entries[index]);
        }
    });
}

// Text in either field drops the chosen row. A field that has become empty does not, so deleting
// typed text never takes a row away.
void TfrmRecitations::FieldTyped(const Gtk::Entry& field) {
    if (!settingChoice_ && !field.get_text().empty()) {
        settingChoice_ = true;
        lstCatalogue.get_selection()->unselect_all();
        settingChoice_ = false;
    }
    ShowDownloadChoice();
}

// Makes the button's caption, tooltip and sensitivity from the present choice, with a row going
// before the typed fields, as in btnDownloadClick.
void TfrmRecitations::ShowDownloadChoice() {
    std::string what;
    std::string address;
    const auto row = lstCatalogue.get_selection()->get_selected();
    if (row) {
        const auto index = static_cast<std::size_t>((*row)[columns_.entry]);
        if (index < catalogue_.entries.size()) {
            what = catalogue_.entries[index].name;
            address = catalogue_.entries[index].address;
        }
    } else {
        what = txtFolder.get_text();
        address = txtAddress.get_text();
    }
    // Text in one field is enough to enable the button; btnDownloadClick checks both and says what
    // is wanted.
    const bool typed = !txtAddress.get_text().empty() || !txtFolder.get_text().empty();
    // The name is set apart for the bidirectional order, and a right-to-left
    // caption is marked as one: a Latin name at its start would otherwise turn
    // the whole caption left to right.
    const std::string start = get_direction() == Gtk::TEXT_DIR_RTL ? "\u200F" : "";
    btnDownload.set_label(what.empty()
                              ? T("Download")
                              : start + Filled(T(kDownloadNamedCaption), {"\u2068" + what + "\u2069"}));
    // A long name gives way, so that the button keeps its place beside the
    // others; every new caption is a new label.
    if (auto* caption = dynamic_cast<Gtk::Label*>(btnDownload.get_child())) {
        caption->set_ellipsize(Pango::ELLIPSIZE_END);
        caption->set_max_width_chars(48);
    }
    // The tooltip carries the whole name and the address, since the caption may be cut short.
    btnDownload.set_tooltip_text(what.empty() ? address : what + "\n" + address);
    btnDownload.set_sensitive(!Downloading() && (row || typed));
}

// An unknown amount leaves the label empty, which ApplyLanguage in turn takes as nothing to
// translate.
void TfrmRecitations::ShowFreeSpace() {
    const std::optional<std::uint64_t> free = FreeSpaceFor(host_.audioDir());
    lblFreeSpace.set_text(free ? Filled(T(kFreeSpaceText), {Megabytes(*free)}) : "");
}

// Rows are appended in the order of the entries, so an entry's index is also its row. An index
// outside the list does nothing, which covers index 0 in an empty catalogue.
void TfrmRecitations::SelectEntry(int index) {
    if (index < 0 || index >= static_cast<int>(store_->children().size())) return;
    lstCatalogue.get_selection()->select(store_->children()[static_cast<unsigned>(index)]);
}

// Sets the controls from the download's present state, so it has to be called after a start, a
// pause, a resume and the release of download_.
void TfrmRecitations::ShowButtons() {
    const bool running = Downloading();
    ShowDownloadChoice();
    btnPause.set_sensitive(running);
    btnCancel.set_sensitive(running);
    // running is tested first, so download_ is not followed when there is no download.
    btnPause.set_label(T(running && download_->Paused() ? "Resume" : "Pause"));
    // The choice is locked during a download, so that the name on the button goes on matching what
    // is being fetched.
    for (Gtk::Widget* field :
         std::initializer_list<Gtk::Widget*>{&lstCatalogue, &txtAddress, &txtFolder, &spnFrom, &spnTo})
        field->set_sensitive(!running);
}

// Builds the whole request before touching download_, so a refused address or folder name leaves
// only a message behind.
void TfrmRecitations::btnDownloadClick() {
    if (Downloading()) return;
    DownloadRequest request;
    request.audioDir = host_.audioDir();
    request.firstSurah = spnFrom.get_value_as_int();
    request.lastSurah = spnTo.get_value_as_int();
    const std::string typed = txtAddress.get_text();
    const auto row = lstCatalogue.get_selection()->get_selected();
    if (!row) {
        request.addressPattern = AddressPattern(typed);
        request.folder = txtFolder.get_text();
        // The folder name becomes part of a path under the Audio folder, so a typed one has to
        // pass IsSafeFolderName first.
        if (request.addressPattern.empty() || !IsSafeFolderName(request.folder)) {
            lblMessage.set_text(T("Type a web address and a folder name"));
            return;
        }
    } else {
        const CatalogueEntry& entry = catalogue_.entries.at(static_cast<std::size_t>((*row)[columns_.entry]));
        request.addressPattern = entry.address;
        request.folder = entry.folder;
        // The size shown for the row, so that a range that cannot fit is
        // refused before anything is fetched; unknown, it is measured file by file.
        std::optional<std::uint64_t> whole;
        if (entry.sizeBytes) {
            whole = static_cast<std::uint64_t>(*entry.sizeBytes);
        } else if (const auto told = toldSizes_.find(entry.address); told != toldSizes_.end()) {
            whole = told->second;
        }
        // The known size is for the whole recitation, so only the chosen range's share is
        // expected. When the size is unknown, expectedBytes stays empty and the check before the
        // start has nothing to go by.
        if (whole) request.expectedBytes = RangeShareOf(*whole, request.firstSurah, request.lastSurah);
    }
    // Taken here because request is moved into the download below and must not be read after that.
    downloadFolder_ = request.folder;
    lblMessage.set_text("");
    lblSpeed.set_text("");
    barProgress.set_fraction(0.0);
    download_ = std::make_unique<RecitationDownload>(std::move(request));
    // Both callbacks are in place before Start, so that no report can arrive without a receiver.
    download_->onProgress = [this](const DownloadProgress& progress) { ShowProgress(progress); };
    download_->onFinished = [this](const DownloadOutcome& outcome) { Finished(outcome); };
    download_->Start();
    ShowButtons();
}

// One button serves for both. The download itself is asked whether it is paused, not the caption,
// and ShowButtons then renames the button.
void TfrmRecitations::btnPauseClick() {
    if (!Downloading()) return;
    if (download_->Paused())
        download_->Resume();
    else
        download_->Pause();
    ShowButtons();
}

// Nothing is refreshed here: the end of a cancelled download is handled in Finished, like any
// other.
void TfrmRecitations::btnCancelClick() {
    if (Downloading()) download_->Cancel();
}

// The two counts differ in kind: filesDone includes files that were there before, while bytesDone
// counts only what this download fetched. A half-filled folder can therefore begin at "50 of 100
// files, 0.0 MB" with the bar at 0.5.
void TfrmRecitations::ShowProgress(const DownloadProgress& progress) {
    // An empty range counts as complete, which also avoids dividing by zero.
    barProgress.set_fraction(progress.filesTotal == 0 ? 1.0
                                                      : static_cast<double>(progress.filesDone) /
                                                            static_cast<double>(progress.filesTotal));
    barProgress.set_text(Filled(T("%1 of %2 files, %3 MB"),
                                {std::to_string(progress.filesDone), std::to_string(progress.filesTotal),
                                 Megabytes(progress.bytesDone)}));
    if (progress.paused) {
        lblSpeed.set_text(T("Paused"));
    } else {
        char speed[32];
        // One KB is 1024 bytes: 1,572,864 bytes a second show as 1536. Without an estimate of the
        // time left, a dash takes its place.
        std::snprintf(speed, sizeof speed, "%.0f", progress.bytesPerSecond / 1024.0);
        lblSpeed.set_text(Filled(T("%1 KB/s, about %2 left"),
                                 {speed, progress.secondsLeft ? Duration(*progress.secondsLeft) : "-"}));
    }
}

// Writes the result at once, one line for each problem below the summary, and leaves everything
// that needs download_ gone to the idle callback.
void TfrmRecitations::Finished(const DownloadOutcome& outcome) {
    std::string text = outcome.cancelled
                           ? T("Cancelled")
                           : Filled(T("Finished: %1 of %2 files"),
                                    {std::to_string(outcome.filesDone), std::to_string(outcome.filesTotal)});
    for (const DownloadProblem& problem : outcome.problems) {
        text += '\n';
        // The text is looked up with its "%1" still in it, as the lookup knows it in that form;
        // the file's name goes in afterwards.
        text += FillIn(T(ProblemText(problem.kind)), problem.file);
    }
    lblMessage.set_text(text);
    lblSpeed.set_text("");
    // The download reports from inside its own step; it is let go from the loop.
    finishLater_ = Glib::signal_idle().connect([this] {
        download_.reset();
        ShowButtons();
        FillCatalogue();
        ShowFreeSpace();
        if (host_.audioFoldersChanged) Guarded(host_.audioFoldersChanged);
        return false;
    });
}

}  // namespace velmora
