// The marine route legs list and route sub-menu: the four pages of 8 or 4
// legs and their keys over a 9-leg route, the texts of times, fuel and
// bearings, the header's units, the speed-and-fuel strip opened and closed
// with the list, the sub-menu's fourth row "Set Speed" with the speed
// window beside it; pictures of the four pages and of the sub-menu.
#include "editions/marine/fe_routelegs_marine.h"
#include "frontend/features/tests/track_fixture.h"

#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/tests/reference_compare.h"

#include <gtest/gtest.h>

namespace {

using fe_routewin::HeaderText;

// Drives the marine legs list and the route sub-menu by keys over a planned route and checks what
// they hold and what they draw. The fixture plans nine legs and enters the list through the
// sub-menu, as the dialogs lead there. It reads the rows back from the window's pixels, so the
// leg, the page and the drawing are compared together. The key tests are chains: each step starts
// from the state the one before left, so a step cannot be moved or removed alone. The text tests
// call the formatting functions directly.
constexpr uint16_t kOdd = 0xBDF7, kEven = 0xFFFF, kHighlight = 0x0010;

class MarineRoute : public TrackTest {
protected:
    // A failed fatal assertion leaves the test body early, but this still runs, so the windows are
    // closed here and not at the end of each test. They go before the base fixture takes down what
    // it set up.
    void TearDown() override
    {
        fe_CloseRouteCurrentListWin(db);
        fe_CloseGotoConfirmWin(db);
        fe_CloseMainMenuWin(db);
        TrackTest::TearDown();
    }
    // A route of legs + 1 points, planned from the chart.
    void NineLegs()
    {
        // Ten points make nine legs, one more than a page of eight rows holds. Leg 8 therefore
        // stands alone in the last group, on the pages of eight rows and on the page of four.
        ASSERT_NO_FATAL_FAILURE(PlanRoute({{20, 30}, {60, 90}, {120, 60}, {150, 150}, {100, 220}, {60, 300},
                                           {140, 360}, {200, 300}, {220, 200}, {300, 250}}));
    }
    // The legs list opened from the route sub-menu's "Goto WP...".
    void IntoLegs()
    {
        ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
        // Each selection leaves the next dialog in optEvent, which is checked before the next
        // step. The second selection works without a key press because the sub-menu opens on its
        // "Goto" row.
        ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_SUB_MENU);
        ASSERT_EQ(fe_SelectOptOnRouteSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_LEGS);
    }
    // The rows as the page shows them, by the background at the right end of
    // each row's middle: 'h' the highlight, 'o' an odd leg, 'e' an even one
    // (white with text), '.' no row (white, no text).
    static std::string Rows()
    {
        const int32_t page = fe_RouteCurrentListPage();
        const fe_routewin::LegsPage& layout = fe_routewin::legsPageLayout(page);
        const GrContext& gc = RouteCurrentListWD.context;
        // Turns x and y of the list area into window pixels. The y here counts upward from the
        // bottom of the area, 21 pixels above the window's last line, so y 0 reads line height -
        // 22.
        auto at = [&gc](int32_t x, int32_t y) { return gf_GetPixel(&gc, 6 + x, gc.height - 1 - (21 + y)); };
        std::string rows;
        for (int32_t k = 0; k < layout.rows; ++k) {
            // Row k lies k row heights below the first. The last row may reach under the area, so
            // its bottom is held at 0 while its top is computed from the unclamped value.
            const int32_t bottom = std::max(0, layout.firstRowY - layout.rowHeight * k);
            const int32_t top = layout.firstRowY - layout.rowHeight * k + layout.rowHeight;
            const uint16_t c = at(224, (bottom + top) / 2);
            bool text = false;
            // An even leg and an empty row are both white, so a pixel that differs from the
            // background in the first 100 columns decides between them. The scan stops at the
            // first such pixel.
            for (int32_t y = bottom; y < top && !text; ++y) {
                for (int32_t x = 0; x < 100 && !text; ++x) {
                    text = at(x, y) != c;
                }
            }
            // The highlight is tested first, so a highlighted row does not show whether its leg is
            // odd or even. A colour that is none of the three gives '?', which no expected string
            // contains.
            rows += c == kHighlight ? 'h' : c == kOdd ? 'o' : c != kEven ? '?' : text ? 'e' : '.';
        }
        return rows;
    }
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }
    void Picture(const std::string& name)
    {
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        // Codes that are not fatal are accepted here, unlike the calls around it, which must
        // return success.
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        // The windows are refreshed after the chart so that they lie over it, and in this order
        // where they overlap. Windows that are not shown are skipped, so one list serves the legs
        // pages and the sub-menu.
        for (WD* window : {&RouteCurrentListWD, &RouteCurrentHelpWD, &RouteSpeedFuelWD, &MainMenuWD, &RouteMenuWD,
                           &RouteSubMenuWD, &RouteSpeedWD, &RouteFuelWD, &RouteSpeedFuelHelpWD}) {
            if (Shown(*window)) {
                ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
            }
        }
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "marine-route-failures", name);
    }
};

