// Address and name search through the map data reader over a country-sized
// map, written once per run into a temporary folder: a street theme of
// 30 blocks of 10,000 units, block c + 1 holding the 20,000 streets of
// city c (600,000 lines, each with a name of its own, ids city by city), its
// name index, five small themes (points of interest and towns with their
// indexes, areas, water, rail), a "Cities.cty" of two lists of 60,000
// names and two countries, the first of 15,000 cities of either list.
//
// GetNamesForIds(-1) of 200 ids over 15 cities, city by city, with the
// street index's MaxCitiesToLoad at 10 (the 12th city drops the cache, so
// the cities reload every round) and 20 (they stay); SearchNames and GetIdsForName of the last name in a loaded
// city; GetCitiesOfPartition of the 30,000-city country; FindCityByName of
// the last name of the first list (microseconds each). Initialise of the
// 6-theme project and a chart switch (closing it and opening a second
// project over the same files), with the resident memory the open map
// holds and the run's peak (milliseconds).
#include "road/mapreader/MapDataReader.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBlock = 10000;
constexpr int32_t kCities = 30;
constexpr int32_t kNamesPerCity = 20000;
constexpr int32_t kListSize = 60000;
constexpr int32_t kFirstCountryCities = 15000;
const char* const kStreets = "streets";

std::string Padded(const char* prefix, int32_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s %05d", prefix, n);
    return text;
}

roadmapwriter::Theme Grid(uint8_t kind, uint8_t code)
{
    roadmapwriter::Theme t;
    t.kind = kind;
    t.right = 6 * kBlock;
    t.top = 5 * kBlock;
    t.blockSize = kBlock;
    t.layers = {{code}};
    return t;
}

roadmapwriter::Object Line(int32_t city, int32_t k)
{
    const int32_t x = city % 6 * kBlock + 100 + k % 97 * 90;
    const int32_t y = city / 6 * kBlock + 100 + k / 97 * 40;
    roadmapwriter::Object o;
    o.code = 2;
    o.parts = {{{x, y}, {x + 30, y + 20}}};
    o.cities = {static_cast<uint16_t>(city)};
    return o;
}

