// The operating mode selection (window 45) and the ways the road program
// ends on its own: the hand-over to the marine, ski and hiking programs,
// the restart in another travel mode, the device halt and the replacement
// of the launcher; and the requests to the power-management process.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>

// Exit codes read by the launcher.
constexpr int EXIT_ROAD_PROGRAM = 100;
constexpr int EXIT_MARINE_PROGRAM = 101;
constexpr int EXIT_SKI_PROGRAM = 102;
constexpr int EXIT_HIKING_PROGRAM = 103;

// Results of the power-management requests.
constexpr uint32_t PWRMGT_SUCCESS = 0x80000000u;
// The segment or the semaphore set is missing (in the shared fatal range:
// never passed to a check that halts).
constexpr uint32_t PWRMGT_NOT_REACHED = 0x04000012u;
constexpr uint32_t PWRMGT_NO_SWITCH_ON = 0x14000003u;

// The power manager's System V keys, before host_IpcKey.
constexpr int PWRMGT_SEGMENT_KEY = 1;
constexpr int PWRMGT_SEMAPHORE_KEY = 3;
// Word 0 of a request.
constexpr int32_t PWRMGT_SAVING_ON = 0;
constexpr int32_t PWRMGT_SAVING_OFF = 1;
constexpr int32_t PWRMGT_STOP = 2;
constexpr int PWRMGT_WORDS = 5;

// The window's rows 0-4; `row` may also hold travel modes 5-7, which
// highlight nothing.
class COperatingModeWin : public CWin {
public:
    int32_t row = 0;
    uint8_t marineInstalled = 0;
    uint8_t skiInstalled = 0;
    uint8_t hikingInstalled = 0;
    WD* Frame() { return frame; }
};
COperatingModeWin* wm_Win45Get();

// The setup file's path and whether the last check found it (0 when it
// exists), which the start-up sets too; the travel mode the forced form
// hands to the start-up's chart reload.
extern char wm_Win45SetupPath[256];
extern int16_t wm_Win45SetupStatus;
extern int32_t wm_Win45ChosenMode;

uint32_t wm_Win45Create();
// Checks the setup file, sets `row` to the travel mode, draws, shows the
// window (with the help bar when help bars are on) and makes it current.
uint32_t wm_Win45Open();
uint32_t wm_Win45Hide();
uint32_t wm_Win45ProcessKey(int32_t key);
uint32_t wm_Win45Draw();
bool wm_Win45IsOtherMode();
uint32_t wm_Win45Confirm();
// The confirm box's callback, given the key that closed it.
uint32_t wm_Win45ConfirmResult(int32_t key);

bool wm_IsMarineInstalled();
bool wm_IsSkiInstalled();
bool wm_IsHikingInstalled();

// Save the setup, shut the application down, send the stop request and end
// with 101, 102 or 103; a fatal shutdown is returned and nothing ends.
uint32_t wm_SwitchToMarine();
uint32_t wm_SwitchToSki();
uint32_t wm_SwitchToHiking();
// Shut down, stop request, "/mnt/NAND/rvx/restartFlag", the progress
// notice, exit 100.
uint32_t wm_RestartInMode();
// Save, shut down, stop request, halt.
uint32_t wm_HaltDevice();
// With the marine program installed, "/mnt/NAND/app_launcher" becomes a copy
// of "/mnt/NAND/SVX_launcher": written beside it, synced, then renamed over
// it, so that a failed copy leaves the old launcher. 0, or -1 when nothing
// was replaced.
int32_t wm_InstallMarineLauncher();
// Byte copy in 512-byte blocks into a new file of mode 0755, synced: 0, -1
// when either file cannot be opened, -2 when a read, write, sync or close
// fails.
int32_t wm_CopyFile(const char* source, const char* target);

// The requests: battery saving with the back-light and LCD time-outs and
// switches (1 on), battery saving off, stop.
uint32_t Send_Pwrmgt_Command_On(int32_t backlightTimeout, int32_t backlightOn, int32_t lcdTimeout, int32_t lcdOn);
uint32_t Send_Pwrmgt_Command_Off();
uint32_t Send_Pwrmgt_Command_Stop();
