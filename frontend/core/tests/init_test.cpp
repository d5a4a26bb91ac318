// The front end's start-up on first-boot pages, a damaged language byte,
// the tracking state carried over, and the blue pages of a chart that is
// not loaded.
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/fe_fixture.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_load.h"
#include "chart/cha_read.h"
#include "platform/ktx_sync.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"
#include "ui/cl_lang.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The card charts some tests load go at the end (WithCharts).
class InitTest : public WithCharts<FrontEndTest> {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        sys_Battery_Close();   // the start-up opens it
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_CF_SEM, "CF_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_SEM, "BKP_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
        ASSERT_EQ(sandbox_WriteCharts(root_), "");
    }

    // Loads the sandbox card's charts as a card check does; the chart
    // number of the one named, -1 without it.
    int32_t LoadCardCharts(const std::string& wanted)
    {
        EXPECT_EQ(cfa_Init(), KTX_SUCCESS);
        int32_t card = 0;
        cfa_CheckStatus(0, &card);   // the sandbox's card is seen
        EXPECT_EQ(Obtain_Semaphore(KTX_SEM_CF_SEM, -1), KTX_SUCCESS);
        loaded_ = fe_LoadAllCharts(db);
        Release_Semaphore(KTX_SEM_CF_SEM);
        int32_t found = -1;
        for (int32_t chart = 1; chart <= NumOfLoadedCharts; ++chart) {
            found = std::string(ChartNames[chart]).rfind(wanted, 0) == 0 ? chart : found;
        }
        return found;
    }

    KtxStatus loaded_ = 0;
};

TEST_F(InitTest, FirstStart)
{
    uint8_t* pc = KTXPage_ConstPageID;
    pc[PC_LANGUAGE] = 77;                       // a damaged page
    pc_SetInt(pc, PC_TRACKING, 2);
    pc_SetInt(pc, PC_CHART_ROTATION, PCONST_OFF);
    pc_SetDouble(pc, PC_ROTATION_LIMIT, 8.0);
    pc_SetInt(pc, 208, 1234);
    *db = FrontEndDBase{};
    db->status = FE_ST_PLAN;
    db->statusBarOpen = 1;
    ASSERT_EQ(fe_TaskInitialize(db), KTX_SUCCESS);

    EXPECT_EQ(db->status, FE_ST_VOID);
    EXPECT_EQ(db->previousStatus, FE_ST_VOID);
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->settings, KTXPage_ConstPageID);
    EXPECT_EQ(db->optEvent.dialogId, 1);
    EXPECT_EQ(db->currentWindowId, 1);
    EXPECT_EQ(db->statusBarOpen, 0);
    EXPECT_EQ(db->statusBarMessage, FE_BAR_EMPTY);
    EXPECT_EQ(db->portServicesStatus, 1);
    EXPECT_EQ(db->tideCurrentStatus, 1);
    EXPECT_EQ(db->largestSiteRange, 1.0);
    EXPECT_EQ(db->bluePagesLanguage, 1);
    EXPECT_EQ(db->rangeChanged, 1);
    float range = 0;
    ASSERT_EQ(cha_InitView(fe_chartarea_width, fe_chartarea_height, &range), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(db->chartRange, range) << "the first view's range, rounded";

    EXPECT_EQ(pc[PC_LANGUAGE], 0) << "a language outside 0-10 is taken as English";
    EXPECT_EQ(cl_GetLanguage(), 0);
    EXPECT_EQ(pc[PC_BYTE_148], 4);
    EXPECT_EQ(pc[PC_BYTE_3698], 9);
    EXPECT_EQ(pc_GetInt(pc, PC_TRACKING), 4) << "tracking on becomes pending";
    EXPECT_EQ(pc_GetInt(pc, 208), 0);
    EXPECT_DOUBLE_EQ(pc_GetDouble(pc, PC_ROTATION_LIMIT), 0.5);
    EXPECT_DOUBLE_EQ(pc_GetDouble(pc, PC_ROTATION_LIMIT_EDIT), 0.5);
    EXPECT_EQ(db->cursor.mode, 2);
    EXPECT_EQ(db->ship.state, 1);
    EXPECT_EQ(db->ship.directionY, 3);
    EXPECT_EQ(db->ship.directionX, 5);
    EXPECT_EQ(db->ship.lastWord, 1);
    EXPECT_EQ(db->screenAmplifierState, pc_GetInt(pc, PC_SCREEN_AMPLIFIER) == PCONST_ON ? 1 : 4);

    // Every window was built: the chains are linked.
    EXPECT_EQ(WarningWD.windowControl.width, 240);
    EXPECT_EQ(CalibDataWD.chain2, &ServObjWD);
    EXPECT_EQ(LocTimeWD.chain2, &SetZoomWD);
}