class BenchMap {
public:
    BenchMap()
    {
        char pattern[] = "/tmp/k5-index-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        roadmapwriter::MapDirectory map;
        map.routingTheme = kStreets;
        map.poiTheme = "pois";
        map.townsTheme = "towns";

        roadmapwriter::Theme streets = Grid(roadmapwriter::kLines, 2);
        streets.compressed = true;
        streets.objects.reserve(static_cast<size_t>(kCities) * kNamesPerCity);
        for (int32_t c = 0; c < kCities; ++c) {
            for (int32_t k = 0; k < kNamesPerCity; ++k) {
                streets.objects.push_back(Line(c, k));
            }
        }
        std::string error;
        if (!roadmapwriter::NumberObjects(streets, &error)) {
            Fail(error);
        }
        std::vector<roadmapwriter::NamedObject> named;
        named.reserve(streets.objects.size());
        for (size_t i = 0; i < streets.objects.size(); ++i) {
            const auto city = static_cast<int32_t>(i) / kNamesPerCity;
            const auto k = static_cast<int32_t>(i) % kNamesPerCity;
            named.push_back({streets.objects[i].id, city, Padded("Street", k), 0x24, {"", "", 1, 99, 2, 100}, 0, {}});
            ids_.push_back(streets.objects[i].id);
        }
        map.indexes[kStreets] = roadmapwriter::IndexOf(named, false, kCities);
        named.clear();

        // The small themes: a point or line in every block.
        std::vector<roadmapwriter::NamedObject> pois;
        std::vector<roadmapwriter::NamedObject> towns;
        const struct {
            const char* name;
            uint8_t kind;
            uint8_t code;
        } small[] = {{"pois", roadmapwriter::kPoints, 58},
                     {"towns", roadmapwriter::kPoints, 10},
                     {"areas", roadmapwriter::kLines, 40},
                     {"water", roadmapwriter::kLines, 41},
                     {"rail", roadmapwriter::kLines, 42}};
        map.themes.push_back({kStreets, std::move(streets), {}});
        for (const auto& s : small) {
            roadmapwriter::Theme t = Grid(s.kind, s.code);
            for (int32_t c = 0; c < kCities; ++c) {
                roadmapwriter::Object o = Line(c, 0);
                o.code = s.code;
                if (s.kind == roadmapwriter::kPoints) {
                    o.parts[0].resize(1);
                }
                t.objects.push_back(o);
            }
            if (!roadmapwriter::NumberObjects(t, &error)) {
                Fail(error);
            }
            for (int32_t c = 0; c < kCities; ++c) {
                if (s.code == 58) {
                    pois.push_back({t.objects[static_cast<size_t>(c)].id, c, "Hotel", 0, {}, 59, {{24, 0, "030 1"}}});
                } else if (s.code == 10) {
                    towns.push_back({t.objects[static_cast<size_t>(c)].id, c, Padded("City", c), 0, {}, 0, {}});
                }
            }
            map.themes.push_back({s.name, std::move(t), {}});
        }
        map.indexes["pois"] = roadmapwriter::IndexOf(pois, true, kCities);
        map.indexes["towns"] = roadmapwriter::IndexOf(towns, false, kCities);

        map.cities.compressed = true;
        map.cities.lists.resize(2);
        for (int32_t i = 0; i < kListSize; ++i) {
            map.cities.lists[0].push_back(Padded("City", i));
            map.cities.lists[1].push_back(Padded("Town", i));
        }
        for (int32_t i = 0; i < 2 * kListSize; ++i) {
            map.cities.references.push_back(i);
        }
        map.countries.blocks = {{{"Avaria", 0, kListSize}, {"Belmonte", kFirstCountryCities, kListSize + kFirstCountryCities}}};
        map.maxCities[kStreets] = "20";
        if (!roadmapwriter::WriteMapDirectory(map, folder_, &error)) {
            Fail(error);
        }
        project_ = roadmapwriter::ProjectText(map);
        // The second chart: the same themes under a project of its own.
        std::ofstream(folder_ + "/other.prj.EU") << project_;
        lastCity_ = Padded("City", kListSize - 1);
    }
    ~BenchMap()
    {
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::filesystem::remove_all(folder_);
    }

    // Opens the map with the street index's city limit.
    void Open(int32_t maxCities) const
    {
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::string text = project_;
        const std::string key = "[streets]\nMaxCitiesToLoad=20\n";
        text.replace(text.find(key), key.size(), "[streets]\nMaxCitiesToLoad=" + std::to_string(maxCities) + "\n");
        std::ofstream(Project(), std::ios::trunc) << text;
        if (MAPDATAREADER_Initialise(Project()) != 1) {
            Fail("the map does not open");
        }
    }

    std::string Project() const { return folder_ + "/map.prj.EU"; }
    std::string OtherProject() const { return folder_ + "/other.prj.EU"; }
    // The street ids of city c.
    int32_t Id(int32_t city, int32_t k) const { return ids_[static_cast<size_t>(city * kNamesPerCity + k)]; }
    const std::string& LastCity() const { return lastCity_; }

private:
    [[noreturn]] static void Fail(const std::string& why)
    {
        std::fprintf(stderr, "index_bench: %s\n", why.c_str());
        std::abort();
    }

    std::string folder_;
    std::string project_;
    std::vector<int32_t> ids_;
    std::string lastCity_;
};

const BenchMap& Map()
{
    static const BenchMap map;
    return map;
}

