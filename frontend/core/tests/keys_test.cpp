// Key coding: the code table, the key state record, the zoom-key lock, the
// key tables of every status and the long-ENTER marker.
#include "frontend/core/fe_settings.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/features/fe_marker.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Feeds key codes to the front end through Key and checks the event returned, the key record and
// option event in db, and the globals LockStatus, OldEvent, keyPress and MarkWinOpen. The first
// tests cover codes and key states, the next ones the zoom-key lock, then tables of cases run
// through each status, and the last ones the long ENTER, which fe_ControlClear finds by the time
// and not by a key. Durations are produced by planting press times in the past. Key states outlast
// a call, so a test either releases its keys or resets the record before the next case.
constexpr uint8_t kZoomIn = 78, kZoomOut = 74, kOther = 90, kEnter = 28, kLeft = 75, kRight = 77, kUp = 72,
                  kDown = 80, kPage = 47, kGoto = 71, kPwr = 45, kLeftUp = 49;
// A release code is the press code plus 128: ENTER is 28 down and 156 up. kLeftUp is a key of its
// own, with code 49; letting LEFT go is 75 + 128 = 203.
constexpr uint8_t kReleased = 128;

// Gives the tests below a way to start with a key already down without sending its press, which
// would itself raise events.
class KeyCoding : public StatusTest {
protected:
    // Marks the key of a code held, as its press left it.
    void Hold(uint8_t code)
    {
        int32_t key = 0, state = 0;
        ASSERT_TRUE(fe_KeyOfCode(code, &key, &state));
        // State, time of the press and number of presses, in that order.
        db->keyInfo.keys[key] = {FE_KEY_PRESSED, KTX_Retrieve_Clock(), 1};
        // Kept in step with the key states, so that the release to come brings the count back to
        // 0.
        ++db->keyInfo.pressedCount;
        // The cursor keys also share a state and a current key, which a real press would have set.
        if (fe_IsCursorKey(key)) {
            db->keyInfo.cursorKeyState = FE_KEY_PRESSED;
            db->keyInfo.currentCursorKey = key;
        }
    }
};

TEST_F(KeyCoding, EveryCodeMapsToItsKeyAndRepeatClass)
{
    // Keys of one repeat class hold each other back in the keyboard task. All the cursor keys
    // share class 2, each zoom key has a class to itself, and 0 marks a key whose repeats are not
    // throttled.
    const struct {
        uint8_t press;
        int32_t key;
        int32_t repeatClass;
    } keys[] = {{78, 0, 3},  {74, 1, 4},  {90, 2, 0},  {28, 3, 0},  {75, 4, 2},  {77, 5, 2},  {72, 6, 2}, {80, 7, 2},
                {47, 8, 0},  {71, 9, 0},  {45, 10, 0}, {49, 11, 2}, {22, 12, 2}, {50, 13, 2}, {23, 14, 2}};
    for (const auto& k : keys) {
        int32_t key = -1, state = 0;
        ASSERT_TRUE(fe_KeyOfCode(k.press, &key, &state));
        EXPECT_EQ(key, k.key);
        EXPECT_EQ(state, FE_KEY_PRESSED);
        ASSERT_TRUE(fe_KeyOfCode(static_cast<uint8_t>(k.press + kReleased), &key, &state));
        EXPECT_EQ(key, k.key);
        EXPECT_EQ(state, FE_KEY_RELEASED);
        EXPECT_EQ(fe_SUB_IsAutoRepeatKey(k.press), k.repeatClass) << int(k.press);
        EXPECT_EQ(fe_SUB_IsAutoRepeatKey(0x300 + k.press), k.repeatClass) << "only the low byte counts";
        // A release has class 0, so it is never held back and no key stays down in the record by
        // mistake.
        EXPECT_EQ(fe_SUB_IsAutoRepeatKey(k.press + kReleased), 0);
    }
}

TEST_F(KeyCoding, ACodeOutsideTheTableIsNoKey)
{
    db->status = FE_ST_PLAN;
    // With one key held the record is not blank, so an unwanted reset of it would show as well as
    // an unwanted press.
    Hold(kLeft);
    const FeKeyInfo before = db->keyInfo;
    // 255 is the release form of 127; neither they nor 0 and 1 belong to a key. They are reported
    // as consumed all the same, so nothing further is done with them.
    for (uint8_t code : {uint8_t{255}, uint8_t{0}, uint8_t{1}, uint8_t{127}}) {
        EXPECT_EQ(Key(code), EV_NONE) << int(code);
        EXPECT_EQ(last_, FE_KEY_CONSUMED);
        EXPECT_EQ(std::memcmp(&before, &db->keyInfo, sizeof before), 0) << int(code);
    }
}

