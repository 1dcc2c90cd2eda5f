// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP library, opened the first time a download starts rather than with
// the program: it and the dozen libraries behind it (Kerberos, HTTP/2, public
// suffixes, a database) would otherwise be loaded and linked at every start,
// for a window most people open once.
#pragma once

#include <libsoup/soup.h>

#include <memory>
#include <string>

namespace velmora {

// Owns one reference to a GObject of the library (a session, a message, a
// stream) or of GIO (a cancellable), and drops it when it goes.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GPtr = std::unique_ptr<T, ObjectUnref>;

// The library's functions a download calls, with the library's own types.
struct HttpLibrary {
    decltype(&::soup_session_new_with_options) session_new_with_options = nullptr;
    decltype(&::soup_message_new) message_new = nullptr;
    decltype(&::soup_session_send_async) session_send_async = nullptr;
    decltype(&::soup_session_send_finish) session_send_finish = nullptr;
    decltype(&::soup_message_get_status) message_get_status = nullptr;
    decltype(&::soup_message_get_reason_phrase) message_get_reason_phrase = nullptr;
    decltype(&::soup_message_get_response_headers) message_get_response_headers = nullptr;
    decltype(&::soup_message_headers_get_encoding) message_headers_get_encoding = nullptr;
    decltype(&::soup_message_headers_get_content_length) message_headers_get_content_length = nullptr;
    decltype(&::soup_message_headers_get_one) message_headers_get_one = nullptr;
};

// The library, opened once and kept for the rest of the run; none when it
// cannot be opened or lacks a function, and then `problem` says why.
const HttpLibrary* OpenHttpLibrary(std::string& problem);

}  // namespace velmora
