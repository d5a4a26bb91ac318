// Markers: the proposal of a new marker (default name and symbol), the
// order of the group, the home marker, editing and deleting with the
// recently visited list kept right, the limits, and the bookkeeping after a
// restart.
#include "frontend/features/tests/spot_fixture.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_init.h"

#include "ui/win_textfield.h"

namespace {

// Drives the marker window through its event functions against the fixture's db and checks three
// places where the result shows: the marker page, the info record and the window's own text field.
// A new marker goes through Open, then Move for the keys, then Confirm, and Place runs all three.
// An existing marker goes through Edit, which first makes it the spotted item. Page indexes follow
// the sorted order with home in front, so they shift when markers come, go or are renamed, while
// handles name the points themselves. The recently visited list holds both, and several tests
// check that they still agree.
class Markers : public SpotTest {
protected:
    // The marker window opened for a new marker at a pixel, as a long ENTER
    // in PLAN opens it.
    void Open(int32_t x, int32_t y)
    {
        ASSERT_NO_FATAL_FAILURE(Cursor(x, y));
        db->status = FE_ST_PLAN;
        db->optEvent.dialogId = FE_DIALOG_NEW_MARKER;
        // Open fails the test when the pixel is refused, so callers must choose a spot clear of
        // other markers and a group that still has room.
        int32_t allowed = 0;
        ASSERT_EQ(fe_CheckInsertMark(db, &allowed), KTX_SUCCESS);
        ASSERT_EQ(allowed, 1);
        ASSERT_EQ(fe_ProcessNewMarkerEvent(db), KTX_SUCCESS);
        // The helper sets the two states itself after the event. Tests of confirming then expect
        // the status to be back at FE_ST_PLAN.
        db->previousStatus = FE_ST_PLAN;
        db->status = FE_ST_DIALOG;
    }
    // Directions as the tests use them: 1 is up, 2 down, 3 left and 4 right. What a key does
    // depends on the focus: up steps the symbol in the symbol box but turns a character in the
    // name field.
    void Move(int32_t direction, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            db->optEvent.direction = direction;
            ASSERT_EQ(fe_ProcessMarkerMoveOptEvent(db), KTX_SUCCESS);
        }
    }
    // Success here does not prove that a marker was placed: a name already taken also returns
    // KTX_SUCCESS, with a warning raised and the window left open. Tests must look at the names or
    // the warning as well.
    void Confirm() { ASSERT_EQ(fe_NewMarkerSelectOptEvent(db), KTX_SUCCESS); }
    // A marker placed at a pixel with the symbol reached by up keys.
    void Place(int32_t x, int32_t y, int ups = 0)
    {
        // A fatal assertion leaves just the helper it stands in, so each step is wrapped to stop
        // the caller too. The ups count from the proposed symbol, not from 0: once home exists the
        // proposal can be 1, and one up then gives 3.
        ASSERT_NO_FATAL_FAILURE(Open(x, y));
        ASSERT_NO_FATAL_FAILURE(Move(1, ups));
        ASSERT_NO_FATAL_FAILURE(Confirm());
    }
    // Reads the proposal in the info record, while Field reads the text in the window. The two are
    // separate sources, so a test that cares about both must ask both.
    std::string Proposed()
    {
        char name[12] = {};
        fe_markerinfo::name(Info(), name);
        return name;
    }
    std::string Field()
    {
        char text[WIN_TF_TEXT_CHARS + 1] = {};
        // The helpers that return a value use EXPECT because ASSERT needs a void function. A
        // failure is recorded, but the caller goes on with whatever was read.
        EXPECT_EQ(WN_TFKbdConfirm(&MarkerWD, 0, text, sizeof text, &scrfull), KTX_SUCCESS);
        return text;
    }
    int32_t SymbolAt(int32_t index)
    {
        uint8_t kind = 0;
        uint16_t attributes = 0;
        EXPECT_EQ(rtm_SHSI_GetProperties(MarkerPage(), index, &kind, &attributes), KTX_SUCCESS);
        EXPECT_EQ(kind, FE_MARKER_KIND);
        // The attribute word carries the symbol in its low byte beside the fixed marker bits.
        // FE_MARKER_PROPERTIES | 1, for example, reads back as symbol 1.
        EXPECT_EQ(attributes & FE_MARKER_PROPERTIES, FE_MARKER_PROPERTIES);
        return attributes & 0xFF;
    }
    uint32_t HandleOf(int32_t index)
    {
        uint32_t handle = 0;
        EXPECT_EQ(rtm_SHSI_GetPointHandle(MarkerPage(), index, &handle), KTX_SUCCESS);
        return handle;
    }
    void Spot(uint32_t handle)
    {
        db->spotSearchKind = FE_SPOT_MARKER;
        db->selectedItem = handle;
    }
    // The marker window opened on a marker, its symbol and name set, and
    // confirmed.
    KtxStatus Edit(uint32_t handle, int32_t symbol, const char* name)
    {
        Spot(handle);
        db->status = FE_ST_PLAN;
        KtxStatus result = fe_ProcessEditMarkerEvent(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The symbol goes straight into the record instead of being stepped to with keys, and the
        // name goes into the window's field. Confirming picks up both.
        fe_markerinfo::setSymbol(Info(), symbol);
        result = WN_TFSetTextString(&MarkerWD, 0, name, &scrfull);
        return ktx_IsFatal(result) ? result : fe_EditMarkerSelectOptEvent(db);
    }
    // Handles and count must be in place before the update, which works out the positions from
    // them. With A, B, C, D on the page, {d, b} gives positions 3 and 1. Slots past the new count
    // are not touched.
    void Recent(std::initializer_list<uint32_t> handles)
    {
        int32_t i = 0;
        for (uint32_t h : handles) {
            fe_markerinfo::setRecent(Info(), i++, h);
        }
        fe_markerinfo::setRecentCount(Info(), i);
        ASSERT_EQ(fe_SUB_UpdateRecentPositions(Info()), KTX_SUCCESS);
    }
    std::vector<int32_t> RecentPositions()
    {
        // Returns the stored positions without looking the handles up, so a position left stale by
        // a delete or an insert shows up in the comparison.
        std::vector<int32_t> positions;
        for (int32_t i = 0; i < fe_markerinfo::recentCount(Info()); ++i) {
            positions.push_back(fe_markerinfo::recentPos(Info(), i));
        }
        return positions;
    }
};

TEST_F(Markers, TheFirstMarkerIsProposedAsHomeAndTheSymbolsStepInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(Open(100, 100));
    EXPECT_EQ(fe_markerinfo::symbol(Info()), 0);
    EXPECT_EQ(Proposed(), "HOME    ");
    EXPECT_EQ(Field(), "HOME    ");
    EXPECT_TRUE(Shown(MarkerWD));
    EXPECT_TRUE(Shown(HelpSetMarkWinWD));
    // Up goes 0, 1, 3, 2, 5, 4, 6, 7 and round; down back.
    std::vector<int32_t> seen;
    // Eight steps close the circle: starting from 0, the last one must land on 0 again, which also
    // proves that no symbol is left out.
    for (int i = 0; i < 8; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(1));
        seen.push_back(fe_markerinfo::symbol(Info()));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 3, 2, 5, 4, 6, 7, 0}));
    ASSERT_NO_FATAL_FAILURE(Move(2));
    EXPECT_EQ(fe_markerinfo::symbol(Info()), 7);
    // With an empty page no marker is counted, so the number is 0 + 1.
    EXPECT_EQ(Proposed(), "MARKER01");
    ASSERT_NO_FATAL_FAILURE(Move(1));
    EXPECT_EQ(Proposed(), "HOME    ") << "back on symbol 0 the home name returns";
    // Page keys do nothing; another direction is refused.
    db->optEvent.direction = 5;
    EXPECT_EQ(fe_ProcessMarkerMoveOptEvent(db), KTX_SUCCESS);
    db->optEvent.direction = 9;
    EXPECT_EQ(fe_ProcessMarkerMoveOptEvent(db), 0x04000012u);
}