TEST_F(KeyCoding, PressAndReleaseKeepTheKeyStates)
{
    db->status = FE_ST_ENTRY;
    Key(kPage);
    // A reference into the record: the checks below see each change without fetching the state
    // again.
    const FeKeyState& page = db->keyInfo.keys[FE_KEY_PAGE];
    EXPECT_EQ(page.state, FE_KEY_PRESSED);
    EXPECT_NE(page.pressTime, 0u);
    EXPECT_EQ(page.pressCount, 1);
    EXPECT_EQ(db->keyInfo.pressedCount, 1);
    const uint32_t pressed = page.pressTime;
    Key(kPage);  // auto-repeat
    EXPECT_EQ(page.pressCount, 2);
    // A repeat raises the count but keeps the time of the first press. The zoom lock and the long
    // ENTER measure how long a key has been held from that time and would never come due if
    // repeats renewed it.
    EXPECT_EQ(page.pressTime, pressed);
    EXPECT_EQ(db->keyInfo.pressedCount, 1);
    Key(kPage + kReleased);
    EXPECT_EQ(page.state, FE_KEY_RELEASED);
    EXPECT_EQ(page.pressTime, 0u);
    EXPECT_EQ(page.pressCount, 0);
    EXPECT_EQ(db->keyInfo.pressedCount, 0);
    EXPECT_EQ(db->keyInfo.lastReleasedKey, FE_KEY_PAGE);
    // Each release moves the last released key to the previous one. This is the first release, so
    // PWR is what the record held from the start.
    EXPECT_EQ(db->keyInfo.previousReleasedKey, FE_KEY_PWR);

    // A release of a key already released changes only the released keys.
    FeKeyInfo before = db->keyInfo;
    // LEFT was never pressed: pressedCount has to stay at 0 and not go below it.
    Key(kLeft + kReleased);
    before.previousReleasedKey = FE_KEY_PAGE;
    before.lastReleasedKey = FE_KEY_LEFT;
    EXPECT_EQ(std::memcmp(&before, &db->keyInfo, sizeof before), 0);
}

TEST_F(KeyCoding, CursorKeysFollowTheCurrentOne)
{
    db->status = FE_ST_CALIB;
    FeKeyInfo& keys = db->keyInfo;
    Key(kLeft);
    EXPECT_EQ(keys.currentCursorKey, FE_KEY_LEFT);
    // Set only by a press of another cursor key than the current one; the repeat that follows
    // clears it.
    EXPECT_EQ(keys.cursorKeyChanged, 1);
    EXPECT_EQ(keys.cursorKeyState, FE_KEY_PRESSED);
    Key(kLeft);
    EXPECT_EQ(keys.cursorKeyChanged, 0);
    Key(kUp);
    EXPECT_EQ(keys.currentCursorKey, FE_KEY_UP);
    EXPECT_EQ(keys.cursorKeyChanged, 1);
    // LEFT let go while UP is held: still held, LEFT becomes current.
    Key(kLeft + kReleased);
    EXPECT_EQ(keys.currentCursorKey, FE_KEY_LEFT);
    EXPECT_EQ(keys.cursorKeyState, FE_KEY_PRESSED);
    EXPECT_EQ(keys.cursorKeyChanged, 0);
    Key(kUp + kReleased);
    EXPECT_EQ(keys.currentCursorKey, FE_KEY_UP);
    // The shared state turns to released only when the last cursor key is let go, and the count of
    // held events starts over with it.
    EXPECT_EQ(keys.cursorKeyState, FE_KEY_RELEASED);
    EXPECT_EQ(keys.heldEvents, 0);
}

TEST_F(KeyCoding, HeldCursorStepsGrowAtTheNinthSeventeenthAndTwentyFifthEvent)
{
    // The step depends on how many events the hold has brought, not on its duration: 1 for events
    // 1 to 8, 3 for 9 to 16, 5 for 17 to 24 and 12 from the 25th on.
    db->status = FE_ST_PLAN;
    const struct {
        int event;
        int32_t step;
    } steps[] = {{1, 1}, {8, 1}, {9, 3}, {16, 3}, {17, 5}, {24, 5}, {25, 12}, {30, 12}};
    int sent = 0;
    for (const auto& s : steps) {
        int32_t event = EV_NONE;
        // The count runs on from row to row as one long hold: from row {1, 1} to row {8, 1} seven
        // more presses are sent. The event checked is that of the last one.
        while (sent < s.event) {
            event = Key(kLeft);
            ++sent;
        }
        EXPECT_EQ(event, EV_CURSOR_MOVE) << s.event;
        EXPECT_EQ(db->cursorDirection, 4);
        EXPECT_EQ(db->cursorStep, s.step) << s.event;
        EXPECT_EQ(db->keyInfo.heldEvents, s.event);
    }
    EXPECT_EQ(Key(kLeft + kReleased), EV_CURSOR_MOVE);
    // Direction 1 is the stop: the release is reported as a cursor move too, so that the movement
    // ends.
    EXPECT_EQ(db->cursorDirection, 1);
    EXPECT_EQ(db->keyInfo.heldEvents, 0);
    // PLAN sends the stop only once.
    EXPECT_EQ(Key(kLeft + kReleased), EV_NONE);
}

// Plants the press times of both zoom keys, so that holds of many seconds are tested without
// waiting.
class ZoomLock : public KeyCoding {
protected:
    // Both zoom keys held since the ticks given (ticks before now).
    void BothZoomKeys(uint32_t zoomInAge, uint32_t zoomOutAge)
    {
        // One clock reading serves both keys, which makes the gap between the presses exactly the
        // difference of the two ages.
        const uint32_t now = KTX_Retrieve_Clock();
        // The key counts as pressed already, so the next press is a repeat and leaves the planted
        // time alone.
        db->keyInfo.keys[FE_KEY_ZOOM_IN] = {FE_KEY_PRESSED, now - zoomInAge, 3};
        db->keyInfo.keys[FE_KEY_ZOOM_OUT] = {FE_KEY_PRESSED, now - zoomOutAge, 3};
        db->keyInfo.pressedCount = 2;
    }
};

