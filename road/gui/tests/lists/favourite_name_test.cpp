// Window 30, the favourite name window, with its saving and home rules, on
// the real toolkit over a marker store in the sandbox.
#include "road/gui/CurrentWindow.h"
#include "road/gui/FavouriteName.h"
#include "road/gui/GotoMenu.h"
#include "road/gui/MarkerList.h"
#include "road/gui/MarkerPanel.h"
#include "road/gui/tests/lists/list_test_support.h"
#include "road/gui/tests/lists/marker_calls.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/CUserDataManager.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr uint32_t kDone = 0x80000000u;
// The program gets these paths as they are; the tests put root_ in front when they touch the files
// themselves. kMarkers lies inside kProfile, so the two change together.
const std::string kProfile = "/mnt/SD/profile/";
const std::string kMarkers = "/mnt/SD/profile/user/markers";
// ENTER's press code 28 with 128 added, the way a PC keyboard reports a release: 28 + 128 = 156.
constexpr int32_t kRelease = 156;

// A test calls Load first, then opens window 30, sends it key codes and compares three views of
// the favourites: the file, the list and the recorded map calls. The keys are 72 and 80 for Up and
// Down, 75 and 77 for left and right, and 28 for ENTER, which works only after a release has armed
// it.
class FavouriteName : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        ResetMarkerCalls();
        // Static, so the frames are created once for the whole run and shared with FavouriteEdit.
        // A failure is remembered too and stops each later test at the assertion.
        static const bool created = wm_LocNameCreateFrame(0) == KTX_SUCCESS &&
                                    wm_LocNameCreateFrame(1) == KTX_SUCCESS &&
                                    wm_Win34CreatePanelFrame() == KTX_SUCCESS;
        ASSERT_TRUE(created);
        // The selected favourite outlives a test, and its symbol could carry over into the next
        // opening.
        wm_SelectedFavourite() = FAVOURITE();
        ud_Calls().cursorX = 700;
        ud_Calls().cursorY = 800;
        // Keyed by the cursor position set above; a new favourite saved there takes this name as
        // its description.
        ud_Calls().objectNames[{700, 800}] = "Main Street";
    }
    void TearDown() override
    {
        wm_LocNameShowHide(0, 0);
        ListTest::TearDown();
    }
    // Writes the marker files into the sandbox and has the program load them. Each stream is a
    // temporary that closes at the end of its statement, so the load finds complete files. The
    // recorded calls are emptied last, which leaves a test only the calls it causes itself.
    void Load(const std::vector<roaduserfiles::MarkerEntry>& entries)
    {
        const roaduserfiles::Bytes bytes = roaduserfiles::MarkerList(entries);
        std::filesystem::create_directories(root_ + kMarkers);
        std::ofstream(root_ + kMarkers + "/markers.mrk", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(root_ + kMarkers + "/markers.ini") << roaduserfiles::MarkerCount(entries.empty() ? 0 : 1);
        // Cleared by hand, so that a home from an earlier test does not count in this one.
        g_bHomeSet = 0;
        ASSERT_EQ(wm_MarkerListLoad(kProfile), KTX_SUCCESS);
        Lists().calls.clear();
    }
    static std::string Named(const FAVOURITE& f) { return f.name + "@" + std::to_string(f.x) + "," + std::to_string(f.y); }
    static std::vector<std::string> ListNames()
    {
        std::vector<std::string> names;
        for (const FAVOURITE& f : wm_MarkerListVector()) {
            names.push_back(Named(f));
        }
        return names;
    }
    // Reads the file again through a fresh store, so the result is what was written and not what
    // the program's own store holds in memory.
    std::vector<std::string> StoredNames() const
    {
        CMarkerStore reread;
        reread.markerFolder = kMarkers;
        reread.Load(kMarkers);
        std::vector<std::string> names;
        for (const FAVOURITE& f : reread.favourites) {
            names.push_back(Named(f));
        }
        return names;
    }
    static uint32_t Key(int32_t key) { return wm_LocNameProcessKey(key); }
    // The name as the window holds it. A loaded name comes back at its own length, "Lake", while a
    // typed one is filled with spaces to eight characters, which is why many checks compare the
    // first eight.
    static std::string Typed()
    {
        FAVOURITE f;
        wm_LocNameDescribe(&f);
        return f.name;
    }
    // Opens in mode 3 and arms ENTER as the release of the key that opened it.
    static void OpenNew()
    {
        ASSERT_EQ(wm_LocNameShowHide(1, 3), kDone);
        ASSERT_EQ(Key(kRelease), kDone);
    }
};