TEST(BluePages, ChartNotLoadedLeavesThemUnavailable)
{
    // A slot that no chart load of an earlier test in this process filled.
    int32_t chart = 7;
    while (chart < CHA_CHARTS && cha_IsChartLoaded(chart)) {
        ++chart;
    }
    ASSERT_LT(chart, CHA_CHARTS);
    static FrontEndDBase record{};
    record.portServicesStatus = record.tideCurrentStatus = 2;
    record.gotoPortLists[1] = {5, 3, {1, 2, 3, 4}};
    EXPECT_EQ(fe_InitBluePages(&record, chart), KTX_SUCCESS);
    EXPECT_EQ(record.portServicesStatus, 1);
    EXPECT_EQ(record.tideCurrentStatus, 1);
    EXPECT_EQ(record.gotoPortLists[1].count, 0);
    EXPECT_EQ(record.gotoPortLists[1].selection, -1);
    EXPECT_EQ(record.gotoPortLists[1].words[3], 0);
    record.portServicesStatus = 2;
    EXPECT_EQ(fe_InitBluePages(&record, -1), KTX_SUCCESS) << "the reset of an unloading";
    EXPECT_EQ(record.portServicesStatus, 1);
}

} // namespace

namespace {

TEST_F(InitTest, BluePagesOfTheCardCharts)
{
    // HARBOUR's ".bp3" becomes a port database of 20 sites (two languages,
    // graphic mode 1); BAY's stays filler that cannot be read, COAST has none.
    // HARBOUR's stations come from the directory inside the chart.
    chartwriter::BluePagesPlan plan = chartwriter::SampleBluePagesPlan(20, 1141227, 5416633);
    plan.storage = chartwriter::BpStorage::kCompanion;
    chartwriter::BluePagesLayout layout;
    ASSERT_TRUE(chartwriter::WriteFile(Path("/mnt/UPDATE/QUILLARE/CHARTS/HARBOUR.bp3"),
                                       chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, &layout)));
    // Language 6 has no blue-pages name: English, and the language word 0.
    pc_SetInt(KTXPage_ConstPageID, PC_LANGUAGE, 6);
    const int32_t harbour = LoadCardCharts("HARBOUR");
    ASSERT_EQ(loaded_, KTX_SUCCESS);
    ASSERT_EQ(NumOfLoadedCharts, 4);
    EXPECT_EQ(db->portServicesStatus, 2) << "carried from HARBOUR";
    int32_t bay = -1;
    for (int32_t chart = 1; chart <= NumOfLoadedCharts; ++chart) {
        bay = std::string(ChartNames[chart]).rfind("BAY", 0) == 0 ? chart : bay;
    }
    ASSERT_GT(harbour, 0);
    ASSERT_GT(bay, 0);
    db->bluePagesLanguage = 1;
    ASSERT_EQ(fe_InitBluePages(db, harbour), KTX_SUCCESS);
    EXPECT_EQ(db->portServicesStatus, 2);
    EXPECT_EQ(db->tideCurrentStatus, 2) << "the directory inside the chart";
    EXPECT_EQ(db->bluePagesLanguage, 0);
    EXPECT_GT(db->largestSiteRange, 0.0);
    EXPECT_GT(db->gotoNearestPortCount + 1, 0);
    EXPECT_TRUE(db->portFlagSummary == 1 || db->portFlagSummary == 2);
    EXPECT_EQ(db->portServicesContext.slot, 150 + harbour);

    // The view's chart: nothing to do while the context belongs to it.
    ASSERT_EQ(fe_initDrawBPContext(db, harbour), KTX_SUCCESS);
    EXPECT_EQ(db->portServicesContext.slot, 150 + harbour);

    // A companion that cannot be read leaves the chart without blue pages.
    ASSERT_EQ(fe_InitBluePages(db, bay), KTX_SUCCESS);
    EXPECT_EQ(db->portServicesStatus, 1);
    EXPECT_EQ(db->tideCurrentStatus, 1);
}


TEST_F(InitTest, ADamagedPortDatabaseNeverHalts)
{
    const int32_t harbour = LoadCardCharts("HARBOUR");
    ASSERT_EQ(loaded_, KTX_SUCCESS);
    ASSERT_GT(harbour, 0);
    using Damage = void (*)(chartwriter::BluePagesPlan&);
    const std::pair<const char*, Damage> damages[] = {
        {"cut short", [](chartwriter::BluePagesPlan& p) { p.truncateAt = 300; }},
        {"too many sections stated", [](chartwriter::BluePagesPlan& p) { p.statedSections = 0xFFFF; }},
        {"sections left out", [](chartwriter::BluePagesPlan& p) { p.omitTypes = {1, 2, 3, 4, 5}; }},
        {"services overrun", [](chartwriter::BluePagesPlan& p) { p.overrunServices = 5000; }},
        {"unterminated name", [](chartwriter::BluePagesPlan& p) { p.unterminatedLastName = true; }},
        {"unsorted coordinates", [](chartwriter::BluePagesPlan& p) { p.unsortedCoordinates = true; }},
    };
    for (const auto& [what, damage] : damages) {
        chartwriter::BluePagesPlan plan = chartwriter::SampleBluePagesPlan(20, 1141227, 5416633);
        plan.storage = chartwriter::BpStorage::kCompanion;
        damage(plan);
        chartwriter::BluePagesLayout layout;
        ASSERT_TRUE(chartwriter::WriteFile(Path("/mnt/UPDATE/QUILLARE/CHARTS/HARBOUR.bp3"),
                                           chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, &layout)));
        CACHE_Reset();
        EXPECT_EQ(fe_InitBluePages(db, harbour), KTX_SUCCESS) << what;
        EXPECT_TRUE(db->portServicesStatus == 1 || db->portServicesStatus == 2) << what;
        if (db->portServicesStatus == 1) {
            EXPECT_EQ(db->tideCurrentStatus, 1) << what;
        }
    }
}

} // namespace
