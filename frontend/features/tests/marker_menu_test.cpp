// The marker, route and track menus: the rows of the current markers list
// and its paging, goto and the recently visited markers, Delete All and the
// route's marker links, Save All, recall and delete of groups on a sandbox
// card (a full card too), the texts of dates and names, and the focus moves
// of the two-row menus.
#include "frontend/features/tests/spot_fixture.h"

#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_markermenu.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_merge.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/tests/reference_compare.h"
#include "frontend/info/fe_mainmenu.h"

#include "backend/bkm.h"
#include "backend/bkm_io.h"
#include "platform/sys_flash.h"
#include "ui/screenshot.h"

#include <chrono>
#include <filesystem>

namespace {

class MarkerMenus : public SpotTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SpotTest::SetUp());
        ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_SEM, "BKP_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&MarkerCurrentListWD, &MarkerCurrentListInfo), KTX_SUCCESS);
        hooks_ = {nullptr, FreeSpace, &freeBytes_};
        bkm_SetIoHooks(&hooks_);
    }
    void TearDown() override
    {
        CloseAll();
        bkm_SetIoHooks(nullptr);
        SpotTest::TearDown();
    }
    static uint32_t FreeSpace(void* context) { return *static_cast<uint32_t*>(context); }

    void CloseAll()
    {
        fe_CloseGotoConfirmWin(db);
        fe_CloseMainMenuWin(db);
        fe_CloseMarkerSubMenuWin(db);
        fe_CloseMarkerOldListWin(db);
        fe_CloseMarkerCurrentListWin(db);
        fe_CloseMarkerMenuWin(db);
        fe_CloseRouteMenuWin(db);
        fe_CloseTrackMenuWin(db);
        Sync();
    }

    // The main menu open in DIALOG over PLAN with its markers item
    // highlighted: the current list and the marker menu beside it.
    void MainMenuOnMarkers()
    {
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        ASSERT_EQ(fe_OpenMainMenuWin(db), KTX_SUCCESS);
        db->optEvent.dialogId = 3;
        ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 3), KTX_SUCCESS);  // left from "Info"
        ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_MARKERS);
    }
    // Down from the main menu into the marker menu, into the sub-menu, into
    // the current list.
    void IntoCurrentList()
    {
        ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
        ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
        ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_SUB_MENU);
        ASSERT_EQ(fe_SelectOptOnMarkerSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_CURRENT);
    }
    // Page and row of the current list.
    static std::pair<int32_t, int32_t> At() { return {fe_MarkerCurrentListPage(), fe_MarkerCurrentListRow()}; }

    // n markers named M00, M01... at distinct pixels, in line order.
    std::vector<uint32_t> Markers(int32_t n, int32_t first = 0)
    {
        std::vector<uint32_t> handles;
        for (int32_t i = first; i < first + n; ++i) {
            char name[12];
            std::snprintf(name, sizeof name, "M%02d", i);
            handles.push_back(Marker(10 + 2 * (i % 100), 10 + 3 * (i % 50), name, 1 + i % 7));
        }
        return handles;
    }
    std::vector<uint32_t> Recent()
    {
        std::vector<uint32_t> handles;
        for (int32_t i = 0; i < fe_markerinfo::recentCount(Info()); ++i) {
            handles.push_back(fe_markerinfo::recent(Info(), i));
        }
        return handles;
    }
    // Goto on the list row i (page x 10 + row) of the open list, as the
    // confirmation runs it.
    void GotoRow(int32_t i)
    {
        ASSERT_NO_FATAL_FAILURE(IntoCurrentList());
        ASSERT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 2, i), KTX_SUCCESS);
        ASSERT_EQ(fe_MarkerCurrentListPage() * 10 + fe_MarkerCurrentListRow(), i);
        ASSERT_EQ(fe_SelectOptOnMarkerCurrentListWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
        EXPECT_FALSE(Shown(MarkerCurrentListWD));
        EXPECT_FALSE(Shown(MainMenuWD));
        Sync();
    }
    std::filesystem::path GroupFile(const std::string& name)
    {
        char directory[CFA_PATH_CHARS] = {};
        EXPECT_EQ(cfa_GetPath(CFA_DIR_MARKERS, directory), KTX_SUCCESS);
        return std::filesystem::path(Path(directory)) / (name + ".mrk");
    }
    static std::string RaisedList()
    {
        std::string raised;
        for (int32_t n = 1; n <= FE_ALARM_ENTRIES; ++n) {
            raised += Raised(n) ? std::to_string(n) + " " : "";
        }
        return raised;
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        char name[RTM_POINT_NAME_CHARS + 1];
        for (int16_t i = 0; i < MarkerCount(); ++i) {
            EXPECT_EQ(rtm_SHSI_GetComment(MarkerPage(), i, name), KTX_SUCCESS);
            names.emplace_back(name);
        }
        return names;
    }
    static int16_t MarkerCount()
    {
        int16_t n = 0;
        EXPECT_EQ(rtm_GetCountOfLine(MarkerPage(), &n), KTX_SUCCESS);
        return n;
    }
    // Into the save-all window from the sub-menu's "Save All" row.
    void IntoSaveAll()
    {
        ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
        ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
        ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(Move(fe_MoveOptOnMarkerSubMenuWin, 2), KTX_SUCCESS);
        ASSERT_TRUE(Shown(MarkerSaveAllWD));
        ASSERT_EQ(Move(fe_MoveOptOnMarkerSubMenuWin, 4), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_SAVE_ALL);
    }
    // Types a name into the entered save-all window: the first up key gives
    // "A", then each character by up and down keys from 'A'.
    void Type(const std::string& name)
    {
        ASSERT_EQ(Move(fe_MoveOptOnMarkerSaveAllWin, 1), KTX_SUCCESS);
        ASSERT_STREQ(fe_MarkerSaveAllName(), "A       ");
        for (size_t i = 0; i < name.size(); ++i) {
            if (i > 0) {
                ASSERT_EQ(Move(fe_MoveOptOnMarkerSaveAllWin, 4), KTX_SUCCESS);
                ASSERT_EQ(fe_MarkerSaveAllCursor(), static_cast<int32_t>(i));
            }
            while (fe_MarkerSaveAllName()[i] != name[i]) {
                ASSERT_EQ(Move(fe_MoveOptOnMarkerSaveAllWin, 1), KTX_SUCCESS);
            }
        }
    }
    // A group stored from the given markers, its file dated 1 July 2026,
    // 10:20:30.
    void StoreGroup(const std::string& name, int32_t markers)
    {
        Markers(markers);
        char directory[CFA_PATH_CHARS] = {};
        ASSERT_EQ(cfa_GetPath(CFA_DIR_MARKERS, directory), KTX_SUCCESS);
        ASSERT_EQ(bkm_Store(BKM_ITEM_MARKERS, directory, (name + ".mrk").c_str(), 1), KTX_SUCCESS);
        ASSERT_EQ(MarkerCount(), 0);
        const std::chrono::sys_seconds when{std::chrono::seconds{1782901230}};
        std::filesystem::last_write_time(GroupFile(name), std::chrono::file_clock::from_sys(when));
        Sync();
    }

    uint32_t freeBytes_ = 0xFFFFFFFFu;
    BkmIoHooks hooks_{};
};