TEST(FavouriteSymbols, TheCycleSkipsTwoAndFourBothWays)
{
    // Besides the regular steps the table starts from values the cycle itself does not reach: 2
    // goes up to 3 and down to 1, 4 goes down to 3, and 9 goes up to 0.
    struct Step {
        int32_t from;
        bool up;
        int32_t to;
    };
    for (const Step& s : {Step{0, true, 1}, Step{1, true, 3}, Step{3, true, 5}, Step{5, true, 6}, Step{6, true, 7},
                          Step{7, true, 0}, Step{2, true, 3}, Step{9, true, 0}, Step{0, false, 7}, Step{7, false, 6},
                          Step{6, false, 5}, Step{5, false, 3}, Step{3, false, 1}, Step{1, false, 0},
                          Step{4, false, 3}, Step{2, false, 1}}) {
        EXPECT_EQ(wm_LocNameNextSymbol(s.from, s.up), s.to) << s.from << (s.up ? " up" : " down");
    }
}

// With the help bars on, the key-help bar opens above the window; looked at.
TEST_F(FavouriteName, ANewFavouriteOpensAsHomeThenAsTheFirstFreeMarker)
{
    HelpBars(1);
    // With no home in the store, the window proposes the home first.
    Load({});
    ASSERT_EQ(wm_LocNameShowHide(1, 3), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SAVED_LOCATION_NAME);
    EXPECT_EQ(wm_LocNameSymbol(), 0);
    EXPECT_EQ(Typed().substr(0, 8), "HOME    ");
    ASSERT_EQ(wm_LocNameShowHide(0, 0), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);

    // The first number of an entry is 0 for the home and 1 for an ordinary favourite, followed by
    // its position and name. With MARKER00 taken, the proposal is MARKER01.
    Load({{0, 1, 1, "HOME", ""}, {1, 2, 2, "MARKER00", ""}});
    ASSERT_EQ(wm_LocNameShowHide(1, 3), kDone);
    EXPECT_EQ(wm_LocNameSymbol(), 1);
    EXPECT_EQ(Typed().substr(0, 8), "MARKER01");
    // Up and Down on the untouched symbol: the name follows it.
    ASSERT_EQ(Key(72), kDone);
    EXPECT_EQ(wm_LocNameSymbol(), 3);
    EXPECT_EQ(Typed().substr(0, 8), "MARKER01");
    // Two steps down from 3, past the skipped 2: first to 1, then to 0, where the name turns to
    // HOME although the store already has one.
    ASSERT_EQ(Key(80), kDone);
    ASSERT_EQ(Key(80), kDone);
    EXPECT_EQ(wm_LocNameSymbol(), 0);
    EXPECT_EQ(Typed().substr(0, 8), "HOME    ");
    scr_CompareWithReference(Cut(30, 121, 190, 90), std::string(K5_TEST_SOURCE_DIR) + "/reference/favourite_name.png",
                             "favourite_name");
}

TEST_F(FavouriteName, TheFirstUpOnAnUntouchedTextBlanksItAndTurnsTheFirstCharacter)
{
    Load({{0, 1, 1, "HOME", ""}});
    ASSERT_EQ(wm_LocNameShowHide(1, 3), kDone);
    // Right moves the focus from the symbol to the text, which still holds the proposed MARKER00.
    ASSERT_EQ(Key(77), kDone);
    EXPECT_FALSE(wm_LocNameSymbolFocus());
    ASSERT_EQ(Key(72), kDone);
    EXPECT_EQ(Typed().substr(0, 8), "A       ");
    // Symbol changes now keep the typed name; left on the first position
    // gives the focus back to the symbol.
    ASSERT_EQ(Key(75), kDone);
    EXPECT_TRUE(wm_LocNameSymbolFocus());
    ASSERT_EQ(Key(72), kDone);
    EXPECT_EQ(wm_LocNameSymbol(), 3);
    EXPECT_EQ(Typed().substr(0, 8), "A       ");
}

