// SPDX-License-Identifier: GPL-3.0-or-later
// The panel beside the page: the heading, the rows of selectors, the volume
// and position bars, the player's buttons and the surah information.
#pragma once

#include <gtkmm.h>

#include <string>
#include <string_view>

#include "mushaf/surah_facts.h"
#include "mushaf/window_layout.h"
#include "widgets/position_bar.h"
#include "widgets/selector.h"
#include "widgets/shrinkable_fixed.h"

namespace velmora {

class SidePanel {
public:
    SidePanel();

    // The rows' selectors, in the panel's order.
    std::vector<Selector*> Lists();
    void ShowFacts(const SurahFacts& facts);
    // The whole heading shows in its box, at the designed size when it fits.
    void ShowHeading(const std::string& text);
    // The marked ayah's hizb and quarter, below the surah facts.
    void ShowWhere(const std::string& text);
    // The buttons' texts, hints and pictures for a run on or off, paused or not.
    void ShowPlayState(const std::string& play, const std::string& pause, bool playing, bool paused);
    // The link to the recitations: its caption whole, at a size that fits
    // the selector's width, and its hint.
    void ShowGetRecitations(const std::string& caption, const std::string& hint);
    // The heading in the colours that suit a dark page or desktop.
    void SetDark(bool dark);
    // Places each row's caption and control for the reading direction.
    void ApplyPositions(std::string_view layoutDirection);
    // The range of ayahs a run repeats, as the last line of the surah
    // information; empty hides it and gives the facts their rows back.
    void ShowRange(const std::string& text);

    // The design at the desktop's text scale: places, sizes and the fitted texts.
    void SetScale(double scale);

    ShrinkableFixed Panel1;
    Gtk::EventBox SoraBox;
    Gtk::Label lblSora;
    Gtk::Label lblPage, lblSurah, lblAyah, lblJuz, lblReciter, lblRepeat, lblInterval, lblVolume, lblPosition;
    Selector txtPage, txtSurah, txtAyah, txtJuz, txtReciter, txtRepeat, txtInterval;
    // TrackBar1 sets the volume, TrackBar2 shows and sets the position in the recording.
    Gtk::Scale TrackBar1;
    PositionBar TrackBar2;
    Gtk::Button btnPause, btnPlay;
    // In the reciter selector's place while there is no reciter: where recitations come from.
    Gtk::LinkButton lnkGetRecitations;
    Gtk::Image Image2, Image3, Image4;  // the play, stop and pause pictures the buttons take
    Gtk::Frame GroupBox1;
    ShrinkableFixed GroupFixed;
    Gtk::Label lblSurahName, lblSurahID, lblAyaCount, lblDescent, lblSurahJuz, lblRevelation;
    Gtk::Label lblRange;
    Gtk::Label lblHizb;

private:
    // The Play button beside the Pause button at its present width.
    void PlaceButtons();
    // The facts' rows, closer together while the range line shares the box.
    void PlaceFacts(int rowHeight);

    int buttonGap_ = kPlayButtonGap;
    double scale_ = 1;
};

}  // namespace velmora
