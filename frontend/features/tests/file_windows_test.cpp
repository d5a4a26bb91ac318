// The route, track and log windows below their menus, driven by their key
// handlers over a sandbox card: the route legs list's values and page keys,
// reverse, the saves under a name that exists in another case, recalls over
// what is in memory, a failed save on a full card, deletes; the track's
// sub-menu, saves, recalls and the auto-save name window; the log menu's
// start and stop, the sub-menu, saves, paging, recall and delete; the
// texts of the saved files' dates.
#include "frontend/features/tests/track_fixture.h"

#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_logwin.h"
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/info/autolog.h"
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_mainmenu.h"

#include <cmath>

namespace {

// Checks the route, track and log windows by calling their key handlers directly and reading back
// the windows shown, the dialog that has the keys, the warnings raised, the settings, the files
// and the data in memory. A test fills a route, track or log, opens the main menu on its item and
// follows the path a user would take. Questions are answered by calling the function behind the
// answer. Raised warnings stay recorded until the alarm state is reset, and the steps of a test
// build on each other. Route tests also compare the front end's route with the engine's copy.
class FileWindows : public TrackTest {
protected:
    void TearDown() override
    {
        // Tests may end with a confirmation or a menu still open, above all after a failed
        // assertion; these are closed before the base fixture is taken down.
        fe_CloseGotoConfirmWin(db);
        fe_CloseMainMenuWin(db);
        TrackTest::TearDown();
    }
};

// ---- Route windows ----

TEST_F(FileWindows, LegDistancesPositionsAndTheirTexts)
{
    // The texts keep three digits: two decimals below 10, one below 100 and none from there on.
    // Larger values stop at 9999.
    const struct {
        double value;
        const char* text;
        double stored;
    } distances[] = {
        {0.5, " 0.50", 0.5}, {9.994, " 9.99", 9.994}, {10.0, " 10.0", 10.0}, {12.34, " 12.3", 12.34},
        {100.0, " 100", 100.0}, {9999.0, " 9999", 9999.0}, {12345.6, " 9999", 9999.0},
    };
    for (const auto& d : distances) {
        double value = d.value;
        char text[16] = {};
        // The distance is passed by pointer because the limit is written back: 12345.6 comes back
        // as 9999.0, while 9.994 keeps its full value although the text shows 9.99.
        fe_SUB_RouteDistanceText(&value, text);
        EXPECT_STREQ(text, d.text) << d.value;
        EXPECT_EQ(value, d.stored);
    }
    char text[24] = {};
    fe_SUB_RoutePositionText(45.5, true, text);
    // The fraction of a degree becomes minutes: 0.5 times 60 gives 30.000. The blank after the
    // degree character also ends the hexadecimal escape, which would otherwise take the digits 30
    // into itself.
    EXPECT_STREQ(text, "045\x7f 30.000N");
    fe_SUB_RoutePositionText(-10.25, false, text);
    EXPECT_STREQ(text, "010\x7f 15.000W");
    // The whole degrees are 0 here and carry no sign, so the S has to come from the value itself;
    // 0.0125 times 60 gives the 0.750 minutes.
    fe_SUB_RoutePositionText(-0.0125, true, text);
    EXPECT_STREQ(text, "000\x7f 0.750S");
}

TEST_F(FileWindows, TheLegsListPagesByRowsAndWholePages)
{
    // One waypoint is no leg: nothing opens.
    Point(10, 10);
    ASSERT_EQ(fe_OpenRouteCurrentListWin(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(RouteCurrentListWD));
    // Twenty more points join the first, and 21 waypoints make 20 legs. The y values cycle through
    // 10, 15 and 20, so neighbouring legs differ in direction.
    for (int32_t i = 1; i < 21; ++i) {
        Point(10 + 8 * i, 10 + 5 * (i % 3));
    }
    ASSERT_EQ(fe_OpenRouteCurrentListWin(db), KTX_SUCCESS);
    ASSERT_TRUE(Shown(RouteCurrentListWD));
    EXPECT_EQ(db->routeInfo.legs, 20);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 0);
    // The list was opened directly and not entered from the sub-menu, so the test itself names it
    // as the dialog that has the keys.
    db->optEvent.dialogId = FE_DIALOG_ROUTE_LEGS;
    // Up at the first leg stays; down over a page's edge goes on.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 1), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 0);
    // Ten steps from leg 0 pass the edge of the ten-row page and land on leg 10, the first of the
    // next page; one step up then returns to leg 9.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2, 10), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 10);
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 1), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 9);
    // Thirty steps are more than the ten that remain from leg 9, which shows that the list stops
    // at its end and does not start over.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2, 30), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 19) << "the last leg stays";

    // The page keys of page 0 (10 rows) and page 1 (5 rows).
    const struct {
        // Key 5 goes to the next block of rows and key 6 to the one before, each to the block's
        // first leg, and both wrap around. On page 0 the blocks start at legs 0 and 10, so key 5
        // from leg 15 gives 0. On page 1 they start at 0, 5, 10 and 15, so key 6 from leg 2 gives
        // 15 and key 5 from leg 7 gives 10.
        int32_t page, from, direction, to;
    } keys[] = {{0, 5, 5, 10}, {0, 15, 5, 0}, {0, 13, 6, 0}, {0, 5, 6, 10}, {1, 2, 6, 15}, {1, 17, 5, 0}, {1, 7, 5, 10}};
    for (const auto& k : keys) {
        SCOPED_TRACE(testing::Message() << "page " << k.page << " from " << k.from << " key " << k.direction);
        // The page is turned before the leg is set, since it decides how far keys 5 and 6 jump.
        // Turning keeps the leg, and stepping up or down keeps the page.
        while (fe_RouteCurrentListPage() != k.page) {
            ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 4), KTX_SUCCESS);
        }
        // At most one of these two loops runs, depending on the side of the start leg on which the
        // last case ended.
        while (fe_RouteCurrentListLeg() > k.from) {
            ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 1), KTX_SUCCESS);
        }
        while (fe_RouteCurrentListLeg() < k.from) {
            ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 2), KTX_SUCCESS);
        }
        ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, k.direction), KTX_SUCCESS);
        EXPECT_EQ(fe_RouteCurrentListLeg(), k.to);
    }
    // Left and right turn the two pages, the leg stays.
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 3), KTX_SUCCESS);
    // The last case of the table ended on page 1 at leg 10. Key 3 therefore first shows page 0,
    // and a second press comes round to page 1, still with leg 10.
    EXPECT_EQ(fe_RouteCurrentListPage(), 0);
    ASSERT_EQ(Move(fe_MoveOptOnRouteCurrentListWin, 3), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteCurrentListPage(), 1);
    EXPECT_EQ(fe_RouteCurrentListLeg(), 10);
    ASSERT_EQ(fe_CloseRouteCurrentListWin(db), KTX_SUCCESS);
}

