// Window 1, the marker list, over the real toolkit and the program's symbols,
// reading and writing a marker store in the sandbox's profile.
#include "road/gui/MarkerList.h"
#include "road/gui/tests/lists/list_test_support.h"
#include "road/gui/tests/lists/marker_calls.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/CUserDataManager.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using listwin::kKeyCancel;
using listwin::kKeyConfirm;
using listwin::kKeyDown;
using listwin::kKeyMenu;
using listwin::kKeyNextPage;
using listwin::kKeyPreviousPage;
using listwin::kKeyUp;
using listwin::kPanel;
constexpr uint16_t kListNavy = listwin::kNavy;
constexpr uint16_t kListWhite = listwin::kWhite;
constexpr uint16_t kListBlack = listwin::kBlack;

namespace {

const std::string kProfile = "/mnt/SD/profile/";
const std::string kMarkers = kProfile + "user/markers/";

// Each test first writes a store with Load, then drives the window through its key handler and
// compares three places: the list in memory, the files as reread by Stored, and the calls recorded
// in Lists(). SetUp clears the records and makes the list the current window.
class MarkerListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        ResetMarkerCalls();
        wm_SetCurrentWindow(WINID_MARKER_LIST);
    }
    void TearDown() override
    {
        // Closing here also covers a test that a failed ASSERT ended while the list was still
        // open; it comes before the base teardown.
        wm_MarkerListShowHide(1);
        ListTest::TearDown();
    }
    // The store's files, then the list loaded from them.
    void Load(const std::vector<roaduserfiles::MarkerEntry>& entries, int32_t recent)
    {
        const roaduserfiles::Bytes bytes = roaduserfiles::MarkerList(entries);
        WriteCard(kMarkers + "markers.mrk", std::string(bytes.begin(), bytes.end()));
        WriteCard(kMarkers + "markers.ini", roaduserfiles::MarkerCount(recent));
        // The flag is a global that outlives a test. Starting from 0 means that a 1 found after
        // the load was put there by the load.
        g_bHomeSet = 0;
        ASSERT_EQ(wm_MarkerListLoad(kProfile), KTX_SUCCESS);
        // The load itself records calls such as ShowFavouriteList. They are dropped so that a test
        // sees only what its own steps cause.
        Lists().calls.clear();
    }
    // n markers "M0" .. at x = 10 * i, the first a home when asked.
    static std::vector<roaduserfiles::MarkerEntry> Markers(int32_t n, bool home)
    {
        std::vector<roaduserfiles::MarkerEntry> entries;
        for (int32_t i = 0; i < n; ++i) {
            // Type 0 marks the home, 1 an ordinary symbol. Markers(3, true) gives M0 as home at x
            // 0, then M1 at x 10 and M2 at x 20; the distinct positions matter because the list
            // finds its entries by position.
            entries.push_back({home && i == 0 ? 0 : 1, 10 * i, 5, "M" + std::to_string(i), "place " + std::to_string(i)});
        }
        return entries;
    }
    static std::vector<std::string> Names(const std::vector<FAVOURITE>& list)
    {
        std::vector<std::string> names;
        for (const FAVOURITE& f : list) {
            names.push_back(f.name);
        }
        return names;
    }
    // The names as the file now holds them, and its recent count.
    std::pair<std::vector<std::string>, int32_t> Stored() const
    {
        // A fresh store reads the files again, so the result shows what was written and not what
        // the list still holds in memory.
        CMarkerStore reread;
        // The store takes its folder without the closing slash that kMarkers ends with.
        reread.markerFolder = kMarkers.substr(0, kMarkers.size() - 1);
        reread.Load(reread.markerFolder);
        return {Names(reread.favourites), reread.GetRecentCount()};
    }
    static uint32_t Key(int32_t key) { return wm_MarkerListProcessKey(key); }
    // The helpers that use ASSERT return void, as the macro requires; a failure in one ends that
    // helper, and the test records it.
    static void Open()
    {
        ASSERT_EQ(wm_MarkerListShowHide(0), KTX_SUCCESS);
        ASSERT_TRUE(wm_MarkerListIsShown());
    }
    // Down to the row and GOTO MARKER, then the use picked in window 43.
    static void GoTo(int32_t rows)
    {
        // The list opens with no row highlighted (row 0), so this many presses of DOWN land
        // exactly on the row counted from 1.
        for (int32_t r = 0; r < rows; ++r) {
            ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
        }
        ASSERT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
        ASSERT_EQ(wm_GetCurrentWindow(), WINID_POPUP_MENU_1);
        // The popup opens on its first item, so confirming at once picks GOTO MARKER.
        ASSERT_EQ(wm_MarkerPopupMenu()->ProcessKey(kKeyConfirm), KTX_SUCCESS);
        ASSERT_NE(MarkerStandIns().callback, nullptr);
        // Window 43 is only recorded in these tests and takes no keys, so the helper hands the
        // user's answer to the callback itself.
        MarkerStandIns().callback(kKeyConfirm);
    }
};

