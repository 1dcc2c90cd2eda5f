// SPDX-License-Identifier: GPL-3.0-or-later
// The search window's logic for a word found in thousands of ayahs, and the
// file work and renaming of a language switch while those results are shown.
// The windows add the tree and the widgets on top; the target for the whole
// is 100 ms each.
//
// BM_SearchAgainstScan times the whole search of the word side by side with
// a plain substring scan of the same lines, the floor no search can go
// under, interleaved, and gives the medians and their ratio. Target: the
// search within 2x the scan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "corpus/ayah_tables.h"
#include "corpus/reference_tables.h"
#include "search/search_logic.h"
#include "search/search_modes.h"
#include "tests/corpus_once.h"
#include "translation/interface_languages.h"
#include "translation/user_files.h"

namespace velmora {
namespace {

using test::Corpus;

const std::string kQuery = "الله";

void BM_SearchAllah(benchmark::State& state) {
    const CorpusTables& tables = Corpus();
    SearchResults results;
    for (auto _ : state) {
        results = Search(tables, SurahItems(), NormaliseQuery(kQuery));
        benchmark::DoNotOptimize(results);
    }
    state.counters["ayahs"] = results.ayahCount;
    state.counters["occurrences"] = results.occurrences;
    state.counters["surahs"] = static_cast<double>(results.groups.size());
}
BENCHMARK(BM_SearchAllah)->Unit(benchmark::kMillisecond);

// Occurrences of the query in every search line, found by the library's
// substring search: what any search must at least do.
int PlainScan(const CorpusTables& tables, std::string_view query) {
    int occurrences = 0;
    for (const std::string& line : tables.TXTAYASEARCH) {
        const std::string_view text = line;
        for (std::size_t at = text.find(query); at != std::string_view::npos; at = text.find(query, at + 1))
            ++occurrences;
    }
    return occurrences;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_SearchAgainstScan(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const CorpusTables& tables = Corpus();
    const std::vector<std::string>& surahs = SurahItems();
    const std::string query = NormaliseQuery(kQuery);
    std::vector<double> scans, searches;
    int scanned = 0;
    SearchResults results;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scanned = PlainScan(tables, query);
        benchmark::DoNotOptimize(scanned);
        const Clock::time_point between = Clock::now();
        results = Search(tables, surahs, query);
        benchmark::DoNotOptimize(results);
        const Clock::time_point end = Clock::now();
        scans.push_back(std::chrono::duration<double, std::milli>(between - start).count());
        searches.push_back(std::chrono::duration<double, std::milli>(end - between).count());
    }
    if (scanned != results.occurrences) state.SkipWithError("the search and the scan count differently");
    state.counters["scan_ms"] = Median(scans);
    state.counters["search_ms"] = Median(searches);
    state.counters["ratio"] = Median(searches) / std::max(Median(scans), 1e-9);
}
BENCHMARK(BM_SearchAgainstScan)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same word through the searcher that marks the matched words: 0 the
// search table, 1 letter forms ignored (the folded table built beforehand),
// 2 the English translation.
void BM_SearcherRun(benchmark::State& state) {
    static const LineList english =
        SplitLines(*ReadWholeFile(VELMORA_SHIPPED_TRANSLATION_DIR "/en/saheeh_international.txt").value);
    Searcher searcher(Corpus());
    searcher.LetterFormTable();
    const bool translation = state.range(0) == 2;
    const SearchOptions options{translation ? SearchScope::Translation : SearchScope::ArabicText,
                                state.range(0) == 1};
    SearchResults results;
    for (auto _ : state) {
        results = searcher.Run(options, SurahItems(), english, translation ? "allah" : kQuery);
        benchmark::DoNotOptimize(results);
    }
    state.counters["ayahs"] = results.ayahCount;
    state.counters["occurrences"] = results.occurrences;
}
BENCHMARK(BM_SearcherRun)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Loading both files of a language, and renaming the surah nodes of the
// results above and translating every fixed text with it.
void BM_LanguageSwitch(benchmark::State& state) {
    const std::string languageDir = VELMORA_SHIPPED_LANGUAGE_DIR "/";
    SearchResults results = Search(Corpus(), SurahItems(), kQuery);
    bool toPersian = true;
    for (auto _ : state) {
        Outcome<InterfaceLanguageFiles> files = LoadInterfaceLanguage(languageDir, toPersian ? "fa" : "en");
        if (!files) throw std::runtime_error(files.error);
        for (ResultGroup& group : results.groups)
            group.text = RenamedSurahNodeText(group.text, files.value->surahItems);
        std::size_t length = 0;
        for (const FixedTextPlace& place : FixedTextPlaces())
            length += files.value->texts.TranslateText(place.key).size();
        benchmark::DoNotOptimize(length);
        toPersian = !toPersian;
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
