// The icons over the chart picture: ports with their arrows and names, the
// tide and current stations with their labels, and the goto-nearest search
// results, drawn into a chart window over a chart map viewed 512 x 512.
#include "chart/tests/overlay_fixture.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// ---- Ports ----

TEST_F(OverlayIcons, ViewPixelsOfTheTestMapAreTheChartAreasPixels)
{
    // Anchors the pixel numbers used below: At(x, y) gives the Mercator metres of a view pixel,
    // and converting them back must return the same pair. The other tests compare port and station
    // positions given through At with drawn pixels, so if this fails their failures say little.
    WinPosition point{};
    ASSERT_EQ(fe_MercMeterToViewPixel(At(100, 40).x, At(100, 40).y, &point), KTX_SUCCESS);
    EXPECT_EQ(point.x, 100);
    EXPECT_EQ(point.y, 40);
}

// DrawPorts takes the ports in order of distance from the reference point and stops at the first
// that is not shown; it does not skip it and go on. A single hidden port close to the cursor
// therefore empties the picture, even when farther ports could be drawn.
TEST_F(OverlayIcons, PortsAreDrawnClosestFirstUntilTheFirstThatIsNotShown)
{
    const int32_t shown = LowestShownLevel();
    // The cases need shown - 1 to be a hidden level that differs from 0, because level 0 has a row
    // of its own. With shown at 1 the two rows would be the same.
    ASSERT_GT(shown, 1) << "the view range " << viewRange << " leaves no hidden level";
    struct Case {
        const char* name;
        uint16_t closestLevel;
        bool closestInView;
        std::vector<int32_t> drawn;
    } cases[] = {
        {"all shown", uint16_t(shown), true, {1, 2, 3}},
        {"the closest hidden at the range", uint16_t(shown - 1), true, {}},
        {"the closest at level 0", 0, true, {}},
        {"the closest with neither position in the view", uint16_t(shown), false, {}},
    };
    for (const Case& c : cases) {
        drawNeighbours.ports.clear();
        // With the cursor at (256, 256), x = 260 puts port 1 at 4 pixels, port 2 at about 62 and
        // port 3 at about 221, which gives the order 1, 2, 3. x = 700 lies outside the 512-pixel
        // view for both the port and its icon.
        const int32_t x = c.closestInView ? 260 : 700;
        Port(1, x, 256, x, 256, c.closestLevel);
        Port(2, 300, 300, 300, 300, uint16_t(shown));
        Port(3, 100, 100, 100, 100, 31);
        if (!c.closestInView) {
            // Farther than the others from the cursor, so first: move the
            // cursor next to it.
            db->cursor.x = At(690, 256).x;
        }
        ASSERT_EQ(DrawPorts(), KTX_SUCCESS) << c.name;
        std::vector<int32_t> drawn;
        for (int32_t i = 0; i < list.count; ++i) {
            drawn.push_back(list.icons[i].code);
        }
        EXPECT_EQ(drawn, c.drawn) << c.name;
        // Only the last row moves the cursor, and only in x. Putting it back keeps the distances
        // valid for a row added after it.
        db->cursor.x = At(256, 256).x;
    }
}