TEST_F(FavouriteName, SavingANewFavouriteKeepsStoreListAndMapInStep)
{
    Load({{0, 1, 1, "HOME", ""}, {1, 2, 2, "MARKER00", ""}});
    ASSERT_EQ(wm_LocNameShowHide(1, 3), kDone);
    testing::internal::CaptureStdout();
    // Not armed yet, ENTER returns kDone but only prints this line. The capture surrounds just
    // this key, so other output cannot mix in.
    EXPECT_EQ(Key(28), kDone);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "returning from fav ins \n");
    EXPECT_TRUE(wm_LocNameIsShown()) << "ENTER held from the opening is ignored";
    // The release arms ENTER, so the next press saves and closes the window, which disarms it
    // again.
    ASSERT_EQ(Key(kRelease), kDone);
    ASSERT_EQ(Key(28), kDone);
    EXPECT_FALSE(wm_LocNameIsShown());
    EXPECT_FALSE(wm_LocNameEnterArmed());
    const std::vector<std::string> expected{"HOME@1,1", "MARKER00@2,2", "MARKER01@700,800"};
    EXPECT_EQ(StoredNames(), expected);
    EXPECT_EQ(ListNames(), expected);
    EXPECT_EQ(wm_MarkerListVector().back().description, "Main Street");
    EXPECT_TRUE(Lists().Called("ShowFavouriteList MARKER01 1 1"));
    EXPECT_TRUE(Lists().Called("wm_CursorInfoMarkShown"));

    // The next new one takes the next free name.
    OpenNew();
    EXPECT_EQ(Typed().substr(0, 8), "MARKER02");
}

TEST_F(FavouriteName, ADuplicateNameIsRefusedAndEditingOnlyTheSymbolToo)
{
    Load({{0, 1, 1, "HOME", ""}, {1, 2, 2, "Lake", "shore"}});
    FAVOURITE lake = wm_MarkerListVector()[1];
    wm_LocNameSetFavourite(lake);
    ASSERT_EQ(wm_LocNameShowHide(1, 2), kDone);
    ASSERT_EQ(Key(kRelease), kDone);
    // Into the text and back, so that the name no longer follows the symbol.
    ASSERT_EQ(Key(77), kDone);
    // Left from the first position returns the focus to the symbol. Up then moves the symbol from
    // 1 to 3 and leaves the name alone.
    ASSERT_EQ(Key(75), kDone);
    ASSERT_EQ(Key(72), kDone);
    EXPECT_EQ(wm_LocNameSymbol(), 3);
    EXPECT_EQ(Typed(), "Lake");
    // The unchanged name is already stored, and the edited favourite's own entry counts as a
    // duplicate. The refusal leaves the window open and ENTER armed, so another press needs no
    // release first.
    ASSERT_EQ(Key(28), kDone);
    EXPECT_TRUE(Lists().Called("wm_MsgBoxShowText 103 35 215 180 1"));
    EXPECT_TRUE(wm_LocNameIsShown());
    EXPECT_TRUE(wm_LocNameEnterArmed());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"HOME@1,1", "Lake@2,2"}));
}

TEST_F(FavouriteName, AnUnwritableFileStillKeepsListAndMapInStep)
{
    Load({{0, 1, 1, "HOME", ""}});
    // A directory under the file's name cannot be opened for writing, which makes the save fail
    // even for a user with full rights.
    std::filesystem::remove(root_ + kMarkers + "/markers.mrk");
    std::filesystem::create_directory(root_ + kMarkers + "/markers.mrk");
    OpenNew();
    // The caller learns of the failure from the result, while the window closes and the favourite
    // stays in the list and on the map.
    EXPECT_EQ(Key(28), LOCNAME_NOT_WRITTEN);
    EXPECT_FALSE(wm_LocNameIsShown());
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"HOME@1,1", "MARKER00@700,800"}));
    EXPECT_TRUE(Lists().Called("ShowFavouriteList MARKER00 1 1"));
    // A second try with the same name is refused for a favourite the driver
    // sees in the list.
    OpenNew();
    // MARKER00 never reached the file, so the next free name comes from the favourites in memory.
    EXPECT_EQ(Typed().substr(0, 8), "MARKER01");
}

