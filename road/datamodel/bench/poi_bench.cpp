// The records of the points of interest around a position, as the navigator
// asks for them: FillObjectsInfoForArea at radius 5,000 in the middle of a
// town, over a point-of-interest theme of 200,000 points (8 towns of blocks
// of 10,000 units, each a grid of 250 x 100 points of 4 codes, with names,
// telephones on every third, pictures on every 50th and web pages on every
// 70th), written once per run into a temporary folder. "list": the nearest
// object has neither picture nor page, so every object within the radius
// (about 19,600) gets its record; "alone": the nearest has a picture and is
// shown alone (records a second).
#include "road/datamodel/PoiInfo.h"
#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/mapreader/MapDataReader.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBlock = 10000;
constexpr int32_t kBlocksAcross = 4;
constexpr int32_t kBlocksDown = 2;
constexpr int32_t kColumns = 250;
constexpr int32_t kRows = 100;
constexpr int32_t kRadius = 5000;

// Point k of block b.
roadmapwriter::Point PoiAt(int32_t b, int32_t k)
{
    return {b % kBlocksAcross * kBlock + 20 + k % kColumns * 40, b / kBlocksAcross * kBlock + 50 + k / kColumns * 100};
}

class PoiMap {
public:
    PoiMap()
    {
        char pattern[] = "/tmp/k5-poi-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        roadmapwriter::Theme pois;
        pois.kind = roadmapwriter::kPoints;
        pois.right = kBlocksAcross * kBlock;
        pois.top = kBlocksDown * kBlock;
        pois.blockSize = kBlock;
        pois.layers = {{56, 57, 58, 59}};
        pois.compressed = true;
        const int32_t blocks = kBlocksAcross * kBlocksDown;
        for (int32_t b = 0; b < blocks; ++b) {
            for (int32_t k = 0; k < kColumns * kRows; ++k) {
                roadmapwriter::Object o;
                o.code = static_cast<uint8_t>(56 + k % 4);
                o.parts = {{PoiAt(b, k)}};
                o.cities = {static_cast<uint16_t>(b + 1)};
                pois.objects.push_back(o);
            }
        }
        std::string error;
        if (!roadmapwriter::NumberObjects(pois, &error)) {
            Fail(error);
        }
        std::vector<roadmapwriter::NamedObject> named;
        for (size_t i = 0; i < pois.objects.size(); ++i) {
            const roadmapwriter::Object& o = pois.objects[i];
            const int32_t k = static_cast<int32_t>(i) % (kColumns * kRows);
            std::vector<roadmapwriter::Attribute> attributes;
            if (k % 3 == 0) {
                attributes.push_back({24, 0, "0342 " + std::to_string(k)});
            }
            if (k % 50 == 0) {
                attributes.push_back({11, 0, "pano" + std::to_string(k) + ".jpg, view.jpg"});
                attributes.push_back({2, k % 360, {}});
            }
            if (k % 70 == 1) {
                attributes.push_back({38, 0, " page" + std::to_string(k) + ".htm "});
            }
            named.push_back({o.id, o.cities[0], " Place " + std::to_string(k), 0, {}, o.code, attributes});
        }
        roadmapwriter::MapDirectory map;
        map.poiTheme = "pois";
        map.indexes["pois"] = roadmapwriter::IndexOf(named, true, blocks + 1);
        map.indexes["pois"].categories = std::vector<std::string>(64, "Category");
        map.themes = {{"pois", std::move(pois), {}}};
        map.cities.lists = {{"Aiola", "Alba", "Bormio", "Castello", "Dorf", "Erlen", "Faro", "Gallo"}};
        for (int32_t r = 1; r <= blocks; ++r) {
            map.cities.references.push_back(r);
        }
        map.countries.blocks = {{{"Avaria", 0, blocks}}};
        map.maxCities["pois"] = "20";
        if (!roadmapwriter::WriteMapDirectory(map, folder_, &error)) {
            Fail(error);
        }
        if (MAPDATAREADER_Initialise(folder_ + "/map.prj.EU") != 1) {
            Fail("the map does not open");
        }
        std::vector<MYSTRING> countries;
        std::vector<int32_t> first0;
        std::vector<int32_t> first1;
        MAPDATAREADER_ReadCountries(&countries, &first0, &first1);
        dm_Calls().mapVariables.DefaultPoiTheme = "pois";
    }
    ~PoiMap()
    {
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::filesystem::remove_all(folder_);
    }

private:
    [[noreturn]] static void Fail(const std::string& why)
    {
        std::fprintf(stderr, "poi_bench: %s\n", why.c_str());
        std::abort();
    }

    std::string folder_;
};

void BM_FillObjectsInfoForArea(benchmark::State& state)
{
    static const PoiMap map;
    // The middle of the first town: point 12625 (nothing), or 12600 (a
    // picture) beside it.
    const roadmapwriter::Point at = PoiAt(0, state.range(0) == 0 ? 12625 : 12600);
    int64_t records = 0;
    for (auto _ : state) {
        std::vector<OBJECTINFO> infos;
        if (FillObjectsInfoForArea(at.x, at.y, kRadius, &infos) != 1) {
            state.SkipWithError("the area search failed");
            break;
        }
        records += static_cast<int64_t>(infos.size());
        benchmark::DoNotOptimize(infos);
    }
    state.counters["records"] =
        benchmark::Counter(static_cast<double>(records) / static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
    state.SetItemsProcessed(records);
}
BENCHMARK(BM_FillObjectsInfoForArea)->ArgName("alone")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
