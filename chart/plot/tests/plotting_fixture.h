// What the plotter tests share: a window of their own with a 1024 x 1024
// chart area built from descriptor tables as the draw task builds its
// private area, the plotting initialised on it, the 16-colour bitmap table,
// and a chart map viewed 512 x 512 with the plotting settings of a drawing.
#pragma once

#include "chart/ch2_s57.h"
#include "chart/plot/pl_area.h"
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"
#include "chart/plot/pl_util.h"
#include "chart/plot/tests/plot_reference.h"
#include "chart/plot/tests/plot_window.h"
#include "chart/tests/layer_fixture.h"
#include "platform/sys_display.h"
#include "tools/chartwriter/class_attributes.h"
#include "ui/screenshot.h"
#include "ui/wn_api.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plotting {

// A feature's attribute values by acronym.
inline chartwriter::NamedValues Attrs(std::initializer_list<std::pair<const char*, std::string>> values)
{
    chartwriter::NamedValues named;
    for (const auto& [acronym, value] : values) {
        named.push_back({acronym, value});
    }
    return named;
}

inline uint8_t Class(const char* acronym) { return chartwriter::WriterClassCode(acronym); }

// A polygon ring or a polyline in stored pixels, its points (x, y).
using Points = std::vector<std::pair<int, int>>;

// A closed square ring of side s from (x, y).
inline Points Square(int x, int y, int s) { return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}}; }

inline chartwriter::FeaturePlan Feature(int type, uint8_t code, const std::vector<Points>& rings,
                                        chartwriter::NamedValues named = {})
{
    chartwriter::FeaturePlan f;
    f.type = type;
    f.code = code;
    f.named = std::move(named);
    Points all;
    for (const Points& ring : rings) {
        f.segments.push_back(chartwriter::Segment(ring));
        all.insert(all.end(), ring.begin(), ring.end());
    }
    chartwriter::SetBox(all, &f);
    return f;
}

inline chartwriter::FeaturePlan Area(uint8_t code, const std::vector<Points>& rings,
                                     chartwriter::NamedValues named = {})
{
    return Feature(chartwriter::kArea, code, rings, std::move(named));
}

inline chartwriter::FeaturePlan Line(uint8_t code, const Points& points, chartwriter::NamedValues named = {})
{
    return Feature(chartwriter::kLine, code, {points}, std::move(named));
}

} // namespace plotting

class PlottingTest : public LayerTest {
protected:
    // Map pixels of the 512 x 512 view: stored pixel kCentre sits at the view
    // centre; at zoom 14 a stored pixel is a view pixel.
    static constexpr int32_t kOrigin = kCentre - plotting::kView / 2;

    void SetUp() override
    {
        LayerTest::SetUp();
        ASSERT_EQ(window.Build(), KTX_SUCCESS);
        // Other tests of the library install tables of their own: the
        // plotting's are installed again for each test.
        ASSERT_EQ(plotting::InstallPlotting(window), KTX_SUCCESS);
        settings = plotting::DrawingSettings(window);
        settings.safetyDepth = 0;
        plt_SetAreaLayerColor(PL_LAYER_LAND_AREA, __getbrown());
        plt_SetLineLayerColor(PL_LAYER_LAKE_LINE_CODE, __getcyan());
        pl_SetElevationContourLineSet(PL_CONTOURS_FROM_CHART);
        pltChartDetails = PL_DETAILS_FULL;
    }

    // The map viewed 512 x 512 around the stored pixel kCentre.
    void OpenPlotMap(const chartwriter::MapPlan& map, int32_t zoom = 14,
                     const std::vector<chartwriter::LanguagePlan>& languages = {})
    {
        chartwriter::ChartPlan plan;
        plan.maps.push_back(map);
        plan.languages = languages;
        cha_CloseChartFile();
        OpenChart(kSlot, plan);
        resources = ResourceContext{};
        if (!languages.empty()) {
            int32_t count = 0;
            ASSERT_EQ(ctk2r_LoadResourceContext(&resources, kSlot, &count), KTX_SUCCESS);
        }
        ctk2r_InitMapContext(&context_, plotting::kView, plotting::kView);
        auto directory = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory.get());
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(kSlot, directory.get(), &count), KTX_SUCCESS);
        ch2_SetMapHeader(&context_, &directory->maps[0]);
        ch2_CalcMapZoom(&context_, zoom, plotting::kView, plotting::kView);
        const ChPixel centre = {kCentre << CH2_STORED_PIXEL_SHIFT, kCentre << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(&context_, &centre, 0, &centred);
        ch2_CalcChartView(&context_);
        ch2_SetAllLayersOn(&context_);
    }

    // Starts a drawing as the draw task does: size, area dimension with the
    // filler, a clear picture.
    void StartDrawing(int32_t size = PL_SIZE_NORMAL, double degrees = 0.0)
    {
        settings.symbolSize = size;
        gr_SetRotationAngle(&window.rotation, degrees);
        plt_SetOldEyes(size);
        ASSERT_FALSE(ktx_IsFatal(plt_setChartAreaDim(size, 1)));
        window.Clear(settings.palette == PL_DARK_PALETTE ? 0x0000 : plotting::kPaper);
    }

    // Draws every layer of the map as the draw task does; the last result.
    KtxStatus DrawAll(LayerDrawState* state = nullptr)
    {
        LayerDrawState own{};
        LayerDrawState* s = state ? state : &own;
        KtxStatus result = KTX_SUCCESS;
        for (int first = 1, guard = 0; guard < 300; first = 0, ++guard) {
            s->publish = 0;
            result = plt_DrawLayer(&context_, &resources, &settings, first, s);
            if (result == CH2_NO_MORE_LAYERS || ktx_IsFatal(result)) {
                break;
            }
        }
        if (s->dredged && !ktx_IsFatal(result)) {
            int32_t end = 0;
            for (int first = 1, guard = 0; !end && guard < 300; first = 0, ++guard) {
                const KtxStatus drg = plt_DrawDrgArea(&context_, &settings, first, &end);
                if (ktx_IsFatal(drg)) {
                    return drg;
                }
            }
        }
        return result;
    }

    // Every feature of the map with its layer's code, read without filters.
    struct Read {
        uint8_t layer;
        FeatureInfo feature;
    };
    std::vector<Read> ReadAll()
    {
        std::vector<Read> all;
        LayerInfo layer{};
        for (KtxStatus r = ch2_GetLayer(&context_, &layer, 1); r == KTX_SUCCESS; r = ch2_GetLayer(&context_, &layer, 0)) {
            FeatureInfo feature{};
            feature.newRecord = 1;
            while (ch2_GetFeature(&context_, &layer, &feature, 0) == KTX_SUCCESS) {
                all.push_back({layer.code, feature});
            }
        }
        return all;
    }

    // A map of layers, each holding the features.
    static chartwriter::MapPlan MapOf(
        const std::vector<std::pair<uint8_t, std::vector<chartwriter::FeaturePlan>>>& layers)
    {
        std::vector<chartwriter::LayerItem> items;
        for (const auto& [code, features] : layers) {
            std::vector<chartwriter::FeatureItem> f;
            for (const chartwriter::FeaturePlan& plan : features) {
                f.push_back(chartwriter::Item(plan));
            }
            items.push_back(LayerOf(code, f));
        }
        return MapWith(items);
    }

    // The stored pixel (x, y) in chart-area pixels of the unrotated normal area.
    static GrPoint ViewPixel(int x, int y) { return GrPoint{x - kOrigin, y - kOrigin}; }

    plotting::ChartWindow window;
    PlotSettings settings{};
    ResourceContext resources{};
};
