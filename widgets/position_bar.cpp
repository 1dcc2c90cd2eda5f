// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/position_bar.h"

#include <atk/atk.h>
#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {
namespace {

// What a screen reader finds: a slider with the bar's value and range.
struct BarAccessible {
    // Must stay the first member: GObject reads a pointer to this struct as a pointer to its
    // parent type.
    GtkWidgetAccessible parent;
};
struct BarAccessibleClass {
    // First for the same reason, so that the class can be cast to its ancestors' classes.
    GtkWidgetAccessibleClass parent_class;
};

// Declared ahead because the type macro names it, while its body needs the functions that follow.
void bar_accessible_value_init(AtkValueIface* iface);

// The macro defines bar_accessible_get_type and bar_accessible_parent_class, and expects the two
// init functions below under exactly these names.
G_DEFINE_TYPE_WITH_CODE(BarAccessible, bar_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, bar_accessible_value_init))

Glib::RefPtr<Gtk::Adjustment> AdjustmentOf(AtkValue* value) {
    // The widget is null once the bar is gone while a reader still holds the accessible. The empty
    // pointer returned then makes the callers answer with zero or null, or do nothing.
    GtkWidget* const widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(value));
    auto* const bar = widget != nullptr ? dynamic_cast<PositionBar*>(Glib::wrap(widget)) : nullptr;
    return bar != nullptr ? bar->get_adjustment() : Glib::RefPtr<Gtk::Adjustment>();
}

void bar_accessible_initialize(AtkObject* object, gpointer data) {
    // The parent's step comes first, since it does the setup common to all widgets and this one
    // only refines the result.
    ATK_OBJECT_CLASS(bar_accessible_parent_class)->initialize(object, data);
    object->role = ATK_ROLE_SLIDER;
    if (const Glib::RefPtr<Gtk::Adjustment> adjustment = AdjustmentOf(ATK_VALUE(object))) {
        // Held by the accessible, so it ends with it.
        g_signal_connect_object(adjustment->gobj(), "value-changed",
                                G_CALLBACK(+[](GtkAdjustment*, gpointer accessible) {
                                    // Tells assistive technologies that the value moved, whichever
                                    // way it was changed: by pointer, key, reader or program.
                                    g_object_notify(G_OBJECT(accessible), "accessible-value");
                                }),
                                object, GConnectFlags(0));
    }
}

void bar_accessible_class_init(BarAccessibleClass* klass) {
    ATK_OBJECT_CLASS(klass)->initialize = bar_accessible_initialize;
}

// Required by the type macro; an instance has no fields of its own to set up.
void bar_accessible_init(BarAccessible*) {}

// Either output may be null when the caller wants only the other. The text is set to null, so a
// reader has just the number to go by.
void GetValueAndText(AtkValue* value, gdouble* current, gchar** text) {
    const Glib::RefPtr<Gtk::Adjustment> adjustment = AdjustmentOf(value);
    if (current != nullptr) *current = adjustment ? adjustment->get_value() : 0;
    if (text != nullptr) *text = nullptr;
}

// The caller owns the returned range. Its top is the upper bound less the page size, the highest
// value an adjustment can hold: bounds of 0 and 100 with a page size of 10 give 0 to 90.
AtkRange* GetRange(AtkValue* value) {
    const Glib::RefPtr<Gtk::Adjustment> adjustment = AdjustmentOf(value);
    if (!adjustment) return nullptr;
    return atk_range_new(adjustment->get_lower(), adjustment->get_upper() - adjustment->get_page_size(),
                         nullptr);
}

gdouble GetIncrement(AtkValue* value) {
    const Glib::RefPtr<Gtk::Adjustment> adjustment = AdjustmentOf(value);
    return adjustment ? adjustment->get_step_increment() : 0;
}

// The adjustment itself clamps the number to its range, and its signal then repaints the bar as
// for any other change.
void SetValue(AtkValue* value, gdouble newValue) {
    if (const Glib::RefPtr<Gtk::Adjustment> adjustment = AdjustmentOf(value)) adjustment->set_value(newValue);
}

// The older form of the same, which some readers still ask.
void GetNumber(AtkValue* value, GValue* number, double (Gtk::Adjustment::*get)() const) {
    const Glib::RefPtr<Gtk::Adjustment> adjustment = AdjustmentOf(value);
    // g_value_init takes only a value that has no type yet, so it must run once and before the
    // number is stored.
    g_value_init(number, G_TYPE_DOUBLE);
    // RefPtr has no ->* of its own, so its plain pointer is taken first and the chosen getter is
    // called on that.
    g_value_set_double(number, adjustment ? (adjustment.operator->()->*get)() : 0);
}