// The number starts at the count of markers other than home, plus one, and moves up past taken
// names. Home with A, B, C and MARKER05 makes 4 + 1 = 5, which is taken, so MARKER06 is proposed.
TEST_F(Markers, TheDefaultNameCountsTheMarkersAndSkipsTakenNames)
{
    struct Case {
        bool home;
        std::vector<std::string> others;
        std::string proposed;
    } cases[] = {
        {true, {"A", "B", "C", "D"}, "MARKER05"},
        {true, {"A", "B", "C", "MARKER05"}, "MARKER06"},
        {false, {"A", "B"}, "MARKER03"},
        {true, {"MARKER02"}, "MARKER03"},
        {false, {}, "MARKER01"},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Reset());
        if (c.home) {
            Marker(10, 10, "HOME    ", 0);
        }
        int32_t x = 20;
        for (const std::string& name : c.others) {
            Marker(x += 20, 10, name.c_str());
        }
        ASSERT_NO_FATAL_FAILURE(Open(200, 200));
        // Without a home marker the window opens on symbol 0 and proposes the home name. One up
        // leaves that symbol and brings out the numbered name.
        if (!c.home) {
            ASSERT_NO_FATAL_FAILURE(Move(1));
        }
        EXPECT_EQ(Proposed(), c.proposed) << c.others.size() << " others";
    }
    // 98 markers MARKER02 ... MARKER99 and home: the count gives 99, which
    // is taken, and the proposal wraps to 1.
    ASSERT_NO_FATAL_FAILURE(Reset());
    Marker(0, 0, "HOME    ", 0);
    // Names 02 to 98 are 97 markers beside home, so the search starts at 97 + 1 = 98.
    for (int k = 2; k <= 98; ++k) {
        Marker(k * 2, 300, ("MARKER" + std::string(k < 10 ? "0" : "") + std::to_string(k)).c_str());
    }
    ASSERT_NO_FATAL_FAILURE(Open(120, 100));
    EXPECT_EQ(Proposed(), "MARKER99") << "n + 1 = 98, taken; 99 is free";
    ASSERT_NO_FATAL_FAILURE(Reset());
    for (int k = 1; k <= 98; ++k) {
        Marker(k * 2, 300, ("MARKER" + std::string(k < 10 ? "0" : "") + std::to_string(k + 1 == 99 ? 99 : k + 1)).c_str());
    }
    ASSERT_NO_FATAL_FAILURE(Open(120, 100));
    // Here no home exists and 98 markers are counted, so the search starts at 99, the name given
    // last in the loop. The loop begins at 02, which leaves 01 free for the wrap.
    ASSERT_NO_FATAL_FAILURE(Move(1));
    EXPECT_EQ(Proposed(), "MARKER01") << "99 is followed by 1";
}