TEST_F(FileWindows, ReverseMakesThePointAfterTheNewStartTheTarget)
{
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{60, 60}, {100, 80}, {140, 60}, {180, 90}}));
    // The start gets a name so that the check after the reverse can tell whether it went along
    // with its point.
    ASSERT_EQ(rtm_SHSI_SetComment(RoutePage(), 0, "HUT"), KTX_SUCCESS);
    const std::vector<NvMeterPos> before = Route();
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_SUB_MENU);
    // Two steps down from row 0 pass "Save" and stop on "Reverse".
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 2, 2), KTX_SUCCESS);  // "Save", "Reverse"
    ASSERT_EQ(fe_RouteSubMenuRow(), 2);
    ASSERT_EQ(fe_SelectOptOnRouteSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    const std::vector<NvMeterPos> after = Route();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // With four points, the new point 0 is the old point 3 and the new point 3 the old point
        // 0.
        EXPECT_EQ(after[i], before[before.size() - 1 - i]) << i;
    }
    char comment[RTM_POINT_NAME_CHARS + 1] = {};
    // The name does not travel with the point: the new start has an empty text, and the old start,
    // now point 3, reads "WP" and no longer "HUT".
    ASSERT_EQ(rtm_SHSI_GetComment(RoutePage(), 0, comment), KTX_SUCCESS);
    EXPECT_STREQ(comment, "");
    ASSERT_EQ(rtm_SHSI_GetComment(RoutePage(), 3, comment), KTX_SUCCESS);
    EXPECT_STREQ(comment, "WP");
    // Point 0 is the start of the reversed route, so the target is the point after it. As there is
    // a fix, it is followed at once.
    EXPECT_EQ(db->targetPoint, HandleAt(1));
    EXPECT_EQ(db->navigationMode, FE_TARGET_ACTIVE);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    ExpectCopiesAgree("reversed with a fix");

    // Without a fix the new target is chosen, not followed, by both.
    db->navigationMode = FE_TARGET_NONE;
    // Target and mode are cleared first, so that what is checked below must come from the second
    // reverse and not be left over from the first.
    db->targetPoint = RTM_NO_HANDLE;
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_ProcessRouteReverse(db), KTX_SUCCESS);
    // Reversing twice gives back the first order, so the list taken before the first reverse
    // serves again.
    EXPECT_EQ(Route(), before);
    EXPECT_EQ(db->navigationMode, FE_TARGET_CHOSEN);
    ExpectCopiesAgree("reversed without a fix");
}

