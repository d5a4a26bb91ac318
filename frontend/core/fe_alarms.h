// Alarms and warnings raised by number: the alarm table, the manager that
// shows one entry at a time in the alarm window, the keys of the modal
// warnings, the buzzer, the anchor watch and the program's exit with its
// hand-over code.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

struct FeKeyEvent;

// ---- The table ----

constexpr int32_t FE_ALARM_ENTRIES = 99;
constexpr int32_t FE_ALARM_MAX_LINES = 5;
constexpr int32_t FE_ALARM_NONE = 1;      // header: no alarm shown; raising it dismisses the shown one

// Entry states.
constexpr int32_t FE_ALARM_IDLE = 1;
constexpr int32_t FE_ALARM_PENDING = 2;
constexpr int32_t FE_ALARM_SHOWN = 3;

// Entry kinds: 1 the dismiss entry, 2-5 modal warnings, 6 a timed notice.
constexpr int32_t FE_ALARM_KIND_DISMISS = 1;
constexpr int32_t FE_ALARM_KIND_NOTICE = 6;

// The language string of an unused line: the empty string.
constexpr int32_t FE_ALARM_EMPTY_LINE = 99;

struct AlarmEntry {
    int32_t number;
    int32_t state;
    int32_t kind;
    int32_t codes[FE_ALARM_MAX_LINES];
    int32_t lines;
    uint32_t startTicks;    // clock when last shown or last counted
    int32_t shownTicks;
    int32_t displayTicks;   // 0: until a key
};
static_assert(sizeof(AlarmEntry) == 48);

struct AlarmTable {
    int32_t shown;          // number of the alarm shown, FE_ALARM_NONE for none
    int32_t pending;
    AlarmEntry entries[FE_ALARM_ENTRIES];  // entry n at index n - 1
};
static_assert(sizeof(AlarmTable) == 8 + 99 * 48);

extern AlarmTable AlarmDescr;
// The table as the program starts with it.
extern const AlarmTable fe_InitialAlarmDescr;
// The two lines of warning 69 (already at the place chosen), by edition.
extern const int32_t fe_AlreadyHereLines[2];

// Alarms and warnings raised by the front end's own modules.
constexpr int32_t FE_WARNING_ZOOM_LEVELS = 2;
constexpr int32_t FE_WARNING_AUTOZOOM = 3;
constexpr int32_t FE_WARNING_DELETE_WP = 4;
constexpr int32_t FE_WARNING_DELETE_ROUTE = 5;
constexpr int32_t FE_WARNING_DELETE_TRACK = 6;
constexpr int32_t FE_WARNING_DELETE_MARK = 7;
constexpr int32_t FE_WARNING_DELETE_HOME = 8;
constexpr int32_t FE_WARNING_DELETE_MARKERS = 9;
constexpr int32_t FE_WARNING_SWALLOW = 10;
constexpr int32_t FE_ALARM_PROXIMITY = 11;
constexpr int32_t FE_ALARM_OVERSHOOT = 12;
constexpr int32_t FE_ALARM_END_OF_TRIP = 13;
constexpr int32_t FE_WARNING_NO_3D_FIX = 34;
constexpr int32_t FE_WARNING_ANCHOR = 35;
constexpr int32_t FE_WARNING_SW_DIRECTORY = 51;
constexpr int32_t FE_WARNING_SW_FILE = 52;
constexpr int32_t FE_WARNING_SW_DETECTED = 53;
constexpr int32_t FE_WARNING_SW_UPDATING = 54;
constexpr int32_t FE_WARNING_TO_ROAD = 60;
constexpr int32_t FE_WARNING_TO_SKI = 81;
constexpr int32_t FE_WARNING_TO_MARINE = 82;
constexpr int32_t FE_WARNING_TO_HIKING = 95;

