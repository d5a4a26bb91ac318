// The chart view's overlays as the front end draws them: the map outlines
// of the loaded maps and the north arrow over a drawn chart, composed onto
// the screen.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/tests/reference_compare.h"

#include "chart/cdt.h"
#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>
#include <fcntl.h>

namespace {

constexpr ChartSlot kSlot = 1;
constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;   // metres a stored pixel
constexpr uint32_t kSide = 2048;
constexpr int32_t kView = 512;

int32_t Metres(int32_t origin, int stored) { return origin + stored * kStored; }

class ChartViewOverlays : public FrontEndTest {
protected:
    void TearDown() override
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        ChInfo[kSlot] = drch_cfFile[kSlot] = CHA_CLOSED;
        ch2_ClearMapDirectory(&QX2MapDirectory);
        FrontEndTest::TearDown();
    }

    // A chart of a large map and, inside the view, a smaller one; the large
    // map viewed 512 x 512 at its centre.
    void LoadTwoMaps()
    {
        chartwriter::ChartPlan plan;
        const int32_t x1 = kX0 + int32_t{kSide} * kStored, y1 = kY0 + int32_t{kSide} * kStored;
        plan.maps.push_back(chartwriter::Map(kX0, kY0, x1, y1, kSide, kSide));
        plan.maps.push_back(chartwriter::Map(Metres(kX0, 920), Metres(kY0, 920), Metres(kX0, 1100), Metres(kY0, 1120),
                                             180, 200));
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/VIEW.qx2";
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        chartwriter::WriteFile(root_ + path, chartwriter::BuildChart(plan));
        // Both readers' handles: the front-end thread is not named here.
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        ASSERT_GE(ChInfo[kSlot], 0);
        ch2_ClearMapDirectory(&QX2MapDirectory);
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count), KTX_SUCCESS);
        ASSERT_EQ(count, 2);
        ctk2r_InitMapContext(&QX2MapContext, kView, kView);
        ch2_SetMapHeader(&QX2MapContext, &QX2MapDirectory.maps[0]);
        ch2_CalcMapZoom(&QX2MapContext, 14, kView, kView);
        const ChPixel centre = {int32_t{kSide / 2} << CH2_STORED_PIXEL_SHIFT, int32_t{kSide / 2} << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(&QX2MapContext, &centre, 0, &centred);
        ch2_CalcChartView(&QX2MapContext);
    }
};

// The chart the draw task would leave in the public area: sea and land.
void DrawPublicChart()
{
    GrContext chart{};
    gr_InitGC(&chart, kView, kView, PublicChartAreaVS);
    gr_SetGMode(&chart, 0);
    gr_SetColor(&chart, 0x9EDF);
    gr_DrawRectangle(&chart, 0, 0, kView, kView);
    gr_SetColor(&chart, 0xF7BE);
    gr_DrawRectangle(&chart, 0, 0, 200, kView);
}

} // namespace

TEST_F(ChartViewOverlays, MapOutlinesAndTheNorthArrowOverTheChart)
{
    LoadTwoMaps();
    DrawPublicChart();
    // PLAN shows the cursor's coordinate windows after the overlays.
    ASSERT_EQ(WN_WinCreate(&LatitudeWD, &LatitudeInfo), KTX_SUCCESS);
    ASSERT_EQ(WN_WinCreate(&LongitudeWD, &LongitudeInfo), KTX_SUCCESS);
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings)), KTX_SUCCESS);
    ChShuttle shuttle{136, 96, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    // Plan status, maps hidden, the chart turned (north up): the overlays
    // of a redraw without a request.
    db->status = db->previousStatus = FE_ST_PLAN;
    db->displayMaps = 2;
    db->chartOutlineShown = 0;
    RotInfo.on = 1;
    fe_SetChartRotateAngle(0.0);
    int32_t event = 0;
    ASSERT_EQ(cdt_DrawAll(db, &event, 0, 'N'), KTX_SUCCESS);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(db->chartOutlineShown, 1);
    EXPECT_EQ(REDRAW_GetStatus(), CDT_STAGE_TRACK);
    EXPECT_EQ(NorthArrowDescr.state, FE_ARROW_SHOWN);
    ASSERT_EQ(MergeShow(), KTX_SUCCESS);
    fe_CompareWithReference(scr_SurfaceImage(&MergedChRotAreaGC),
                            std::string(K5_TEST_SOURCE_DIR) + "/../core/tests/reference", "merge-failures",
                            "chart_view_overlays");
}
