/*
 * Answers the sensor, position, panel and 3D view calls of the instrument views from one shared
 * InstrumentCalls record. Tests set its fields through Instruments(), run a view, then check the
 * logged calls, the last compass or barometer record and the windows' shown flags.
 * ResetInstruments() must run before each test, as all of this lasts as long as the program.
 */
#include "road/gui/tests/guidance/instrument_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/gui_thread.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/gui_neighbours.h"
#include "road/gui/wm_windows.h"
#include "terrain/view3d/i3d_control.h"

namespace {

InstrumentCalls calls;
constexpr uint32_t kDone = 0x80000000u;

void record(const std::string& call) { calls.calls.push_back(call); }
// Logs a call and gives the common result, so that most window functions need only one line.
uint32_t recorded(const std::string& call)
{
    record(call);
    return kDone;
}

// A window handle that only keeps its shown flag.
class FlagWin : public CWin {
public:
    // Writes the flag directly, without running any opening or closing code of CWin.
    void Set(bool on) { shown = on; }
};
FlagWin compassWindow;
FlagWin barometerWindow;
FlagWin objectWindow;

} // namespace

InstrumentCalls& Instruments() { return calls; }

void ResetInstruments()
{
    calls = InstrumentCalls{};
    // Must follow the assignment above, which would overwrite an initialised sensor block.
    sb_InitStruct(&calls.sensors);
    // The windows are outside the record, so their flags need a reset of their own.
    compassWindow.Set(false);
    barometerWindow.Set(false);
    objectWindow.Set(false);
}

// ---- The controller ----
void CNewRVXController::SetNoDestViewMode(bool active) { record("SetNoDestViewMode " + std::to_string(active)); }
uint8_t CNewRVXController::GetGpsFixQuality() { return calls.fixQuality; }
void CNewRVXController::getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    *x = calls.cursorX;
    *y = calls.cursorY;
}
int32_t CNewRVXController::GetPositionStatus() { return calls.positionStatus; }
uint16_t CNewRVXController::GetNavigatorUnitsMode() { return calls.unitsMode; }
int32_t CNewRVXController::GetRemainingDistance() { return calls.remaining; }
// Points into the shared record: a change the caller makes through it stays until the next reset.
SENSOR_HEADING* CNewRVXController::GetCompassData() { return &calls.compass; }
bool CNewRVXController::GetCurrentHeading(float* heading)
{
    // On false the caller's heading is left unwritten.
    if (calls.noHeading) {
        return false;
    }
    *heading = calls.heading;
    return true;
}
int32_t CNewRVXController::GetSensorValue(int32_t* value)
{
    *value = calls.sensorValue;
    return 1;
}
SensorBlock* CNewRVXController::GetBarometerData() { return &calls.sensors; }
void CNewRVXController::request_sensor_readings() { record("request_sensor_readings"); }
int16_t wm_Win6GetTimeSetting() { return calls.timeSetting; }
// Counted, not logged, so a flush never appears among the calls.
void flush_keyboard_queue() { ++calls.keyboardFlushes; }

// ---- The panels and windows ----
uint32_t wm_NoFixMsgShowHide(int32_t mode) { return recorded("wm_NoFixMsgShowHide " + std::to_string(mode)); }
void wm_NavNoDestPanelSetPos(int32_t x, int32_t y)
{
    record("wm_NavNoDestPanelSetPos " + std::to_string(x) + " " + std::to_string(y));
}
uint32_t wm_ThreeDimPanelShow() { return recorded("wm_ThreeDimPanelShow"); }
// The panel gives the window id back as it closes.
uint32_t wm_ThreeDimPanelHide()
{
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    return recorded("wm_ThreeDimPanelHide");
}
int32_t wm_AutoLogLoad() { return 1; }
uint32_t wm_AutoLogOpen() { return recorded("wm_AutoLogOpen"); }
uint32_t wm_AutoLogClose() { return recorded("wm_AutoLogClose"); }
CWin* wm_CompassGet() { return &compassWindow; }
// The parameter hides the function record() here, so the call is logged through recorded(). The
// data is copied, letting a test read it after the caller's own record is gone; the pointer must
// not be null.
uint32_t wm_CompassOpen(CWin*, const COMPASSRECORD* record)
{
    calls.compassSeen = *record;
    compassWindow.Set(true);
    return recorded("wm_CompassOpen");
}
uint32_t wm_CompassClose(CWin*)
{
    compassWindow.Set(false);
    return recorded("wm_CompassClose");
}
// Updates the data seen but not the shown flag, so a draw on a closed window does not make it look
// open.
uint32_t wm_CompassDraw(CWin*, const COMPASSRECORD* record)
{
    calls.compassSeen = *record;
    return recorded("wm_CompassDraw");
}
CWin* wm_BarometerGet() { return &barometerWindow; }
uint32_t wm_BarometerShow(CWin*, const BAROMETERRECORD* record)
{
    calls.barometerSeen = *record;
    barometerWindow.Set(true);
    return recorded("wm_BarometerShow");
}
uint32_t wm_BarometerDraw(CWin*, const BAROMETERRECORD* record)
{
    calls.barometerSeen = *record;
    return recorded("wm_BarometerDraw");
}
CWin* wm_ObjectInfoGet() { return &objectWindow; }
// Only the number of objects is logged, not their contents. No function here lowers this window's
// flag again except ResetInstruments().
uint32_t wm_ObjectInfoOpen(CWin*, const std::vector<OBJECTINFO>& objects)
{
    objectWindow.Set(true);
    return recorded("wm_ObjectInfoOpen " + std::to_string(objects.size()));
}

// ---- The 3D view ----
void I3D_SetPosition(int32_t x, int32_t y) { record("I3D_SetPosition " + std::to_string(x) + " " + std::to_string(y)); }
void I3D_SetPositionStatus(int32_t status) { record("I3D_SetPositionStatus " + std::to_string(status)); }
void I3D_SetFollow(int32_t follow) { record("I3D_SetFollow " + std::to_string(follow)); }
// Both sizes are logged in the order given, so swapped arguments show up in the text.
int32_t I3D_SplitResize(int32_t first, int32_t second)
{
    record("I3D_SplitResize " + std::to_string(first) + " " + std::to_string(second));
    return 0;
}
