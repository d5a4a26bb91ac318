// The chart view's overlays as the front end draws them: the map outlines
// of the loaded maps and the north arrow over a drawn chart, composed onto
// the screen; the station and search icons and the popups' placement with
// the large symbols of the settings.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/tests/reference_compare.h"

#include "chart/cdt.h"
#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/dam_icons.h"
#include "chart/drch.h"
#include "chart/popup/chart_popups.h"
#include "chart/popup/mesg_win.h"
#include "chart/xp/xp_utils.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>
#include <fcntl.h>

#include <cmath>
#include <cstring>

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

// ---- With large symbols ----

TEST_F(ChartViewOverlays, AutomaticPopupsStandBesideTheDoubledPointWithLargeSymbols)
{
    LoadTwoMaps();
    ChShuttle shuttle{136, 96, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
    const NvMeterPos point = {Metres(kX0, 900), Metres(kY0, 1050)};
    ChPixel absolute{}, relative{};
    ASSERT_EQ(ch2_MeterToPixel(&QX2MapContext, &point, &absolute), KTX_SUCCESS);
    ASSERT_EQ(ch2_RelativePixels(&QX2MapContext, &absolute, &relative), KTX_SUCCESS);
    XpPoint placed[3]{};
    for (int32_t size : {1, 2}) {
        SCOPED_TRACE(size);
        pc_SetInt(db->settings, PC_OLD_EYES, size);
        XpPoint spot{};
        ASSERT_EQ(Mesg_Win_AutoPlace(&OperationInProgressWin, &ChRotWin, &point, &spot, 1), KTX_SUCCESS);
        EXPECT_EQ(spot.x, relative.x * size);
        EXPECT_EQ(spot.y, relative.y * size);
        XpPoint again{}, expected{};
        ASSERT_EQ(xp_GetBestWinPixelPos(&QX2MapContext, size, &OperationInProgressWin.frame, &ChRotWin, &again, &point,
                                        1, MESG_WIN_PLACEMENT_GAP, &expected),
                  KTX_SUCCESS);
        int32_t x = 0, y = 0;
        ASSERT_EQ(WN_WinGetPos(&OperationInProgressWin.frame, &x, &y, &scrfull), KTX_SUCCESS);
        EXPECT_EQ(x, expected.x);
        EXPECT_EQ(y, expected.y);
        placed[size] = {x, y};
        ASSERT_EQ(Mesg_Win_Close(&OperationInProgressWin), KTX_SUCCESS);
    }
    EXPECT_TRUE(placed[1].x != placed[2].x || placed[1].y != placed[2].y) << "the two sizes place apart";
}

// Pictures in the station slots, which the program leaves to the live
// icons: tides a disc, currents an arrow, the normal ones dark blue and the
// large ones magenta, on the transparent grey.
class StationPictures {
public:
    StationPictures()
    {
        paint(DAM_TABLE_STATION, 18, 12, 4);
        paint(DAM_TABLE_STATION_LARGE, 30, 16, 13);
    }
    ~StationPictures()
    {
        for (int slot : {DAM_TABLE_STATION, DAM_TABLE_STATION_LARGE}) {
            std::memset(fe_BitmapSlots[slot].data, 0, 2 * size_t(fe_BitmapSlots[slot].bytes));
        }
    }

private:
    static void paint(int slot, int side, int rowBytes, uint8_t colour)
    {
        uint8_t* data = fe_BitmapSlots[slot].data;
        const int bytes = fe_BitmapSlots[slot].bytes;
        std::memset(data, 0x77, 2 * size_t(bytes));
        const double c = side / 2.0;
        for (int image = 0; image < 2; ++image) {
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const double dx = x + 0.5 - c, dy = y + 0.5 - c;
                    const bool disc = dx * dx + dy * dy <= c * c / 4;
                    const bool arrow = std::abs(dx) <= (c - 2 - dy) / 2 && dy > -c + 2;
                    if (image == 0 ? disc : arrow) {
                        uint8_t& byte = data[image * bytes + y * rowBytes + x / 2];
                        byte = x % 2 ? uint8_t((byte & 0xF0) | colour) : uint8_t((byte & 0x0F) | colour << 4);
                    }
                }
            }
        }
    }
};

TEST_F(ChartViewOverlays, StationAndSearchIconsOfTheLargeTablesWithLargeSymbols)
{
    LoadTwoMaps();
    DrawPublicChart();
    ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
    const StationPictures pictures;
    // Large symbols switched on: the chart area doubles, as the redraw
    // after the change makes it.
    pc_SetInt(db->settings, PC_OLD_EYES, 2);
    ASSERT_EQ(fe_setChartAreaDim(2), KTX_SUCCESS);
    fe_UpdateRotCharVar(2);
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings)), KTX_SUCCESS);
    ChShuttle shuttle{136, 96, 240, 320, {0, 0}, 0};
    ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
    db->status = db->previousStatus = FE_ST_PLAN;
    db->chartRange = 0.5;
    db->gpsDate = 170626.0;
    TC_FixStat = 4;
    REDRAW_SetStatus(CDT_STAGE_TRACK);
    // Two tide stations and a current station with their labels.
    feTideInfoList = FeTideInfoList{};
    feCurrInfoList = FeCurrInfoList{};
    const TcTideStation tides[] = {{11, DRCH_TREND_RISING, 1.46, 2.0, 0.5, 170, 330},
                                   {12, DRCH_TREND_FALLING, -0.4, 1.0, -0.6, 250, 250}};
    for (const TcTideStation& t : tides) {
        std::memcpy(feTideInfoList.stations[feTideInfoList.count++], &t, sizeof t);
    }
    const TcCurrentStation current{13, DRCH_TREND_RISING, 90.0, 2.3, 160, 150};
    std::memcpy(feCurrInfoList.stations[feCurrInfoList.count++], &current, sizeof current);
    db->gnSearch = FeGNSearch{};
    db->gnSearch.mode = FE_GN_NO_RESULT;
    ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS);
    ASSERT_EQ(fe_DisplayCurrIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS);
    // Then the results of a tide-station search.
    db->gnSearch.mode = 2;
    db->gnSearch.kind = DAM_SEARCH_TIDES;
    db->gnSearch.found = 2;
    db->gnSearch.positions[0] = {Metres(kX0, 880), Metres(kY0, 830)};
    db->gnSearch.positions[1] = {Metres(kX0, 930), Metres(kY0, 900)};
    ASSERT_EQ(fe_GNDrawServiceIcons(db), KTX_SUCCESS);
    // The chart area's overlay under the shuttle, where the icons stand on
    // the sea colour that lets the chart show through.
    const Rgb565Image area = scr_SurfaceImage(&ChRotAreaGC);
    Rgb565Image view{shuttle.width, shuttle.height, {}};
    for (int32_t row = area.height - shuttle.y - shuttle.height; row < area.height - shuttle.y; ++row) {
        const auto first = area.pixels.begin() + row * area.width + shuttle.x;
        view.pixels.insert(view.pixels.end(), first, first + shuttle.width);
    }
    fe_CompareWithReference(view, CoreReferenceDir(), "merge-failures", "overlay_icons_large");
    ASSERT_EQ(fe_setChartAreaDim(1), KTX_SUCCESS);
    fe_UpdateRotCharVar(1);
    feTideInfoList = FeTideInfoList{};
    feCurrInfoList = FeCurrInfoList{};
    db->gnSearch = FeGNSearch{};
}
