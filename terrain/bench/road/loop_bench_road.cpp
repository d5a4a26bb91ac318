// The road loop's frame rate on one core: each pass takes a redraw command,
// draws the renderer's buffer filled to the road build's 30000 vertices
// (100 strips of 2 x 150 vertices, 29800 triangles, 89400 indices, one
// 64-pixel texture, a ground of 8 km a side below the camera) into the
// view's 240 x 320 frame, which is then marked shown as the GUI thread's
// refresh does. Paced: the passes with the sleeps of the NoSplitScreen
// status around the 60 ms work budget (about 86 ms a pass while the work
// stays below 60 ms). Unpaced: the Idle status, no sleeps, the work alone.
// No dataset is open (the placeholder), so the buffer stays as filled.
// Counters: work_ms, the milliseconds of a pass's own work (Main3DRoadPass,
// what the 60 ms budget is for), and same_as_before 1 while every drawn
// frame is byte for byte the frame the loop drew before it was sped up.
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/v3d_clock.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStrips = 100;
constexpr int kColumns = 150;
constexpr int32_t kHalf = 32000;
constexpr int32_t kGroundY = -900;

int32_t NoPriority(pthread_t, int32_t, int32_t) { return 0; }

// The FNV-1a digest of the frame the loop drew before it was sped up.
constexpr uint64_t kRecordedFrame = 0x79d150be61e5cd2cull;

uint64_t frameDigest()
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (const uint16_t pixel : gI3DFrameBuffer) {
        h = (h ^ (pixel & 0xFF)) * 0x100000001b3ull;
        h = (h ^ (pixel >> 8)) * 0x100000001b3ull;
    }
    return h;
}

struct LoopFixture {
    std::vector<uint16_t> texels = std::vector<uint16_t>(64 * 64);
    TileTxtCacheEntry entry{};

    LoopFixture()
    {
        // One core for the loop, as on the device.
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);

        I3D_ControlInit(gI3DFrameBuffer);
        M3DQueue_Init(&gM3DQueue);
        Refiner_Init();
        RendererInit();
        InitNav3D();
        BarcaInit();
        R3DInit();
        gI3DSetThreadPriority = NoPriority;
        gI3D.placeholder = 1;
        const TreVertex eye = {0, 0, 0};
        SetNav3DPosition(&eye);
        SetNav3DOrientation(0, 200);
        SetNav3DMode(NAV3D_MODE_FREE);
        Nav3DUpdatePose();
        Fill();
    }

    // The strips of the ground into the renderer's buffer.
    void Fill()
    {
        for (int row = 0; row < 64; ++row) {
            for (int col = 0; col < 64; ++col) {
                texels[static_cast<size_t>(row * 64 + col)] = ((row / 8 + col / 8) % 2) ? 0x2C45 : 0x3DA8;
            }
        }
        entry.tile = 0;
        entry.texture = {64, 64, 6, 6, texels.data(), nullptr};
        gTileResMgr.worldEntry[0] = &entry;
        GeoData& g = *gRendererGeoDataPtr;
        int32_t n = 0;
        int32_t k = 0;
        for (int strip = 0; strip < kStrips; ++strip) {
            const int32_t first = n;
            for (int col = 0; col < kColumns; ++col) {
                for (int side = 0; side < 2; ++side, ++n) {
                    g.vertices[3 * n] = -kHalf + col * 2 * kHalf / (kColumns - 1);
                    g.vertices[3 * n + 1] = kGroundY;
                    g.vertices[3 * n + 2] = -kHalf + (strip + side) * 2 * kHalf / kStrips;
                    g.texCoords[2 * n] = col * 65535 / (kColumns - 1);
                    g.texCoords[2 * n + 1] = (strip + side) * 65535 / kStrips;
                }
            }
            for (int col = 0; col + 1 < kColumns; ++col) {
                const int32_t a = first + 2 * col, b = a + 1, c = a + 2, d = a + 3;
                for (const int32_t v : {a, b, c, c, b, d}) {
                    g.indices[k++] = v;
                }
            }
        }
        g.vertexCount = n;
        g.indexCount = k;
        g.tiles[0] = {g.vertices, n, g.texCoords, g.indices, k, 0};
        g.tileCount = 1;
    }
};

LoopFixture& Fixture()
{
    static LoopFixture* fixture = new LoopFixture;
    return *fixture;
}

void RunPasses(benchmark::State& state, int32_t status)
{
    Fixture();
    gI3DControl.splitStatus = status;
    Main3DRoadBegin();
    int64_t frames = 0;
    double workSeconds = 0.0;
    bool same = true;
    for (auto _ : state) {
        M3DQueue_Send(&gM3DQueue, M3D_CMD_REDRAW, 0);
        const int64_t start = v3d_Milliseconds();
        const auto t0 = std::chrono::steady_clock::now();
        const int32_t drawn = Main3DRoadPass();
        workSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += drawn;
        Main3DRoadPace(v3d_Milliseconds() - start);
        if (drawn != 0 && same && frameDigest() != kRecordedFrame) {
            std::fprintf(stderr, "frame digest 0x%016llx\n", static_cast<unsigned long long>(frameDigest()));
            same = false;
        }
        gI3DControl.frame.shown = 1;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["work_ms"] = 1000.0 * workSeconds / static_cast<double>(state.iterations());
    state.counters["same_as_before"] = same ? 1 : 0;
    state.counters["vertices"] = static_cast<double>(gRendererFrameVertices);
}

void BM_RoadLoopPaced(benchmark::State& state) { RunPasses(state, I3D_SPLIT_NONE); }
void BM_RoadLoopUnpaced(benchmark::State& state) { RunPasses(state, I3D_SPLIT_IDLE); }

} // namespace

BENCHMARK(BM_RoadLoopPaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RoadLoopUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