TEST_F(MarkerMenus, TheCurrentListPinsHomeAndRecentMarkersAndPagesWithWrap)
{
    // One marker, the home marker: a single pinned row, and a goto on it
    // keeps the recently visited list empty.
    const uint32_t home = Marker(50, 50, FE_MARKER_HOME_NAME, FE_MARKER_HOME);
    ASSERT_NO_FATAL_FAILURE(IntoCurrentList());
    EXPECT_EQ(fe_MarkerCurrentListPages(), 1);
    EXPECT_EQ(fe_MarkerOfCurrentListRow(db, 0), home);
    EXPECT_EQ(fe_MarkerOfCurrentListRow(db, 1), RTM_NO_HANDLE);
    ASSERT_EQ(Move(fe_LeaveOptOnMarkerCurrentListWin, 0), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_SUB_MENU);
    EXPECT_TRUE(Shown(MarkerMenuWD));
    CloseAll();
    ASSERT_NO_FATAL_FAILURE(GotoRow(0));
    EXPECT_TRUE(Recent().empty());

    // 95 markers (home and 94 others) and 5 recently visited: 100 rows on
    // ten full pages, the recently visited ones listed twice.
    CloseAll();
    const std::vector<uint32_t> others = Markers(94);
    fe_markerinfo::setRecentCount(Info(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        fe_markerinfo::setRecentPos(Info(), i, 1 + 10 * i);
        fe_markerinfo::setRecent(Info(), i, RTM_NO_HANDLE);  // looked up again from the positions
    }
    ASSERT_NO_FATAL_FAILURE(IntoCurrentList());
    EXPECT_EQ(fe_MarkerCurrentListPages(), 10);
    EXPECT_EQ(fe_MarkerOfCurrentListRow(db, 0), home);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(fe_MarkerOfCurrentListRow(db, 1 + i), others[static_cast<size_t>(10 * i)]) << i;
    }
    EXPECT_EQ(fe_MarkerOfCurrentListRow(db, 6), others[0]);
    EXPECT_EQ(fe_MarkerOfCurrentListRow(db, 99), others[93]);
    EXPECT_EQ(fe_MarkerOfCurrentListRow(db, 100), RTM_NO_HANDLE);

    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 1), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(9, 9));
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 2), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(0, 0));
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 2, 10), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(1, 0));
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 1), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(0, 9));
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 6), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(9, 0));
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 5), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(0, 0));
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 3), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(0, 0));
}