void bar_accessible_value_init(AtkValueIface* iface) {
    iface->get_value_and_text = GetValueAndText;
    iface->get_range = GetRange;
    iface->get_increment = GetIncrement;
    iface->set_value = SetValue;
    iface->get_current_value = [](AtkValue* v, GValue* n) { GetNumber(v, n, &Gtk::Adjustment::get_value); };
    iface->get_minimum_value = [](AtkValue* v, GValue* n) { GetNumber(v, n, &Gtk::Adjustment::get_lower); };
    iface->get_maximum_value = [](AtkValue* v, GValue* n) { GetNumber(v, n, &Gtk::Adjustment::get_upper); };
    iface->get_minimum_increment = [](AtkValue* v, GValue* n) {
        GetNumber(v, n, &Gtk::Adjustment::get_step_increment);
    };
    iface->set_current_value = [](AtkValue* v, const GValue* n) -> gboolean {
        // Reading a double out of a value of another type is an error in GObject, so such a
        // request is refused and the bar stays put.
        if (!G_VALUE_HOLDS_DOUBLE(n)) return FALSE;
        SetValue(v, g_value_get_double(n));
        return TRUE;
    };
}

// The bar takes the scale's name among the theme's nodes, so the theme
// styles it as one, and a screen reader meets it as a slider.
void ClassInit(void* klass, void*) {
    gtk_widget_class_set_css_name(GTK_WIDGET_CLASS(klass), "scale");
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), bar_accessible_get_type());
}

// Adds up margin, border and padding on each side for the context's current state, which gives the
// distance from a node's outer edge to its content.
GtkBorder Extents(GtkStyleContext* context) {
    const GtkStateFlags state = gtk_style_context_get_state(context);
    GtkBorder margin, border, padding;
    gtk_style_context_get_margin(context, state, &margin);
    gtk_style_context_get_border(context, state, &border);
    gtk_style_context_get_padding(context, state, &padding);
    GtkBorder all;
    all.left = static_cast<gint16>(margin.left + border.left + padding.left);
    all.right = static_cast<gint16>(margin.right + border.right + padding.right);
    all.top = static_cast<gint16>(margin.top + border.top + padding.top);
    all.bottom = static_cast<gint16>(margin.bottom + border.bottom + padding.bottom);
    return all;
}

// The margin alone, for finding the border box, where a node's background and frame are painted.
GtkBorder Margin(GtkStyleContext* context) {
    GtkBorder margin;
    gtk_style_context_get_margin(context, gtk_style_context_get_state(context), &margin);
    return margin;
}

// The theme's minimum is that of the content, without padding, border or margin; Measured adds
// those where it needs the outer size.
void MinimumSize(GtkStyleContext* context, int& width, int& height) {
    gtk_style_context_get(context, gtk_style_context_get_state(context), "min-width", &width, "min-height",
                          &height, nullptr);
}

// Insets a box by the given sides and keeps its size from going negative: 100 x 20 at the origin,
// shrunk by 5 at the sides and 12 above and below, becomes 90 x 0 at (5, 12).
Gdk::Rectangle Shrunk(const Gdk::Rectangle& box, const GtkBorder& by) {
    return Gdk::Rectangle(box.get_x() + by.left, box.get_y() + by.top,
                          std::max(0, box.get_width() - by.left - by.right),
                          std::max(0, box.get_height() - by.top - by.bottom));
}

// Boxes that Shrunk has reduced to nothing are skipped, such as the highlight when there is no
// room for it.
void Render(GtkStyleContext* context, cairo_t* cr, const Gdk::Rectangle& box) {
    if (box.get_width() <= 0 || box.get_height() <= 0) return;
    gtk_render_background(context, cr, box.get_x(), box.get_y(), box.get_width(), box.get_height());
    gtk_render_frame(context, cr, box.get_x(), box.get_y(), box.get_width(), box.get_height());
}

// A slider's shadow or outline may reach a little past its box.
constexpr int kSliderOverhang = 3;
// The room about the slider's box in which its painted picture keeps what
// the theme draws outside the box.
constexpr int kShadowRoom = 8;

