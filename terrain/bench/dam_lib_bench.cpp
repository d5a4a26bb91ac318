// The terrain library as the chart and the 3D view call it: GetContourLines
// into a 512 x 512 image over 16 tiles (4 x 4 tiles of 256 m) at 10 m and
// 50 m, cold (the call loads and releases the tiles) and warm (the 3D view
// holds them), in milliseconds since it runs on every chart redraw;
// ReadTexture of a 512 composite and of 512 JPEG and JPEG 2000 RGB
// textures beside the decoders called directly on the same streams, in
// megapixels a second; and GetZValue at 10^4 points of the loaded tiles,
// with and without supertiles (calls a second).
#include "terrain/dam/dam_lib.h"
#include "terrain/dam/jp2_codec.h"
#include "terrain/dam/jpeg_support.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

// Width and height of the textures and of the contour image.
constexpr int32_t kSide = 512;
constexpr int32_t kCalls = 10000;

// The encoded pictures shared by the terrain files and the direct decoder runs, so that both
// decode the same bytes.
struct Streams {
    Bytes jpeg;
    Bytes jp2;
    Bytes heightMap;
    Bytes shading;
};

// Encodes the pictures at the first call and hands out the same object afterwards. jpeg and jp2
// come from one picture, which makes their decoding rates comparable.
const Streams& streams()
{
    static const Streams s = [] {
        Streams out;
        const imagewriter::Picture rgb = imagewriter::Aerial(kSide, kSide, 5);
        out.jpeg = imagewriter::EncodeJpeg(rgb, 85);
        out.jp2 = imagewriter::EncodeJp2(rgb);
        imagewriter::Picture grey{kSide, kSide, 1, Bytes(static_cast<size_t>(kSide) * kSide)};
        for (size_t i = 0; i < grey.pixels.size(); ++i) {
            // A diagonal ramp from 0 at the first pixel to (511 + 511) / 4 = 255 at the last,
            // which just fits a byte.
            grey.pixels[i] = static_cast<uint8_t>((i % kSide + i / kSide) / 4);
        }
        out.heightMap = imagewriter::EncodeJpeg(grey, 85);
        out.shading = imagewriter::EncodeJpeg(grey, 85);
        return out;
    }();
    return s;
}

// The 16 tiles with their images, with or without supertiles; the .dds.
std::string writeTerrain(bool supertiles)
{
    // A new folder for each call, so the plain and the packed terrain cannot overwrite each
    // other's files.
    char pattern[] = "/tmp/k5_damlib_benchXXXXXX";
    const std::string folder = mkdtemp(pattern);
    TerrainPlan plan;
    plan.across = 4;
    plan.down = 4;
    // 65 samples at 4 m span 64 cells, 256 m a tile. The 4 x 4 tiles therefore cover 0 to 1024 m
    // both ways, the range that the contour rectangle and the random points below rely on.
    plan.gridSize = 65;
    plan.gridStepMetres = 4;
    plan.originX = 0;
    plan.originY = 0;
    // Four supertiles of 2 x 2 tiles.
    if (supertiles) {
        plan.supertileAcross = 2;
        plan.supertileDown = 2;
    }
    std::vector<std::pair<std::string, Bytes>> files;
    PlanTerrain(plan, &files);
    TileImages images;
    images.rgb = {streams().jpeg, kSide, 2};
    images.heightMap = {streams().heightMap, kSide, 2};
    images.shading = {streams().shading, kSide, 2};
    std::string dds;
    for (auto& [name, bytes] : files) {
        // The length test comes first because size() - 4 would wrap round for a shorter name.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".dam") {
            // Changes the bytes in place through the reference, so it has to come before the file
            // is written.
            AddTileImages(bytes, images);
        }
        WriteFile(folder + "/" + name, bytes);
        if (name.substr(name.size() - 4) == ".dds") {
            dds = folder + "/" + name;
        }
    }
    return dds;
}

// Leaves the chosen terrain open with none of its tiles loaded by this function. Callers load what
// they need and close the dataset at their end.
void start(bool supertiles)
{
    static bool started = false;
    if (!started) {
        InitDamLib(786432, nullptr, 300, 4096, nullptr);
        started = true;
    }
    // Both terrains are written at the first call, whichever is asked for, so that later runs find
    // their files ready.
    static const std::string plain = writeTerrain(false);
    static const std::string packed = writeTerrain(true);
    // Lets go of whatever dataset is open before the next one takes its place.
    CloseDataset();
    OpenDataset((supertiles ? packed : plain).c_str());
}

void BM_DamGetContourLines(benchmark::State& state)
{
    const float interval = static_cast<float>(state.range(0));
    const bool warm = state.range(1) != 0;
    start(false);
    // Loading happens ahead of the timed loop, so a warm run measures the contour work without it.
    if (warm) {
        for (int32_t t = 0; t < GetTileNum(); ++t) {
            LoadTile(t);
        }
    }
    // The band image has one more row and column than the line image: 513 x 513 against 512 x 512.
    std::vector<uint16_t> lines(kSide * kSide), bands((kSide + 1) * (kSide + 1));
    // Three integers for each of the 0xFFFF entries announced in the call, 196605 in all. The two
    // numbers have to change together.
    std::vector<int32_t> mesh(3 * 0xFFFF);
    DamImage line{0, kSide, kSide, reinterpret_cast<uint8_t*>(lines.data()), 2};
    DamImage band{0, kSide + 1, kSide + 1, reinterpret_cast<uint8_t*>(bands.data()), 2};
    // The whole terrain, so a pixel of the 512 image stands for 2 m.
    const DcViewRect rect{0, 0, 1024, 1024};
    const uint16_t colour = 0xBD0C;
    for (auto _ : state) {
        const int32_t r = GetContourLines(&rect, &line, 1, &interval, &colour, mesh.data(), 0xFFFF, &band);
        benchmark::DoNotOptimize(r);
    }
    CloseDataset();
}
// Four runs: both intervals, each cold and warm.
BENCHMARK(BM_DamGetContourLines)
    ->ArgsProduct({{10, 50}, {0, 1}})
    ->ArgNames({"interval", "warm"})
    ->Unit(benchmark::kMillisecond);

