// Frames of the rasterizer at 240 x 320 with the 3D view's settings: 40
// terrain tiles of 10 x 10 vertices (4000 vertices, 6480 triangles in all)
// textured 128 to 512 px or flat, the shaded boat dart and 200 billboards.
// The 3D main loop's pass lasts its work plus 22 ms, about 12 passes a
// second while the work stays under 60 ms: passes_per_s shows where a frame
// of this scene puts it.
#include "terrain/tre/tre_lib.h"
#include "tre_scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

// Rows are kWidth pixels long, so the frame and the depth buffer scan in CoveredPixels both cover
// 240 * 320 = 76800 entries.
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kTiles = 40;
constexpr int kTileSize = 2500;
constexpr int kBillboards = 200;
// Added to the mean frame time before it is turned into passes: a frame of 8 ms gives 1000 / (8 +
// 22) = 33.3 passes a second.
constexpr double kLoopPauseMs = 22.0;

// Owns the memory the rasterizer is pointed at: the bound frame buffer is frame's storage, and the
// textures hold raw pointers into texels and arrow. Those vectors must not be resized while the
// scene is in use, and a copied Scene would still point into the first one.
struct Scene {
    std::vector<uint16_t> frame = std::vector<uint16_t>(kWidth * kHeight);
    std::vector<tre_scene::Mesh> tiles;
    std::vector<std::vector<uint16_t>> texels;
    std::vector<TreTexture> textures;
    tre_scene::Mesh dart;
    std::vector<uint16_t> arrow = tre_scene::ArrowPicture(28, 28);
    TreTexture arrowTexture{};
    std::vector<TreVertex> anchors;
    int polygons = 0;  // drawn in the last frame

    Scene()
    {
        Tre_LibInit(0, kWidth, kHeight, 4000, 5000, 12000);
        Tre_BindFrameBuffer(frame.data());
        Tre_SetFOV(70.0f);
        Tre_SetCameraNearPlane(400);
        Tre_SetBkgColor(0x061D);
        Tre_SetAmbientLight(0.5f);
        Tre_SetRenderMode(2);
        for (int size : {128, 256, 512}) {
            texels.push_back(tre_scene::CheckTexture(size, size / 8));
        }
        // The size is worked out again from the index, so this must keep to the order of the list
        // above. The third and fourth fields are the base 2 logarithms of the sizes: i = 2 gives
        // 128 << 2 = 512 and 7 + 2 = 9.
        for (size_t i = 0; i < texels.size(); ++i) {
            const int size = 128 << i;
            textures.push_back({size, size, 7 + static_cast<int>(i), 7 + static_cast<int>(i), texels[i].data(), nullptr});
        }
        // Five rows of eight tiles, the rows going towards negative z. Tile 0 starts at (-10000,
        // -2500) and tile 39, column 7 of row 4, at (7500, -12500).
        for (int t = 0; t < kTiles; ++t) {
            tiles.push_back(tre_scene::TerrainTile(-4 * kTileSize + (t % 8) * kTileSize, -(t / 8 + 1) * kTileSize,
                                                   kTileSize, 10));
        }
        dart = tre_scene::Dart();
        for (TreVertex& v : dart.vertices) {
            v.z -= 3000;
            v.y += 1500;
        }
        arrowTexture = {28, 28, 4, 4, arrow.data(), nullptr};
        // The fixed seed repeats the same billboard positions from run to run, so timings stay
        // comparable. The ranges match the area of the tile grid.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> x(-4 * kTileSize, 4 * kTileSize);
        std::uniform_int_distribution<int> z(-5 * kTileSize, 0);
        for (int i = 0; i < kBillboards; ++i) {
            anchors.push_back({x(random), 1800, z(random)});
        }
        const TreVertex eye = {0, 4000, 2500};
        const TreVertex target = {0, 600, -7000};
        Tre_SetCameraPosition(&eye);
        Tre_CameraPointAt(&target);
    }

    // The body runs before the members are destroyed, so the library shuts down while the bound
    // frame buffer still exists.
    ~Scene() { Tre_LibShutDown(); }

    // Shading, texturing and colour persist from one call to the next, and the dart leaves shading
    // on and texturing off. Each frame therefore sets them again before the tiles.
    void Frame(bool textured)
    {
        Tre_ClearBuffer(3);
        Tre_DisableShading();
        if (textured) {
            Tre_EnableTexture();
        } else {
            Tre_DisableTexture();
            Tre_SetColor(0x7BEF);
        }
        polygons = 0;
        for (size_t t = 0; t < tiles.size(); ++t) {
            const tre_scene::Mesh& m = tiles[t];
            // Tiles take the three textures in turn. The flat run sets them too, but with
            // texturing disabled.
            Tre_SetTexture(&textures[t % textures.size()]);
            Tre_DrawTriangles(m.vertices.data(), static_cast<int>(m.vertices.size()), m.texCoords.data(), nullptr,
                              m.indices.data(), static_cast<int>(m.indices.size()));
            polygons += gQuadIdxCount;
        }
        Tre_EnableShading();
        Tre_DisableTexture();
        Tre_SetColor(0xF800);
        // The counts are fixed at 12, so the dart mesh must hold at least that many vertices,
        // normals and indices.
        Tre_DrawTriangles(dart.vertices.data(), 12, nullptr, dart.normals.data(), dart.indices.data(), 12);
        polygons += gQuadIdxCount;
        Tre_SetTexture(&arrowTexture);
        // Billboards are not added to polygons, which sums gQuadIdxCount after the tile and dart
        // draws only.
        for (const TreVertex& a : anchors) {
            Tre_DrawBillBoardWithTrasp(a.x, a.y, a.z, 0, 0, 0);
        }
    }

    // Counts the depth entries that differ from 0xFFFFFFFF, so a pixel drawn over several times
    // counts once. It must run before the scene is destroyed.
    int CoveredPixels() const
    {
        int n = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            n += gZBuffer[i] != 0xFFFFFFFFu;
        }
        return n;
    }
};

void RunFrames(benchmark::State& state, bool textured)
{
    // Built before the clock starts, so the setup stays out of elapsedMs.
    Scene scene;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Frame(textured);
        benchmark::DoNotOptimize(scene.frame.data());
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    // Taken from the last frame alone and multiplied by the frame count below, which holds because
    // neither the scene nor the camera changes between frames.
    const int covered = scene.CoveredPixels();
    // Rate counters divide by the benchmark's own CPU time, while ms_per_frame uses the steady
    // clock, so the two can disagree when the thread has to wait.
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["ms_per_frame"] = elapsedMs / frames;
    state.counters["pixels_filled_per_s"] = benchmark::Counter(frames * covered, benchmark::Counter::kIsRate);
    state.counters["pixels_per_frame"] = covered;
    state.counters["polygons_per_frame"] = scene.polygons;
    // Passes of the 3D loop a second with this frame as its work.
    state.counters["passes_per_s"] = 1000.0 / (elapsedMs / frames + kLoopPauseMs);
}

void BM_FrameTextured(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameTextured)->Unit(benchmark::kMillisecond)->Threads(1);

void BM_FrameFlat(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FrameFlat)->Unit(benchmark::kMillisecond)->Threads(1);

}  // namespace