TEST_F(MarkerListTest, LoadingPutsTheFavouritesOnTheMapAndAnEmptyStoreShowsNoMarks)
{
    Load(Markers(3, true), 1);
    EXPECT_EQ(Names(wm_MarkerListVector()), (std::vector<std::string>{"M0", "M1", "M2"}));
    // Loaded a second time because Load cleared the record of the first; the call shows up with
    // show 1 and redraw 0.
    ASSERT_EQ(wm_MarkerListLoad(kProfile), KTX_SUCCESS);
    EXPECT_TRUE(Lists().Called("ShowFavouriteList M0 M1 M2 1 0"));

    Load({}, 0);
    // Opening an empty list reports success although the window stays closed: the message box with
    // text 80 takes its place, and closing the list takes that box down again.
    EXPECT_EQ(wm_MarkerListShowHide(0), KTX_SUCCESS);
    EXPECT_FALSE(wm_MarkerListIsShown());
    EXPECT_TRUE(Lists().Called("wm_MsgBoxShowText 80 0 265 200 0"));
    wm_MarkerListShowHide(1);
    EXPECT_TRUE(Lists().Called("wm_MsgBoxShowHide 1"));
}

// The home, a recent block of three in its outline and the second row
// highlighted, looked at; a stored symbol of 200 draws the table's image.
TEST_F(MarkerListTest, APageWithTheHomeTheRecentBlockAndItsOutline)
{
    std::vector<roaduserfiles::MarkerEntry> entries = Markers(6, true);
    entries[1].description = "a description longer than the column";
    // This is the fifth row, outside the recent block; its image is covered by the reference
    // picture, not by the pixel checks.
    entries[4].type = 200;
    Load(entries, 3);
    Open();
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    EXPECT_EQ(g_SharedPageList.currentRow, 2);
    // Rows from the top of the list area (its top at 18 + 268 = 286).
    auto rowPixel = [](int32_t row, int32_t x) { return Fb(5 + x, 18 + 267 - 20 * row + 10); };
    // The recent count of 3 includes the home, so rows 1 to 3 form the block and row 4 is the
    // first on the plain background. Row 2 lies in the block too, but the highlight wins over the
    // block's colour.
    EXPECT_EQ(rowPixel(1, 25), kPanel) << "recent";
    EXPECT_EQ(rowPixel(2, 25), kListNavy) << "current";
    EXPECT_EQ(rowPixel(3, 25), kPanel) << "recent";
    EXPECT_EQ(rowPixel(4, 25), kListWhite) << "not recent";
    // y grows upwards: row 1 covers 266 to 285 and row 3 covers 226 to 245, so the edge is at 225.
    EXPECT_EQ(Fb(5, 18 + 267 - 60), kListBlack) << "the outline's lower edge under row 3";
    scr_CompareWithReference(Cut(0, 0, 240, 290), std::string(K5_TEST_SOURCE_DIR) + "/reference/marker_list.png",
                             "marker_list");
}

