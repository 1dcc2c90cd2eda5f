// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of recitations that can be fetched: the list shipped beside
// the program and the entries a person adds in a file of their own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct CatalogueEntry {
    std::string folder;                  // the folder under Audio, also the group name in the file
    std::string name;                    // shown in the list; the folder when the file gives none
    std::string style;                   // "Murattal", "Mujawwad", "Translation", ... may be empty
    int bitrateKbps = 0;                 // 0 when unknown
    std::optional<long long> sizeBytes;  // the whole Quran, when known
    std::string address;                 // "SSSAAA" in it stands for the file's surah and ayah
};

struct Catalogue {
    std::vector<CatalogueEntry> entries;
    std::vector<std::string> problems;  // one line per entry left out, naming it and the reason
};

// What one catalogue may hold. The public per-ayah collections number a few
// hundred, and each row of the list costs a look into the Audio folder, so
// a catalogue of more entries is cut there and says so. A file of more bytes
// is not read at all: no catalogue of that many entries, however long its
// comments, comes near it, and a runaway file is not taken into memory.
inline constexpr std::size_t kMaxCatalogueEntries = 1000;
inline constexpr std::size_t kMaxCatalogueBytes = 16 * 1024 * 1024;
// Entries left out are named one by one up to this many per file, the rest counted in one line.
inline constexpr std::size_t kMaxNamedProblems = 20;

// The name of the shipped catalogue beside the program, and of a person's own
// catalogue in the working directory.
inline constexpr std::string_view kCatalogueFileName = "recitations.ini";

// Reads catalogue text: one group per entry, the group name being the folder,
// with keys Name, Style, Bitrate (kbps), Size (bytes) and Address. An address
// ending in "/" is a base address to which "SSSAAA.mp3" is added. Entries with
// an unsafe folder name (empty, with "/" or "\", starting with ".") or without
// an http or https address are left out and named in problems; groups past the
// first kMaxCatalogueEntries are not read, only counted. source names the file in the
// problems.
Catalogue ParseCatalogue(std::string_view text, std::string_view source);

// The shipped catalogue followed by the person's own; an entry of the person's
// with a folder already listed replaces the shipped one in its place, and new
// ones past kMaxCatalogueEntries in all are left out and counted. A missing
// file adds nothing; one that cannot be read (not a regular file, larger than
// kMaxCatalogueBytes, ...) adds a problem. When both paths name the same file,
// as when the program runs in its own folder, it is read once.
Catalogue LoadCatalogue(const std::string& shippedPath, const std::string& userPath);

// The address pattern of a typed address: a base address gains "SSSAAA.mp3"
// (and a "/" if it lacks one) unless it already holds "SSSAAA". Empty when it
// is not an http or https address.
std::string AddressPattern(std::string_view typed);

// The address of one recording: pattern with "SSSAAA" replaced by the surah and
// ayah numbers, each zero-padded to three digits.
std::string RecordingAddress(std::string_view pattern, int surah, int ayah);

// A folder name that stays inside the Audio folder and is not hidden.
bool IsSafeFolderName(std::string_view folder);

}  // namespace velmora
