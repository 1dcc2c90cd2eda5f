// SPDX-License-Identifier: GPL-3.0-or-later
// The windows the main window opens: made when first opened, as they would
// stand had they been there from the start.
#include <glib.h>

#include "common/work_folder.h"
#include "download/recitation_catalogue.h"
#include "download/recitations_window.h"
#include "mushaf/about_window.h"
#include "mushaf/main_window.h"
#include "player/translation_chooser.h"
#include "search/search_window.h"

namespace velmora {
namespace {

// The shipped catalogue of recitations: beside the program in a ready-to-run
// folder, in the shared data folder once installed.
std::string ShippedCataloguePath() {
    const std::string installed = InstalledDataFolder(VELMORA_SHARED_FROM_PROGRAM);
    gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
    gchar* dir = exe != nullptr ? g_path_get_dirname(exe) : g_strdup(".");
    const std::string beside = std::string(dir) + "/" + std::string(kCatalogueFileName);
    g_free(dir);
    g_free(exe);
    if (g_file_test(beside.c_str(), G_FILE_TEST_IS_REGULAR) || installed.empty()) return beside;
    return installed + "/" + std::string(kCatalogueFileName);
}

}  // namespace

// In the language and reading direction in force, with the remembered search options.
void TfrmMain::BuildSecondaryWindows(const std::string& workFolder) {
    frmSearch.SetBuild([this] {
        auto window = std::make_unique<TfrmSearch>(*this);
        window->SetOptions(searchOptions_);
        window->NameControls();
        if (texts_.HasLanguage()) window->ApplyLanguage(state_.LayoutDirection);
        return window;
    });
    frmAbout.SetBuild([this] {
        auto window = std::make_unique<TfrmAbout>();
        if (texts_.HasLanguage()) {
            window->ApplyLanguage([this](std::string_view text) { return TranslateText(text); },
                                  texts_.CurrentLanguage(), state_.LayoutDirection);
        }
        return window;
    });
    frmRecitations.SetBuild([this, workFolder] {
        auto window = std::make_unique<TfrmRecitations>(RecitationsHost{
            [this](std::string_view text) { return TranslateText(text); },
            [this] { return state_.AudioDir; },
            ShippedCataloguePath(),
            workFolder + "/" + std::string(kCatalogueFileName),
            [this] { RefillAudioFolders(); },
        });
        window->NameControls();
        if (texts_.HasLanguage()) window->ApplyLanguage(state_.LayoutDirection);
        return window;
    });
}

void TfrmMain::Search1Click() {
    frmSearch->hide();
    frmSearch->present();
}

void TfrmMain::About1Click() {
    // Kept with the main window and shown over its middle, wherever it stands.
    frmAbout->set_transient_for(*this);
    frmAbout->set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    frmAbout->hide();
    frmAbout->present();
}

void TfrmMain::Soundtranslation1Click() {
    frmTranslation->Open();
}

void TfrmMain::GetRecitations1Click() {
    frmRecitations->Open();
}

}  // namespace velmora
