// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the folders and files that users put beside the program, with
// failures that read well in a message box.
#pragma once

#include <cstddef>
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
// "it does not exist", "it is a folder" or "permission denied". Only regular
// files are read: a FIFO, a device or a socket is refused with "it is not a
// regular file" without waiting for a writer. A file of more than maxBytes is
// refused with "it is larger than N MB" without being read whole, also when it
// grows while it is read.
inline constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);
Outcome<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes = kAnySize);

// Whether text is valid UTF-8 (a NUL byte is not: the toolkit would cut there).
bool IsUtf8(std::string_view text);

// Whether bytes start with a UTF-16 byte-order mark, little- or big-endian.
bool HasUtf16Mark(std::string_view bytes);

// UTF-16 text that starts with its byte-order mark, as UTF-8 without the mark;
// none when there is no mark or the text does not decode (an odd byte, half a
// surrogate pair, a NUL character).
std::optional<std::string> FromUtf16(std::string_view bytes);

// Text fit to hand to a widget: valid UTF-8 as it is; a text that starts with
// a UTF-16 byte-order mark decoded from UTF-16, the mark dropped; in anything
// else each byte that is not UTF-8 becomes U+FFFD. Widgets and the
// accessibility bridge refuse invalid UTF-8, and files and folder names come
// from anywhere.
std::string ShownText(std::string_view bytes);

// At most maxCharacters characters of a UTF-8 text, the last of them "…" when
// the text was longer: a caption or a name of thousands of characters is no
// caption, and laying it out would hold up the window.
std::string CutForDisplay(std::string_view text, std::size_t maxCharacters);

// The text of a user's file, fit to be shown, and whether the file was UTF-8.
struct UserText {
    std::string text;
    bool wasUtf8 = true;
};
Outcome<UserText> ReadUserText(const std::string& path);

// The messages that tell the user once that a file's text or a folder's name
// is not UTF-8 and is shown repaired.
std::string NotUtf8FileNotice(const std::string& path);
std::string NotUtf8FolderNotice(const std::string& path);

// folder and name with exactly one "/" between them (none added after an empty folder).
std::string JoinPath(std::string_view folder, std::string_view name);

// The names of the folders inside folder, in the order the directory listing
// gives them (unsorted). Names beginning with "." and entries that are not
// folders are left out; a missing or unreadable folder gives an empty list.
std::vector<std::string> ListSubfolders(const std::string& folder);

}  // namespace velmora
