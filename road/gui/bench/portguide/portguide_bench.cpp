// The pilot book and the photo window on the real toolkit with the
// program's fonts and bitmaps, in a sandbox:
// - a pilot-book page of about 200 KB holding 20 sections of the port:
//   loading it with its sections counted (wm_PilotBookLoad), showing the
//   Info tab on the first section (wm_PilotBookShow) and stepping to the
//   next section (wm_PilotBookNext): time a call;
// - a photo opened up to its first drawing (wm_PhotoOpen), the tile caches
//   empty: time an open. JPEG 2000 at 1600 x 1200 (2 megapixels); JPEG at
//   1600 x 1200, which the image toolkit refuses (a JPEG is decoded whole
//   into the 3 MB load buffer: "Not Found!" is shown, timed too), and at
//   1152 x 864 (1 megapixel, the largest that fits).
#include "platform/sys_display.h"
#include "road/core/app/road_startup.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/portguide/PortGuide.h"
#include "road/gui/tests/portguide/portguide_test.h"
#include "terrain/image/iit.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/pilotpages/pilotpages.h"
#include "tools/sandbox/sandbox.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kSections = 20;
constexpr size_t kPageBytes = 200 * 1024;

class Sandbox {
public:
    Sandbox()
    {
        char pattern[] = "/tmp/k5-portguide-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
        ready_ = !root_.empty() && sandbox_Create(root_).empty();
        setenv("K5_ROOT", root_.c_str(), 1);
        WinVideoMode mode = {240, 320, nullptr};
        const int32_t sizes[] = {256, 128, 64, 32};
        const int32_t counts[] = {8, 16, 32, 64};
        ready_ = ready_ && Smartcpy_Init() == 0 &&
                 wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr) == KTX_SUCCESS &&
                 install_fonts() == KTX_SUCCESS && install_bitmaps() == KTX_SUCCESS &&
                 WN_SetVideoMode(&mode, &scrfull) == KTX_SUCCESS &&
                 iitInitToolkit(3 * 1024 * 1024, 4, sizes, counts) == 0;
    }
    ~Sandbox()
    {
        iitForceFileClose();
        iitShutdown();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool ready() const { return ready_; }
    void Write(const std::string& path, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
        std::ofstream(root_ + path, std::ios::binary) << bytes;
    }

private:
    std::string root_;
    bool ready_ = false;
};

Sandbox& Box()
{
    static Sandbox box;
    return box;
}

OBJECTINFO BookPort()
{
    static const bool written = [] {
        std::vector<pilotpages::Section> sections;
        const std::string paragraph(96, 'x');
        const size_t perSection = kPageBytes / kSections / (paragraph.size() + 8);
        for (int i = 0; i < kSections; ++i) {
            pilotpages::Section s{"Ponta Delgada", {}};
            for (size_t p = 0; p < perSection; ++p) {
                s.paragraphs.push_back(paragraph);
            }
            sections.push_back(s);
        }
        Box().Write(wm_PilotBookRoot(Guide().dataPath) + "azores.htm", pilotpages::sectionedPage("Azores", sections));
        return true;
    }();
    (void)written;
    OBJECTINFO port;
    port.objectId = 1;
    port.name = "Ponta Delgada";
    port.htmlPage = "azores.htm";
    return port;
}

void BM_PilotBookLoad(benchmark::State& state)
{
    if (!Box().ready()) {
        state.SkipWithError("no sandbox");
        return;
    }
    const OBJECTINFO port = BookPort();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wm_PilotBookLoad(&port));
    }
    state.counters["sections"] = wm_PilotBookState().sectionCount;
}
BENCHMARK(BM_PilotBookLoad)->Unit(benchmark::kMillisecond);

void BM_PilotBookShow(benchmark::State& state)
{
    if (!Box().ready()) {
        state.SkipWithError("no sandbox");
        return;
    }
    const OBJECTINFO port = BookPort();
    wm_PilotBookLoad(&port);
    for (auto _ : state) {
        benchmark::DoNotOptimize(wm_PilotBookShow());
    }
    wm_PilotBookHide();
}
BENCHMARK(BM_PilotBookShow)->Unit(benchmark::kMillisecond);

void BM_PilotBookNext(benchmark::State& state)
{
    if (!Box().ready()) {
        state.SkipWithError("no sandbox");
        return;
    }
    const OBJECTINFO port = BookPort();
    wm_PilotBookLoad(&port);
    wm_PilotBookShow();
    for (auto _ : state) {
        if (wm_PilotBookState().currentSection >= kSections - 1) {
            state.PauseTiming();
            wm_PilotBookShow();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(wm_PilotBookNext());
    }
    wm_PilotBookHide();
}
BENCHMARK(BM_PilotBookNext)->Unit(benchmark::kMillisecond);

void BM_PhotoOpen(benchmark::State& state)
{
    if (!Box().ready()) {
        state.SkipWithError("no sandbox");
        return;
    }
    const bool jp2 = state.range(0) == 1;
    const int32_t width = static_cast<int32_t>(state.range(1));
    const std::string name = (jp2 ? "harbour" : "photo") + std::to_string(width) + (jp2 ? ".G2" : ".G1");
    const imagewriter::Picture picture = imagewriter::Harbour(width, width * 3 / 4);
    const imagewriter::Bytes bytes = jp2 ? imagewriter::EncodeJp2(picture) : imagewriter::EncodeJpeg(picture);
    Box().Write(Guide().dataPath + "Quillare/Charts/Image/" + name, std::string(bytes.begin(), bytes.end()));
    OBJECTINFO object;
    object.name = "Harbour";
    object.imageNames = {name};
    const int32_t sizes[] = {256, 128, 64, 32};
    const int32_t counts[] = {8, 16, 32, 64};
    int64_t failed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wm_PhotoOpen(&object, 0));
        state.PauseTiming();
        failed += wm_GetCurrentWindow() == WINID_PORT_PHOTO ? 0 : 1;
        wm_PhotoClose();
        // Empty tile caches: each open decodes the file again.
        iitForceFileClose();
        iitShutdown();
        iitInitToolkit(3 * 1024 * 1024, 4, sizes, counts);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(jp2 ? "JPEG 2000" : "JPEG") + (failed > 0 ? ", refused" : ""));
}
BENCHMARK(BM_PhotoOpen)->Args({1, 1600})->Args({0, 1600})->Args({0, 1152})->Unit(benchmark::kMillisecond);

} // namespace