// Widens a box on all four sides: 16 x 16 at (10, 4) grown by 3 is 22 x 22 at (7, 1).
Gdk::Rectangle Grown(const Gdk::Rectangle& box, int by) {
    return Gdk::Rectangle(box.get_x() - by, box.get_y() - by, box.get_width() + 2 * by,
                          box.get_height() + 2 * by);
}

}  // namespace

PositionBar::PositionBar()
    : Glib::ObjectBase("VelmoraPositionBar"),
      Glib::ExtraClassInit(ClassInit),
      Gtk::Widget(),
      adjustment_(Gtk::Adjustment::create(0, 0, 100, 1, 10, 0)) {
    // The bar draws in its parent's window; the pointer is caught by the input-only window that
    // on_realize makes.
    set_has_window(false);
    set_can_focus(true);
    // Themes choose a scale's rules by its orientation class, and a plain widget does not get one
    // by itself.
    get_style_context()->add_class(GTK_STYLE_CLASS_HORIZONTAL);
    valueChanged_ =
        adjustment_->signal_value_changed().connect(sigc::mem_fun(*this, &PositionBar::ValueChanged));
    rangeChanged_ = adjustment_->signal_changed().connect(sigc::mem_fun(*this, &PositionBar::RangeChanged));
    stateChanged_ = signal_state_flags_changed().connect([this](Gtk::StateFlags) { StateChanged(); });
}

PositionBar::~PositionBar() {
    // Taken out while this object is whole: leaving its parent unrealizes it,
    // which calls back here.
    if (Gtk::Container* const parent = get_parent()) parent->remove(*this);
    // The adjustment is reference counted and may outlive the bar, so its signals must be cut
    // loose before this object is gone.
    valueChanged_.disconnect();
    rangeChanged_.disconnect();
    stateChanged_.disconnect();
    DropNodes();
}

// configure sets the value and both bounds in one step, so the new range is announced once. The
// inner max keeps clamp's upper limit from falling below its lower one. A value of 50 under a new
// range of 0 to 20 becomes 20.
void PositionBar::set_range(double lower, double upper) {
    adjustment_->configure(std::clamp(get_value(), lower, std::max(lower, upper)), lower, upper,
                           adjustment_->get_step_increment(), adjustment_->get_page_increment(),
                           adjustment_->get_page_size());
}

void PositionBar::set_increments(double step, double page) {
    // Value, bounds and page size are passed back as they stand, since configure sets all six
    // together.
    adjustment_->configure(get_value(), adjustment_->get_lower(), adjustment_->get_upper(), step, page,
                           adjustment_->get_page_size());
}

namespace {

// A node of the scale's own kind below `parent`, styled by the theme as that node.
GtkStyleContext* NodeContext(GtkStyleContext* parent, const char* name, const char* styleClass) {
    // Copied because the parent's path belongs to its context and must not gain the new element.
    GtkWidgetPath* const path = gtk_widget_path_copy(gtk_style_context_get_path(parent));
    gtk_widget_path_append_type(path, G_TYPE_NONE);
    // Position -1 means the last element, the one just appended.
    gtk_widget_path_iter_set_object_name(path, -1, name);
    if (styleClass != nullptr) gtk_widget_path_iter_add_class(path, -1, styleClass);
    GtkStyleContext* const context = gtk_style_context_new();
    gtk_style_context_set_path(context, path);
    // Inherited properties such as the colour come from the parent context, which the new one
    // keeps alive.
    gtk_style_context_set_parent(context, parent);
    gtk_style_context_set_screen(context, gtk_style_context_get_screen(parent));
    gtk_style_context_set_state(context, gtk_style_context_get_state(parent));
    // The context has its own hold on the path by now, so only the local reference is given up.
    gtk_widget_path_unref(path);
    // The caller owns the new context and must unref it, as DropNodes does for the three that are
    // kept.
    return context;
}

}  // namespace

// Does nothing when the nodes exist, so both drawing and measuring may call it first without
// caring which comes earlier.
void PositionBar::MakeNodes() {
    if (trough_ != nullptr) return;
    // scale > contents > trough > (highlight, slider), as a scale's nodes stand.
    GtkStyleContext* const contents =
        NodeContext(gtk_widget_get_style_context(GTK_WIDGET(gobj())), "contents", nullptr);
    trough_ = NodeContext(contents, "trough", nullptr);
    // The trough's context holds its parent's.
    g_object_unref(contents);
    highlight_ = NodeContext(trough_, "highlight", GTK_STYLE_CLASS_LEFT);
    slider_ = NodeContext(trough_, "slider", nullptr);
}

