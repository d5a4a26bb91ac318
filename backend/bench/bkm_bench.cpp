// A backup pass with full pages (a 21-point route, 99 markers, a track of
// 3998 points and the settings) into a flash block of a sandbox, and the
// store of a full track file (112068 bytes) on its card, which backs the
// track up first. Counters: bytes written to flash and card per iteration.
#include "backend/bkm.h"
#include "backend/bkm_io.h"
#include "backend/rtm.h"
#include "backend/tests/bkm_pages.h"
#include "platform/sys_flash.h"
#include "tools/sandbox/sandbox.h"
#include "tools/userfiles/userfiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kFolder = "/mnt/UPDATE/BENCH";

uint64_t written = 0;
bool count(const BkmWrite& w, void*)
{
    written += w.kind == BKM_WRITE_FLASH || w.kind == BKM_WRITE_FILE ? w.length : 0;
    return true;
}
const BkmIoHooks kCounting{count, nullptr, nullptr};

// The sandbox with full pages, recalled from files of the user-file writer.
struct Sandbox {
    std::string root;
    Sandbox()
    {
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        root = mkdtemp(pattern);
        sandbox_Create(root);
        sys_FlashInit();
        bkm_test::RegisterBackupPages();
        bkm_test::FormatBackupPages(0x5A);
        bkm_FlashRestore(BKM_RESTORE_AT_START);
        std::filesystem::create_directories(root + kFolder);
        put("F.rut", userfiles_Route(userfiles_SampleLine(21)));
        put("F.mrk", userfiles_Markers(userfiles_SampleLine(99)));
        put("F.trk", userfiles_Track(userfiles_SampleTrack(3998)));
        bkm_Recall(BKM_ITEM_ROUTE, kFolder, "F.rut");
        bkm_Recall(BKM_ITEM_MARKERS, kFolder, "F.mrk");
        bkm_Recall(BKM_ITEM_TRACK, kFolder, "F.trk");
        bkm_SetIoHooks(&kCounting);
    }
    ~Sandbox()
    {
        bkm_SetIoHooks(nullptr);
        sandbox_Remove(root);
    }
    void put(const char* name, const UfBytes& bytes) const
    {
        std::ofstream out(root + kFolder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

Sandbox& sandbox()
{
    static Sandbox box;
    return box;
}

void BM_FullBackupPass(benchmark::State& state)
{
    sandbox();
    written = 0;
    for (auto _ : state) {
        for (int32_t& word : BackupAction) {
            word = 1;
        }
        benchmark::DoNotOptimize(be_SUB_FlashStore());
    }
    state.counters["bytes_written"] = benchmark::Counter(static_cast<double>(written) / state.iterations());
}
BENCHMARK(BM_FullBackupPass)->Unit(benchmark::kMillisecond);

void BM_StoreFullTrackFile(benchmark::State& state)
{
    sandbox();
    written = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bkm_Store(BKM_ITEM_TRACK, kFolder, "OUT.trk", 0));
    }
    state.counters["bytes_written"] = benchmark::Counter(static_cast<double>(written) / state.iterations());
}
BENCHMARK(BM_StoreFullTrackFile)->Unit(benchmark::kMillisecond);

}  // namespace