TEST_F(Markers, AFullGroupAndAnOccupiedSpotRefuseANewMarker)
{
    Marker(100, 100, "HERE");
    Cursor(106, 105);
    db->status = FE_ST_PLAN;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int32_t allowed = -1;
    ASSERT_EQ(fe_CheckInsertMark(db, &allowed), KTX_SUCCESS);
    EXPECT_EQ(allowed, 0);
    EXPECT_TRUE(Raised(FE_WARNING_MARKER_PRESENT));
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_NONE) << "the spot state is kept";
    // The first cursor was 6 and 5 pixels away from the marker and was refused. Now it is 8 pixels
    // away in x alone, which is enough.
    Cursor(108, 100);
    ASSERT_EQ(fe_CheckInsertMark(db, &allowed), KTX_SUCCESS);
    EXPECT_EQ(allowed, 1);
    // Starts at 1 because HERE already counts, so the group ends at exactly FE_MARKERS_MAX. The
    // cursor still stands on the free spot, which leaves the full group as the reason for the
    // refusal.
    for (int i = 1; i < FE_MARKERS_MAX; ++i) {
        Marker(i * 2, 400, ("M" + std::to_string(i)).c_str());
    }
    ASSERT_EQ(fe_CheckInsertMark(db, &allowed), KTX_SUCCESS);
    EXPECT_EQ(allowed, 0);
    EXPECT_TRUE(Raised(FE_WARNING_NO_MORE_MARKERS));
}

