// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader sees of a running program, read over AT-SPI:
//   velmora-accessible-tree check <program name>   every focusable object that
//       shows has a name and a role; each one without is printed, and the exit
//       status is 1
//   velmora-accessible-tree name <program name> <role>   prints the name and
//       the description of the first object of that role (as "drawing area")
#include <atspi/atspi.h>

#include <cstring>
#include <iostream>
#include <string>

namespace {

// Takes ownership of the string and frees it. Null becomes an empty text, so a failed call, whose
// error is not asked for here, looks like a missing name.
std::string Text(gchar* owned) {
    std::string text = owned != nullptr ? owned : "";
    g_free(owned);
    return text;
}

// Matches any part of the name and returns the first hit, so a short program name may find another
// application. The caller must unref the result; null means no match.
AtspiAccessible* FindApplication(const std::string& program) {
    AtspiAccessible* const desktop = atspi_get_desktop(0);
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* const application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        // An application may leave the bus between the count and this call.
        if (application == nullptr) continue;
        if (Text(atspi_accessible_get_name(application, nullptr)).find(program) != std::string::npos) {
            g_object_unref(desktop);
            return application;
        }
        g_object_unref(application);
    }
    g_object_unref(desktop);
    return nullptr;
}

// Walks the tree below `object`; `visit` returns false to stop.
template <typename Visit>
bool Walk(AtspiAccessible* object, const std::string& path, Visit& visit) {
    // The object comes before its children, so the first match is the first in tree order.
    if (!visit(object, path)) return false;
    const int count = atspi_accessible_get_child_count(object, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* const child = atspi_accessible_get_child_at_index(object, i, nullptr);
        if (child == nullptr) continue;
        // The path grows by role and index among siblings, as in "app/frame[0]/panel[2]", which
        // finds an object that has no name.
        const bool go_on = Walk(
            child,
            path + "/" + Text(atspi_accessible_get_role_name(child, nullptr)) + "[" + std::to_string(i) + "]",
            visit);
        // Released before the early return, so both ways out drop the reference. A visitor must
        // take its own to keep the object.
        g_object_unref(child);
        if (!go_on) return false;
    }
    return true;
}

}  // namespace

// Exit status 2 means the question could not be asked; 1 means it was asked and the answer is bad:
// an unnamed object, or no object of the role.
int main(int argc, char** argv) {
    // The count is tested first, so argv[1] and argv[2] are read only when given.
    if (argc < 3 || (std::strcmp(argv[1], "check") != 0 && std::strcmp(argv[1], "name") != 0) ||
        (std::strcmp(argv[1], "name") == 0 && argc < 4)) {
        std::cerr << "usage: velmora-accessible-tree check|name <program name> [role]\n";
        return 2;
    }
    if (atspi_init() < 0) {
        std::cerr << "no accessibility bus\n";
        return 2;
    }
    AtspiAccessible* const application = FindApplication(argv[2]);
    if (application == nullptr) {
        std::cerr << "no application named " << argv[2] << " on the accessibility bus, only:";
        AtspiAccessible* const desktop = atspi_get_desktop(0);
        // Lists what is on the bus, to tell a wrong name from a program that did not register.
        for (int i = 0; i < atspi_accessible_get_child_count(desktop, nullptr); ++i) {
            AtspiAccessible* const other = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (other == nullptr) continue;
            std::cerr << " \"" << Text(atspi_accessible_get_name(other, nullptr)) << '"';
            g_object_unref(other);
        }
        g_object_unref(desktop);
        std::cerr << '\n';
        return 2;
    }
    int status = 0;
    if (std::strcmp(argv[1], "check") == 0) {
        int focusable = 0;
        auto visit = [&](AtspiAccessible* object, const std::string& path) {
            AtspiStateSet* const states = atspi_accessible_get_state_set(object);
            // Both states are needed: a hidden control is passed over, yet the walk still goes on
            // to its children.
            const bool checked = atspi_state_set_contains(states, ATSPI_STATE_FOCUSABLE) &&
                                 atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
            g_object_unref(states);
            if (!checked) return true;
            ++focusable;
            const AtspiRole role = atspi_accessible_get_role(object, nullptr);
            if (Text(atspi_accessible_get_name(object, nullptr)).empty() || role == ATSPI_ROLE_INVALID ||
                role == ATSPI_ROLE_UNKNOWN) {
                std::cout << path << " has no name or role\n";
                // Goes on after a fault, so one run prints them all.
                status = 1;
            }
            return true;
        };
        Walk(application, Text(atspi_accessible_get_name(application, nullptr)), visit);
        // With no focusable object the status stays 0; the count makes such an empty pass visible.
        std::cout << focusable << " focusable objects\n";
    } else {
        const std::string wanted = argv[3];
        // Failure until an object of the role is found.
        status = 1;
        auto visit = [&](AtspiAccessible* object, const std::string&) {
            if (Text(atspi_accessible_get_role_name(object, nullptr)) != wanted) return true;
            std::cout << Text(atspi_accessible_get_name(object, nullptr)) << '\n'
                      << Text(atspi_accessible_get_description(object, nullptr)) << '\n';
            status = 0;
            // Ends the walk at the first match, so exactly one name and description are printed.
            return false;
        };
        Walk(application, "", visit);
    }
    g_object_unref(application);
    return status;
}
