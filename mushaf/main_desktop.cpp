// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the desktop meets it: the keyboard's focus on the page,
// what a screen reader is told of the page and the controls, the session's
// language, the size and place the window keeps between runs, and the
// command line's place to open at.
#include <glib.h>

#include <algorithm>

#include "corpus/reference_tables.h"
#include "mushaf/main_window.h"
#include "mushaf/page_zoom.h"
#include "mushaf/shortcuts_window.h"
#include "mushaf/window_layout.h"
#include "mushaf/window_style.h"
#include "translation/desktop_language.h"
#include "translation/written_translation.h"
#include "widgets/accessible_names.h"
#include "widgets/error_report.h"
#include "widgets/text_scale.h"

namespace velmora {
namespace {

// The foot of the position bar, the panel's last player row.
constexpr int kPositionBarBottom = 330;

bool IsActivationKey(unsigned keyval) {
    switch (keyval) {
        case GDK_KEY_space:
        case GDK_KEY_KP_Space:
        case GDK_KEY_Return:
        case GDK_KEY_ISO_Enter:
        case GDK_KEY_KP_Enter:
            return true;
        default:
            return false;
    }
}

// The info bar's close button shows only a picture.
void NameCloseButtons(Gtk::Widget& root, const Gtk::Widget& action, const std::string& name) {
    if (auto* button = dynamic_cast<Gtk::Button*>(&root); button != nullptr && button != &action) {
        SetAccessibleName(*button, name);
        return;
    }
    if (auto* container = dynamic_cast<Gtk::Container*>(&root)) {
        for (Gtk::Widget* child : container->get_children()) NameCloseButtons(*child, action, name);
    }
}

}  // namespace

std::optional<bool> TfrmMain::FocusTakesKey(Gtk::Widget& focus, const GdkEventKey& event) {
    // A button, a check box or a drop-down's button is worked by Space and
    // Enter through the window's own binding, which runs after this handler.
    if (IsActivationKey(event.keyval) && GTK_WIDGET_GET_CLASS(focus.gobj())->activate_signal != 0)
        return false;
    // Anything else the control or what holds it binds (a slider's arrows,
    // Page Up and Down, Home and End; a drop-down's Up and Down) it handles now.
    if (gtk_window_propagate_key_event(gobj(), const_cast<GdkEventKey*>(&event))) return true;
    return std::nullopt;
}

void TfrmMain::ConnectDesktop() {
    // The page reads its keys when it has the focus, which it takes at
    // start-up and on a click.
    Image1.set_can_focus(true);
    set_focus(Image1);
    Image1.signal_button_press_event().connect(
        [this](GdkEventButton*) {
            Image1.grab_focus();
            return false;
        },
        false);
    // The ring is drawn around the page area rather than the page, whose
    // edges are mostly scrolled out of view.
    ScrollBox1.signal_draw().connect(
        [this](const Cairo::RefPtr<Cairo::Context>& cr) {
            if (!Image1.has_focus() || !has_visible_focus()) return false;
            Gdk::RGBA ring;
            if (!get_style_context()->lookup_color("theme_selected_bg_color", ring)) ring.set("#3584e4");
            constexpr double kRing = 2;
            cr->set_source_rgba(ring.get_red(), ring.get_green(), ring.get_blue(), 1);
            cr->set_line_width(kRing);
            cr->rectangle(kRing / 2, kRing / 2, ScrollBox1.get_allocated_width() - kRing,
                          ScrollBox1.get_allocated_height() - kRing);
            cr->stroke();
            return false;
        },
        true);
    const auto redrawRing = [this](GdkEventFocus*) {
        ScrollBox1.queue_draw();
        return false;
    };
    Image1.signal_focus_in_event().connect(redrawRing);
    Image1.signal_focus_out_event().connect(redrawRing);
    property_has_toplevel_focus().signal_changed().connect([this] { ScrollBox1.queue_draw(); });

    // A page area of a new size (the window resized, the translation shown
    // or hidden) is fitted again once it has its size.
    ScrollBox1.signal_size_allocate().connect([this](Gtk::Allocation&) {
        if (fit_ == PageFit::None || refitIdle_.connected()) return;
        refitIdle_ = Glib::signal_idle().connect([this] {
            Guarded([this] { Refit(); });
            return false;
        });
    });
    KeepPlayInView();
    // Large Text turned on or off, or another font chosen, while the window is open.
    const Glib::RefPtr<Gtk::Settings> desktop = Gtk::Settings::get_default();
    const auto followText = [this] {
        Guarded([this] {
            FollowDesktopText();
            FollowTextScale();
            KeepPlayInView();
            FillSurahFacts();
            SetHeading();
            FormResize();
        });
    };
    if (desktop) {
        dpiChanged_ = desktop->property_gtk_xft_dpi().signal_changed().connect(followText);
        fontChanged_ = desktop->property_gtk_font_name().signal_changed().connect(followText);
    }

    // Up and Page Up raise the volume, as on every volume control; the
    // toolkit's horizontal slider would lower it.
    TrackBar1.signal_key_press_event().connect(
        [this](GdkEventKey* event) {
            if ((event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) return false;
            const Glib::RefPtr<Gtk::Adjustment> volume = TrackBar1.get_adjustment();
            double step = 0;
            switch (event->keyval) {
                case GDK_KEY_Up:
                case GDK_KEY_KP_Up:
                    step = volume->get_step_increment();
                    break;
                case GDK_KEY_Down:
                case GDK_KEY_KP_Down:
                    step = -volume->get_step_increment();
                    break;
                case GDK_KEY_Page_Up:
                case GDK_KEY_KP_Page_Up:
                    step = volume->get_page_increment();
                    break;
                case GDK_KEY_Page_Down:
                case GDK_KEY_KP_Page_Down:
                    step = -volume->get_page_increment();
                    break;
                default:
                    return false;
            }
            volume->set_value(
                std::clamp(volume->get_value() + step, volume->get_lower(), volume->get_upper()));
            return true;
        },
        false);

    // The labels name their sliders for a screen reader, and their access keys reach them.
    lblVolume.set_mnemonic_widget(TrackBar1);
    lblPosition.set_mnemonic_widget(TrackBar2);
    KeepFocusOffScrollers(*this);

    // What the window was last, neither maximised nor full screen, is what it comes back as.
    signal_configure_event().connect(
        [this](GdkEventConfigure*) {
            const Glib::RefPtr<Gdk::Window> window = get_window();
            const auto state = window ? window->get_state() : Gdk::WindowState{};
            if ((state & (Gdk::WINDOW_STATE_MAXIMIZED | Gdk::WINDOW_STATE_FULLSCREEN)) ==
                Gdk::WindowState{}) {
                get_position(normalBox_.x, normalBox_.y);
                get_size(normalBox_.width, normalBox_.height);
            }
            return false;
        },
        false);
    signal_window_state_event().connect([this](GdkEventWindowState* event) {
        // Full screen hides whether the window was maximised before it.
        if ((event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) != 0)
            maximised_ = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
        return false;
    });
}

void TfrmMain::KeepPlayInView() {
    // The smallest window keeps the player's rows in view: the page area's
    // design width and the panel's to the position bar, under the menu bar.
    set_size_request(Scaled(kDesignedPageAreaWidth + kPanelWidth + 2, textScale_),
                     Scaled(kDesignedMenuHeight + kPositionBarBottom, textScale_));
}

void TfrmMain::FollowTextScale() {
    textScale_ = DesktopTextScale();
    client_.SetScale(textScale_);
    panel_.SetScale(textScale_);
}

std::string TfrmMain::StartLanguageOfDesktop(const std::string& lang) const {
    std::vector<std::string> folders;
    for (const LanguageMenuItem& item : languageItems_) folders.push_back(item.folder);
    const char* list = g_getenv("LANGUAGE");
    return DesktopLanguage(folders, list != nullptr ? list : "", lang);
}

void TfrmMain::PlaceAtStart(const RememberedWindow& remembered) {
    const Glib::RefPtr<Gdk::Display> display = Gdk::Display::get_default();
    Glib::RefPtr<Gdk::Monitor> monitor;
    if (remembered.box) monitor = display->get_monitor_at_point(remembered.box->x, remembered.box->y);
    if (!monitor) monitor = display->get_primary_monitor();
    if (!monitor && display->get_n_monitors() > 0) monitor = display->get_monitor(0);
    Gdk::Rectangle area(0, 0, kDesignedClientWidth, kDesignedPageAreaHeight + kDesignedMenuHeight);
    if (monitor) monitor->get_workarea(area);
    const WindowBox designed{6, 8, Scaled(kDesignedClientWidth, textScale_),
                             Scaled(kDesignedPageAreaHeight + kDesignedMenuHeight, textScale_)};
    const int wholePage = kLinesPerPage * kNaturalRows + Scaled(kDesignedMenuHeight, textScale_);
    normalBox_ =
        PlaceWindow(remembered.box, {area.get_x(), area.get_y(), area.get_width(), area.get_height()},
                    designed, wholePage);
    set_default_size(normalBox_.width, normalBox_.height);
    move(normalBox_.x, normalBox_.y);
    maximised_ = remembered.maximised;
    if (maximised_) maximize();
}

void TfrmMain::OpenAt(const StartPlace& place) {
    int surah = place.surah, ayah = place.ayah;
    if (place.page != 0) {
        const std::optional<int> first = FirstAyahOfPage(tables_, place.page);
        if (!first) return;
        const size_t line = static_cast<size_t>(*first - 1);
        surah = LineNumber(tables_.TXTSORANO[line]);
        ayah = LineNumber(tables_.TXTAYANO[line]);
    }
    if (!firstPageShown_) {
        // The first page shows what the selectors hold.
        txtSurah.Select(surah - 1);
        ChangeAya();
        txtAyah.Select(ayah - 1);
        return;
    }
    GoTo(surah, ayah, true);
}

void TfrmMain::Quit1Click() {
    close();
}

void TfrmMain::Shortcuts1Click() {
    if (!shortcuts_) shortcuts_ = std::make_unique<ShortcutsWindow>();
    shortcuts_->Fill([this](std::string_view text) { return TranslateText(text); },
                     ReadsLeftToRight(state_.LayoutDirection) ? Gtk::TEXT_DIR_LTR : Gtk::TEXT_DIR_RTL);
    shortcuts_->set_transient_for(*this);
    shortcuts_->hide();
    shortcuts_->present();
}

void TfrmMain::LeaveFullscreenKey() {
    if (fullScreen_) unfullscreen();
}

void TfrmMain::NameControls() {
    SetAccessibleName(TrackBar1, lblVolume.get_text());
    SetAccessibleName(TrackBar2, TranslateText("Position:"));
    SetAccessibleName(txtTranslation, WithoutAccessKeys(TranslateText(kTranslationScope)));
    NameCloseButtons(InfoBar1, btnNoticeAction, TranslateText(kCloseText));
    DescribePage();
}

void TfrmMain::DescribePage() {
    if (state_.CurrentPage < 1) return;
    AtkObject* const page = gtk_widget_get_accessible(GTK_WIDGET(Image1.gobj()));
    if (page == nullptr) return;
    atk_object_set_name(page,
                        Filled(TranslateText(kPageNameText), {std::to_string(state_.CurrentPage)}).c_str());
    const size_t line = static_cast<size_t>(state_.CurrentAyahIndex - 1);
    std::string description = Filled(
        TranslateText(kMarkedAyahText),
        {SurahName(txtSurah.Items(), state_.CurrentSurah), std::to_string(std::max(state_.CurrentAyah, 1))});
    // The ayah texts are read once, after the page is up: a start-up need not wait for them.
    if (ayahTextsRead_) {
        if (line < tables_.TXTAYATEXT.size()) description += "\n" + tables_.TXTAYATEXT[line];
    } else if (!describeIdle_.connected()) {
        describeIdle_ = Glib::signal_idle().connect(
            [this] {
                Guarded([this] {
                    Tables();
                    DescribePage();
                });
                return false;
            },
            Glib::PRIORITY_LOW);
    }
    if (IsMemoVisible()) {
        const std::string translation =
            TranslationLineOf(state_.TranslationList, state_.CurrentAyahIndex, state_.CurrentAyah == 0);
        if (!translation.empty()) description += "\n" + translation;
    }
    // A changed description of the focused page is what a screen reader speaks as the mark moves.
    atk_object_set_description(page, description.c_str());
}

}  // namespace velmora