TEST_F(MarkerMenus, AnUnevenLastPageWrapsToItsLastRow)
{
    Markers(23);
    ASSERT_NO_FATAL_FAILURE(IntoCurrentList());
    EXPECT_EQ(fe_MarkerCurrentListPages(), 3);
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 1), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(2, 2));
    EXPECT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 2), KTX_SUCCESS);
    EXPECT_EQ(At(), std::make_pair(0, 0));
}

TEST_F(MarkerMenus, GotoKeepsTheEightNewestVisitedMarkersFirst)
{
    const std::vector<uint32_t> m = Markers(12);
    // Rows after the pinned ones are line positions: with k recently
    // visited, marker j is row k + j.
    for (int32_t j = 0; j < 9; ++j) {
        CloseAll();
        ASSERT_NO_FATAL_FAILURE(GotoRow(fe_markerinfo::recentCount(Info()) + j));
    }
    EXPECT_EQ(Recent(), (std::vector<uint32_t>{m[8], m[7], m[6], m[5], m[4], m[3], m[2], m[1]}));
    // The view is on the last one.
    NvMeterPos at{};
    ASSERT_EQ(rtm_SHPH_GetPosition(MarkerPage(), m[8], &at), KTX_SUCCESS);
    EXPECT_EQ(db->cursor.x, at.x);
    EXPECT_EQ(db->cursor.y, at.y);

    // Again to the newest (pinned row 0): nothing moves. To entry 3 (row 3):
    // it comes first, the three before it move down.
    CloseAll();
    ASSERT_NO_FATAL_FAILURE(GotoRow(0));
    EXPECT_EQ(Recent(), (std::vector<uint32_t>{m[8], m[7], m[6], m[5], m[4], m[3], m[2], m[1]}));
    CloseAll();
    ASSERT_NO_FATAL_FAILURE(GotoRow(3));
    EXPECT_EQ(Recent(), (std::vector<uint32_t>{m[5], m[8], m[7], m[6], m[4], m[3], m[2], m[1]}));
    for (int32_t i = 0; i < 8; ++i) {
        int16_t index = -1;
        ASSERT_EQ(rtm_SHPH_GetSequentialIndex(MarkerPage(), Recent()[static_cast<size_t>(i)], &index), KTX_SUCCESS);
        EXPECT_EQ(fe_markerinfo::recentPos(Info(), i), index) << i;
    }
}

