// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the 604 page pictures from the Mushaf's line layout and the page
// font, computes every ayah's position on them from the same layout, checks
// pictures and positions against each other and fails the build on a breach.
//
//   velmora-page-render <layout file> <font file> <heading font file> <pictures folder>
//                       <positions file> [--preview <folder> <page>...]
//
// The font file sets the text; the heading font file writes the surah names
// in the headings, large in their cartouches.

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "render/gif_encode.h"
#include "render/heading_band.h"
#include "render/line_composer.h"
#include "render/mushaf_layout.h"
#include "render/page_check.h"
#include "render/page_font.h"
#include "render/page_painter.h"
#include "render/page_text.h"
#include "render/palette.h"
#include "render/render_report.h"
#include "render/word_box_table.h"
#include "render/word_boxes.h"

namespace velmora::render {
namespace {

// End-of-ayah ornaments stand larger than the text, for the numbers inside them.
constexpr double kOrnamentScale = 1.2;
// Widths are measured at this size and scaled: unhinted widths are linear in the size.
constexpr double kMeasureSize = 100;

struct Options {
    std::string layoutFile, fontFile, headingFontFile, picturesFolder, positionsFile, previewFolder;
    std::vector<int> previewPages;
};

using PageLines = std::vector<std::vector<const layout::LayoutLine*>>;  // index page - 1

PageLines LinesByPage(const layout::MushafLayout& mushaf) {
    PageLines pages(layout::kPageCount);
    for (const layout::LayoutLine& line : mushaf.lines)
        pages[static_cast<size_t>(line.page - 1)].push_back(&line);
    return pages;
}

// Runs work(i) for i = 0 .. count - 1 on every core, each worker with state
// made by makeState; rethrows the first failure.
template <typename MakeState, typename Work>
void ForEachOnAllCores(int count, MakeState makeState, Work work) {
    const int workers =
        std::max(1, std::min<int>(count, static_cast<int>(std::thread::hardware_concurrency())));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(workers));
    {
        std::vector<std::jthread> threads;
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back([&, w] {
                try {
                    auto state = makeState();
                    for (int i = w; i < count; i += workers) work(state, i);
                } catch (...) {
                    failures[static_cast<size_t>(w)] = std::current_exception();
                }
            });
        }
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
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

// How far a line reaches: its width at its tightest, and its ink above and
// below the baseline, all at kMeasureSize.
struct Reach {
    double width = 0, up = 0, down = 0;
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
        for (const LineItem& item : items) take(text.Shape(item));
    } else if (line.kind == layout::LineKind::Basmala) {
        const ShapedText shape = text.text.Shape(PrintedForm(line.text));
        reach.width = shape.width;
        take(shape);
    }
    return reach;
}

// The largest text size at which every line fits its band: the widest line
// the text width with its spaces as tight as justification allows, the
// highest marks and lowest descenders the height of a band. The baseline
// follows from the highest marks. The surah names take the largest size at
// which every one of them fits its heading's cartouche.
Style ChooseStyle(const Options& options, const layout::MushafLayout& mushaf) {
    std::vector<Reach> reaches(mushaf.lines.size());
    ForEachOnAllCores(
        static_cast<int>(mushaf.lines.size()),
        [&] { return std::make_unique<MeasureFonts>(options.fontFile); },
        [&](const std::unique_ptr<MeasureFonts>& fonts, int i) {
            reaches[static_cast<size_t>(i)] =
                ReachOf(fonts->TextLines(), mushaf.lines[static_cast<size_t>(i)]);
        });
    size_t widest = 0;
    Reach most;
    for (size_t i = 0; i < reaches.size(); ++i) {
        most.up = std::max(most.up, reaches[i].up);
        most.down = std::max(most.down, reaches[i].down);
        if (reaches[i].width > reaches[widest].width) widest = i;
    }
    // Rows 1 to 59 of a band hold its ink; the first row belongs to no mark.
    const double top = 1 + kInkMargin, bottom = kLineHeight - kInkMargin;
    const double byWidth = kTextWidth / reaches[widest].width * kMeasureSize;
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
                                      std::to_string(line.line) + " sets the size")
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

int Run(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    const layout::MushafLayout mushaf = layout::ReadMushafLayout(options.layoutFile);
    for (const std::string& repair : mushaf.repairs) std::printf("page-render: %s\n", repair.c_str());
    const PageLines pageLines = LinesByPage(mushaf);

    const Style style = ChooseStyle(options, mushaf);
    const auto paint = [&](const Fonts& fonts, int page) {
        const PagePainter painter(fonts.TextLines(), style.baseline, fonts.heading);
        return painter.Paint(page, pageLines[static_cast<size_t>(page - 1)]);
    };
    const auto gifOf = [](const RenderedPage& rendered) {
        return EncodeGif(kPageWidth, rendered.height, PagePalette(), Indices(rendered));
    };
    std::vector<PageResult> results(layout::kPageCount);
    std::vector<PageWords> words(layout::kPageCount);
    ForEachOnAllCores(
        layout::kPageCount, [&] { return std::make_unique<Fonts>(options, style.size, style.nameSize); },
        [&](const std::unique_ptr<Fonts>& fonts, int i) {
            const int page = i + 1;
            const RenderedPage rendered = paint(*fonts, page);
            PageResult& result = results[static_cast<size_t>(i)];
            result.breaches = CheckPage(page, rendered.height / kLineHeight, rendered.pieces, rendered.ayahs);
            result.ayahs = rendered.ayahs;
            result.unfilledLines = rendered.unfilledLines;
            result.tatweels = rendered.tatweels;
            result.strokes = rendered.strokes;
            result.widestSpace = rendered.widestSpace;
            result.gif = gifOf(rendered);
            words[static_cast<size_t>(i)] = rendered.words;
            result.breaches.insert(result.breaches.end(), rendered.words.breaches.begin(),
                                   rendered.words.breaches.end());
            if (std::find(options.previewPages.begin(), options.previewPages.end(), page) !=
                options.previewPages.end()) {
                WritePreview(options.previewFolder, rendered, Indices(rendered));
            }
        });
    // A picture must not depend on the worker that drew it or on what that
    // worker drew before: a few pages drawn again, in another order, with
    // fonts of their own, give the same bytes.
    {
        const Fonts fonts(options, style.size, style.nameSize);
        for (const int page : {604, 176, 50, 2, 1}) {
            PageResult& result = results[static_cast<size_t>(page - 1)];
            if (gifOf(paint(fonts, page)) != result.gif) {
                result.breaches.push_back("page " + std::to_string(page) +
                                          " comes out differently a second time");
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const Report report = CheckAndCount(mushaf, results);
    PrintReport(report, results, seconds);
    std::vector<std::vector<layout::WordBox>> boxes;
    size_t boxCount = 0;
    int crowded = 0;
    for (const PageWords& page : words) {
        boxes.push_back(page.boxes);
        boxCount += page.boxes.size();
        crowded += page.crowded;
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

}  // namespace
}  // namespace velmora::render

int main(int argc, char** argv) {
    using velmora::render::Options;
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s <layout file> <font file> <heading font file> <pictures folder> "
                     "<positions file> [--preview <folder> <page>...]\n",
                     argv[0]);
        return 2;
    }
    Options options{argv[1], argv[2], argv[3], argv[4], argv[5], {}, {}};
    if (argc > 6) {
        if (std::string(argv[6]) != "--preview" || argc < 8) {
            std::fprintf(stderr, "%s: expected --preview <folder> <page>...\n", argv[0]);
            return 2;
        }
        options.previewFolder = argv[7];
        for (int i = 8; i < argc; ++i) {
            const int page = std::atoi(argv[i]);
            if (page < 1 || page > velmora::layout::kPageCount) {
                std::fprintf(stderr, "%s: no page %s\n", argv[0], argv[i]);
                return 2;
            }
            options.previewPages.push_back(page);
        }
        g_mkdir_with_parents(options.previewFolder.c_str(), 0755);
    }
    try {
        return velmora::render::Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "page-render: %s\n", error.what());
        return 1;
    }
}
