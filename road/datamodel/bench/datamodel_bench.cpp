// The object search behind the map cursor and the tooltips: BuildObjectInfo
// in first-hit and nearest mode at the tolerance of 6 pixels (2 map units a
// pixel: 12 units) over a routing theme of 9 cells of 5,000 named roads of
// 20 points each (45,000 roads, 3 x 3 blocks of 10,000 units, one town per
// block) and a point-of-interest theme of one point every 1,000 units,
// written once per run into a temporary folder. The positions cycle over 64
// places across the blocks, each beside a road and a point (calls per
// second; cells_decoded: cells read a call; digest: an FNV-1a of the 64
// places' objects, their ids, names, themes and towns; same_as_before 1
// when it is the digest of the calls that read their cells anew).
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/mapreader/CMapData.h"
#include "road/mapreader/MapDataReader.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBlock = 10000;
constexpr int32_t kBlocks = 3;
constexpr int32_t kRoadsPerBlock = 5000;
constexpr int32_t kRoadsPerRow = 71;
constexpr int32_t kSpacing = 140;
constexpr int32_t kPoiSpacing = 1000;

roadmapwriter::Theme Grid(uint8_t kind, std::vector<std::vector<uint8_t>> layers)
{
    roadmapwriter::Theme t;
    t.kind = kind;
    t.right = kBlocks * kBlock;
    t.top = kBlocks * kBlock;
    t.blockSize = kBlock;
    t.layers = std::move(layers);
    return t;
}

// The first point of road k of block b.
roadmapwriter::Point RoadStart(int32_t b, int32_t k)
{
    return {b % kBlocks * kBlock + 50 + k % kRoadsPerRow * kSpacing, b / kBlocks * kBlock + 50 + k / kRoadsPerRow * kSpacing};
}

class BenchMap {
public:
    BenchMap()
    {
        char pattern[] = "/tmp/k5-datamodel-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        roadmapwriter::MapDirectory map;
        map.routingTheme = "roads";
        map.poiTheme = "pois";
        const uint8_t codes[] = {3, 4, 10, 11, 29};
        roadmapwriter::Theme roads = Grid(roadmapwriter::kLines, {{3, 4, 10, 11, 29}});
        roads.compressed = true;
        for (int32_t b = 0; b < kBlocks * kBlocks; ++b) {
            for (int32_t k = 0; k < kRoadsPerBlock; ++k) {
                roadmapwriter::Object o;
                o.code = codes[k % 5];
                const roadmapwriter::Point start = RoadStart(b, k);
                roadmapwriter::Part part;
                for (int32_t p = 0; p < 20; ++p) {
                    part.push_back({start.x + 5 * p, start.y + (p % 2) * 3});
                }
                o.parts = {part};
                o.cities = {static_cast<uint16_t>(b + 1)};
                roads.objects.push_back(o);
            }
        }
        roadmapwriter::Theme pois = Grid(roadmapwriter::kPoints, {{58, 59}});
        for (int32_t x = 60; x < kBlocks * kBlock; x += kPoiSpacing) {
            for (int32_t y = 54; y < kBlocks * kBlock; y += kPoiSpacing) {
                roadmapwriter::Object o;
                o.code = (x + y) % 2000 < 1000 ? 58 : 59;
                o.parts = {{{x, y}}};
                o.cities = {static_cast<uint16_t>(x / kBlock + y / kBlock * kBlocks + 1)};
                pois.objects.push_back(o);
            }
        }
        std::string error;
        if (!roadmapwriter::NumberObjects(roads, &error) || !roadmapwriter::NumberObjects(pois, &error)) {
            Fail(error);
        }
        std::vector<roadmapwriter::NamedObject> roadNames;
        for (size_t i = 0; i < roads.objects.size(); ++i) {
            const int32_t town = roads.objects[i].cities[0];
            roadNames.push_back({roads.objects[i].id, town, "Road " + std::to_string(i % kRoadsPerBlock), 0, {}, 0, {}});
        }
        std::vector<roadmapwriter::NamedObject> poiNames;
        for (size_t i = 0; i < pois.objects.size(); ++i) {
            const roadmapwriter::Object& o = pois.objects[i];
            poiNames.push_back({o.id, o.cities[0], "Hotel " + std::to_string(i), 0, {}, o.code, {}});
        }
        map.indexes["roads"] = roadmapwriter::IndexOf(roadNames, false, kBlocks * kBlocks + 1);
        map.indexes["pois"] = roadmapwriter::IndexOf(poiNames, true, kBlocks * kBlocks + 1);
        map.indexes["pois"].categories = std::vector<std::string>(64, "Category");
        map.themes = {{"roads", std::move(roads), {}}, {"pois", std::move(pois), {}}};
        map.cities.lists = {{"Aiola", "Alba", "Bormio", "Castello", "Dorf", "Erlen", "Faro", "Gallo", "Hof", "Isola"}};
        for (int32_t r = 1; r <= 10; ++r) {
            map.cities.references.push_back(r);
        }
        map.countries.blocks = {{{"Avaria", 0, 10}}};
        map.maxCities["roads"] = "20";
        map.maxCities["pois"] = "20";
        if (!roadmapwriter::WriteMapDirectory(map, folder_, &error)) {
            Fail(error);
        }
        if (MAPDATAREADER_Initialise(folder_ + "/map.prj.EU") != 1) {
            Fail("the map does not open");
        }
        DataModelCalls& calls = dm_Calls();
        calls.mapVariables.DefaultRoutingTheme = "roads";
        calls.mapVariables.DefaultPoiTheme = "pois";
        calls.travelMode = 4;
        // Beside a road and a point of interest of each place.
        for (int32_t i = 0; i < 64; ++i) {
            const roadmapwriter::Point p = RoadStart(i % 9, (i * 997) % kRoadsPerBlock);
            positions_.push_back({p.x + 4, p.y + 2});
        }
    }
    ~BenchMap()
    {
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::filesystem::remove_all(folder_);
    }

