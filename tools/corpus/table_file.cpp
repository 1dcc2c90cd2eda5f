// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_file.h"

#include <glib.h>

#include <stdexcept>

namespace velmora::corpus_gen {

// Joins a table's lines into its exact bytes and writes them to disk, turning a GLib failure into
// an exception.
std::string StoredForm(const std::vector<std::string>& lines, Encoding encoding) {
    std::string out = encoding == Encoding::Utf8WithMark ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < lines.size(); ++i) {
        // The separator precedes each line but the first, so "a" and "b" give a, CR LF, b with
        // nothing after.
        if (i > 0) out += "\r\n";
        out += lines[i];
    }
    return out;
}

void WriteTable(const std::string& path, const std::vector<std::string>& lines, Encoding encoding) {
    const std::string data = StoredForm(lines, encoding);
    GError* error = nullptr;
    if (!g_file_set_contents(path.c_str(), data.data(), static_cast<gssize>(data.size()), &error)) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error(message);
    }
}

}  // namespace velmora::corpus_gen