TEST_F(FavouriteName, ASecondHomeAsksAndOnEnterReplacesTheFirstAtTheCursor)
{
    Load({{0, 1, 1, "HOME", ""}, {1, 2, 2, "Lake", ""}});
    // The panel's last favourite keeps its symbol; the opening empties its
    // name, so no favourite is selected.
    wm_SelectedFavourite() = wm_MarkerListVector()[1];
    OpenNew();
    ASSERT_EQ(Key(80), kDone);
    EXPECT_EQ(wm_LocNameSymbol(), 0);
    ASSERT_EQ(Key(28), kDone);
    EXPECT_TRUE(Lists().Called("wm_ConfirmShowRequest 71 72 200"));
    EXPECT_TRUE(wm_LocNameIsShown()) << "under the question";
    ASSERT_NE(MarkerStandIns().callback, nullptr);
    // Cancel returns to window 30 unchanged.
    ASSERT_EQ(MarkerStandIns().callback(47), kDone);
    EXPECT_EQ(wm_GetCurrentWindow(), WINID_SAVED_LOCATION_NAME);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"HOME@1,1", "Lake@2,2"}));
    // ENTER is still armed after Cancel, so the question can be answered again without a release.
    ASSERT_EQ(Key(28), kDone);
    ASSERT_EQ(MarkerStandIns().callback(28), kDone);
    EXPECT_FALSE(wm_LocNameIsShown());
    // The new name has the window's eight characters, HOME and four spaces; the loaded one had
    // four. It takes the old home's place at the front.
    const std::vector<std::string> expected{"HOME    @700,800", "Lake@2,2"};
    EXPECT_EQ(StoredNames(), expected) << "the new home at the cursor, Lake kept";
    EXPECT_EQ(ListNames(), expected);
    EXPECT_EQ(g_bHomeSet, 1);
    EXPECT_EQ(GetUserDataManager()->GetMarkerStore()->GetHome().x, 700);
}

// Opens window 30 on a stored favourite in mode 2, ENTER armed.
class FavouriteEdit : public FavouriteName {
protected:
    // The index counts from 0 in the list as it stands now: with HOME, Lake and Pond loaded, 2 is
    // Pond. The favourite is copied out first, so the later calls do not depend on the list's
    // element.
    void Edit(size_t index)
    {
        const FAVOURITE f = wm_MarkerListVector()[index];
        wm_SelectedFavourite() = f;
        wm_LocNameSetFavourite(f);
        ASSERT_EQ(wm_LocNameShowHide(1, 2), kDone);
        ASSERT_EQ(Key(kRelease), kDone);
    }
    // Into the text: the first Up turns the name to "A".
    static void TypeA()
    {
        ASSERT_EQ(Key(77), kDone);
        ASSERT_EQ(Key(72), kDone);
    }
    // ENTER, the store's rename reading what window 30 holds (in the program
    // wm_LocNameGet hands it over; here the user-data stand-in is given it).
    static uint32_t Confirm()
    {
        // Filled before the key, since the rename happens while ENTER is handled; otherwise it
        // would read the entry left by an earlier call.
        wm_LocNameDescribe(&ud_Calls().nameEntry);
        return Key(28);
    }
};

