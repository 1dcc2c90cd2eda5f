// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the 604 page pictures from the Mushaf's line layout and the page
// font, computes every ayah's position on them from the same layout, checks
// pictures and positions against each other and fails the build on a breach.
//
//   velmora-page-render <layout file> <font file> <heading font file> <pictures folder>
//                       <positions file> [--preview <folder> <page>...] [--only <page>...]
//
// The font file sets the text; the heading font file writes the surah names
// in the headings, large in their cartouches. With --only, just those pages
// are drawn and checked and nothing is written but the previews: a quick run
// for looking at pages and for proving the workers.
//
// The drawing is done in worker processes, one per processor, each this
// program again with its own fonts and font caches (see RunWorkers). Threads
// cannot share the work safely with Cairo 1.16: all scaled fonts of a process
// share one cache of glyph pages under one lock. A thread that measures a
// glyph (_cairo_scaled_font_glyph_extents) holds its font's lock, takes the
// cache's lock to add a page and, the cache being full, evicts a page of
// another font, waiting for that font's lock; a thread destroying that other
// font (cairo_scaled_font_destroy) holds it while it waits for the cache's
// lock to drop the font's pages. Each waits for the other for ever; fonts of
// their own per thread do not help, the cache being the process's. This
// process only reads the layout, hands out the work and gathers the results.

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/gif_encode.h"
#include "render/heading_band.h"
#include "render/line_composer.h"
#include "render/mushaf_layout.h"
#include "render/page_check.h"
#include "render/page_font.h"
#include "render/page_painter.h"
#include "render/page_result_wire.h"
#include "render/page_text.h"
#include "render/palette.h"
#include "render/render_report.h"
#include "render/word_box_table.h"
#include "render/word_boxes.h"
#include "render/worker_pool.h"

