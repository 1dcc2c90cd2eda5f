// SPDX-License-Identifier: GPL-3.0-or-later
// Generates the hizb quarter, manzil and sajdah lists and the Arabic surah names from the pinned Quran
// metadata package, checks them against the juz table and the corpus, and
// fails the build on any breach.
//
//   velmora-where-gen <metadata package folder> <Uthmani ayah table> <output source>

#include <glib.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "corpus/reference_tables.h"
#include "where_lists.h"

namespace {

std::string ReadFile(const std::string& path) {
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
        throw std::runtime_error("cannot read " + path);
    }
    const std::unique_ptr<gchar, decltype(&g_free)> owned(contents, g_free);
    return std::string(contents, length);
}

// The juz table's starts as AyahIndex.
std::vector<int> JuzTableStarts() {
    std::vector<int> starts;
    for (int juz = 1; juz <= velmora::kJuzCount; ++juz) {
        const velmora::AyahRef start = velmora::JuzStart(juz);
        int index = start.ayah;
        for (int surah = 1; surah < start.surah; ++surah) index += velmora::SurahAyahCountOf(surah);
        starts.push_back(index);
    }
    return starts;
}

std::vector<int> AyahCounts() {
    std::vector<int> counts;
    for (int surah = 1; surah <= velmora::kSurahCount; ++surah)
        counts.push_back(velmora::SurahAyahCountOf(surah));
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <metadata package folder> <Uthmani ayah table> <output source>\n",
                     argv[0]);
        return 2;
    }
    try {
        using namespace velmora::where_gen;
        const WhereLists lists = ReadWhereLists(argv[1]);
        const std::vector<std::string> breaches =
            WhereBreaches(lists, JuzTableStarts(), AyahsWithSajdahSign(ReadFile(argv[2])), AyahCounts());
        if (!breaches.empty()) {
            std::string all;
            for (const std::string& each : breaches) all += "  " + each + "\n";
            throw std::runtime_error("the hizb and sajdah lists break " + std::to_string(breaches.size()) +
                                     " rule(s):\n" + all);
        }
        const std::string source = WhereSource(lists);
        GError* error = nullptr;
        if (!g_file_set_contents(argv[3], source.data(), static_cast<gssize>(source.size()), &error)) {
            const std::string message = error->message;
            g_error_free(error);
            throw std::runtime_error("cannot write " + std::string(argv[3]) + ": " + message);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-where-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