TEST_F(ZoomLock, LocksOncePresssesAreCloseAndHeldHalfASecond)
{
    db->status = FE_ST_NAV;
    // A tick is a hundredth of a second. The presses may lie at most 50 ticks apart: 110 - 60 = 50
    // locks, 111 - 60 = 51 does not, nor does 1060 - 1009 = 51 however long the hold. With 30 and
    // 30 the gap is 0 but the hold is still too short.
    const struct {
        uint32_t zoomInAge;
        uint32_t zoomOutAge;
        int32_t locked;
    } cases[] = {
        {110, 60, 1},   // 50 ticks apart, held 60
        {111, 60, 0},   // 51 apart never locks
        {1060, 1009, 0},
        {100, 100, 1},
        {30, 30, 0},    // not held long enough yet
    };
    for (const auto& c : cases) {
        // Both are globals that outlive a case; a lock left over would make the next one unlock
        // instead.
        LockStatus = 0;
        OldEvent = 0;
        BothZoomKeys(c.zoomInAge, c.zoomOutAge);
        // With both zoom keys down the chart does not zoom, whether or not the hold locks the
        // keys.
        EXPECT_EQ(Key(kZoomIn), EV_NONE);
        EXPECT_EQ(last_, FE_KEY_CONSUMED);
        EXPECT_EQ(LockStatus, c.locked) << c.zoomInAge << " " << c.zoomOutAge;
    }
}

TEST_F(ZoomLock, ALongHoldTogglesOnceAndLockedKeysAreSwallowed)
{
    db->status = FE_ST_PLAN;
    BothZoomKeys(1000, 990);  // a 10 s hold, repeats arriving all along
    for (int i = 0; i < 20; ++i) {
        Key(i % 2 ? kZoomIn : kZoomOut);
        // Puts both keys back to held after each event, so that every round meets the condition
        // for a toggle again. LockStatus stays at 1 only because one hold may toggle just once;
        // otherwise it would alternate from event to event.
        db->keyInfo.keys[FE_KEY_ZOOM_IN].state = db->keyInfo.keys[FE_KEY_ZOOM_OUT].state = FE_KEY_PRESSED;
        EXPECT_EQ(LockStatus, 1);
    }
    Key(kZoomIn + kReleased);
    Key(kZoomOut + kReleased);
    EXPECT_EQ(LockStatus, 1);
    // Back to 0 once both keys are up, which lets the next hold toggle again.
    EXPECT_EQ(OldEvent, 0);
    for (uint8_t code : {kEnter, kPage, kLeft, kGoto, kZoomIn}) {
        EXPECT_EQ(Key(code), EV_NONE) << int(code);
        EXPECT_EQ(last_, FE_KEY_CONSUMED);
        Key(static_cast<uint8_t>(code + kReleased));
    }
    // The LEFT pressed while locked has not started a movement.
    EXPECT_EQ(db->cursorDirection, 1);
    // Both zoom keys held again unlock.
    BothZoomKeys(200, 180);
    // The presses are 200 - 180 = 20 ticks apart and held long enough, so a single repeat is all
    // it takes to unlock.
    Key(kZoomIn);
    EXPECT_EQ(LockStatus, 0);
    // Both keys must be up again before a zoom key pressed alone counts as a zoom.
    Key(kZoomIn + kReleased);
    Key(kZoomOut + kReleased);
    EXPECT_EQ(Key(kZoomOut), EV_ZOOM);
    Key(kZoomOut + kReleased);
    EXPECT_EQ(Key(kPage), EV_NONE);  // PLAN without a fix: the satellites page
    EXPECT_EQ(db->currentWindowId, FE_WIN_SATELLITES);
}

// (status, DialogId, window, key, state) -> (event, OptEvent words).
struct TableCase {
    // The state set before the key: status, dialog and window together select the entry of the key
    // tables.
    int32_t status;
    int32_t dialog;
    int32_t window;
    // Always the press code, also in a release case; Run adds the 128.
    uint8_t code;
    bool release;
    int32_t event;
    int32_t direction;  // -1: not written
    // Equal to dialog where the key opens no other dialog.
    int32_t dialogAfter;
    int32_t itemKind;   // -1: not written
};

class KeyTables : public KeyCoding {
protected:
    // Runs one row from a fresh key record, so rows do not depend on each other's keys. Fields it
    // does not set, such as the fix or the route phase, keep what the test or an earlier row left
    // in them.
    void Run(const TableCase& c)
    {
        fe_LCDSET_Close(db);  // a PWR case leaves the brightness popup open
        // The rows before left their keys down. Without the reset a key used twice would arrive as
        // a repeat, and both zoom keys could count as held together.
        fe_InitializeKeyboardInfo(&db->keyInfo);
        db->status = c.status;
        // Direction and item kind start at -1, a value no key writes in these tables, so a word
        // left alone can be told from one that was written.
        db->optEvent = {c.dialog, 0, -1, -1, 9, 9};
        db->currentWindowId = c.window;
        // A release is tested on a key that is down, as it would be after a real press.
        if (c.release) {
            Hold(c.code);
        }
        const int32_t event = Key(static_cast<uint8_t>(c.release ? c.code + kReleased : c.code));
        // Names the row in the message, since the line of the check is the same for all of them.
        const std::string where = "status " + std::to_string(c.status) + " dialog " + std::to_string(c.dialog) +
                                  " window " + std::to_string(c.window) + " code " + std::to_string(c.code) +
                                  (c.release ? " up" : " down");
        EXPECT_EQ(last_, FE_KEY_CONSUMED) << where;
        EXPECT_EQ(event, c.event) << where;
        EXPECT_EQ(db->optEvent.direction, c.direction) << where;
        EXPECT_EQ(db->optEvent.dialogId, c.dialogAfter) << where;
        EXPECT_EQ(db->optEvent.itemKind, c.itemKind) << where;
    }
};

