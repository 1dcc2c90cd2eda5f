// SPDX-License-Identifier: GPL-3.0-or-later
#include "selector.h"

#include <glib.h>
#include <gtkmm/cellrenderertext.h>

#include "translation/user_files.h"

namespace velmora {
namespace {

// Longer names are cut with "…" in the list; the item keeps its whole text.
constexpr std::size_t kLongestShownItem = 200;

std::string ShownItem(const std::string& item) {
    return CutForDisplay(ShownText(item), kLongestShownItem);
}

}  // namespace

Selector::Selector(const std::string& accessibleName) {
    // Long items are cut with an ellipsis so the designed width holds.
    for (Gtk::CellRenderer* cell : get_cells()) {
        if (auto* text = dynamic_cast<Gtk::CellRendererText*>(cell)) {
            text->property_ellipsize() = Pango::ELLIPSIZE_END;
        }
    }
    if (!accessibleName.empty()) get_accessible()->set_name(accessibleName);
}

void Selector::SetItems(const std::vector<std::string>& items) {
    const CodeChange change(*this);
    // An attached list answers every added row with work of its own that grows
    // with the list; filled while detached and attached once, it does not.
    const Glib::RefPtr<Gtk::TreeModel> model = get_model();
    GtkListStore* const store = GTK_LIST_STORE(model->gobj());
    unset_model();
    gtk_list_store_clear(store);
    for (const std::string& item : items) {
        gtk_list_store_insert_with_values(store, nullptr, -1, 0, ShownItem(item).c_str(), -1);
    }
    set_model(model);
    items_ = items;
}

void Selector::AppendItem(const std::string& item) {
    const CodeChange change(*this);
    Gtk::ComboBoxText::append(ShownItem(item));
    items_.push_back(item);
}

void Selector::Clear() {
    const CodeChange change(*this);
    Gtk::ComboBoxText::remove_all();
    items_.clear();
}

void Selector::ReplaceItem(int index, const std::string& text) {
    if (index < 0 || index >= Count()) return;
    const CodeChange change(*this);
    const int selected = SelectedIndex();
    Gtk::ComboBoxText::remove_text(index);
    Gtk::ComboBoxText::insert(index, ShownItem(text));
    items_[index] = text;
    if (selected >= 0) set_active(selected);
}

void Selector::Select(int index) {
    if (index < 0 || index >= Count()) return;
    const CodeChange change(*this);
    set_active(index);
}

void Selector::SelectNone() {
    const CodeChange change(*this);
    unset_active();
}

int Selector::Count() const { return static_cast<int>(items_.size()); }

int Selector::SelectedIndex() const { return get_active_row_number(); }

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
