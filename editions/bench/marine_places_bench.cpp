// The name searches of one keystroke over the marine place list: 20000
// ports of two or three words (about 20 characters) on 50 charts, sorted;
// the letters that may follow a pattern and the indexes of the names that
// match it, for patterns of 1 to 5 letters.
#include "editions/marine/gp_marine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string portName(int32_t n)
{
    static const char* const first[] = {"Port", "Marina", "Cala", "Porto", "Baie", "Anse", "Havn", "Puerto"};
    static const char* const second[] = {"Santa", "Grande", "San", "Vecchio", "Nuevo", "Blanc", "Nord", "Mare",
                                         "Sole", "Rocca", "Isola"};
    return std::string(first[n % 8]) + " " + second[(n / 8) % 11] + (n % 3 ? " " + std::to_string(n % 997) : "");
}

void fill()
{
    gp_resetPortInfo();
    for (int32_t n = 0; n < GP_MARINE_CAPACITY; ++n) {
        PortInfoEntry entry{n, "", 1000 * n, 1000 * n};
        portName(n).copy(entry.name, GP_NAME_BYTES - 1);
        gp_DataAddPortToList(&entry, n % GP_CHART_BLOCKS, 0);
    }
    gp_sortPortLists();
}

const char* const kPatterns[] = {"s", "sa", "san", "sant", "santa"};

void BM_MarinePortIndexes(benchmark::State& state)
{
    fill();
    const char* pattern = kPatterns[state.range(0) - 1];
    std::vector<int32_t> indexes(GP_PATTERN_WORDS);
    for (auto _ : state) {
        gp_getPortNdxsWithPattern(0, indexes.data(), pattern);
        benchmark::DoNotOptimize(indexes[GP_PATTERN_COUNT]);
    }
    state.counters["matches"] = indexes[GP_PATTERN_COUNT];
}
BENCHMARK(BM_MarinePortIndexes)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_MarinePortCharacters(benchmark::State& state)
{
    fill();
    const char* pattern = kPatterns[state.range(0) - 1];
    char characters[GP_CHARS_BYTES] = {};
    for (auto _ : state) {
        gp_getCharsWithPattern(0, pattern, characters);
        benchmark::DoNotOptimize(characters[0]);
    }
}
BENCHMARK(BM_MarinePortCharacters)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

} // namespace
