// The theme's cell cache and search over a line theme of 64 x 64 blocks of
// 1000 units, L = 4 (one code a layer), compressed, coordinate mode 4.
// The 13 x 13 blocks from block column and row 20 hold 5,000 lines of 20
// points in every cell (676 cells, 3,380,000 lines; about 600 MB once all
// are cached); the other cells are empty. The theme is written once per
// run into a temporary folder.
//
// GetCellObjects of a 3 x 3-block view at every layer (36 cells): cold
// (every cell read), warm (all cached), after a one-block pan (12 cells
// read, 12 dropped) and a zoom-out of the 13 x 13 blocks from every layer
// to the first (507 cells dropped); the rates are cells a second.
// SearchObjects at radius 30, every class, at random points of the view
// whose 36 cells the view's use case holds: queries a second and cells
// read a search (cells_decoded).
// SearchObjectsUnheld: the same searches with nothing else holding cells,
// each under a use case of its own released after it (as a cursor or
// position query makes them), cycling over 256 random points of the block
// at column and row 26 (its 4 cells, about 3.6 MB, when the radius stays
// inside it); cells_decoded is cells read a search, digest an FNV-1a of
// the 256 searches' ids and distances, same_as_before 1 when it is the
// digest of the searches that read their cells anew every time.
#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/tests/map_fixture.h"
#include "tools/roadmapwriter/roadmapwriter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kBlock = 1000;
constexpr int32_t kFirst = 20;  // first populated block column and row (from 0)
constexpr int32_t kSide = 13;   // populated blocks a side
constexpr int kLines = 5000;
constexpr int kPoints = 20;

class BenchTheme {
public:
    BenchTheme()
    {
        char pattern[] = "/tmp/k5-theme-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        map_ = std::make_unique<TestMap>(pattern);
        if (!map_->Open()) {
            std::abort();
        }
        roadmapwriter::Theme t;
        t.kind = roadmapwriter::kLines;
        t.right = t.top = 64 * kBlock;
        t.blockSize = kBlock;
        t.layers = {{11}, {12}, {13}, {14}};
        t.mode = 4;
        t.compressed = true;
        // Ids in cell order; every line stays inside its block.
        std::mt19937 rng(2090);
        std::uniform_int_distribution<int32_t> start(150, kBlock - 150);
        std::uniform_int_distribution<int32_t> step(-7, 7);
        t.objects.reserve(static_cast<size_t>(kSide) * kSide * 4 * kLines);
        int32_t id = 1;
        for (int32_t row = kFirst; row < kFirst + kSide; ++row) {
            for (int32_t col = kFirst; col < kFirst + kSide; ++col) {
                for (uint8_t layer = 0; layer < 4; ++layer) {
                    for (int i = 0; i < kLines; ++i) {
                        roadmapwriter::Object o;
                        o.id = id++;
                        o.code = static_cast<uint8_t>(11 + layer);
                        roadmapwriter::Part part;
                        part.reserve(kPoints);
                        roadmapwriter::Point p = {col * kBlock + start(rng), row * kBlock + start(rng)};
                        for (int j = 0; j < kPoints; ++j) {
                            part.push_back(p);
                            p = {p.x + step(rng), p.y + step(rng)};
                        }
                        o.parts.push_back(std::move(part));
                        t.objects.push_back(std::move(o));
                    }
                }
            }
        }
        roadmapwriter::Files files;
        std::string error;
        if (!roadmapwriter::BuildFiles(t, {}, &files, &error) ||
            !roadmapwriter::WriteFiles(files, map_->ConfigFolder(), "bench", &error)) {
            std::fprintf(stderr, "theme_bench: %s\n", error.c_str());
            std::abort();
        }
    }
    ~BenchTheme()
    {
        map_->Close();
        std::filesystem::remove_all(map_->Folder());
    }

private:
    std::unique_ptr<TestMap> map_;
};

// The benchmark theme, opened; a theme that does not open ends the run.
void Open(CMapTheme& theme)
{
    static BenchTheme written;
    if (!theme.Open("bench")) {
        std::fprintf(stderr, "theme_bench: the theme does not open\n");
        std::abort();
    }
}

// Whole blocks from column and row (from 0), inside their edges.
tagMAPRECT View(int32_t col, int32_t row, int32_t side)
{
    return {col * kBlock + 1, (row + side) * kBlock - 1, (col + side) * kBlock - 1, row * kBlock + 1};
}

constexpr int32_t kViewCol = kFirst + 5;
constexpr int32_t kEveryLayer = 4;

// The 3 x 3-block view from the column at every layer for use case 0.
void ShowView(CMapTheme& theme, int32_t col, std::vector<int32_t>& cells)
{
    cells.clear();
    theme.GetCellObjects(0, View(col, kViewCol, 3), kEveryLayer, &cells, 0);
}

