// The trip data page's view: every notification while it is active redraws
// the trip's distance, travel time and speeds from the navigator's trip
// summary in the navigator's units.
#include "platform/ktx_status.h"
#include "road/core/UnitFormat.h"
#include "road/core/trace_log.h"
#include "road/gui/InfoPages.h"
#include "road/navigator/CNavigator.h"
#include "road/views/RoadViews.h"

namespace {

// The size of each text buffer; it reaches the formatters through sizeof, so changing it here is
// enough.
constexpr size_t kTextSize = 32;

} // namespace

CTripSummaryView::~CTripSummaryView() = default;

// The view starts inactive, so notifications that arrive before SetActiveStatus(true) draw
// nothing.
void CTripSummaryView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CTripSummaryView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_active = false;
    m_pModel = model;
    m_pController = controller;
}

bool CTripSummaryView::GetActiveStatus() { return m_active; }

void CTripSummaryView::SetActiveStatus(bool active)
{
    trace_function("void CTripSummaryView::SetActiveStatus(bool)");
    // Stored before Update is called, because Update returns at once while the flag is false and
    // the freshly shown panel would keep its old figures.
    m_active = active;
    if (active) {
        // The argument is the reverse of `active`: 0 on activation, 1 on deactivation.
        wm_TripSummaryPanelShow(0);
        Update(REDRAW);
    } else {
        wm_TripSummaryPanelShow(1);
    }
}

uint32_t CTripSummaryView::Update(enumWHATCHANGED)
{
    trace_function("UINT32 CTripSummaryView::Update(enumWHATCHANGED)");
    if (!m_active) {
        return KTX_SUCCESS;
    }
    if (m_pModel == nullptr || m_pController == nullptr) {
        // Both pointers must be set, although only the model is read below.
        return 0;
    }
    const auto units = static_cast<uint16_t>(m_pModel->GetDistanceUnits());
    const TRIPVALUES values = m_pModel->tripSummary.GetValues();

    // The number texts start as "0", so the panel gets a terminated string even if a formatter
    // writes nothing.
    char distance[kTextSize] = "0";
    int16_t distanceUnit = 0;
    double metres = values.tripDistance;
    fmt_Distance(metres, units, distanceUnit, distance, sizeof distance);

    // The travel time is asked for separately; it is not taken from `values` like the other three
    // figures.
    char time[kTextSize] = "";
    fmt_DurationHM(m_pModel->tripSummary.GetDifference(), time, sizeof time);

    char average[kTextSize] = "0";
    int16_t averageUnit = 0;
    float averageSpeed = values.meanSpeed;
    fmt_Speed(averageSpeed, units, averageUnit, average, sizeof average);

    char maximum[kTextSize] = "0";
    int16_t maximumUnit = 0;
    float maximumSpeed = values.maxSpeed;
    fmt_Speed(maximumSpeed, units, maximumUnit, maximum, sizeof maximum);

    wm_TripSummaryPanelUpdate(distance, distanceUnit, time, average, averageUnit, maximum, maximumUnit);
    return KTX_SUCCESS;
}
