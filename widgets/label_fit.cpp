// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_fit.h"

#include <algorithm>

#include "text_fit.h"

namespace velmora {

// Fits texts to the room the design gives them: by shrinking the font, by asking for a width
// between two bounds, or by cutting with an ellipsis. The first two measure in a Pango layout made
// from the label itself, so the label's own style counts; the last walks the widget tree and
// changes only how labels are cut.
void SetFittingText(Gtk::Label& label, const std::string& text, int width, int height, double largest,
                    double smallest, bool bold) {
    Pango::FontDescription font = label.get_style_context()->get_font();
    if (bold) font.set_weight(Pango::WEIGHT_BOLD);
    // Measures the text at one tried size for FittingTextSize; the captured font changes with each
    // call, the label does not.
    const auto measure = [&](double size) {
        font.set_absolute_size(size * PANGO_SCALE);
        const Glib::RefPtr<Pango::Layout> layout = label.create_pango_layout(text);
        layout->set_font_description(font);
        int w = 0, h = 0;
        layout->get_pixel_size(w, h);
        return std::pair{w, h};
    };
    const double size = FittingTextSize(measure, width, height, largest, smallest);
    Pango::AttrList attributes;
    // Absolute sizes count in Pango units, 1024 to a pixel: 12.5 becomes 12800.
    Pango::Attribute sized =
        Pango::Attribute::create_attr_size_absolute(static_cast<int>(size * PANGO_SCALE));
    attributes.insert(sized);
    if (bold) {
        Pango::Attribute weight = Pango::Attribute::create_attr_weight(Pango::WEIGHT_BOLD);
        attributes.insert(weight);
    }
    label.set_attributes(attributes);
    label.set_text(text);
}

namespace {

// Enough for any menu caption a translator means; a longer one is cut.
constexpr int kMenuCaptionChars = 40;

}  // namespace

void SetCaptionWithin(Gtk::Label& label, const std::string& text, int designed, int room) {
    int width = 0, height = 0;
    label.create_pango_layout(text)->get_pixel_size(width, height);
    label.set_ellipsize(Pango::ELLIPSIZE_END);
    int requestedWidth = 0, requestedHeight = 0;
    label.get_size_request(requestedWidth, requestedHeight);
    // clamp needs designed to be no more than room. With 80 and 200, a text 50 wide asks for 80,
    // one of 120 for 120 and one of 300 for 200.
    label.set_size_request(std::clamp(width, designed, room), requestedHeight);
    label.set_text(text);
}

void LetCaptionsBeCut(Gtk::Widget& root) {
    if (auto* label = dynamic_cast<Gtk::Label*>(&root)) {
        // Wrapping labels, and those given a way of cutting of their own, keep it.
        if (!label->get_line_wrap() && label->get_ellipsize() == Pango::ELLIPSIZE_NONE) {
            label->set_ellipsize(Pango::ELLIPSIZE_END);
        }
        // A menu's width is its widest item's: bound what an item asks for.
        if (dynamic_cast<Gtk::AccelLabel*>(label)) label->set_max_width_chars(kMenuCaptionChars);
    }
    // A submenu is not among its item's children, so the walk over containers below would miss it.
    if (auto* item = dynamic_cast<Gtk::MenuItem*>(&root); item && item->get_submenu()) {
        LetCaptionsBeCut(*item->get_submenu());
    }
    if (auto* frame = dynamic_cast<Gtk::Frame*>(&root); frame && frame->get_label_widget()) {
        LetCaptionsBeCut(*frame->get_label_widget());
    }
    if (auto* container = dynamic_cast<Gtk::Container*>(&root)) {
        for (Gtk::Widget* child : container->get_children()) LetCaptionsBeCut(*child);
    }
}

}  // namespace velmora
