// The compass view: fills the compass record from the navigator, the
// controller's compass data and the fix, and keeps the compass window
// drawn while active.
#include "road/core/CNewRVXController.h"
#include "road/core/UnitFormat.h"
#include "road/core/sensor_link.h"
#include "road/core/trace_log.h"
#include "road/gui/CWin.h"
#include "road/gui/InstrumentWindows.h"
#include "road/gui/setup/SetupPages.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/views/RoadViews.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The lowest fix quality at which the fix's time is shown instead of the dashes.
constexpr uint8_t kFixFrom = 50;
constexpr char kNoTime[] = "--:--:--";
constexpr int16_t kMetres = 2;
constexpr int16_t kYards = 3;
// The single record behind the compass window, refilled before each draw.
COMPASSRECORD compass;

// The fix time "hh:mm:ss" from the fix's "hhmmss"; false when it holds no
// six digits.
bool fixTime(const GPSSIGNAL& signal, char (&text)[sizeof COMPASSRECORD::timeText])
{
    // All six digits are checked before anything is written, so text is untouched on failure.
    // "123519" becomes "12:35:19".
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        const char c = signal.utcTime[i];
        if (c < '0' || c > '9') {
            return false;
        }
        digits[i] = c - '0';
    }
    std::snprintf(text, sizeof text, "%d%d:%d%d:%d%d", digits[0], digits[1], digits[2], digits[3], digits[4],
                  digits[5]);
    return true;
}

void fill(CRVXDataModel* model, CNewRVXController* controller)
{
    const uint16_t units = controller->GetNavigatorUnitsMode();
    // Only units mode 1 counts as imperial; any other mode shows metres.
    compass.imperial = units == 1 ? 1 : 0;
    // A negative distance is shown as 0.
    double remaining = std::max(controller->GetRemainingDistance(), int32_t{0});
    // Metres, or yards with imperial units.
    fmt_ConvertUnits(remaining, kMetres, compass.imperial ? kYards : kMetres);
    compass.remaining = fmt_ToInt32(remaining);

    const SENSOR_HEADING* data = controller->GetCompassData();
    if (data != nullptr) {
        // Copies the bytes as they stand, without a numeric conversion, so the two fields must
        // keep the same size and representation.
        std::memcpy(&compass.compassValue, &data->heading, sizeof compass.compassValue);
        compass.compassFlag = data->valid;
    } else {
        // Both fields are cleared so that an old heading does not stay on display once the data is
        // gone.
        compass.compassValue = 0;
        compass.compassFlag = 0;
    }
    float heading = 0.0f;
    compass.heading = controller->GetCurrentHeading(&heading) ? heading : 0.0f;
    int32_t sensor = 0;
    controller->GetSensorValue(&sensor);
    // State 2 stands for a sensor value of 0, which is also what a call that stores nothing
    // leaves; any other value gives 1.
    compass.sensorState = sensor == 0 ? 2 : 1;

    // The order matters: the model is tested before its fix is read, and the text is parsed only
    // when the quality suffices.
    const bool timed = controller->GetGpsFixQuality() >= kFixFrom && model != nullptr &&
                       fixTime(model->GetGpsFixInfo()->m_signal, compass.timeText);
    if (!timed) {
        std::snprintf(compass.timeText, sizeof compass.timeText, "%s", kNoTime);
    }
    // 2 marks a real fix time and 1 the dashes.
    compass.timeValid = timed ? 2 : 1;
    compass.gmt = wm_Win6GetTimeSetting();
}

} // namespace

CCompassView::CCompassView() = default;
CCompassView::~CCompassView() = default;

void CCompassView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CCompassView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}

bool CCompassView::GetActiveStatus() { return m_active; }

void CCompassView::SetActiveStatus(bool active)
{
    trace_function("void CCompassView::SetActiveStatus(bool)");
    if (active == m_active) {
        return;
    }
    m_active = active;
    CWin* window = wm_CompassGet();
    if (active) {
        if (m_pController) {
            fill(m_pModel, m_pController);
        }
        // The window opens even without a controller, then showing the record as last filled.
        wm_CompassOpen(window, &compass);
        return;
    }
    // Hiding depends on the window being shown, but wm_CompassClose runs either way.
    if (window->IsShown()) {
        window->Hide();
    }
    wm_CompassClose(window);
}

uint32_t CCompassView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CCompassView::Update(enumWHATCHANGED)");
    // The kind of change is ignored: every update refills and redraws while the view is active.
    if (m_active && m_pController) {
        fill(m_pModel, m_pController);
        wm_CompassDraw(wm_CompassGet(), &compass);
    }
    return KTX_SUCCESS;
}