TEST_F(MarkerMenus, DeleteFromTheListAndAfterAnsweringTheQuestion)
{
    const std::vector<uint32_t> m = Markers(3);
    ASSERT_NO_FATAL_FAILURE(IntoCurrentList());
    ASSERT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnMarkerCurrentListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnGotoConfirmWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"M00", "M02"}));
    EXPECT_FALSE(Shown(MainMenuWD));

    // The clear event of question 7 in the list deletes the highlighted one.
    CloseAll();
    ASSERT_NO_FATAL_FAILURE(IntoCurrentList());
    ASSERT_EQ(fe_ClearOptOnMarkerCurrenListWin(db), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"M02"}));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_FALSE(Shown(MarkerCurrentListWD));
}

TEST_F(MarkerMenus, DeleteAllAsksReleasesTheRouteLinksAndEmptiesTheGroup)
{
    // An empty line: warning 15, no question.
    ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_MARKERS));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_MENU);
    CloseAll();
    AlarmDescr = fe_InitialAlarmDescr;

    Markers(4);
    Point(20, 20);
    Point(40, 40);
    ASSERT_EQ(rtm_SHSI_SetProperties(RoutePage(), 1, 1, 0x1234), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSubMenuWin, 1), KTX_SUCCESS);  // up: the ring to "Delete All"
    ASSERT_EQ(fe_SelectOptOnMarkerSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_DELETE_MARKERS));
    EXPECT_FALSE(Raised(FE_WARNING_NO_MARKERS));
    // Asked, the route already has no marker link; the markers are there.
    uint8_t kind = 0xFF;
    uint16_t attributes = 0xFFFF;
    ASSERT_EQ(rtm_SHSI_GetProperties(RoutePage(), 1, &kind, &attributes), KTX_SUCCESS);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(attributes, 0);
    EXPECT_EQ(MarkerCount(), 4);

    // Confirmed.
    fe_markerinfo::setRecentCount(Info(), 1);
    ASSERT_EQ(fe_DeleteAllMarkersOnCurrentListWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_CloseAllOnMarkerSubMenuWin(db), KTX_SUCCESS);
    EXPECT_EQ(MarkerCount(), 0);
    EXPECT_EQ(fe_markerinfo::recentCount(Info()), 0);
    EXPECT_FALSE(Shown(MarkerSubMenuWD));
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(MarkerMenus, SaveAllStoresTheGroupAndAsksBeforeOverwriting)
{
    Markers(3);
    ASSERT_NO_FATAL_FAILURE(IntoSaveAll());
    // The default name; the first up key gives "A".
    EXPECT_STREQ(fe_MarkerSaveAllName(), "MRKGRP01");
    ASSERT_NO_FATAL_FAILURE(Type("LAKE"));
    EXPECT_STREQ(fe_MarkerSaveAllName(), "LAKE    ");
    // Right stops on a space; on position 0 down stops at 'A'.
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSaveAllWin, 4, 2), KTX_SUCCESS);
    EXPECT_EQ(fe_MarkerSaveAllCursor(), 4);
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSaveAllWin, 3, 9), KTX_SUCCESS);
    EXPECT_EQ(fe_MarkerSaveAllCursor(), 0);
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSaveAllWin, 2, 20), KTX_SUCCESS);
    EXPECT_STREQ(fe_MarkerSaveAllName(), "AAKE    ");
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSaveAllWin, 1, 11), KTX_SUCCESS);
    EXPECT_STREQ(fe_MarkerSaveAllName(), "LAKE    ");

    ASSERT_EQ(fe_SelectOptOnMarkerSaveAllWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_GROUP_SAVED));
    EXPECT_TRUE(std::filesystem::exists(GroupFile("LAKE")));
    EXPECT_EQ(MarkerCount(), 0);
    EXPECT_FALSE(Shown(MarkerSaveAllWD));
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);

    // A file "Lake" is the same group to the card: asked, then stored.
    CloseAll();
    AlarmDescr = fe_InitialAlarmDescr;
    std::filesystem::rename(GroupFile("LAKE"), GroupFile("Lake"));
    Markers(2);
    ASSERT_NO_FATAL_FAILURE(IntoSaveAll());
    EXPECT_STREQ(fe_MarkerSaveAllName(), "MRKGRP01");
    ASSERT_NO_FATAL_FAILURE(Type("LAKE"));
    ASSERT_EQ(fe_SelectOptOnMarkerSaveAllWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_OVERWRITE_GROUP));
    EXPECT_EQ(MarkerCount(), 2);
    ASSERT_EQ(fe_OverWriteAlarmOnMarkerSaveAllWin(db), KTX_SUCCESS);
    EXPECT_EQ(MarkerCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(GroupFile("LAKE")) || std::filesystem::exists(GroupFile("Lake")));
    EXPECT_FALSE(Shown(MarkerSaveAllWD));
}

