// The marker store over 2,000 markers (names "Marker 0000".."Marker 1999",
// 14-byte descriptions; "markers.mrk" of 82,000 bytes) in a temporary
// folder: AddMarker (one record appended), DeleteMarker of the middle
// marker (the whole list rewritten) and GetFavouriteList (2,000 copies).
// Every write ends with the system's sync, done here and counted: the
// "syncs" counter is the syncs per call.
#include "road/userdata/CMarkerStore.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kMarkers = 2000;
int syncs = 0;

std::string markerName(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "Marker %04d", i);
    return name;
}

class BenchStore {
public:
    BenchStore()
    {
        char pattern[] = "/tmp/k5-marker-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        store.markerFolder = folder_;
        store.Load(folder_);
        for (int i = 0; i < kMarkers; ++i) {
            store.favourites.push_back({1, i * 10, -i * 10, markerName(i), "Via del Lavoro"});
        }
        if (store.Save(store.GetMarkerFilePath()) != 1) {
            std::abort();
        }
    }
    ~BenchStore() { std::filesystem::remove_all(folder_); }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    CMarkerStore store;

private:
    std::string folder_;
};

void perCall(benchmark::State& state, int before)
{
    state.counters["syncs"] =
        benchmark::Counter(static_cast<double>(syncs - before), benchmark::Counter::kAvgIterations);
}

void BM_AddMarker(benchmark::State& state)
{
    BenchStore bench;
    const FAVOURITE added{1, 5, 5, "Added marker", "Unnamed Road"};
    const int before = syncs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.AddMarker(added));
        state.PauseTiming();
        bench.store.favourites.pop_back();
        state.ResumeTiming();
    }
    perCall(state, before);
}
BENCHMARK(BM_AddMarker)->Unit(benchmark::kMillisecond);

void BM_DeleteMarker(benchmark::State& state)
{
    BenchStore bench;
    const FAVOURITE middle = bench.store.favourites[kMarkers / 2];
    const int before = syncs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store.DeleteMarker(middle));
        state.PauseTiming();
        bench.store.favourites.insert(bench.store.favourites.begin() + kMarkers / 2, middle);
        state.ResumeTiming();
    }
    perCall(state, before);
}
BENCHMARK(BM_DeleteMarker)->Unit(benchmark::kMillisecond);

void BM_GetFavouriteList(benchmark::State& state)
{
    BenchStore bench;
    std::vector<FAVOURITE> copy;
    const int before = syncs;
    for (auto _ : state) {
        bench.store.GetFavouriteList(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    perCall(state, before);
}
BENCHMARK(BM_GetFavouriteList)->Unit(benchmark::kMicrosecond);

} // namespace

// The system's sync, counted.
extern "C" void sync()
{
    ++syncs;
    syscall(SYS_sync);
}

BENCHMARK_MAIN();