void CellRate(benchmark::State& state, double cellsPerIteration)
{
    state.counters["cells"] =
        benchmark::Counter(cellsPerIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void GetCellObjectsCold(benchmark::State& state)
{
    CMapTheme theme;
    Open(theme);
    std::vector<int32_t> cells;
    for (auto _ : state) {
        state.PauseTiming();
        theme.ReleaseUseCase(-1);
        state.ResumeTiming();
        ShowView(theme, kViewCol, cells);
    }
    CellRate(state, 36);
}

void GetCellObjectsWarm(benchmark::State& state)
{
    CMapTheme theme;
    Open(theme);
    std::vector<int32_t> cells;
    ShowView(theme, kViewCol, cells);
    for (auto _ : state) {
        ShowView(theme, kViewCol, cells);
    }
    CellRate(state, 36);
}

void GetCellObjectsPan(benchmark::State& state)
{
    CMapTheme theme;
    Open(theme);
    std::vector<int32_t> cells;
    int32_t col = kViewCol;
    ShowView(theme, col, cells);
    for (auto _ : state) {
        // One block right, then back.
        col = col == kViewCol ? kViewCol + 1 : kViewCol;
        ShowView(theme, col, cells);
    }
    CellRate(state, 12);
}

void GetCellObjectsZoomOut(benchmark::State& state)
{
    CMapTheme theme;
    Open(theme);
    std::vector<int32_t> cells;
    for (auto _ : state) {
        state.PauseTiming();
        theme.GetCellObjects(0, View(kFirst, kFirst, kSide), kEveryLayer, &cells, 0);
        cells.clear();
        state.ResumeTiming();
        theme.GetCellObjects(0, View(kFirst, kFirst, kSide), 1, &cells, 0);
    }
    CellRate(state, 507);
}

void SearchObjectsRadius30(benchmark::State& state)
{
    CMapTheme theme;
    Open(theme);
    std::vector<int32_t> cells;
    ShowView(theme, kViewCol, cells);
    std::mt19937 rng(30);
    std::uniform_int_distribution<int32_t> at(kViewCol * kBlock + 30, (kViewCol + 3) * kBlock - 30);
    std::vector<int32_t> ids;
    std::vector<int32_t> distances;
    const uint64_t decodedBefore = theme.CellsDecoded();
    for (auto _ : state) {
        const tagVERTEX p = {at(rng), at(rng)};
        ids.clear();
        distances.clear();
        theme.SearchObjects(1, &p, 30, &ids, -1, &distances);
        benchmark::DoNotOptimize(ids.data());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["queries"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cells_decoded"] = static_cast<double>(theme.CellsDecoded() - decodedBefore) / n;
}

// FNV-1a over 32-bit words.
void DigestWords(uint32_t& digest, const std::vector<int32_t>& words)
{
    for (const int32_t w : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            digest = (digest ^ ((static_cast<uint32_t>(w) >> shift) & 0xffu)) * 16777619u;
        }
    }
}

constexpr uint32_t kUnheldDigest = 3483099910u;

void SearchObjectsUnheld(benchmark::State& state)
{
    CMapTheme theme;
    Open(theme);
    constexpr int32_t kAt = kViewCol + 1;
    std::mt19937 rng(31);
    std::uniform_int_distribution<int32_t> at(kAt * kBlock + 30, (kAt + 1) * kBlock - 30);
    std::vector<tagVERTEX> points(256);
    for (tagVERTEX& p : points) {
        p = {at(rng), at(rng)};
    }
    std::vector<int32_t> ids;
    std::vector<int32_t> distances;
    int32_t useCase = 1;
    const auto search = [&](const tagVERTEX& p) {
        ids.clear();
        distances.clear();
        theme.SearchObjects(useCase, &p, 30, &ids, -1, &distances);
        theme.ReleaseUseCase(useCase);
        ++useCase;
    };
    uint32_t digest = 2166136261u;
    for (const tagVERTEX& p : points) {
        search(p);
        DigestWords(digest, ids);
        DigestWords(digest, distances);
    }
    const uint64_t decodedBefore = theme.CellsDecoded();
    size_t i = 0;
    for (auto _ : state) {
        search(points[i++ % points.size()]);
        benchmark::DoNotOptimize(ids.data());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["queries"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cells_decoded"] = static_cast<double>(theme.CellsDecoded() - decodedBefore) / n;
    state.counters["digest"] = static_cast<double>(digest);
    state.counters["same_as_before"] = digest == kUnheldDigest ? 1 : 0;
}

}  // namespace

BENCHMARK(GetCellObjectsCold)->Unit(benchmark::kMillisecond);
BENCHMARK(GetCellObjectsWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetCellObjectsPan)->Unit(benchmark::kMillisecond);
BENCHMARK(GetCellObjectsZoomOut)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(SearchObjectsRadius30)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchObjectsUnheld)->Unit(benchmark::kMicrosecond);