// Two placements are told apart by whether the icon position equals the port position. If they are
// equal, the icon itself moves by (-10, -10) and no arrow is drawn; if not, the icon stays at its
// given point and only the arrow's end moves.
TEST_F(OverlayIcons, AnIconAtItsPortGetsNoArrowAnOtherIconAnArrowToThePort)
{
    Port(1, 256, 256, 256, 256);
    ASSERT_EQ(DrawPorts(), KTX_SUCCESS);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.icons[0].x, 246) << "the port point moves by (-10, -10)";
    EXPECT_EQ(list.icons[0].y, 246);
    EXPECT_EQ(Count(kArrow, 200, 200, 320, 320), 0);
    EXPECT_GT(Ink(246, 246, 266, 266), 0) << "the icon at the moved point";

    // An icon up and right of its port: the arrow ends at the moved port
    // point, below and left of the icon, and starts inside it.
    drawNeighbours.ports.clear();
    // The port point is (256, 256), so the arrow's head belongs at (246, 246), while the icon
    // point stays at (300, 300).
    Port(2, 256, 256, 300, 300);
    // The icon drawn before would otherwise remain in the window and mix with the pixels counted
    // next.
    window.Clear(plotting::kPaper);
    ASSERT_EQ(DrawPorts(), KTX_SUCCESS);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.icons[0].x, 300);
    EXPECT_EQ(list.icons[0].y, 300);
    EXPECT_GT(Count(kArrow, 246, 246, 252, 252), 0) << "the head at the moved port point";
    EXPECT_GT(Count(kArrow, 270, 270, 290, 290), 0) << "the shaft";
    // The box lies left of and beyond the port in y, where a line from (310, 310) to (246, 246)
    // never passes. Arrow pixels here would mean a wrong direction.
    EXPECT_EQ(Count(kArrow, 200, 320, 240, 400), 0);

    // The arrow starts at the icon's centre: +10 for a 21 x 21 mark, +17
    // for a 34 x 34 one (table 13). Clear icons leave the whole arrow seen.
    std::memset(Bitmap_21x21, 0x77, sizeof Bitmap_21x21);
    // Both sizes are cleared together because the second drawing below switches to the large mark.
    std::memset(Bitmap_34x34, 0x77, sizeof Bitmap_34x34);
    window.Clear(plotting::kPaper);
    ASSERT_EQ(DrawPorts(), KTX_SUCCESS);
    // The icon point 300 + 10 gives a start at 310: the arrow's colour must be found up to there
    // and be gone from 312 on. The gap at 311 leaves room for the width of the line.
    EXPECT_GT(Count(kArrow, 306, 306, 310, 310), 0);
    EXPECT_EQ(Count(kArrow, 312, 312, 320, 320), 0);
    window.Clear(plotting::kPaper);
    // The same port with the large mark: 300 + 17 = 317, so the arrow now reaches into 313 to 317
    // and is absent from 319. A start fixed at +10 would fail here.
    ASSERT_EQ(DrawPorts(DaBitmap{DAM_TABLE_MARK_LARGE, 0, 1, 1}), KTX_SUCCESS);
    EXPECT_GT(Count(kArrow, 313, 313, 317, 317), 0);
    EXPECT_EQ(Count(kArrow, 319, 319, 330, 330), 0);
}

// The reference point decides which port comes first, and a hidden port ends the drawing. Measured
// from the cursor, hidden port 1 is first and nothing is drawn (0); measured from the ship, port 2
// is drawn before port 1 stops the stage. The code of the first icon thus tells which point was
// used.
TEST_F(OverlayIcons, ThePortsReferencePointIsTheShipInNavigationAndAfterItElseTheCursor)
{
    const int32_t shown = LowestShownLevel();
    ASSERT_GT(shown, 1);
    // A hidden port next to the cursor, a shown one next to the ship.
    Port(1, 100, 100, 100, 100, uint16_t(shown - 1));
    Port(2, 400, 400, 400, 400, uint16_t(shown));
    db->cursor.x = At(100, 100).x;
    db->cursor.y = At(100, 100).y;
    db->ship.x = At(400, 400).x;
    db->ship.y = At(400, 400).y;
    struct Case {
        // While a dialog is open the previous status decides: coming from FE_ST_PLAN the cursor
        // counts, coming from FE_ST_NAV or from another FE_ST_DIALOG the ship does.
        int32_t status, previous;
        int32_t drawn;
    } cases[] = {
        {FE_ST_PLAN, FE_ST_PLAN, 0},
        {FE_ST_NAV, FE_ST_PLAN, 2},
        {FE_ST_DIALOG, FE_ST_PLAN, 0},
        {FE_ST_DIALOG, FE_ST_NAV, 2},
        {FE_ST_DIALOG, FE_ST_DIALOG, 2},
    };
    for (const Case& c : cases) {
        db->status = c.status;
        db->previousStatus = c.previous;
        ASSERT_EQ(DrawPorts(), KTX_SUCCESS);
        EXPECT_EQ(list.count > 0 ? list.icons[0].code : 0, c.drawn) << c.status << " from " << c.previous;
    }
}

