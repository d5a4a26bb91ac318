// The search windows' name work on a country-sized list: 40,000 Latin-1
// street names of 5 to 30 characters written by the road-map writer into
// one city's name index and read back through the map data reader; the
// build plus first filter, each keystroke of "SAN J" and a delete, one
// letter-selector step; cross streets of 3,000 names (half of them case
// variants); house numbers of 200 segments numbered 1-999.
#include "road/gui/NameLists.h"
#include "road/gui/search/Keyboard.h"
#include "road/gui/search/NameFilter.h"
#include "road/mapreader/tests/reader_map.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr int32_t kNames = 40000;

// Deterministic names: words of capitals and lower-case letters, some
// accented, one in twenty beginning "San ".
std::vector<std::string> GeneratedNames()
{
    static const unsigned char kLetters[] = "abcdefghijklmnopqrstuvwxyz\xE9\xE8\xE0\xF6\xFC\xE7";
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    std::vector<std::string> names;
    for (int32_t i = 0; i < kNames; ++i) {
        const size_t length = 5 + next() % 26;
        std::string name = i % 20 == 0 ? "San " : "";
        while (name.size() < length) {
            if (!name.empty() && name.back() != ' ' && next() % 7 == 0) {
                name += ' ';
                continue;
            }
            const char c = static_cast<char>(kLetters[next() % (sizeof kLetters - 1)]);
            name += (name.empty() || name.back() == ' ') && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        }
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        names.push_back(name + " " + std::to_string(i));   // distinct names
    }
    return names;
}