TEST_F(KeyTables, EntryStartupDemoTutorialMob)
{
    // The direction word follows the key: 1 up, 2 down, 3 left, 4 right, 5 zoom in, 6 zoom out. In
    // these rows it is written in dialog 50 but not in 49, and the same key may differ by status:
    // LEFT in dialog 49 does nothing in ENTRY and moves forward in STARTUP. GOTO in STARTUP
    // changes the status and also names dialog 3 with item kind 2. The demo is left on a press,
    // but neither on PWR nor on a release.
    const TableCase cases[] = {
        {FE_ST_ENTRY, 50, 1, kZoomIn, false, EV_MOVE_FORWARD, 5, 50, -1},
        {FE_ST_ENTRY, 50, 1, kZoomOut, false, EV_MOVE_BACK, 6, 50, -1},
        {FE_ST_ENTRY, 1, 21, kZoomIn, false, EV_NONE, -1, 1, -1},
        {FE_ST_ENTRY, 1, 21, kOther, false, EV_NONE, -1, 1, -1},
        {FE_ST_ENTRY, 49, 1, kEnter, false, EV_SELECT, -1, 49, -1},
        {FE_ST_ENTRY, 1, 21, kEnter, true, EV_NONE, -1, 1, -1},
        {FE_ST_ENTRY, 50, 1, kLeft, false, EV_MOVE_BACK, 3, 50, -1},
        {FE_ST_ENTRY, 49, 1, kLeft, false, EV_NONE, -1, 49, -1},
        {FE_ST_ENTRY, 49, 1, kRight, false, EV_MOVE_FORWARD, -1, 49, -1},
        {FE_ST_ENTRY, 50, 1, kRight, false, EV_MOVE_FORWARD, 4, 50, -1},
        {FE_ST_ENTRY, 50, 1, kUp, false, EV_MOVE_BACK, 1, 50, -1},
        {FE_ST_ENTRY, 50, 1, kDown, false, EV_MOVE_FORWARD, 2, 50, -1},
        {FE_ST_ENTRY, 1, 21, kPage, false, EV_TO_STARTUP, -1, 1, -1},
        {FE_ST_ENTRY, 49, 1, kPage, false, EV_NEXT_WINDOW, -1, 49, -1},
        {FE_ST_ENTRY, 50, 1, kGoto, false, EV_NEXT_WINDOW, -1, 50, -1},
        {FE_ST_ENTRY, 1, 21, kGoto, false, EV_DEMO, -1, 1, -1},
        {FE_ST_ENTRY, 49, 1, kGoto, false, EV_NONE, -1, 49, -1},
        {FE_ST_STARTUP, 50, 16, kZoomIn, false, EV_MOVE_FORWARD, 5, 50, -1},
        {FE_ST_STARTUP, 50, 16, kEnter, false, EV_SELECT, -1, 50, -1},
        {FE_ST_STARTUP, 1, 16, kEnter, false, EV_NONE, -1, 1, -1},
        {FE_ST_STARTUP, 49, 16, kLeft, false, EV_MOVE_FORWARD, -1, 49, -1},
        {FE_ST_STARTUP, 50, 16, kUp, false, EV_MOVE_BACK, 1, 50, -1},
        {FE_ST_STARTUP, 50, 16, kDown, false, EV_MOVE_FORWARD, 2, 50, -1},
        {FE_ST_STARTUP, 1, 16, kDown, false, EV_NONE, -1, 1, -1},
        {FE_ST_STARTUP, 1, 16, kLeftUp, false, EV_NONE, -1, 1, -1},
        {FE_ST_STARTUP, 49, 16, kPage, false, EV_NEXT_WINDOW, -1, 49, -1},
        {FE_ST_STARTUP, 1, 16, kPage, false, EV_TO_PLAN, -1, 1, -1},
        {FE_ST_STARTUP, 1, 16, kGoto, false, EV_TO_PLAN, -1, 3, 2},
        {FE_ST_STARTUP, 49, 16, kGoto, false, EV_NONE, -1, 49, -1},
        {FE_ST_DEMO, 1, 1, kEnter, false, EV_LEAVE, -1, 1, -1},
        {FE_ST_DEMO, 1, 1, kLeftUp, false, EV_LEAVE, -1, 1, -1},
        {FE_ST_DEMO, 1, 1, kPwr, false, EV_NONE, -1, 1, -1},
        {FE_ST_DEMO, 1, 1, kEnter, true, EV_NONE, -1, 1, -1},
        {FE_ST_TUTORIAL, 1, 1, kPage, false, EV_START, -1, 1, -1},
        {FE_ST_TUTORIAL, 1, 1, kGoto, false, EV_NONE, -1, 1, -1},
        {FE_ST_MOB, 1, 1, kZoomIn, false, EV_ZOOM, -1, 1, -1},
        {FE_ST_MOB, 1, 1, kEnter, false, EV_NONE, -1, 1, -1},
    };
    for (const auto& c : cases) {
        Run(c);
    }
}