// Everything worked out from the nodes goes with them: a measure or a painted picture kept past
// this point would show the old theme. The next Measured or on_draw builds them again.
void PositionBar::DropNodes() {
    for (GtkStyleContext** node : {&slider_, &highlight_, &trough_}) {
        if (*node != nullptr) g_object_unref(*node);
        *node = nullptr;
    }
    measures_.valid = false;
    backdrop_ = {};
    slider_image_ = {};
}

// Reads the theme once and keeps the result until DropNodes marks it invalid. It is const because
// size requests and layout are, hence the cast to make the nodes on demand. The reference is to
// the member itself, so a caller that needs the old numbers past a DropNodes must copy them.
const PositionBar::Measures& PositionBar::Measured() const {
    if (measures_.valid) return measures_;
    auto* self = const_cast<PositionBar*>(this);
    self->MakeNodes();
    Measures& m = measures_;
    m.scale = Extents(gtk_widget_get_style_context(GTK_WIDGET(self->gobj())));
    m.trough = Extents(trough_);
    m.slider = Extents(slider_);
    m.highlight = Extents(highlight_);
    m.troughMargin = Margin(trough_);
    m.sliderMargin = Margin(slider_);
    m.highlightMargin = Margin(highlight_);
    int width = 0, height = 0;
    MinimumSize(slider_, width, height);
    // The outer size, margins included. Themes may use negative margins to let the slider stand
    // out of a thin trough: a minimum of 18 with -8 on either side leaves 2, and the floor of 0
    // guards against a negative total.
    m.sliderWidth = std::max(0, width + m.slider.left + m.slider.right);
    m.sliderHeight = std::max(0, height + m.slider.top + m.slider.bottom);
    MinimumSize(highlight_, width, height);
    m.highlightHeight = std::max(0, height + m.highlight.top + m.highlight.bottom);
    MinimumSize(gtk_widget_get_style_context(GTK_WIDGET(self->gobj())), m.scaleWidth, m.scaleHeight);
    MinimumSize(trough_, width, height);
    // The trough's content must hold the tallest of its own minimum, the slider and the highlight.
    m.troughHeight = std::max({height, m.sliderHeight, m.highlightHeight});
    m.valid = true;
    return m;
}

// Works out where the parts stand for a given value, in the bar's own coordinates, without drawing
// or changing the bar. With a trough 300 wide from 0, a slider of 20 and a range of 0 to 100, the
// value 25 leaves 280 to travel and puts the slider at 70; the highlight then runs to its middle
// at 80.
PositionBar::Boxes PositionBar::Layout(double value) const {
    const Measures& m = Measured();
    const int width = get_allocated_width(), height = get_allocated_height();
    // The origin is the bar's corner, not the parent window's; Repaint adds the allocation's place
    // later.
    const Gdk::Rectangle content = Shrunk(Gdk::Rectangle(0, 0, width, height), m.scale);
    // The trough runs the content's length, centred across it at its own height.
    const int troughOuter = m.troughHeight + m.trough.top + m.trough.bottom;
    const Gdk::Rectangle troughBox(content.get_x(),
                                   content.get_y() + (content.get_height() - troughOuter) / 2,
                                   content.get_width(), troughOuter);
    const Gdk::Rectangle inTrough = Shrunk(troughBox, m.trough);

    const double lower = adjustment_->get_lower();
    const double span = adjustment_->get_upper() - lower - adjustment_->get_page_size();
    // An empty range has nowhere to travel: the slider rests at the left end and the division by
    // zero is avoided.
    const double fraction = span > 0 ? std::clamp((value - lower) / span, 0.0, 1.0) : 0.0;
    // The slider travels the trough's whole border box, as a scale's does.
    const Gdk::Rectangle troughBorder = Shrunk(troughBox, m.troughMargin);
    const int travel = troughBorder.get_width() - m.sliderWidth;
    const int sliderX = troughBorder.get_x() + static_cast<int>(travel * fraction);
    const int sliderY =
        inTrough.get_y() + static_cast<int>(std::floor((inTrough.get_height() - m.sliderHeight) / 2.0));
    const Gdk::Rectangle slider(sliderX, sliderY, m.sliderWidth, m.sliderHeight);

    // The highlight ends under the slider's middle, so its edge is covered by the slider.
    const int middle = sliderX + m.sliderWidth / 2;
    const int highlightHeight =
        std::min(inTrough.get_height(), std::max(m.highlightHeight, inTrough.get_height()));
    const Gdk::Rectangle highlight(inTrough.get_x(),
                                   inTrough.get_y() + (inTrough.get_height() - highlightHeight) / 2,
                                   std::max(0, middle - inTrough.get_x()), highlightHeight);

    Boxes boxes;
    // The boxes handed out are border boxes, with margins taken off, since that is what Render
    // paints.
    boxes.trough = troughBorder;
    boxes.slider = Shrunk(slider, m.sliderMargin);
    boxes.highlight = Shrunk(highlight, m.highlightMargin);
    return boxes;
}