namespace velmora::render {
namespace {

// End-of-ayah ornaments stand larger than the text, for the numbers inside them.
constexpr double kOrnamentScale = 1.2;
// Widths are measured at this size and scaled: unhinted widths are linear in the size.
constexpr double kMeasureSize = 100;

struct Options {
    std::string layoutFile, fontFile, headingFontFile, picturesFolder, positionsFile, previewFolder;
    std::vector<int> previewPages;
    std::vector<int> onlyPages;  // none: all
};

// The outputs of a pool's workers, or the first one's failure.
std::vector<std::string> Outputs(const std::vector<WorkerResult>& results) {
    std::vector<std::string> outputs;
    for (size_t w = 0; w < results.size(); ++w) {
        if (!results[w].fault.empty()) {
            throw std::runtime_error("worker " + std::to_string(w + 1) + " of " +
                                     std::to_string(results.size()) + ": " + results[w].fault);
        }
        outputs.push_back(results[w].output);
    }
    return outputs;
}

using PageLines = std::vector<std::vector<const layout::LayoutLine*>>;  // index page - 1

PageLines LinesByPage(const layout::MushafLayout& mushaf) {
    PageLines pages(layout::kPageCount);
    for (const layout::LayoutLine& line : mushaf.lines)
        pages[static_cast<size_t>(line.page - 1)].push_back(&line);
    return pages;
}

// The two sizes of the page font a worker draws with, and its heading band
// with the font of the surah names.
struct Fonts {
    Fonts(const Options& options, double size, double nameSize)
        : text(options.fontFile, size),
          ornament(options.fontFile, size * kOrnamentScale),
          name(options.headingFontFile, nameSize),
          heading(name) {}
    TextFonts TextLines() const { return {text, ornament}; }
    PageFont text, ornament, name;
    HeadingBand heading;
};

// The page font at the size widths are measured at.
struct MeasureFonts {
    explicit MeasureFonts(const std::string& file)
        : text(file, kMeasureSize), ornament(file, kMeasureSize * kOrnamentScale) {}
    TextFonts TextLines() const { return {text, ornament}; }
    PageFont text, ornament;
};

struct Style {
    double size = 0;      // of the text, in pixels
    int baseline = 0;     // from the top of each band
    double nameSize = 0;  // of the surah names in headings
};

// How far a line reaches: its width at its tightest, the part of that its
// words take (which may be drawn closer), and its ink above and below the
// baseline, all at kMeasureSize.
struct Reach {
    double width = 0, words = 0, up = 0, down = 0;
};

// Headings have a band of their own and reach nowhere.
Reach ReachOf(const TextFonts& text, const layout::LayoutLine& line) {
    Reach reach;
    const auto take = [&](const ShapedText& shape) {
        reach.up = std::max(reach.up, -shape.inkTop);
        reach.down = std::max(reach.down, shape.inkBottom);
    };
    if (line.kind == layout::LineKind::Text) {
        const std::vector<LineItem> items = LineItems(line);
        reach.width = TightestWidth(text, items);
        for (const LineItem& item : items) {
            const ShapedText shape = text.Shape(item);
            if (!item.ornament) reach.words += shape.width;
            take(shape);
        }
    } else if (line.kind == layout::LineKind::Basmala) {
        const ShapedText shape = text.text.Shape(PrintedForm(line.text));
        reach.width = shape.width;
        take(shape);
    }
    return reach;
}

// How long a pool of workers may take before the build gives up on it: many
// times what the whole Mushaf takes on two cores, so only a worker that hangs
// ever meets it.
constexpr std::chrono::minutes kWorkerLimit{10};

// Runs `workers` copies of this program with `arguments` and the worker's
// number and the count after them; returns their outputs in order, or
// throws naming the first that failed.
std::vector<std::string> RunPool(const std::vector<std::string>& arguments, int workers) {
    std::vector<std::vector<std::string>> commands;
    for (int w = 0; w < workers; ++w) {
        std::vector<std::string> command{ThisProgram()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.push_back(std::to_string(w));
        command.push_back(std::to_string(workers));
        commands.push_back(std::move(command));
    }
    return Outputs(RunWorkers(commands, kWorkerLimit));
}

// The largest text size at which every line fits its band: the widest line
// the text width with its spaces as tight as justification allows and its
// words drawn as close as a crowded line may be, the highest marks and lowest
// descenders the height of a band. The baseline follows from the highest
// marks. The surah names take the largest size at which every one of them
// fits its heading's cartouche.
Style ChooseStyle(const Options& options, const layout::MushafLayout& mushaf, int workers) {
    std::vector<Reach> reaches(mushaf.lines.size());
    for (const std::string& output :
         RunPool({"--measure-worker", options.layoutFile, options.fontFile}, workers)) {
        std::istringstream lines(output);
        size_t i = 0;
        Reach reach;
        while (lines >> i >> reach.width >> reach.words >> reach.up >> reach.down) {
            if (i >= reaches.size())
                throw std::runtime_error("a measuring worker names no line of the layout");
            reaches[i] = reach;
        }
    }
    size_t widest = 0;
    Reach most;
    double byWidth = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < reaches.size(); ++i) {
        most.up = std::max(most.up, reaches[i].up);
        most.down = std::max(most.down, reaches[i].down);
        const double closest = reaches[i].width - reaches[i].words * (1 - kNarrowestLetters);
        if (closest > 0 && kTextWidth / closest * kMeasureSize < byWidth) {
            byWidth = kTextWidth / closest * kMeasureSize;
            widest = i;
        }
    }
    // Rows 1 to 59 of a band hold its ink; the first row belongs to no mark.
    const double top = 1 + kInkMargin, bottom = kLineHeight - kInkMargin;
    const double byHeight = (bottom - top) / (most.up + most.down) * kMeasureSize;
    // The baseline is a whole row, the one nearest where the highest marks
    // and the lowest descenders balance that leaves the larger size.
    Style style;
    const double balanced = top + most.up * std::min(byWidth, byHeight) / kMeasureSize;
    for (const double baseline : {std::floor(balanced), std::ceil(balanced)}) {
        const double size = std::min({byWidth, (baseline - top) / most.up * kMeasureSize,
                                      (bottom - baseline) / most.down * kMeasureSize});
        if (size > style.size) {
            style.size = size;
            style.baseline = static_cast<int>(baseline);
        }
    }
    // Rounded down to a thousandth of a pixel, so that the limits still hold.
    style.size = std::floor(style.size * 1000) / 1000;
    const PageFont nameFont(options.headingFontFile, kMeasureSize);
    std::vector<ShapedText> names;
    for (const layout::LayoutLine& heading : mushaf.lines) {
        if (heading.kind == layout::LineKind::Heading) names.push_back(nameFont.Shape(heading.text));
    }
    style.nameSize = HeadingNameSize(names, kMeasureSize);
    const layout::LayoutLine& line = mushaf.lines[widest];
    std::printf("page-render: text %.3f px on a baseline %d px below each band's top; %s\n", style.size,
                style.baseline,
                byWidth < byHeight ? ("the width of page " + std::to_string(line.page) + " line " +
                                      std::to_string(line.line) + " drawn closest sets the size")
                                         .c_str()
                                   : "the height of the highest marks and lowest descenders sets the size");
    std::printf("page-render: surah names %.3f px in the headings' cartouches\n", style.nameSize);
    return style;
}

std::vector<std::uint8_t> Indices(const RenderedPage& page) {
    std::vector<std::uint8_t> indices(page.coverage.size());
    std::transform(page.coverage.begin(), page.coverage.end(), indices.begin(), PaletteIndex);
    return indices;
}

void WritePreview(const std::string& folder, const RenderedPage& page,
                  const std::vector<std::uint8_t>& indices) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, page.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < page.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < kPageWidth; ++x) {
            const Rgb c =
                PagePalette()[indices[static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(x)]];
            row[x] = (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
        }
    }
    cairo_surface_mark_dirty(surface);
    char name[32];
    std::snprintf(name, sizeof name, "/page%03d.png", page.page);
    const cairo_status_t status = cairo_surface_write_to_png(surface, (folder + name).c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(folder + name + ": " + cairo_status_to_string(status));
    }
}