TEST_F(FileWindows, TheRouteSubMenuRingAndItsSavePreview)
{
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{60, 60}, {100, 80}}));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    // The main menu resting on the route item already shows the sub-menu and the legs list,
    // although the keys have not moved into them.
    EXPECT_TRUE(Shown(RouteSubMenuWD)) << "the preview of \"Current\"";
    EXPECT_TRUE(Shown(RouteCurrentListWD));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    // The four rows form a ring, so the fourth step down returns to row 0 and the fifth reaches
    // the save row again. The save window must appear on row 1 alone and go away when the row is
    // left.
    const int32_t rows[] = {1, 2, 3, 0, 1};
    for (int32_t row : rows) {
        ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 2), KTX_SUCCESS);
        EXPECT_EQ(fe_RouteSubMenuRow(), row);
        EXPECT_EQ(Shown(RouteSaveWD), row == 1) << row;
    }
    // The loop ended on row 1: the first step up gives row 0, the second wraps to row 3.
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 1, 2), KTX_SUCCESS);
    EXPECT_EQ(fe_RouteSubMenuRow(), 3) << "up from \"Goto WP...\" to the last row";
    // "Delete" asks; "Goto WP..." enters the legs list and its leave comes
    // back to the sub-menu.
    ASSERT_EQ(fe_SelectOptOnRouteSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_DELETE_ROUTE_ASK));
    // The delete question is left unanswered, so the route still exists; one step down from row 3
    // wraps to "Goto WP...".
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnRouteSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_LEGS);
    // The legs list hides the sub-menu when it takes the keys, so leaving it must bring back the
    // sub-menu and the route menu as well as the dialog.
    EXPECT_FALSE(Shown(RouteSubMenuWD));
    ASSERT_EQ(fe_LeaveOptOnRouteCurrentListWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_SUB_MENU);
    EXPECT_TRUE(Shown(RouteSubMenuWD));
    EXPECT_TRUE(Shown(RouteMenuWD));
}

TEST_F(FileWindows, SavingARouteUnderANameOfAnotherCaseAsksThenStores)
{
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{60, 60}, {100, 80}, {140, 60}}));
    std::filesystem::create_directories(File(CFA_DIR_ROUTES, ""));
    // The file is written empty on purpose: its size later tells whether the route was stored into
    // it.
    ASSERT_TRUE(sandbox_WriteFile(File(CFA_DIR_ROUTES, "Lake.rut").string(), ""));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_TRUE(Shown(RouteSaveWD));
    // The card holds no numbered route yet, so the proposed name starts at 001.
    EXPECT_STREQ(fe_RouteSaveName(), "ROUTE001");
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_SAVE);
    ASSERT_NO_FATAL_FAILURE(Type(fe_MoveOptOnRouteSaveWin, fe_RouteSaveName, "LAKE"));
    ASSERT_EQ(fe_SelectOptOnRouteSaveWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_OVERWRITE_ROUTE));
    // Until the question is answered the route must stay as it was, with its three points.
    EXPECT_EQ(Route().size(), 3u);
    ASSERT_EQ(fe_OverWriteAlarmOnRouteSaveWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_ROUTE_SAVED));
    // A successful save empties the route in memory and ends the navigation to its target.
    EXPECT_TRUE(Route().empty());
    EXPECT_EQ(db->navigationMode, FE_TARGET_NONE);
    // The file still has its own spelling and is no longer empty, so the store went into the
    // existing "Lake.rut". On a file system that tells case apart, a new "LAKE.rut" would have
    // left it at 0 bytes.
    EXPECT_GT(std::filesystem::file_size(File(CFA_DIR_ROUTES, "Lake.rut")), 0u);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    ExpectCopiesAgree("saved");
    // Two copies also agree when both still hold the route, so the engine's copy is checked for
    // being empty on its own.
    EXPECT_TRUE(EngineCopy::Points().empty());
}

TEST_F(FileWindows, AFailedRouteSaveKeepsTheRouteShownAndFollowed)
{
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{60, 60}, {100, 80}, {140, 60}}));
    db->targetPoint = HandleAt(1);
    db->navigationMode = FE_TARGET_ACTIVE;
    // The target was set in the front end directly; the engine has to be told of it before the two
    // are compared.
    ASSERT_EQ(fe_CommunicateRouteEditToBackend(db->targetPoint, 1, FE_MSG_ACTIVATE), KTX_SUCCESS);
    ExpectCopiesAgree("followed");
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    // The picture of the route is taken before the save, as the measure for what must be on the
    // chart after the failure.
    const std::vector<uint32_t> drawn = Area();
    // With 10 bytes free the card cannot take the route, so the store fails after the menus have
    // opened as usual.
    freeBytes_ = 10;
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnRouteSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnRouteSaveWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_CARD_FULL));
    EXPECT_FALSE(Raised(FE_WARNING_ROUTE_SAVED));
    // The route is cleared only after a store that worked; here its points, its drawing, its
    // target and the engine's copy must be the same as before.
    EXPECT_EQ(Route().size(), 3u);
    EXPECT_EQ(Changed(drawn, 0, 0, 511, 511), 0) << "erased for the store and drawn again";
    EXPECT_EQ(db->navigationMode, FE_TARGET_ACTIVE);
    ExpectCopiesAgree("after the failed store");
}