TEST_F(Markers, HomeStaysFirstAndTheOthersSortBySignedBytes)
{
    ASSERT_NO_FATAL_FAILURE(Place(20, 20));  // home
    for (const char* name : {"a1", "Z1", "B2"}) {
        // The count of markers moves each new one 30 pixels on, to x 50, 80 and 110, so that Open
        // finds the spot free.
        ASSERT_NO_FATAL_FAILURE(Open(20 + 30 * static_cast<int32_t>(Names().size()), 60));
        ASSERT_EQ(WN_TFSetTextString(&MarkerWD, 0, name, &scrfull), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(Confirm());
    }
    // Capitals come before small letters by byte value: B is 0x42, Z is 0x5A and a is 0x61. HOME
    // would fall between B2 and Z1 if it were sorted by name.
    EXPECT_EQ(Names(), (std::vector<std::string>{"HOME    ", "B2", "Z1", "a1"}));
    EXPECT_EQ(SymbolAt(0), 0);
    EXPECT_EQ(SymbolAt(1), 1);
    EXPECT_EQ(fe_markerinfo::home(Info()), HandleOf(0));
    EXPECT_EQ(db->markerSearchRestart, 1) << "no spot window for the marker just placed";
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_FALSE(Shown(MarkerWD));
    // A name taken: warning 14, the window stays.
    ASSERT_NO_FATAL_FAILURE(Open(200, 250));
    ASSERT_NO_FATAL_FAILURE(Move(1));  // symbol 3
    ASSERT_EQ(WN_TFSetTextString(&MarkerWD, 0, "Z1", &scrfull), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Confirm());
    EXPECT_TRUE(Raised(FE_WARNING_MARKER_PRESENT));
    EXPECT_TRUE(Shown(MarkerWD));
    EXPECT_EQ(Names().size(), 4u);
    // The next proposal keeps the last symbol placed.
    ASSERT_EQ(fe_ProcessMarkerLeaveEvent(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Open(200, 250));
    // The refused window stood on symbol 3, but no marker was placed with it, so the proposal is
    // still 1. Three markers beside home give the number 4.
    EXPECT_EQ(fe_markerinfo::symbol(Info()), 1);
    EXPECT_EQ(Proposed(), "MARKER04");
}

TEST_F(Markers, ANewHomeReplacesTheOldOne)
{
    Marker(20, 20, "HOME    ", 0);
    const uint32_t other = Marker(60, 20, "OTHER");
    Recent({other});
    ASSERT_NO_FATAL_FAILURE(Open(150, 150));
    ASSERT_NO_FATAL_FAILURE(Move(2));  // from the last symbol, 1, down to 0
    ASSERT_EQ(fe_markerinfo::symbol(Info()), 0);
    EXPECT_EQ(fe_HomeMarkerChosen(db), 1) << "the key coding asks first";
    // Confirming does not ask again: the old home is replaced at once, so the question has to come
    // before this call.
    ASSERT_NO_FATAL_FAILURE(Confirm());
    EXPECT_EQ(Names(), (std::vector<std::string>{"HOME    ", "OTHER"}));
    NvMeterPos at{};
    ASSERT_EQ(rtm_SHSI_GetPosition(MarkerPage(), 0, &at), KTX_SUCCESS);
    EXPECT_EQ(at.x, At(150, 150).x);
    EXPECT_EQ(fe_markerinfo::home(Info()), HandleOf(0));
    // One home goes and another comes in at the front, so OTHER must end at index 1 as before.
    EXPECT_EQ(RecentPositions(), (std::vector<int32_t>{1}));
}

TEST_F(Markers, TheTimeAndDateOfTheFixOrN)
{
    db->gpsTime = 143005.0;
    db->gpsDate = 180626.0;
    db->gpsTimeValid = db->gpsDateValid = 1;
    ASSERT_NO_FATAL_FAILURE(Place(50, 50));
    // The time and date flags stay valid. The missing fix alone must turn all six bytes of the
    // next marker into N.
    db->fixStatus = FE_FIX_NONE;
    ASSERT_NO_FATAL_FAILURE(Place(90, 50, 1));
    uint8_t t[3] = {}, d[3] = {};
    ASSERT_EQ(rtm_SHSI_GetProperties(MarkerPage(), 0, nullptr, nullptr), KTX_SUCCESS);
    ASSERT_EQ(rtm_SHPH_GetTimeDate(MarkerPage(), HandleOf(0), t, d), KTX_SUCCESS);
    // The packed numbers are split into pairs of digits: 143005 becomes 14, 30, 5 and 180626
    // becomes 18, 6, 26.
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], d[0], d[1], d[2]}), (std::vector<int>{14, 30, 5, 18, 6, 26}));
    ASSERT_EQ(rtm_SHPH_GetTimeDate(MarkerPage(), HandleOf(1), t, d), KTX_SUCCESS);
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], d[0], d[1], d[2]}), (std::vector<int>(6, 'N')));
}

