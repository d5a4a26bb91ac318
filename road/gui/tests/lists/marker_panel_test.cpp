// Window 34: the marker panel and its choice bar on the real toolkit and the
// program's symbols, over a marker store in the sandbox.
#include "road/core/rvx_langtables.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/FavouriteName.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MarkerList.h"
#include "road/gui/MarkerPanel.h"
#include "road/gui/tests/lists/list_test_support.h"
#include "road/gui/tests/lists/marker_calls.h"
#include "road/gui/wm_windows.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/CUserDataManager.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The value with which window 34's calls and the recorded functions report that they are done.
constexpr uint32_t kDone = 0x80000000u;
const std::string kMarkers = "/mnt/SD/profile/user/markers";

bool Called(const std::string& call) { return Lists().Called(call); }
constexpr uint16_t kBarWhite = listwin::kWhite;
constexpr uint16_t kBarNavy = listwin::kNavy;

// Each test starts with the panel shown on the marker Lake, which is also the second record of the
// store, and with the call record empty. The bar is a window of its own, handed to the functions
// that select a choice on it.
class MarkerPanel : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        ResetMarkerCalls();
        // The English texts, as the program has them.
        const uint8_t* entry = RvxEnglishTable;
        // Entries are a count byte followed by that many characters: after a count of 4 the text
        // takes the next 4 bytes and the next entry starts 5 bytes on. Text numbers start at 1,
        // and the length is passed on because it comes from the count and not from a terminator.
        for (int n = 1; n <= 405; ++n, entry += 1 + entry[0]) {
            ud_Calls().texts[n] = std::string(reinterpret_cast<const char*>(entry + 1), entry[0]);
        }
        // The static makes the three frames once for the whole test run, and later tests reuse
        // them. If one creation fails, the stored false fails the SetUp of each test in this
        // fixture.
        static const bool created = wm_Win34CreatePanelFrame() == KTX_SUCCESS &&
                                    wm_LocNameCreateFrame(0) == KTX_SUCCESS && wm_LocNameCreateFrame(1) == KTX_SUCCESS;
        ASSERT_TRUE(created);
        wm_Win34Init(&bar_);
        ASSERT_EQ(bar_.Create(), KTX_SUCCESS);
        // The store: a home and two markers; the list loaded from it.
        const roaduserfiles::Bytes bytes =
            roaduserfiles::MarkerList({{0, 1, 1, "HOME", ""}, {1, 20, 30, "Lake", "shore"}, {3, 40, 50, "Hut", ""}});
        std::filesystem::create_directories(root_ + kMarkers);
        std::ofstream(root_ + kMarkers + "/markers.mrk", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(wm_MarkerListLoad("/mnt/SD/profile/"), KTX_SUCCESS);
        // These fields repeat the stored record, since finding and deleting go by position and the
        // edit test compares the whole favourite.
        lake_.type = 1;
        lake_.x = 20;
        lake_.y = 30;
        lake_.name = "Lake";
        lake_.description = "shore";
        ASSERT_EQ(wm_Win34ShowHide(0), kDone);
        // A result of 1 means the favourite was accepted; a refusal gives 0.
        ASSERT_EQ(wm_Win34SetFavourite(lake_), 1u);
        Lists().calls.clear();
    }
    void TearDown() override
    {
        wm_Win34ShowHide(1);
        bar_.Hide();
        // The selected favourite is shared state behind a reference, so it would otherwise reach
        // the next test.
        wm_SelectedFavourite() = FAVOURITE();
        ListTest::TearDown();
    }
    std::vector<std::string> StoredNames() const
    {
        // Read from the file by a new store, so a deletion made only in memory would not pass.
        CMarkerStore reread;
        reread.markerFolder = kMarkers;
        reread.Load(kMarkers);
        std::vector<std::string> names;
        for (const FAVOURITE& f : reread.favourites) {
            names.push_back(f.name);
        }
        return names;
    }
    static uint32_t Key(int32_t key) { return wm_Win34ProcessKey(key); }
    // The choice bar's column colour at the left of "EDIT" and of "CLEAR"
    // (the bar's draw area at 33, 134).
    static std::pair<uint16_t, uint16_t> Bars() { return {Fb(33 + 8, 134 + 2), Fb(33 + 98, 134 + 2)}; }

    CWin bar_;
    FAVOURITE lake_;
};

} // namespace