Gdk::Rectangle PositionBar::SliderBox() const {
    return Layout(get_value()).slider;
}

// Asks for at least two sliders' width within the trough, so there is some way to travel. With 6
// on either side of the scale, no trough extents, a small minimum and a slider of 20, it comes to
// 52.
void PositionBar::get_preferred_width_vfunc(int& minimum, int& natural) const {
    const Measures& m = Measured();
    minimum = natural = m.scale.left + m.scale.right +
                        std::max(m.scaleWidth, m.trough.left + m.trough.right + 2 * m.sliderWidth);
}

// troughHeight already covers the slider and the highlight, so only the extents around it are
// added.
void PositionBar::get_preferred_height_vfunc(int& minimum, int& natural) const {
    const Measures& m = Measured();
    minimum = natural = m.scale.top + m.scale.bottom +
                        std::max(m.scaleHeight, m.trough.top + m.trough.bottom + m.troughHeight);
}

void PositionBar::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    // There is no input window before the bar is realized; on_realize then takes the allocation
    // stored above. Afterwards the window must follow each allocation, or clicks would land at the
    // old place.
    if (input_ != nullptr) {
        gdk_window_move_resize(input_, allocation.get_x(), allocation.get_y(), allocation.get_width(),
                               allocation.get_height());
    }
    // The old place means nothing after a move or a new size, so the next repaint and hover test
    // start from the new one.
    drawnSlider_ = Layout(get_value()).slider;
}

void PositionBar::on_realize() {
    set_realized(true);
    // The widget takes over the reference it is given, and the window belongs to the parent, so
    // one is added for it to release at unrealize.
    gtk_widget_set_window(GTK_WIDGET(gobj()),
                          GDK_WINDOW(g_object_ref(gtk_widget_get_parent_window(GTK_WIDGET(gobj())))));
    const Gtk::Allocation allocation = get_allocation();
    GdkWindowAttr attributes{};
    // Both windows are children of the parent's window, so the allocation's coordinates serve as
    // they are.
    attributes.x = allocation.get_x();
    attributes.y = allocation.get_y();
    attributes.width = allocation.get_width();
    attributes.height = allocation.get_height();
    // An input-only window shows nothing and only receives events, so the drawing beneath it is
    // untouched.
    attributes.wclass = GDK_INPUT_ONLY;
    attributes.window_type = GDK_WINDOW_CHILD;
    attributes.event_mask = static_cast<int>(get_events()) | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                            GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK |
                            GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK;
    input_ =
        gdk_window_new(gtk_widget_get_parent_window(GTK_WIDGET(gobj())), &attributes, GDK_WA_X | GDK_WA_Y);
    // Registering ties the window to this widget; without it GTK would not know where to deliver
    // its events.
    gtk_widget_register_window(GTK_WIDGET(gobj()), input_);
}

void PositionBar::on_unrealize() {
    if (input_ != nullptr) {
        // Unregistered before it is destroyed, while the handle is still good; the base class
        // comes last, as it lets go of the parent's window.
        gtk_widget_unregister_window(GTK_WIDGET(gobj()), input_);
        gdk_window_destroy(input_);
        input_ = nullptr;
    }
    Gtk::Widget::on_unrealize();
}

void PositionBar::on_map() {
    Gtk::Widget::on_map();
    // Shown only while the bar is mapped, so a hidden bar does not take clicks from what stands in
    // its place.
    if (input_ != nullptr) gdk_window_show(input_);
}