TEST_F(MarkerMenus, AFailedStoreKeepsTheMarkersAndDrawsThemAgain)
{
    const Rgb565Image bare = scr_SurfaceImage(&ChRotAreaGC);
    Markers(3);
    ASSERT_EQ(fe_RedrawMarkers(db), KTX_SUCCESS);
    const Rgb565Image drawn = scr_SurfaceImage(&ChRotAreaGC);
    ASSERT_FALSE(drawn.pixels == bare.pixels);
    ASSERT_NO_FATAL_FAILURE(IntoSaveAll());
    freeBytes_ = 10;
    ASSERT_EQ(fe_SelectOptOnMarkerSaveAllWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(40)) << RaisedList();   // "Cartridge full"
    EXPECT_FALSE(Raised(FE_WARNING_GROUP_SAVED));
    EXPECT_EQ(MarkerCount(), 3);
    EXPECT_FALSE(std::filesystem::exists(GroupFile("MRKGRP01")));
    // Erased for the store and drawn again: the chart shows them as before.
    EXPECT_TRUE(scr_SurfaceImage(&ChRotAreaGC).pixels == drawn.pixels);
}

TEST_F(MarkerMenus, SavedGroupsAreRecalledInPlaceOfTheMarkersAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(StoreGroup("HILLS", 5));
    ASSERT_NO_FATAL_FAILURE(StoreGroup("COAST", 2));
    Markers(1, 40);
    ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
    ASSERT_EQ(Move(fe_MoveOptOnMarkerMenuWin, 2), KTX_SUCCESS);
    EXPECT_TRUE(Shown(MarkerOldListWD)) << RaisedList();
    EXPECT_FALSE(Shown(MarkerSubMenuWD));
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_OLD);
    EXPECT_STREQ(fe_SelectedMarkerGroup(), "COAST");
    ASSERT_EQ(Move(fe_MoveOptOnMarkerOldListWin, 2), KTX_SUCCESS);
    EXPECT_STREQ(fe_SelectedMarkerGroup(), "HILLS");
    // Past the last name the page wraps to the first.
    ASSERT_EQ(Move(fe_MoveOptOnMarkerOldListWin, 2), KTX_SUCCESS);
    EXPECT_STREQ(fe_SelectedMarkerGroup(), "COAST");
    ASSERT_EQ(Move(fe_MoveOptOnMarkerOldListWin, 1), KTX_SUCCESS);
    EXPECT_STREQ(fe_SelectedMarkerGroup(), "HILLS");

    // Open File with a marker present asks first; the answer recalls.
    ASSERT_EQ(fe_SelectOptOnMarkerOldListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_REPLACE_MARKERS));
    EXPECT_EQ(Names(), (std::vector<std::string>{"M40"}));
    ASSERT_EQ(fe_RecallOnMarkerOldListWin(db), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"M00", "M01", "M02", "M03", "M04"}));
    EXPECT_FALSE(Shown(MarkerOldListWD));
    EXPECT_FALSE(Shown(MainMenuWD));
    EXPECT_EQ(db->status, FE_ST_PLAN);

    // Delete File asks (question 65); the answer deletes the file.
    CloseAll();
    ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
    ASSERT_EQ(Move(fe_MoveOptOnMarkerMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnMarkerOldListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnGotoConfirmWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_QUESTION_DELETE_GROUP));
    ASSERT_EQ(fe_DeleteOnMarkerOldListWin(db), KTX_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(GroupFile("COAST")));
    EXPECT_TRUE(std::filesystem::exists(GroupFile("HILLS")));
    EXPECT_EQ(MarkerCount(), 5);
}