// The standard output silenced while the readers print their lines.
class Quiet {
public:
    Quiet()
    {
        std::fflush(stdout);
        saved_ = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~Quiet()
    {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int saved_;
};

void GetNamesForIdsOf15Cities(benchmark::State& state)
{
    const BenchMap& map = Map();
    map.Open(static_cast<int32_t>(state.range(0)));
    // 200 ids, 13 or 14 of each of cities 0, 2, ..., 28, city by city as
    // the cells list them.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 200; ++i) {
        ids.push_back(map.Id(i * 15 / 200 * 2, i * 97 % kNamesPerCity));
    }
    std::vector<MYSTRING> names;
    for (auto _ : state) {
        names.clear();
        MAPDATAREADER_GetNamesForIds(-1, kStreets, ids, &names);
        benchmark::DoNotOptimize(names.data());
    }
    if (names.size() != ids.size() || names[0] == " ") {
        state.SkipWithError("names missing");
    }
}

void SearchNamesOfACity(benchmark::State& state)
{
    Map().Open(20);
    std::vector<int32_t> numbers;
    std::vector<MYSTRING> names;
    for (auto _ : state) {
        numbers.clear();
        names.clear();
        MAPDATAREADER_SearchNames(7, kStreets, "", &numbers, &names);
        benchmark::DoNotOptimize(names.data());
    }
    if (names.size() != static_cast<size_t>(kNamesPerCity)) {
        state.SkipWithError("names missing");
    }
}

void GetIdsForNameInACity(benchmark::State& state)
{
    const BenchMap& map = Map();
    map.Open(20);
    const std::string name = Padded("Street", kNamesPerCity - 1);
    std::vector<int32_t> ids;
    for (auto _ : state) {
        ids.clear();
        MAPDATAREADER_GetIdsForName(7, kStreets, name, &ids);
        benchmark::DoNotOptimize(ids.data());
    }
    if (ids != std::vector<int32_t>{map.Id(7, kNamesPerCity - 1)}) {
        state.SkipWithError("the street is not found");
    }
}

void GetCitiesOfPartitionOfACountry(benchmark::State& state)
{
    Map().Open(20);
    std::vector<MYSTRING> countries;
    std::vector<int32_t> first0;
    std::vector<int32_t> first1;
    MAPDATAREADER_ReadCountries(&countries, &first0, &first1);
    std::vector<MYSTRING> names;
    {
        const Quiet quiet;
        for (auto _ : state) {
            names.clear();
            MAPDATAREADER_GetCitiesOfPartition("Avaria", nullptr, &names);
            benchmark::DoNotOptimize(names.data());
        }
    }
    if (names.size() != 2u * kFirstCountryCities) {
        state.SkipWithError("cities missing");
    }
}

void FindCityByNameOfTheLastName(benchmark::State& state)
{
    const BenchMap& map = Map();
    map.Open(20);
    int32_t found = -1;
    for (auto _ : state) {
        const int32_t position = MAPDATAREADER_FindCityByName(map.LastCity());
        benchmark::DoNotOptimize(position);
        found = position;
    }
    if (found != kListSize - 1) {
        state.SkipWithError("the city is not found");
    }
}

// The resident memory in MB (of /proc/self/statm) and the run's peak.
double ResidentMB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void PeakCounters(benchmark::State& state, double before, double opened)
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["held_MB"] = opened - before;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void InitialiseSixThemes(benchmark::State& state)
{
    const BenchMap& map = Map();
    map.Open(20);
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
    const double before = ResidentMB();
    double opened = before;
    for (auto _ : state) {
        if (MAPDATAREADER_Initialise(map.Project()) != 1) {
            state.SkipWithError("the map does not open");
            break;
        }
        state.PauseTiming();
        opened = ResidentMB();
        MAPDATAREADER_UnInitialise();
        state.ResumeTiming();
    }
    PeakCounters(state, before, opened);
}

void ChartSwitch(benchmark::State& state)
{
    const BenchMap& map = Map();
    map.Open(20);
    MAPDATAREADER_UnInitialise();
    const double before = ResidentMB();
    MAPDATAREADER_Initialise(map.Project());
    bool other = false;
    for (auto _ : state) {
        MAPDATAREADER_UnInitialise();
        other = !other;
        if (MAPDATAREADER_Initialise(other ? map.OtherProject() : map.Project()) != 1) {
            state.SkipWithError("the other chart does not open");
            break;
        }
    }
    PeakCounters(state, before, ResidentMB());
    MAPDATAREADER_UnInitialise();
}

BENCHMARK(GetNamesForIdsOf15Cities)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchNamesOfACity)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetIdsForNameInACity)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetCitiesOfPartitionOfACountry)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindCityByNameOfTheLastName)->Unit(benchmark::kMicrosecond);
BENCHMARK(InitialiseSixThemes)->Unit(benchmark::kMillisecond);
BENCHMARK(ChartSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