    const std::vector<tagVERTEX>& Positions() const { return positions_; }

private:
    [[noreturn]] static void Fail(const std::string& why)
    {
        std::fprintf(stderr, "datamodel_bench: %s\n", why.c_str());
        std::abort();
    }

    std::string folder_;
    std::vector<tagVERTEX> positions_;
};

const BenchMap& Map()
{
    static const BenchMap map;
    return map;
}

// Cell reads of every theme of the open map.
uint64_t CellsDecodedByThemes()
{
    uint64_t n = 0;
    for (const auto& theme : OpenMapData()->ThemeSet().Themes()) {
        n += theme->CellsDecoded();
    }
    return n;
}

void DigestBytes(uint32_t& digest, const std::string& bytes)
{
    for (const char c : bytes) {
        digest = (digest ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    digest = (digest ^ 0xffu) * 16777619u;
}

// The digests of the 64 places in first-hit and nearest mode.
constexpr uint32_t kObjectInfoDigests[2] = {4268266543u, 3362463731u};

void BM_BuildObjectInfo(benchmark::State& state)
{
    const BenchMap& map = Map();
    const uint8_t nearest = static_cast<uint8_t>(state.range(0));
    const std::vector<MYSTRING> themes = {"roads", "pois"};
    // 6 pixels at 2 map units a pixel.
    const int32_t radius = 12;
    uint32_t digest = 2166136261u;
    for (const tagVERTEX& p : map.Positions()) {
        FOUND_OBJECT object;
        const int32_t chosen = BuildObjectInfo(FILTER_DRAWN, p.x, p.y, themes, radius, &object, nearest);
        DigestBytes(digest, std::to_string(chosen) + " " + std::to_string(object.id));
        DigestBytes(digest, object.name);
        DigestBytes(digest, object.theme);
        DigestBytes(digest, object.category);
        DigestBytes(digest, object.city);
    }
    const uint64_t decodedBefore = CellsDecodedByThemes();
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const tagVERTEX& p = map.Positions()[i++ % map.Positions().size()];
        FOUND_OBJECT object;
        found += BuildObjectInfo(FILTER_DRAWN, p.x, p.y, themes, radius, &object, nearest);
        benchmark::DoNotOptimize(object);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / n);
    state.counters["cells_decoded"] = static_cast<double>(CellsDecodedByThemes() - decodedBefore) / n;
    state.counters["digest"] = static_cast<double>(digest);
    state.counters["same_as_before"] = digest == kObjectInfoDigests[nearest != SEARCH_FIRST_HIT ? 1 : 0] ? 1 : 0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildObjectInfo)->ArgName("nearest")->Arg(SEARCH_FIRST_HIT)->Arg(SEARCH_NEAREST);

}  // namespace
