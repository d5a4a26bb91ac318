// Fixture of the spot search and marker tests: the route tests' sandbox and
// map (10 m a pixel) with the chart window open, an empty marker group, a
// cleared MarkerInfo, and helpers that place markers, route points, icons
// and stations at view pixels.
#pragma once

#include "frontend/features/tests/route_fixture.h"

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "ui/wn_api.h"

#include <cstring>
#include <string>
#include <vector>

class SpotTest : public RouteTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RouteTest::SetUp());
        ASSERT_FALSE(ktx_IsFatal(fe_OpenChartRotateWin()));
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Reset());
    }

    // No marker, route point, icon, station or object; nothing spotted.
    void Reset()
    {
        ASSERT_EQ(fe_DisableItemSelection(db), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(NoRoute());
        ASSERT_EQ(rtm_InitPage(MarkerPage(), RTM_MARKER_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(MarkerPage(), RTM_LINE_MARKERS), KTX_SUCCESS);
        fe_MarkerInfoInit(Info());
        db->legPickTolerance = FE_LEG_PICK_TOLERANCE;
        db->chartMode = 1;
        db->chartRange = 0.5;
        db->spotSearchKind = FE_SPOT_NONE;
        db->selectedItem = 0;
        feTideInfoList = FeTideInfoList{};
        feCurrInfoList = FeCurrInfoList{};
        for (FePortIconList& list : db->portIcons) {
            list.count = 0;
        }
        db->spotObjects.count = 0;
        db->waypointSearchRestart = db->legSearchRestart = db->markerSearchRestart = 0;
        db->fixStatus = FE_FIX_OK;
        db->currentWindowId = FE_PLAN_NONE;
        pc_SetInt(db->settings, PC_OLD_EYES, 1);  // one chart pixel a screen pixel
        AlarmDescr = fe_InitialAlarmDescr;
        Cursor(120, 160);
    }

    // A window's move handler run with a direction, a number of times.
    KtxStatus Move(KtxStatus (*handler)(FrontEndDBase*, FeOptEvent*), int32_t direction, int times = 1)
    {
        KtxStatus result = KTX_SUCCESS;
        for (int i = 0; i < times && result == KTX_SUCCESS; ++i) {
            db->optEvent.direction = direction;
            result = handler(db, &db->optEvent);
        }
        return result;
    }

    static void* MarkerPage() { return KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data; }
    uint8_t* Info() { return db->settings + PC_MARKER_INFO; }
    static bool Raised(int32_t warning) { return AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING; }
    static bool Shown(const WD& frame)
    {
        return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
    }

    // The plan cursor at a view pixel.
    void Cursor(int32_t x, int32_t y)
    {
        ASSERT_NO_FATAL_FAILURE(CursorAt(x, y));
        db->cursor.pixelX = x;
        db->cursor.pixelY = y;
    }

    // A marker appended as the marker functions store one.
    uint32_t Marker(int32_t x, int32_t y, const char* name, int32_t symbol = 1)
    {
        const NvMeterPos at = At(x, y);
        const uint8_t kind = FE_MARKER_KIND, none[3] = {'N', 'N', 'N'};
        const uint16_t attributes = static_cast<uint16_t>(FE_MARKER_PROPERTIES | symbol);
        uint32_t handle = RTM_NO_HANDLE;
        EXPECT_EQ(rtm_SHPH_AppendPoint(MarkerPage(), at.x, at.y, none, none, &kind, &attributes, name, &handle),
                  KTX_SUCCESS);
        if (symbol == FE_MARKER_HOME) {
            fe_markerinfo::setHome(Info(), handle);
        }
        return handle;
    }
    // A route point appended to page 8 without the route editing.
    static uint32_t Point(int32_t x, int32_t y)
    {
        const NvMeterPos at = At(x, y);
        uint32_t handle = RTM_NO_HANDLE;
        EXPECT_EQ(rtm_SHPH_AppendPoint(RoutePage(), at.x, at.y, nullptr, nullptr, nullptr, nullptr, "", &handle),
                  KTX_SUCCESS);
        return handle;
    }
    // A tide station (kind 2 unless given) with its icon at a view pixel.
    static void Tide(int32_t x, int32_t y, double now = 1.0, double high = 2.0, double low = 0.0, uint8_t kind = 2)
    {
        int32_t* s = feTideInfoList.stations[feTideInfoList.count++];
        s[0] = 100 + feTideInfoList.count;
        std::memcpy(reinterpret_cast<uint8_t*>(s) + 4, &kind, 1);
        std::memcpy(s + 2, &now, 8);
        std::memcpy(s + 4, &high, 8);
        std::memcpy(s + 6, &low, 8);
        s[8] = x, s[9] = y;
    }
    static void Current(int32_t x, int32_t y, double direction = 90.0, double speed = 1.5, uint8_t kind = 2)
    {
        int32_t* s = feCurrInfoList.stations[feCurrInfoList.count++];
        s[0] = 200 + feCurrInfoList.count;
        std::memcpy(reinterpret_cast<uint8_t*>(s) + 4, &kind, 1);
        std::memcpy(s + 2, &direction, 8);
        std::memcpy(s + 4, &speed, 8);
        s[6] = x, s[7] = y;
    }
    void Object(int32_t x, int32_t y, const char* name)
    {
        FeSpotObject& o = db->spotObjects.objects[db->spotObjects.count++];
        o = FeSpotObject{x, y, {0, 0}, {}};
        std::memcpy(o.name, name, strnlen(name, FE_SPOT_OBJECT_NAME_BYTES));
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        int16_t n = 0;
        EXPECT_EQ(rtm_GetCountOfLine(MarkerPage(), &n), KTX_SUCCESS);
        for (int16_t i = 0; i < n; ++i) {
            char name[RTM_POINT_NAME_CHARS + 1] = {};
            EXPECT_EQ(rtm_SHSI_GetComment(MarkerPage(), i, name), KTX_SUCCESS);
            names.emplace_back(name);
        }
        return names;
    }
};