TEST_F(OverlayIcons, PortNamesReachThePopupCollectionWhileCollecting)
{
    Port(1, 256, 256, 256, 256, 0x1F, "Porto Vecchio");
    Port(2, 300, 250, 320, 270, 0x1F, "Bonifacio");
    ASSERT_EQ(DrawPorts(), KTX_SUCCESS);
    // Set to 1 beforehand, so that the 0 expected below proves the search wrote its result.
    int32_t found = 1;
    char name[PORTS_NAME_CHARS + 1];
    Ports_PopUPWin_Search(256, 256, &found, name);
    EXPECT_EQ(found, 0) << "no collection without bPortsFlag";

    // Names are gathered during the drawing, so setting the flag is not enough: the ports must be
    // drawn again before the search can find them.
    bPortsFlag = 1;
    ASSERT_EQ(DrawPorts(), KTX_SUCCESS);
    // Collected at the icon's centre: the icon point + (10, 10).
    Ports_PopUPWin_Search(256, 256, &found, name);
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(name, "Porto Vecchio");
    // Port 2 has its icon away from the port, so the icon point is not moved: (320, 270) + (10,
    // 10) = (330, 280). For port 1 the shift of -10 and the centre's +10 cancel, which is why it
    // is found at (256, 256).
    Ports_PopUPWin_Search(330, 280, &found, name);
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(name, "Bonifacio");
}

TEST_F(OverlayIcons, AnUnreadablePortTableEndsTheStageWithANonFatalStatus)
{
    Port(1, 256, 256, 256, 256);
    Port(2, 300, 300, 300, 300);
    Port(3, 400, 400, 400, 400);
    // Port 2 is the second closest to the cursor. Port 1 is therefore already in the list when the
    // read fails, and port 3 is not reached.
    overlayNeighbours.failingPort = 2;
    overlayNeighbours.readFailure = 0x00010003u;
    const KtxStatus result = DrawPorts();
    EXPECT_FALSE(ktx_IsFatal(result));
    EXPECT_EQ(result, DAM_PORTS_UNREADABLE);
    ASSERT_EQ(list.count, 1) << "the ports before it stay drawn";
    EXPECT_EQ(list.icons[0].code, 1);

    // A name that cannot be read while collecting ends it likewise.
    overlayNeighbours.failingPort = 1;
    bPortsFlag = 1;
    EXPECT_EQ(DrawPorts(), DAM_PORTS_UNREADABLE);
}

TEST_F(OverlayIcons, NoPortWithoutAMapOrAPortTable)
{
    Port(1, 256, 256, 256, 256);
    ports.slot = -1;
    EXPECT_EQ(DrawPorts(), KTX_SUCCESS);
    EXPECT_EQ(list.count, 0);
    // The slot is put back so that the cleared map header is the only reason left for an empty
    // list.
    ports.slot = kSlot;
    ch2_ClearMapHeader(&QX2MapContext);
    EXPECT_EQ(DrawPorts(), KTX_SUCCESS) << "no map chosen: nothing shown, no halt";
    EXPECT_EQ(list.count, 0);
}

// ---- Tide and current stations ----

TEST_F(OverlayIcons, StationLabelsCarryTheValueInTheUsersUnit)
{
    const DaBitmap tide = overlayNeighbours.tideIcon;
    const DaBitmap current = overlayNeighbours.currentIcon;
    struct Case {
        const char* name;
        bool isTide;
        double value;
        int32_t unit;
        // The sign is kept apart from the whole part because -0.4 has a whole part of 0, which
        // cannot carry it. A decimal of -1 means that none is drawn, unlike 0, which shows "3.0".
        int32_t negative;
        uint32_t whole;
        // Rounding to one decimal comes before the choice of form: 9.96 becomes 10.0 and so loses
        // its decimal. The conversions are 2 m = 6.56 ft, shown 6.6; 15 m = 8.20 fathoms, shown
        // 8.2; 3 knots = 3.45 mph, shown 3.5; 6 knots = 11.1 km/h, shown 11.
        int32_t decimal;
    } cases[] = {
        {"9.96 m rounds to 10 without a decimal", true, 9.96, 1, 0, 10, -1},
        {"-0.4 m", true, -0.4, 1, 1, 0, 4},
        {"2.34 m", true, 2.34, 1, 0, 2, 3},
        {"12.6 m from 10 an integer", true, 12.6, 1, 0, 13, -1},
        {"2 m in feet", true, 2.0, 2, 0, 6, 6},
        {"15 m in fathoms", true, 15.0, 3, 0, 8, 2},
        {"3 knots", false, 3.0, 1, 0, 3, 0},
        {"3 knots in statute miles", false, 3.0, 2, 0, 3, 5},
        {"6 knots in kilometres", false, 6.0, 3, 0, 11, -1},
    };
    for (const Case& c : cases) {
        // Tide and Current add to these lists, so without the reset the stations of earlier rows
        // would be drawn again over the new one.
        feTideInfoList = FeTideInfoList{};
        feCurrInfoList = FeCurrInfoList{};
        // Depths and speeds have separate unit settings. Both are set, as a row uses only the one
        // that belongs to its kind of station.
        neighbours.depthUnit = overlayNeighbours.speedUnit = c.unit;
        const std::vector<uint16_t> expected =
            c.isTide ? Expected(tide, 200, 200, 13, 8, c.negative, c.whole, c.decimal)
                     : Expected(current, 200, 200, 25, 25, c.negative, c.whole, c.decimal);
        if (c.isTide) {
            Tide(7, DRCH_TREND_RISING, c.value, 200, 200);
            ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS) << c.name;
        } else {
            Current(7, DRCH_TREND_RISING, c.value, 200, 200);
            ASSERT_EQ(fe_DisplayCurrIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS) << c.name;
        }
        EXPECT_TRUE(Pixels() == expected) << c.name;
        window.Clear(plotting::kPaper);
    }
    // A unit outside the three used above must end in an error status instead of a label in some
    // default unit.
    neighbours.depthUnit = 7;
    Tide(7, DRCH_TREND_RISING, 1.0, 200, 200);
    EXPECT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch), DAM_BAD_UNIT);
}

