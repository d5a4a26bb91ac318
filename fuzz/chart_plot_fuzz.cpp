// Chart files (".qx2") plotted as the draw task plots them: the input
// written into the card's chart folder and opened, the first maps' layers
// drawn on the plotting's own 1024 x 1024 chart area in full and standard
// chart details, upright and turned, in normal and large symbols, with the
// dredged-area pass; the navaid, light and sounding layers, which the
// chart-details rules keep off the chart, drawn through the point
// plotter's calls. A plotter that halts, reads outside a buffer or never
// ends its layer is a finding; a fatal code comes back as the chart's own.
// Built twice: over the outdoor rules and over the marine edition's.
#include "chart/cfa.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/chart_status.h"
#include "chart/plot/pl_area.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_point.h"
#include "chart/plot/pl_util.h"
#include "chart/plot/tests/plot_window.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"

#include <memory>

namespace {

constexpr ChartSlot kSlot = 1;
constexpr int32_t kMapsPlotted = 2;
// No map of the sizes fuzzed has this many layers.
constexpr int kLayerLimit = 20000;

struct Variant {
    bool storedPixels;          // at zoom 14, a view pixel a stored pixel; else the map's own zoom
    int32_t details;
    double degrees;
    int32_t size;
    int32_t palette;
};
constexpr Variant kVariants[] = {{true, PL_DETAILS_FULL, 0.0, PL_SIZE_NORMAL, 1},
                                 {false, PL_DETAILS_STANDARD, 37.0, PL_SIZE_LARGE, PL_DARK_PALETTE}};

plotting::ChartWindow& window()
{
    static plotting::ChartWindow* w = [] {
        auto* built = new plotting::ChartWindow;
        fuzz_Require(built->Build() == KTX_SUCCESS, "the plotting window is not built");
        fuzz_Require(plotting::InstallPlotting(*built) == KTX_SUCCESS, "the plotting tables fail");
        return built;
    }();
    return *w;
}

// Every feature of the navaid and sounding layers, as the point plotter
// draws a feature the chart-details rules let through.
void plotGroupedPoints(MapContext* context, ResourceContext* texts, const PlotSettings& settings)
{
    LayerInfo layer{};
    KtxStatus read = ch2_GetLayer(context, &layer, 1);
    for (int n = 0; read == KTX_SUCCESS && n < kLayerLimit; ++n, read = ch2_GetLayer(context, &layer, 0)) {
        if (layer.code != PL_LAYER_NAVAIDS && layer.code != PL_LAYER_SOUNDINGS) {
            continue;
        }
        if (ktx_IsFatal(pl_StartPointLayer(&settings, &layer))) {
            return;
        }
        FeatureInfo feature{};
        feature.newRecord = 1;
        while (ch2_GetFeature(context, &layer, &feature, pl_FeatureFilter(context)) == KTX_SUCCESS) {
            if (ktx_IsFatal(pl_DrawPointFeature(&settings, context, texts, &layer, &feature))) {
                return;
            }
        }
    }
}

void plotMap(const MapHeader& map, ResourceContext* texts, const Variant& v)
{
    plotting::ChartWindow& w = window();
    auto context = std::make_unique<MapContext>();
    ctk2r_InitMapContext(context.get(), plotting::kView, plotting::kView);
    ch2_SetMapHeader(context.get(), &map);
    if (ktx_IsFatal(ch2_CalcMapZoom(context.get(), v.storedPixels ? CH2_STORED_PIXEL_SHIFT : map.zoom, plotting::kView, plotting::kView))) {
        return;
    }
    const ChPixel centre = {static_cast<int32_t>(map.width / 2), static_cast<int32_t>(map.height / 2)};
    int32_t centred = 0;
    if (ktx_IsFatal(ch2_CalcMapView(context.get(), &centre, 0, &centred))) {
        return;
    }
    ch2_CalcChartView(context.get());
    PlotSettings settings = plotting::DrawingSettings(w);
    settings.lineOption = 5;
    settings.symbolSize = v.size;
    settings.palette = v.palette;
    settings.chartDetails = v.details;
    plt_SetLayerOnOff(context.get(), v.details, nullptr);
    gr_SetRotationAngle(&w.rotation, v.degrees);
    plt_SetOldEyes(v.size);
    fuzz_Require(!ktx_IsFatal(plt_setChartAreaDim(v.size, 1)), "the chart area is not sized");
    LayerDrawState state{};
    KtxStatus result = KTX_SUCCESS;
    int layers = 0;
    for (int first = 1; layers < kLayerLimit; first = 0, ++layers) {
        result = plt_DrawLayer(context.get(), texts, &settings, first, &state);
        if (result == CH2_NO_MORE_LAYERS || ktx_IsFatal(result)) {
            break;
        }
    }
    fuzz_Require(layers < kLayerLimit, "the layer loop does not end");
    if (ktx_IsFatal(result)) {
        return;
    }
    plotGroupedPoints(context.get(), texts, settings);
    if (!state.dredged) {
        return;
    }
    int32_t end = 0;
    for (int first = 1, n = 0; !end && n < kLayerLimit; first = 0, ++n) {
        if (ktx_IsFatal(plt_DrawDrgArea(context.get(), &settings, first, &end))) {
            return;
        }
    }
    fuzz_Require(end == 1, "the dredged-area pass does not end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "FUZZ.qx2", data, size, {kSlot});
    auto directory = std::make_unique<MapDirectory>();
    ch2_ClearMapDirectory(directory.get());
    int32_t count = 0;
    ch2_LoadMapDirectory(kSlot, directory.get(), &count);
    auto texts = std::make_unique<ResourceContext>();
    int32_t languages = 0;
    ctk2r_LoadResourceContext(texts.get(), kSlot, &languages);
    const int32_t plotted = directory->count < kMapsPlotted ? directory->count : kMapsPlotted;
    for (int32_t m = 0; m < plotted; ++m) {
        for (const Variant& v : kVariants) {
            plotMap(directory->maps[m], texts.get(), v);
        }
    }
    return 0;
}
