// SPDX-License-Identifier: GPL-3.0-or-later
// The window in which a person fetches a recitation: the catalogue with what
// of each entry is already in the Audio folder, a typed address for one of
// their own, the surahs to fetch, and the download's progress and controls.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "download/recitation_catalogue.h"
#include "download/recitation_download.h"
#include "download/size_probe.h"

namespace velmora {

// What the window needs of the program: the text lookup, where the Audio
// folder and the catalogues are, and whom to tell when the folder changed.
struct RecitationsHost {
    std::function<std::string(std::string_view)> translate;
    std::function<std::string()> audioDir;  // ends with "/"
    std::string shippedCatalogue;
    std::string userCatalogue;
    std::function<void()> audioFoldersChanged;
};

// The bytes free on the disk that holds dir, or on that of the nearest
// folder above it that exists; none when the system cannot tell.
std::optional<std::uint64_t> FreeSpaceFor(const std::string& dir);

class TfrmRecitations : public Gtk::Window {
public:
    explicit TfrmRecitations(RecitationsHost host);
    ~TfrmRecitations() override;

    // Reads the catalogues afresh, shows what the Audio folder holds and shows the window.
    void Open();
    // The texts and reading direction of the interface language in force.
    void ApplyLanguage(std::string_view layoutDirection);
    // Names the controls that show no text of their own for a screen reader.
    void NameControls();
    // Fills the list from the catalogues and the Audio folder.
    void FillCatalogue();

    void btnDownloadClick();
    void btnPauseClick();
    void btnCancelClick();

    bool Downloading() const { return download_ != nullptr; }
    const Catalogue& Entries() const { return catalogue_; }
    // Selects catalogue row index (as a click would).
    void SelectEntry(int index);

    Gtk::Box Root{Gtk::ORIENTATION_VERTICAL, 6};
    Gtk::ScrolledWindow ListScroll;
    Gtk::TreeView lstCatalogue;
    Gtk::Grid Fields;
    Gtk::Label lblAddress, lblFolder, lblFrom, lblTo;
    Gtk::Entry txtAddress, txtFolder;
    Gtk::SpinButton spnFrom, spnTo;
    Gtk::ProgressBar barProgress;
    Gtk::Label lblSpeed, lblMessage;
    Gtk::Label lblFreeSpace;
    Gtk::Box Buttons{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::Button btnDownload, btnPause, btnCancel;

private:
    struct Columns : Gtk::TreeModelColumnRecord {
        Columns() {
            add(name);
            add(style);
            add(bitrate);
            add(size);
            add(status);
            add(entry);
        }
        Gtk::TreeModelColumn<Glib::ustring> name, style, bitrate, size, status;
        Gtk::TreeModelColumn<int> entry;
    };

    std::string T(std::string_view text) const { return host_.translate(text); }
    void ShowProgress(const DownloadProgress& progress);
    void Finished(const DownloadOutcome& outcome);
    void ShowButtons();
    void SetColumnTitles();
    // A chosen row and typed fields exclude each other: choosing one clears the other.
    void RowChosen();
    void FieldTyped(const Gtk::Entry& field);
    // The button names what it will fetch, and is offered only when there is something.
    void ShowDownloadChoice();
    void ShowFreeSpace();
    // The size column of an entry: as the catalogue gives it, or as the server told.
    std::string SizeText(const CatalogueEntry& entry) const;
    // Asks the server of the chosen entry how large it is, when the catalogue does not say.
    void AskSize(const CatalogueEntry& entry);

    RecitationsHost host_;
    Catalogue catalogue_;
    Columns columns_;
    Glib::RefPtr<Gtk::ListStore> store_ = Gtk::ListStore::create(columns_);
    std::unique_ptr<RecitationDownload> download_;
    std::string downloadFolder_;
    sigc::connection finishLater_;
    std::unique_ptr<SizeProbe> probe_;
    std::map<std::string, std::uint64_t> toldSizes_;  // by address pattern
    // Set while the window itself clears the fields or refills the list.
    bool settingChoice_ = false;
};

}  // namespace velmora