TEST_F(Markers, TheNameFieldTakesTheFocusAndTheFirstTurnBlanksTheProposal)
{
    ASSERT_NO_FATAL_FAILURE(Open(50, 50));
    ASSERT_NO_FATAL_FAILURE(Move(1));
    ASSERT_NO_FATAL_FAILURE(Move(3));  // left: into the name field on its eighth character
    EXPECT_EQ(db->optEvent.itemKind, FE_MARKER_NAME_FIELD);
    EXPECT_EQ(db->optEvent.itemIndex, 7);
    EXPECT_EQ(fe_markerinfo::phase(Info()), FE_MARKER_NAME_ENTERED);
    // The first turn clears all eight characters, not just the one under the focus, and moves the
    // phase from entered to changed. That phase is what keeps later symbol steps from writing a
    // proposal over the user's name.
    ASSERT_NO_FATAL_FAILURE(Move(1));
    EXPECT_EQ(Field(), "        ");
    EXPECT_EQ(fe_markerinfo::phase(Info()), FE_MARKER_NAME_CHANGED);
    ASSERT_NO_FATAL_FAILURE(Move(4));  // right on the last position: back to the symbol box
    EXPECT_EQ(db->optEvent.itemKind, FE_MARKER_SYMBOL_BOX);
    ASSERT_NO_FATAL_FAILURE(Move(1));
    EXPECT_EQ(Field(), "        ") << "a changed name is not proposed again";
}

