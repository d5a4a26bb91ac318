// The edition's line rules on a written chart: trails of every kind on the
// road layer plotted with the full details, their strokes looked for along
// each trail and the whole picture compared with reference/{ski,hike}_trails.png.
#include "editions/tests/outdoor_edition.h"

#include "chart/ch2_s57.h"
#include "chart/ch2_view.h"
#include "chart/chart_status.h"
#include "chart/plot/tests/plot_window.h"
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/tests/reference_compare.h"
#include "tools/chartwriter/class_attributes.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Draws one level trail for each row of a table and checks the pixels it leaves. Rows supplies
// both the features that TrailChart writes and the colours the test expects, and a row's index
// ties the two together through RowY. SetUp opens the chart and prepares the map context, which
// Draw then plots layer by layer into the window. The test reads back the colours along each row
// and finally compares the whole view with the edition's stored picture.
constexpr uint16_t kRed = 0xE041, kYellow = 0xFFE0, kBlack = 0x0000, kBlue = 0x001F, kGrey = 0x8410,
                   kLightGrey = 0xBDF7, kWhite = 0xFFFF, kGreen = 0x0F45;
constexpr uint8_t kRoadLayer = 121;

// The attributes go into the chart as they stand. The colour sets must match exactly, so a missing
// stroke colour and an extra one both fail the row.
struct TrailRow {
    const char* name;
    chartwriter::NamedValues named;
    // Stroke colours met along the trail: ski, hiking.
    std::set<uint16_t> strokes[2];
};

// The order matters: a row's index sets its height on the picture, so inserting a row moves the
// later ones and changes the picture that is compared.
const std::vector<TrailRow>& Rows()
{
    static const std::vector<TrailRow> rows = {
        {"hiking, difficulty 1", {{"catroa", "8"}, {"lvxtrt", "6"}, {"lvxtry", "1"}, {"lvxtrn", "3000"}},
         {{kGrey}, {kRed, kYellow}}},
        {"hiking, difficulty 2", {{"catroa", "8"}, {"lvxtrt", "6"}, {"lvxtry", "2"}}, {{kGrey}, {kRed, kYellow}}},
        {"hiking, difficulty 3", {{"catroa", "8"}, {"lvxtrt", "6"}, {"lvxtry", "3"}}, {{kGrey}, {kRed, kYellow}}},
        {"hiking, difficulty 4", {{"catroa", "8"}, {"lvxtrt", "6"}, {"lvxtry", "4"}}, {{kGrey}, {kRed, kBlack}}},
        {"hiking, difficulty 5", {{"catroa", "8"}, {"lvxtrt", "6"}, {"lvxtry", "5"}}, {{kGrey}, {kBlack}}},
        {"trekking", {{"catroa", "8"}, {"lvxtrt", "4,18"}}, {{kGrey}, {kRed, kBlack}}},
        {"kind 3", {{"catroa", "8"}, {"lvxtrt", "3"}}, {{kGrey}, {kBlue, kWhite}}},
        {"ski run then hiking", {{"catroa", "8"}, {"lvxtrt", "1,6"}, {"lvxtry", "6,3"}}, {{kBlue}, {kRed, kYellow}}},
        {"red ski run", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}}, {{kRed}, {kGrey}}},
        {"green run of kind 20", {{"catroa", "8"}, {"lvxtrt", "20"}, {"lvxtry", "5"}}, {{kGreen}, {kGrey}}},
        {"kind 2", {{"catroa", "8"}, {"lvxtrt", "2"}}, {{kBlue, kWhite}, {kGrey}}},
        {"other kinds", {{"catroa", "8"}, {"lvxtrt", "4,5"}}, {{kGrey}, {kGrey}}},
        {"no kinds", {{"catroa", "8"}}, {{kBlack}, {kBlack}}},
        {"ski run without difficulty", {{"catroa", "8"}, {"lvxtrt", "1"}}, {{kLightGrey}, {kGrey}}},
    };
    return rows;
}

// One metre a stored pixel: at zoom 14 a stored pixel is a view pixel.
constexpr int32_t kX0 = 1000000, kY0 = 5800000;
constexpr int32_t kSide = 4096, kCentre = 2048;
// The view is centred on kCentre, so adding this turns a view coordinate into a stored one. With a
// view of 512 it is 2048 - 256 = 1792.
constexpr int32_t kOrigin = kCentre - plotting::kView / 2;
constexpr int32_t kLeft = 20, kRight = 490, kTop = 470, kStep = 32;

// Row 0 lies at 470 and row 13, the last, at 470 - 13 * 32 = 54. A fifteenth row would still fit
// at 22, but a sixteenth would fall at -10, outside the view.
int32_t RowY(size_t row) { return kTop - static_cast<int32_t>(row) * kStep; }

chartwriter::ChartPlan TrailChart()
{
    chartwriter::LayerPlan roads;
    roads.code = kRoadLayer;
    for (size_t i = 0; i < Rows().size(); ++i) {
        const int32_t y = kOrigin + RowY(i);
        // The line is level up to x 250 and then shifts by 6 pixels towards its end, so RowY gives
        // its height on the first part only.
        const std::vector<std::pair<int, int>> points = {
            {kOrigin + kLeft, y}, {kOrigin + 250, y}, {kOrigin + kRight, y + 6}};
        chartwriter::FeaturePlan line;
        line.type = chartwriter::kLine;
        line.code = chartwriter::WriterClassCode("roaedg");
        line.named = Rows()[i].named;
        line.segments = {chartwriter::Segment(points)};
        chartwriter::SetBox(points, &line);
        roads.features.push_back(chartwriter::Item(line));
    }
    chartwriter::ChartPlan plan;
    // Extent and pixel size are both kSide. Changing one alone would break the match between
    // stored and view pixels that the sampling relies on.
    plan.maps = {chartwriter::Map(kX0, kY0, kX0 + kSide, kY0 + kSide, kSide, kSide)};
    plan.maps[0].layers = {chartwriter::Item(roads)};
    // Text 3000 is the one the first row refers to by lvxtrn.
    plan.languages = {
        chartwriter::Language("EN", 0, {chartwriter::Block(3000, 3000, {{3000, chartwriter::Bytes("Alta Via")}})})};
    return plan;
}