TEST_F(MarineRoute, TheLegsListsKeysOverNineLegs)
{
    // A single waypoint is no leg: neither the list nor its strip opens.
    Point(20, 30);
    // The call reports success although it opens nothing, so the windows themselves are checked.
    ASSERT_EQ(fe_OpenRouteCurrentListWin(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(RouteCurrentListWD));
    EXPECT_FALSE(Shown(RouteSpeedFuelWD));
    // The single waypoint has to go before the nine legs are planned, or it would be part of the
    // route.
    ASSERT_NO_FATAL_FAILURE(NoRoute());
    ASSERT_NO_FATAL_FAILURE(NineLegs());
    ASSERT_NO_FATAL_FAILURE(IntoLegs());
    ASSERT_EQ(db->routeInfo.legs, 9);
    EXPECT_TRUE(Shown(RouteCurrentListWD));
    EXPECT_TRUE(Shown(RouteSpeedFuelWD)) << "the strip below the list";
    EXPECT_EQ(RouteCurrentListInfo.windowInit->y, 62);
    EXPECT_EQ(RouteCurrentListInfo.windowInit->height, 201);
    EXPECT_EQ(Rows(), "hoeoeoeo") << "legs 0-7";

    // Each key from the state the one before left: the highlighted leg, the
    // page and its rows.
    const struct {
        const char* what;
        int32_t key;
        int32_t leg, page;
        const char* rows;
    } keys[] = {
        {"forward a page", 5, 8, 0, "h......."},
        {"forward past the last", 5, 0, 0, "hoeoeoeo"},
        {"back from the first group", 6, 8, 0, "h......."},
        {"back a page", 6, 0, 0, "hoeoeoeo"},
        {"up at leg 0", 1, 0, 0, "hoeoeoeo"},
        {"down to the page's last row", 2, 1, 0, "ehe" "oeoeo"},
        {"left from page 0 wraps to 3", 3, 1, 3, "eheo"},
        {"right from page 3 wraps to 0", 4, 1, 0, "ehe" "oeoeo"},
        {"right to the times", 4, 1, 1, "ehe" "oeoeo"},
        {"right to fuel and bearing", 4, 1, 2, "ehe" "oeoeo"},
    };
    // Keys 1 to 6 are up, down, left, right, a page forward and a page back. Up and down stop at
    // the ends of the route, while left and right go round the four pages and 5 and 6 go round the
    // groups of legs. A jump by group lands on the group's first leg, so 5 from leg 0 gives leg 8.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, k.key), KTX_SUCCESS);
        EXPECT_EQ(fe_RouteCurrentListLeg(), k.leg);
        EXPECT_EQ(fe_RouteCurrentListPage(), k.page);
        EXPECT_EQ(Rows(), k.rows);
    }
    // Down to the page's last row and over its edge onto the next page.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2, 6), KTX_SUCCESS);
    // Six presses from leg 1 give leg 7, the last row of the first group.
    EXPECT_EQ(fe_RouteCurrentListLeg(), 7);
    EXPECT_EQ(Rows(), "eoeoeoeh");
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2), KTX_SUCCESS);
    // Leg 8 is the only leg of the second group, so the other seven rows are empty.
    EXPECT_EQ(Rows(), "h.......");
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 8) << "the last leg stays";
    // Page 2 to page 3 with leg 5: legs 4 to 7; back shows 0 to 7.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 1, 3), KTX_SUCCESS);
    ASSERT_EQ(fe_RouteCurrentListLeg(), 5);
    // Three presses up from leg 8 cross back into the first group, and leg 5 is its sixth row.
    EXPECT_EQ(Rows(), "eoeoeheo");
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 4), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListPage(), 3);
    // With four rows the group of leg 5 is 5 / 4 = 1, which starts at leg 4, so the highlight is
    // on the second row.
    EXPECT_EQ(Rows(), "eheo") << "legs 4-7";
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 5), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 8);
    EXPECT_EQ(Rows(), "h...");
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 6), KTX_SUCCESS);
    // Going back lands on the first leg of the group before, 4, and not on leg 5, where the list
    // stood earlier.
    EXPECT_EQ(fe_RouteCurrentListLeg(), 4);
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 3), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListPage(), 2);
    // Back on eight rows the group is 5 / 8 = 0, so the list starts at leg 0 again and leg 5 stays
    // highlighted.
    EXPECT_EQ(Rows(), "eoeoeheo") << "legs 0-7";

    // Closing takes the strip with the list.
    ASSERT_EQ(fe_CloseRouteCurrentListWin(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(RouteCurrentListWD));
    EXPECT_FALSE(Shown(RouteSpeedFuelWD));
    EXPECT_FALSE(Shown(RouteCurrentHelpWD));
}

