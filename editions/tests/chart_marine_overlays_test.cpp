// The marine overlays on the chart window, with the marine edition's stage
// numbers and icon geometry linked in place of the outdoor ones: the one
// port stage (icon corner at the port's own pixel, arrow from the icon's
// centre, ports popup at the icon plus 12 found within 11 pixels), the
// on-screen port list and the goto-nearest icons without outdoor marks.
#include "chart/tests/overlay_fixture.h"

#include "chart/cdt_stage.h"
#include "chart/dam_edition.h"

#include <cstring>
#include <string>

namespace {

class MarineOverlays : public OverlayIcons {
protected:
    void SetUp() override
    {
        OverlayIcons::SetUp();
        db->portServicesContext = ports;
        db->portFlagSummary = 1;
        db->largestSiteRange = 1.0e6;
        cdtNeighbours.status = 4;
        loadingNeighbours.symbolSize = 1;
    }

    // The port stage at the view's range: whether it ran.
    bool PortStage()
    {
        CdtStages stages(db);
        bool ran = false;
        EXPECT_EQ(cdt_DrawPortStages(db, stages, viewRange, &ran), KTX_SUCCESS);
        return ran;
    }

    const FePortIconList& OnScreen() const { return db->portIcons[0]; }
};

TEST_F(MarineOverlays, ObjectKeysWaitForTheMarineNorthArrowStage)
{
    db->status = FE_ST_PLAN;
    db->optEvent.dialogId = 0;
    cdtNeighbours.pending = 1;
    const FeKeyEvent released{0, 2, 0, 0};
    struct Case {
        int32_t status;
        KtxStatus answer;
    } cases[] = {{cdt_Stages.tides, CDT_KEY_NOT_CONSUMED}, {11, CDT_KEY_NOT_CONSUMED}, {12, CDT_KEY_CONSUMED}};
    for (const Case& c : cases) {
        cdtNeighbours.status = c.status;
        ConsumeReleasedKey = 1;
        EXPECT_EQ(cdt_GOI_KeyProcess(db, &released), c.answer) << c.status;
    }
    ConsumeReleasedKey = 0;
}

TEST_F(MarineOverlays, ThePortStageRunsOnceAtStageFiveAndFillsTheOnScreenList)
{
    Port(1, 256, 256, 256, 256, 0x1F, "Marina Chiara");
    Port(2, 300, 300, 300, 300, 0x1F, "Porto Vecchio");
    db->portIcons[1].count = 7;
    ASSERT_TRUE(PortStage());
    EXPECT_EQ(cdtNeighbours.status, 5);
    ASSERT_EQ(OnScreen().count, 2);
    EXPECT_EQ(OnScreen().icons[0].code, 1) << "closest first";
    EXPECT_EQ(db->portIcons[1].count, 7) << "the outdoor lists are not used";
    EXPECT_EQ(bPortsFlag, 0);
    EXPECT_FALSE(PortStage()) << "a status at 5 or above skips the stage";

    struct Case {
        const char* name;
        int32_t flagState;
        double largestRange;
    } hidden[] = {
        {"no port with display flags", 2, 1.0e6},
        {"the view range above the largest site range", 1, viewRange / 2},
    };
    for (const Case& c : hidden) {
        cdtNeighbours.status = 4;
        db->portFlagSummary = c.flagState;
        db->largestSiteRange = c.largestRange;
        db->portIcons[0].count = 5;
        window.Clear(plotting::kPaper);
        ASSERT_TRUE(PortStage()) << c.name;
        EXPECT_EQ(OnScreen().count, 0) << c.name;
        EXPECT_EQ(Ink(0, 0, plotting::kArea - 1, plotting::kArea - 1), 0) << c.name;
    }
}

TEST_F(MarineOverlays, TheIconCornerIsThePortPixelAndTheArrowStartsAtTheIconsCentre)
{
    Port(1, 256, 256, 256, 256);
    ASSERT_TRUE(PortStage());
    ASSERT_EQ(OnScreen().count, 1);
    EXPECT_EQ(OnScreen().icons[0].x, 256) << "no shift of the port pixel";
    EXPECT_EQ(OnScreen().icons[0].y, 256);
    // The mark carries the arrow's colour itself: look around it.
    EXPECT_EQ(Count(kArrow, 200, 200, 255, 320) + Count(kArrow, 277, 200, 320, 320), 0)
        << "an icon at its port has no arrow";
    EXPECT_GT(Ink(256, 256, 276, 276), 0);
    EXPECT_EQ(Ink(240, 240, 254, 254), 0) << "nothing up and left of the port pixel";

    // An icon to the right of its port: the arrow ends at the port pixel
    // itself and starts at the icon's centre, the corner plus 10 (plus 17
    // for the 34 x 34 icon), so that its slope tells the two apart.
    drawNeighbours.ports.clear();
    Port(2, 256, 256, 300, 256);
    struct Case {
        const char* name;
        int32_t symbolSize;
        int32_t centre;
    } cases[] = {{"21 x 21", 1, 10}, {"34 x 34 in large-symbol mode", 2, 17}};
    for (const Case& c : cases) {
        cdtNeighbours.status = 4;
        loadingNeighbours.symbolSize = c.symbolSize;
        window.Clear(plotting::kPaper);
        ASSERT_TRUE(PortStage()) << c.name;
        ASSERT_EQ(OnScreen().count, 1) << c.name;
        EXPECT_EQ(OnScreen().icons[0].x, 300) << c.name;
        EXPECT_GT(Count(kArrow, 256, 254, 262, 260), 0) << c.name << ": the head at the port pixel";
        EXPECT_EQ(Count(kArrow, 240, 240, 250, 250), 0) << c.name << ": not at a shifted pixel";
        // Column 290 of the shaft from (300 + c, 256 + c) to (256, 256).
        const int32_t row = 256 + (290 - 256) * c.centre / (300 + c.centre - 256);
        EXPECT_GT(Count(kArrow, 290, row - 1, 290, row + 1), 0) << c.name;
        const int32_t otherCentre = c.centre == 10 ? 17 : 10;
        const int32_t otherRow = 256 + (290 - 256) * otherCentre / (300 + otherCentre - 256);
        EXPECT_EQ(Count(kArrow, 290, otherRow, 290, otherRow), 0) << c.name;
    }
}

TEST_F(MarineOverlays, ThirtyPortsAtMostAndTheFirstHiddenPortEndsThePass)
{
    const int32_t shown = LowestShownLevel();
    ASSERT_GT(shown, 1);
    for (int32_t i = 0; i < 31; ++i) {
        Port(1 + i, 256 + 8 * (i % 6), 256 + 8 * (i / 6), 256 + 8 * (i % 6), 256 + 8 * (i / 6));
    }
    ASSERT_TRUE(PortStage());
    EXPECT_EQ(OnScreen().count, DAM_CLOSEST_PORTS) << "the 31st closest port is never drawn";

    drawNeighbours.ports.clear();
    Port(1, 256, 256, 256, 256);
    Port(2, 270, 256, 270, 256, uint16_t(shown - 1));
    Port(3, 290, 256, 290, 256);
    cdtNeighbours.status = 4;
    ASSERT_TRUE(PortStage());
    ASSERT_EQ(OnScreen().count, 1) << "the pass ends at the first port hidden at the range";
    EXPECT_EQ(OnScreen().icons[0].code, 1);

    // A port the chart's table cannot answer for ends the pass, not the
    // redraw: the ports before it stay in the list.
    drawNeighbours.ports.clear();
    Port(1, 256, 256, 256, 256);
    Port(2, 300, 300, 300, 300);
    overlayNeighbours.failingPort = 2;
    overlayNeighbours.readFailure = 0x00010003u;
    cdtNeighbours.status = 4;
    ASSERT_TRUE(PortStage());
    ASSERT_EQ(OnScreen().count, 1);
    EXPECT_EQ(OnScreen().icons[0].code, 1);

    // A name table that refuses the site filter ends the stage with the
    // list emptied, not the redraw.
    overlayNeighbours = OverlayNeighbours{};
    drawNeighbours.filterFailure = 0x0001000Au;
    cdtNeighbours.status = 4;
    window.Clear(plotting::kPaper);
    ASSERT_TRUE(PortStage());
    EXPECT_EQ(OnScreen().count, 0);
    EXPECT_EQ(Ink(0, 0, plotting::kArea - 1, plotting::kArea - 1), 0);
}

TEST_F(MarineOverlays, ThePortsPopupTakesTheIconPlusTwelveAndFindsWithinElevenPixels)
{
    Port(1, 100, 100, 100, 100, 0x1F, "Cala del Faro");
    ASSERT_TRUE(PortStage());
    struct Case {
        int32_t dx, dy;
        int32_t found;
    } cases[] = {{12, 12, 1}, {12 + 11, 12 - 11, 1}, {12 - 11, 12 + 11, 1}, {12 + 12, 12, 0}, {12, 12 - 12, 0}};
    for (const Case& c : cases) {
        int32_t found = -1;
        char name[PORTS_NAME_CHARS + 1];
        Ports_PopUPWin_Search(100 + c.dx, 100 + c.dy, &found, name);
        EXPECT_EQ(found, c.found) << c.dx << ", " << c.dy;
        EXPECT_STREQ(name, c.found ? "Cala del Faro" : "") << c.dx << ", " << c.dy;
    }

    // 101 names: the popup list keeps 100, the latest found first.
    Ports_PopUpWinInitializeArray();
    for (int32_t i = 0; i < 101; ++i) {
        const std::string name = "Port " + std::to_string(i);
        Ports_PopUpWinCollect(10, 10, name.c_str());
    }
    EXPECT_EQ(ucPortsCounter, PORTS_POPUP_ENTRIES);
    int32_t found = 0;
    char name[PORTS_NAME_CHARS + 1];
    Ports_PopUPWin_Search(22, 22, &found, name);
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(name, "Port 99");
}

TEST_F(MarineOverlays, SearchResultsAreDrawnAtTheirPointAndOutdoorKindsAsServices)
{
    std::memset(db->gnSearch.serviceIcon + 8, 0xF0, 72);   // a service icon of stripes
    cdtNeighbours.status = cdt_Stages.track;
    struct Case {
        int32_t kind;
        DaBitmap icon;
        const char* prepared;
    } cases[] = {
        {DAM_SEARCH_PORTS, {DAM_TABLE_MARK, 0, 1, 1}, "recolour 13 5"},
        {DAM_SEARCH_KIND_A, {DAM_TABLE_SERVICE, 1, 1, 1}, "expand 4"},
        {DAM_SEARCH_KIND_C, {DAM_TABLE_SERVICE, 1, 1, 1}, "expand 4"},
    };
    for (const Case& c : cases) {
        cdtNeighbours.calls.clear();
        FeGNSearch& search = db->gnSearch;
        search.mode = 2;
        search.kind = c.kind;
        search.found = 1;
        search.positions[0] = At(150, 150);
        window.Clear(plotting::kPaper);
        ASSERT_EQ(fe_GNDrawServiceIcons(db), KTX_SUCCESS) << c.kind;
        const std::vector<uint16_t> drawn = Pixels();
        ASSERT_GE(cdtNeighbours.calls.size(), 3u) << c.kind;
        EXPECT_EQ(cdtNeighbours.calls[2], c.prepared) << c.kind;
        // The same bitmap drawn straight with its corner at the point.
        window.Clear(plotting::kPaper);
        DaBitmap icon = c.icon;
        ASSERT_EQ(dam_BeginIcons(&ChRotWin, 0), KTX_SUCCESS);
        ASSERT_EQ(WN_CHDrawBitmap(&ChRotWin, 150, 150, &icon, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(dam_EndIcons(&ChRotWin), KTX_SUCCESS);
        EXPECT_GT(Ink(150, 150, 175, 175), 0) << c.kind;
        EXPECT_TRUE(Pixels() == drawn) << c.kind;
    }
}

} // namespace