TEST_F(Markers, EditingRenamesResortsAndMovesHome)
{
    Marker(20, 20, "HOME    ", 0);
    const uint32_t b = Marker(60, 20, "B");
    Marker(100, 20, "D");
    // A new name sorts the marker again.
    ASSERT_EQ(Edit(b, 1, "E"), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"HOME    ", "D", "E"}));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    // A taken name: warning 14 and the window stays with the old name.
    ASSERT_EQ(Edit(HandleOf(2), 1, "D"), KTX_SUCCESS);
    EXPECT_TRUE(Raised(FE_WARNING_MARKER_PRESENT));
    EXPECT_TRUE(Shown(MarkerWD));
    EXPECT_EQ(Field(), "E");
    ASSERT_EQ(fe_ProcessMarkerLeaveEvent(db), KTX_SUCCESS);
    // Only the symbol: in place.
    ASSERT_EQ(Edit(HandleOf(1), 5, "D"), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"HOME    ", "D", "E"}));
    EXPECT_EQ(SymbolAt(1), 5);
    // D becomes home: the old home point moves to D's place with the name.
    NvMeterPos dAt{};
    // D's position is read before the edit, because afterwards the old home and D are one point
    // and there is nothing left to compare with.
    ASSERT_EQ(rtm_SHSI_GetPosition(MarkerPage(), 1, &dAt), KTX_SUCCESS);
    int32_t state = 0;
    Spot(HandleOf(1));
    fe_markerinfo::setSymbol(Info(), 0);
    ASSERT_EQ(fe_EditMarkerChanged(db, Info(), &state), KTX_SUCCESS);
    EXPECT_EQ(state, 3);
    ASSERT_EQ(Edit(HandleOf(1), 0, "NEWHOME"), KTX_SUCCESS);
    // Three markers become two: the home point takes over D's place and the new name, and D's own
    // entry is gone.
    EXPECT_EQ(Names(), (std::vector<std::string>{"NEWHOME", "E"}));
    NvMeterPos homeAt{};
    ASSERT_EQ(rtm_SHSI_GetPosition(MarkerPage(), 0, &homeAt), KTX_SUCCESS);
    EXPECT_EQ(homeAt.x, dAt.x);
    EXPECT_EQ(SymbolAt(0), 0);
    // Home becomes an ordinary marker at its sorted place.
    ASSERT_EQ(Edit(HandleOf(0), 2, "F"), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"E", "F"}));
    // No marker holds the home role now, so the record must give up its handle instead of pointing
    // at F.
    EXPECT_EQ(fe_markerinfo::home(Info()), RTM_NO_HANDLE);
}

