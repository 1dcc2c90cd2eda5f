// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_files.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>

namespace velmora {
namespace {

// Reads user files and folder names from disk and turns their bytes into text a widget can take,
// handing failures back as short reasons inside an Outcome. ReadUserText is the main path:
// ReadWholeFile fetches the raw bytes, IsUtf8 judges them, and ShownText decodes or repairs what
// fails. No state is kept between calls, and the small owner types here release GLib and system
// handles on each return path.
struct DirClose {
    void operator()(GDir* dir) const { g_dir_close(dir); }
};

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

using GText = std::unique_ptr<gchar, decltype(&g_free)>;

// Owns one open descriptor. A negative value from a failed open may be held and is not closed;
// copying is deleted because two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string ReasonOf(int error) {
    switch (error) {
        case ENOENT:
            return "it does not exist";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EISDIR:
            return "it is a folder";
        default:
            return g_strerror(error);
    }
}

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace

bool HasUtf16Mark(std::string_view bytes) {
    return bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark);
}

std::optional<std::string> FromUtf16(std::string_view bytes) {
    if (!HasUtf16Mark(bytes)) return std::nullopt;
    // The mark picks the byte order, so it must be read before remove_prefix drops it. Left in, it
    // would be decoded as a character at the start of the text.
    const char* encoding = bytes.starts_with(kUtf16LittleEndianMark) ? "UTF-16LE" : "UTF-16BE";
    bytes.remove_prefix(2);
    gsize written = 0;
    GError* rawError = nullptr;
    // The null for the count of bytes read makes g_convert treat a leftover partial character as
    // an error, so an odd trailing byte gives no text rather than a shortened one.
    const GText converted(g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", encoding,
                                    nullptr, &written, &rawError),
                          &g_free);
    const std::unique_ptr<GError, ErrorFree> error(rawError);
    if (!converted) return std::nullopt;
    std::string text(converted.get(), written);
    // A NUL character converts without error, but IsUtf8 refuses it, which keeps the result usable
    // as a C string.
    if (!IsUtf8(text)) return std::nullopt;
    return text;
}

namespace {

std::string TooLargeReason(std::size_t maxBytes) {
    // Whole megabytes, rounded down, with 1 as the least, so that a limit of 500000 bytes does not
    // read as "0 MB".
    const std::size_t megabytes = std::max<std::size_t>(1, maxBytes / (1024 * 1024));
    return "it is larger than " + std::to_string(megabytes) + " MB";
}

}  // namespace

Outcome<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const FileDescriptor file(g_open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (file.Get() < 0) return Outcome<std::string>::Failure(ReasonOf(errno));
    struct stat status {};
    // Asks about the open descriptor rather than the path, so the checks below concern the very
    // file that is read. Opening a folder for reading succeeds, hence the folder test here.
    if (fstat(file.Get(), &status) != 0) return Outcome<std::string>::Failure(ReasonOf(errno));
    if (S_ISDIR(status.st_mode)) return Outcome<std::string>::Failure("it is a folder");
    if (!S_ISREG(status.st_mode)) return Outcome<std::string>::Failure("it is not a regular file");
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return Outcome<std::string>::Failure(TooLargeReason(maxBytes));
    std::string bytes;
    // The reported size only saves reallocations; the loop goes on until read returns 0, since the
    // size may have changed.
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return Outcome<std::string>::Failure(ReasonOf(errno));
        }
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            return Outcome<std::string>::Failure(TooLargeReason(maxBytes));
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return Outcome<std::string>::Success(std::move(bytes));
}

bool IsUtf8(std::string_view text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

std::string ShownText(std::string_view bytes) {
    if (IsUtf8(bytes)) return std::string(bytes);
    if (std::optional<std::string> text = FromUtf16(bytes)) return std::move(*text);
    const GText valid(g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())), &g_free);
    return valid.get();
}

std::string CutForDisplay(std::string_view text, std::size_t maxCharacters) {
    // A text of no more bytes than that has no more characters either.
    if (text.size() <= maxCharacters) return std::string(text);
    if (maxCharacters == 0) return {};
    // Gives the offset after the character at that offset, capped at the end so that a cut-off
    // last character cannot lead past it. The offset must lie inside the text.
    const auto next = [&text](std::size_t at) {
        return std::min(text.size(),
                        at + static_cast<std::size_t>(g_utf8_skip[static_cast<guchar>(text[at])]));
    };
    std::size_t cut = 0;
    // Steps over maxCharacters - 1 characters, leaving room for the ellipsis. With a limit of 3,
    // "abcde" stops at offset 2 and becomes "ab…", while three two-byte characters stop at 4, next
    // gives 6, the full size, and the text stays whole.
    for (std::size_t counted = 0; counted + 1 < maxCharacters && cut < text.size(); ++counted)
        cut = next(cut);
    // The text ends within one more character: it fits without the ellipsis.
    if (cut >= text.size() || next(cut) >= text.size()) return std::string(text);
    return std::string(text.substr(0, cut)).append("\u2026");
}

Outcome<UserText> ReadUserText(const std::string& path) {
    Outcome<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return Outcome<UserText>::Failure(std::move(bytes.error));
    // Decided before the bytes are moved out. A UTF-16 file counts as not UTF-8 even when it
    // decodes completely.
    const bool utf8 = IsUtf8(*bytes.value);
    return Outcome<UserText>::Success({utf8 ? std::move(*bytes.value) : ShownText(*bytes.value), utf8});
}

std::string NotUtf8FileNotice(const std::string& path) {
    return "The file \"" + ShownText(path) +
           "\" is not UTF-8 text. It is shown as well as it can be, with \"\uFFFD\" for what cannot be read; "
           "saving it as UTF-8 shows it whole.";
}

std::string NotUtf8FolderNotice(const std::string& path) {
    return "The name of the folder \"" + ShownText(path) +
           "\" is not UTF-8. It is shown with \"\uFFFD\" for what cannot be read; renaming it in UTF-8 shows "
           "it whole.";
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(name);
    return path;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<GDir, DirClose> dir(g_dir_open(folder.c_str(), 0, nullptr));
    if (!dir) return names;
    // g_dir_read_name never returns "." or "..".
    while (const gchar* name = g_dir_read_name(dir.get())) {
        if (name[0] == '.') continue;
        // The test follows symbolic links, so a link to a folder is listed too. It needs the
        // joined path because the listing gives bare names.
        if (g_file_test(JoinPath(folder, name).c_str(), G_FILE_TEST_IS_DIR)) names.emplace_back(name);
    }
    return names;
}

}  // namespace velmora
