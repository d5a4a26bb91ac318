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
int16_t wm_Win6GetTimeSetting();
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
    int32_t backlightTimeout = 30;  // seconds
    int32_t lcdTimeout = 40;        // seconds
    uint8_t simulation = 0;         // not stored
    uint16_t row = 0;
};
COtherSettingsWin* wm_Win8Get();

// The 16-byte block: offset 0 int16 GPS mode, 2 flag0, 3 battery saving,
// 4 LCD switch, 5 backlight switch, 8 backlight time-out, 12 LCD time-out.
void wm_Win8GetSetup(uint8_t* block);
// Takes offsets 3, 4, 5, 8 and 12 of a block; the GPS mode and flag0 stay.
void wm_Win8ApplySetup(const uint8_t* block);