TEST_F(MarkerMenus, WithoutACardTheSavedGroupsAndSaveAllWarn)
{
    Markers(2);
    ASSERT_TRUE(std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid")));
    int32_t card = 0;
    cfa_CheckStatus(0, &card);
    ASSERT_EQ(card, CFA_STATUS_NO_CARD);
    ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
    ASSERT_EQ(Move(fe_MoveOptOnMarkerMenuWin, 2), KTX_SUCCESS);
    EXPECT_FALSE(Shown(MarkerOldListWD));
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_CARD));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_MARKER_MENU);
    // The save-all preview does not open either.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_EQ(Move(fe_MoveOptOnMarkerMenuWin, 1), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSubMenuWin, 2), KTX_SUCCESS);
    EXPECT_FALSE(Shown(MarkerSaveAllWD));
    EXPECT_TRUE(Raised(FE_WARNING_NO_CARD));
}

TEST_F(MarkerMenus, DatesTimesAndNameCharacters)
{
    struct Case {
        uint8_t date[3], time[3];
        double offset;
        const char* text;
    } const cases[] = {
        {{5, 1, 7}, {9, 8, 7}, 0.0, " 5Jan07 09:08:07"},
        {{31, 12, 26}, {23, 30, 0}, 10000.0, " 1Jan27 00:30:00"},
        {{'N', 'N', 'N'}, {'N', 'N', 'N'}, 0.0, "------- --:--:--"},
        {{'N', 'N', 'N'}, {12, 0, 0}, 10000.0, "------- 12:00:00"},
    };
    for (const Case& c : cases) {
        pc_SetDouble(db->settings, PC_TIME_OFFSET, c.offset);
        char text[FE_DATE_TIME_TEXT_BYTES] = {};
        fe_SUB_MarkerDateTimeText(db, c.date, c.time, text);
        EXPECT_STREQ(text, c.text);
    }
    char text[FE_DATE_TIME_TEXT_BYTES] = {};
    fe_SUB_FileDateTimeText(0, text);
    EXPECT_STREQ(text, "------- --:--:--");
    fe_SUB_FileDateTimeText(1167955200u + 3723u, text);  // 5 January 2007, 01:02:03
    EXPECT_STREQ(text, " 5Jan07 01:02:03");

    const std::pair<char, char> steps[] = {{'A', 'B'}, {'Z', '!'}, {'!', '#'}, {'\'', '-'}, {'-', '@'},
                                           {'@', '^'}, {'_', '{'}, {'{', '}'}, {'~', '0'}, {'9', 'A'}};
    for (const auto& [from, to] : steps) {
        EXPECT_EQ(fe_SUB_RotateNameChar(from, true), to) << from;
        EXPECT_EQ(fe_SUB_RotateNameChar(to, false), from) << to;
    }
    EXPECT_EQ(fe_SUB_RotateNameChar(' ', true), 'A');
    EXPECT_EQ(fe_SUB_RotateNameChar(' ', false), '9');
}

TEST_F(MarkerMenus, TheRouteAndTrackMenusMoveTheFocus)
{
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    ASSERT_EQ(fe_OpenMainMenuWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_OpenRouteMenuWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_GetIntoRouteMenuWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_MENU);
    // One route point is no route.
    Point(30, 30);
    ASSERT_EQ(fe_SelectOptOnRouteMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_ROUTE));
    ASSERT_EQ(Move(fe_MoveOptOnRouteMenuWin, 1), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, 3);
    ASSERT_EQ(fe_CloseRouteMenuWin(db), KTX_SUCCESS);

    ASSERT_EQ(fe_OpenTrackMenuWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_GetIntoTrackMenuWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_MENU);
    // Down to the list, "Current" without a track warns 27; up twice back
    // to the main menu.
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnTrackMenuWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_NO_TRACK));
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 1, 2), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, 3);
}

} // namespace