void PositionBar::on_unmap() {
    if (input_ != nullptr) gdk_window_hide(input_);
    // The button's release may not reach a hidden bar, and the drag would otherwise go on when it
    // is shown again.
    dragButton_ = 0;
    Gtk::Widget::on_unmap();
}

bool PositionBar::on_draw(const Cairo::RefPtr<Cairo::Context>& cairo) {
    MakeNodes();
    cairo_t* const cr = cairo->cobj();
    // Trough and highlight ignore hovering and pressing. The backdrop's picture is kept per state,
    // so a pointer passing over the bar does not force it to be painted anew.
    const auto state = static_cast<GtkStateFlags>(
        static_cast<int>(get_state_flags()) &
        ~(GTK_STATE_FLAG_PRELIGHT | GTK_STATE_FLAG_ACTIVE | GTK_STATE_FLAG_DROP_ACTIVE));
    gtk_style_context_set_state(trough_, state);
    gtk_style_context_set_state(highlight_, state);
    // Only the slider shows a drag or the pointer over it, and an insensitive bar shows no hover.
    gtk_style_context_set_state(
        slider_, static_cast<GtkStateFlags>(
                     state | (dragButton_ != 0 ? GTK_STATE_FLAG_ACTIVE : GTK_STATE_FLAG_NORMAL) |
                     (overSlider_ && is_sensitive() ? GTK_STATE_FLAG_PRELIGHT : GTK_STATE_FLAG_NORMAL)));

    GtkStyleContext* const own = gtk_widget_get_style_context(GTK_WIDGET(gobj()));
    const Boxes boxes = Layout(get_value());
    const int width = get_allocated_width(), height = get_allocated_height();
    // The bar's own background and the trough do not depend on the value, so while size, scale and
    // state hold, a moving slider reuses this picture.
    const Painted& backdrop = PaintedPart(backdrop_, width, height, state, [&](cairo_t* to) {
        Render(own, to, Shrunk(Gdk::Rectangle(0, 0, width, height), Margin(own)));
        Render(trough_, to, boxes.trough);
    });
    cairo_set_source_surface(cr, backdrop.image->cobj(), 0, 0);
    cairo_paint(cr);
    // Drawn directly, since its width changes with the value and a kept picture would seldom fit.
    Render(highlight_, cr, boxes.highlight);
    if (has_visible_focus()) {
        gtk_render_focus(trough_, cr, boxes.trough.get_x(), boxes.trough.get_y(), boxes.trough.get_width(),
                         boxes.trough.get_height());
    }
    // The slider last, over the focus ring, with room about it for its shadow.
    const Gdk::Rectangle& at = boxes.slider;
    // The picture is larger than the slider by the shadow's room on each side: a slider of 20 x 20
    // gets 36 x 36 and is painted at (8, 8) in it.
    const Painted& slider = PaintedPart(
        slider_image_, at.get_width() + 2 * kShadowRoom, at.get_height() + 2 * kShadowRoom,
        gtk_style_context_get_state(slider_), [&](cairo_t* to) {
            Render(slider_, to, Gdk::Rectangle(kShadowRoom, kShadowRoom, at.get_width(), at.get_height()));
        });
    // Placed back by the same room, so the slider itself lands exactly on its box.
    cairo_set_source_surface(cr, slider.image->cobj(), at.get_x() - kShadowRoom, at.get_y() - kShadowRoom);
    cairo_paint(cr);
    drawnSlider_ = boxes.slider;
    return true;
}

// Returns the kept picture when size, scale factor and state are all unchanged, and otherwise has
// it painted afresh. A change of theme is not among these tests: DropNodes empties the pictures
// for that.
const PositionBar::Painted& PositionBar::PaintedPart(Painted& part, int width, int height, int state,
                                                     const std::function<void(cairo_t*)>& paint) {
    const int scale = get_scale_factor();
    if (part.image && part.width == width && part.height == height && part.scale == scale &&
        part.state == state)
        return part;
    // The surface counts device pixels, so 100 x 20 at scale 2 makes 200 x 40; the floor of 1
    // keeps an empty bar from asking for an empty surface.
    part.image = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, std::max(1, width * scale),
                                             std::max(1, height * scale));
    // Lets paint go on using the widget's units at any scale.
    cairo_surface_set_device_scale(part.image->cobj(), scale, scale);
    {
        // The inner block ends the context before the surface is flushed and used as a source.
        const Cairo::RefPtr<Cairo::Context> to = Cairo::Context::create(part.image);
        paint(to->cobj());
    }
    part.image->flush();
    part.width = width;
    part.height = height;
    part.scale = scale;
    part.state = state;
    return part;
}

