// What the information pages and the instrument views ask of the
// controller, the sensor board, the windows they feed and the 3D view, as
// the tests set and record it.
#pragma once

#include "backend/sb_sensor.h"
#include "road/core/sensor_link.h"
#include "road/gui/InstrumentWindows.h"

#include <cstdint>
#include <string>
#include <vector>

struct InstrumentCalls {
    uint8_t fixQuality = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t positionStatus = 305;
    uint16_t unitsMode = 0;
    int32_t remaining = 0;
    SENSOR_HEADING compass{};
    bool noHeading = false;
    float heading = 0.0f;
    int32_t sensorValue = 0;
    SensorBlock sensors{};
    int16_t timeSetting = 0;
    int keyboardFlushes = 0;
    // The last records the compass and barometer windows were handed.
    COMPASSRECORD compassSeen;
    BAROMETERRECORD barometerSeen;
    // "SetNoDestViewMode b", "wm_NoFixMsgShowHide m", "wm_NavNoDestPanelSetPos x y",
    // "wm_ThreeDimPanelShow", "wm_ThreeDimPanelHide", "I3D_SetPosition x y",
    // "I3D_SetPositionStatus s", "I3D_SetFollow f", "I3D_SplitResize a b",
    // "wm_AutoLogOpen", "wm_AutoLogClose", "wm_CompassOpen", "wm_CompassDraw",
    // "wm_CompassClose", "wm_BarometerShow", "wm_BarometerDraw",
    // "request_sensor_readings", "wm_ObjectInfoOpen n".
    std::vector<std::string> calls;
};

InstrumentCalls& Instruments();
void ResetInstruments();