TEST_F(MarineRoute, TheTextsOfDistancesTimesFuelBearingsAndPositions)
{
    // The distance loses decimals as it grows: 9.5 has two, 12.3 one and 123.4 none. Fuel is
    // rounded to whole units, so 9.5 shows as 10, and zero fuel shows dashes where a zero distance
    // shows 0.00. Only the limit of 9999 changes the stored value; rounding does not, so 9.5 stays
    // 9.5.
    const struct {
        double value;
        const char* distance;
        const char* fuel;
        double stored;
    } values[] = {
        {12.3, " 12.3", "  12", 12.3},     {123.4, " 123", " 123", 123.4}, {9.5, " 9.50", "  10", 9.5},
        {10000.0, " 9999", "9999", 9999.0}, {0.0, " 0.00", "----", 0.0},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.value);
        char text[16] = {};
        double value = v.value;
        fe_SUB_RouteDistanceText(&value, text);
        EXPECT_STREQ(text, v.distance);
        EXPECT_EQ(value, v.stored);
        // Set again because the distance call works on the same variable and may have cut it to
        // 9999.
        value = v.value;
        ASSERT_EQ(fe_SUB_RouteFuelText(&value, text), KTX_SUCCESS);
        EXPECT_STREQ(text, v.fuel);
        EXPECT_EQ(value, v.stored) << "stored back";
    }
    const struct {
        double bearing;
        const char* text;
    } bearings[] = {
        {359.7, "  0\x7f"}, {359.4, "359\x7f"}, {0.2, "  0\x7f"}, {45.5, " 46\x7f"}, {7.0, "  7\x7f"}};
    // The bearing is rounded before it is wrapped: 359.7 becomes 360 and shows as 0, while 359.4
    // stays 359. The half at 45.5 goes up to 46.
    for (const auto& b : bearings) {
        char text[16] = {};
        ASSERT_EQ(fe_SUB_RouteBearingText(b.bearing, text), KTX_SUCCESS);
        EXPECT_STREQ(text, b.text) << b.bearing;
    }
    char time[16] = {};
    ASSERT_EQ(fe_SUB_RouteTimeText(0.0, time), KTX_SUCCESS);
    EXPECT_STREQ(time, "----");
    ASSERT_EQ(fe_SUB_RouteTimeText(13005.0, time), KTX_SUCCESS);
    char formatted[16] = {};
    ASSERT_EQ(fe_FormatTime(formatted, 13005.0), KTX_SUCCESS);
    // The expected text comes from fe_FormatTime itself, so this checks that a time other than
    // zero passes through unchanged, not what the format looks like.
    EXPECT_STREQ(time, formatted);

    // Positions: whole degrees, and minutes rounding to 60 carry into them.
    const struct {
        double degrees;
        bool latitude;
        const char* text;
    } positions[] = {
        {45.6, true, "045\x7f 36.000N"},      {43.99999999, true, "044\x7f 0.000N"},
        {-10.999995, false, "011\x7f 0.000W"}, {10.2338350, false, "010\x7f 14.030E"},
        {-0.0125, true, "000\x7f 0.750S"},
    };
    // For 43.99999999 the minutes are 59.9999994, which round to 60.000 and so give 44 degrees and
    // 0.000. The letter comes from the sign of the whole value, which is why -0.0125 shows S
    // although its degrees are 0: 0.0125 * 60 = 0.750.
    for (const auto& p : positions) {
        char text[24] = {};
        fe_SUB_RoutePositionText(p.degrees, p.latitude, text);
        EXPECT_STREQ(text, p.text) << p.degrees;
    }
}

