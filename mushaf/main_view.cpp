// SPDX-License-Identifier: GPL-3.0-or-later
// The View menu: the page's zoom, the night palette and full screen.
#include "mushaf/main_window.h"
#include "mushaf/night_palette.h"
#include "mushaf/page_zoom.h"
#include "translation/text_lookup.h"

namespace velmora {

void TfrmMain::SetZoom(int rows) {
    if (!page_.SetZoom(rows, DisplayScale())) return;
    ShowZoom();
    FormResize();
    page_.ScrollMarkAcross();
}

void TfrmMain::ShowZoom() {
    SetCaption(ActualSize1,
               ActualSizeCaption(TranslateText(kActualSizeCaption), TranslateText(kZoomPercentText), Zoom()));
}

void TfrmMain::ZoomIn1Click() {
    fit_ = PageFit::None;
    SetZoom(ZoomIn(Zoom()));
}
void TfrmMain::ZoomOut1Click() {
    fit_ = PageFit::None;
    SetZoom(ZoomOut(Zoom()));
}
void TfrmMain::ActualSize1Click() {
    fit_ = PageFit::None;
    SetZoom(kNaturalRows);
}
void TfrmMain::FitWidth1Click() {
    fit_ = PageFit::Width;
    SetZoom(page_.FitWidthZoom());
}
void TfrmMain::FitHeight1Click() {
    fit_ = PageFit::Height;
    SetZoom(page_.FitHeightZoom());
}

void TfrmMain::Refit() {
    if (fit_ == PageFit::None || !page_.HasPage()) return;
    const int fitted = fit_ == PageFit::Width ? page_.FitWidthZoom() : page_.FitHeightZoom();
    if (fitted != Zoom()) SetZoom(fitted);
}

void TfrmMain::NightPalette1Click() {
    const bool night = NightPalette1.get_active();
    page_.SetNight(night);
    // The panel beside a dark page goes dark as well; a desktop that asked
    // for a dark interface keeps it when the night ends.
    if (night != askedForDark_) AskForDark(night);
    FollowDarkness();
}

void TfrmMain::AskForDark(bool dark) {
    const Glib::RefPtr<Gtk::Settings> desktop = Gtk::Settings::get_default();
    if (!desktop) return;
    if (dark) desktopPrefersDark_ = desktop->property_gtk_application_prefer_dark_theme();
    desktop->property_gtk_application_prefer_dark_theme() = dark || desktopPrefersDark_;
    askedForDark_ = dark;
    // A text view not yet on the screen would keep the old theme's colours.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) window->reset_style();
}

void TfrmMain::FollowDarkness() {
    const Gdk::RGBA text = get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL);
    panel_.SetDark(page_.Night() || IsDarkThemeText(text.get_red(), text.get_green(), text.get_blue()));
}

void TfrmMain::Fullscreen1Click() {
    if (fullScreen_) {
        unfullscreen();
    } else {
        fullscreen();
    }
}

}  // namespace velmora
