// Card charts as the chart loading opens them: the input's first byte says
// which companions (".pp", ".psg", ".bp3", ".ap") share the chart's bytes,
// the rest is the chart "FUZZ.qx2", loaded beside a sound chart with
// fe_LoadAllCharts and unloaded again. Whatever the file, nothing halts, the
// list stays sorted within its bounds, and every map left in a directory
// comes from a slot that is open.
#include "chart/cfa.h"
#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/cha_load.h"
#include "chart/chart_status.h"
#include "chart/tests/chart_neighbours.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "tools/chartwriter/chartwriter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The path is built in a local buffer of CFA_PATH_CHARS and copied into the returned string, so it
// outlives the call. Writing and removing a file both take their path from here, which keeps the
// two on the same name.
std::string chartPath(const char* name, const char* extension)
{
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath(name, extension, CFA_DIR_CHARTS, path);
    return path;
}

// Writes a chart of one map that does not depend on the input. Its place in the list is what lets
// the caller demand at least one entry even when the fuzzed chart is refused.
void writeSoundChart()
{
    chartwriter::ChartPlan plan;
    plan.maps.push_back(chartwriter::Map(100000, 4000000, 116384, 4016384, 4, 4));
    const std::vector<uint8_t> bytes = chartwriter::BuildChart(plan);
    fuzz_WriteFile(chartPath("SOUND", CHA_CHART_EXTENSION), bytes.data(), bytes.size());
}

// Walks the directory of each context family and checks the count before using it as the loop's
// bound, so a corrupt count is reported rather than followed past the maps. It runs after loading
// and again after unloading; the second time, a map whose slot was closed by the unload fails the
// check.
void checkDirectories()
{
    for (int family = CHA_FAMILY_CHART; family < CHA_CONTEXT_FAMILIES; ++family) {
        MapDirectory* directory = nullptr;
        fe_GetMapDirectory(&directory, family);
        fuzz_Require(directory->count >= 0 && directory->count <= CH2_MAX_MAPS, "a map directory overflows");
        for (int32_t i = 0; i < directory->count; ++i) {
            fuzz_Require(cha_IsChartLoaded(directory->maps[i].slot) == 1, "a map of a closed slot stays");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_Sandbox();
    cfa_Init();
    // The process serves many inputs, so charts still open and maps still listed from an earlier
    // one are cleared before this one is loaded.
    fuzz_CloseCharts();
    for (int family = CHA_FAMILY_CHART; family < CHA_CONTEXT_FAMILIES; ++family) {
        cdt_initMapdir(family);
    }
    DedazLoaded = 1;
    // An empty input has no first byte to read: it gives no companions and a chart file of zero
    // bytes.
    const uint8_t companions = size > 0 ? data[0] : 0;
    const uint8_t* chart = size > 0 ? data + 1 : data;
    const size_t chartSize = size > 0 ? size - 1 : 0;
    writeSoundChart();
    fuzz_WriteFile(chartPath("FUZZ", CHA_CHART_EXTENSION), chart, chartSize);
    // The family number less one picks both the extension and the bit. A first byte of 5 has bits
    // 0 and 2 set, so families 1 and 3 get a file and the others do not.
    for (int family = CHA_FAMILY_PANORAMIC; family <= CHA_FAMILY_AERIAL; ++family) {
        const std::string path = chartPath("FUZZ", CHA_COMPANION_EXTENSIONS[family - 1]);
        if (companions & (1u << (family - 1))) {
            fuzz_WriteFile(path, chart, chartSize);
        } else {
            // A companion written for an earlier input would still be on the card, and the result
            // would then depend on more than this input. The file is often absent, so the outcome
            // of the removal is ignored.
            std::remove(host_Path(path.c_str()).c_str());
        }
    }

    FrontEndDBase frontEnd{};
    const KtxStatus loaded = fe_LoadAllCharts(&frontEnd);
    fuzz_Require(!ktx_IsFatal(loaded), "loading a card chart gave a fatal code");
    // One entry means the fuzzed chart was left out, two that it was listed beside the sound one.
    fuzz_Require(CartInfoArray.count >= 1 && CartInfoArray.count <= 2, "the sound chart is not listed alone or beside");
    // Each entry is compared with the one before it; equal names pass, and a list of one has
    // nothing to compare.
    for (int32_t i = 1; i < CartInfoArray.count; ++i) {
        fuzz_Require(std::strcmp(CartInfoArray.entries[i - 1].name, CartInfoArray.entries[i].name) <= 0,
                     "the chart list is not sorted");
    }
    for (int32_t i = 0; i < CartInfoArray.count; ++i) {
        const CartInfo& entry = CartInfoArray.entries[i];
        // strnlen stops at the end of the field, so a title with no terminator counts as the whole
        // field and is not read beyond it.
        fuzz_Require(strnlen(entry.title, sizeof entry.title) <= CFA_CHART_TITLE_CHARS, "a title runs past 20");
        fuzz_Require(strnlen(entry.code, sizeof entry.code) <= CFA_CHART_CODE_CHARS, "a code runs past 9");
    }
    checkDirectories();
    const KtxStatus unloaded = fe_UnLoadAllCharts(&frontEnd);
    fuzz_Require(!ktx_IsFatal(unloaded), "unloading gave a fatal code");
    fuzz_Require(NumOfLoadedCharts == 0, "charts stay loaded");
    checkDirectories();
    fuzz_CloseCharts();
    return 0;
}