// A route left with one point (its other waypoints deleted from the legs
// list) is no route to save: the route menu's own warning for a route of
// fewer than two points, no file, and the point kept on the chart and in
// the engine.
TEST_F(FileWindows, SavingARouteOfOnePointShowsThatThereIsNoRoute)
{
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{60, 60}}));
    ASSERT_EQ(Route().size(), 1u);
    ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
    ASSERT_EQ(fe_DrawRoute(db, 0), KTX_SUCCESS);
    const std::vector<uint32_t> drawn = Area();
    // The refusal shows as a warning and not in the status, which is success here. The checks
    // below therefore rule out the other warnings and look for a file.
    ASSERT_EQ(fe_ProcessRouteStore(db, "SINGLE"), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_ROUTE));
    EXPECT_FALSE(Raised(FE_WARNING_ROUTE_SAVED));
    EXPECT_FALSE(Raised(FE_WARNING_FILE_TOO_LARGE));
    EXPECT_FALSE(Raised(FE_WARNING_CARD_FILE_FAILURE));
    EXPECT_FALSE(std::filesystem::exists(File(CFA_DIR_ROUTES, "SINGLE.rut")));
    EXPECT_EQ(Route().size(), 1u);
    EXPECT_EQ(Changed(drawn, 0, 0, 511, 511), 0) << "the point still drawn";
    ExpectCopiesAgree("the point kept");
}

TEST_F(FileWindows, RecallingARouteOverTheCurrentOneAsksThenFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{60, 60}, {100, 80}, {140, 60}}));
    char directory[CFA_PATH_CHARS] = {};
    ASSERT_EQ(cfa_GetPath(CFA_DIR_ROUTES, directory), KTX_SUCCESS);
    // The file is written without the windows, so no warning is raised and no menu has to be
    // closed; the route is then removed by hand.
    ASSERT_EQ(bkm_Store(BKM_ITEM_ROUTE, directory, "HILLS.rut", 1), KTX_SUCCESS);
    Sync();
    ASSERT_NO_FATAL_FAILURE(NoRoute());
    // The current route has two points and the stored one three, so the count alone tells which of
    // them is in memory.
    ASSERT_NO_FATAL_FAILURE(PlanRoute({{200, 200}, {220, 210}}));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(Move(fe_MoveOptOnRouteMenuWin, 2), KTX_SUCCESS);
    EXPECT_TRUE(Shown(RouteOldListWD));
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_OLD);
    EXPECT_STREQ(fe_SelectedRouteFile(), "HILLS");
    ASSERT_EQ(fe_SelectOptOnRouteOldListWin(db, &db->optEvent), KTX_SUCCESS);
    // Selecting the file puts up the confirmation, and its own select starts the recall. As a
    // route is in memory, that stops at a second question and replaces nothing yet.
    ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_REPLACE_ROUTE));
    EXPECT_EQ(Route().size(), 2u);
    ASSERT_EQ(fe_RecallOnRouteOldListWin(db), KTX_SUCCESS);
    ASSERT_EQ(Route().size(), 3u);
    EXPECT_EQ(Route()[0], At(60, 60));
    // A recalled route is followed like a reversed one: point 0 is the start and point 1 the
    // target.
    EXPECT_EQ(db->targetPoint, HandleAt(1));
    EXPECT_EQ(db->navigationMode, FE_TARGET_ACTIVE);
    EXPECT_FALSE(Shown(RouteOldListWD));
    EXPECT_FALSE(Shown(MainMenuWD));
    ExpectCopiesAgree("recalled");

    // Delete File asks; the answer removes the file.
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_ROUTE));
    ASSERT_EQ(Move(fe_MoveOptOnRouteMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_ClearOptOnRouteOldListWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_DELETE_ROUTE_FILE));
    ASSERT_EQ(fe_DeleteOnRouteOldListWin(db), KTX_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(File(CFA_DIR_ROUTES, "HILLS.rut")));
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(FileWindows, SpeedAndFuelAreEditedInTheirUnitsAndStored)
{
    pc_SetInt(db->settings, PC_SPEED_UNIT, 3);
    pc_SetDouble(db->settings, PC_ROUTE_SPEED, 10.0);
    ASSERT_EQ(fe_GetIntoRouteSpeedWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_SPEED);
    // 10 kn shows as 18.5 km/h; one up on the first place makes it 118.5.
    ASSERT_EQ(Move(fe_MoveOptOnRouteSpeedWin, 1), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnRouteSpeedWin(db, &db->optEvent), KTX_SUCCESS);
    // The window shows 10 kn as 18.5 km/h, and the first place adds 100. What is stored comes from
    // the digits shown: 118.5 divided by 1.85227 is about 63.976 kn. Adding 100 km/h to the
    // unrounded 18.5227 would miss the narrow tolerance.
    EXPECT_NEAR(pc_GetDouble(db->settings, PC_ROUTE_SPEED), 118.5 / 1.8522700032, 1e-6);
    EXPECT_FALSE(Shown(RouteSpeedWD));
    // Accepting the speed leads straight on to the fuel window, which takes over the keys.
    ASSERT_TRUE(Shown(RouteFuelWD));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_FUEL);
    // Left on the first place moves onto the unit, up turns it to gallons,
    // right goes back into the number.
    pc_SetInt(db->settings, PC_FUEL_UNIT, 1);
    // The flag is 1 while the keys edit the number and 0 while they are on the unit, so it follows
    // the moves left and right below.
    EXPECT_EQ(bglRouteFuelUnits, 1);
    ASSERT_EQ(Move(fe_MoveOptOnRouteFuelWin, 3), KTX_SUCCESS);
    EXPECT_EQ(bglRouteFuelUnits, 0);
    ASSERT_EQ(Move(fe_MoveOptOnRouteFuelWin, 1), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnRouteFuelWin, 4), KTX_SUCCESS);
    EXPECT_EQ(bglRouteFuelUnits, 1);
    ASSERT_EQ(fe_SelectOptOnRouteFuelWin(db, &db->optEvent), KTX_SUCCESS);
    // The step up on the unit turned setting 1 into 2, and the select stored it.
    EXPECT_EQ(pc_GetInt(db->settings, PC_FUEL_UNIT), 2);
    EXPECT_FALSE(Shown(RouteFuelWD));
    // After the fuel window the speed window is shown again, but the keys belong to the sub-menu.
    // It is closed here so that the next open starts afresh.
    EXPECT_TRUE(Shown(RouteSpeedWD));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_SUB_MENU);
    ASSERT_EQ(fe_CloseRouteSpeedWin(db), KTX_SUCCESS);
    // A speed unit the window does not know fills nothing.
    pc_SetInt(db->settings, PC_SPEED_UNIT, 4);
    // Opening and selecting both return the same error status for an unknown unit, so neither path
    // goes on with a speed it cannot convert.
    EXPECT_EQ(fe_OpenRouteSpeedWin(db), 0x04000012u);
    EXPECT_EQ(fe_SelectOptOnRouteSpeedWin(db, &db->optEvent), 0x04000012u);
}