TEST_F(MarkerPanel, AFavouriteWithoutANameOrWithANegativeSymbolIsNotShown)
{
    FAVOURITE unnamed = lake_;
    unnamed.name.clear();
    FAVOURITE negative = lake_;
    negative.type = -1;
    negative.name = "Other";
    // One copy lacks only the name, the other has a name but symbol -1, so each refusal has a
    // single cause.
    for (const FAVOURITE& refused : {unnamed, negative}) {
        EXPECT_EQ(wm_Win34SetFavourite(refused), 0u);
        EXPECT_EQ(wm_SelectedFavourite(), lake_) << "the shown favourite stays selected";
    }
    EXPECT_TRUE(wm_Win34IsShown());
    ASSERT_EQ(wm_Win34ShowHide(1), kDone);
    EXPECT_FALSE(wm_Win34IsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
}

// The bar starts unselected; RIGHT and LEFT step through both choices.
TEST_F(MarkerPanel, TheChoiceBarStartsUnselectedAndStepsBothWays)
{
    ASSERT_EQ(wm_Win34ShowUnselected(&bar_), kDone);
    EXPECT_EQ(Bars(), std::make_pair(kBarWhite, kBarWhite));
    struct Step {
        int16_t from;
        int32_t key;
        int16_t to;
    };
    // Key 77 is RIGHT and 75 is LEFT. With nothing selected, RIGHT enters at EDIT (0) and LEFT at
    // CLEAR (1). With only two choices both keys then lead to the other one, because the ends
    // wrap.
    for (const Step& s : {Step{-1, 77, 0}, Step{-1, 75, 1}, Step{0, 77, 1}, Step{0, 75, 1}, Step{1, 77, 0},
                          Step{1, 75, 0}}) {
        ASSERT_EQ(wm_Win34ShowUnselected(&bar_), kDone);
        // RIGHT is pressed from + 1 times after the bar was reset to -1: not at all for -1, once
        // for 0, twice for 1.
        if (s.from >= 0) {
            ASSERT_EQ(Key(77), kDone);
            if (s.from == 1) {
                ASSERT_EQ(Key(77), kDone);
            }
        }
        ASSERT_EQ(wm_Win34Selected(), s.from);
        ASSERT_EQ(Key(s.key), kDone);
        EXPECT_EQ(wm_Win34Selected(), s.to) << s.from << " key " << s.key;
        EXPECT_EQ(Bars(), s.to == 0 ? std::make_pair(kBarNavy, kBarWhite) : std::make_pair(kBarWhite, kBarNavy));
    }
    // ENTER with no choice does nothing.
    ASSERT_EQ(wm_Win34ShowUnselected(&bar_), kDone);
    Lists().calls.clear();
    // The key still counts as handled, so the result alone would not show that nothing was done;
    // the empty record and the open panel do.
    EXPECT_EQ(Key(28), kDone);
    EXPECT_TRUE(Lists().calls.empty());
    EXPECT_TRUE(wm_Win34IsShown());
    // Opening starts on EDIT and takes the keys at the bar's repeat.
    ASSERT_EQ(wm_Win34Open(&bar_), kDone);
    EXPECT_EQ(wm_Win34Selected(), 0);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_KEY_REPEAT);
}

TEST_F(MarkerPanel, EditHandsTheFavouriteToTheNameWindow)
{
    ASSERT_EQ(wm_Win34Open(&bar_), kDone);
    // Opening selected EDIT, so ENTER needs no step along the bar first.
    ASSERT_EQ(Key(28), kDone);
    EXPECT_FALSE(wm_Win34IsShown());
    // Window 30 open on the favourite, to edit it.
    EXPECT_TRUE(wm_LocNameIsShown());
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SAVED_LOCATION_NAME);
    EXPECT_EQ(wm_LocNameSymbol(), 1);
    FAVOURITE described;
    wm_LocNameDescribe(&described);
    EXPECT_EQ(described, lake_);
    ASSERT_EQ(wm_LocNameShowHide(0, 0), kDone);
    FAVOURITE unnamed;
    // A favourite without a name cannot be edited, and 0 reports the refusal.
    EXPECT_EQ(wm_Win34EditFavourite(unnamed), 0);
}

TEST_F(MarkerPanel, ClearAsksAndDeletesOnlyOnEnter)
{
    ASSERT_EQ(wm_Win34Open(&bar_), kDone);
    // One step RIGHT from EDIT reaches CLEAR.
    ASSERT_EQ(Key(77), kDone);
    ASSERT_EQ(Key(28), kDone);
    EXPECT_FALSE(wm_Win34IsShown());
    // Text 79 is the question the marker list's notice also asks; 140 is the box's width.
    EXPECT_TRUE(Called("wm_ConfirmShowRequest 79 72 140"));
    ASSERT_NE(MarkerStandIns().callback, nullptr);
    // The confirm box is only recorded, so the test gives the answer itself: 47 cancels, and 28
    // further down is ENTER.
    ASSERT_EQ(MarkerStandIns().callback(47), kDone);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"HOME", "Lake", "Hut"})) << "cancel deletes nothing";
    EXPECT_EQ(wm_MarkerListVector().size(), 3u);

    // Asking closed the panel, so it has to be shown again. Key 83 then raises the question
    // directly, without a choice on the bar.
    ASSERT_EQ(wm_Win34ShowHide(0), kDone);
    ASSERT_EQ(wm_Win34KeyAction(83), kDone);
    ASSERT_NE(MarkerStandIns().callback, nullptr);
    ASSERT_EQ(MarkerStandIns().callback(28), kDone);
    EXPECT_FALSE(wm_Win34IsShown());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"HOME", "Hut"}));
    // The list in memory has to lose the marker as well as the file, and the map is told to hide
    // it and redraw.
    EXPECT_EQ(wm_MarkerListFind(lake_), -1);
    EXPECT_TRUE(Called("ShowFavouriteList Lake 0 1"));
}

// The panel with the favourite's symbol and name over the bar on "EDIT",
// looked at.
TEST_F(MarkerPanel, ThePanelOverItsChoiceBar)
{
    // The bar is shown first, so that the panel and the choice marked by opening are drawn with it
    // in the picture.
    ASSERT_EQ(bar_.Show(), kDone);
    ASSERT_EQ(wm_Win34Open(&bar_), kDone);
    scr_CompareWithReference(Cut(30, 129, 190, 77), std::string(K5_TEST_SOURCE_DIR) + "/reference/marker_panel.png",
                             "marker_panel");
}
