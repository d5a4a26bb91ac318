// Fixture of the goto-nearest, port-services and other-services tests: the
// spot tests' sandbox and map (10 m a pixel over the card chart in slot 1),
// PLAN with a fix, and charts in further slots whose port-services
// directories the chart writer writes (inside the chart, or in a companion
// ".bp3" for a premium-line chart), attached as the chart loading attaches
// them.
#pragma once

#include "frontend/features/tests/spot_fixture.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"
#include "frontend/features/gp_places.h"

#include "frontend/core/fe_init.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/tests/reference_compare.h"

#include "chart/cha.h"
#include "chart/cha_read.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Site types of the directory for the place kinds.
constexpr uint16_t kSitePort = 0;
constexpr uint16_t kSiteTide = 17;
constexpr uint16_t kSiteCurrent = 25;
constexpr uint16_t kSiteHut = 33;
constexpr uint16_t kSiteResort = 49;
constexpr uint16_t kSitePark = 57;

class NearestTest : public SpotTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SpotTest::SetUp());
        ASSERT_EQ(GN_InitServicesList(), KTX_SUCCESS);
        ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
        GN_SearchCtx = GnSearchCtx{};
        db->gnSearch = FeGNSearch{};
        db->gnSearch.mode = FE_GN_NO_RESULT;
        db->gotoNearestOrigin = FE_GN_NO_RESULT;
        fe_gn::setBlinkState(fe_gn::kBlinkOff);
        db->portData = 2;
        db->optEvent.dialogId = FE_DIALOG_NONE;
    }

    static chartwriter::BpSitePlan Site(const std::string& name, NvMeterPos at, uint16_t type)
    {
        chartwriter::BpSitePlan site;
        site.name = name;
        site.x = at.x;
        site.y = at.y;
        site.siteType = type;
        return site;
    }

    // A directory of the sites in English, graphic mode 1.
    static chartwriter::BluePagesPlan Plan(const std::vector<chartwriter::BpSitePlan>& sites)
    {
        chartwriter::BluePagesPlan plan;
        plan.languages = {{1, "English", {"Services"}}};
        plan.modes = {{1, 74, {{1, std::vector<uint8_t>(72, 0x5A)}}}};
        plan.sites = sites;
        return plan;
    }

    // Writes chart `chart` with the directory (inside it, or in its
    // companion), opens both and attaches the blue pages.
    void Chart(int32_t chart, chartwriter::BluePagesPlan plan, bool companion = false)
    {
        const std::string name = "/mnt/UPDATE/near" + std::to_string(chart);
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        chartwriter::BluePagesLayout layout;
        if (companion) {
            plan.storage = chartwriter::BpStorage::kCompanion;
            ASSERT_TRUE(chartwriter::WriteFile(Path(name + ".qx2"), chartwriter::BuildChart(chartwriter::ChartPlan{})));
            ASSERT_TRUE(chartwriter::WriteFile(Path(name + ".bp3"),
                                               chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, &layout)));
            OpenSlot(CHA_FAMILY_PORT_DATABASE * CHA_CHARTS + chart, name + ".bp3");
        } else {
            plan.storage = chartwriter::BpStorage::kChart;
            ASSERT_TRUE(chartwriter::WriteFile(Path(name + ".qx2"),
                                               chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, &layout)));
        }
        OpenSlot(chart, name + ".qx2");
        NumOfLoadedCharts = std::max(NumOfLoadedCharts, chart);
        CACHE_Reset();
        ASSERT_EQ(fe_InitBluePages(db, chart), KTX_SUCCESS);
    }

    // What the chart loading does after the last chart.
    void Loaded()
    {
        ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
        ASSERT_EQ(GN_CreateGNWindow(db), KTX_SUCCESS);
    }

    static void OpenSlot(int32_t slot, const std::string& path)
    {
        for (int* handle : {&ChInfo[slot], &drch_cfFile[slot]}) {
            if (*handle >= 0) {
                po_close(*handle);
            }
        }
        ChInfo[slot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[slot] = po_open(path.c_str(), O_RDONLY, 0);
        ASSERT_GE(ChInfo[slot], 0) << path;
    }

    // The column opened by the main menu and the focus put into it, as
    // the main menu's down key does.
    void Enter()
    {
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
        int32_t sub = 0;
        ASSERT_EQ(fe_OpenGotoNearestWindow(db, &sub), KTX_SUCCESS);
        ASSERT_EQ(sub, GN_COLUMN_SHOWN);
        db->optEvent.dialogId = FE_DIALOG_GOTO_NEAREST;
        ASSERT_EQ(fe_GotoNearPlaceSelectBar(db), KTX_SUCCESS);
        ASSERT_EQ(fe_OpenNameServiceWD(db), KTX_SUCCESS);
    }
    void Move(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS);
    }
    // The search of the service of a code from the plan cursor (or the
    // ship in NAV).
    KtxStatus Search(int32_t code)
    {
        db->optEvent.itemIndex = fe_GNFirstServiceOfKind(code);
        return fe_GotoNearestSelectOptEvent(db, &db->optEvent);
    }
    // The screen: the test chart with the route under the windows given, as
    // the chart view composes it.
    void Picture(const std::string& name, std::initializer_list<WD*> windows)
    {
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Overlays());
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        for (WD* window : windows) {
            if (Shown(*window)) {
                ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
            }
        }
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "nearest-picture-failures", name);
    }
    virtual std::string ReferenceDir() const { return std::string(K5_TEST_SOURCE_DIR) + "/../features/tests/reference"; }
    // What a picture draws over the chart before it is composed.
    virtual void Overlays() {}

    static WinPosition Place(WD& frame)
    {
        WinPosition at{};
        EXPECT_EQ(WN_WinGetPos(&frame, &at.x, &at.y, &scrfull), KTX_SUCCESS);
        return at;
    }
    static WinDimension Size(WD& frame)
    {
        WinDimension size{};
        EXPECT_EQ(WN_WinGetDim(&frame, &size), KTX_SUCCESS);
        return size;
    }

    static std::vector<std::string> Found()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < GN_SearchCtx.count; ++i) {
            names.push_back(GN_SearchCtx.results[i].name);
        }
        return names;
    }
    static std::vector<int32_t> Codes()
    {
        std::vector<int32_t> codes;
        for (const GnService& s : GN_ServicesList.services) {
            if (&s - GN_ServicesList.services < GN_ServicesList.entries) {
                codes.push_back(s.code);
            }
        }
        return codes;
    }
};
