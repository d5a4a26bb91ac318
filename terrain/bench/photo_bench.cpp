// Photo decoding speed, each beside the library called directly with the
// same settings: a 4000 x 3000 JPEG at full size and at 1/4 (megapixels of
// the source a second), a 2048 x 2048 JPEG 2000 whole and by 512 x 512
// region at factors 1 and 4, a 2048 x 2048 TPG (tiles of 256) at 1/1, 1/2
// and 1/4; then the toolkit panning 50 times by 40 pixels over a 16384 x
// 16384 TPG and a 4096 x 4096 JPEG 2000 (tiles of 256; a larger one passes
// the 3 MiB load buffer it is read into) at scales 1, 0.25 and 0.02, cold
// (caches emptied before each view) and warm: milliseconds a view and
// decodes a view.
#include "terrain/image/iit.h"
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/lw_interface.h"
#include "terrain/image/tpginterface.h"
#include "tools/imagewriter/imagewriter.h"

#include <benchmark/benchmark.h>
#include <openjpeg.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace imagewriter;

namespace {

const std::string& folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/k5_photo_benchXXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return path;
}

std::string fixture(const std::string& name, const std::function<Bytes()>& make)
{
    const std::string path = folder() + "/" + name;
    if (!std::filesystem::exists(path)) {
        WriteFile(path, make());
    }
    return path;
}

void toolkit()
{
    static bool ready = false;
    if (!ready) {
        const int32_t sizes[] = {256, 128, 64, 32};
        const int32_t counts[] = {8, 16, 32, 64};
        iitInitToolkit(3 * 1024 * 1024, 4, sizes, counts);
        iitSetInterpolationMethod(ITL_BILINEAR);
        ready = true;
    }
}

const Bytes& bigJpeg()
{
    static const Bytes bytes = EncodeJpeg(Aerial(4000, 3000, 1), 85);
    return bytes;
}

// ---- JPEG ----

