// The chart mode: the mode a chart type sets and the fit of a mode, the
// first chart's type read from the card (an unknown type byte included), the
// chart-mode window and what a new chart set does by the chart-mode status.
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/info/wm_ldcha.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_init.h"
#include "frontend/tests/reference_compare.h"

#include "chart/ch2_record.h"
#include "chart/cha.h"
#include "chart/cha_load.h"
#include "chart/chart_status.h"
#include "chart/popup/chart_popups.h"
#include "chart/popup/obj_info.h"
#include "tools/chartwriter/chartwriter.h"
#include "ui/cl_lang.h"
#include "ui/win_choicelist.h"
#include "ui/win_dispatch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Takes the chart mode from its rule table up to the pixels of its window. The first test calls
// the rule functions with plain numbers. The ChartModeTest cases work on the shared db record,
// whose chartMode, status, previousStatus and optEvent the front-end calls read and change. That
// fixture starts with no chart counted as loaded, so a case that depends on a chart's type first
// calls LoadCharts with a type byte. The last fixture needs no charts: it draws the window and
// compares the sandbox's frame buffer with stored pictures.
TEST(ChartModeRules, ModeAndFitByType)
{
    // The chart engine reports 1, 6 or 7, 0 on a failed read; 2 and 3 are
    // the kinds the front end knows besides 1.
    struct Case {
        int32_t type;
        int32_t mode;        // set by the check, 0: the user chooses
        int32_t statusSea;   // the fit of mode 1
        int32_t statusLand;  // the fit of mode 2
    };
    // Types 6, 7 and 0 answer 1 for both modes although the check sets mode 2, so a fit of 1 does
    // not mean that the check would choose that mode. Types 1 and 2 mirror each other: {1, 1, 1,
    // 2} sets mode 1 and gives 2 for the other mode, {2, 2, 2, 1} the reverse. Type 3 sets no mode
    // and answers 3 for either.
    const Case cases[] = {
        {1, 1, 1, 2}, {6, 2, 1, 1}, {7, 2, 1, 1}, {0, 2, 1, 1}, {2, 2, 2, 1}, {3, 0, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fe_ChartModeForType(c.type), c.mode) << c.type;
        EXPECT_EQ(fe_ChartModeStatusFor(FE_CHART_MODE_SEA, c.type), c.statusSea) << c.type;
        EXPECT_EQ(fe_ChartModeStatusFor(FE_CHART_MODE_LAND, c.type), c.statusLand) << c.type;
    }
}

// The maps the view found go at the end with the charts (WithCharts).
class ChartModeTest : public WithCharts<StatusTest> {
protected:
    void SetUp() override
    {
        // The root_ and db members come from the base fixture, so it has to run before anything
        // here uses them.
        StatusTest::SetUp();
        // The chart pop-ups and the first view, as the start-up makes them.
        ASSERT_EQ(ObjInfo_Init(), KTX_SUCCESS);
        ASSERT_EQ(Details_Init(), KTX_SUCCESS);
        ASSERT_EQ(AbbrvStingWin_Init(), KTX_SUCCESS);
        ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
        ASSERT_EQ(Ports_PopUPWin_Init(), KTX_SUCCESS);
        ASSERT_EQ(sandbox_WriteCharts(root_), "");
        float range = 0.0f;
        // Raised before cha_InitView, so that TearDown still closes the chart file when the
        // assertion on that call ends SetUp early. An assertion that fails further up leaves it
        // false and the closing is skipped.
        chartsLoaded_ = true;
        ASSERT_EQ(cha_InitView(512, 512, &range), KTX_SUCCESS);
        db->chartRange = range;
        // The cases start in PLAN, reached from a dialog, and in LAND. A case that expects LAND as
        // the result of a check sets SEA first, since otherwise it would pass without the check
        // doing anything.
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_DIALOG;
        db->chartMode = FE_CHART_MODE_LAND;
    }
    void TearDown() override
    {
        if (chartsLoaded_) {
            // The chart file is closed with the chart-file semaphore held, as it is held for
            // loading in LoadCharts.
            Obtain_Semaphore(KTX_SEM_CF_SEM, -1);
            cha_CloseChartFile();
            Release_Semaphore(KTX_SEM_CF_SEM);
            NumOfLoadedCharts = 0;
        }
        WithCharts<StatusTest>::TearDown();
    }

