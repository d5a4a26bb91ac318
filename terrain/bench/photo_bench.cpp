// Photo decoding speed, each beside the library called directly with the
// same settings: a 4000 x 3000 JPEG at full size and at 1/4 (megapixels of
// the source a second), a 1024 x 1024 JPEG 2000 (tiles of 256; whole it
// fills the load buffer) whole and by 512 x 512 region at factors 1 and 4, a 2048 x 2048 TPG (tiles of 256) at 1/1, 1/2
// and 1/4; then the toolkit panning 50 times by 40 pixels over a 16384 x
// 16384 TPG and a 4096 x 4096 JPEG 2000 (tiles of 256; a larger one passes
// the 3 MiB load buffer it is read into) at scales 1, 0.25 and 0.02, cold
// (caches emptied before each view) and warm: milliseconds a view and
// decodes a view.
#include "terrain/image/iit.h"
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/lw_interface.h"
#include "terrain/image/tpginterface.h"
#include "terrain/image/tests/direct_decoders.h"
#include "tools/imagewriter/imagewriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace imagewriter;

namespace {

// Made once for the process. The name is new for each run, so fixtures of an earlier run are not
// picked up.
const std::string& folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/k5_photo_benchXXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return path;
}

// Calls make only when the file is not there yet and returns its path. The name alone decides
// this, so two different pictures need two names.
std::string fixture(const std::string& name, const std::function<Bytes()>& make)
{
    const std::string path = folder() + "/" + name;
    if (!std::filesystem::exists(path)) {
        WriteFile(path, make());
    }
    return path;
}

// Initialises the toolkit once; its tile caches then live on from one benchmark to the next. The
// JPEG 2000 runs need it as well, for the load buffer their file is read into.
void toolkit()
{
    static bool ready = false;
    if (!ready) {
        // The two arrays pair up by index: 8 entries of size 256, 16 of 128, 32 of 64 and 64 of
        // 32.
        const int32_t sizes[] = {256, 128, 64, 32};
        const int32_t counts[] = {8, 16, 32, 64};
        iitInitToolkit(3 * 1024 * 1024, 4, sizes, counts);
        iitSetInterpolationMethod(ITL_BILINEAR);
        ready = true;
    }
}

// Encoded once and shared by the four JPEG runs, outside their timed loops.
const Bytes& bigJpeg()
{
    static const Bytes bytes = EncodeJpeg(Aerial(4000, 3000, 1), 85);
    return bytes;
}

// ---- JPEG ----

