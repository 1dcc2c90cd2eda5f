// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "corpus/line_list.h"
#include "translation/user_files.h"

namespace velmora {
namespace {

// GKeyFile would be the obvious reader, but it matches names with regard to
// case, refuses a whole file over one line it does not understand and rewrites
// comments and spacing on save; the file belongs to the user, so it is kept as
// lines and only the lines of the keys written are touched.

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Byte by byte rather than g_ascii_strcasecmp: a damaged file may hold NUL bytes.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (g_ascii_tolower(a[i]) != g_ascii_tolower(b[i])) return false;
    }
    return true;
}

struct ParsedLine {
    enum class Kind { kOther, kSection, kKey };
    Kind kind = Kind::kOther;
    std::string_view name;
    std::string_view value;
};

ParsedLine ParseLine(std::string_view line) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') return {};
    if (text.front() == '[') {
        if (text.size() < 2 || text.back() != ']') return {};
        return {ParsedLine::Kind::kSection, Trim(text.substr(1, text.size() - 2)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view name = Trim(text.substr(0, equals));
    if (name.empty()) return {};
    return {ParsedLine::Kind::kKey, name, Trim(text.substr(equals + 1))};
}

bool IsBlank(std::string_view line) {
    return Trim(line).empty();
}

std::string OneLine(std::string_view value) {
    std::string result(value);
    for (char& c : result) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return result;
}

// The file a path leads to through any symbolic links, each link's target
// taken relative to the link's own folder. A target whose folder is missing
// cannot be written, and renaming onto the link instead would replace it.
Outcome<std::string> LinkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target = path;
    // As many links as the system itself follows before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(target, error)) {
            const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
            if (hops > 0 && !fs::is_directory(folder, error)) {
                return Outcome<std::string>::Failure("it is a link to " + target.string() +
                                                     ", and the folder for that file does not exist.");
            }
            return Outcome<std::string>::Success(target.string());
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error) return Outcome<std::string>::Failure("the link cannot be read (" + error.message() + ").");
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return Outcome<std::string>::Failure("it is a link in a chain of links that does not end.");
}

// The temporary copies of file that saves cut short left in its folder.
void RemoveLeftoversBeside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // As g_file_set_contents_full names them: the file's name, ".", and what
    // g_mkstemp puts in place of "XXXXXX".
    const std::string prefix = file.filename().string() + ".";
    constexpr std::size_t kPicked = 6;
    const auto leftover = [&](std::string_view name) {
        if (name.size() != prefix.size() + kPicked || !name.starts_with(prefix)) return false;
        for (const char c : name.substr(prefix.size())) {
            if (!g_ascii_isalnum(c)) return false;
        }
        return true;
    };
    const auto settled = fs::file_time_type::clock::now() - std::chrono::minutes(1);

    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!leftover(entry->path().filename().string())) continue;
        std::error_code ignored;
        if (entry->is_symlink(ignored) || !entry->is_regular_file(ignored)) continue;
        const fs::file_time_type changed = entry->last_write_time(ignored);
        if (ignored || changed > settled) continue;
        fs::remove(entry->path(), ignored);
    }
}

}  // namespace

SettingsFile SettingsFile::Open(std::string path) {
    SettingsFile file;
    file.path_ = std::move(path);

    // A missing file, or a link to one, is a first run.
    if (!g_file_test(file.path_.c_str(), G_FILE_TEST_EXISTS)) return file;
    const Outcome<std::string> bytes = ReadWholeFile(file.path_);
    if (!bytes) {
        file.openError_ = "The settings file " + file.path_ + " cannot be read (" + bytes.error + ").";
        return file;
    }

    std::string_view text(*bytes.value);
    std::string decoded;
    if (HasUtf16Mark(text)) {
        std::optional<std::string> utf8 = FromUtf16(text);
        if (!utf8) {
            file.openError_ = "The settings file " + file.path_ +
                              " cannot be read (it is marked as UTF-16 text but is not valid UTF-16).";
            return file;
        }
        decoded = std::move(*utf8);
        file.byteOrderMark_ = true;
        text = decoded;
    } else if (text.starts_with(kByteOrderMark)) {
        file.byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    file.lines_ = SplitLines(text);
    return file;
}

std::optional<SettingsFile::KeyPosition> SettingsFile::FindKey(std::string_view section,
                                                               std::string_view key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines_[i]);
        if (parsed.kind == ParsedLine::Kind::kSection) {
            inSection = SameName(parsed.name, section);
        } else if (inSection && parsed.kind == ParsedLine::Kind::kKey && SameName(parsed.name, key)) {
            return KeyPosition{i, std::string(parsed.name)};
        }
    }
    return std::nullopt;
}

