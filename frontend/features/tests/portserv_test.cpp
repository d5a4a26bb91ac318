// The port services of a spotted place: the hint over the chart area, the
// grid of the principal services for its sizes (one to six rows, more
// services than it holds), the moves of its bar, the box of sub-services
// (its size, its place at the screen's edge, more names than it holds), the
// answers of a database that gives nothing or is damaged, and the leave.
#include "frontend/features/tests/nearest_fixture.h"

#include "frontend/features/fe_portserv.h"
#include "frontend/features/fe_portserv_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog.h"

#include "ui/win_label.h"

#include <string>

namespace {

class PortServices : public NearestTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NearestTest::SetUp());
        // The box as no earlier test's toolkit left it: made, never shown.
        ASSERT_EQ(fe_ps::initBox(0, 0, 40, 21), KTX_SUCCESS);
    }
    // The place lists and the box as the start-up leaves them, for the
    // tests that follow in this program: the resort these tests list would
    // stay in the lists, and the box shown would keep the graphics control
    // of its chain of frames.
    void TearDown() override
    {
        EXPECT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
        EXPECT_EQ(fe_ps::initBox(0, 0, 40, 21), KTX_SUCCESS);
        NearestTest::TearDown();
    }
    // Chart 2 with a resort whose services are groups 1..n, service g with
    // subs[g - 1] sub-services (0: the service is an item without any).
    void Resort(const std::vector<int32_t>& subs, const std::string& longName = "")
    {
        ASSERT_EQ(GN_InitServicesList(), KTX_SUCCESS);
        ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
        chartwriter::BpSitePlan site = Site("Grand Hotel", At(100, 100), kSiteResort);
        chartwriter::BluePagesPlan plan = Plan({});
        plan.modes[0].icons.clear();
        auto& tokens = plan.languages[0].tokens;
        // The site's tree lists a service first seen later before one seen
        // earlier: the services are entered last first.
        std::vector<std::vector<uint16_t>> entries(subs.size());
        for (size_t g = 0; g < subs.size(); ++g) {
            std::vector<uint8_t> icon(72, 0);
            for (size_t b = 0; b < icon.size(); ++b) {
                icon[b] = static_cast<uint8_t>(b % 3 == g % 3 ? 0xFF : 0x00);
            }
            plan.modes[0].icons.push_back({static_cast<uint16_t>(g + 1), icon});
            tokens.push_back("Service " + std::to_string(g + 1));
            if (subs[g] == 0) {
                plan.items.push_back({static_cast<uint16_t>(g + 1), static_cast<uint16_t>(tokens.size()), 0});
                entries[g].push_back(static_cast<uint16_t>(plan.items.size()));
                continue;
            }
            plan.groups.push_back({static_cast<uint16_t>(g + 1), static_cast<uint16_t>(tokens.size()), 0});
            const auto group = static_cast<uint16_t>(plan.groups.size());
            for (int32_t j = 0; j < subs[g]; ++j) {
                tokens.push_back(j == 0 && !longName.empty() ? longName : "Sub " + std::to_string(j + 1));
                plan.items.push_back({1, static_cast<uint16_t>(tokens.size()), group});
                entries[g].push_back(static_cast<uint16_t>(plan.items.size()));
            }
        }
        for (auto g = entries.rbegin(); g != entries.rend(); ++g) {
            for (uint16_t item : *g) {
                site.services.push_back({item});
            }
        }
        plan.sites = {site};
        ASSERT_NO_FATAL_FAILURE(Chart(2, plan));
        ASSERT_NO_FATAL_FAILURE(Loaded());
        // The spot search found it among the port icons.
        int32_t codes[2] = {};
        ASSERT_EQ(bp_SmartGetClosestPortCodes(&db->portServicesContext, At(100, 100).x, At(100, 100).y, codes, 1),
                  KTX_SUCCESS);
        db->portIcons[0].count = 1;
        db->portIcons[0].icons[0] = {codes[1], 90, 90};
        db->spotSearchKind = FE_SPOT_PORT;
        db->selectedItem = 0;
    }
    void Open()
    {
        ASSERT_EQ(fe_SetPortServices(db), KTX_SUCCESS);
        ASSERT_EQ(fe_OpenPortServWindow(db), KTX_SUCCESS);
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        db->optEvent.dialogId = FE_DIALOG_PORT_SERVICES;
    }
    void Move(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_PortServMoveOptEvent(db), KTX_SUCCESS);
    }
};