void BM_Jpeg(benchmark::State& state)
{
    const Bytes& jpeg = bigJpeg();
    const int denominator = static_cast<int>(state.range(0));
    const bool direct = state.range(1) != 0;
    // Sized for the full picture, 36000000 bytes. At 1/4 the result is 1000 x 750 and fills only
    // 2250000 of them.
    std::vector<uint8_t> out(4000 * 3000 * 3);
    for (auto _ : state) {
        if (direct) {
            direct_Jpeg(jpeg.data(), jpeg.size(), static_cast<unsigned>(denominator), true, out.data());
        } else {
            JpegDecodeRecord record = {4000, 3000, 3, jpeg.data(), static_cast<int32_t>(jpeg.size()), out.data(),
                                       static_cast<int32_t>(out.size())};
            benchmark::DoNotOptimize(JpegMemDecompressScale(&record, 1, denominator));
        }
    }
    // 4000 x 3000 is 12 megapixels. The source is counted at both scales, so a faster reduced
    // decode shows as a higher rate.
    state.counters["MPix/s"] = benchmark::Counter(12.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(direct ? "libjpeg directly" : "JpegMemDecompressScale");
}
BENCHMARK(BM_Jpeg)->ArgsProduct({{1, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- JPEG 2000 ----

const std::string& jp2Fixture()
{
    static const std::string path = fixture("aerial1024.jp2", [] {
        Jp2Options options;
        options.tileSize = 256;
        return EncodeJp2(Aerial(1024, 1024, 2), options);
    });
    return path;
}

void BM_Jp2(benchmark::State& state)
{
    toolkit();
    const std::string& path = jp2Fixture();
    const Bytes file = ReadFile(path);
    const int32_t factor = static_cast<int32_t>(state.range(0));
    const bool whole = state.range(1) != 0, direct = state.range(2) != 0;
    const int32_t side = whole ? 1024 : 512;
    // The region is given in reduced pixels: at factor 4 the 512 region is 96, 96, 128, 128. In
    // source pixels it runs from 384 to 896, so it cuts across tile borders and touches 3 x 3 of
    // the 4 x 4 tiles.
    const itlRect region = {whole ? 0 : 384 / factor, whole ? 0 : 384 / factor, side / factor, side / factor};
    std::vector<uint8_t> out(static_cast<size_t>(region.width) * region.height * 3);
    int reduce = 0;
    // The direct decoder takes the number of halvings instead of the factor: 4 becomes 2, and 1
    // becomes 0.
    while ((1 << reduce) < factor) {
        ++reduce;
    }
    // Opened ahead of the loop, so reading the file is not part of the measured time.
    LwMemOpen(path.c_str());
    for (auto _ : state) {
        if (direct) {
            // Multiplying by the factor turns the region back into source pixels, given as left,
            // top, right and bottom instead of a size.
            direct_OpenJpeg(file, reduce, region.x * factor, region.y * factor, (region.x + region.width) * factor,
                            (region.y + region.height) * factor, out.data());
        } else {
            itlImage image = {out.data(), region.width, region.height, 3, static_cast<int32_t>(out.size())};
            benchmark::DoNotOptimize(LwDecompress(&image, &region, factor));
        }
    }
    LwMemClose();
    // Source pixels again: 1.048576 megapixels for the whole picture and 0.262144 for the region,
    // at either factor.
    state.counters["MPix/s"] = benchmark::Counter(static_cast<double>(side) * side / 1e6 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.SetLabel(std::string(whole ? "whole" : "512 region") + (direct ? ", OpenJPEG directly" : ", LwDecompress"));
}
BENCHMARK(BM_Jp2)->ArgsProduct({{1, 4}, {1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- TPG ----

const Picture& tpgPicture()
{
    // Kept in memory because the file and the separately encoded tiles of the direct run are both
    // made from it.
    static const Picture p = Aerial(2048, 2048, 3);
    return p;
}

void BM_Tpg(benchmark::State& state)
{
    const std::string path = fixture("aerial2048.tpg", [] { return WriteTpg(tpgPicture(), {}); });
    const int32_t s = static_cast<int32_t>(state.range(0));
    const bool direct = state.range(1) != 0;
    std::vector<Bytes> tiles;
    if (direct) {
        // 2048 / 256 = 8 tiles each way, collected row by row. They are encoded before the timed
        // loop, and only when the direct run needs them.
        for (int32_t ty = 0; ty < 8; ++ty) {
            for (int32_t tx = 0; tx < 8; ++tx) {
                tiles.push_back(EncodeJpeg(Crop(tpgPicture(), tx * 256, ty * 256, 256, 256), 85));
            }
        }
    }
    std::vector<uint8_t> out(static_cast<size_t>(2048 / s) * (2048 / s) * 3);
    TpgOpen(path.c_str());
    for (auto _ : state) {
        if (direct) {
            // Each tile as the reader decodes it: fast integer DCT, no
            // smoothing, at 1/s.
            // Each tile into its own part of the output, as a whole decode
            // needs them.
            const size_t tileBytes = static_cast<size_t>(256 / s) * (256 / s) * 3;
            for (size_t i = 0; i < tiles.size(); ++i) {
                // The tiles lie end to end, not as rows of one picture. At 1/2 a tile takes 128 *
                // 128 * 3 = 49152 bytes, and the 64 of them exactly fill the 3145728 bytes of out.
                direct_Jpeg(tiles[i].data(), tiles[i].size(), static_cast<unsigned>(s), false, out.data() + i * tileBytes);
            }
        } else {
            itlImage image = {out.data(), 2048 / s, 2048 / s, 3, static_cast<int32_t>(out.size())};
            // Here the region stays in source pixels at every scale, unlike the one for
            // LwDecompress; only the output image shrinks.
            const itlRect region = {0, 0, 2048, 2048};
            int32_t hasData = 0;
            benchmark::DoNotOptimize(TpgDecompress(&image, &region, s, &hasData));
        }
    }
    TpgClose();
    // 2048 * 2048 / 1e6, the source's megapixels.
    state.counters["MPix/s"] = benchmark::Counter(4.194304 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(direct ? "libjpeg directly, tile by tile" : "TpgDecompress");
}
BENCHMARK(BM_Tpg)->ArgsProduct({{1, 2, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- Panning through the toolkit ----

const std::string& hugeTpg()
{
    static const std::string path = fixture("aerial16384.tpg", [] {
        // The writer asks for the picture part by part. Whole, it would take 16384 * 16384 * 3
        // bytes, about 805 MB.
        return WriteTpg(16384, 16384, [](int32_t x, int32_t y, int32_t w, int32_t h) {
            return AerialPart(16384, 16384, x, y, w, h, 4);
        });
    });
    return path;
}

const std::string& panJp2()
{
    static const std::string path = fixture("aerial4096.jp2", [] {
        Jp2Options options;
        options.tileSize = 256;
        // Uncompressed, the picture is 48 MiB, sixteen times the load buffer, so the encoded file
        // has to be far smaller than its pixels.
        options.rate = 40.0f;
        return EncodeJp2(Aerial(4096, 4096, 5), options);
    });
    return path;
}

// Reads 50 views and times each by itself. Its results are the two counters and not the
// framework's own time, which also covers emptying the caches.
void BM_Pan(benchmark::State& state)
{
    toolkit();
    const bool tpg = state.range(0) != 0;
    // Benchmark arguments are integers, so the scale is passed in hundredths: 25 stands for 0.25.
    const double scale = state.range(1) / 100.0;
    const bool warm = state.range(2) != 0;
    const std::string& path = tpg ? hugeTpg() : panJp2();
    const int32_t side = tpg ? 16384 : 4096;
    std::vector<uint16_t> pixels(240 * 320);
    itlImage screen = {pixels.data(), 240, 320, 2, 240 * 320 * 2};
    const itlRect destination = {0, 0, 240, 320};
    // The view's source: the screen at the scale, centred, panned 40 screen
    // pixels a step.
    const int32_t w = std::min(side, static_cast<int32_t>(240 / scale)), h = std::min(side, static_cast<int32_t>(320 / scale));
    // 40 screen pixels in source pixels: 40 at scale 1, 160 at 0.25 and 2000 at 0.02.
    const int32_t step = static_cast<int32_t>(40 / scale);
    int32_t decodes = 0, views = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            // Done before the clock starts. A warm run skips it, so tiles decoded for one view can
            // serve the next.
            if (!warm) {
                for (int32_t c = 0; c < gTileCacheArrCount; ++c) {
                    EmptyCache(&gTileCacheArr[c]);
                }
            }
            // The offset runs from -5 to 4 steps about the centre and starts again after ten
            // views, so a warm run comes back to places it has seen. The clamp keeps the source
            // inside the picture. In the TPG at scale 1, x goes from 7872 to 8232; in the JPEG
            // 2000 at 0.02 the view spans the full width and x stays 0.
            const int32_t x = std::max(0, std::min(side - w, (side - w) / 2 + (i % 10 - 5) * step));
            const itlRect source = {x, std::max(0, (side - h) / 2), w, h};
            // The counter is global and keeps growing, so the difference across the call gives the
            // decodes of this view.
            const int32_t before = gIITDecodeCount;
            const auto start = std::chrono::steady_clock::now();
            iitReadImage(path.c_str(), &screen, &source, &destination);
            milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            decodes += gIITDecodeCount - before;
            ++views;
        }
    }
    state.counters["ms/view"] = milliseconds / views;
    state.counters["decodes/view"] = static_cast<double>(decodes) / views;
    state.SetLabel(std::string(tpg ? "TPG 16384" : "JPEG 2000 4096") + (warm ? ", warm" : ", cold"));
}
// One iteration fixes the work at 50 views a run. More would repeat the same ten positions and
// draw the warm average towards views that are already cached.
BENCHMARK(BM_Pan)->ArgsProduct({{1, 0}, {100, 25, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
