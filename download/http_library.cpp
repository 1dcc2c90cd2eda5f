// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_library.h"

#include <gmodule.h>

#include <mutex>
#include <optional>

namespace velmora {
namespace {

template <typename Function>
bool Find(GModule* module, const char* name, Function& function, std::string& problem) {
    gpointer symbol = nullptr;
    if (!g_module_symbol(module, name, &symbol) || symbol == nullptr) {
        problem = std::string(VELMORA_HTTP_LIBRARY " has no ") + name;
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

struct Opened {
    std::optional<HttpLibrary> library;
    std::string problem;
};

Opened Open() {
    Opened opened;
    // Kept open for the rest of the run: transfers may finish at any time.
    GModule* module = g_module_open(VELMORA_HTTP_LIBRARY, G_MODULE_BIND_LAZY);
    if (module == nullptr) {
        opened.problem = g_module_error();
        return opened;
    }
    g_module_make_resident(module);
    HttpLibrary l;
    const bool found =
        Find(module, "soup_session_new_with_options", l.session_new_with_options, opened.problem) &&
        Find(module, "soup_message_new", l.message_new, opened.problem) &&
        Find(module, "soup_session_send_async", l.session_send_async, opened.problem) &&
        Find(module, "soup_session_send_finish", l.session_send_finish, opened.problem) &&
        Find(module, "soup_message_get_status", l.message_get_status, opened.problem) &&
        Find(module, "soup_message_get_reason_phrase", l.message_get_reason_phrase, opened.problem) &&
        Find(module, "soup_message_get_response_headers", l.message_get_response_headers, opened.problem) &&
        Find(module, "soup_message_headers_get_encoding", l.message_headers_get_encoding, opened.problem) &&
        Find(module, "soup_message_headers_get_content_length", l.message_headers_get_content_length,
             opened.problem);
    if (found) opened.library = l;
    return opened;
}

}  // namespace

const HttpLibrary* OpenHttpLibrary(std::string& problem) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = Open(); });
    problem = opened.problem;
    return opened.library ? &*opened.library : nullptr;
}

}  // namespace velmora