TEST_F(MarkerListTest, UpFromTheFirstRowReturnsToTheGotoMenuAndPagingWraps)
{
    Load(Markers(15, false), 0);
    Open();
    EXPECT_EQ(g_SharedPageList.currentRow, 0);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyUp), KTX_SUCCESS);
    // Row 0 means that no row is highlighted and the keys belong to the GOTO menu again.
    EXPECT_EQ(g_SharedPageList.currentRow, 0);
    EXPECT_TRUE(Lists().Called("wm_GotoMenuReopen"));

    ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    // A page has 13 rows, so the second of 15 markers holds just items 13 and 14.
    EXPECT_EQ(Rows(g_SharedPageList), Span(13, 14));
    ASSERT_EQ(Key(kKeyNextPage), KTX_SUCCESS);
    EXPECT_EQ(Rows(g_SharedPageList), Span(0, 12)) << "wrapped to the first page";
    EXPECT_EQ(g_SharedPageList.currentRow, 1);
    ASSERT_EQ(Key(kKeyPreviousPage), KTX_SUCCESS);
    // The last page reached backwards is a full one, 15 - 13 = 2 to 14, and so differs from the
    // short page 13 to 14 that paging forward gives. The highlight goes to its bottom row.
    EXPECT_EQ(Rows(g_SharedPageList), Span(2, 14)) << "wrapped to the last page";
    EXPECT_EQ(g_SharedPageList.currentRow, 13);
    // Down past the page's last row pages on.
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    // Item 14 was the last, so paging on wraps to the first page.
    EXPECT_EQ(Rows(g_SharedPageList), Span(0, 12));
    ASSERT_EQ(Key(kKeyCancel), KTX_SUCCESS);
    EXPECT_FALSE(wm_MarkerListIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    EXPECT_TRUE(Lists().Called("wm_GotoMenuClose"));
}

// GOTO MARKER: the use picked makes the favourite recent, in the list and
// in the file; the home stays first.
TEST_F(MarkerListTest, GoingToAFavouriteMakesItRecent)
{
    struct Case {
        const char* what;
        int32_t markers;
        bool home;
        int32_t recent;
        int32_t row;  // from 1
        std::vector<std::string> order;
        int32_t recentAfter;
    };
    // The recent count covers the first entries of the list, the home included. With nine recent,
    // M10 moves in behind the home and the count stays at 9, its limit. With two recent, M3 comes
    // from outside the block and makes it three; M2 in the second case was inside already, so the
    // count stays. In the fourth case the one recent entry is the home, and M1 becomes the second.
    const std::vector<Case> cases = {
        {"a favourite not recent, nine recent", 12, true, 9, 11, {"M0", "M10", "M1", "M2"}, 9},
        {"the last recent one", 5, false, 3, 3, {"M2", "M0", "M1", "M3"}, 3},
        {"a favourite not recent", 5, false, 2, 4, {"M3", "M0", "M1", "M2"}, 3},
        {"the second with a home and one recent", 4, true, 1, 2, {"M0", "M1", "M2", "M3"}, 2},
        {"the home", 4, true, 2, 1, {"M0", "M1", "M2", "M3"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Markers(c.markers, c.home), c.recent);
        Open();
        GoTo(c.row);
        EXPECT_FALSE(wm_MarkerListIsShown());
        EXPECT_TRUE(Lists().Called("wm_SetLocSelType 2"));
        EXPECT_TRUE(Lists().Called("wm_Win43ShowHide 0"));
        const std::vector<std::string> names = Names(wm_MarkerListVector());
        // Four names are compared, so each case needs at least four markers.
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4), c.order);
        const auto [stored, recent] = Stored();
        EXPECT_EQ(stored, names) << "the file in the list's order";
        EXPECT_EQ(recent, c.recentAfter);
        FAVOURITE selected;
        ASSERT_TRUE(wm_MarkerListGetSelected(&selected));
        // A chosen marker stands at index 0, or at index 1 where a home keeps the front. Row 1
        // with a home is the home itself, so index 0 again.
        EXPECT_EQ(selected.name, c.order[c.home && c.row > 1 ? 1 : 0]);
    }
}

