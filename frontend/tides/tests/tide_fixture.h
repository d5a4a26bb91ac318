// Fixture of the tide and current windows' tests: the information windows'
// sandbox (PLAN with a fix, the plan window open) whose card chart (slot 1,
// the view's chart) carries the stations of the chart writer's station
// fixture in its port-services directory, the directory bound as the plan
// status binds it, the windows and graphs built as the start-up builds them,
// and the date 15 June 2025 10:30 UTC.
#pragma once

#include "frontend/info/tests/info_fixture.h"

#include "frontend/tides/tca.h"
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_settings.h"

#include "chart/cha_read.h"
#include "platform/nv.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/station_fixtures.h"
#include "ui/win_textfield.h"

#include <fcntl.h>

#include <string>

class TideTest : public InfoTest {
protected:
    static constexpr int32_t kCardSlot = 1;
    static constexpr double kDate = 150625.0;
    static constexpr double kTime = 103000.0;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(WriteStationChart());
        MapContext* context = nullptr;
        ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
        context->header.slot = kCardSlot;
        ASSERT_EQ(fe_initDrawBPContext(db, kCardSlot), KTX_SUCCESS);
        ASSERT_EQ(db->tideCurrentContext.slot, kCardSlot);
        pc_SetInt(db->settings, PC_TIME_REFERENCE, PCONST_OFF);
        pc_SetInt(db->settings, PC_DEPTH_UNIT, 1);
        pc_SetInt(db->settings, PC_SPEED_UNIT, 1);
        db->gpsDate = kDate;
        db->gpsTime = kTime;
        db->fixStatus = db->lastFixStatus = FE_FIX_OK;
        ASSERT_EQ(tca_InitGraph(), KTX_SUCCESS);
        ASSERT_EQ(tca_InitAllObjects(), KTX_SUCCESS);
        TideCurrentIsOpened = 0;
        tca_STATION_SetSiteQual(TCA_TIDE_STATION);
        tca_STATION_SetSiteCode(0);
        tca_STATION_SetDate(0);
        AlarmDescr = fe_InitialAlarmDescr;
    }

    // The card chart again, with the stations' directory in it.
    void WriteStationChart()
    {
        NvMeterPos temperate{}, polar{};
        const NvGeoPos brest{48.38, -4.49}, north{78.22, 15.6};
        ASSERT_EQ(nv_DegrToMeter(&brest, &temperate), KTX_SUCCESS);
        ASSERT_EQ(nv_DegrToMeter(&north, &polar), KTX_SUCCESS);
        port_ = temperate;
        chartwriter::BluePagesPlan plan =
            chartwriter::StationFixturePlan(temperate.x, temperate.y, polar.x, polar.y);
        plan.storage = chartwriter::BpStorage::kChart;
        chartwriter::ChartPlan card;
        card.maps = {chartwriter::Map(0, kCardChartY0, kCardChartSide, kCardChartY0 + kCardChartSide, 4096, 4096)};
        po_close(ChInfo[kCardSlot]);
        po_close(drch_cfFile[kCardSlot]);
        const std::string absolute = "/mnt/UPDATE/view1.qx2";
        ASSERT_TRUE(chartwriter::WriteFile(Path(absolute), chartwriter::BuildBluePagesFile(plan, card, nullptr)));
        ChInfo[kCardSlot] = po_open(absolute.c_str(), O_RDONLY, 0);
        drch_cfFile[kCardSlot] = po_open(absolute.c_str(), O_RDONLY, 0);
        ASSERT_GE(ChInfo[kCardSlot], 0);
        ResetChartIDBuff(kCardSlot);
        ASSERT_EQ(cdt_loadMapDir(kCardSlot), KTX_SUCCESS);
    }

    void TearDown() override
    {
        for (WD* window : {&TideWD, &CurrentWD, &SetDateWD, &hlpSetDateWD}) {
            if (Shown(*window)) {
                EXPECT_FALSE(ktx_IsFatal(WN_WinClose(window, -1, -1, &scrfull)));
            }
        }
        TideCurrentIsOpened = 0;
        InfoTest::TearDown();
    }

    // The station chosen as the spot search chooses it, and its window opened
    // from PLAN as the ENTER key's dialog event opens it.
    void OpenStation(int32_t port, int32_t kind)
    {
        ASSERT_EQ(tca_STATION_SetSiteQual(kind), KTX_SUCCESS);
        ASSERT_EQ(tca_STATION_SetSiteCode(port), KTX_SUCCESS);
        db->selectedStationKind = kind;
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_NAV;
        db->optEvent.dialogId = kind == TCA_TIDE_STATION ? tca::kDialogTide : tca::kDialogCurrent;
        ASSERT_NO_FATAL_FAILURE(Run(EV_ACTION));
    }
    void OpenTide(int32_t port = chartwriter::kFixtureSemidiurnal) { OpenStation(port, TCA_TIDE_STATION); }
    void OpenCurrent(int32_t port) { OpenStation(port, TCA_CURRENT_STATION); }

    // A key of the dialog: a press and its release through the key coding.
    void Key(uint8_t code) { ASSERT_NO_FATAL_FAILURE(Press(code)); }

    static bool Raised(int32_t warning) { return AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING; }
    static void NoWarnings() { AlarmDescr = fe_InitialAlarmDescr; }

    static const TextFieldControl& DateField()
    {
        return *static_cast<const TextFieldControl*>(SetDateWD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][0].control);
    }
    static std::string DateText() { return DateField().text; }

    // The field is shown with its bad value.
    static bool Bad(WD* w, int32_t field) { return Field(w, field).badValue == 1; }

    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../tides/tests/reference"; }
    void TidePicture(const std::string& name)
    {
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "tide-window-failures", name);
    }

    NvMeterPos port_{};
};
