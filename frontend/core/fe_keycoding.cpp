// The coding chain of a KBD message: the key state record, the zoom-key
// lock, the keys of every status (shutdown, LCD popup, object information,
// warnings) and the long-ENTER marker.
#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_utils.h"

#include "platform/ktx_task.h"

// Turns a keypad code into at most one front-end event by offering it to a chain of handlers.
// fe_KeyBCoding first brings the shared key record in FrontEndDBase up to date. It then asks the
// zoom-key lock, the shutdown, the LCD popup and the object information, and only then the table
// of the current status. That order matters because the lock, the tables and the cursor speed all
// read states, times and counts that were just recorded. fe_ControlClear stands outside the chain:
// it polls the recorded ENTER press and opens the new-marker dialog once the key has been held
// long enough.
int32_t LockStatus;
int32_t OldEvent;
int32_t keyPress;
int32_t MarkWinOpen;

// Ordered by the FE_KEY_ indexes, so a position here is the key's index everywhere else. Each code
// is below 128, which keeps press code plus FE_KEY_RELEASE inside one byte: ENTER is 28 pressed
// and 156 released.
const uint8_t fe_KeyPressCodes[FE_KEY_COUNT] = {78, 74, 90, 28, 75, 77, 72, 80, 47, 71, 45, 49, 22, 50, 23};

namespace {

// Auto-repeat class of each key's press code.
constexpr int32_t kRepeatClass[FE_KEY_COUNT] = {3, 4, 0, 0, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2};

// Zoom-key lock: presses at most this far apart, the later one older than this.
constexpr uint32_t kLockPressesApart = 50;
constexpr uint32_t kLockHoldTicks = 49;
// A long ENTER: held longer than this.
constexpr uint32_t kLongEnterTicks = 74;
// The warning removed when the keys lock.
constexpr int32_t kZoomLevelWarning = 2;
constexpr int32_t kNoAlarm = 1;
// Dialogs and windows of the coding.
constexpr int32_t kDialogChartMode = 49;
constexpr int32_t kDialogNewMarker = 22;
constexpr int32_t kMarkerItemKind = 5;
constexpr int32_t kPhaseChart = 1;
constexpr int32_t kPhaseAppending = 2;

// Windows in which a long ENTER is ignored. Window 15 is not among them, although the PLAN table
// blocks the cursor keys there.
bool infoWindow(int32_t id) { return id == 13 || (id >= 16 && id <= 19) || id == 28 || id == 29; }

// An unknown status answers FE_KEY_NOT_CONSUMED, which fe_KeyBCoding turns into a consumed key
// without an event.
KtxStatus statusTable(int32_t status, const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    switch (status) {
    case FE_ST_ENTRY:
        return fe_KeyCodOnEntryStatus(key, db, event);
    case FE_ST_STARTUP:
        return fe_KeyCodOnStartupStatus(key, db, event);
    case FE_ST_DEMO:
        return fe_KeyCodOnDemoStatus(key, db, event);
    case FE_ST_TUTORIAL:
        return fe_KeyCodOnTutorialStatus(key, db, event);
    case FE_ST_PLAN:
        return fe_KeyCodOnPlanStatus(key, db, event);
    case FE_ST_NAV:
        return fe_KeyCodOnNavStatus(key, db, event);
    case FE_ST_DIALOG:
        return fe_KeyCodOnDialogStatus(key, db, event);
    case FE_ST_MOB:
        return fe_KeyCodOnMobStatus(key, db, event);
    case FE_ST_CALIB:
        return fe_KeyCodOnCalibStatus(key, db, event);
    default:
        return FE_KEY_NOT_CONSUMED;
    }
}

// Keeps one current cursor key out of the eight. The caller must already have stored the new state
// in keys->keys, because the release path reads it.
void updateCursorKey(FeKeyInfo* keys, int32_t key, int32_t state)
{
    if (state == FE_KEY_PRESSED) {
        // Compared before currentCursorKey is overwritten. With LEFT held, a press of UP gives 1,
        // and a repeat of UP gives 0.
        keys->cursorKeyChanged = key != keys->currentCursorKey ? 1 : 0;
        keys->cursorKeyState = FE_KEY_PRESSED;
        keys->currentCursorKey = key;
        return;
    }
    keys->cursorKeyChanged = 0;
    // The other cursor keys are not looked at here, so cursorMovement asks fe_AreCursorKeyPressed
    // before it sends a stop.
    if (key == keys->currentCursorKey) {
        keys->cursorKeyState = FE_KEY_RELEASED;
        return;
    }
    // The test for a negative key comes first because -1, meaning no cursor key yet, must not
    // index the array.
    const bool currentReleased = keys->currentCursorKey < 0 ||
                                 keys->keys[keys->currentCursorKey].state == FE_KEY_RELEASED;
    keys->cursorKeyState = currentReleased ? FE_KEY_RELEASED : FE_KEY_PRESSED;
    keys->currentCursorKey = key;
}

} // namespace

