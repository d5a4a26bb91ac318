// The windows that the instrument views feed: the 3D panel and the no-fix
// panel over the 3D picture, the automatic-log window, the compass and
// barometer windows and the object-information window, with the records the
// compass and barometer windows draw (road/gui/instruments; the 3D panels'
// code is in programs/temporary_road.cpp until their windows come). Results
// are toolkit result codes.
#pragma once

#include "road/datamodel/PoiInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CWin;

// What the compass window shows.
struct COMPASSRECORD {
    int32_t remaining = 0;      // the route's remaining distance in the display unit, at least 0
    int32_t imperial = 0;       // 1 with imperial units
    int32_t compassValue = 0;   // the compass data's first word
    float heading = 0.0f;       // the navigator's heading, 0 without one
    int32_t sensorState = 0;    // 2 when the sensor value is 0, else 1
    uint8_t compassFlag = 0;    // the compass data's fifth byte
    char timeText[9] = "";      // the fix time "hh:mm:ss", or "--:--:--"
    int32_t gmt = 0;            // 1 GMT, 0 local
    int32_t timeValid = 0;      // 2 with a time, 1 for "--:--:--"
};

constexpr int BAROMETER_LOG_VALUES = 105;
// Samples the barometer window's history holds, the newest first.
constexpr int BAROMETER_SAMPLES = 140;
// Bytes of the history block: date, time, oldest index, the samples and
// their flags, then graph state the window recomputes.
constexpr int BAROMETER_HISTORY_BYTES = 1208;
constexpr int BAROMETER_GRAPH_STATE_BYTES = 76;

// What the barometer window shows. The first 1208 bytes are the window's
// history block: the log's values fill the first 105 samples.
struct BAROMETERRECORD {
    uint32_t logDate = 0;       // the log's acquisition date (DDMMYY) and time (HHMMSS)
    uint32_t logTime = 0;
    int32_t lastIndex = -1;     // the last (oldest) log value present, -1 none
    float pressure[BAROMETER_SAMPLES] = {};  // hectopascal, 0 where missing
    int32_t valid[BAROMETER_SAMPLES] = {};   // 1 where present
    uint8_t graphState[BAROMETER_GRAPH_STATE_BYTES] = {};
    uint8_t logValid = 0;       // 1 when the log is complete
    uint8_t pressureValid = 0;  // 1 when a current pressure was read
    int32_t pressureNow = 0;    // hectopascal, rounded
    int32_t weather = 0;        // the board's weather condition code
    int32_t altitude = 0;       // metres, rounded
    int32_t baroAltitude = 0;   // metres, rounded
};
static_assert(offsetof(BAROMETERRECORD, graphState) == BAROMETER_HISTORY_BYTES - BAROMETER_GRAPH_STATE_BYTES);
static_assert(offsetof(BAROMETERRECORD, logValid) == BAROMETER_HISTORY_BYTES);
static_assert(sizeof(BAROMETERRECORD) == 1228);

// ---- The 3D window (49): its panel and the no-fix panel over it ----
uint32_t wm_ThreeDimPanelShow();
uint32_t wm_ThreeDimPanelHide();

// ---- The automatic-log window (48) ----
// Loads the day's trip log: 1 when it has rows (then open the window), 0
// with nothing to show.
int32_t wm_AutoLogLoad();
uint32_t wm_AutoLogOpen();
uint32_t wm_AutoLogClose();

// ---- The compass window (wm_CompassGet in wm_windows.h) ----
uint32_t wm_CompassOpen(CWin* window, const COMPASSRECORD* record);
uint32_t wm_CompassClose(CWin* window);
uint32_t wm_CompassDraw(CWin* window, const COMPASSRECORD* record);

// ---- The barometer window ----
CWin* wm_BarometerGet();
uint32_t wm_BarometerShow(CWin* window, const BAROMETERRECORD* record);
uint32_t wm_BarometerDraw(CWin* window, const BAROMETERRECORD* record);

// ---- The object-information window (11) ----
CWin* wm_ObjectInfoGet();
uint32_t wm_ObjectInfoOpen(CWin* window, const std::vector<OBJECTINFO>& objects);
