// The state of the units and language page (window 6), the information
// windows page (window 7) and the other settings page (window 8), and the
// blocks of the setup file that these pages own.
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>
#include <string>

// ---- Window 6: units and language ----
constexpr int32_t LANGUAGE_COUNT = 10;
// Sizes of the setup file's blocks that the three pages own.
constexpr int32_t UNITS_BLOCK_SIZE = 20;
constexpr int32_t OTHER_SETTINGS_BLOCK_SIZE = 16;
constexpr int32_t INFO_WINDOWS_BLOCK_SIZE = 40;
// Longest time-zone offset in minutes either way.
constexpr int16_t TIME_OFFSET_LIMIT = 1439;

class CUnitsWin : public CWin {
public:
    int16_t timeSetting = 1;   // 0 local time, 1 GMT
    int16_t timeOffset = 0;    // minutes, 0 = not set
    int32_t distanceUnit = 0;  // 0 km, 1 miles
    int32_t bearing = 0;       // 0 true, 1 magnetic
    int32_t language = 0;      // 0-9, index of the language tables
    int32_t voiceFound = 1;
    uint16_t row = 0;
};
CUnitsWin* wm_Win6Get();

// The two-letter code of a language index ("En" for an index outside 0-9).
const char* wm_LanguageCode(int32_t language);
// The code of the page's language into the buffer, at most size - 1
// characters and a NUL.
void wm_GetLanguageCode(char* buffer, int32_t size);
// The code of the page's language into the buffer; 0 when audio folder +
// code + "/" exists, else "En" into the buffer and non-zero.
int32_t wm_LanguageCheckVoice(const std::string& audioFolder, char* buffer, int32_t size);
// The 20-byte units block: offset 0 uint32 time setting, 4 int16 time
// offset, 8 distance unit, 12 bearing, 16 language.
void wm_UnitsGetSetup(uint8_t* block);
// Takes a units block: a language outside 0-9 becomes English, a time
// setting, distance unit or bearing other than 0 or 1 the page's initial
// value, an offset outside -1439..1439 "not set".
void wm_UnitsApplySetup(const uint8_t* block);
// CWin::Init of the page at (0,186).
void wm_Win6Init();
// Created with rows 1-3 plain and the time setting's choice loaded.
uint32_t wm_Win6Create();
// Shown and current (6), the language selector drawn and announced, the
// key legend at (0,151) while help bars are on.
uint32_t wm_Win6Open();
// wm_Win6Unselect, then hidden.
uint32_t wm_Win6Close();
// Saves the setup record, highlights row 0 again, closes the key legend.
uint32_t wm_Win6Unselect();
// Up and down move the row (wrapping), left and right change its value
// (the language wrapping En ↔ No), Enter and Exit save and go back to the
// setup menu.
uint32_t wm_Win6ProcessKey(int32_t key);
// The selector's group of five codes with the language highlighted, then
// wm_LanguageAnnounce.
uint32_t wm_Win6DrawLanguage();
// The toolkit's language-change event with the page's language: every
// language text on the screen follows.
uint32_t wm_LanguageAnnounce();
// The voice folder of the language under the chart configuration's audio
// folder: missing, "Audio Files" "Not Found!" (the language stays); found,
// the folder handed to the controller, which restarts the speech engine.
void wm_LanguageApply();
// After a units block was taken: the choices, the selector and the setup
// menu's units entry drawn again (nothing before the page is created).
uint32_t wm_Win6Refresh();
int16_t wm_Win6GetTimeSetting();
// Minutes, 0 = not set.
int16_t wm_Win6GetTimeOffset();
int32_t wm_Win6GetDistanceUnits();
// 0 true, 1 magnetic.
int32_t wm_Win6GetBearing();
int16_t wm_Win6GetLanguage();

// ---- Window 7: information windows ----
constexpr int32_t INFO_WINDOW_GROUPS = 8;
constexpr int32_t INFO_WINDOW_MODES = 5;