// When no key matches, the two outputs stay untouched, so callers must test the result before they
// use them.
int32_t fe_KeyOfCode(uint8_t code, int32_t* key, int32_t* state)
{
    for (int32_t i = 0; i < FE_KEY_COUNT; ++i) {
        if (code == fe_KeyPressCodes[i]) {
            *key = i;
            *state = FE_KEY_PRESSED;
            return 1;
        }
        // The sum is computed as int and cannot wrap. Code 203 is 75 + 128, the release of LEFT.
        if (code == fe_KeyPressCodes[i] + FE_KEY_RELEASE) {
            *key = i;
            *state = FE_KEY_RELEASED;
            return 1;
        }
    }
    return 0;
}

bool fe_IsCursorKey(int32_t key)
{
    // Two ranges are needed because PAGE, GOTO and PWR (8 to 10) lie between the straight and the
    // diagonal keys.
    return (key >= FE_KEY_LEFT && key <= FE_KEY_DOWN) || (key >= FE_KEY_LEFT_UP && key <= FE_KEY_RIGHT_DOWN);
}

// Only the low byte is compared, and only with press codes. A release code therefore gives 0, the
// same answer as an unknown code or a key of class 0.
int32_t fe_SUB_IsAutoRepeatKey(int32_t code)
{
    const uint8_t low = static_cast<uint8_t>(code & 0xFF);
    for (int32_t i = 0; i < FE_KEY_COUNT; ++i) {
        if (low == fe_KeyPressCodes[i]) {
            return kRepeatClass[i];
        }
    }
    return 0;
}

KtxStatus fe_InitializeKeyboardInfo(FeKeyInfo* keys)
{
    keys->pressedCount = 0;
    for (auto& state : keys->keys) {
        state = {FE_KEY_RELEASED, 0, 0};
    }
    // PWR stands in as the last released key, so the PAGE test of the DIALOG table cannot succeed
    // before a real PAGE release.
    keys->previousReleasedKey = FE_KEY_PWR;
    keys->lastReleasedKey = FE_KEY_PWR;
    keys->autozoomQuestion = 0;
    keys->cursorKeyState = FE_KEY_RELEASED;
    // With -1 the first cursor key pressed counts as changed, whichever it is.
    keys->currentCursorKey = -1;
    keys->cursorKeyChanged = 0;
    keys->heldEvents = 0;
    return KTX_SUCCESS;
}

// Records the key and fills *key from the updated entry. Repeated presses and stray releases are
// expected, so pressedCount moves only when a key really changes state.
KtxStatus fe_PrepareKeyEventForDecoding(const uint8_t* message, FeKeyInfo* keys, int32_t, FeKeyEvent* key)
{
    int32_t index = 0;
    int32_t state = 0;
    if (!fe_KeyOfCode(message[0], &index, &state)) {
        // No key of the keypad: nothing changes and no event follows.
        return FE_KEY_NOT_CONSUMED;
    }
    FeKeyState& entry = keys->keys[index];
    const bool wasPressed = entry.state == FE_KEY_PRESSED;
    if (state == FE_KEY_PRESSED) {
        // A repeat keeps the time of the first press, from which the lock and the long ENTER
        // measure the hold. Three press codes of ENTER in a row leave one key in pressedCount but
        // a pressCount of 3.
        if (!wasPressed) {
            entry.state = FE_KEY_PRESSED;
            entry.pressTime = KTX_Retrieve_Clock();
            ++keys->pressedCount;
        }
        ++entry.pressCount;
    } else {
        // Without this test a release that had no press would take pressedCount below zero.
        if (wasPressed) {
            entry.state = FE_KEY_RELEASED;
            entry.pressTime = 0;
            --keys->pressedCount;
        }
        entry.pressCount = 0;
        keys->previousReleasedKey = keys->lastReleasedKey;
        keys->lastReleasedKey = index;
    }
    // A release of a key already released changes only the released keys.
    if (fe_IsCursorKey(index) && (state == FE_KEY_PRESSED || wasPressed)) {
        updateCursorKey(keys, index, state);
    }
    *key = {index, entry.state, static_cast<int32_t>(entry.pressTime), entry.pressCount};
    // Counts events, not time: a message of any keypad key raises it while a cursor key is held.
    // cursorStep turns the count into the cursor speed, and letting go of the last cursor key
    // starts it again from 0.
    if (fe_AreCursorKeyPressed(keys)) {
        ++keys->heldEvents;
    } else {
        keys->heldEvents = 0;
    }
    return KTX_SUCCESS;
}