namespace {

class MarkerMenuPictures : public MarkerMenus {
protected:
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../features/tests/reference"; }
    // The chart under the shown windows, lowest first.
    void Picture(const std::string& name, std::initializer_list<WD*> windows)
    {
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        for (WD* window : windows) {
            if (Shown(*window)) {
                ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
            }
        }
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "marker-menu-failures", name);
    }
    // A home marker, two recently visited and seven others, with dates.
    void Group()
    {
        Marker(60, 60, FE_MARKER_HOME_NAME, FE_MARKER_HOME);
        const std::vector<uint32_t> m = Markers(12);
        const uint32_t date = 14 | 7 << 8 | 26 << 16, time = 9 | 41 << 8 | 5 << 16;  // 14 Jul 26, 09:41:05
        for (size_t i = 0; i < m.size(); i += 3) {
            ASSERT_EQ(rtm_SHPH_SetTimeDate(MarkerPage(), m[i], time, date), KTX_SUCCESS);
        }
        fe_markerinfo::setRecentCount(Info(), 2);
        fe_markerinfo::setRecentPos(Info(), 0, 5);
        fe_markerinfo::setRecentPos(Info(), 1, 2);
    }
};

TEST_F(MarkerMenuPictures, TheMarkerMenusAndLists)
{
    ASSERT_NO_FATAL_FAILURE(Group());
    // The main menu on its markers item: the list as a preview under the
    // marker menu; into the sub-menu.
    ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    const std::initializer_list<WD*> windows = {&MarkerCurrentListWD, &MarkersUsedAvailableWD, &MarkerCurrentHelpWD,
                                                &MarkerOldListWD,     &RTMOldListHelpWD,       &MainMenuWD,
                                                &MarkerMenuWD,        &MarkerSubMenuWD,        &MarkerSaveAllWD,
                                                &MarkerSaveAllHelpWD, &GotoDelConfWD};
    ASSERT_NO_FATAL_FAILURE(Picture("menu_marker_sub", windows));
    // Save All previewed, then entered.
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSubMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSubMenuWin, 4), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_marker_save_all", windows));
    ASSERT_EQ(fe_LeaveOptOnMarkerSaveAllWin(db, &db->optEvent), KTX_SUCCESS);
    // The current list with its pinned rows, the third row focused.
    ASSERT_EQ(Move(fe_MoveOptOnMarkerSubMenuWin, 1), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnMarkerSubMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnMarkerCurrentListWin, 2, 2), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_marker_current", windows));
    ASSERT_EQ(fe_SelectOptOnMarkerCurrentListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_marker_confirm", windows));
    CloseAll();

    // The saved groups: one, as the card's search dates the files after
    // the first by their status change, which no test can set.
    ASSERT_NO_FATAL_FAILURE(StoreGroup("WOODS", 3));
    ASSERT_NO_FATAL_FAILURE(MainMenuOnMarkers());
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);  // down into the marker menu
    ASSERT_EQ(Move(fe_MoveOptOnMarkerMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnMarkerMenuWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_marker_groups", windows));
    ASSERT_EQ(fe_SelectOptOnMarkerOldListWin(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_marker_groups_confirm", windows));
}

TEST_F(MarkerMenuPictures, TheRouteAndTrackMenus)
{
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    ASSERT_EQ(fe_OpenMainMenuWin(db), KTX_SUCCESS);
    db->optEvent.dialogId = 3;
    // Up to the other row of the main menu, right to "Rte", down into the
    // route menu.
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 1), KTX_SUCCESS);
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 4), KTX_SUCCESS);
    ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_ROUTE);
    ASSERT_TRUE(Shown(RouteMenuWD));
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_ROUTE_MENU);
    ASSERT_EQ(Move(fe_MoveOptOnRouteMenuWin, 2), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_route", {&MainMenuWD, &RouteMenuWD}));
    // Back up to the main menu, right to "Trk", down onto the tracking row.
    ASSERT_EQ(Move(fe_MoveOptOnRouteMenuWin, 1, 2), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, 3);
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 4), KTX_SUCCESS);
    ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_TRACK);
    ASSERT_FALSE(Shown(RouteMenuWD));
    ASSERT_EQ(Move(fe_MoveOptOnMenuWin, 2), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_TRACK_MENU);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_track_row", {&MainMenuWD, &TrackMenuWD}));
    ASSERT_EQ(Move(fe_MoveOptOnTrackMenuWin, 2), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_TRACKING, 2);
    ASSERT_EQ(fe_PrintStingOnTrackMenuWin(db, FE_ROW_BACK, FE_ROW_TEXT), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("menu_track_list", {&MainMenuWD, &TrackMenuWD}));
}

} // namespace