TEST_F(KeyTables, StartupWithAFixGoesToNavAndWithoutOneToTheStartPosition)
{
    db->fixStatus = FE_FIX_OK;
    Run({FE_ST_STARTUP, 1, 16, kPage, false, EV_TO_NAV, -1, 1, -1});
    Run({FE_ST_STARTUP, 1, 16, kGoto, false, EV_TO_NAV, -1, 3, 2});
    db->fixStatus = FE_FIX_NONE;
    // A phase other than 1, so that both the return to 1 and the saved previous phase can be seen.
    db->routeEditPhase = 4;
    pc_SetInt(db->settings, PC_STARTUP_X, 1141227);
    pc_SetInt(db->settings, PC_STARTUP_Y, 5416633);
    Run({FE_ST_STARTUP, 1, 16, kPage, false, EV_TO_PLAN, -1, 1, -1});
    // Without a fix the planning starts at the stored start-up position. The longitude is worked
    // out along with it: x 1141227 comes to about 10.25 degrees.
    EXPECT_EQ(db->cursor.x, 1141227);
    EXPECT_EQ(db->cursor.y, 5416633);
    EXPECT_NEAR(db->cursor.longitude, 10.25, 0.01);
    EXPECT_EQ(db->routeEditPhase, 1);
    EXPECT_EQ(db->previousRouteEditPhase, 4);
}

TEST_F(KeyTables, MobAndCalibZoomRequests)
{
    const struct {
        int32_t status;
        uint8_t code;
        int32_t request;
    } cases[] = {{FE_ST_MOB, kZoomIn, 3}, {FE_ST_MOB, kZoomOut, 2}, {FE_ST_CALIB, kZoomIn, 3},
                 {FE_ST_CALIB, kZoomOut, 2}, {FE_ST_NAV, kZoomOut, 2}, {FE_ST_PLAN, kZoomIn, 3}};
    for (const auto& c : cases) {
        // Run does not reset the request, and a value from the row before could hide a key that
        // writes none.
        db->zoomRequest = 0;
        Run({c.status, 1, 1, c.code, false, EV_ZOOM, -1, 1, -1});
        EXPECT_EQ(db->zoomRequest, c.request) << c.status;
    }
}

TEST_F(KeyTables, CalibAndNav)
{
    // In NAV the window decides. On window 9 an arrow press goes over to PLAN and ENTER opens
    // dialog 22, while on window 16 the arrows and the zoom keys do nothing. GOTO leads to dialog
    // 3 from each window listed. In CALIB both PAGE and GOTO leave.
    const TableCase cases[] = {
        {FE_ST_CALIB, 1, 24, kEnter, false, EV_SELECT, -1, 1, -1},
        {FE_ST_CALIB, 1, 24, kOther, false, EV_NONE, -1, 1, -1},
        {FE_ST_CALIB, 1, 24, kPage, false, EV_LEAVE, -1, 1, -1},
        {FE_ST_CALIB, 1, 24, kGoto, false, EV_LEAVE, -1, 1, -1},
        {FE_ST_CALIB, 1, 24, kRight, false, EV_CURSOR_MOVE, -1, 1, -1},
        {FE_ST_NAV, 1, 16, kZoomIn, false, EV_NONE, -1, 1, -1},
        {FE_ST_NAV, 1, 13, kEnter, false, EV_NONE, -1, 1, -1},
        {FE_ST_NAV, 1, 9, kEnter, false, EV_ACTION, -1, 22, 5},  // a marker at the ship
        {FE_ST_NAV, 1, 9, kLeft, false, EV_TO_PLAN, -1, 1, -1},
        {FE_ST_NAV, 1, 9, kLeft, true, EV_NONE, -1, 1, -1},
        {FE_ST_NAV, 1, 16, kLeft, false, EV_NONE, -1, 1, -1},
        {FE_ST_NAV, 1, 16, kPage, false, EV_NEXT_WINDOW, -1, 1, -1},
        {FE_ST_NAV, 1, 9, kGoto, false, EV_ACTION, -1, 3, 2},
        {FE_ST_NAV, 1, 17, kGoto, false, EV_ACTION, -1, 3, 2},  // no nearest services listed
        {FE_ST_NAV, 1, 16, kGoto, false, EV_ACTION, -1, 3, 2},
        {FE_ST_NAV, 1, 9, kPwr, false, EV_NONE, -1, 1, -1},
    };
    for (const auto& c : cases) {
        db->cursorDirection = 7;
        Run(c);
    }
    EXPECT_EQ(db->cursorDirection, 7);
    Run({FE_ST_NAV, 1, 9, kDown, false, EV_TO_PLAN, -1, 1, -1});
    // The arrow only changes the status: the direction is the stop, so the cursor does not move
    // off with the same press.
    EXPECT_EQ(db->cursorDirection, 1);
}