    // The sandbox's charts with the base chart's type byte given, loaded
    // as the start-up and a card check load them.
    void LoadCharts(uint8_t baseKind)
    {
        // Only the type byte differs from the chart writer's base chart, so what a case sees comes
        // from that byte alone. The file is written before cfa_Init and the card check, so that
        // they meet the new chart.
        chartwriter::ChartPlan base = chartwriter::BaseChart();
        base.info.kind = baseKind;
        ASSERT_TRUE(chartwriter::WriteFile(Path("/mnt/NAND/dedaz.qx2"), chartwriter::BuildChart(base)));
        ASSERT_EQ(cfa_Init(), KTX_SUCCESS);
        int32_t card = 0;
        cfa_CheckStatus(0, &card);
        float range = 0.0f;
        ASSERT_EQ(cha_InitView(512, 512, &range), KTX_SUCCESS);
        ASSERT_EQ(Obtain_Semaphore(KTX_SEM_CF_SEM, -1), KTX_SUCCESS);
        fe_LoadAllCharts(db);
        // Released before the count is asserted: a failed assertion returns from here at once and
        // would otherwise leave the semaphore held.
        Release_Semaphore(KTX_SEM_CF_SEM);
        ASSERT_GT(fe_GetNumLoadedCharts(), 0);
    }

    // The element chosen in the window's list, 0 for SEA and 1 for LAND. The status of the call is
    // dropped; if nothing is written the answer stays -1, which matches neither expected value.
    static int32_t Element()
    {
        int32_t element = -1;
        WN_CLGetElem(&SetChartModeWD, 0, &element, nullptr);
        return element;
    }

    // Tells TearDown whether SetUp got as far as making the view.
    bool chartsLoaded_ = false;
};

// Without charts the two entry points differ. fe_ProcessNewChartEvent goes by the chart-mode
// status, which says that the mode fits, and leaves LAND alone; fe_CheckChartType sets a mode even
// so and turns LAND into SEA.
TEST_F(ChartModeTest, WithoutChartsTheModeIsKept)
{
    ASSERT_EQ(fe_GetNumLoadedCharts(), 0);
    int32_t status = 0;
    ASSERT_EQ(fe_GetChartModeStatus(db, &status), KTX_SUCCESS);
    EXPECT_EQ(status, FE_CHART_MODE_FITS);
    ASSERT_EQ(fe_ProcessNewChartEvent(db), KTX_SUCCESS);
    EXPECT_EQ(db->chartMode, FE_CHART_MODE_LAND);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    // The first check takes no chart as the first kind.
    int32_t ask = -1;
    ASSERT_EQ(fe_CheckChartType(db, &ask), KTX_SUCCESS);
    EXPECT_EQ(ask, 0);
    EXPECT_EQ(db->chartMode, FE_CHART_MODE_SEA);
}

TEST_F(ChartModeTest, TheFirstChartsTypeSetsTheMode)
{
    LoadCharts(CH2_KIND_BYTE_80);
    int32_t type = 0;
    ASSERT_EQ(fe_ReadFirstChartType(&type), KTX_SUCCESS);
    EXPECT_EQ(type, CH2_KIND_7);
    // SetUp leaves LAND, which is also the mode type 7 sets, so the mode is turned to SEA to make
    // the change visible.
    db->chartMode = FE_CHART_MODE_SEA;
    int32_t ask = -1;
    ASSERT_EQ(fe_CheckChartType(db, &ask), KTX_SUCCESS);
    EXPECT_EQ(ask, 0);
    EXPECT_EQ(db->chartMode, FE_CHART_MODE_LAND);
}

TEST_F(ChartModeTest, AnUnknownTypeByteCountsAsAFailedRead)
{
    LoadCharts(0x40);
    int32_t kind = -1;
    ASSERT_EQ(ch2_GetChartType(0, &kind), CH2_UNKNOWN_CHART_KIND) << "the chart engine's answer";

    int32_t type = -1;
    ASSERT_EQ(fe_ReadFirstChartType(&type), KTX_SUCCESS);
    // The unknown byte is no error at this level: the call succeeds and hands out type 0, which
    // the rules turn into mode 2 with a fit for either mode.
    EXPECT_EQ(type, 0);
    int32_t ask = -1;
    db->chartMode = FE_CHART_MODE_SEA;
    ASSERT_EQ(fe_CheckChartType(db, &ask), KTX_SUCCESS);
    EXPECT_EQ(ask, 0);
    EXPECT_EQ(db->chartMode, FE_CHART_MODE_LAND);
    int32_t status = 0;
    ASSERT_EQ(fe_GetChartModeStatus(db, &status), KTX_SUCCESS);
    EXPECT_EQ(status, FE_CHART_MODE_FITS);
    // A chart change with it goes on.
    EXPECT_FALSE(ktx_IsFatal(fe_ProcessNewChartEvent(db)));
    EXPECT_EQ(db->chartMode, FE_CHART_MODE_LAND);
}

