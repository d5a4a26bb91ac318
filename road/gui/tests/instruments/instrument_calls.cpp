/*
 * Answers what the instrument windows ask about time, units, sensors and the trip log out of one
 * file-level InstrumentCalls record. A test resets the record, sets values through Instruments(),
 * drives a window and then reads what was recorded. Settings are read at the moment of the call,
 * so a change shows at the next question.
 */
#include "road/gui/tests/instruments/instrument_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/setup/SetupPages.h"

#include <cstdio>

namespace {
InstrumentCalls calls;
} // namespace

InstrumentCalls& Instruments() { return calls; }
void ResetInstruments() { calls = InstrumentCalls{}; }

int16_t wm_Win6GetTimeOffset() { return calls.timeOffset; }
int16_t wm_Win6GetTimeSetting() { return calls.timeSetting; }

// Today's log files are the test's.
void TRIPLOG_MakeFileName(char* out, const char* suffix)
{
    // The size counts the terminator, so out must hold TRIPLOG_PATH_CHARS + 1 characters; a longer
    // name is cut.
    std::snprintf(out, TRIPLOG_PATH_CHARS + 1, "%s%s", calls.tripLogStem.c_str(), suffix);
}
int32_t wm_Win6GetDistanceUnits() { return calls.distanceUnits; }

int32_t CNewRVXController::GetSensorValue(int32_t* value)
{
    *value = calls.sensorAltitude;
    return 1;
}

int32_t CNewRVXController::GetSensorValue2(int32_t* value)
{
    *value = calls.calibrationState;
    return 1;
}

void CNewRVXController::SetSensorMode(int32_t mode) { calls.sensorModes.push_back(mode); }
void CNewRVXController::AttachTripLog(TRIPLOG_SUMMARY& summary) { summary = calls.summary; }
uint16_t CNewRVXController::GetNavigatorUnitsMode() { return calls.unitsMode; }
uint32_t CNewRVXController::PagePressedHandler()
{
    calls.controllerCalls.emplace_back("PagePressedHandler");
    return 0x80000000u;
}
uint32_t CNewRVXController::ResetActiveView()
{
    calls.controllerCalls.emplace_back("ResetActiveView");
    return 0x80000000u;
}

// The sensor link's queue and the message box's time-out thread are not
// there: what reaches them is recorded.
extern "C" int __wrap__Z19post_sensor_messageP14SENSOR_MESSAGE(SENSOR_MESSAGE* message)
{
    // Stored as a copy, so a test can read it after the caller's message is gone.
    calls.sensorMessages.push_back(*message);
    return 0;
}

// The symbol spells the five int parameters (iiiii), so a changed signature needs a new name here.
extern "C" uint32_t __wrap__Z17wm_MsgBoxShowTextiiiii(int32_t textId, int32_t x, int32_t y, int32_t width, int32_t autoClose)
{
    calls.messages.push_back({textId, x, y, width, autoClose});
    return 0x80000000u;
}