// Toggles the lock when both zoom keys are held together. FE_KEY_NOT_CONSUMED is the only answer
// that lets the key go further along the chain.
KtxStatus fe_KeyBoardLockOnZoom(const FeKeyEvent*, FrontEndDBase* db, int32_t)
{
    const FeKeyState& in = db->keyInfo.keys[FE_KEY_ZOOM_IN];
    const FeKeyState& out = db->keyInfo.keys[FE_KEY_ZOOM_OUT];
    // With the chord broken, OldEvent is re-armed for the next hold. While locked, each key still
    // ends here.
    if (in.state != FE_KEY_PRESSED || out.state != FE_KEY_PRESSED) {
        OldEvent = 0;
        return LockStatus == 1 ? FE_KEY_CONSUMED : FE_KEY_NOT_CONSUMED;
    }
    // Sorting the two times first keeps the unsigned difference from wrapping when ZOOM_OUT was
    // pressed before ZOOM_IN.
    const uint32_t later = in.pressTime > out.pressTime ? in.pressTime : out.pressTime;
    const uint32_t earlier = in.pressTime > out.pressTime ? out.pressTime : in.pressTime;
    const uint32_t now = KTX_Retrieve_Clock();
    // Presses at 1000 and 1030 are 30 apart and qualify, and the toggle comes with the first call
    // at 1080 or later. Until then the chord is swallowed, so it does not zoom.
    if (later - earlier > kLockPressesApart || now - later <= kLockHoldTicks) {
        OldEvent = 0;
        return FE_KEY_CONSUMED;
    }
    // One toggle per hold: without this, further key messages during the same hold would lock and
    // unlock in turn.
    if (OldEvent != 0) {
        return FE_KEY_CONSUMED;
    }
    KtxStatus result = FE_KEY_CONSUMED;
    if (LockStatus != 1) {
        LockStatus = 1;
        // The zoom-level warning is taken down before the lock window opens.
        if (fe_GetShownModalWarning() == kZoomLevelWarning) {
            result = fe_SetAlarmToShow(kNoAlarm);
            if (!ktx_IsFatal(result)) {
                result = fe_CloseAlarmWindow(db);
            }
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        result = KBLOCK_WinOpen(db, 0);
    } else {
        LockStatus = 0;
        result = KBLOCK_WinClose(db, 0);
    }
    OldEvent = 1;
    // The chord must not travel on to the tables as a zoom key, so a window call that answers not
    // consumed is overruled.
    return result == FE_KEY_NOT_CONSUMED ? FE_KEY_CONSUMED : result;
}

// The first step of each status table. A table goes on to its own keys only on
// FE_KEY_NOT_CONSUMED. *event is read below, so it must hold a valid value on entry.
KtxStatus fe_SUB_KeyCommonCoding(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result = fe_KeyCodingForModalWarning(key, db, event);
    if (result != FE_KEY_NOT_CONSUMED) {
        return result;
    }
    result = fe_KeyCodingForExitWarning(key, db, event);
    if (result != FE_KEY_NOT_CONSUMED) {
        return result;
    }
    if (db->optEvent.dialogId == kDialogChartMode) {
        return FE_KEY_NOT_CONSUMED;
    }
    result = fe_LCDSET_KeyProcess(key, &db->keyInfo, db, event);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A change to PLAN asked for by the popup step is honoured only when NAV was the previous
    // status and the input is in its initial state. Otherwise the event is withdrawn but the
    // result stands.
    if (*event == EV_TO_PLAN) {
        if (db->previousStatus == FE_ST_NAV && db->inputStatus == FE_INPUT_INITIAL) {
            db->view = db->shipView;
            db->previousRouteEditPhase = db->routeEditPhase;
            db->routeEditPhase = kPhaseChart;
        } else {
            *event = EV_NONE;
        }
    }
    return result;
}

// Sets the request that goes with EV_ZOOM: 2 for ZOOM_OUT, 3 for another key. Callers pass only
// the two zoom keys.
KtxStatus fe_SUB_KeyChangeRange(int32_t key, FrontEndDBase* db, int32_t* event)
{
    db->zoomRequest = key == FE_KEY_ZOOM_OUT ? 2 : 3;
    *event = EV_ZOOM;
    return FE_KEY_CONSUMED;
}

// Runs the whole chain for one message. Fatal results are passed up at once, and a key nobody
// wanted is reported as consumed with whatever event the table left.
KtxStatus fe_KeyBCoding(const uint8_t* message, FrontEndDBase* db, int32_t* event, int32_t suspended)
{
    *event = EV_NONE;
    FeKeyEvent key{};
    KtxStatus result = fe_PrepareKeyEventForDecoding(message, &db->keyInfo, db->status, &key);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result == FE_KEY_NOT_CONSUMED) {
        return FE_KEY_CONSUMED;  // not a key of the keypad
    }
    result = fe_KeyBoardLockOnZoom(&key, db, suspended);
    if (result != FE_KEY_NOT_CONSUMED) {
        return result;
    }
    result = wm_SHUTDOWN_KeyProcess(db, &key, &db->keyInfo);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (result == FE_KEY_NOT_CONSUMED) {
        // An event set in this step is dropped right after it. The table called later offers the
        // key to the popup again through fe_SUB_KeyCommonCoding, and that event counts.
        result = fe_LCDSET_KeyProcess(&key, &db->keyInfo, db, event);
        if (ktx_IsFatal(result)) {
            return result;
        }
        *event = EV_NONE;
        if (result == FE_KEY_NOT_CONSUMED) {
            result = cdt_GOI_KeyProcess(db, &key);
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
    }
    // While the 3D view runs the keys are its own (the callback hands GOTO
    // and the power key on): the status under it acts on none.
    if (result == FE_KEY_CONSUMED || fe_Is3DViewRunning()) {
        return FE_KEY_CONSUMED;
    }
    // Each non-fatal answer other than FE_KEY_CONSUMED reaches the table, not just
    // FE_KEY_NOT_CONSUMED.
    result = statusTable(db->status, &key, db, event);
    return result == FE_KEY_NOT_CONSUMED ? FE_KEY_CONSUMED : result;
}

// Meant to be called repeatedly while ENTER is down, since a held key is noticed only by comparing
// its press time with the clock. It acts only in PLAN, unlocked, outside the information windows
// and with no cursor key held.
KtxStatus fe_ControlClear(FrontEndDBase* db)
{
    const FeKeyInfo& keys = db->keyInfo;
    if (LockStatus == 1 || db->status != FE_ST_PLAN || infoWindow(db->currentWindowId) ||
        fe_AreCursorKeyPressed(&db->keyInfo)) {
        return KTX_SUCCESS;
    }
    const FeKeyState& enter = keys.keys[FE_KEY_ENTER];
    // keyPress is set by the PLAN table when ENTER goes down with no spot found. A press at 1000
    // counts as long from 1075 on.
    if (enter.state != FE_KEY_PRESSED || enter.pressTime == 0 || keyPress == 0 ||
        KTX_Retrieve_Clock() - enter.pressTime <= kLongEnterTicks) {
        return KTX_SUCCESS;
    }
    // Cleared before anything else, so one hold fires once and the later release no longer opens
    // the new-waypoint dialog.
    keyPress = 0;
    db->optEvent.dialogId = kDialogNewMarker;
    db->optEvent.itemKind = kMarkerItemKind;
    db->optEvent.itemIndex = 0;
    db->optEvent.itemCount = 0;
    int32_t allowed = 0;
    KtxStatus result = fe_CheckInsertMark(db, &allowed);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (allowed == 1) {
        result = fe_ProcessNewMarkerEvent(db);
        // The status changes only after the marker event succeeded. MarkWinOpen keeps an ENTER
        // release that PLAN sees later from adding a waypoint.
        if (result == KTX_SUCCESS) {
            MarkWinOpen = 1;
            db->previousStatus = FE_ST_PLAN;
            db->status = FE_ST_DIALOG;
            result = fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_DIALOG);
        }
        return result;
    }
    // No marker may be set here, so a long ENTER while appending ends the appending instead: the
    // phase goes from 2 to 1, with 2 kept as the previous one.
    if (db->routeEditPhase == kPhaseAppending) {
        result = fe_DisplayRubberBand(db, 0, 0);
        if (ktx_IsFatal(result)) {
            return result;
        }
        db->previousRouteEditPhase = kPhaseAppending;
        db->routeEditPhase = kPhaseChart;
    }
    return result;
}

KtxStatus KQ_CleanCursorKeyPressed() { return KTX_SUCCESS; }

KtxStatus KQ_CleanZoomKeyPressed() { return KTX_SUCCESS; }

int32_t KQ_IsZoomKeyReleased() { return 0; }