// ---- Track windows ----

TEST_F(FileWindows, TracksAreSavedRecalledAndDeletedFromTheirWindows)
{
    ASSERT_NO_FATAL_FAILURE(Fill(100));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2), KTX_SUCCESS);  // onto "Current"
    EXPECT_TRUE(Shown(TrackSubMenuWD));
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_SUB_MENU);
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_TRUE(Shown(TrackSaveWD));
    EXPECT_STREQ(fe_TrackSaveName(), "TRK00001");
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_SAVE);
    ASSERT_NO_FATAL_FAILURE(Type(fe_MoveOptOnTrackSaveWin, fe_TrackSaveName, "TRIP"));
    ASSERT_EQ(fe_SelectOptOnTrackSaveWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_TRACK_STORED));
    EXPECT_TRUE(std::filesystem::exists(TrackFile("TRIP")));
    // A successful store empties the track in memory, so the next part has to fill a new one.
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_EQ(db->status, FE_ST_PLAN);

    // A track in memory: the recall asks first; while recording it is
    // refused.
    ASSERT_NO_FATAL_FAILURE(Fill(5));
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_PENDING);
    // Warnings raised so far are cleared, so that the checks below see only what the recall
    // raises.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    // The track menu begins with the tracking row, so "Current" is one step down and the saved
    // tracks are two.
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2, 2), KTX_SUCCESS);  // onto "Old..."
    ASSERT_TRUE(Shown(TrackOldListWD));
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_OLD);
    EXPECT_STREQ(fe_SelectedTrackFile(), "TRIP");
    ASSERT_EQ(fe_SelectOptOnTrackOldListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
    // A pending recording counts as recording. The request to stop it comes before the question
    // about replacing, and the five points stay untouched.
    EXPECT_TRUE(Raised(FE_WARNING_STOP_TRACKING));
    EXPECT_FALSE(Raised(FE_QUESTION_REPLACE_TRACK));
    EXPECT_EQ(TrackCount(), 5);
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_OFF);
    // With tracking off the same recall gets as far as its question; the answer then brings the
    // 100 stored points in place of the five.
    ASSERT_EQ(fe_RecallSelectedTrack(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_REPLACE_TRACK));
    ASSERT_EQ(fe_RecallOnTrackOldListWin(db), KTX_SUCCESS);
    EXPECT_EQ(TrackCount(), 100);
    EXPECT_FALSE(Shown(TrackOldListWD));
    EXPECT_FALSE(Shown(MainMenuWD));

    // Delete File asks; the answer removes the file.
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_ClearOptOnTrackOldListWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_DELETE_TRACK_FILE));
    ASSERT_EQ(fe_DeleteOnTrackOldListWin(db), KTX_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(TrackFile("TRIP")));
    // Deleting the file leaves the recalled track in memory as it is.
    EXPECT_EQ(TrackCount(), 100);
}

