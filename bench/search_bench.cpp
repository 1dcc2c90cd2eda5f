// SPDX-License-Identifier: GPL-3.0-or-later
// The search window's logic for a word found in thousands of ayahs, and the
// file work and renaming of a language switch while those results are shown.
// The windows add the tree and the widgets on top; the target for the whole
// is 100 ms each.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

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