// The map with the generated streets in Bormio (city 1), opened once.
class CountryIndex {
public:
    CountryIndex()
    {
        char pattern[] = "/tmp/k5-search-bench-XXXXXX";
        folder_ = mkdtemp(pattern);
        roadmapwriter::MapDirectory map = readermap::ReaderMap(3);
        std::vector<roadmapwriter::NamedObject> named;
        const std::vector<std::string> names = GeneratedNames();
        for (int32_t i = 0; i < kNames; ++i) {
            roadmapwriter::Object o;
            o.id = 8 + i;   // after the map's own seven streets
            o.code = 2;
            o.parts = {{{12000 + i % 5000, 5000}, {12010 + i % 5000, 5010}}};   // east, beside streets 6 and 7
            o.cities = {1};
            map.themes[0].theme.objects.push_back(o);
            named.push_back({o.id, 1, names[static_cast<size_t>(i)], 0, {}, 0, {}});
        }
        map.indexes["roads"] = roadmapwriter::IndexOf(named, false, 8);
        std::string error;
        if (!roadmapwriter::WriteMapDirectory(map, folder_, &error) ||
            MAPDATAREADER_Initialise(folder_ + "/map.prj.EU") != 1) {
            std::fprintf(stderr, "map: %s\n", error.c_str());
            std::abort();
        }
    }
    ~CountryIndex()
    {
        MAPDATAREADER_UnInitialise();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

CountryIndex& Index()
{
    static CountryIndex index;
    return index;
}

std::vector<MYSTRING> ReadNames()
{
    Index();
    std::vector<MYSTRING> names;
    std::vector<int32_t> ids;
    namelist_BuildForStreetSearch("roads", names, ids, "Bormio");
    return names;
}

PAGELIST Page()
{
    PAGELIST page{};
    page.rowsPerPage = 6;
    page.visibleRows = 6;
    return page;
}

void SetTyped(const char* text)
{
    std::memset(g_KbdTypedText[0], 0, KBD_TEXT_SIZE);
    std::strcpy(g_KbdTypedText[0], text);
}

void BM_BuildAndFirstFilter(benchmark::State& state)
{
    Index();
    std::memcpy(g_KbdLayout, KBD_LAYOUT_QWERTY, sizeof g_KbdLayout);
    for (auto _ : state) {
        const std::vector<MYSTRING> names = ReadNames();
        std::vector<int32_t> result;
        PAGELIST page = Page();
        SetTyped("");
        benchmark::DoNotOptimize(kbd_BuildKeysFolded(0, &page, names, result, 1));
        state.counters["names"] = static_cast<double>(names.size());
    }
}
BENCHMARK(BM_BuildAndFirstFilter)->Unit(benchmark::kMillisecond);

// Keystroke n of "SAN J" refines the result of the ones before it; step 5
// deletes the J (a full rescan of "SAN ").
void BM_Keystroke(benchmark::State& state)
{
    static const std::vector<MYSTRING> names = ReadNames();
    const std::string typed = "SAN J";
    const int64_t step = state.range(0);
    std::vector<int32_t> before;
    PAGELIST page = Page();
    // The result of the keystrokes before this one.
    const size_t length = step < 5 ? static_cast<size_t>(step) : 4;
    for (size_t n = 1; n <= length; ++n) {
        SetTyped(typed.substr(0, n).c_str());
        kbd_BuildKeysFolded(0, &page, names, before, n == 1 ? 1 : 0);
    }
    const std::string text = typed.substr(0, step < 5 ? static_cast<size_t>(step) + 1 : 4);
    SetTyped(text.c_str());
    size_t kept = 0;
    for (auto _ : state) {
        std::vector<int32_t> result = step < 5 && step > 0 ? before : std::vector<int32_t>{};
        benchmark::DoNotOptimize(kbd_BuildKeysFolded(0, &page, names, result, step == 0 || step == 5 ? 1 : 0));
        kept = result.size();
    }
    state.SetLabel(step < 5 ? "'" + text + "'" : "delete to '" + text + "'");
    state.counters["matches"] = static_cast<double>(kept);
}
BENCHMARK(BM_Keystroke)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// One letter-selector step: the next characters of "SAN" over its filter,
// capacity 256, accent-exact.
void BM_LetterSelectorStep(benchmark::State& state)
{
    static const std::vector<MYSTRING> names = ReadNames();
    std::vector<int32_t> filter;
    char set[NAME_NEXT_CHARS_MAX + 1];
    int32_t first = 0;
    name_FilterAccented("SA", names, filter, set, sizeof set, &first);
    for (auto _ : state) {
        std::vector<int32_t> result = filter;
        char next[256];
        benchmark::DoNotOptimize(name_FilterAccented("SAN", names, result, next, 256, &first));
    }
    state.counters["filter"] = static_cast<double>(filter.size());
}
BENCHMARK(BM_LetterSelectorStep)->Unit(benchmark::kMicrosecond);

void BM_CrossStreets(benchmark::State& state)
{
    std::vector<MYSTRING> source;
    for (int32_t i = 0; i < 1500; ++i) {
        std::string name = "Street " + std::to_string((i * 7919) % 1500);
        source.push_back(name);
        for (char& c : name) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        source.push_back(name);   // its case variant
    }
    for (auto _ : state) {
        std::vector<MYSTRING> names = source;
        std::vector<int32_t> ids(names.size());
        namelist_UniqueWithIds(names, ids);
        namelist_SortWithIds(names, ids);
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["names"] = static_cast<double>(source.size());
}
BENCHMARK(BM_CrossStreets)->Unit(benchmark::kMillisecond);

void BM_HouseNumbers(benchmark::State& state)
{
    std::vector<StreetSegment> segments(200);
    for (StreetSegment& s : segments) {
        s.firstSideFirst = 1;
        s.firstSideLast = 999;
        s.firstSideScheme = 1;
        s.secondSideFirst = 2;
        s.secondSideLast = 998;
        s.secondSideScheme = 0;
    }
    const std::vector<int32_t> ids(200, 1);
    for (auto _ : state) {
        std::vector<MYSTRING> names;
        benchmark::DoNotOptimize(housenum_BuildList(ids, segments, names));
    }
    state.counters["segments"] = 200;
}
BENCHMARK(BM_HouseNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