std::optional<std::string> SettingsFile::FindValue(std::string_view section, std::string_view key) const {
    const std::optional<KeyPosition> found = FindKey(section, key);
    if (!found) return std::nullopt;
    return std::string(ParseLine(lines_[found->line]).value);
}

std::string SettingsFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
    return FindValue(section, key).value_or(std::string(fallback));
}

int SettingsFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> value = FindValue(section, key);
    if (!value) return fallback;
    std::string_view digits = *value;
    // from_chars takes a leading "-" but not a "+".
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.empty() || !g_ascii_isdigit(digits.front())) return fallback;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (end != digits.data() + digits.size()) return fallback;
    if (error == std::errc::result_out_of_range) {
        return digits.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    if (error != std::errc()) return fallback;
    return number;
}

bool SettingsFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    const std::optional<std::string> value = FindValue(section, key);
    if (!value || value->empty()) return fallback;
    return value->front() == '1';
}

void SettingsFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (const std::optional<KeyPosition> found = FindKey(section, key)) {
        lines_[found->line] = found->writtenName + "=" + OneLine(value);
        return;
    }
    std::string line = std::string(key) + "=" + OneLine(value);

    // After the last non-blank line of the first section of that name, so a
    // blank line that separates it from the next section stays where it is.
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine parsed = ParseLine(lines_[i]);
        if (parsed.kind == ParsedLine::Kind::kSection) {
            if (after) break;
            if (SameName(parsed.name, section)) after = i;
        } else if (after && !IsBlank(lines_[i])) {
            after = i;
        }
    }
    if (after) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*after + 1), std::move(line));
        return;
    }
    if (!lines_.empty() && !IsBlank(lines_.back())) lines_.emplace_back();
    lines_.push_back(std::string("[").append(section).append("]"));
    lines_.push_back(std::move(line));
}

void SettingsFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string SettingsFile::Contents() const {
    std::string text(byteOrderMark_ ? kByteOrderMark : std::string_view());
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

std::optional<std::string> SettingsFile::Save() const {
    const std::string failure = "The settings could not be saved to " + path_ + ": ";
    if (!openError_.empty()) {
        return failure + "the file could not be read when it was opened (" + openError_ +
               "), and saving would replace what it holds.";
    }

    // Renaming onto a link would replace the link itself; write to what it names.
    const Outcome<std::string> resolved = LinkTarget(path_);
    if (!resolved) return failure + resolved.error;
    const std::string& target = *resolved.value;

    int mode = 0666;
    GStatBuf status;
    if (g_stat(target.c_str(), &status) == 0) {
        // The rename would get round a file the user made read-only.
        if (g_access(target.c_str(), W_OK) != 0) {
            return failure + g_strerror(errno) + " (the file is not writable).";
        }
        mode = static_cast<int>(status.st_mode & 0777);
    }

    const std::string contents = Contents();
    GError* rawError = nullptr;
    if (!g_file_set_contents_full(
            target.c_str(), contents.data(), static_cast<gssize>(contents.size()),
            static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE),
            mode, &rawError)) {
        const ErrorPtr saveError(rawError);
        return failure + saveError->message;
    }
    return std::nullopt;
}

void RemoveLeftoverCopies(const std::string& path) {
    RemoveLeftoversBeside(path);
    // A save through a link makes its copy beside the file the link names.
    const Outcome<std::string> target = LinkTarget(path);
    if (target && *target.value != path) RemoveLeftoversBeside(*target.value);
}

}  // namespace velmora
