// Key coding: the keypad's codes, the key state record, the coding chain of
// a KBD message into a front-end event, the key tables of the statuses, the
// long-ENTER marker and the keyboard task.
#pragma once

#include "chart/chart_frontend.h"
#include "frontend/core/fe_shutdown.h"
#include "platform/ktx_status.h"

#include <cstdint>

// Results of the coding steps.
constexpr KtxStatus FE_KEY_CONSUMED = 0x80000000u;
constexpr KtxStatus FE_KEY_NOT_CONSUMED = 0x14000092u;
// A keypad read that gave no key.
constexpr KtxStatus FE_ERR_KEYPAD_READ = 0x04000032u;
// The keypad was closed by the shutdown: the keyboard task reads no more.
constexpr KtxStatus FE_KEYBOARD_STOPPED = 0x14000190u;
// The edit check of a marker answered something else than 1, 2 or 3.
constexpr KtxStatus FE_ERR_BAD_VALUE = 0x04000012u;

// Key indexes.
constexpr int32_t FE_KEY_ZOOM_IN = 0;
constexpr int32_t FE_KEY_ZOOM_OUT = 1;
constexpr int32_t FE_KEY_OTHER = 2;  // no key: a code of other senders
constexpr int32_t FE_KEY_ENTER = 3;
constexpr int32_t FE_KEY_LEFT = 4;
constexpr int32_t FE_KEY_RIGHT = 5;
constexpr int32_t FE_KEY_UP = 6;
constexpr int32_t FE_KEY_DOWN = 7;
constexpr int32_t FE_KEY_PAGE = 8;
constexpr int32_t FE_KEY_GOTO = 9;
constexpr int32_t FE_KEY_PWR = 10;
constexpr int32_t FE_KEY_LEFT_UP = 11;
constexpr int32_t FE_KEY_RIGHT_UP = 12;
constexpr int32_t FE_KEY_LEFT_DOWN = 13;
constexpr int32_t FE_KEY_RIGHT_DOWN = 14;

// A release is the press code plus this.
constexpr uint8_t FE_KEY_RELEASE = 128;

// The press code of each key index.
extern const uint8_t fe_KeyPressCodes[FE_KEY_COUNT];

// The key prepared for the tables is FeKeyEvent (fe_shutdown.h): key index,
// state (FE_KEY_PRESSED, FE_KEY_RELEASED), press time and press count.

// Statics of the coding, owned by the front-end thread.
extern int32_t LockStatus;   // 1 while the keys are locked
extern int32_t OldEvent;     // 1 once the lock was toggled in this hold
extern int32_t keyPress;     // 1 between an ENTER press in PLAN and its release
extern int32_t MarkWinOpen;  // 1 while ENTER opened the new-marker window

// The key of a code and its state; 0 when the code is no key's.
int32_t fe_KeyOfCode(uint8_t code, int32_t* key, int32_t* state);
bool fe_IsCursorKey(int32_t key);

KtxStatus fe_KeyBCoding(const uint8_t* message, FrontEndDBase* db, int32_t* event, int32_t suspended);
KtxStatus fe_PrepareKeyEventForDecoding(const uint8_t* message, FeKeyInfo* keys, int32_t status, FeKeyEvent* key);
KtxStatus fe_KeyBoardLockOnZoom(const FeKeyEvent* key, FrontEndDBase* db, int32_t suspended);
KtxStatus fe_SUB_KeyCommonCoding(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_SUB_KeyChangeRange(int32_t key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_InitializeKeyboardInfo(FeKeyInfo* keys);
KtxStatus fe_ControlClear(FrontEndDBase* db);
int32_t fe_SUB_IsAutoRepeatKey(int32_t code);

KtxStatus KQ_CleanCursorKeyPressed();
KtxStatus KQ_CleanZoomKeyPressed();
int32_t KQ_IsZoomKeyReleased();

// Key tables of the statuses.
KtxStatus fe_KeyCodOnEntryStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnStartupStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnDemoStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnTutorialStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnPlanStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnNavStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnDialogStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnMobStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);
KtxStatus fe_KeyCodOnCalibStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event);

// ---- Keyboard task ----

// The keyboard task's state between keys.
struct FeKeyboardTask {
    int32_t mode;           // 0 normal, 1 keys logged, 2 replay
    uint8_t lastSent;       // code of the last key sent
    uint32_t lastReplayed;  // log time of the previous replayed key
    int32_t replayStarted;  // 1 once a key was replayed
    uint32_t pwrPressTime;  // 0 while no PWR press is counted
};

void* Task_Keyboard(void* argument);
// Start-up of the task: the start-up semaphore and the key mode.
KtxStatus fe_KeyboardStart(FeKeyboardTask* task);
// One key of the task: read (or replayed), throttled and sent.
KtxStatus fe_KeyboardStep(FeKeyboardTask* task);