TEST_F(Markers, DeletingKeepsTheRecentlyVisitedListRight)
{
    const uint32_t a = Marker(20, 20, "A"), b = Marker(40, 20, "B"), c = Marker(60, 20, "C"), d = Marker(80, 20, "D");
    Recent({d, b});
    EXPECT_EQ(RecentPositions(), (std::vector<int32_t>{3, 1}));
    ASSERT_EQ(fe_DeleteMarker(db, a, Info()), KTX_SUCCESS);
    EXPECT_EQ(RecentPositions(), (std::vector<int32_t>{2, 0})) << "not listed: the positions shift";
    // D is in the first slot of the list. Its entry goes, B moves up from the second slot and the
    // freed slot is cleared. B keeps position 0 because D stood behind it on the page.
    ASSERT_EQ(fe_DeleteMarker(db, d, Info()), KTX_SUCCESS);
    EXPECT_EQ(fe_markerinfo::recentCount(Info()), 1);
    EXPECT_EQ(fe_markerinfo::recent(Info(), 0), b);
    EXPECT_EQ(fe_markerinfo::recent(Info(), 1), RTM_NO_HANDLE);
    EXPECT_EQ(RecentPositions(), (std::vector<int32_t>{0}));
    // From the spot window: DELETE.
    Spot(c);
    db->status = FE_ST_PLAN;
    ASSERT_EQ(fe_SetFocusOnMarkSpotWindow(db), KTX_SUCCESS);
    // One move from the first focus reaches DELETE, and selecting it removes C.
    ASSERT_EQ(fe_MoveOptOnMarkSpotWindow(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnMarkSpotWindow(db), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_NONE);
}

TEST_F(Markers, ARestartLooksTheHandlesUpAgain)
{
    Marker(20, 20, "HOME    ", 0);
    const uint32_t b = Marker(40, 20, "B");
    Marker(60, 20, "C");
    const uint32_t d = Marker(80, 20, "D");
    // Deleting B and adding E in its record makes the handles run out of step with the sorted
    // order, so an index cannot pass for a handle by chance.
    ASSERT_EQ(fe_DeleteMarker(db, b, Info()), KTX_SUCCESS);
    Marker(100, 20, "E");  // takes B's record
    Recent({d});
    // The page rebuilt from its backup: the same points in a fresh page,
    // with other handles.
    std::vector<std::vector<uint8_t>> points;
    std::vector<std::string> names = Names();
    std::vector<NvMeterPos> where(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(rtm_SHSI_GetPosition(MarkerPage(), static_cast<int32_t>(i), &where[i]), KTX_SUCCESS);
    }
    // Wipes the page, so names and positions had to be copied out above.
    ASSERT_EQ(rtm_InitPage(MarkerPage(), RTM_MARKER_PAGE_BYTES), KTX_SUCCESS);
    ASSERT_EQ(rtm_InitLine(MarkerPage(), RTM_LINE_MARKERS), KTX_SUCCESS);
    uint32_t spare = 0;
    const uint8_t kind = FE_MARKER_KIND;
    const uint16_t plain = FE_MARKER_PROPERTIES | 1, home = FE_MARKER_PROPERTIES;
    // The two spare points take the first records, which pushes the real markers onto other
    // handles. They are removed again below, once the others are in.
    for (const char* name : {"SPARE1", "SPARE2"}) {
        ASSERT_EQ(rtm_SHPH_AppendPoint(MarkerPage(), 0, 0, nullptr, nullptr, &kind, &plain, name, &spare), KTX_SUCCESS);
    }
    // Points are appended in the order the names were read, which was already sorted, so the
    // indexes match those before the wipe. Index 0 gets the attributes with symbol 0 and so is
    // home.
    for (size_t i = 0; i < names.size(); ++i) {
        uint32_t h = 0;
        ASSERT_EQ(rtm_SHPH_AppendPoint(MarkerPage(), where[i].x, where[i].y, nullptr, nullptr, &kind,
                                       i == 0 ? &home : &plain, names[i].c_str(), &h),
                  KTX_SUCCESS);
    }
    NvMeterPos cut{};
    for (int i = 0; i < 2; ++i) {
        // Index 0 both times: after the first removal the second spare has moved to the front.
        ASSERT_EQ(rtm_SHPH_RemovePoint(MarkerPage(), 0, &cut, nullptr, nullptr, nullptr, nullptr, nullptr), KTX_SUCCESS);
    }
    ASSERT_NE(HandleOf(2), d) << "the rebuilt page gives other handles";
    // The old handles mean nothing in the new page, so the list is restored from its stored
    // positions. D was at index 2, and the handle now at index 2 must be the one entered.
    fe_MarkerInfoRebuild(Info());
    EXPECT_EQ(fe_markerinfo::home(Info()), HandleOf(0));
    EXPECT_EQ(fe_markerinfo::recent(Info(), 0), HandleOf(2));
    ASSERT_EQ(fe_DeleteMarker(db, HandleOf(1), Info()), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"HOME    ", "D", "E"}));
    EXPECT_EQ(RecentPositions(), (std::vector<int32_t>{1}));
    // A position the store refuses drops its entry.
    fe_markerinfo::setRecentPos(Info(), 0, 40);
    fe_MarkerInfoRebuild(Info());
    EXPECT_EQ(fe_markerinfo::recentCount(Info()), 0);
}

// The offsets are plain numbers instead of fe_markerinfo calls, so a field that moves fails here
// even when the accessors move along with it.
TEST_F(Markers, TheRecordKeepsItsStoredLayout)
{
    fe_MarkerInfoInit(Info());
    const uint8_t* info = Info();
    // Reading it as a C string also checks that a zero byte follows the eight characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info)), "MARKER01");
    int32_t word = 0;
    std::memcpy(&word, info + 12, 4);
    EXPECT_EQ(word, 1);
    // The 16-bit values are put together low byte first, whatever the byte order of the machine
    // running the test.
    EXPECT_EQ(info[16] | info[17] << 8, 0);
    EXPECT_EQ(info[18] | info[19] << 8, 1);
    // Eight 4-byte words fill bytes 56 to 87, so the next word starts at 88.
    for (size_t i = 0; i < 8; ++i) {
        std::memcpy(&word, info + 56 + 4 * i, 4);
        EXPECT_EQ(word, -1);
    }
    std::memcpy(&word, info + 88, 4);
    EXPECT_EQ(word, 0);
    for (size_t i = 92; i < 98; ++i) {
        EXPECT_EQ(info[i], 'N');
    }
}

} // namespace
