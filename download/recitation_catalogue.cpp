// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/recitation_catalogue.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>

#include "player/reciters.h"
#include "translation/user_files.h"

namespace velmora {
namespace {

// Turns catalogue text into a list of entries and merges two such lists, the shipped one and a
// person's own. LoadCatalogue reads each file and hands its text to ParseCatalogue, which cuts it
// to the allowed number of groups, lets GKeyFile parse what is left and keeps the groups with a
// usable folder name and address. Groups that are dropped leave a line or a count in the problems
// of the same result. An address is stored as a pattern, and RecordingAddress fills in the numbers
// of one recording.
constexpr std::string_view kPlaceholder = "SSSAAA";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct GFree {
    void operator()(gpointer p) const { g_free(p); }
};

// A missing key gives an empty text, the same as a key holding only blanks, so callers need one
// test for both.
std::string StringKey(GKeyFile* file, const char* group, const char* key) {
    const std::unique_ptr<gchar, GFree> value(g_key_file_get_string(file, group, key, nullptr));
    if (!value) return {};
    std::string text(value.get());
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string TooManyEntries(std::string_view source, std::size_t leftOut) {
    return std::string(source) + ": a catalogue lists at most " + std::to_string(kMaxCatalogueEntries) +
           " entries; " + std::to_string(leftOut) + " more left out";
}

// The problems of one file: the first few named, the rest counted in one
// line, so that a file of thousands of bad entries still gives a message one
// can read.
class ProblemList {
public:
    // Holds a reference to the lines and a view of the source, so both must outlive the list.
    ProblemList(std::vector<std::string>& lines, std::string_view source) : lines_(lines), source_(source) {}

    void Add(const std::string& folder, std::string_view reason) {
        // With 25 bad entries, 20 get a line of their own and the other 5 are only counted, for
        // Finish to report.
        if (named_ == kMaxNamedProblems) {
            ++unnamed_;
            return;
        }
        ++named_;
        lines_.push_back(std::string(source_) + " [" + CutForDisplay(ShownText(folder), 80) +
                         "]: " + std::string(reason));
    }

    // Adds the counts of the problems not named and of the entries not read.
    void Finish(std::size_t unread) {
        if (unnamed_ > 0) {
            lines_.push_back(std::string(source_) + ": " + std::to_string(unnamed_) +
                             " more left out for the same reasons");
        }
        if (unread > 0) lines_.push_back(TooManyEntries(source_, unread));
    }

private:
    std::vector<std::string>& lines_;
    std::string_view source_;
    std::size_t named_ = 0;
    std::size_t unnamed_ = 0;
};

// The text of the first kMaxCatalogueEntries groups, and how many groups
// follow them. The key-file reader costs far more per group than this scan, so
// a file of a hundred thousand groups is cut before it is parsed.
std::pair<std::string_view, std::size_t> FirstGroups(std::string_view text) {
    std::size_t groups = 0;
    std::size_t cut = text.size();
    for (std::size_t start = 0; start < text.size();) {
        // The last line may lack a newline: find then gives npos, which is brought down to the end
        // of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // As the key-file reader does, blanks before the "[" of a group are ignored.
        const std::size_t first = text.find_first_not_of(" \t", start);
        // On a blank line first is the newline itself or npos, so the test against end fails
        // before text[first] is read. Counting goes on after the cut: with 1003 groups the cut
        // falls before the 1001st, and 3 are returned as unread.
        if (first < end && text[first] == '[' && ++groups == kMaxCatalogueEntries + 1) cut = start;
        start = end + 1;
    }
    return {text.substr(0, cut), groups > kMaxCatalogueEntries ? groups - kMaxCatalogueEntries : 0};
}

// Inode numbers repeat from one device to another, so it takes the pair to identify a file.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

}  // namespace

// Barring a leading dot also bars "." and "..". The cast matters where char is signed: the bytes
// of a non-ASCII name would be negative there and be taken for control characters.
bool IsSafeFolderName(std::string_view folder) {
    if (folder.empty() || folder.starts_with('.')) return false;
    return std::none_of(folder.begin(), folder.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::string AddressPattern(std::string_view typed) {
    std::string address(typed);
    const auto first = address.find_first_not_of(" \t\r\n");
    const auto last = address.find_last_not_of(" \t\r\n");
    address = first == std::string::npos ? std::string() : address.substr(first, last - first + 1);
    if (!IsWebAddress(address) || address.find_first_of(" \t") != std::string::npos) return {};
    // Tested before the slash and file name are added, so a full pattern is kept as typed, while a
    // base ending in /audio becomes /audio/SSSAAA.mp3.
    if (address.find(kPlaceholder) != std::string::npos) return address;
    if (!address.ends_with('/')) address += '/';
    return address + std::string(kPlaceholder) + ".mp3";
}

std::string RecordingAddress(std::string_view pattern, int surah, int ayah) {
    std::string address(pattern);
    const auto at = address.find(kPlaceholder);
    if (at == std::string::npos) return address;
    // Surah 2, ayah 255 puts 002255 in place of the first placeholder; the cut to six characters
    // drops what the file name has after the digits.
    return address.replace(at, kPlaceholder.size(), RecordingFileName(surah, ayah, "").substr(0, 6));
}

Catalogue ParseCatalogue(std::string_view text, std::string_view source) {
    Catalogue catalogue;
    const auto [head, unread] = FirstGroups(text);
    const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    GError* error = nullptr;
    // A syntax error gives one problem and no entries, even if the groups before it were sound.
    if (!g_key_file_load_from_data(file.get(), head.data(), head.size(), G_KEY_FILE_NONE, &error)) {
        catalogue.problems.push_back(std::string(source) + ": " + error->message);
        g_error_free(error);
        return catalogue;
    }
    gsize count = 0;
    const std::unique_ptr<gchar*, decltype(&g_strfreev)> groups(g_key_file_get_groups(file.get(), &count),
                                                                &g_strfreev);
    ProblemList problems(catalogue.problems, source);
    for (gsize i = 0; i < count; ++i) {
        // GKeyFile merges groups of the same name, so a folder repeated within one file comes up
        // here once.
        const char* group = groups.get()[i];
        CatalogueEntry entry;
        entry.folder = group;
        if (!IsSafeFolderName(entry.folder)) {
            problems.Add(entry.folder, "the folder name cannot be used");
            continue;
        }
        entry.address = AddressPattern(StringKey(file.get(), group, "Address"));
        if (entry.address.empty()) {
            problems.Add(entry.folder, "no http or https address");
            continue;
        }
        entry.name = StringKey(file.get(), group, "Name");
        if (entry.name.empty()) entry.name = entry.folder;
        entry.style = StringKey(file.get(), group, "Style");
        const std::string bitrate = StringKey(file.get(), group, "Bitrate");
        // Reading stops at the first character that is not a digit, so "128 kbps" gives 128. A
        // missing key, plain words or a negative number end as 0.
        entry.bitrateKbps = std::max(0, static_cast<int>(g_ascii_strtoll(bitrate.c_str(), nullptr, 10)));
        const std::string size = StringKey(file.get(), group, "Size");
        const long long bytes = g_ascii_strtoll(size.c_str(), nullptr, 10);
        if (bytes > 0) entry.sizeBytes = bytes;
        catalogue.entries.push_back(std::move(entry));
    }
    problems.Finish(unread);
    return catalogue;
}

Catalogue LoadCatalogue(const std::string& shippedPath, const std::string& userPath) {
    Catalogue all;
    // Where each folder stands in all.entries, so that merging stays linear.
    std::unordered_map<std::string, std::size_t> placeOf;
    std::optional<FileIdentity> shippedFile;
    for (const std::string& path : {shippedPath, userPath}) {
        if (path.empty()) continue;
        GStatBuf status{};
        if (g_stat(path.c_str(), &status) != 0) {
            // Only a missing file is passed over in silence. After another error the read below is
            // still tried, and its failure becomes a problem.
            if (errno == ENOENT || errno == ENOTDIR) continue;
        } else {
            const FileIdentity identity{status.st_dev, status.st_ino};
            // The same file under another name (the program run in its own
            // folder, a link): its entries and problems are there once.
            if (shippedFile && *shippedFile == identity) continue;
            if (!shippedFile) shippedFile = identity;
        }
        const Outcome<std::string> bytes = ReadWholeFile(path, kMaxCatalogueBytes);
        if (!bytes) {
            all.problems.push_back(path + ": " + bytes.error);
            continue;
        }
        Catalogue part = ParseCatalogue(*bytes.value, path);
        std::size_t leftOut = 0;
        for (CatalogueEntry& entry : part.entries) {
            // Replacing takes no new place, so it works even when the list is full. With 990
            // shipped entries and 15 of the person's, 3 of them for listed folders, 10 of the 12
            // new ones fit and 2 are left out.
            if (const auto same = placeOf.find(entry.folder); same != placeOf.end()) {
                all.entries[same->second] = std::move(entry);
            } else if (all.entries.size() < kMaxCatalogueEntries) {
                // Goes before the push_back: the size is still the index the entry will get, and
                // its folder has not been moved away yet.
                placeOf.emplace(entry.folder, all.entries.size());
                all.entries.push_back(std::move(entry));
            } else {
                ++leftOut;
            }
        }
        all.problems.insert(all.problems.end(), std::make_move_iterator(part.problems.begin()),
                            std::make_move_iterator(part.problems.end()));
        if (leftOut > 0) all.problems.push_back(TooManyEntries(path, leftOut));
    }
    return all;
}

}  // namespace velmora
