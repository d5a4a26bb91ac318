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