TEST_F(PortServices, TheGridForItsNumberOfServices)
{
    struct Case {
        int32_t services;
        int32_t shown;
        int32_t rows;
        int32_t columns;
        int32_t y;
        int32_t height;
    };
    const Case cases[] = {
        {3, 3, 1, 3, 286, 34},   {7, 7, 1, 7, 286, 34},    {10, 10, 2, 7, 253, 67}, {15, 15, 3, 7, 220, 100},
        {28, 28, 4, 7, 187, 133}, {35, 35, 5, 7, 154, 166}, {36, 36, 6, 7, 121, 199}, {41, 40, 6, 7, 121, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.services);
        ASSERT_NO_FATAL_FAILURE(Resort(std::vector<int32_t>(static_cast<size_t>(c.services), 1)));
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(PortServSelBar.count, c.shown);
        EXPECT_EQ(PortServSelBar.rows, c.rows);
        EXPECT_EQ(PortServSelBar.columns, c.columns);
        EXPECT_EQ(db->optEvent.itemCount, c.shown);
        EXPECT_EQ(Place(PortServObjWD).x, 0);
        EXPECT_EQ(Place(PortServObjWD).y, c.y) << "its top at the screen's top";
        EXPECT_EQ(Size(PortServObjWD).height, c.height);
        EXPECT_TRUE(Shown(ServObjWD));
        EXPECT_EQ(Place(ServObjWD).y + Size(ServObjWD).height, c.y) << "the box right below the grid";
        ASSERT_EQ(fe_ProcessLeavePortServEvent(db), KTX_SUCCESS);
    }
}

TEST_F(PortServices, MovingTheBar)
{
    ASSERT_NO_FATAL_FAILURE(Resort(std::vector<int32_t>(10, 2)));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(PortServSelBar.selected, 0);
    EXPECT_EQ(PortServSelBar.drawn, 1);
    const struct {
        int32_t direction;
        int32_t selected;
    } moves[] = {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {2, 2}, {1, 5}, {1, 8}, {4, 9}, {4, 0}, {3, 9}, {2, 6}};
    for (const auto& m : moves) {
        ASSERT_NO_FATAL_FAILURE(Move(m.direction));
        EXPECT_EQ(PortServSelBar.selected, m.selected) << m.direction;
        EXPECT_EQ(db->portServicesSelection[0], m.selected);
        EXPECT_TRUE(Shown(ServObjWD)) << "the box of the new service";
        EXPECT_EQ(tPos.x, std::min(33 * (m.selected % 7) + (m.selected % 7 != 0 ? 1 : 0), 240 - Size(ServObjWD).width));
    }
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_PORT_SERVICES);
}

TEST_F(PortServices, OneRowLeavesOnUpOrDown)
{
    for (int32_t direction : {1, 2}) {
        SCOPED_TRACE(direction);
        ASSERT_NO_FATAL_FAILURE(Resort(std::vector<int32_t>(7, 1)));
        ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(db->previousWindowId, FE_PLAN_GENERIC);
        EXPECT_EQ(db->currentWindowId, FE_PLAN_NONE) << "the plan window gave way";
        ASSERT_NO_FATAL_FAILURE(Move(4));
        ASSERT_NO_FATAL_FAILURE(Move(direction));
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
        EXPECT_FALSE(Shown(PortServObjWD));
        EXPECT_FALSE(Shown(ServObjWD));
        EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC) << "the plan window that was shown";
    }
}

TEST_F(PortServices, TheBoxOfSubServices)
{
    // Ten services of two rows; service 8 with 21 sub-services.
    std::vector<int32_t> subs(10, 1);
    subs[7] = 21;
    ASSERT_NO_FATAL_FAILURE(Resort(subs));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Size(ServObjWD).width, 6 * (5 + 1) + 8) << "\"Sub 1\": the longest name and one";
    EXPECT_EQ(Size(ServObjWD).height, 13 + 8);
    EXPECT_EQ(tPos.x, 0);
    EXPECT_EQ(tPos.y, 320 - 67 - 21);
    for (int32_t i = 0; i < 7; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(4));
    }
    ASSERT_EQ(PortServSelBar.selected, 7);
    EXPECT_EQ(Size(ServObjWD).height, 18 * 13 + 8) << "as many names as fit below the grid";
    EXPECT_EQ(tPos.y, 320 - 67 - (18 * 13 + 8));
    ASSERT_EQ(fe_ProcessLeavePortServEvent(db), KTX_SUCCESS);

    // One row: twenty of the 21 names.
    ASSERT_NO_FATAL_FAILURE(Resort({1, 1, 1, 1, 1, 1, 21}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Move(3));
    ASSERT_EQ(PortServSelBar.selected, 6);
    EXPECT_EQ(Size(ServObjWD).height, 20 * 13 + 8);
    EXPECT_EQ(tPos.y, 320 - 34 - (20 * 13 + 8));
    ASSERT_EQ(fe_ProcessLeavePortServEvent(db), KTX_SUCCESS);

    // A name of 37 characters in column 6: 236 pixels, moved to end at the
    // screen's edge.
    ASSERT_NO_FATAL_FAILURE(Resort({1, 1, 1, 1, 1, 1, 2}, std::string(37, 'W')));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Move(3));
    EXPECT_EQ(Size(ServObjWD).width, 236);
    EXPECT_EQ(tPos.x, 4);
}

