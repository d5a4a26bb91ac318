// The page toolkit's costs: parsing and laying out a 300 KB page, one
// scroll step of drawing on a page at the item table's cap, and a search
// through a whole page that finds nothing.
#include "marine/html/htk.h"
#include "marine/html/psg_read.h"
#include "tools/pilotpages/pilotpages.h"
#include "ui/fonts.h"
#include "ui/graphics.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures page loading, drawing and searching with generated pages. One shared fixture sets up
// the font, the drawing context and a temporary folder; each benchmark writes its page there and
// loads it through a PageRecord. Page text is built and written outside the timed loops, so the
// figures cover the toolkit's work and, for loading, the reading of the file.
constexpr int32_t kWidth = 226;
constexpr int32_t kHeight = 234;

struct Fixture {
    GrFont font{};
    // Two pixels share a 32-bit word and an odd width is rounded up, so a row of 226 takes 113
    // words.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kHeight) * ((kWidth + 1) / 2));
    GrContext ctx{};
    // The process id keeps runs at the same time apart; otherwise one run's destructor would
    // delete the pages of another.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("k5_html_bench_" + std::to_string(getpid()));

    Fixture()
    {
        fnt_INIT_Quillarex07x13(&font);
        gr_AddFont(&font, 8);
        gr_InitGC(&ctx, kWidth, kHeight, pixels.data());
        htk_initToolKit(HTK_WRAP_ALL);
        const HtkFontInfo info{8, 0x0101, 0};
        // Every level and style gets the one font registered above under number 8, so no text on
        // the page is left without a font.
        for (int32_t level = 0; level < HTK_FONT_LEVELS; ++level) {
            for (int32_t style = 0; style < HTK_FONT_STYLES; ++style) {
                htk_AddFontInfo(&info, level, style);
            }
        }
        std::filesystem::create_directories(folder);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (folder / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a caller loads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

Fixture& fixture()
{
    // Built on first use and destroyed at program exit, which removes the folder.
    static Fixture f;
    return f;
}

// Sections, styled pages and book pages joined to about 300 KB.
std::string largePage()
{
    const std::vector<pilotpages::Section> sections = {
        {"Porto Santo", {"Enter between the breakwaters on a course of north-east; the leading lights are occulting red.",
                         "Fuel and water on the quay; the marina office keeps watch on channel 9."}},
        {"Funchal", {"Anchor off the marina in 10 m, sand, good holding; swell enters with southerly winds."}},
    };
    const std::string unit = pilotpages::sectionedPage("Madeira", sections) + pilotpages::styledPage() +
                             pilotpages::numberedPage(2, 3) + pilotpages::indexPage(3);
    std::string out;
    // Adds whole units up to at least 307,200 bytes, so no markup is cut and the overshoot is less
    // than one unit.
    while (out.size() < 300 * 1024) {
        out += unit;
    }
    return out;
}

struct PageRecord {
    std::unique_ptr<Html_Page_Info> page = std::make_unique<Html_Page_Info>();
    // The destructor body runs before the members go, so the document is reset while the page
    // still exists.
    ~PageRecord() { ht_resetHTContext(&page->document); }
    KtxStatus load(const std::string& path, int32_t width)
    {
        Init_Files();
        htk_initHtml_Page_Info(page.get());
        const HtkSize view{width, kHeight};
        return htk_loadPage(&view, path.c_str(), page.get());
    }
};

void ParseAndLayOut300KBPage(benchmark::State& state)
{
    const std::string html = largePage();
    const std::string path = fixture().write("large.htm", html);
    PageRecord record;
    for (auto _ : state) {
        record.load(path, kWidth);
        benchmark::DoNotOptimize(record.page->itemCount);
    }
    state.counters["bytes"] = static_cast<double>(html.size());
    state.counters["items"] = record.page->itemCount;
}
BENCHMARK(ParseAndLayOut300KBPage)->Unit(benchmark::kMillisecond);

void DrawScrollStepAtItemCap(benchmark::State& state)
{
    // Words of one character in a view two characters wide: one item each.
    std::string html;
    // The extra 100 words make sure that the page reaches the item cap.
    for (int i = 0; i < HTK_LAYOUT_ITEMS + 100; ++i) {
        html += "w ";
    }
    const std::string path = fixture().write("cap.htm", html);
    PageRecord record;
    record.load(path, 10 + 5 + 14);
    int32_t y = 0;
    const int32_t bottom = record.page->settings.contentHeight - kHeight;
    for (auto _ : state) {
        const HtkPoint scroll{0, y};
        htk_drawPage(record.page.get(), &fixture().ctx, &scroll, nullptr, HTK_DRAW_HIGHLIGHTS);
        // Moves down 16 rows and wraps near the bottom: with bottom at 1000, 992 is followed by 8.
        // The content must be taller than the view, as a bottom of 0 would make the remainder
        // undefined.
        y = (y + 16) % bottom;
    }
    state.counters["items"] = record.page->itemCount;
}
BENCHMARK(DrawScrollStepAtItemCap)->Unit(benchmark::kMicrosecond);

void SearchMissOverWholePage(benchmark::State& state)
{
    const std::string path = fixture().write("search.htm", largePage());
    PageRecord record;
    record.load(path, kWidth);
    HtkPoint at{};
    for (auto _ : state) {
        // The page contains "Porto Santo", so the search matches ten characters before it fails at
        // the last one, which costs more than a text with no near matches.
        benchmark::DoNotOptimize(htk_searchString(record.page.get(), HTK_FIRST, "Porto Santa", &at));
    }
    state.counters["items"] = record.page->itemCount;
}
BENCHMARK(SearchMissOverWholePage)->Unit(benchmark::kMicrosecond);

} // namespace
