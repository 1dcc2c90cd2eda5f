// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/reciters.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "corpus/reference_tables.h"

namespace velmora {
namespace {

// Finds the reciters' folders under the audio folder, picks one, and builds the paths of its
// recordings. A scan yields sorted folder names, which the selection functions then search; the
// path builders and the missing count share one scheme of file names, so a change to it reaches
// both. Nothing is kept between calls: each answer comes from the arguments and, where folders or
// files are looked up, from the disk at that moment. A folder that cannot be opened is treated as
// an empty one, with no error reported.
struct DirClose {
    void operator()(GDir* dir) const { g_dir_close(dir); }
};
using DirPtr = std::unique_ptr<GDir, DirClose>;

// Null when the folder cannot be opened. The unique_ptr does not run its deleter on null, so
// g_dir_close is never handed one.
DirPtr OpenDir(const std::string& path) {
    return DirPtr(g_dir_open(path.c_str(), 0, nullptr));
}

bool Hidden(const char* name) {
    return name[0] == '.';
}

bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (g_ascii_tolower(a[i]) != g_ascii_tolower(b[i])) return false;
    }
    return true;
}

// What a name is sorted by: its shown form folded to one case, keyed for
// natural order in the language in force.
std::string SortKey(const std::string& name) {
    // A file name may hold any bytes, while the folding and collating calls need valid UTF-8, so
    // the repair must come first. The key then sorts "Part 2" before "Part 10".
    const std::unique_ptr<char, decltype(&g_free)> shown(g_utf8_make_valid(name.c_str(), -1), g_free);
    const std::unique_ptr<char, decltype(&g_free)> folded(g_utf8_casefold(shown.get(), -1), g_free);
    const std::unique_ptr<char, decltype(&g_free)> key(g_utf8_collate_key_for_filename(folded.get(), -1),
                                                       g_free);
    return key.get();
}

std::string Padded(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

}  // namespace

// Translation folders are listed twice: among the reciters and again in translations, which takes
// its order from the sorted list. A folder still being filled is left out unless its exact name,
// case included, is in kept.
AudioFolders ScanAudioFolder(const std::string& audio_dir, const std::vector<std::string>& kept) {
    AudioFolders folders;
    const DirPtr dir = OpenDir(audio_dir);
    if (!dir) return folders;
    // g_dir_read_name never returns "." or "..".
    while (const char* name = g_dir_read_name(dir.get())) {
        if (Hidden(name)) continue;
        const std::unique_ptr<char, decltype(&g_free)> path(
            g_build_filename(audio_dir.c_str(), name, nullptr), g_free);
        if (!g_file_test(path.get(), G_FILE_TEST_IS_DIR)) continue;
        if (FolderBeingFilled(path.get()) && std::ranges::find(kept, name) == kept.end()) continue;
        // Copies the name, since GLib owns the buffer and may reuse it at the next read.
        folders.reciters.emplace_back(name);
    }
    SortFolderNames(folders.reciters);
    std::ranges::copy_if(folders.reciters, std::back_inserter(folders.translations), IsTranslationFolder);
    return folders;
}

