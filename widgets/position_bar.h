// SPDX-License-Identifier: GPL-3.0-or-later
// A horizontal bar that looks and is worked like the theme's scale, but
// moving its slider repaints only where the slider was and now is.
#pragma once

#include <glibmm/extraclassinit.h>
#include <gtkmm.h>

#include <functional>

namespace velmora {

// A Gtk::Scale lays out the whole window again each time its value changes;
// a bar that follows playback changes it twenty times a second. This one
// keeps its value in an adjustment, draws the scale's trough, highlight and
// slider with the theme, and on a change of value asks only for the two
// places of the slider to be painted again.
//
// The buttons: a press is left to the program (signal_event_after and
// signal_button_release_event, as on a scale); while the first or middle
// button is held, the slider follows the pointer with `kEndMargin` pixels of
// margin at each end. The keys are a scale's: the arrows a step, Page Up and
// Page Down a page, Home and End the ends.
class PositionBar : public Glib::ExtraClassInit, public Gtk::Widget {
public:
    // The pixels at each end of the bar that stand for its ends when dragged.
    static constexpr int kEndMargin = 11;

    PositionBar();
    ~PositionBar() override;

    double get_value() const { return adjustment_->get_value(); }
    void set_value(double value) { adjustment_->set_value(value); }
    void set_range(double lower, double upper);
    void set_increments(double step, double page);
    Glib::RefPtr<Gtk::Adjustment> get_adjustment() { return adjustment_; }
    Glib::RefPtr<const Gtk::Adjustment> get_adjustment() const { return adjustment_; }
    Glib::SignalProxy<void> signal_value_changed() { return adjustment_->signal_value_changed(); }

    // The slider's box for the present value, in the bar's own coordinates.
    Gdk::Rectangle SliderBox() const;

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;
    void on_realize() override;
    void on_unrealize() override;
    void on_map() override;
    void on_unmap() override;
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_button_release_event(GdkEventButton* event) override;
    bool on_motion_notify_event(GdkEventMotion* event) override;
    bool on_leave_notify_event(GdkEventCrossing* event) override;
    bool on_scroll_event(GdkEventScroll* event) override;
    bool on_key_press_event(GdkEventKey* event) override;
    void on_style_updated() override;

private:
    // The theme's measures of the trough and the slider, read once per style.
    struct Measures {
        GtkBorder scale{}, trough{}, slider{}, highlight{};  // margin + border + padding of each
        GtkBorder sliderMargin{}, troughMargin{}, highlightMargin{};
        int scaleWidth = 0;  // the scale's own least content
        int scaleHeight = 0;
        int troughHeight = 0;  // the trough's content
        int sliderWidth = 0;   // the slider's margin box
        int sliderHeight = 0;
        int highlightHeight = 0;
        bool valid = false;
    };
    // The boxes drawn for one value.
    struct Boxes {
        Gdk::Rectangle trough;     // border box
        Gdk::Rectangle highlight;  // border box
        Gdk::Rectangle slider;     // border box
    };

    void MakeNodes();
    void DropNodes();
    const Measures& Measured() const;
    Boxes Layout(double value) const;
    // Paints again the part of the bar given in its own coordinates.
    void Repaint(int x, int y, int width, int height);
    void ValueChanged();
    void RangeChanged();
    void MoveTo(double x);
    void StateChanged();
    // The slider lit or not as the pointer is over it, as a scale's is.
    void HoverAt(double x, double y);
    void RepaintSlider();

    Glib::RefPtr<Gtk::Adjustment> adjustment_;
    // The window over the bar that takes the pointer; GDK owns it until it is destroyed.
    GdkWindow* input_ = nullptr;
    sigc::connection valueChanged_, rangeChanged_, stateChanged_;
    // A part of the bar as the theme last painted it, kept while its state and
    // size stay: the theme's shadows and gradients cost far more to paint than
    // to copy, and the bar is painted again at each step of the recitation.
    struct Painted {
        Cairo::RefPtr<Cairo::ImageSurface> image;
        int width = 0, height = 0, scale = 0;
        int state = -1;
    };
    // The painted part for `state` at this size, painted afresh by `paint` when
    // it is not yet at hand; its origin is the image's top left corner.
    const Painted& PaintedPart(Painted& part, int width, int height, int state,
                               const std::function<void(cairo_t*)>& paint);

    Painted backdrop_;  // the scale's own box and the trough, the whole bar's size
    Painted slider_image_;
    GtkStyleContext* trough_ = nullptr;
    GtkStyleContext* highlight_ = nullptr;
    GtkStyleContext* slider_ = nullptr;
    mutable Measures measures_;
    Gdk::Rectangle drawnSlider_;  // where the slider was last placed
    guint dragButton_ = 0;        // the button that drags the slider, 0 when none
    bool overSlider_ = false;     // the pointer is over the slider
};

}  // namespace velmora