// Called after the timed loop, when the iteration count is complete. One iteration is 512 * 512 /
// 1e6 = 0.262144 megapixels.
void megapixels(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSide * kSide / 1e6,
                                                benchmark::Counter::kIsRate);
}

// 0 composite, 1 the JPEG RGB texture, 2 the JPEG 2000 one (read from a
// tile whose RGB stream it is).
void BM_DamReadTexture(benchmark::State& state)
{
    const int64_t which = state.range(0);
    // Needed for the JPEG 2000 case too, because it initialises the library; that case then swaps
    // the dataset for its own.
    start(false);
    if (which == 2) {
        // A one-tile dataset whose RGB texture is the JPEG 2000 stream.
        static const std::string dds = [] {
            char pattern[] = "/tmp/k5_damlib_jp2XXXXXX";
            const std::string folder = mkdtemp(pattern);
            // The tile is there to carry the texture, so a plain 65 x 65 grid is enough.
            TileContent tile = BuildTile(Plane(65, 0, 0, 0), TileOptions{});
            Bytes bytes = WriteTile(tile);
            TileImages images;
            // No height map or shading is set here, which is why this case reads the RGB texture
            // and not the composite.
            images.rgb = {streams().jp2, kSide, 1};
            AddTileImages(bytes, images);
            WriteFile(folder + "/tile.dam", bytes);
            DatasetContent d;
            d.world = {0, 0, 64, 64};
            DatasetTile t;
            t.name = "tile";
            t.rect = {0, 0, 64, 64};
            t.gridSize = 65;
            d.tiles = {t};
            WriteFile(folder + "/one.dds", WriteDataset(d));
            return folder + "/one.dds";
        }();
        CloseDataset();
        OpenDataset(dds.c_str());
    }
    // Both datasets have a tile 0, so the reading loop is the same for all three cases.
    LoadTile(0);
    std::vector<uint8_t> pixels(kSide * kSide * 3);
    DamImage image{0, kSide, kSide, pixels.data(), 3};
    const int32_t kind = which == 0 ? DAM_TEXTURE_COMPOSITE : DAM_TEXTURE_RGB;
    for (auto _ : state) {
        if (ReadTexture(0, kind, &image) != 1) {
            // The library requires the loop to be left soon after an error is reported, hence the
            // break.
            state.SkipWithError("the texture does not read");
            break;
        }
    }
    megapixels(state);
    CloseDataset();
}
BENCHMARK(BM_DamReadTexture)->Arg(0)->Arg(1)->Arg(2)->ArgName("composite_jpeg_jp2")->Unit(benchmark::kMillisecond);

// The decoders on the same streams, from memory.
void BM_DamDecodeDirect(benchmark::State& state)
{
    const bool jp2 = state.range(0) != 0;
    std::vector<uint8_t> pixels(kSide * kSide * 3);
    for (auto _ : state) {
        int ok = 0;
        if (jp2) {
            int32_t w = 0, h = 0;
            // Decoding and fetching the pixels are two calls. The second runs only if the first
            // returns 1, and ok is 1 only if both do.
            ok = Jp2_DecodeImage(streams().jp2.data(), static_cast<int32_t>(streams().jp2.size()), &w, &h) == 1 &&
                 Jp2_GetImage(pixels.data(), 1, static_cast<int32_t>(pixels.size())) == 1;
        } else {
            JpegSupport::JpegRequest r = {kSide, kSide, 3, 0, streams().jpeg.data(),
                                          static_cast<int32_t>(streams().jpeg.size()), pixels.data(),
                                          static_cast<int32_t>(pixels.size()), 0};
            ok = JpegSupport::JpegDecompress(&r);
        }
        if (ok != 1) {
            state.SkipWithError("the stream does not decode");
            break;
        }
    }
    megapixels(state);
}
BENCHMARK(BM_DamDecodeDirect)->Arg(0)->Arg(1)->ArgName("jp2")->Unit(benchmark::kMillisecond);

// Loads all the tiles before the clock runs, so file reading at load time does not count towards
// the lookups.
void BM_DamGetZValue(benchmark::State& state)
{
    start(state.range(0) != 0);
    for (int32_t t = 0; t < GetTileNum(); ++t) {
        LoadTile(t);
    }
    // A fixed seed, so the runs with and without supertiles look up the same points.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 1024);
    std::vector<std::pair<double, double>> points(kCalls);
    for (auto& p : points) {
        p = {at(random), at(random)};
    }
    for (auto _ : state) {
        float h = 0;
        for (const auto& [x, y] : points) {
            benchmark::DoNotOptimize(GetZValue(x, y, 0, &h, nullptr, nullptr));
        }
    }
    // Reported as items a second, where an item is one GetZValue call.
    state.SetItemsProcessed(state.iterations() * kCalls);
    CloseDataset();
}
BENCHMARK(BM_DamGetZValue)->Arg(0)->Arg(1)->ArgName("supertiles")->Unit(benchmark::kMillisecond);

} // namespace