void PositionBar::Repaint(int x, int y, int width, int height) {
    // A widget without a window of its own is repainted in its parent's
    // window, where its allocation stands.
    const Gtk::Allocation at = get_allocation();
    // Takes coordinates within the bar, as Layout gives them, and shifts them into the window's.
    queue_draw_area(at.get_x() + x, at.get_y() + y, width, height);
}

// Repaints only what a move of the slider touches: its old place, its new one and the trough
// between them. An unmapped bar has nothing on the screen to renew.
void PositionBar::ValueChanged() {
    if (!get_mapped()) return;
    const Gdk::Rectangle was = Grown(drawnSlider_, kSliderOverhang);
    const Boxes now = Layout(get_value());
    const Gdk::Rectangle is = Grown(now.slider, kSliderOverhang);
    // The highlight between the two places changes as well.
    const int left = std::min(was.get_x(), is.get_x());
    const int right = std::max(was.get_x() + was.get_width(), is.get_x() + is.get_width());
    const int top = std::min({was.get_y(), is.get_y(), now.trough.get_y()});
    const int bottom = std::max({was.get_y() + was.get_height(), is.get_y() + is.get_height(),
                                 now.trough.get_y() + now.trough.get_height()});
    // A long jump asks for two slider boxes and the thin trough rather than one tall block. With
    // grown sliders 26 wide, a move from 7 to 207 spans 226, more than 52, and is split; one from
    // 7 to 17 spans 36 and is repainted whole.
    if (was.get_width() > 0 && right - left > was.get_width() + is.get_width()) {
        Repaint(was.get_x(), was.get_y(), was.get_width(), was.get_height());
        Repaint(is.get_x(), is.get_y(), is.get_width(), is.get_height());
        Repaint(left, now.trough.get_y(), right - left, now.trough.get_height());
    } else {
        Repaint(left, top, right - left, bottom - top);
    }
    // Noted now rather than at the next draw: a second change before then starts from this place,
    // and the earlier areas are already queued.
    drawnSlider_ = now.slider;
}

void PositionBar::RangeChanged() {
    // The same slider at another place; nothing else of the window moves.
    ValueChanged();
}

// Turns a pointer position into a value, rounded to a whole number and held within the bounds.
// With a length of 200 and a range of 0 to 50, a pointer 63 past the end margin gives 15.75 and so
// 16.
void PositionBar::MoveTo(double x) {
    const double lower = adjustment_->get_lower();
    const double span = adjustment_->get_upper() - lower;
    const int length = get_allocated_width() - 2 * kEndMargin;
    // A bar no wider than its two end margins has no scale to read from, and the division below
    // needs a positive length.
    if (length <= 0) return;
    set_value(std::clamp(std::nearbyint((x - kEndMargin) / length * span + lower), lower, lower + span));
}

bool PositionBar::on_button_press_event(GdkEventButton* event) {
    // Double and triple clicks come in addition to the plain presses, so they are taken without
    // acting on them again.
    if (event->type != GDK_BUTTON_PRESS) return true;
    if (!has_focus()) grab_focus();
    // A press starts the drag but leaves the value alone until the pointer moves. A second button
    // pressed meanwhile does not take the drag over.
    if ((event->button == GDK_BUTTON_PRIMARY || event->button == GDK_BUTTON_MIDDLE) && dragButton_ == 0) {
        dragButton_ = event->button;
        RepaintSlider();
    }
    return true;
}

bool PositionBar::on_button_release_event(GdkEventButton* event) {
    // Only the button that began the drag ends it.
    if (event->button == dragButton_) {
        dragButton_ = 0;
        RepaintSlider();
    }
    return true;
}

void PositionBar::RepaintSlider() {
    const Gdk::Rectangle slider = Grown(drawnSlider_, kSliderOverhang);
    Repaint(slider.get_x(), slider.get_y(), slider.get_width(), slider.get_height());
}

// Tests against the last noted slider box, right and bottom edges excluded, and repaints only when
// the answer changes, not at each motion event.
void PositionBar::HoverAt(double x, double y) {
    const Gdk::Rectangle& s = drawnSlider_;
    const bool over =
        x >= s.get_x() && x < s.get_x() + s.get_width() && y >= s.get_y() && y < s.get_y() + s.get_height();
    if (over == overSlider_) return;
    overSlider_ = over;
    RepaintSlider();
}