TEST_F(FileWindows, AFailedTrackStoreKeepsTheTrackAndSuspendsTheAutomaticSave)
{
    ASSERT_NO_FATAL_FAILURE(Fill(40));
    pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, FE_AUTOSAVE_ON);
    freeBytes_ = 10;
    ASSERT_EQ(fe_ProcessTrackStore(db, "FULL"), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_CARD_FULL));
    EXPECT_FALSE(Raised(FE_WARNING_TRACK_STORED));
    EXPECT_EQ(TrackCount(), 40);
    // The automatic save is suspended and not switched off, so its setting still differs from one
    // the user turned off. The track stays in memory.
    EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_SUSPENDED);
    EXPECT_FALSE(std::filesystem::exists(TrackFile("FULL")));
}

TEST_F(FileWindows, TheTrackSubMenuGraphAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(Fill(20));
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
    EXPECT_TRUE(Shown(TrackGraphWD)) << "the preview of the track item";
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_GRAPH);
    // The graph takes the place of both menus, so leaving it has to show them again and give the
    // keys back to the sub-menu.
    EXPECT_FALSE(Shown(TrackSubMenuWD));
    EXPECT_FALSE(Shown(TrackMenuWD));
    ASSERT_EQ(fe_LeaveOptOnTrackGraphWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_SUB_MENU);
    EXPECT_TRUE(Shown(TrackSubMenuWD));
    EXPECT_TRUE(Shown(TrackMenuWD));
    // Up from "Graph" rings to "Delete", which asks; the answer deletes the
    // track and leaves the menus.
    ASSERT_EQ(Move(fe_MoveOptOnTrackSubMenuWin, 1), KTX_SUCCESS);
    EXPECT_EQ(fe_TrackSubMenuRow(), 2);
    ASSERT_EQ(fe_SelectOptOnTrackSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_DELETE_TRACK));
    // The answer to the question takes two calls: the first deletes the track, the second closes
    // the menus that still offer it.
    ASSERT_EQ(fe_DeleteTrack(db), KTX_SUCCESS);
    ASSERT_EQ(fe_CloseAllOnTrackSubMenuWin(db), KTX_SUCCESS);
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(FileWindows, TheAutoSaveNameWindowSetsTheBaseOrSwitchesTheSaveOff)
{
    std::memcpy(db->settings + PC_AUTOSAVE_NAME, "TRKGP0\0\0", 8);
    // The first round leaves the window, the second accepts a name. In this order the second also
    // shows that leaving changed nothing that would stop a later start.
    for (bool select : {false, true}) {
        SCOPED_TRACE(select);
        ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_TRACK));
        ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);  // the tracking row: start
        EXPECT_TRUE(Raised(FE_QUESTION_ENABLE_AUTOSAVE));
        // Starting the tracking only asks; the automatic save stays off until a name is accepted.
        EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_OFF);
        // The question's ENTER.
        ASSERT_EQ(fe_OpenTrackAutoSaveNameWin(db), KTX_SUCCESS);
        ASSERT_EQ(fe_GetIntoTrackAutoSaveNameWin(db), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_AUTOSAVE_NAME);
        EXPECT_STREQ(fe_TrackAutoSaveName(), "TRKGP0");
        if (!select) {
            ASSERT_EQ(fe_LeaveOptOnTrackAutoSaveNameWin(db, &db->optEvent), KTX_SUCCESS);
            EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_MENU);
            EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_OFF);
            EXPECT_FALSE(Shown(TrackAutoSaveNameWD));
            // Selecting the tracking row switches it, so it is selected once more here. Without
            // that the second round would stop the tracking instead of starting it, and the
            // question would not come.
            ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);  // stop again
            ASSERT_EQ(fe_CloseMainMenuWin(db), KTX_SUCCESS);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(Type(fe_MoveOptOnTrackAutoSaveNameWin, fe_TrackAutoSaveName, "SKI"));
        // The field has six places, and blanks replace what is left of "TRKGP0". The blanks are
        // dropped when the name is stored, as the check of the settings shows.
        EXPECT_STREQ(fe_TrackAutoSaveName(), "SKI   ");
        ASSERT_EQ(fe_SelectOptOnTrackAutoSaveNameWin(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_EQ(pc_GetInt(db->settings, PC_TRACK_AUTOSAVE), FE_AUTOSAVE_ON);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(db->settings + PC_AUTOSAVE_NAME)), "SKI");
        EXPECT_FALSE(Shown(MainMenuWD));
    }
}