TEST_F(MarkerListTest, DeletingRemovesFromStoreListAndMap)
{
    // A recent favourite: the count drops by one only.
    Load(Markers(4, false), 3);
    Open();
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    // Two presses of DOWN highlighted M1; the menu key asks about that row without going through
    // the popup.
    ASSERT_EQ(Key(kKeyMenu), KTX_SUCCESS);
    EXPECT_TRUE(MarkerStandIns().noticeShown);
    EXPECT_EQ(NoticeLabelText(), 79) << "Delete Marker?";
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    EXPECT_EQ(g_SharedPageList.currentRow, 2) << "keys other than the answers are ignored";
    ASSERT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
    EXPECT_FALSE(MarkerStandIns().noticeShown);
    // Show 0 takes the marker off the map, and redraw 1 has the map drawn again.
    EXPECT_TRUE(Lists().Called("ShowFavouriteList M1 0 1"));
    EXPECT_EQ(Names(wm_MarkerListVector()), (std::vector<std::string>{"M0", "M2", "M3"}));
    EXPECT_EQ(Stored(), std::make_pair(std::vector<std::string>{"M0", "M2", "M3"}, 2));
    EXPECT_EQ(g_SharedPageList.currentRow, 1) << "rebuilt from the first page";
    // The question left by cancel or its time-out deletes nothing.
    for (const int32_t answer : {kKeyCancel, 413}) {
        ASSERT_EQ(Key(kKeyMenu), KTX_SUCCESS);
        ASSERT_EQ(Key(answer), KTX_SUCCESS);
        EXPECT_FALSE(MarkerStandIns().noticeShown);
        EXPECT_EQ(wm_MarkerListVector().size(), 3u);
    }
    // Through the popup's second item.
    ASSERT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
    ASSERT_EQ(wm_MarkerPopupMenu()->ProcessKey(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(wm_MarkerPopupMenu()->ProcessKey(kKeyConfirm), KTX_SUCCESS);
    // The popup has to give the keys back to the list, since the list's own key handler takes the
    // answer to the notice.
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MARKER_LIST);
    ASSERT_TRUE(MarkerStandIns().noticeShown);
    ASSERT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
    // M0 was one of the two recent markers, so the count goes from 2 to 1.
    EXPECT_EQ(Stored(), std::make_pair(std::vector<std::string>{"M2", "M3"}, 1));
}

TEST_F(MarkerListTest, DeletingTheOnlyFavouriteClosesTheList)
{
    Load(Markers(1, true), 1);
    Open();
    ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyMenu), KTX_SUCCESS);
    ASSERT_EQ(Key(kKeyConfirm), KTX_SUCCESS);
    EXPECT_FALSE(wm_MarkerListIsShown());
    EXPECT_TRUE(wm_MarkerListVector().empty());
    // Deleting the home has to clear the flag as well as the entry.
    EXPECT_EQ(g_bHomeSet, 0);
    // The last argument is 1 here, after a deletion, and 0 when an empty list is opened.
    EXPECT_TRUE(Lists().Called("wm_MsgBoxShowText 80 0 265 200 1"));
    EXPECT_TRUE(Lists().Called("wm_GotoMenuReopen"));
    EXPECT_EQ(Stored().first, std::vector<std::string>{});
}

