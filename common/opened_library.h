// SPDX-License-Identifier: GPL-3.0-or-later
// A library opened while the program runs instead of being linked into it
// (the sound module, the HTTP library): its functions found by name into a
// table, once, and why that failed if it did.
#pragma once

#include <gmodule.h>

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Finds function `name` of `module`, opened from `library`, into `function`;
// false, with `problem` naming what is missing, when the library lacks it.
template <typename Function>
bool FindFunction(GModule* module, std::string_view library, const char* name, Function& function,
                  std::string& problem) {
    gpointer symbol = nullptr;
    if (!g_module_symbol(module, name, &symbol) || symbol == nullptr) {
        problem = std::string(library) + " has no " + name;
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

// A library's table of functions, or why there is none.
template <typename Table>
struct OpenedLibrary {
    std::optional<Table> table;
    std::string problem;

    const Table* Get(std::string& why) const {
        why = problem;
        return table ? &*table : nullptr;
    }
};

}  // namespace velmora