TEST_F(ChartModeTest, TheWindowTogglesTheModeAndLeavesToTheChartStatus)
{
    db->chartMode = FE_CHART_MODE_SEA;
    // Copied before status is overwritten, because leaving the window returns to previousStatus.
    // In the other order it would hold DIALOG.
    db->previousStatus = db->status;
    db->status = FE_ST_DIALOG;
    ASSERT_EQ(fe_OpenSetChartModeWindow(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_CHART_MODE);
    EXPECT_EQ(db->optEvent.itemKind, FE_ITEMS_CHART_MODE);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    EXPECT_EQ(db->optEvent.itemCount, 1);
    // Opening already toggles the mode once, from SEA to LAND, before any move.
    EXPECT_EQ(db->chartMode, FE_CHART_MODE_LAND);
    EXPECT_EQ(Element(), 1);
    // Three moves from LAND give SEA, LAND, SEA, so the toggle is seen in both directions. Ending
    // on SEA also lets the check after the leave tell the user's choice from the mode set by
    // opening.
    for (int32_t mode : {FE_CHART_MODE_SEA, FE_CHART_MODE_LAND, FE_CHART_MODE_SEA}) {
        db->event = EV_MOVE_FORWARD;
        ASSERT_EQ(fe_ProcessOnDialogStatus(EV_MOVE_FORWARD, db), KTX_SUCCESS);
        EXPECT_EQ(db->chartMode, mode);
        EXPECT_EQ(Element(), mode == FE_CHART_MODE_LAND ? 1 : 0);
        EXPECT_EQ(db->event, EV_NONE);
    }
    db->event = EV_LEAVE;
    ASSERT_EQ(fe_ProcessOnDialogStatus(EV_LEAVE, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(db->chartMode, FE_CHART_MODE_SEA);

    // Leaving into a status other than PLAN and NAV is refused.
    db->previousStatus = FE_ST_STARTUP;
    db->status = FE_ST_DIALOG;
    ASSERT_EQ(fe_OpenSetChartModeWindow(db), KTX_SUCCESS);
    EXPECT_EQ(fe_ProcessLeaveSetChartModeEvent(db), FE_ERR_DIALOG_ID);
}

TEST_F(ChartModeTest, ChartsOfBothKindsOpenTheWindowEveryTime)
{
    // The second round shows that a mode chosen in the first does not keep the window from opening
    // again.
    for (int round = 0; round < 2; ++round) {
        db->status = FE_ST_PLAN;
        db->optEvent.dialogId = FE_DIALOG_NONE;
        db->chartMode = FE_CHART_MODE_SEA;   // chosen before
        ASSERT_EQ(fe_ApplyNewChartModeStatus(db, FE_CHART_MODE_ASK), KTX_SUCCESS);
        EXPECT_EQ(db->status, FE_ST_DIALOG) << round;
        EXPECT_EQ(db->previousStatus, FE_ST_PLAN) << round;
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_CHART_MODE) << round;
        ASSERT_EQ(fe_ProcessLeaveSetChartModeEvent(db), KTX_SUCCESS);
        EXPECT_EQ(db->status, FE_ST_PLAN);
    }
}

TEST_F(ChartModeTest, ANewChartSetByTheChartModeStatus)
{
    struct Case {
        const char* what;
        int32_t status;      // before
        int32_t previous;
        int32_t dialog;
        int32_t modeStatus;
        int32_t statusAfter;
        int32_t dialogAfter;
        int32_t modeAfter;
    };
    // A misfit flips the mode and leaves the status as it was; a fit keeps the mode. The fit rows
    // for the chart-mode and load-chart windows go back to the previous status, while the load
    // confirmation stays in DIALOG and only changes the dialog. In the second row dialog 8 becomes
    // the goto menu, with LAND turned to SEA.
    const Case cases[] = {
        {"a misfit flips the mode", FE_ST_NAV, FE_ST_DIALOG, FE_DIALOG_NONE, FE_CHART_MODE_MISFITS, FE_ST_NAV,
         FE_DIALOG_NONE, FE_CHART_MODE_SEA},
        {"a misfit reopens the goto menu over the latitude/longitude window", FE_ST_DIALOG, FE_ST_PLAN, 8,
         FE_CHART_MODE_MISFITS, FE_ST_DIALOG, FE_DIALOG_GOTO_MENU, FE_CHART_MODE_SEA},
        {"a fit closes the chart-mode window", FE_ST_DIALOG, FE_ST_NAV, FE_DIALOG_CHART_MODE, FE_CHART_MODE_FITS,
         FE_ST_NAV, FE_DIALOG_NONE, FE_CHART_MODE_LAND},
        {"a fit closes the load-chart window", FE_ST_DIALOG, FE_ST_PLAN, FE_DIALOG_LOAD_CHART, FE_CHART_MODE_FITS,
         FE_ST_PLAN, FE_DIALOG_NONE, FE_CHART_MODE_LAND},
        {"a fit aborts the load-chart confirmation", FE_ST_DIALOG, FE_ST_PLAN, FE_DIALOG_LOAD_CONFIRM,
         FE_CHART_MODE_FITS, FE_ST_DIALOG, FE_DIALOG_SETUP_OTHERS, FE_CHART_MODE_LAND},
    };
    ListCharts(1);
    for (const Case& c : cases) {
        // This row closes a window that has to be open first; the other rows only set the dialog
        // id.
        if (c.dialog == FE_DIALOG_LOAD_CHART) {
            ASSERT_EQ(wm_LDCHA_Open(db), KTX_SUCCESS) << c.what;
        }
        db->status = c.status;
        db->previousStatus = c.previous;
        db->optEvent = FeOptEvent{c.dialog, 0, 0, 0, 0, 0};
        db->chartMode = FE_CHART_MODE_LAND;
        ASSERT_EQ(fe_ApplyNewChartModeStatus(db, c.modeStatus), KTX_SUCCESS) << c.what;
        EXPECT_EQ(db->status, c.statusAfter) << c.what;
        EXPECT_EQ(db->optEvent.dialogId, c.dialogAfter) << c.what;
        EXPECT_EQ(db->chartMode, c.modeAfter) << c.what;
    }
    // Holds for the last row only, since the loop clears itemIndex before each row. A row added
    // after the load confirmation would change what is read here.
    EXPECT_EQ(db->optEvent.itemIndex, 2) << "the chart information line";
}

// ---- The window on the screen ----

class ChartModeWindowTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeGraphicItems(), KTX_SUCCESS);
        ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    }
    Rgb565Image Screen() const
    {
        Rgb565Image image{240, 320, std::vector<uint16_t>(240 * 320)};
        std::ifstream in(root_ + "/dev/fb", std::ios::binary);
        // The vector counts 16-bit pixels, so 240 * 320 = 76800 of them take 153600 bytes. A
        // missing or short file leaves the remaining pixels 0.
        in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 2));
        return image;
    }
};