void libjpegDirect(const Bytes& jpeg, unsigned denominator, std::vector<uint8_t>& out)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.do_block_smoothing = TRUE;
    cinfo.scale_num = 1;
    cinfo.scale_denom = denominator;
    jpeg_start_decompress(&cinfo);
    const size_t row = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = &out[row * cinfo.output_scanline];
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void BM_Jpeg(benchmark::State& state)
{
    const Bytes& jpeg = bigJpeg();
    const int denominator = static_cast<int>(state.range(0));
    const bool direct = state.range(1) != 0;
    std::vector<uint8_t> out(4000 * 3000 * 3);
    for (auto _ : state) {
        if (direct) {
            libjpegDirect(jpeg, static_cast<unsigned>(denominator), out);
        } else {
            JpegDecodeRecord record = {4000, 3000, 3, jpeg.data(), static_cast<int32_t>(jpeg.size()), out.data(),
                                       static_cast<int32_t>(out.size())};
            benchmark::DoNotOptimize(JpegMemDecompressScale(&record, 1, denominator));
        }
    }
    state.counters["MPix/s"] = benchmark::Counter(12.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(direct ? "libjpeg directly" : "JpegMemDecompressScale");
}
BENCHMARK(BM_Jpeg)->ArgsProduct({{1, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- JPEG 2000 ----

const std::string& jp2Fixture()
{
    static const std::string path = fixture("aerial2048.jp2", [] {
        Jp2Options options;
        options.tileSize = 256;
        return EncodeJp2(Aerial(2048, 2048, 2), options);
    });
    return path;
}

struct Cursor {
    const Bytes* bytes;
    size_t at;
};

OPJ_SIZE_T readCursor(void* buffer, OPJ_SIZE_T n, void* data)
{
    Cursor* c = static_cast<Cursor*>(data);
    if (c->at >= c->bytes->size()) {
        return static_cast<OPJ_SIZE_T>(-1);
    }
    n = std::min(n, c->bytes->size() - c->at);
    std::memcpy(buffer, c->bytes->data() + c->at, n);
    c->at += n;
    return n;
}
OPJ_OFF_T skipCursor(OPJ_OFF_T n, void* data)
{
    static_cast<Cursor*>(data)->at += static_cast<size_t>(n);
    return n;
}
OPJ_BOOL seekCursor(OPJ_OFF_T n, void* data)
{
    static_cast<Cursor*>(data)->at = static_cast<size_t>(n);
    return OPJ_TRUE;
}

void openjpegDirect(const Bytes& file, int reduce, int x0, int y0, int x1, int y1, std::vector<uint8_t>& out)
{
    Cursor cursor = {&file, 0};
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_stream_set_user_data(stream, &cursor, nullptr);
    opj_stream_set_user_data_length(stream, file.size());
    opj_stream_set_read_function(stream, readCursor);
    opj_stream_set_skip_function(stream, skipCursor);
    opj_stream_set_seek_function(stream, seekCursor);
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t p;
    opj_set_default_decoder_parameters(&p);
    opj_setup_decoder(codec, &p);
    opj_image_t* image = nullptr;
    opj_read_header(stream, codec, &image);
    opj_set_decoded_resolution_factor(codec, static_cast<OPJ_UINT32>(reduce));
    opj_set_decode_area(codec, image, x0, y0, x1, y1);
    opj_decode(codec, stream, image);
    opj_end_decompress(codec, stream);
    const size_t n = static_cast<size_t>(image->comps[0].w) * image->comps[0].h;
    for (uint32_t c = 0; c < image->numcomps; ++c) {
        for (size_t i = 0; i < n; ++i) {
            out[i * image->numcomps + c] = static_cast<uint8_t>(image->comps[c].data[i]);
        }
    }
    opj_image_destroy(image);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
}

void BM_Jp2(benchmark::State& state)
{
    toolkit();
    const std::string& path = jp2Fixture();
    const Bytes file = ReadFile(path);
    const int32_t factor = static_cast<int32_t>(state.range(0));
    const bool whole = state.range(1) != 0, direct = state.range(2) != 0;
    const int32_t side = whole ? 2048 : 512;
    const itlRect region = {whole ? 0 : 768 / factor, whole ? 0 : 768 / factor, side / factor, side / factor};
    std::vector<uint8_t> out(static_cast<size_t>(region.width) * region.height * 3);
    int reduce = 0;
    while ((1 << reduce) < factor) {
        ++reduce;
    }
    LwMemOpen(path.c_str());
    for (auto _ : state) {
        if (direct) {
            openjpegDirect(file, reduce, region.x * factor, region.y * factor, (region.x + region.width) * factor,
                           (region.y + region.height) * factor, out);
        } else {
            itlImage image = {out.data(), region.width, region.height, 3, static_cast<int32_t>(out.size())};
            benchmark::DoNotOptimize(LwDecompress(&image, &region, factor));
        }
    }
    LwMemClose();
    state.counters["MPix/s"] = benchmark::Counter(static_cast<double>(side) * side / 1e6 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.SetLabel(std::string(whole ? "whole" : "512 region") + (direct ? ", OpenJPEG directly" : ", LwDecompress"));
}
BENCHMARK(BM_Jp2)->ArgsProduct({{1, 4}, {1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- TPG ----

const Picture& tpgPicture()
{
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
            for (const Bytes& t : tiles) {
                jpeg_decompress_struct cinfo;
                jpeg_error_mgr err;
                cinfo.err = jpeg_std_error(&err);
                jpeg_create_decompress(&cinfo);
                jpeg_mem_src(&cinfo, t.data(), t.size());
                jpeg_read_header(&cinfo, TRUE);
                cinfo.dct_method = JDCT_IFAST;
                cinfo.dither_mode = JDITHER_NONE;
                cinfo.do_block_smoothing = FALSE;
                cinfo.scale_num = 1;
                cinfo.scale_denom = static_cast<unsigned>(s);
                jpeg_start_decompress(&cinfo);
                while (cinfo.output_scanline < cinfo.output_height) {
                    JSAMPROW line = &out[static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width * 3];
                    jpeg_read_scanlines(&cinfo, &line, 1);
                }
                jpeg_finish_decompress(&cinfo);
                jpeg_destroy_decompress(&cinfo);
            }
        } else {
            itlImage image = {out.data(), 2048 / s, 2048 / s, 3, static_cast<int32_t>(out.size())};
            const itlRect region = {0, 0, 2048, 2048};
            int32_t hasData = 0;
            benchmark::DoNotOptimize(TpgDecompress(&image, &region, s, &hasData));
        }
    }
    TpgClose();
    state.counters["MPix/s"] = benchmark::Counter(4.194304 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(direct ? "libjpeg directly, tile by tile" : "TpgDecompress");
}
BENCHMARK(BM_Tpg)->ArgsProduct({{1, 2, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// ---- Panning through the toolkit ----

const std::string& hugeTpg()
{
    static const std::string path = fixture("aerial16384.tpg", [] {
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
        options.rate = 40.0f;
        return EncodeJp2(Aerial(4096, 4096, 5), options);
    });
    return path;
}

void BM_Pan(benchmark::State& state)
{
    toolkit();
    const bool tpg = state.range(0) != 0;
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
    const int32_t step = static_cast<int32_t>(40 / scale);
    int32_t decodes = 0, views = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            if (!warm) {
                for (int32_t c = 0; c < gTileCacheArrCount; ++c) {
                    EmptyCache(&gTileCacheArr[c]);
                }
            }
            const int32_t x = std::max(0, std::min(side - w, (side - w) / 2 + (i % 10 - 5) * step));
            const itlRect source = {x, std::max(0, (side - h) / 2), w, h};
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
BENCHMARK(BM_Pan)->ArgsProduct({{1, 0}, {100, 25, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
