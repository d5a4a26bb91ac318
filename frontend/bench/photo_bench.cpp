// Showing a port photo of 4000 x 3000 pixels, JPEG and JPEG 2000, in the
// 240 x 255 photo window: a fitted open (size read, whole photo scaled), one
// pan step of the full-size view (a window-sized part decoded again), and
// the image toolkit's decode alone for each, to tell its share.
#include "frontend/bench/bench_sandbox.h"
#include "frontend/psg/psg.h"
#include "frontend/psg/psg_photo.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/image/iit.h"
#include "terrain/image/itl.h"
#include "ui/wn_api.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/imagewriter/imagewriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each benchmark first calls photos(), whose static object builds the sandbox, the image toolkit
// and both encoded files once, before any timed loop. The open and pan runs share the globals
// ImageData and imgRect with psg_OpenPanoramicPhoto, so what they reset or keep decides which work
// is timed. BM_Decode bypasses that state and reads into a buffer of its own. The first benchmark
// argument picks the file: 0 the JPEG, 1 the JPEG 2000.
constexpr int32_t kWidth = 4000, kHeight = 3000;

class Photos {
public:
    // sandbox_ is built before this body runs, so its root exists when the files are written. Both
    // formats are encoded from one picture, which keeps their times comparable.
    Photos() : sandbox_("photo", 0.0, 0.0)
    {
        Create_KTX_Semaphore(KTX_SEM_FED_SEM, "FED_SEM", 1);
        InitializeIIToolkit();
        WN_WinInit(&psgPhotoWN, &psgPhotoInfo);
        std::filesystem::create_directories(sandbox_.root() + "/mnt/UPDATE/PHOTOS");
        const imagewriter::Picture harbour = imagewriter::Harbour(kWidth, kHeight);
        chartwriter::WriteFile(sandbox_.root() + jpeg(), imagewriter::EncodeJpeg(harbour));
        chartwriter::WriteFile(sandbox_.root() + jp2(), imagewriter::EncodeJp2(harbour));
    }
    // Runs at program exit, since the object is a static; the toolkit shuts down before sandbox_
    // is destroyed.
    ~Photos() { ShutdownIIT(); }
    // The paths leave out the sandbox root: the constructor adds it to write the files, while the
    // benchmarks pass the bare path to the photo calls.
    static std::string jpeg() { return "/mnt/UPDATE/PHOTOS/BIG.jpg"; }
    static std::string jp2() { return "/mnt/UPDATE/PHOTOS/BIG.jp2"; }

private:
    fe_bench::FixSandbox sandbox_;
};

Photos& photos()
{
    static Photos made;
    return made;
}

// kind is used as an index without a check, so it must be 0 or 1.
const std::string& pathOf(int64_t kind)
{
    static const std::string paths[] = {Photos::jpeg(), Photos::jp2()};
    return paths[kind];
}

void label(benchmark::State& state, KtxStatus result)
{
    state.SetLabel(state.range(0) == 0 ? "JPEG" : "JPEG 2000");
    state.counters["ok"] = result == KTX_SUCCESS ? 1 : 0;
}

void BM_FittedOpen(benchmark::State& state)
{
    photos();
    const std::string& path = pathOf(state.range(0));
    KtxStatus result = KTX_SUCCESS;
    for (auto _ : state) {
        // Cleared inside the loop so that each open starts from an empty record, not from what the
        // previous one left.
        ImageData = PsgImageData{};
        result = psg_OpenPanoramicPhoto(PSG_PHOTO_FITTED, path.c_str());
    }
    label(state, result);
}
BENCHMARK(BM_FittedOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PanStep(benchmark::State& state)
{
    photos();
    const std::string& path = pathOf(state.range(0));
    ImageData = PsgImageData{};
    // Opened once untimed, so that the loop starts from a photo already shown at full size.
    KtxStatus result = psg_OpenPanoramicPhoto(PSG_PHOTO_FULL_SIZE, path.c_str());
    int32_t step = 10;
    for (auto _ : state) {
        // The steps run +10, -10, +10 and so cancel in pairs: the view does not drift towards the
        // photo's edge, however many iterations run.
        imgRect.x += step;
        step = -step;
        result = psg_OpenPanoramicPhoto(PSG_PHOTO_FULL_SIZE, path.c_str());
    }
    label(state, result);
}
BENCHMARK(BM_PanStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The toolkit's decode of the same work: the whole photo into 240 x 180,
// and a 240 x 255 part at full size.
void BM_Decode(benchmark::State& state)
{
    photos();
    const std::string& path = pathOf(state.range(0));
    const bool fitted = state.range(1) == 0;
    std::vector<uint16_t> pixels(PSG_PHOTO_WIDTH * PSG_PHOTO_HEIGHT);
    itlImage target{pixels.data(), PSG_PHOTO_WIDTH, PSG_PHOTO_HEIGHT, 2,
                    static_cast<int32_t>(pixels.size() * sizeof(uint16_t))};
    // The part is centred: with a 240 x 255 window it starts at (4000 - 240) / 2 = 1880 and (3000
    // - 255) / 2 = 1372, rounded down.
    const itlRect source = fitted ? itlRect{0, 0, kWidth, kHeight}
                                  : itlRect{(kWidth - PSG_PHOTO_WIDTH) / 2, (kHeight - PSG_PHOTO_HEIGHT) / 2,
                                            PSG_PHOTO_WIDTH, PSG_PHOTO_HEIGHT};
    // 180 keeps the photo's shape at full window width: 240 * 3000 / 4000.
    const itlRect destination{0, 0, PSG_PHOTO_WIDTH, fitted ? 180 : PSG_PHOTO_HEIGHT};
    int32_t read = 0;
    for (auto _ : state) {
        read = iitReadImage(path.c_str(), &target, &source, &destination);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "JPEG" : "JPEG 2000") + (fitted ? " fitted" : " part"));
    state.counters["ok"] = read >= 0 ? 1 : 0;
}
BENCHMARK(BM_Decode)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

} // namespace
