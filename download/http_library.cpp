// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/http_library.h"

#include <gmodule.h>

#include "common/opened_library.h"

namespace velmora {
namespace {

// Loads the HTTP library while the program runs and looks up the functions the downloads need by
// name. Open gathers them in a local table and stores it in the result once the whole chain of
// lookups has succeeded, so a partly filled table is never handed on. The chain stops at the first
// function that is not found, which leaves opened.problem as that lookup set it. OpenHttpLibrary
// keeps the one result and answers its callers from it.
OpenedLibrary<HttpLibrary> Open() {
    OpenedLibrary<HttpLibrary> opened;
    // Kept open for the rest of the run: transfers may finish at any time.
    GModule* module = g_module_open(VELMORA_HTTP_LIBRARY, G_MODULE_BIND_LAZY);
    if (module == nullptr) {
        opened.problem = g_module_error();
        return opened;
    }
    g_module_make_resident(module);
    HttpLibrary l;
    const bool found =
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_session_new_with_options",
                     l.session_new_with_options, opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_message_new", l.message_new, opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_session_send_async", l.session_send_async,
                     opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_session_send_finish", l.session_send_finish,
                     opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_message_get_status", l.message_get_status,
                     opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_message_get_reason_phrase",
                     l.message_get_reason_phrase, opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_message_get_response_headers",
                     l.message_get_response_headers, opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_message_headers_get_encoding",
                     l.message_headers_get_encoding, opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_message_headers_get_content_length",
                     l.message_headers_get_content_length, opened.problem) &&
        FindFunction(module, VELMORA_HTTP_LIBRARY, "soup_message_headers_get_one", l.message_headers_get_one,
                     opened.problem);
    if (found) opened.table = l;
    return opened;
}

}  // namespace

const HttpLibrary* OpenHttpLibrary(std::string& problem) {
    // The static is initialised on the first call, once even if several threads arrive together. A
    // failure is kept like a success, so a library installed later is not noticed until the
    // program starts again.
    static const OpenedLibrary<HttpLibrary> opened = Open();
    return opened.Get(problem);
}

}  // namespace velmora