TEST_F(KeyTables, PlanByWindowPhaseAndSpotKind)
{
    // PAGE and GOTO look at a route edit under way first: phase 3 leads to phase 8, and for PAGE
    // so does spot kind 5. Otherwise PAGE goes to NAV if there is a fix. ENTER in phase 4 or 5
    // leads to phase 6; in the other rows on window 2 the spot kind picks the dialog, for example
    // 8 gives 41 and both 7 and 16 give 40.
    const struct {
        int32_t window;
        int32_t phase;
        int32_t spot;
        int32_t fix;
        uint8_t code;
        int32_t event;
        int32_t dialogAfter;
        int32_t phaseAfter;
    } cases[] = {
        {16, 1, 1, FE_FIX_NONE, kZoomIn, EV_NONE, 1, 1},
        {16, 1, 1, FE_FIX_NONE, kPage, EV_NEXT_WINDOW, 1, 1},
        {15, 1, 1, FE_FIX_NONE, kPage, EV_NEXT_WINDOW, 1, 1},
        {2, 3, 1, FE_FIX_NONE, kPage, EV_ROUTE_EDIT, 1, 8},  // the abort of the edit is prepared
        {2, 1, 5, FE_FIX_NONE, kPage, EV_ROUTE_EDIT, 1, 8},
        {2, 1, 1, FE_FIX_OK, kPage, EV_TO_NAV, 1, 1},
        {2, 1, 1, FE_FIX_NONE, kPage, EV_NONE, 1, 1},
        {2, 1, 1, FE_FIX_NONE, kGoto, EV_ACTION, 3, 1},
        {2, 3, 1, FE_FIX_NONE, kGoto, EV_ROUTE_EDIT, 1, 8},
        {2, 7, 1, FE_FIX_NONE, kGoto, EV_NONE, 1, 7},
        {2, 5, 1, FE_FIX_NONE, kEnter, EV_ROUTE_EDIT, 1, 6},
        {2, 4, 1, FE_FIX_NONE, kEnter, EV_ROUTE_EDIT, 1, 6},
        {2, 1, 4, FE_FIX_NONE, kEnter, EV_ACTION, 103, 1},
        {2, 2, 5, FE_FIX_NONE, kEnter, EV_ACTION, 102, 2},
        {2, 1, 12, FE_FIX_NONE, kEnter, EV_ACTION, 93, 1},
        {2, 1, 8, FE_FIX_NONE, kEnter, EV_ACTION, 41, 1},
        {2, 1, 9, FE_FIX_NONE, kEnter, EV_ACTION, 42, 1},
        {2, 1, 7, FE_FIX_NONE, kEnter, EV_ACTION, 40, 1},
        {2, 1, 16, FE_FIX_NONE, kEnter, EV_ACTION, 40, 1},
        {2, 1, 3, FE_FIX_NONE, kEnter, EV_NONE, 1, 1},
        {17, 1, 4, FE_FIX_NONE, kEnter, EV_NONE, 1, 1},
        {2, 1, 1, FE_FIX_NONE, kPwr, EV_NONE, 1, 1},
        {13, 1, 1, FE_FIX_NONE, kLeft, EV_NONE, 1, 1},
    };
    for (const auto& c : cases) {
        fe_InitializeKeyboardInfo(&db->keyInfo);
        db->status = FE_ST_PLAN;
        db->optEvent = {1, 0, -1, -1, 9, 9};
        db->currentWindowId = c.window;
        // Both phases start equal, as if no change of phase were pending.
        db->routeEditPhase = db->previousRouteEditPhase = c.phase;
        db->spotSearchKind = c.spot;
        db->fixStatus = c.fix;
        // Marks the service charts as present; without them ENTER on such a spot opens nothing, as
        // the next test shows.
        db->tideCurrentStatus = db->portServicesStatus = 2;
        db->waypointSearchRestart = 0;
        const int32_t event = Key(c.code);
        const std::string where = "window " + std::to_string(c.window) + " phase " + std::to_string(c.phase) +
                                  " spot " + std::to_string(c.spot) + " code " + std::to_string(c.code);
        EXPECT_EQ(event, c.event) << where;
        EXPECT_EQ(db->optEvent.dialogId, c.dialogAfter) << where;
        EXPECT_EQ(db->routeEditPhase, c.phaseAfter) << where;
        // The search for a waypoint starts over only when ENTER has led to phase 6; no other row
        // may touch the flag.
        EXPECT_EQ(db->waypointSearchRestart, c.phaseAfter == 6 ? 1 : 0) << where;
    }
}

TEST_F(KeyTables, PlanServicesNeedTheirCharts)
{
    db->status = FE_ST_PLAN;
    db->currentWindowId = 2;
    db->spotSearchKind = 8;
    db->tideCurrentStatus = 1;  // the service charts are absent
    EXPECT_EQ(Key(kEnter), EV_NONE);
    EXPECT_EQ(db->optEvent.dialogId, 1);
    // Without this release the next ENTER would be a repeat and not a new press.
    Key(kEnter + kReleased);
    db->spotSearchKind = 6;
    db->optEvent.dialogId = 40;
    // Spot kind 6 opens its dialog although tideCurrentStatus is still 1, so it does not depend on
    // those charts. The dialog open before, 40, is kept as the previous one.
    EXPECT_EQ(Key(kEnter), EV_ACTION);
    EXPECT_EQ(db->optEvent.dialogId, 104);
    EXPECT_EQ(db->optEvent.previousId, 40);
}