void SortFolderNames(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    // SortKey has run by the time the pair's constructor moves the name out, so the key is made
    // from the full text. Names with equal keys, such as two differing only in case, are ordered
    // by their own bytes, whatever order the disk gave them in.
    for (std::string& name : names) keyed.emplace_back(SortKey(name), std::move(name));
    std::ranges::sort(keyed);
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

// The note alone does not hide a folder: once every ayah of surah 1 is there as mp3, the folder
// counts as usable even if the note remains.
bool FolderBeingFilled(const std::string& folder_path) {
    // One look-up for an ordinary folder; the few for surah 1 only when a download left its note.
    const std::string note = folder_path + "/" + std::string(kUnfinishedDownloadNote);
    if (!g_file_test(note.c_str(), G_FILE_TEST_EXISTS)) return false;
    for (int ayah = 1; ayah <= SurahAyahCountOf(1); ++ayah) {
        const std::string path = folder_path + "/" + RecordingFileName(1, ayah, "mp3");
        if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return true;
    }
    return false;
}

bool IsTranslationFolder(std::string_view name) {
    constexpr std::string_view kMark = "translat";
    if (name.size() < kMark.size()) return false;
    for (std::size_t at = 0; at + kMark.size() <= name.size(); ++at) {
        if (AsciiEqualIgnoringCase(name.substr(at, kMark.size()), kMark)) return true;
    }
    return false;
}

// Surah 2, ayah 255 with "mp3" gives "002255.mp3". ext comes without its dot.
std::string RecordingFileName(int surah, int ayah, std::string_view ext) {
    std::string name = Padded(surah) + Padded(ayah);
    name += '.';
    name += ext;
    return name;
}

// No separator is put between audio_dir and folder, so audio_dir must already end in a slash. The
// same holds wherever audio_dir + reciter is joined below.
std::string RecordingPath(std::string_view audio_dir, std::string_view folder, int surah, int ayah,
                          std::string_view ext) {
    std::string path(audio_dir);
    path += folder;
    path += '/';
    path += RecordingFileName(surah, ayah, ext);
    return path;
}

// The basmala takes the place of ayah 0: for surah 2 the file is "002000" plus the extension.
std::string BasmalaPath(std::string_view audio_dir, std::string_view folder, int surah,
                        std::string_view ext) {
    return RecordingPath(audio_dir, folder, surah, 0, ext);
}

bool FolderHoldsVisibleEntry(const std::string& folder_path) {
    const DirPtr dir = OpenDir(folder_path);
    if (!dir) return false;
    while (const char* name = g_dir_read_name(dir.get())) {
        if (!Hidden(name)) return true;
    }
    return false;
}

// One visible entry of any kind is enough to go back to mp3; an empty or missing folder leaves the
// current extension alone.
std::string AudioFileExtAfterChoosing(const std::string& audio_dir, const std::string& reciter,
                                      const std::string& current_ext) {
    return FolderHoldsVisibleEntry(audio_dir + reciter) ? std::string("mp3") : current_ext;
}

// Only names are compared, case included, so an empty file counts as present. Basmala files are
// not counted, and a folder that cannot be read gives the full number of ayahs.
int MissingRecordingCount(const std::string& audio_dir, const std::string& reciter, std::string_view ext) {
    // One listing rather than 6236 look-ups.
    std::set<std::string, std::less<>> present;
    if (const DirPtr dir = OpenDir(audio_dir + reciter)) {
        while (const char* name = g_dir_read_name(dir.get())) present.emplace(name);
    }
    int missing = 0;
    for (int surah = 1; surah <= kSurahCount; ++surah) {
        for (int ayah = 1; ayah <= SurahAyahCountOf(surah); ++ayah) {
            missing += !present.contains(RecordingFileName(surah, ayah, ext));
        }
    }
    return missing;
}

// The remembered name wins even if it is a translation folder. Failing that, the first folder that
// is not a translation is taken, or index 0 when all are; only an empty list gives none.
std::optional<std::size_t> SelectReciter(const std::vector<std::string>& reciters,
                                         std::string_view remembered) {
    if (reciters.empty()) return std::nullopt;
    for (std::size_t i = 0; i < reciters.size(); ++i) {
        if (AsciiEqualIgnoringCase(reciters[i], remembered)) return i;
    }
    const auto first = std::ranges::find_if_not(reciters, IsTranslationFolder);
    return first == reciters.end() ? 0 : static_cast<std::size_t>(first - reciters.begin());
}

std::string DefaultReciter(const std::vector<std::string>& reciters) {
    const std::optional<std::size_t> index = SelectReciter(reciters, {});
    return index ? reciters[*index] : std::string();
}

}  // namespace velmora