// Hand-over exit codes: the launcher starts the program the code names.
constexpr int FE_EXIT_TO_ROAD = 100;
constexpr int FE_EXIT_TO_MARINE = 101;
constexpr int FE_EXIT_TO_SKI = 102;
constexpr int FE_EXIT_TO_HIKING = 103;

// ---- Raising and showing ----

// Raises alarm n (1 dismisses the shown one); KTX_SUCCESS.
KtxStatus fe_SetAlarmToShow(int alarm);
// Withdraws alarm n; KTX_SUCCESS.
KtxStatus fe_RemAlarm(int32_t alarm);
// The periodic step: time-outs, the next pending alarm, the window.
KtxStatus fe_AlarmManager();
// Closes and reopens the alarm window while an alarm is shown.
KtxStatus fe_RefreshAlarmWindow();
// Closes the alarm window and clears its text; no alarm is shown after it.
KtxStatus fe_CloseAlarmWindow(FrontEndDBase* db);
// The shown alarm's number when it is a modal warning, else 1.
int32_t fe_GetShownModalWarning();

// Steps of the manager.
constexpr int32_t FE_ALARM_ACTION_NONE = 0;
constexpr int32_t FE_ALARM_ACTION_OPEN = 1;
constexpr int32_t FE_ALARM_ACTION_REPLACE = 2;
constexpr int32_t FE_ALARM_ACTION_CLOSE = 3;
int32_t fe_SUB_SearchNewMessage(int32_t start);
void fe_SUB_CheckTimeElapsed();
KtxStatus fe_SUB_PrintAlarmMessage(int32_t alarm);
KtxStatus fe_SUB_CancelAlarmMessage();

// The alarm window, built for the shown alarm's text.
extern WD AlarmWD;
// The longest line the window shows, in characters.
constexpr int32_t FE_ALARM_LINE_CHARS = 40;
// Fonts tried in this order; the first in which the longest line is
// narrower than FE_ALARM_TEXT_LIMIT pixels is taken, else the last.
constexpr int32_t FE_ALARM_FONTS[] = {5, 4, 3, 2};
constexpr int32_t FE_ALARM_TEXT_LIMIT = 235;
// The font of the window last built.
int32_t fe_AlarmFont();

// ---- Keys ----

// The first two steps of every status's key table; FE_KEY_NOT_CONSUMED
// when the key is not theirs.
KtxStatus fe_KeyCodingForModalWarning(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodingForExitWarning(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);

// EV_NAV_ALARM in every status: the target moves on.
KtxStatus fe_ProcessAlarmEvent(FrontEndDBase* db);

// ---- Buzzer ----

constexpr int32_t FE_BUZZER_ALARM = 0;
constexpr int32_t FE_BUZZER_BEEP = 1;
constexpr unsigned FE_BUZZER_HZ = 2730;
// on 1 sounds the kind, any other value stops and closes the buzzer. The
// driver's result (0 success); an unknown kind answers the kind.
int fe_BuzzerAlarmSet(int32_t kind, int32_t on);

// ---- Anchor watch ----

constexpr KtxStatus FE_ERR_ANCHOR_MODE = 0x0400000Fu;
constexpr KtxStatus FE_ANCHOR_NO_FIX = 0x140000A9u;
constexpr uint32_t FE_ANCHOR_PERIOD = 1000;
// Modes: 0 off, 1 15 m, 2 30 m, 3 50 m.
KtxStatus fe_SetAnchorInfo(FrontEndDBase* db, int32_t mode);
KtxStatus fe_AnchorInfo_AsgNewPosition(FrontEndDBase* db);
KtxStatus fe_AnchorAlarmManager(FrontEndDBase* db);
KtxStatus fe_SetAnchorActiveStatus(int32_t value);
int32_t fe_GetAnchorActiveStatus();

// ---- Exit ----

// Ends the program with the hand-over code after the final store; returns
// only a fatal result.
KtxStatus fe_ExitApplication(FrontEndDBase* db, int exitCode);