TEST_F(KeyTables, PlanShortEnterAddsAWaypointOnRelease)
{
    db->status = FE_ST_PLAN;
    db->currentWindowId = 2;
    // On the press it is still open whether this becomes a short or a long ENTER. The press only
    // sets keyPress, and the release decides.
    EXPECT_EQ(Key(kEnter), EV_NONE);
    EXPECT_EQ(keyPress, 1);
    EXPECT_EQ(Key(kEnter + kReleased), EV_ACTION);
    EXPECT_EQ(db->optEvent.dialogId, 38);
    EXPECT_EQ(db->optEvent.itemKind, 5);
    EXPECT_EQ(keyPress, 0);
    // A release after the marker window opened adds nothing.
    db->optEvent.dialogId = 1;
    Key(kEnter);
    // Set by hand in place of a long ENTER, which would have opened the marker window.
    MarkWinOpen = 1;
    EXPECT_EQ(Key(kEnter + kReleased), EV_NONE);
    EXPECT_EQ(db->optEvent.dialogId, 1);
    // The release uses the flag up, so the next short ENTER adds a waypoint again.
    EXPECT_EQ(MarkWinOpen, 0);
}

TEST_F(KeyTables, Dialog)
{
    // Most keys act by dialog number. Zoom keys move the selection in 5, zoom the chart in 9 and
    // close 34; in 30 both move forward and only the direction word, 5 or 6, tells them apart.
    // ENTER selects in 3 and 22 but leaves 40. Dialog 54 ignores ENTER and still closes on PAGE.
    const TableCase cases[] = {
        {FE_ST_DIALOG, 5, 1, kZoomIn, false, EV_MOVE_FORWARD, 5, 5, -1},
        {FE_ST_DIALOG, 5, 1, kZoomOut, false, EV_MOVE_BACK, 6, 5, -1},
        {FE_ST_DIALOG, 9, 1, kZoomIn, false, EV_ZOOM, -1, 9, -1},
        {FE_ST_DIALOG, 60, 1, kZoomIn, false, EV_NONE, -1, 60, -1},
        {FE_ST_DIALOG, 107, 1, kZoomOut, false, EV_NONE, -1, 107, -1},
        {FE_ST_DIALOG, 30, 1, kZoomIn, false, EV_MOVE_FORWARD, 5, 30, -1},
        {FE_ST_DIALOG, 30, 1, kZoomOut, false, EV_MOVE_FORWARD, 6, 30, -1},
        {FE_ST_DIALOG, 95, 1, kZoomIn, false, EV_MOVE_FORWARD, 5, 95, -1},
        {FE_ST_DIALOG, 95, 1, kZoomOut, false, EV_MOVE_BACK, 6, 95, -1},
        {FE_ST_DIALOG, 34, 1, kZoomIn, false, EV_LEAVE, -1, 34, -1},
        {FE_ST_DIALOG, 3, 1, kOther, false, EV_NONE, -1, 3, -1},
        {FE_ST_DIALOG, 40, 1, kEnter, false, EV_LEAVE, -1, 40, -1},
        {FE_ST_DIALOG, 19, 1, kEnter, false, EV_MOVE_FORWARD, 2, 19, -1},
        {FE_ST_DIALOG, 22, 1, kEnter, false, EV_SELECT, -1, 22, -1},
        {FE_ST_DIALOG, 23, 1, kEnter, false, EV_LEAVE, -1, 23, -1},  // nothing changed
        {FE_ST_DIALOG, 39, 1, kEnter, false, EV_DIALOG_ENTER, -1, 39, -1},
        {FE_ST_DIALOG, 49, 1, kEnter, false, EV_NONE, -1, 49, -1},
        {FE_ST_DIALOG, 51, 1, kEnter, false, EV_GOTO_OPTION, -1, 51, -1},
        {FE_ST_DIALOG, 3, 1, kEnter, false, EV_SELECT, -1, 3, -1},
        {FE_ST_DIALOG, 3, 1, kEnter, true, EV_NONE, -1, 3, -1},
        {FE_ST_DIALOG, 21, 1, kLeft, false, EV_LEAVE, -1, 21, -1},
        {FE_ST_DIALOG, 100, 1, kRight, false, EV_NONE, -1, 100, -1},
        {FE_ST_DIALOG, 3, 1, kLeft, false, EV_MOVE_BACK, 3, 3, -1},
        {FE_ST_DIALOG, 3, 1, kRight, false, EV_MOVE_FORWARD, 4, 3, -1},
        {FE_ST_DIALOG, 49, 1, kUp, false, EV_NONE, -1, 49, -1},
        {FE_ST_DIALOG, 20, 1, kDown, false, EV_LEAVE, -1, 20, -1},
        {FE_ST_DIALOG, 3, 1, kUp, false, EV_MOVE_BACK, 1, 3, -1},
        {FE_ST_DIALOG, 3, 1, kDown, false, EV_MOVE_FORWARD, 2, 3, -1},
        {FE_ST_DIALOG, 3, 1, kPage, false, EV_LEAVE, -1, 3, -1},
        {FE_ST_DIALOG, 50, 1, kGoto, false, EV_GOTO_OPTION, -1, 50, -1},
        {FE_ST_DIALOG, 60, 1, kGoto, false, EV_SELECT, -1, 60, -1},
        {FE_ST_DIALOG, 112, 1, kGoto, false, EV_SELECT, -1, 112, -1},
        {FE_ST_DIALOG, 93, 1, kGoto, false, EV_NONE, -1, 93, -1},
        {FE_ST_DIALOG, 40, 1, kGoto, false, EV_LEAVE, -1, 40, -1},
        {FE_ST_DIALOG, 3, 1, kLeftUp, false, EV_NONE, -1, 3, -1},
        {FE_ST_DIALOG, 3, 1, kPwr, false, EV_NONE, -1, 3, -1},
        {FE_ST_DIALOG, 54, 1, kEnter, false, EV_NONE, -1, 54, -1},
        {FE_ST_DIALOG, 54, 1, kLeft, true, EV_NONE, -1, 54, -1},
        {FE_ST_DIALOG, 54, 1, kPage, false, EV_LEAVE, -1, 54, -1},
    };
    for (const auto& c : cases) {
        Run(c);
    }
}

