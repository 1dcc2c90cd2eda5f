// SPDX-License-Identifier: GPL-3.0-or-later
// The search window on a real display: a search for a word found in thousands
// of ayahs, from the click to the filled tree (and to the next drawn frame),
// and the window's part of a language switch while those results are shown.
// The target for a search with its tree is 100 ms. Without a display the
// program says so and measures nothing.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <gtkmm.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "corpus/reference_tables.h"
#include "search/search_host.h"
#include "search/search_window.h"
#include "translation/interface_languages.h"
#include "translation/user_files.h"

namespace velmora {
namespace {

const std::string kQuery = "الله";

class BenchHost : public SearchHost {
public:
    const CorpusTables& Tables() const override { return tables; }
    const std::vector<std::string>& SurahSelectorItems() const override { return surahItems; }
    std::string TranslateText(std::string_view text) const override { return texts.TranslateText(text); }
    const LineList& TranslationLines() const override { return translation; }
    bool TranslationReadsRightToLeft() const override { return translationRightToLeft; }
    std::string TranslationName() const override { return "Saheeh International"; }
    std::vector<std::string> InterfaceLanguageTranslations() const override { return {}; }
    Outcome<SearchedTranslation> ReadTranslation(std::string_view name) const override {
        return Outcome<SearchedTranslation>::Failure(std::string(name) + " is not installed");
    }
    void OpenAyah(int, int) override {}

    CorpusTables tables = LoadCorpusTables();
    std::vector<std::string> surahItems = SurahItems();
    InterfaceTexts texts;
    LineList translation =
        SplitLines(*ReadWholeFile(VELMORA_SHIPPED_TRANSLATION_DIR "/en/saheeh_international.txt").value);
    bool translationRightToLeft = false;
};

BenchHost& Host() {
    static BenchHost host;
    return host;
}

TfrmSearch& Window() {
    static const std::unique_ptr<TfrmSearch> window = [] {
        auto created = std::make_unique<TfrmSearch>(Host());
        created->show();
        while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
        return created;
    }();
    return *window;
}

void DrainEvents() {
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

void Report(benchmark::State& state, TfrmSearch& window) {
    int ayahs = 0;
    const std::vector<ResultGroup> results = window.Results();
    for (const ResultGroup& group : results) ayahs += static_cast<int>(group.children.size());
    state.counters["surahs"] = static_cast<double>(results.size());
    state.counters["ayahs"] = ayahs;
}

// A frequent word in each way of searching: 0 the Arabic text as the search
// table spells it, 1 with letter forms and marks ignored, 2 the English
// translation.
struct Mode {
    SearchOptions options;
    std::string query;
};

Mode ModeOf(const benchmark::State& state) {
    switch (state.range(0)) {
        case 1:
            return {{SearchScope::ArabicText, true}, kQuery};
        case 2:
            return {{SearchScope::Translation, false}, "allah"};
        default:
            return {{SearchScope::ArabicText, false}, kQuery};
    }
}

void Prepare(TfrmSearch& window, const Mode& mode) {
    window.SetOptions(mode.options);
    // The folded table is built by the first search that needs it; it is
    // measured on its own below.
    window.txtSearch.set_text(mode.query);
    window.btnSearchClick();
}

// The click alone: normalising, clearing, searching and filling the tree.
void BM_SearchClick(benchmark::State& state) {
    TfrmSearch& window = Window();
    const Mode mode = ModeOf(state);
    Prepare(window, mode);
    for (auto _ : state) {
        window.txtSearch.set_text(mode.query);
        window.btnSearchClick();
    }
    Report(state, window);
}
BENCHMARK(BM_SearchClick)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The click and everything the display does after it until it is idle.
void BM_SearchClickAndDraw(benchmark::State& state) {
    TfrmSearch& window = Window();
    const Mode mode = ModeOf(state);
    Prepare(window, mode);
    for (auto _ : state) {
        window.txtSearch.set_text(mode.query);
        window.btnSearchClick();
        window.get_window()->process_updates(true);
        DrainEvents();
    }
    Report(state, window);
}
BENCHMARK(BM_SearchClickAndDraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The letter-form table that the first search with letter forms ignored builds.
void BM_LetterFormTable(benchmark::State& state) {
    for (auto _ : state) {
        Searcher searcher(Host().tables);
        benchmark::DoNotOptimize(searcher.LetterFormTable().size());
    }
}
BENCHMARK(BM_LetterFormTable)->Unit(benchmark::kMillisecond);

// The window's part of switching between Persian and English with the results above shown.
void BM_ApplyLanguage(benchmark::State& state) {
    TfrmSearch& window = Window();
    window.txtSearch.set_text(kQuery);
    window.btnSearchClick();
    const std::string languageDir = VELMORA_SHIPPED_LANGUAGE_DIR "/";
    Outcome<InterfaceLanguageFiles> persian = LoadInterfaceLanguage(languageDir, "fa");
    if (!persian) throw std::runtime_error(persian.error);
    bool toPersian = true;
    for (auto _ : state) {
        Host().texts = toPersian ? persian.value->texts : InterfaceTexts();
        Host().surahItems = toPersian ? persian.value->surahItems : SurahItems();
        window.ApplyLanguage(toPersian ? "rtl" : "ltr");
        DrainEvents();
        toPersian = !toPersian;
    }
    Report(state, window);
}
BENCHMARK(BM_ApplyLanguage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    if (!gtk_init_check(nullptr, nullptr)) {
        std::cerr
            << "search_window_bench: no display; run it under an X server (for example a virtual one).\n";
        return 0;
    }
    const Glib::RefPtr<Gtk::Application> app =
        Gtk::Application::create("org.velmora.SearchBench", Gio::APPLICATION_NON_UNIQUE);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
