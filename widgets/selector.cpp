// SPDX-License-Identifier: GPL-3.0-or-later
#include "selector.h"

#include <glib.h>
#include <gtkmm/cellrenderertext.h>

#include <memory>
#include <span>

#include "translation/user_files.h"

namespace velmora {
namespace {

// Longer names are cut with "…" in the list; the item keeps its whole text.
constexpr std::size_t kLongestShownItem = 200;

std::string ShownItem(const std::string& item) {
    return CutForDisplay(ShownText(item), kLongestShownItem);
}

}  // namespace

Selector::Selector(const std::string& accessibleName) : Glib::ObjectBase(kTypeName) {
    // Made a list when its style is first worked out, which for a drop-down
    // not yet shown is when it is first shown: the list's own window is not
    // built for nothing.
    get_style_context()->add_class(kListStyleClass);
    // Long items are cut with an ellipsis so the designed width holds.
    for (Gtk::CellRenderer* cell : get_cells()) {
        if (auto* text = dynamic_cast<Gtk::CellRendererText*>(cell)) {
            text->property_ellipsize() = Pango::ELLIPSIZE_END;
        }
    }
    if (!accessibleName.empty()) get_accessible()->set_name(accessibleName);
    // The shown item's box would otherwise measure every item of the list
    // whenever the list changes, which makes filling a long list take time
    // that grows with the square of its length. The designed widths and the
    // ellipsis decide the width anyway.
    if (GtkWidget* const view = gtk_bin_get_child(GTK_BIN(gobj())); view && GTK_IS_CELL_VIEW(view)) {
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(view), FALSE);
    }
}

void Selector::SetItems(const std::vector<std::string>& items) {
    const CodeChange change(*this);
    items_ = items;
    if (held_) {
        heldIndex_ = -1;
        ShowHeldChoice();
        return;
    }
    AttachList(items_);
}

void Selector::AttachList(std::span<const std::string> items) {
    // An attached list answers every added row with work of its own, and a
    // cleared one every removed row; a new list filled before it is attached,
    // in place of the old one, does neither.
    const std::unique_ptr<GtkListStore, decltype(&g_object_unref)> store(
        gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_STRING),
        &g_object_unref);  // the text and the id, as ever
    for (const std::string& item : items) {
        gtk_list_store_insert_with_values(store.get(), nullptr, -1, 0, ShownItem(item).c_str(), -1);
    }
    gtk_combo_box_set_model(GTK_COMBO_BOX(gobj()), GTK_TREE_MODEL(store.get()));
}

void Selector::AppendItem(const std::string& item) {
    const CodeChange change(*this);
    if (held_) {
        items_.push_back(item);
        return;
    }
    Gtk::ComboBoxText::append(ShownItem(item));
    items_.push_back(item);
}

void Selector::Clear() {
    const CodeChange change(*this);
    if (held_) {
        items_.clear();
        heldIndex_ = -1;
        ShowHeldChoice();
        return;
    }
    Gtk::ComboBoxText::remove_all();
    items_.clear();
}

void Selector::ReplaceItem(int index, const std::string& text) {
    if (index < 0 || index >= Count()) return;
    const CodeChange change(*this);
    if (held_) {
        items_[index] = text;
        if (index == heldIndex_) ShowHeldChoice();
        return;
    }
    const int selected = SelectedIndex();
    Gtk::ComboBoxText::remove_text(index);
    Gtk::ComboBoxText::insert(index, ShownItem(text));
    items_[index] = text;
    if (selected >= 0) set_active(selected);
}

void Selector::Select(int index) {
    if (index < 0 || index >= Count()) return;
    const CodeChange change(*this);
    if (held_) {
        heldIndex_ = index;
        ShowHeldChoice();
        return;
    }
    set_active(index);
}

void Selector::SelectNone() {
    const CodeChange change(*this);
    if (held_) {
        heldIndex_ = -1;
        ShowHeldChoice();
        return;
    }
    unset_active();
}

void Selector::HoldList() {
    if (held_) return;
    heldIndex_ = SelectedIndex();
    held_ = true;
    const CodeChange change(*this);
    // A list-style drop-down builds a scrolled list in a window of its own,
    // which the held choice does not need: a wrapped one stays a plain menu.
    set_wrap_width(1);
    ShowHeldChoice();
}

void Selector::ShowList() {
    if (!held_) return;
    held_ = false;
    const CodeChange change(*this);
    // Back to the look the style gives it before the whole list comes: a
    // long list is never made into a menu.
    set_wrap_width(0);
    AttachList(items_);
    if (heldIndex_ >= 0) set_active(heldIndex_);
}

void Selector::ShowHeldChoice() {
    if (heldIndex_ < 0) {
        AttachList({});
        return;
    }
    AttachList(std::span(items_).subspan(static_cast<std::size_t>(heldIndex_), 1));
    set_active(0);
}

int Selector::Count() const {
    return static_cast<int>(items_.size());
}

int Selector::SelectedIndex() const {
    return held_ ? heldIndex_ : get_active_row_number();
}

std::string Selector::Text() const {
    const int index = SelectedIndex();
    return index >= 0 && index < Count() ? items_[index] : std::string();
}

std::string Selector::ItemText(int index) const {
    return index >= 0 && index < Count() ? items_[index] : std::string();
}

int Selector::FindIgnoringCase(const std::string& text) const {
    for (int i = 0; i < Count(); ++i) {
        if (g_ascii_strcasecmp(items_[i].c_str(), text.c_str()) == 0) return i;
    }
    return -1;
}

void Selector::on_changed() {
    Gtk::ComboBoxText::on_changed();
    if (codeChanges_ == 0) userChanged_.emit();
}

}  // namespace velmora
