// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a table in its stored form.
#pragma once

#include <string>
#include <vector>

namespace velmora::corpus_gen {

enum class Encoding { Ascii, Utf8WithMark };

// Lines joined by CR LF with no line end after the last; UTF-8 tables begin
// with the byte-order mark EF BB BF.
std::string StoredForm(const std::vector<std::string>& lines, Encoding encoding);

// Writes the stored form to path, replacing the file atomically; throws
// std::runtime_error on failure.
void WriteTable(const std::string& path, const std::vector<std::string>& lines, Encoding encoding);

}  // namespace velmora::corpus_gen