TEST_F(MarineRoute, ASpeedOfZeroShowsNoTimesAndNoFuel)
{
    ASSERT_NO_FATAL_FAILURE(NineLegs());
    for (const double speed : {0.0, 8.0}) {
        SCOPED_TRACE(speed);
        pc_SetDouble(db->settings, PC_ROUTE_SPEED, speed);
        pc_SetDouble(db->settings, PC_FUEL_PER_HOUR, 20.0);
        // The times and fuel in routeInfo are derived from the settings, so they have to be
        // computed again after each change of speed.
        ASSERT_EQ(fd_UpdateRouteInfo(db), KTX_SUCCESS);
        for (int32_t leg = 0; leg < db->routeInfo.legs; ++leg) {
            char time[16] = {}, fuel[16] = {};
            ASSERT_EQ(fe_SUB_RouteTimeText(db->routeInfo.totalTime[leg], time), KTX_SUCCESS);
            ASSERT_EQ(fe_SUB_RouteFuelText(&db->routeInfo.fuel[leg], fuel), KTX_SUCCESS);
            // One comparison covers both rounds: dashes are required at speed 0 and forbidden at
            // speed 8.
            EXPECT_EQ(std::string(time) == "----", speed == 0.0) << leg;
            EXPECT_EQ(std::string(fuel) == "----", speed == 0.0) << leg;
        }
    }
}