// ---- Log windows ----

TEST_F(FileWindows, TheLogMenuStartsAndStopsTheActivityLog)
{
    pc_SetInt(db->settings, PC_AUTO_ACTIVITY_LOG, AL_SWITCH_ON);
    ASSERT_EQ(AutoLog_Start(), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_LOG));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOG_MENU);
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    // One row serves for start and stop: the select changes the setting and the running log
    // together, so both are checked after each press.
    EXPECT_EQ(pc_GetInt(db->settings, PC_AUTO_ACTIVITY_LOG), AL_SWITCH_OFF);
    EXPECT_EQ(AutoLog_IsRunning(), 0);
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_AUTO_ACTIVITY_LOG), AL_SWITCH_ON);
    EXPECT_EQ(AutoLog_IsRunning(), 1);
    // Down onto "Current" previews the sub-menu; up again back to the line,
    // up once more to the main menu.
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2), KTX_SUCCESS);
    EXPECT_TRUE(Shown(LogSubMenuWD));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 1), KTX_SUCCESS);
    EXPECT_FALSE(Shown(LogSubMenuWD));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 1), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    // The select above started the log again; it is stopped so that it does not run on past this
    // test.
    ASSERT_EQ(AutoLog_Stop(), KTX_SUCCESS);
}

TEST_F(FileWindows, ALogIsSavedUnderItsNameAndAnExistingOneAsks)
{
    fe_SUB_InitLogData(db->settings + PC_DAILY_LOG);
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_LOG));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOG_SUB_MENU);
    // An empty log: down from "View" warns and stays.
    ASSERT_EQ(Move(fe_MoveOptOnLogSubMenuWin, 2), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_LOG_DATA));
    // The log counts as empty, so the step to the save row is refused with a warning and the row
    // stays at 0.
    EXPECT_EQ(fe_LogSubMenuRow(), 0);
    // A start date is enough for the log to count as holding data, and the same key now reaches
    // the save row.
    pc_SetDouble(db->settings, PC_DAILY_LOG + DLOG_START_DATE, 140726.0);
    ASSERT_EQ(Move(fe_MoveOptOnLogSubMenuWin, 2), KTX_SUCCESS);
    EXPECT_EQ(fe_LogSubMenuRow(), 1);
    ASSERT_TRUE(Shown(LogSaveWD));
    EXPECT_STREQ(fe_LogSaveName(), "LOG00001");
    ASSERT_EQ(Move(fe_MoveOptOnLogSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOG_SAVE);
    // The flag is set on entering the window and cleared once a name has been typed.
    EXPECT_TRUE(bwkLogSaveDownKey);
    ASSERT_NO_FATAL_FAILURE(Type(fe_MoveOptOnLogSaveWin, fe_LogSaveName, "TRIP"));
    EXPECT_FALSE(bwkLogSaveDownKey);
    // The name field is filled with blanks to eight places, while the file is named without them.
    EXPECT_STREQ(fe_LogSaveName(), "TRIP    ");
    ASSERT_EQ(fe_SelectOptOnLogSaveWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_LOG_STORED));
    EXPECT_TRUE(std::filesystem::exists(File(CFA_DIR_LOGS, "TRIP.dat")));
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);

    // "trip" exists in another case: asked, then stored over it.
    std::filesystem::rename(File(CFA_DIR_LOGS, "TRIP.dat"), File(CFA_DIR_LOGS, "trip.dat"));
    // The first save already raised the warning that a log was stored. Without this reset the
    // check that the second one has not stored yet could not hold.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_LOG));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnLogSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnLogSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Type(fe_MoveOptOnLogSaveWin, fe_LogSaveName, "TRIP"));
    ASSERT_EQ(fe_SelectOptOnLogSaveWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_OVERWRITE_LOG));
    EXPECT_FALSE(Raised(FE_WARNING_LOG_STORED));
    ASSERT_EQ(fe_OverWriteAlarmOnLogSaveWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_LOG_STORED));
}

