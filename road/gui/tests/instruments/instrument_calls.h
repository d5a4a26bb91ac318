// What the instrument windows ask outside the window layer, as the tests
// set it: the units page's settings, the sensor board's values through the
// controller, and the messages posted to the sensor link.
#pragma once

#include "road/core/sensor_link.h"
#include "road/userdata/TripLog.h"

#include <cstdint>
#include <string>
#include <vector>

struct InstrumentCalls {
    int16_t timeOffset = 0;     // minutes
    int16_t timeSetting = 0;    // 1 GMT (times as stored)
    uint16_t unitsMode = 0;     // the navigator's, 1 imperial
    TRIPLOG_SUMMARY summary{"14Dec2026\n", 5400, 600, 26, 12345, 21.0f, 8.0f, 1650, 420, 380};
    std::vector<std::string> controllerCalls;   // PagePressedHandler, ResetActiveView
    std::string tripLogStem = "instrument-test-today";  // TRIPLOG_MakeFileName's, before the suffix
    int32_t distanceUnits = 0;  // 1 imperial
    int32_t calibrationState = 0;
    int32_t sensorAltitude = 0;
    std::vector<int32_t> sensorModes;           // SetSensorMode's values
    std::vector<SENSOR_MESSAGE> sensorMessages; // posted
    struct Message {
        int32_t text, x, y, width, autoClose;
    };
    std::vector<Message> messages;              // wm_MsgBoxShowText's
};

InstrumentCalls& Instruments();
void ResetInstruments();