bool PositionBar::on_leave_notify_event(GdkEventCrossing*) {
    // No motion event follows once the pointer has left, so the hover must be cleared here.
    if (overSlider_) {
        overSlider_ = false;
        RepaintSlider();
    }
    return false;
}

bool PositionBar::on_motion_notify_event(GdkEventMotion* event) {
    // The drag comes first: on a mapped bar a changed value updates drawnSlider_, so the hover
    // test then sees the slider's new place.
    if (dragButton_ != 0) MoveTo(event->x);
    HoverAt(event->x, event->y);
    return true;
}

bool PositionBar::on_scroll_event(GdkEventScroll* event) {
    // As a scale: the wheel moves by a page, up and right forward.
    double delta = 0;
    switch (event->direction) {
        case GDK_SCROLL_UP:
        case GDK_SCROLL_RIGHT:
            delta = 1;
            break;
        case GDK_SCROLL_DOWN:
        case GDK_SCROLL_LEFT:
            delta = -1;
            break;
        case GDK_SCROLL_SMOOTH:
            // A positive vertical delta means downwards, hence the minus sign: -0.5 with a page of
            // 10 moves the value forward by 5.
            delta = event->delta_x - event->delta_y;
            break;
    }
    const double page = adjustment_->get_page_increment();
    if (page != 0 && delta != 0) set_value(get_value() + delta * page);
    return true;
}

bool PositionBar::on_key_press_event(GdkEventKey* event) {
    // The mask leaves out Caps Lock and Num Lock, which would otherwise stop the keys from
    // working.
    const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    // Combinations with Shift, Alt and the like are not the bar's and go on to the toolkit.
    if (modifiers != 0 && modifiers != GDK_CONTROL_MASK) return Gtk::Widget::on_key_press_event(event);
    const bool control = modifiers == GDK_CONTROL_MASK;
    const double step = adjustment_->get_step_increment(), page = adjustment_->get_page_increment();
    const double value = get_value();
    // A horizontal scale's keys: Up goes the way Right does.
    switch (event->keyval) {
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            // An arrow moves by a step, or by a page with Control held.
            set_value(value - (control ? page : step));
            return true;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            set_value(value + (control ? page : step));
            return true;
        default:
            break;
    }
    // Control changes only the arrows; with the keys below it is left to the toolkit.
    if (control) return Gtk::Widget::on_key_press_event(event);
    switch (event->keyval) {
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            set_value(value + page);
            return true;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            set_value(value - page);
            return true;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            set_value(adjustment_->get_lower());
            return true;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            // The highest value lies a page size below the upper bound, where Layout puts the
            // slider at its right end.
            set_value(adjustment_->get_upper() - adjustment_->get_page_size());
            return true;
        default:
            return Gtk::Widget::on_key_press_event(event);
    }
}

void PositionBar::StateChanged() {
    // An insensitive bar must not go on following the pointer, and it may not be told of the
    // button's release.
    if (!is_sensitive()) dragButton_ = 0;
    queue_draw();
}

void PositionBar::on_style_updated() {
    Gtk::Widget::on_style_updated();
    // A change of state restyles the bar too (focus, the pointer over it);
    // only a theme of other measures changes its size.
    const Measures before = measures_;
    DropNodes();
    const Measures& now = Measured();
    // Lists what the size request is made of. Differences in the remaining measures, such as the
    // highlight's margin, only shift the drawing and need no new layout.
    const auto size = [](const Measures& m) {
        return std::array{m.scale.left,
                          m.scale.right,
                          m.scale.top,
                          m.scale.bottom,
                          m.trough.top,
                          m.trough.bottom,
                          m.trough.left,
                          m.trough.right,
                          static_cast<gint16>(m.scaleWidth),
                          static_cast<gint16>(m.scaleHeight),
                          static_cast<gint16>(m.troughHeight),
                          static_cast<gint16>(m.sliderWidth),
                          static_cast<gint16>(m.sliderHeight)};
    };
    // Without earlier measures there is nothing to compare with, so a resize is asked for.
    // Otherwise an equal size needs just a redraw, which spares the window a new layout at each
    // change of focus or hover.
    if (!before.valid || size(before) != size(now)) {
        queue_resize();
    } else {
        queue_draw();
    }
}

}  // namespace velmora
