// The route information page's view: the descriptions of the route's two
// ends from the route-information store, and the route's length and time
// in the navigator's units.
#include "road/core/UnitFormat.h"
#include "road/core/trace_log.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/GuidanceTexts.h"
#include "road/gui/InfoPages.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/views/RoadViews.h"

#include <cstring>

namespace {

constexpr size_t kTimeSize = 16;

// A text field of a record, never read past its end.
template <size_t N>
std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The lines describing a route end, from its record of the store.
void describeEnd(const RouteInfoRecord* record, const ROUTEPOINT& point, std::vector<std::string>& lines)
{
    // Cleared before the record is looked at, so an end without a record shows no lines rather
    // than those of an earlier route.
    lines.clear();
    if (record == nullptr) {
        return;
    }
    std::string place = fieldText(record->placeText);
    // The point's coordinates are looked up only when the record carries no place text. The call
    // also yields the country, which is not shown.
    if (place.empty()) {
        MYSTRING country;
        GetCityAndCountryAt(point.x, point.y, &country, &place);
    }
    // The order here is the order of the lines on the page, and empty fields leave no gap. Each
    // text is taken by value, as the elements of a braced list are const and could not be moved
    // from.
    for (std::string text : {place, fieldText(record->nameText), fieldText(record->shortText1),
                             fieldText(record->detailText), fieldText(record->shortText2),
                             fieldText(record->nameText2)}) {
        if (!text.empty()) {
            lines.push_back(std::move(text));
        }
    }
}

} // namespace

CRouteInfoView::CRouteInfoView() = default;
CRouteInfoView::~CRouteInfoView() = default;

void CRouteInfoView::Initialise(CRVXDataModel* model, CNewRVXController* controller)
{
    trace_function("void CRouteInfoView::Initialise(CRVXDataModel*, CNewRVXController*)");
    m_pModel = model;
    m_pController = controller;
    m_active = false;
}

bool CRouteInfoView::GetActiveStatus() { return m_active; }

void CRouteInfoView::SetActiveStatus(bool active)
{
    trace_function("void CRouteInfoView::SetActiveStatus(bool)");
    // Set before Update, which does nothing while the view is inactive. The texts are then ready
    // when the panel is shown; 0 shows it and 1 hides it.
    m_active = active;
    if (active) {
        Update(REDRAW);
        wm_RouteInfoPanelShowHide(0);
    } else {
        wm_RouteInfoPanelShowHide(1);
    }
}

uint32_t CRouteInfoView::Update(enumWHATCHANGED what)
{
    trace_function("UINT32 CRouteInfoView::Update(enumWHATCHANGED)");
    if (m_pModel == nullptr) {
        return 0;
    }
    const uint16_t count = m_pModel->GetRoutePointCount();
    // A count of 0 has to stop here: count - 1 below would turn into 65535 as a point index.
    if (count == 0 || !m_active || (what != REDRAW && what != ROUTE_DEVIATION && what != UNITS_CHANGED)) {
        return 0;
    }
    // The store may be absent; describeEnd then gets a null record and leaves that end without
    // lines.
    const CRouteInfoStore* store = GetRouteInfoStore();
    ROUTEPOINT start;
    m_pModel->GetRoutePoint(0, &start);
    describeEnd(store ? store->GetFirstRecord() : nullptr, start, m_startLines);
    ROUTEPOINT destination;
    // The destination is the last point, index 2 of 3. With a single point both ends read the same
    // one.
    m_pModel->GetRoutePoint(static_cast<uint16_t>(count - 1), &destination);
    describeEnd(store ? store->GetLastRecord() : nullptr, destination, m_destLines);

    const RouteTotals totals = guidance_RouteTotals(m_pModel);
    double length = totals.length;
    // Emptied first, so an earlier route's distance cannot stay behind if the formatter writes
    // nothing.
    m_distanceText[0] = '\0';
    fmt_Distance(length, static_cast<uint16_t>(m_pModel->GetDistanceUnits()), m_distanceUnit, m_distanceText,
                 sizeof m_distanceText);
    char time[kTimeSize] = "";
    fmt_DurationHM(totals.time, time, sizeof time);
    m_timeText = time;
    return 0;
}