TEST_F(FileWindows, SavedLogsPageRecallAndDelete)
{
    // Fourteen logs: the first page holds twelve; down on the last row shows
    // the next page with its first row.
    pc_SetDouble(db->settings, PC_DAILY_LOG + DLOG_START_DATE, 140726.0);
    pc_SetDouble(db->settings, PC_DAILY_LOG + DLOG_START_TIME, 93000.0);
    for (int n = 0; n < 14; ++n) {
        char name[16];
        // Two digits with a leading zero make the order by name the same as the order of numbers,
        // so row 11 holds LOG11.
        std::snprintf(name, sizeof name, "LOG%02d", n);
        ASSERT_EQ(AutoLog_WriteLogData(db, name), KTX_SUCCESS);
    }
    // The files are written from the current log, so it is emptied only after them. It has to be
    // empty for the first recall below to go through without a question.
    fe_SUB_InitLogData(db->settings + PC_DAILY_LOG);
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_LOG));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2, 2), KTX_SUCCESS);
    ASSERT_TRUE(bglLogOldListWinOpen());
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOG_OLD);
    EXPECT_TRUE(Shown(LogMenuWD));
    // Eleven steps from row 0 reach row 11, the last of the twelve rows, still on the first page.
    ASSERT_EQ(Move(fe_MoveOptOnLogOldListWin, 2, 11), KTX_SUCCESS);
    EXPECT_STREQ(fe_SelectedLogFile(), "LOG11");
    ASSERT_EQ(Move(fe_MoveOptOnLogOldListWin, 2), KTX_SUCCESS);
    EXPECT_STREQ(fe_SelectedLogFile(), "LOG12");
    // The row counts within the page, so LOG12, the thirteenth log, is on row 0 of the second
    // page.
    EXPECT_EQ(iglCurrLogOldLisItem, 0);
    // Up on the first row shows the page before with its last row.
    ASSERT_EQ(Move(fe_MoveOptOnLogOldListWin, 1), KTX_SUCCESS);
    EXPECT_STREQ(fe_SelectedLogFile(), "LOG11");
    EXPECT_EQ(iglCurrLogOldLisItem, 11);
    ASSERT_EQ(Move(fe_MoveOptOnLogOldListWin, 2), KTX_SUCCESS);
    // The step before went to LOG12 on the second page. Key 6 goes one page back and marks its
    // first row, not the row left earlier.
    ASSERT_EQ(Move(fe_MoveOptOnLogOldListWin, 6), KTX_SUCCESS);
    EXPECT_STREQ(fe_SelectedLogFile(), "LOG00");
    // An empty current log is recalled at once.
    ASSERT_EQ(fe_SelectOptOnLogOldListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
    // The current log was emptied above, so this date can only have come from the file.
    EXPECT_EQ(pc_GetDouble(db->settings, PC_DAILY_LOG + DLOG_START_DATE), 140726.0);
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    // Now it holds data: the recall asks; the delete asks too and removes.
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_LOG));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    // The date recalled above makes the current log hold data, so the same recall now stops at a
    // question. It is left unanswered, and the list can still delete its file.
    ASSERT_EQ(fe_RecallOldLog(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_REPLACE_LOG));
    ASSERT_EQ(fe_ClearOptOnLogOldListWin(db), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_DELETE_LOG_FILE));
    ASSERT_EQ(fe_DeleteOnLogOldListWin(db), KTX_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(File(CFA_DIR_LOGS, "LOG00.dat")));
    // The neighbouring file is checked too, to show that just the marked log was removed.
    EXPECT_TRUE(std::filesystem::exists(File(CFA_DIR_LOGS, "LOG01.dat")));

    // Deleting the current log empties it and leaves the menus.
    ASSERT_NO_FATAL_FAILURE(MainMenuOn(FE_MENU_LOG));
    ASSERT_EQ(Move(fe_MoveOptOnLogMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnLogMenuWin(db, &db->optEvent), KTX_SUCCESS);
    // This is called in place of the answer to a question: it empties the log and closes the menus
    // in one step.
    ASSERT_EQ(fe_ProcessLogDelete(db), KTX_SUCCESS);
    EXPECT_EQ(fe_LogIsEmpty(db), 1);
    EXPECT_FALSE(Shown(LogSubMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(FileWindows, SavedFileRowsShowTheirDatesOrDashes)
{
    const struct {
        uint32_t time;
        const char* text;
    } cases[] = {
        {1167955200u + 3723u, "HILLS    05Jan07 01:02:03"},  // 5 January 2007, 01:02:03
        {1782901230u, "HILLS    01Jul26 10:20:30"},
        {0u, "HILLS    ------- --:--:--"},
    };
    for (const auto& c : cases) {
        CFFileInfo file{};
        std::strcpy(file.name, "HILLS");
        file.time = c.time;
        EXPECT_EQ(fe_savedfiles::rowText(file), c.text);
    }
    char text[16] = {};
    fe_GetDateStrGivenDate(787878, text);
    // A date or time that cannot exist gives dashes: 78 is no day and no month. A valid number is
    // read as day, month and year, so 311299 is 31 December 99.
    EXPECT_STREQ(text, "-------");
    fe_GetTimeStrGivenTime(0x4E4E4E, text);
    EXPECT_STREQ(text, "--:--:--");
    fe_GetDateStrGivenDate(311299, text);
    EXPECT_STREQ(text, "31Dec99");
}

} // namespace
