// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_fit.h"

#include "text_fit.h"

namespace velmora {

// Measures the text in the label's own font, bold if asked, at the sizes FittingTextSize tries,
// then sets the text with the chosen size as a Pango attribute. Measuring uses separate layouts,
// so the label itself changes once, at the end.
void SetFittingText(Gtk::Label& label, const std::string& text, int width, int height, double largest,
                    double smallest, bool bold) {
    Pango::FontDescription font = label.get_style_context()->get_font();
    if (bold) font.set_weight(Pango::WEIGHT_BOLD);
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
    // Pango counts in 1/1024 of a pixel, so 16.5 becomes 16896. The cast rounds down, so the
    // label's size is not above the measured one.
    Pango::Attribute sized = Pango::Attribute::create_attr_size_absolute(static_cast<int>(size * PANGO_SCALE));
    attributes.insert(sized);
    if (bold) {
        Pango::Attribute weight = Pango::Attribute::create_attr_weight(Pango::WEIGHT_BOLD);
        attributes.insert(weight);
    }
    // This replaces the whole attribute list, so repeated calls do not pile up sizes or weights.
    label.set_attributes(attributes);
    label.set_text(text);
}

}  // namespace velmora