// Each row that expects no label breaks one condition only, so a failure names the condition at
// fault. The icon itself is drawn in every row; just the label comes and goes.
TEST_F(OverlayIcons, LabelsOnlyNearWithATrendAYearWithDataAndAFix)
{
    const DaBitmap tide = overlayNeighbours.tideIcon;
    const std::vector<uint16_t> labelled = Expected(tide, 200, 200, 13, 8, 0, 1, 5);
    const std::vector<uint16_t> plain = Expected(tide, 200, 200, 0, 0, 0, kNoLabel, 0);
    struct Case {
        const char* name;
        double range;
        int32_t trend;
        // The date is a number of the form day, month, year with two digits each, and a leading
        // zero of the day is lost: 10138.0 is 01 01 38. The year is the last two digits; 50 still
        // has a label, 51 and 00 have none.
        double date;
        int32_t fix;
        bool label;
    } cases[] = {
        {"range 1.0", 1.0, DRCH_TREND_RISING, 170626.0, 4, true},
        {"range 1.5", 1.5, DRCH_TREND_RISING, 170626.0, 4, false},
        {"no trend", 0.5, DRCH_TREND_NONE, 170626.0, 4, false},
        {"not computed yet", 0.5, DRCH_TREND_NOT_COMPUTED, 170626.0, 4, true},
        {"year 38", 0.5, DRCH_TREND_FALLING, 10138.0, 4, true},
        {"year 50", 0.5, DRCH_TREND_FALLING, 311250.0, 4, true},
        {"year 51", 0.5, DRCH_TREND_FALLING, 10151.0, 4, false},
        {"year 00", 0.5, DRCH_TREND_FALLING, 10100.0, 4, false},
        {"no fix", 0.5, DRCH_TREND_RISING, 170626.0, 6, false},
    };
    for (const Case& c : cases) {
        feTideInfoList = FeTideInfoList{};
        Tide(7, c.trend, 1.5, 200, 200);
        db->chartRange = c.range;
        db->gpsDate = c.date;
        TC_FixStat = c.fix;
        ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS) << c.name;
        EXPECT_TRUE(Pixels() == (c.label ? labelled : plain)) << c.name;
        window.Clear(plotting::kPaper);
    }
}