TEST_F(MarineRoute, TheHeadersUnitsFollowTheSettings)
{
    using fe_routewin::LegsHeaderText;
    const struct {
        size_t field;
        int32_t value;
        HeaderText kind;
        const char* text;
    } cases[] = {
        {PC_MAGVAR, 1, HeaderText::BearingReference, "Mag"},  {PC_MAGVAR, 2, HeaderText::BearingReference, "True"},
        {PC_FUEL_UNIT, 2, HeaderText::FuelUnit, "Gallons"},    {PC_FUEL_UNIT, 1, HeaderText::FuelUnit, "Liters"},
        {0, 1, HeaderText::DistanceUnit, "NM"},                {0, 2, HeaderText::DistanceUnit, "NM"},
        {0, 3, HeaderText::DistanceUnit, "Mi"},                {0, 4, HeaderText::DistanceUnit, "km"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The distance unit is kept for each chart mode and goes through its own setter. The field
        // of those rows is therefore 0 and is not used.
        if (c.kind == HeaderText::DistanceUnit) {
            ASSERT_EQ(fe_SetCurrentDistUnit(db, c.value), KTX_SUCCESS);
        } else {
            pc_SetInt(db->settings, c.field, c.value);
        }
        EXPECT_EQ(fe_routewin::headerText(db, LegsHeaderText{0, 0, 3, c.kind, 0}), c.text);
    }
    // The four pages' headers name their columns.
    const std::vector<std::vector<std::string>> expected = {
        {"Distance", "Partial", "Total", "km"}, {"TIME", "Partial", "Total"},
        {"Fuel", "Liters", "Brg.", "True"},       {"Position"}};
    // The expected headers depend on the last values the loop above set: distance unit 4 for km,
    // fuel unit 1 for Liters and bearing reference 2 for True.
    ASSERT_EQ(fe_routewin::legsLayout.pages, 4);
    for (int32_t page = 0; page < 4; ++page) {
        const fe_routewin::LegsPage& p = fe_routewin::legsLayout.page[page];
        std::vector<std::string> texts;
        for (int32_t i = 0; i < p.headerTexts; ++i) {
            texts.push_back(fe_routewin::headerText(db, p.header[i]));
        }
        EXPECT_EQ(texts, expected[page]) << page;
    }
}

TEST_F(MarineRoute, TheSubMenusFourthRowOpensTheSpeedWindow)
{
    ASSERT_NO_FATAL_FAILURE(NineLegs());
    pc_SetDouble(db->settings, PC_ROUTE_SPEED, 12.5);
    pc_SetDouble(db->settings, PC_FUEL_PER_HOUR, 35.0);
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    // The window ends at 161 + 102 = 263, the same line as the legs list with 62 + 201.
    EXPECT_EQ(RouteSubMenuInfo.windowInit->y, 161);
    EXPECT_EQ(RouteSubMenuInfo.windowInit->height, 102);
    EXPECT_EQ(fe_RouteSubMenuRow(), fe_routewin::kRowGoto);
    const struct {
        const char* what;
        int32_t key;
        int32_t row;
        bool save, speed;
    } moves[] = {
        {"up from the first list to \"Set Speed\"", 1, fe_routewin::kRowSpeed, false, true},
        {"down from \"Set Speed\" to the first list", 2, fe_routewin::kRowGoto, false, false},
        {"down to \"Save\"", 2, fe_routewin::kRowSave, true, false},
        {"up from \"Save\" to the first list", 1, fe_routewin::kRowGoto, false, false},
        {"down to \"Save\" again", 2, fe_routewin::kRowSave, true, false},
        {"down to \"Reverse\"", 2, fe_routewin::kRowReverse, false, false},
        {"down to \"Delete\"", 2, fe_routewin::kRowDelete, false, false},
        {"down to \"Set Speed\"", 2, fe_routewin::kRowSpeed, false, true},
    };
    // The rows form a ring: Goto, Save, Reverse, Delete, Set Speed and back to Goto. The save and
    // speed windows follow the row, so each must also be gone once its row is left.
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, m.key), KTX_SUCCESS);
        EXPECT_EQ(fe_RouteSubMenuRow(), m.row);
        EXPECT_EQ(Shown(RouteSaveWD), m.save);
        EXPECT_EQ(Shown(RouteSpeedWD), m.speed);
    }
    // The last move left the row on "Set Speed", so the picture has the speed window beside the
    // sub-menu, and the selection after it opens that row.
    ASSERT_NO_FATAL_FAILURE(Picture("marine_route_sub_speed"));
    ASSERT_EQ(fe_SelectOptOnRouteSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_SPEED);
}

TEST_F(MarineRoute, PicturesOfTheFourPages)
{
    ASSERT_NO_FATAL_FAILURE(NineLegs());
    // The settings go in before the list opens, so that all four pages are drawn with them.
    pc_SetDouble(db->settings, PC_ROUTE_SPEED, 6.5);
    pc_SetDouble(db->settings, PC_FUEL_PER_HOUR, 35.0);
    pc_SetInt(db->settings, PC_FUEL_UNIT, 2);
    pc_SetInt(db->settings, PC_MAGVAR, 1);
    ASSERT_NO_FATAL_FAILURE(IntoLegs());
    // Leg 3 is in the first group for eight rows and for four, so the highlight stays on the
    // fourth row in all four pictures.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2, 3), KTX_SUCCESS);
    for (const char* name : {"marine_route_legs_distances", "marine_route_legs_times", "marine_route_legs_fuel",
                             "marine_route_legs_positions"}) {
        ASSERT_NO_FATAL_FAILURE(Picture(name));
        // The names are in page order, and each press of key 4 brings the page of the next name.
        // The last press goes round to the first page.
        ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 4), KTX_SUCCESS);
    }
}

} // namespace
