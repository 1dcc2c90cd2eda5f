// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the folders and files that users put beside the program, with
// failures that read well in a message box.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// A value, or the message that tells the user why there is none.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::string error;  // empty exactly when value is present

    static Outcome Success(T v) { return Outcome{std::move(v), {}}; }
    static Outcome Failure(std::string message) { return Outcome{std::nullopt, std::move(message)}; }
    explicit operator bool() const { return value.has_value(); }
};

// The bytes of the file at path, unchanged; on failure a short reason such as
// "it does not exist", "it is a folder" or "permission denied".
Outcome<std::string> ReadWholeFile(const std::string& path);

// folder and name with exactly one "/" between them (none added after an empty folder).
std::string JoinPath(std::string_view folder, std::string_view name);

// The names of the folders inside folder, in the order the directory listing
// gives them (unsorted). Names beginning with "." and entries that are not
// folders are left out; a missing or unreadable folder gives an empty list.
std::vector<std::string> ListSubfolders(const std::string& folder);

}  // namespace velmora