TEST_F(OverlayIcons, ASearchResultHidesTheCurrentStationAndAllLabels)
{
    Tide(11, DRCH_TREND_RISING, 1.5, 100, 100);
    Tide(12, DRCH_TREND_RISING, 1.5, 300, 100);
    FeGNSearch& search = db->gnSearch;
    search.mode = 2;
    search.found = 2;
    search.portCodes[0] = 11;
    search.portCodes[1] = 12;
    // An index into portCodes, not a station code: 1 selects station 12. Station 11 stays visible,
    // but without the label that its trend and value would otherwise give it.
    search.current = 1;
    const std::vector<uint16_t> onlyTheOther = Expected(overlayNeighbours.tideIcon, 100, 100, 0, 0, 0, kNoLabel, 0);
    ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &search), KTX_SUCCESS);
    EXPECT_TRUE(Pixels() == onlyTheOther) << "the current item not drawn, no label";

    window.Clear(plotting::kPaper);
    // Both stations are still in the tide list, so an empty window shows that the search result
    // decides what is drawn.
    search.found = 0;
    ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &search), KTX_SUCCESS);
    EXPECT_EQ(Ink(0, 0, 511, 511), 0) << "nothing found: no station";

    EXPECT_EQ(fe_DisplayTideIcons(nullptr, &ChRotWin, &search), DAM_NULL_ARGUMENT);
    EXPECT_EQ(fe_DisplayCurrIcons(db, nullptr, &search), DAM_NULL_ARGUMENT);
    EXPECT_EQ(fe_DisplayCurrIcons(db, &ChRotWin, nullptr), DAM_NULL_ARGUMENT);
}

TEST_F(OverlayIcons, StationNamesReachThePopupCollection)
{
    drawNeighbours.ports.push_back(FakePort{});
    // The station's name is looked up by code among the ports, so an entry with the station's code
    // 21 must exist there.
    drawNeighbours.ports.back().code = 21;
    drawNeighbours.ports.back().name = "Ajaccio";
    Tide(21, DRCH_TREND_RISING, 1.0, 150, 150);
    bPortsFlag = 1;
    ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS);
    int32_t found = 0;
    char name[PORTS_NAME_CHARS + 1];
    Ports_PopUPWin_Search(160, 160, &found, name);
    EXPECT_EQ(found, 1);
    EXPECT_STREQ(name, "Ajaccio");
}

// ---- Search results ----

