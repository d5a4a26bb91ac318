// The barometer view: fills the barometer record from the sensor board's
// readings that the controller keeps, and keeps the barometer window drawn
// while active.
#include "backend/sb_sensor.h"
#include "platform/ktx_status.h"
#include "platform/ut_date.h"
#include "road/core/CNewRVXController.h"
#include "road/core/thread_clock.h"
#include "road/core/trace_log.h"
#include "road/gui/CWin.h"
#include "road/gui/InstrumentWindows.h"
#include "road/views/RoadViews.h"

#include <cmath>
#include <ctime>

namespace {

// The single record that fill writes and the window is given by address, both on opening and on
// each redraw.
BAROMETERRECORD barometer;

// A reading exists only when its status is success: the board's other
// item states (missing, never received) are not failures of the toolkit's
// kind.
bool read(KtxStatus status) { return status == KTX_SUCCESS; }

// Hundredths to whole units, to the nearest.
int32_t hundredths(int32_t value) { return static_cast<int32_t>(std::lround(value / 100.0)); }

// A reading's value in whole units, 0 when the board gave none.
int32_t reading(KtxStatus (*get)(const SensorBlock*, int32_t*), const SensorBlock* block)
{
    // Rounded to the nearest whole unit: 101325 becomes 1013. A missing reading and a true zero
    // both give 0.
    int32_t value = 0;
    return read(get(block, &value)) ? hundredths(value) : 0;
}

// Copies the board's pressure log into the record. logValid is cleared first and set last, so
// leaving early marks the log as not usable.
void fillLog(const SensorBlock* block)
{
    int32_t strings = 0;
    int32_t lastString = 0;
    barometer.logValid = 0;
    // The log is taken only when the last string's number equals the total, for example string 4
    // of 4; at 3 of 4 it is left for a later update.
    if (!read(sb_GetLogTotalNumberOfStrings(block, &strings)) || !read(sb_GetLogStringID(block, &lastString)) ||
        strings != lastString) {
        return;
    }
    UtGpDate date{};
    UtHmsTime time{};
    sb_GetLogAcqDate(block, &date);
    sb_GetLogAcqTime(block, &time);
    PackedDate packedDate = 0;
    PackedTime packedTime = 0;
    ut_gpdatetodate(&date, &packedDate);
    ut_gptimetotime(&time, &packedTime);
    barometer.logDate = packedDate;
    barometer.logTime = packedTime;
    // Ends as the index of the last value present: with values at 0, 1 and 4 it is 4, and it stays
    // -1 when there are none.
    barometer.lastIndex = -1;
    for (int32_t i = 0; i < BAROMETER_LOG_VALUES; ++i) {
        int32_t value = 0;
        const bool present = read(sb_GetLogPressRec(block, i, &value));
        // Unlike the other readings this keeps the fraction, so 101325 becomes 1013.25. A gap is
        // stored as 0 and told apart by valid[i].
        barometer.pressure[i] = present ? static_cast<float>(value / 100.0) : 0.0f;
        barometer.valid[i] = present ? 1 : 0;
        if (present) {
            barometer.lastIndex = i;
        }
    }
    barometer.logValid = 1;
}

void fill(CNewRVXController* controller)
{
    const SensorBlock* block = controller->GetBarometerData();
    // Without a sensor block the record keeps its earlier contents.
    if (block == nullptr) {
        return;
    }
    fillLog(block);
    int32_t pressure = 0;
    // Pressure has its own validity flag, whereas weather and the two altitudes simply fall back
    // to 0.
    barometer.pressureValid = read(sb_GetPressureData(block, &pressure)) ? 1 : 0;
    barometer.pressureNow = barometer.pressureValid ? hundredths(pressure) : 0;
    int32_t weather = 0;
    barometer.weather = read(sb_GetWeatherCondition(block, &weather)) ? weather : 0;
    barometer.baroAltitude = reading(sb_GetBarometerAltitude, block);
    barometer.altitude = reading(sb_GetAltitude, block);
}

} // namespace

CBarometerView::CBarometerView() = default;
CBarometerView::~CBarometerView() = default;

void CBarometerView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CBarometerView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
    m_lastReadingRequest = thread_clock().Time();
}

bool CBarometerView::GetActiveStatus() { return m_active; }

void CBarometerView::SetActiveStatus(bool active)
{
    trace_function("void CBarometerView::SetActiveStatus(bool)");
    // Setting the same state again neither requests readings nor reopens the window.
    if (active == m_active) {
        return;
    }
    m_active = active;
    CWin* window = wm_BarometerGet();
    if (active) {
        if (m_pController) {
            // The window opens with what the controller holds just after the request; later values
            // arrive through Update with SENSOR_UPDATED.
            m_pController->request_sensor_readings();
            fill(m_pController);
        }
        m_lastReadingRequest = thread_clock().Time();
        wm_BarometerShow(window, &barometer);
    } else {
        window->Hide();
    }
    Update(REDRAW);
}

uint32_t CBarometerView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CBarometerView::Update(enumWHATCHANGED)");
    // Other change codes leave the record and the window alone, as does an inactive view.
    if (what == SENSOR_UPDATED && m_active && m_pController) {
        fill(m_pController);
        wm_BarometerDraw(wm_BarometerGet(), &barometer);
    }
    return KTX_SUCCESS;
}
