// Fixture of the ship-cursor and plan-cursor tests: the chart window over
// a map of 10 m a pixel, the marks hidden, past the track stage.
#pragma once

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/fe_fixture.h"

#include "chart/cha.h"
#include "ui/wn_api.h"

#include <vector>

namespace {

// Puts the chart area, the marks and a map of known scale into a fixed state, so that a test can
// work out an expected position from a pixel by arithmetic. SetUp resets the globals and the db
// fields the cursor code reads, sets the map context and clears the area. A test then places the
// cursor or the ship, draws or moves it, and looks at single pixels or compares copies of the
// whole area. The placing helpers read the map context when called, so a test that shifts the map
// does so first.
constexpr uint16_t kSea = 0xFFFE;
constexpr uint16_t kShip = 0xE041;
constexpr int32_t kMetresPerPixel = 10;

class Cursors : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_CF_SEM, "CF_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&LatitudeWD, &LatitudeInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&LongitudeWD, &LongitudeInfo), KTX_SUCCESS);
        ShipPos = {0, 0};
        ShipIndex = 0;
        glCoordsWinStatus = 0;
        Abbrv_CursorCounter = 0;
        // Marks are drawn and removed in exclusive or, so the states have to agree with what is on
        // the area: both hidden, and the area cleared below.
        db->cursor.state = db->ship.state = FE_MARK_HIDDEN;
        db->cursor.directionX = db->cursor.directionY = FE_MOVE_NONE;
        db->cursorDirection = 1;
        db->cursorStep = 1;
        db->status = db->previousStatus = FE_ST_PLAN;
        db->currentWindowId = 1;
        db->routeEditPhase = 1;
        REDRAW_SetStatus(REDRAW_PHASE_TRACK);
        UseMapAt(0.0);
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, kSea), KTX_SUCCESS);
    }
    void TearDown() override
    {
        glCoordsWinStatus = 0;
        // Several tests change these two settings, so they are put back while the base fixture is
        // still up.
        pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 2);
        pc_SetInt(db->settings, PC_OLD_EYES, 1);
        FrontEndTest::TearDown();
    }

    // The chart's map context: 10 m a pixel at zoom 0, the view's pixel
    // (0, 0) at the Mercator y of the latitude given.
    void UseMapAt(double latitude)
    {
        MapContext* context = nullptr;
        ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
        // The longitude is fixed, so xMin is the same for every latitude and only yMin moves.
        NvGeoPos geo{latitude, 10.0};
        NvMeterPos metres{};
        ASSERT_EQ(nv_DegrToMeter(&geo, &metres), KTX_SUCCESS);
        context->header.xMin = metres.x;
        context->header.yMin = metres.y;
        context->header.width = context->header.height = 1u << 20;
        context->zoom.zoom = 0;
        context->zoom.metresPerPixelX = context->zoom.metresPerPixelY = kMetresPerPixel;
        // With the origin at 0 the view pixel is simply the distance from the map's corner divided
        // by 10: 1500 m east is pixel 150.
        context->view.originX = context->view.originY = 0;
        context->view.viewMinX = context->view.viewMinY = 0;
        context->view.viewMaxX = context->view.viewMaxY = 1023;
    }
    // Mercator y of a latitude.
    static int32_t MercatorY(double latitude)
    {
        NvGeoPos geo{latitude, 10.0};
        NvMeterPos metres{};
        nv_DegrToMeter(&geo, &metres);
        return metres.y;
    }

    // Tests count y upwards from the bottom row while gf_GetPixel counts from the other end, so y
    // 0 reads row height - 1.
    static uint16_t At(int32_t x, int32_t y) { return gf_GetPixel(&ChRotAreaGC, x, ChRotAreaGC.height - 1 - y); }
    // A copy, so one taken before drawing stays as it was for the comparison afterwards.
    static std::vector<uint32_t> Area() { return {ChRotAreaVS, ChRotAreaVS + 512 * 1024}; }
    // The step is odd, so no two of the 512 rows share a colour even after the 16 bits wrap. Row 0
    // is 0x1234 and row 1 is 0x1605.
    static uint16_t Stripe(int32_t y) { return static_cast<uint16_t>(0x1234 + 977 * y); }
    // A chart area of many colours, so that every exclusive-or shows.
    static void Stripes()
    {
        for (int32_t y = 0; y < 512; ++y) {
            gr_SetColor(&ChRotAreaGC, Stripe(y));
            gr_SetGMode(&ChRotAreaGC, 0);
            gr_SetAbsPenPos(&ChRotAreaGC, 0, y);
            gr_DrawAbsLine(&ChRotAreaGC, 511, y);
        }
    }
    KtxStatus Draw(double course, int32_t x, int32_t y, int32_t mode)
    {
        return fe_DrawShipCursorOnChartArea(db, course, &ChRotWin, WK_CHART_AREA, 0, x, y, mode);
    }
    void PutCursorAt(int32_t x, int32_t y)
    {
        // Sets the map position and the matching degrees but not pixelX and pixelY, which the code
        // under test has to derive. Nothing is drawn.
        db->cursor.x = kMercatorX0() + x * kMetresPerPixel;
        MapContext* context = nullptr;
        fe_GetMapContext(&context, 0);
        db->cursor.y = context->header.yMin + y * kMetresPerPixel;
        NvMeterPos metres{db->cursor.x, db->cursor.y};
        NvGeoPos geo{};
        nv_MeterToDegr(&metres, &geo);
        db->cursor.latitude = geo.lat;
        db->cursor.longitude = geo.lon;
    }
    // The ship's Mercator position at a view pixel of the map context.
    void PutShipAt(int32_t x, int32_t y)
    {
        MapContext* context = nullptr;
        fe_GetMapContext(&context, 0);
        db->ship.x = kMercatorX0() + x * kMetresPerPixel;
        db->ship.y = context->header.yMin + y * kMetresPerPixel;
        db->ship.pixelX = x;
        db->ship.pixelY = y;
    }
    // A function despite its constant-like name: it reads xMin afresh at each call.
    static int32_t kMercatorX0()
    {
        MapContext* context = nullptr;
        fe_GetMapContext(&context, 0);
        return context->header.xMin;
    }
    KtxStatus Move(int32_t direction, int32_t step)
    {
        db->cursorDirection = direction;
        db->cursorStep = step;
        return fe_ProcessCursorMovEvent(db);
    }
};

} // namespace