TEST_F(MarkerListTest, TheListIsKeptByPositionAndTheDefaultNameIsTheFirstFree)
{
    Load({{0, 1, 1, "HOME", ""}, {1, 2, 2, "MARKER00", ""}, {1, 3, 3, "MARKER02", ""}}, 0);
    char name[15] = {};
    wm_MarkerDefaultName(name, 14);
    // Numbers 00 and 02 are taken, so the gap at 01 is used and not the next number after the
    // highest.
    EXPECT_STREQ(name, "MARKER01");
    char cut[5] = {};
    // The length leaves out the terminator: 4 characters and the zero fill the five bytes.
    wm_MarkerDefaultName(cut, 4);
    EXPECT_STREQ(cut, "MARK");

    FAVOURITE renamed;
    renamed.type = 5;
    renamed.x = 3;
    renamed.y = 3;
    renamed.name = "Lake";
    // With true the entry at the same position is replaced: (3, 3) is MARKER02 at index 2, which
    // takes the new name and symbol.
    wm_MarkerListUpdate(renamed, true);
    EXPECT_EQ(wm_MarkerListVector()[2].name, "Lake");
    EXPECT_EQ(wm_MarkerListVector()[2].type, 5);
    EXPECT_EQ(wm_MarkerListFind(renamed), 2);
    FAVOURITE home;
    home.x = 99;
    // Entry 0 stands at (1, 1), so its position plays no part when a home is looked up.
    EXPECT_EQ(wm_MarkerListFind(home), 0) << "a home is always the first";
    renamed.x = 4;
    EXPECT_EQ(wm_MarkerListFind(renamed), -1);
    // With false the favourite is added at the end, index 3. Two entries are now called Lake, at x
    // 3 and x 4, and the removal takes out just one of them.
    wm_MarkerListUpdate(renamed, false);
    EXPECT_EQ(wm_MarkerListFind(renamed), 3);
    wm_MarkerListRemove(renamed);
    EXPECT_EQ(Names(wm_MarkerListVector()), (std::vector<std::string>{"HOME", "MARKER00", "Lake"}));
}

// A damaged file: the whole records before the damage are the list, a
// stored symbol of 200 is kept as read, and the list still opens and draws.
TEST_F(MarkerListTest, ADamagedFileGivesTheRecordsBeforeTheDamage)
{
    // HOME and Lake take 20 bytes each; Pond's x is at 44, its name's
    // length at 52, its description's length at 58.
    const roaduserfiles::Bytes whole =
        roaduserfiles::MarkerList({{0, 1, 1, "HOME", ""}, {200, 2, 2, "Lake", ""}, {1, 3, 3, "Pond", ""}});
    // The offsets in the cases below hold only for this exact layout, so a change of the record
    // format stops the test here.
    ASSERT_EQ(whole.size(), 60u);
    struct Damage {
        const char* what;
        roaduserfiles::Bytes bytes;
    };
    // The third record starts at 40. The cuts leave two bytes of its x, two letters of its name,
    // and one byte of its description's length. The last case claims 32767 characters where 6
    // bytes follow the length field. In each case the first two records are whole.
    const Damage damages[] = {
        {"cut in a position", roaduserfiles::Bytes(whole.begin(), whole.begin() + 46)},
        {"cut in a name", roaduserfiles::Bytes(whole.begin(), whole.begin() + 56)},
        {"cut in a length", roaduserfiles::Bytes(whole.begin(), whole.begin() + 59)},
        {"a length past the end", roaduserfiles::WithField16(whole, 52, 0x7FFF)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        WriteCard(kMarkers + "markers.mrk", std::string(d.bytes.begin(), d.bytes.end()));
        WriteCard(kMarkers + "markers.ini", roaduserfiles::MarkerCount(1));
        g_bHomeSet = 0;
        Lists().calls.clear();
        ASSERT_EQ(wm_MarkerListLoad(kProfile), KTX_SUCCESS);
        EXPECT_EQ(Names(wm_MarkerListVector()), (std::vector<std::string>{"HOME", "Lake"}));
        ASSERT_EQ(wm_MarkerListVector().size(), 2u);
        EXPECT_EQ(wm_MarkerListVector()[1].type, 200);
        EXPECT_EQ(g_bHomeSet, 1);
        EXPECT_TRUE(Lists().Called("ShowFavouriteList HOME Lake 1 0"));
        Open();
        ASSERT_EQ(Key(kKeyDown), KTX_SUCCESS);
        EXPECT_EQ(g_SharedPageList.currentRow, 1);
        // The list is closed so that the next case opens it anew, with no row highlighted.
        wm_MarkerListShowHide(1);
    }
}

} // namespace