class CInfoWindowsWin : public CWin {
public:
    CInfoWindowsWin();
    // Group g, travel mode m (3-7) at 5 × g + m − 3.
    uint8_t flags[INFO_WINDOW_GROUPS * INFO_WINDOW_MODES];
    uint16_t row = 0;
};
static_assert(sizeof(CInfoWindowsWin::flags) == INFO_WINDOWS_BLOCK_SIZE);
CInfoWindowsWin* wm_Win7Get();

// The flag byte of a group for a travel mode, null outside groups 0-7 or
// modes 3-7.
uint8_t* wm_Win7Flag(int32_t group, int32_t mode);
void wm_Win7GetSetup(uint8_t* block);
void wm_Win7ApplySetup(const uint8_t* block);
// The flag of a group (rows 0-3) for the current travel mode; false outside
// groups 0-7 or modes 3-7.
bool wm_IsInfoWindowOn(int32_t group);
// CWin::Init of the page at (0,190); the flags keep their values.
void wm_Win7Init();
uint32_t wm_Win7Create();
// Row 0 highlighted, the four rows' switches from the travel mode's flags,
// the page shown with the key legend at (0,155) when help bars are on;
// window 7 current.
uint32_t wm_Win7Open();
// Up and down move the row (wrapping), left and right flip its flag in the
// travel mode; Enter and Exit save the setup record and go back to the
// setup menu.
uint32_t wm_Win7ProcessKey(int32_t key);

// ---- Window 8: other settings ----
class COtherSettingsWin : public CWin {
public:
    int16_t gpsMode = 0;
    uint8_t flag0 = 0;
    uint8_t batterySaving = 1;
    uint8_t lcdSwitch = 0;
    uint8_t backlightSwitch = 1;
    int32_t backlightTimeout = 30;  // minutes
    int32_t lcdTimeout = 40;        // minutes
    uint8_t simulation = 0;         // not stored
    uint16_t row = 0;
};
COtherSettingsWin* wm_Win8Get();

// The 16-byte block: offset 0 int16 GPS mode, 2 flag0, 3 battery saving,
// 4 LCD switch, 5 backlight switch, 8 backlight time-out, 12 LCD time-out.
void wm_Win8GetSetup(uint8_t* block);
// Takes offsets 3, 4, 5, 8 and 12 of a block (the GPS mode and flag0
// stay) and shows the two switches again.
void wm_Win8ApplySetup(const uint8_t* block);
// CWin::Init of the page at (0,210).
void wm_Win8Init();
// Created with row 0 highlighted and the two switches loaded.
uint32_t wm_Win8Create();
// Shown and current (8), the key legend at (0,175) while help bars are on.
uint32_t wm_Win8Open();
// Saves the setup record, highlights row 0 again, closes the key legend
// and hides the page.
uint32_t wm_Win8Close();
// Up and down move the row (wrapping); left and right flip battery saving
// or the simulation, or open the chart list ("Chart Info", right only);
// the release of Enter opens the chart list on "Chart Info"; Enter on the
// other rows and Exit save and go back to the setup menu.
uint32_t wm_Win8ProcessKey(int32_t key);
// The simulation ended: off, and its switch shows "Off".
uint32_t wm_Win8SimulationOff();
// The two switches shown again from the object.
uint32_t wm_Win8Refresh();
bool wm_Win8IsShown();

// ---- The chart list (window 24 over window 26) ----
// The frame opened at (0,143), the chart names in window 26's paged list
// (three rows of 26 characters) with the chart choice handler, window 24
// current until the list takes over, the list's key legend at (0,110)
// while help bars are on.
uint32_t wm_ChartListOpen();
// Window 26 closes these when it was opened from the chart list.
uint32_t wm_ChartListLegendClose();
uint32_t wm_ChartListFrameClose();
bool wm_ChartListIsShown();