TEST_F(ChartModeWindowTest, OpenedDirectlyWithTheIconOfEachMode)
{
    ASSERT_EQ(fe_OpenBkgndWin(&scrfull), KTX_SUCCESS);
    // The icon's window shown above the chart-mode window.
    ASSERT_EQ(WN_WinOpen(&NavaidRoadWD, 88, 200, &scrfull), KTX_SUCCESS);
    ASSERT_EQ(fe_OpenSetChartModeWindow(db), KTX_SUCCESS);
    // The stored picture shows LAND, so the mode that opening has chosen is made certain before
    // its icon is applied.
    ASSERT_EQ(db->chartMode, FE_CHART_MODE_LAND);
    ASSERT_EQ(fe_SetChartModeStatus(db), KTX_SUCCESS);
    const std::string references = std::string(K5_TEST_SOURCE_DIR) + "/../core/tests/reference";
    fe_CompareWithReference(Screen(), references, "chartmode-failures", "chart_mode_window");
    // A move chooses the other mode; applied, its own icon.
    ASSERT_EQ(fe_ProcessSetChartModeMovOptEvent(db), KTX_SUCCESS);
    ASSERT_EQ(db->chartMode, FE_CHART_MODE_SEA);
    ASSERT_EQ(fe_SetChartModeStatus(db), KTX_SUCCESS);
    fe_CompareWithReference(Screen(), references, "chartmode-failures", "chart_mode_window_gps");
    ASSERT_EQ(fe_CloseSetChartModeWindow(db), KTX_SUCCESS);
    // A mode with no icon of its own is refused.
    for (int32_t mode : {0, 3}) {
        db->chartMode = mode;
        EXPECT_EQ(fe_SetChartModeStatus(db), FE_ERR_CHART_MODE) << mode;
    }
    db->chartMode = FE_CHART_MODE_LAND;
}

} // namespace