class EditionTrailPicture : public WithCharts<FrontEndTest> {
protected:
    void SetUp() override
    {
        WithCharts<FrontEndTest>::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it has to be
        // asked for here before going on.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(NoCharts());
        ASSERT_NO_FATAL_FAILURE(Open(1, TrailChart()));
        ASSERT_EQ(window.Build(), KTX_SUCCESS);
        ASSERT_EQ(plotting::InstallPlotting(window), KTX_SUCCESS);
        int32_t count = 0;
        ASSERT_EQ(ctk2r_LoadResourceContext(&resources, 1, &count), KTX_SUCCESS);
        ctk2r_InitMapContext(map.get(), plotting::kView, plotting::kView);
        auto directory = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory.get());
        ASSERT_EQ(ch2_LoadMapDirectory(1, directory.get(), &count), KTX_SUCCESS);
        ch2_SetMapHeader(map.get(), &directory->maps[0]);
        ch2_CalcMapZoom(map.get(), 14, plotting::kView, plotting::kView);
        // The shift turns whole stored pixels into the finer units of the view's centre. It must
        // be the same kCentre that kOrigin is built from, or the rows would be sampled in the
        // wrong place.
        const ChPixel centre = {kCentre << CH2_STORED_PIXEL_SHIFT, kCentre << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(map.get(), &centre, 0, &centred);
        ch2_CalcChartView(map.get());
        map->view.range = 0.5;
        map->chartView.rangeLevel = 2;
    }

    // Draws every layer in the full details, as the draw task does.
    void Draw()
    {
        PlotSettings settings = plotting::DrawingSettings(window);
        ASSERT_EQ(plt_SetLayerOnOff(map.get(), PL_DETAILS_FULL, nullptr), KTX_SUCCESS);
        gr_SetRotationAngle(&window.rotation, 0.0);
        plt_SetOldEyes(PL_SIZE_NORMAL);
        ASSERT_FALSE(ktx_IsFatal(plt_setChartAreaDim(PL_SIZE_NORMAL, 1)));
        window.Clear(plotting::kPaper);
        LayerDrawState state{};
        KtxStatus result = KTX_SUCCESS;
        // The first call passes 1 to begin the walk and later calls pass 0 to continue it with the
        // same state. The guard ends the walk after 300 calls; the result is then not
        // CH2_NO_MORE_LAYERS, so the expectation below fails, as it does after a fatal status.
        for (int first = 1, guard = 0; guard < 300; first = 0, ++guard) {
            state.publish = 0;
            result = plt_DrawLayer(map.get(), &resources, &settings, first, &state);
            if (result == CH2_NO_MORE_LAYERS || ktx_IsFatal(result)) {
                break;
            }
        }
        EXPECT_EQ(result, CH2_NO_MORE_LAYERS);
    }

    // The colours on the straight part of a row before its name and icons,
    // a pixel above to below.
    std::set<uint16_t> ColoursAlong(size_t row) const
    {
        std::set<uint16_t> colours;
        // Reads x 30 to 219, clear of the line's start at 20 and its bend at 250. For row 1, at
        // height 438, the band is 437 to 439.
        for (int32_t x = kLeft + 10; x < 220; ++x) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                colours.insert(window.At(x, RowY(row) + dy));
            }
        }
        // Paper shows beside thin strokes and between dashes, so it does not count as a stroke
        // colour.
        colours.erase(plotting::kPaper);
        return colours;
    }

    // The 512 x 512 view of the chart area.
    Rgb565Image ViewPicture() const
    {
        const Rgb565Image area = scr_SurfaceImage(&window.gc);
        Rgb565Image view{plotting::kView, plotting::kView, {}};
        const ptrdiff_t top = area.height - plotting::kView;
        for (int32_t y = 0; y < plotting::kView; ++y) {
            const auto row = area.pixels.begin() + (top + y) * area.width;
            view.pixels.insert(view.pixels.end(), row, row + plotting::kView);
        }
        return view;
    }

    plotting::ChartWindow window;
    ResourceContext resources{};
    std::unique_ptr<MapContext> map = std::make_unique<MapContext>();
};

TEST_F(EditionTrailPicture, TrailsOfEveryKindByTheEditionsLineRules)
{
    ASSERT_NO_FATAL_FAILURE(Draw());
    for (size_t row = 0; row < Rows().size(); ++row) {
        const TrailRow& r = Rows()[row];
        SCOPED_TRACE(r.name);
        const std::set<uint16_t> met = ColoursAlong(row);
        // The edition picks the set: the red ski run is expected in red when kHiking is false and
        // in grey when it is true. This is a copy, so the table keeps its white.
        std::set<uint16_t> wanted = r.strokes[kHiking ? 1 : 0];
        wanted.erase(kWhite);   // white dashes on paper show as gaps
        // A mismatch does not stop the loop, so one run reports each failing row and still
        // compares the picture.
        EXPECT_EQ(met, wanted);
    }
    fe_CompareWithReference(ViewPicture(), EditionReferenceDir(), "trails-failures", EditionName() + "_trails");
}

} // namespace