TEST_F(KeyTables, DialogFifteenGoesBackOnASecondPage)
{
    db->status = FE_ST_DIALOG;
    db->optEvent.dialogId = 15;
    db->previousStatus = FE_ST_NAV;
    db->fixStatus = FE_FIX_OK;
    // The first PAGE only prepares the way back, so its event is not checked. It is released
    // before the second, which would otherwise be a repeat.
    Key(kPage);
    Key(kPage + kReleased);
    // The second PAGE returns to the status the dialog was opened from, here NAV and below PLAN.
    EXPECT_EQ(Key(kPage), EV_TO_NAV);
    Key(kPage + kReleased);
    db->previousStatus = FE_ST_PLAN;
    EXPECT_EQ(Key(kPage), EV_TO_PLAN);
    Key(kPage + kReleased);
    // Another key in between breaks the row of PAGE presses, and the next PAGE is a plain leave
    // again.
    Key(kEnter);
    Key(kEnter + kReleased);
    EXPECT_EQ(Key(kPage), EV_LEAVE);
}

// Starts in PLAN on window 2, where a long ENTER is allowed; the cases below take away one
// condition at a time.
class LongEnter : public KeyCoding {
protected:
    void SetUp() override
    {
        KeyCoding::SetUp();
        db->status = FE_ST_PLAN;
        db->currentWindowId = 2;
        db->routeEditPhase = 2;
    }
    // Leaves the record and keyPress as an ENTER press the given ticks ago would have, without
    // sending the press or waiting.
    void EnterHeldFor(uint32_t ticks)
    {
        db->keyInfo.keys[FE_KEY_ENTER] = {FE_KEY_PRESSED, KTX_Retrieve_Clock() - ticks, 1};
        keyPress = 1;
    }
};

TEST_F(LongEnter, AtThreeQuartersOfASecondTheMarkerTakesTheEnter)
{
    // 50 ticks are half a second, below the limit of 75. The distance leaves room for the clock to
    // run on before the call.
    EnterHeldFor(50);
    ASSERT_EQ(fe_ControlClear(db), KTX_SUCCESS);
    EXPECT_EQ(keyPress, 1);
    EXPECT_EQ(db->optEvent.dialogId, 1);

    // One tick over the limit; time that passes before the call only makes the hold longer.
    EnterHeldFor(76);
    ASSERT_EQ(fe_ControlClear(db), KTX_SUCCESS);
    // Cleared by the marker, so that the release still to come is no longer taken for a short
    // ENTER.
    EXPECT_EQ(keyPress, 0);
    EXPECT_EQ(db->optEvent.dialogId, 22);
    EXPECT_EQ(db->optEvent.itemKind, 5);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    // The marker window opens over PLAN.
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN);
    EXPECT_EQ(MarkWinOpen, 1);
    // Closing the window leads back to the status saved when it opened.
    ASSERT_EQ(fe_ProcessMarkerLeaveEvent(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    // The release that follows adds no waypoint.
    MarkWinOpen = 1;
    // Back to 1, so that a waypoint added by the release would show as dialog 38.
    db->optEvent.dialogId = 1;
    EXPECT_EQ(Key(kEnter + kReleased), EV_NONE);
    EXPECT_EQ(db->optEvent.dialogId, 1);
}

TEST_F(LongEnter, NotOutsidePlanOnInfoWindowsWhileLockedOrWithACursorKey)
{
    // Each row breaks a single condition: the status, an information window (16 and 13), the
    // zoom-key lock, or a cursor key held at the same time.
    const struct {
        int32_t status;
        int32_t window;
        int32_t locked;
        bool cursor;
    } cases[] = {{FE_ST_NAV, 2, 0, false}, {FE_ST_PLAN, 16, 0, false}, {FE_ST_PLAN, 13, 0, false},
                 {FE_ST_PLAN, 2, 1, false}, {FE_ST_PLAN, 2, 0, true}};
    for (const auto& c : cases) {
        // Drops the keys of the row before, above all a held cursor key, which would block the
        // marker by itself.
        fe_InitializeKeyboardInfo(&db->keyInfo);
        db->status = c.status;
        db->currentWindowId = c.window;
        LockStatus = c.locked;
        if (c.cursor) {
            Hold(kLeft);
        }
        // 200 ticks are far beyond the limit, so only the row's own condition can keep the marker
        // from opening.
        EnterHeldFor(200);
        ASSERT_EQ(fe_ControlClear(db), KTX_SUCCESS);
        // Still set: nothing has taken the ENTER, and its release can be handled as usual.
        EXPECT_EQ(keyPress, 1) << c.status << " " << c.window;
        EXPECT_EQ(db->optEvent.dialogId, 1);
    }
}

} // namespace