void WriteFile(const std::string& path, const void* data, size_t size) {
    GError* error = nullptr;
    if (!g_file_set_contents(path.c_str(), static_cast<const char*>(data), static_cast<gssize>(size),
                             &error)) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error(message);
    }
}

// A measuring worker: the reach of every line whose index is `worker` more
// than a multiple of `workers`, one line of numbers each.
int MeasureWorker(const std::string& layoutFile, const std::string& fontFile, int worker, int workers) {
    const layout::MushafLayout mushaf = layout::ReadMushafLayout(layoutFile);
    const MeasureFonts fonts(fontFile);
    std::string out;
    for (size_t i = static_cast<size_t>(worker); i < mushaf.lines.size(); i += static_cast<size_t>(workers)) {
        const Reach reach = ReachOf(fonts.TextLines(), mushaf.lines[i]);
        char row[160];
        std::snprintf(row, sizeof row, "%zu %.17g %.17g %.17g %.17g\n", i, reach.width, reach.words, reach.up,
                      reach.down);
        out += row;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// A drawing worker: draws the pages it is given, in that order, and writes
// each page's record; previews of the pages asked for go to their folder.
int PaintWorker(const Options& options, const Style& style, const std::vector<int>& pages) {
    const layout::MushafLayout mushaf = layout::ReadMushafLayout(options.layoutFile);
    const PageLines pageLines = LinesByPage(mushaf);
    const Fonts fonts(options, style.size, style.nameSize);
    const PagePainter painter(fonts.TextLines(), style.baseline, fonts.heading);
    for (const int page : pages) {
        const RenderedPage rendered = painter.Paint(page, pageLines[static_cast<size_t>(page - 1)]);
        PageResult result;
        result.breaches = CheckPage(page, rendered.height / kLineHeight, rendered.pieces, rendered.ayahs);
        result.ayahs = rendered.ayahs;
        result.unfilledLines = rendered.unfilledLines;
        result.tatweels = rendered.tatweels;
        result.strokes = rendered.strokes;
        result.widestSpace = rendered.widestSpace;
        result.fullLines = rendered.fullLines;
        result.widenedLines = rendered.widenedLines;
        result.narrowedLines = rendered.narrowedLines;
        result.inkHeights = rendered.inkHeights;
        result.words = rendered.words.boxes;
        result.crowdedWords = rendered.words.crowded;
        result.breaches.insert(result.breaches.end(), rendered.words.breaches.begin(),
                               rendered.words.breaches.end());
        const std::vector<std::uint8_t> indices = Indices(rendered);
        result.gif = EncodeGif(kPageWidth, rendered.height, PagePalette(), indices);
        if (std::find(options.previewPages.begin(), options.previewPages.end(), page) !=
            options.previewPages.end()) {
            WritePreview(options.previewFolder, rendered, indices);
        }
        const std::string record = PageRecord(page, result);
        if (std::fwrite(record.data(), 1, record.size(), stdout) != record.size()) return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

std::vector<std::string> PaintArguments(const Options& options, const Style& style) {
    char size[32], nameSize[32];
    std::snprintf(size, sizeof size, "%.17g", style.size);
    std::snprintf(nameSize, sizeof nameSize, "%.17g", style.nameSize);
    std::string preview = options.previewFolder.empty() ? "-" : options.previewFolder;
    for (const int page : options.previewPages) {
        preview += ',';
        preview += std::to_string(page);
    }
    return {"--paint-worker",
            options.layoutFile,
            options.fontFile,
            options.headingFontFile,
            size,
            std::to_string(style.baseline),
            nameSize,
            preview};
}

int Run(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    const layout::MushafLayout mushaf = layout::ReadMushafLayout(options.layoutFile);
    for (const std::string& repair : mushaf.repairs) std::printf("page-render: %s\n", repair.c_str());
    std::fflush(stdout);
    std::vector<int> pages = options.onlyPages;
    if (pages.empty()) {
        for (int page = 1; page <= layout::kPageCount; ++page) pages.push_back(page);
    }
    const int workers = std::min<int>(ProcessorCount(), static_cast<int>(pages.size()));
    const Style style = ChooseStyle(options, mushaf, workers);
    std::fflush(stdout);

    // Each worker takes every workers-th page of the list; one more draws a
    // few pages again, in another order, with fonts of its own: a picture
    // must not depend on the worker that drew it or on what that worker drew
    // before.
    std::vector<std::vector<std::string>> commands;
    const std::vector<std::string> arguments = PaintArguments(options, style);
    for (int w = 0; w < workers; ++w) {
        std::vector<std::string> command{ThisProgram()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        for (size_t i = static_cast<size_t>(w); i < pages.size(); i += static_cast<size_t>(workers))
            command.push_back(std::to_string(pages[i]));
        commands.push_back(std::move(command));
    }
    std::vector<int> again;
    for (const int page : {604, 176, 50, 2, 1}) {
        if (std::find(pages.begin(), pages.end(), page) != pages.end()) again.push_back(page);
    }
    if (!again.empty()) {
        std::vector<std::string> command{ThisProgram()};
        Options quiet = options;
        quiet.previewPages.clear();
        const std::vector<std::string> plain = PaintArguments(quiet, style);
        command.insert(command.end(), plain.begin(), plain.end());
        for (const int page : again) command.push_back(std::to_string(page));
        commands.push_back(std::move(command));
    }
    const std::vector<std::string> outputs = Outputs(RunWorkers(commands, kWorkerLimit));

    std::vector<PageResult> results(layout::kPageCount);
    std::vector<bool> drawn(layout::kPageCount, false);
    for (size_t w = 0; w < static_cast<size_t>(workers); ++w) {
        for (PageRecordRead& record : ReadPageRecords(outputs[w])) {
            if (record.page < 1 || record.page > layout::kPageCount)
                throw std::runtime_error("a worker drew no page");
            results[static_cast<size_t>(record.page - 1)] = std::move(record.result);
            drawn[static_cast<size_t>(record.page - 1)] = true;
        }
    }
    for (const int page : pages) {
        if (!drawn[static_cast<size_t>(page - 1)])
            throw std::runtime_error("page " + std::to_string(page) + " was not drawn");
    }
    if (!again.empty()) {
        for (const PageRecordRead& record : ReadPageRecords(outputs.back())) {
            PageResult& result = results[static_cast<size_t>(record.page - 1)];
            if (record.result.gif != result.gif) {
                result.breaches.push_back("page " + std::to_string(record.page) +
                                          " comes out differently a second time");
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!options.onlyPages.empty()) {
        std::vector<PageResult> some;
        for (const int page : pages) some.push_back(results[static_cast<size_t>(page - 1)]);
        std::vector<std::string> breaches;
        for (const PageResult& result : some)
            breaches.insert(breaches.end(), result.breaches.begin(), result.breaches.end());
        PrintPageFigures(pages, some);
        std::printf("page-render: %zu pages in %.1f s with %d workers, %zu breach(es)\n", pages.size(),
                    seconds, workers, breaches.size());
        for (const std::string& breach : breaches) std::fprintf(stderr, "  %s\n", breach.c_str());
        return breaches.empty() ? 0 : 1;
    }
    const Report report = CheckAndCount(mushaf, results);
    PrintPageFigures(pages, results);
    PrintReport(report, results, seconds);
    std::vector<std::vector<layout::WordBox>> boxes;
    size_t boxCount = 0;
    int crowded = 0;
    for (const PageResult& page : results) {
        boxes.push_back(page.words);
        boxCount += page.words.size();
        crowded += page.crowdedWords;
    }
    layout::WordBoxTable wordTable(std::move(boxes));
    wordTable.NumberWords();
    const std::string wordBytes = wordTable.Bytes();
    std::printf(
        "page-render: %zu word and sign boxes hold their ink (%zu bytes); %d reached by a neighbour's ink\n",
        boxCount, wordBytes.size(), crowded);
    if (!report.breaches.empty()) {
        std::fprintf(stderr, "page-render: %zu breach(es), no pictures written:\n", report.breaches.size());
        for (size_t i = 0; i < report.breaches.size() && i < 50; ++i) {
            std::fprintf(stderr, "  %s\n", report.breaches[i].c_str());
        }
        return 1;
    }

    g_mkdir_with_parents(options.picturesFolder.c_str(), 0755);
    for (int page = 1; page <= layout::kPageCount; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "/page%03d.gif", page);
        const std::vector<std::uint8_t>& gif = results[static_cast<size_t>(page - 1)].gif;
        WriteFile(options.picturesFolder + name, gif.data(), gif.size());
    }
    // The program draws pages at other sizes from the same layout and fonts,
    // and needs the style chosen here to set them as the pictures are set.
    const std::string styleText = PageStyleText({style.size, style.baseline, style.nameSize});
    WriteFile(options.picturesFolder + "/" + kPageStyleFileName, styleText.data(), styleText.size());
    WriteFile(options.picturesFolder + "/" + layout::kWordBoxFileName, wordBytes.data(), wordBytes.size());
    const std::string positions = PositionsText(results);
    WriteFile(options.positionsFile, positions.data(), positions.size());
    return 0;
}

int PageNumber(const char* text) {
    char* end = nullptr;
    const long page = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || page < 1 || page > layout::kPageCount) {
        throw std::runtime_error(std::string("no page ") + text);
    }
    return static_cast<int>(page);
}

// The worker modes, which this program starts of itself.
int RunWorker(int argc, char** argv) {
    const std::string mode = argv[1];
    if (mode == "--measure-worker" && argc == 6) {
        return MeasureWorker(argv[2], argv[3], std::atoi(argv[4]), std::max(1, std::atoi(argv[5])));
    }
    if (mode == "--paint-worker" && argc >= 9) {
        Options options;
        options.layoutFile = argv[2];
        options.fontFile = argv[3];
        options.headingFontFile = argv[4];
        const Style style{std::strtod(argv[5], nullptr), std::atoi(argv[6]), std::strtod(argv[7], nullptr)};
        // The preview folder ("-" for none) and the pages to preview, after commas.
        std::istringstream preview(argv[8]);
        std::getline(preview, options.previewFolder, ',');
        if (options.previewFolder == "-") options.previewFolder.clear();
        for (std::string page; std::getline(preview, page, ',');)
            options.previewPages.push_back(PageNumber(page.c_str()));
        std::vector<int> pages;
        for (int i = 9; i < argc; ++i) pages.push_back(PageNumber(argv[i]));
        return PaintWorker(options, style, pages);
    }
    std::fprintf(stderr, "%s: malformed worker command\n", argv[0]);
    return 2;
}

}  // namespace
}  // namespace velmora::render

int main(int argc, char** argv) {
    using velmora::render::Options;
    if (argc > 1 && std::string(argv[1]).ends_with("-worker")) {
        try {
            return velmora::render::RunWorker(argc, argv);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "page-render worker: %s\n", error.what());
            return 1;
        }
    }
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s <layout file> <font file> <heading font file> <pictures folder> "
                     "<positions file> [--preview <folder> <page>...] [--only <page>...]\n",
                     argv[0]);
        return 2;
    }
    Options options{argv[1], argv[2], argv[3], argv[4], argv[5], {}, {}, {}};
    try {
        std::vector<int>* list = nullptr;
        for (int i = 6; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--preview" && i + 1 < argc) {
                options.previewFolder = argv[++i];
                list = &options.previewPages;
            } else if (arg == "--only") {
                list = &options.onlyPages;
            } else if (list) {
                list->push_back(velmora::render::PageNumber(argv[i]));
            } else {
                std::fprintf(stderr, "%s: expected --preview <folder> <page>... or --only <page>...\n",
                             argv[0]);
                return 2;
            }
        }
        if (!options.previewFolder.empty()) g_mkdir_with_parents(options.previewFolder.c_str(), 0755);
        return velmora::render::Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "page-render: %s\n", error.what());
        return 1;
    }
}
