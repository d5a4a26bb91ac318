#include "road/gui/tests/instruments/instrument_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/gui/setup/SetupPages.h"

namespace {
InstrumentCalls calls;
} // namespace

InstrumentCalls& Instruments() { return calls; }
void ResetInstruments() { calls = InstrumentCalls{}; }

int16_t wm_Win6GetTimeOffset() { return calls.timeOffset; }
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

// The sensor link's queue and the message box's time-out thread are not
// there: what reaches them is recorded.
extern "C" int __wrap__Z19post_sensor_messageP14SENSOR_MESSAGE(SENSOR_MESSAGE* message)
{
    calls.sensorMessages.push_back(*message);
    return 0;
}

extern "C" uint32_t __wrap__Z17wm_MsgBoxShowTextiiiii(int32_t textId, int32_t x, int32_t y, int32_t width, int32_t autoClose)
{
    calls.messages.push_back({textId, x, y, width, autoClose});
    return 0x80000000u;
}