TEST_F(PortServices, WhatTheDatabaseDoesNotGive)
{
    // A service without sub-services first: the grid shows, the windows
    // under it stay.
    ASSERT_NO_FATAL_FAILURE(Resort({0, 2, 2}));
    ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC), KTX_SUCCESS);
    ASSERT_EQ(fe_SetPortServices(db), KTX_SUCCESS);
    EXPECT_EQ(fe_OpenPortServWindow(db), BP_EMPTY_TREE);
    EXPECT_TRUE(Shown(PortServObjWD));
    EXPECT_FALSE(Shown(ServObjWD));
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
    // Moving onto it later keeps the bar there and the box closed.
    db->optEvent.direction = 4;
    ASSERT_EQ(fe_PortServMoveOptEvent(db), KTX_SUCCESS);
    EXPECT_TRUE(Shown(ServObjWD));
    db->optEvent.direction = 3;
    EXPECT_EQ(fe_PortServMoveOptEvent(db), BP_EMPTY_TREE);
    EXPECT_EQ(PortServSelBar.selected, 0);
    EXPECT_FALSE(Shown(ServObjWD));
    ASSERT_EQ(fe_ProcessLeavePortServEvent(db), KTX_SUCCESS);

    // No place spotted, or a damaged database: no grid, never a fatal code.
    db->spotSearchKind = FE_SPOT_NONE;
    EXPECT_EQ(fe_SetPortServices(db), BP_NO_SERVICES);
    db->spotSearchKind = FE_SPOT_PORT;
    db->portServicesContext.items = BPSection{};
    const KtxStatus damaged = fe_SetPortServices(db);
    EXPECT_FALSE(ktx_IsFatal(damaged)) << std::hex << damaged;
    EXPECT_NE(damaged, KTX_SUCCESS);
}

TEST_F(PortServices, EnterInPlanOpensTheGridOrTheWarning)
{
    ASSERT_NO_FATAL_FAILURE(Resort({1, 1, 1}));
    ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC), KTX_SUCCESS);
    db->optEvent.dialogId = FE_DIALOG_PORT_SERVICES;
    ASSERT_EQ(fe_ProcessOnPlanStatus(EV_ACTION, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_TRUE(Shown(PortServObjWD));
    ASSERT_EQ(fe_ProcessLeavePortServEvent(db), KTX_SUCCESS);
    // The same place in a database that cannot give its services.
    db->portServicesContext.headers = BPSection{};
    db->optEvent.dialogId = FE_DIALOG_PORT_SERVICES;
    ASSERT_EQ(fe_ProcessOnPlanStatus(EV_ACTION, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(AlarmDescr.entries[30 - 1].state, FE_ALARM_PENDING) << "warning 30";
    EXPECT_FALSE(Shown(PortServObjWD));
}

TEST_F(PortServices, TheHintOverTheChartArea)
{
    const int32_t y = WN_CHGetChartAreaPosY(&ChRotWin);
    const struct {
        int32_t kind;
        int32_t code;
    } cases[] = {{2, 94}, {3, 253}, {4, 254}, {5, 708}, {6, 709}, {7, 743}, {9, 94}};
    for (const auto& c : cases) {
        ASSERT_EQ(fe_OpenHlpPortServWindow(db, c.kind), KTX_SUCCESS);
        EXPECT_EQ(HlpPortShowed(), 1);
        const auto* label = static_cast<const LabelControl*>(HlpPortWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)][0].control);
        EXPECT_EQ(label->code, c.code) << c.kind;
        EXPECT_EQ(Place(HlpPortWD).y, y);
        EXPECT_EQ(WN_CHGetChartAreaPosY(&ChRotWin), y + 20) << "the chart area gives up 20 pixels";
        ASSERT_EQ(fe_OpenHlpPortServWindow(db, 3), KTX_SUCCESS) << "shown: nothing changes";
        EXPECT_EQ(label->code, c.code);
        ASSERT_EQ(fe_CloseHlpPortServWindow(db, 1), KTX_SUCCESS);
        EXPECT_EQ(HlpPortShowed(), 0);
        EXPECT_EQ(WN_CHGetChartAreaPosY(&ChRotWin), y);
    }
    ASSERT_EQ(fe_CloseHlpPortServWindow(db, 1), KTX_SUCCESS) << "not shown: nothing to do";
    EXPECT_EQ(WN_CHGetChartAreaPosY(&ChRotWin), y);
}

class PortServicesPicture : public PortServices {};

TEST_F(PortServicesPicture, TenServicesWithTheBox)
{
    std::vector<int32_t> subs(10, 2);
    subs[8] = 4;
    ASSERT_NO_FATAL_FAILURE(Resort(subs));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Move(2));
    ASSERT_NO_FATAL_FAILURE(Move(4));
    ASSERT_EQ(PortServSelBar.selected, 8);
    ASSERT_NO_FATAL_FAILURE(Picture("portserv_ten", {&PortServObjWD, &ServObjWD}));
}

} // namespace
