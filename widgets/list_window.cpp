// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/list_window.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

namespace velmora {
namespace {

struct VelmoraListAccessible {
    GtkComboBoxAccessible parent;
};
struct VelmoraListAccessibleClass {
    GtkComboBoxAccessibleClass parent;
};

G_DEFINE_TYPE(VelmoraListAccessible, velmora_list_accessible, GTK_TYPE_COMBO_BOX_ACCESSIBLE)

// The drop-down's one child is its list (or its menu): asked for, a list is
// given its window first, so that its entries have a place to report.
AtkObject* RefListChild(AtkObject* self, gint index) {
    AtkObject* const child = ATK_OBJECT_CLASS(velmora_list_accessible_parent_class)->ref_child(self, index);
    GtkWidget* const list = child != nullptr && GTK_IS_ACCESSIBLE(child)
                                ? gtk_accessible_get_widget(GTK_ACCESSIBLE(child))
                                : nullptr;
    // A menu's items answer unopened.
    if (list != nullptr && GTK_IS_TREE_VIEW(list) && !gtk_widget_get_realized(list)) gtk_widget_realize(list);
    return child;
}

void velmora_list_accessible_class_init(VelmoraListAccessibleClass* klass) {
    ATK_OBJECT_CLASS(klass)->ref_child = RefListChild;
}

void velmora_list_accessible_init(VelmoraListAccessible*) {}

}  // namespace

ListAccessibleClass::ListAccessibleClass() : Glib::ExtraClassInit(&ListAccessibleClass::InitClass) {}

void ListAccessibleClass::InitClass(void* widgetClass, void*) {
    gtk_widget_class_set_accessible_type(static_cast<GtkWidgetClass*>(widgetClass),
                                         velmora_list_accessible_get_type());
}

ListDropDown::ListDropDown() : Glib::ObjectBase(kTypeName) {}

}  // namespace velmora
