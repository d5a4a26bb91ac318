// The front end's dealings with the hardware and the programs beside it:
// flash blocks and keypad at start-up, the arrow keys' repeat, the GPS
// source, the hand-over check and the backup requests.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

// The keypad's repeat configuration: key codes, delays and periods.
constexpr int FE_KEYPAD_KEYS = 14;
extern const int fd_KeypadKeys[FE_KEYPAD_KEYS + 1];     // ended by -1
extern const unsigned int fd_KeypadDelays[FE_KEYPAD_KEYS];
extern const unsigned int fd_KeypadPeriods[FE_KEYPAD_KEYS];
// The arrow keys, in the order fe_SetArrowKeyRate configures them.
inline constexpr int FE_ARROW_KEYS[] = {77, 75, 72, 80};

// Initialises the flash backup blocks again.
KtxStatus fd_HardwareInitialize();
KtxStatus fd_ConfigureKeyboard();
// Stops at the first key the driver refuses: its code OR 0x08000200.
KtxStatus fe_SetArrowKeyRate(uint32_t delay, uint32_t period);

// GPS sources (the settings page's GPS mode) and the flags of the GPS-source
// event group they raise, in order.
constexpr int32_t FE_GPS_MODE_OFF = 1;
constexpr int32_t FE_GPS_MODE_ON = 2;
constexpr int32_t FE_GPS_MODE_ON_2 = 3;
constexpr uint32_t FE_GPS_SRC_STOP = 0x40;
constexpr uint32_t FE_GPS_SRC_OFF = 0x01;
constexpr uint32_t FE_GPS_SRC_ON = 0x02;
constexpr uint32_t FE_GPS_SRC_DECODE = 0x20;
KtxStatus fd_SetGpsSource(int32_t mode);

// Programs of the family.
constexpr int32_t FE_PROGRAM_MARINE = 0;
constexpr int32_t FE_PROGRAM_ROAD = 1;
constexpr int32_t FE_PROGRAM_SKI = 2;
constexpr int32_t FE_PROGRAM_HIKING = 3;
// 1 when the program's check file and its program file, on the flash or on
// the card, open; else 0.
int32_t fd_CheckApplication(int32_t program);

// ---- BACKUP message (queue 4): the type word 1, then the action ----

constexpr int32_t BACKUP_SETTINGS = 0;          // store the settings page
constexpr int32_t BACKUP_ROUTE = 1;             // store the route page
constexpr int32_t BACKUP_MARKERS = 2;           // store the current marker group
constexpr int32_t BACKUP_TRACK = 3;             // store the track, restart its period
constexpr int32_t BACKUP_EXTRA = 4;             // store the fifth item, start its period
constexpr int32_t BACKUP_TRACK_CYCLIC_ON = 5;   // cyclic track backup on, nothing stored
constexpr int32_t BACKUP_TRACK_CYCLIC_OFF = 6;  // store the track, cyclic backup off
constexpr int32_t BACKUP_EXTRA_CYCLIC_ON = 7;   // cyclic backup of the fifth item on
constexpr int32_t BACKUP_EXTRA_CYCLIC_OFF = 8;  // store the fifth item, its cyclic backup off
constexpr int32_t BACKUP_ACTIONS = 9;

struct BackupMessage {
    int32_t type;
    int32_t action;
};
static_assert(sizeof(BackupMessage) == 8);

// Sends the request without waiting: a full queue answers its non-fatal
// status.
KtxStatus fd_FlashBackup(int32_t action);