TEST_F(OverlayIcons, SearchResultsAreDrawnByKind)
{
    std::memset(db->gnSearch.serviceIcon + 8, 0xF0, 72);   // a service icon of stripes
    struct Case {
        int32_t kind;
        int32_t size;
        DaBitmap icon;
        // The preparing call stands third in the log, after the two cancel calls. Kinds 32765 and
        // 32766 use their bitmaps as they are and have none.
        const char* prepared;   // the call that prepared it, or ""
    } cases[] = {
        {32761, 1, {12, 0, 1, 1}, "recolour 2 11"},
        {32762, 1, {12, 0, 1, 1}, "recolour 9 1"},
        {32764, 2, {12, 0, 1, 1}, "recolour 12 4"},
        {32765, 1, {16, 0, 1, 1}, ""},
        {32765, 2, {18, 0, 1, 1}, ""},
        {32766, 1, {16, 1, 1, 1}, ""},
        {32767, 1, {12, 0, 1, 1}, "recolour 13 5"},
        {32767, 2, {13, 0, 1, 1}, "recolour 13 5"},
        {140, 1, {7, 1, 1, 1}, "expand 4"},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.kind) + " size " + std::to_string(c.size);
        loadingNeighbours.symbolSize = c.size;
        cdtNeighbours.calls.clear();
        FeGNSearch& search = db->gnSearch;
        search.mode = 2;
        search.kind = c.kind;
        search.found = 2;
        search.positions[0] = At(150, 150);
        // The second result must leave no trace: the comparison below draws one icon only, so a
        // stray mark would make the two pictures differ.
        search.positions[1] = At(900, 150);   // outside the view
        window.Clear(plotting::kPaper);
        ASSERT_EQ(fe_GNDrawServiceIcons(db), KTX_SUCCESS) << name;
        const std::vector<uint16_t> drawn = Pixels();
        std::vector<std::string> calls = cdtNeighbours.calls;
        // Two cancel calls and three closing calls make five. The check has to stop the test here,
        // because the iterators below reach 2 from the front and 3 from the back.
        ASSERT_GE(calls.size(), 5u) << name;
        const std::vector<std::string> cancel(calls.begin(), calls.begin() + 2);
        const std::vector<std::string> place(calls.end() - 3, calls.end());
        EXPECT_EQ(cancel, (std::vector<std::string>{"cancel cursor", "cancel ship"})) << name;
        EXPECT_EQ(place, (std::vector<std::string>{"blink", "place cursor", "place ship"})) << name;
        if (*c.prepared) {
            EXPECT_EQ(calls[2], c.prepared) << name;
        } else {
            EXPECT_EQ(calls.size(), 5u) << name;
        }
        // The same bitmap drawn straight at the point moved by (-10, -10).
        window.Clear(plotting::kPaper);
        DaBitmap icon = c.icon;
        // The direct drawing relies on the bitmap that fe_GNDrawServiceIcons has just recoloured
        // or expanded, so it must come after that call and before the next row prepares another
        // one.
        ASSERT_EQ(dam_BeginIcons(&ChRotWin, 0), KTX_SUCCESS);
        ASSERT_EQ(WN_CHDrawBitmap(&ChRotWin, 140, 140, &icon, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(dam_EndIcons(&ChRotWin), KTX_SUCCESS);
        // Two empty windows would also compare equal, so some ink is required first. The box from
        // 140 to 175 has room for a 34 x 34 icon.
        EXPECT_GT(Ink(140, 140, 175, 175), 0) << name;
        EXPECT_TRUE(Pixels() == drawn) << name;
    }
}

// Either condition alone is enough to leave the screen untouched. The empty call log shows that
// the cursor and the ship are not even taken off the screen, so nothing has to be put back.
TEST_F(OverlayIcons, NoSearchResultsWithoutASearchOrBeforeTheStationStages)
{
    FeGNSearch& search = db->gnSearch;
    search.kind = 32761;
    search.found = 1;
    search.positions[0] = At(150, 150);
    search.mode = FE_GN_NO_RESULT;
    ASSERT_EQ(fe_GNDrawServiceIcons(db), KTX_SUCCESS);
    search.mode = 2;
    cdtNeighbours.status = 6;
    ASSERT_EQ(fe_GNDrawServiceIcons(db), KTX_SUCCESS);
    EXPECT_TRUE(cdtNeighbours.calls.empty());
    EXPECT_EQ(Ink(0, 0, 511, 511), 0);
}

// ---- How it looks ----

TEST_F(OverlayIcons, PortsStationsAndSearchResultsOverAChart)
{
    StartDrawing();
    EXPECT_EQ(DrawAll(), CH2_NO_MORE_LAYERS);
    // The ports are drawn from this shared buffer, so it has to hold the recoloured mark before
    // DrawPorts runs.
    std::memcpy(Bitmap_21x21, dam_MarkSource(5), DAM_MARK_BYTES);
    COL_ChangeBitmapColor(dam_MarkSource(5), Bitmap_21x21, DAM_MARK_BYTES, 13, 5);
    Port(1, 330, 300, 330, 300, 0x1F, "Cala Rossa");
    // Port 2 and port 3 have icons away from their positions and so show arrows in different
    // directions; port 1 shows the plain icon.
    Port(2, 300, 420, 230, 440, 0x1F, "Santa Giulia");
    Port(3, 460, 330, 470, 250, 0x1F, "Tizzano");
    ASSERT_EQ(DrawPorts(), KTX_SUCCESS);
    ASSERT_EQ(list.count, 3);
    // The values cover a label rounded up, 1.46 to 1.5, and a negative one below 1.
    Tide(11, DRCH_TREND_RISING, 1.46, 120, 380);
    Tide(12, DRCH_TREND_FALLING, -0.4, 60, 250);
    Current(13, DRCH_TREND_RISING, 2.3, 150, 120);
    ASSERT_EQ(fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS);
    ASSERT_EQ(fe_DisplayCurrIcons(db, &ChRotWin, &db->gnSearch), KTX_SUCCESS);
    FeGNSearch& search = db->gnSearch;
    search.mode = 2;
    search.kind = 32761;
    search.found = 2;
    search.positions[0] = At(260, 120);
    search.positions[1] = At(360, 160);
    ASSERT_EQ(fe_GNDrawServiceIcons(db), KTX_SUCCESS);

    // The 512 x 512 view: the lower left of the chart area.
    const Rgb565Image area = scr_SurfaceImage(&window.gc);
    Rgb565Image view;
    view.width = view.height = plotting::kView;
    // Image rows run from the top down, so the lower part is the last kView rows, and the first
    // kView pixels of each are its left part. The area must be at least kView wide and high, or
    // the row index would start below 0.
    for (int32_t row = area.height - plotting::kView; row < area.height; ++row) {
        const auto first = area.pixels.begin() + row * area.width;
        view.pixels.insert(view.pixels.end(), first, first + plotting::kView);
    }
    scr_CompareWithReference(view, std::string(K5_TEST_SOURCE_DIR) + "/reference/overlay_icons.png",
                             "overlay_icons");
}

} // namespace