TEST_F(FavouriteEdit, ARenameReachesFileListAndMapButNotOntoATakenName)
{
    Load({{0, 1, 1, "HOME", ""}, {1, 2, 2, "Lake", "shore"}, {1, 3, 3, "Pond", ""}});
    Edit(2);
    // Right enters the text, the first Up gives "A" and the second "B".
    ASSERT_EQ(Key(77), kDone);
    ASSERT_EQ(Key(72), kDone);
    ASSERT_EQ(Key(72), kDone);
    // "B" is free: Pond is renamed everywhere (names are kept as the
    // window's eight characters).
    ASSERT_EQ(Confirm(), kDone);
    EXPECT_FALSE(wm_LocNameIsShown());
    // Shows that the rename really took its name from the entry Confirm filled.
    EXPECT_GE(ud_Calls().nameEntryAsked, 1);
    const std::vector<std::string> renamed{"HOME@1,1", "Lake@2,2", "B       @3,3"};
    EXPECT_EQ(StoredNames(), renamed);
    EXPECT_EQ(ListNames(), renamed);
    EXPECT_TRUE(Lists().Called("EditFavourite Pond B        1"));

    // Lake onto the taken "B": refused, nothing changes.
    Lists().calls.clear();
    Edit(1);
    TypeA();
    ASSERT_EQ(Key(72), kDone);
    // The refusal below means something only if the window now holds the taken name, so the test
    // stops here when it does not.
    ASSERT_EQ(Typed().substr(0, 2), "B ");
    ASSERT_EQ(Confirm(), kDone);
    EXPECT_TRUE(Lists().Called("wm_MsgBoxShowText 103 35 215 180 1"));
    EXPECT_TRUE(wm_LocNameIsShown());
    EXPECT_EQ(StoredNames(), renamed);
    EXPECT_EQ(ListNames(), renamed);
    // The record was emptied before this edit, so the absence speaks for this attempt alone.
    EXPECT_FALSE(Lists().Called("EditFavourite Lake B        1"));
}

TEST_F(FavouriteEdit, ANewNameForTheHomeReplacesItInPlace)
{
    Load({{0, 1, 1, "HOME", ""}, {1, 2, 2, "Lake", ""}});
    // Taken before the edit, to show afterwards that replacing the home adds nothing to the recent
    // ones.
    const int32_t recent = GetUserDataManager()->GetMarkerStore()->GetRecentCount();
    Edit(0);
    TypeA();
    ASSERT_EQ(Confirm(), kDone);
    EXPECT_FALSE(wm_LocNameIsShown());
    EXPECT_FALSE(Lists().Called("wm_ConfirmShowRequest 71 72 200")) << "no question";
    // The home keeps its position 1,1; the cursor at 700,800 plays no part when a stored favourite
    // is edited.
    const std::vector<std::string> expected{"A       @1,1", "Lake@2,2"};
    EXPECT_EQ(StoredNames(), expected);
    EXPECT_EQ(ListNames(), expected);
    CMarkerStore* store = GetUserDataManager()->GetMarkerStore();
    EXPECT_EQ(store->GetHome().name, "A       ");
    EXPECT_EQ(store->GetRecentCount(), recent);
    EXPECT_EQ(wm_MarkerListVector().front().type, 0);
    EXPECT_EQ(g_bHomeSet, 1);
    // Called looks anywhere in the record, so these two lines show that both requests were made,
    // not which came first.
    EXPECT_TRUE(Lists().Called("ShowFavouriteList HOME 0 1"));
    EXPECT_TRUE(Lists().Called("ShowFavouriteList A        1 1"));
}

TEST_F(FavouriteEdit, AnOrdinaryFavouriteGivenTheHomeSymbolBecomesTheHome)
{
    Load({{1, 2, 2, "Lake", "shore"}, {1, 3, 3, "Pond", ""}});
    ASSERT_EQ(g_bHomeSet, 0);
    Edit(0);
    ASSERT_EQ(Key(80), kDone);
    ASSERT_EQ(wm_LocNameSymbol(), 0);
    // Read from the window rather than spelled out, so the checks below hold for whatever name the
    // symbol change leaves there.
    const std::string name = Typed();
    ASSERT_EQ(Confirm(), kDone);
    EXPECT_FALSE(wm_LocNameIsShown());
    const std::vector<std::string> expected{name + "@2,2", "Pond@3,3"};
    EXPECT_EQ(StoredNames(), expected) << "Lake moved to the front as the home";
    EXPECT_EQ(ListNames(), expected);
    EXPECT_EQ(wm_MarkerListVector().front().type, 0);
    // The position is still Lake's own, not the cursor's.
    EXPECT_EQ(GetUserDataManager()->GetMarkerStore()->GetHome().x, 2);
    EXPECT_EQ(g_bHomeSet, 1);
    // The call ends in 0, the home's type, where the rename of an ordinary favourite ended in 1.
    EXPECT_TRUE(Lists().Called("EditFavourite Lake " + name + " 0"));
}

} // namespace
