// The controller's position pipeline: each new GPS position is moved ahead
// by a speed correction, matched to the road network and handed with the
// GPS fix to the navigator.
#include "road/core/CNewRVXController.h"

#include "mapmatch/mapmatcherlib.h"
#include "road/core/controller/controller_neighbours.h"
#include "road/core/gps_reader.h"
#include "road/core/thread_clock.h"
#include "road/core/trace_log.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CUserDataManager.h"

#include <bit>

namespace {

constexpr uint32_t kHandled = 0x80000000u;
constexpr double kGpsAliveSeconds = 10.0;
constexpr double kNavigationFreshSeconds = 30.0;
constexpr int32_t kMatched = 1;
constexpr int32_t kRouteWithoutRoute = 3;
constexpr int32_t kFirstTravelMode = 3;
constexpr int32_t kTravelModes = 5;

tagGPSMATCHEDINFO emptyMatch()
{
    tagGPSMATCHEDINFO match{};
    match.segmentId = 0;
    match.x = -1;
    match.y = -1;
    return match;
}

// The position in place of the matched one: x, y, heading and speed word.
void takeRawPosition(tagGPSMATCHEDINFO& match, const GPSMOTION& position)
{
    match.x = position.x;
    match.y = position.y;
    match.heading = static_cast<int16_t>(position.heading);
    match.speed = position.speed;
}

// Travel modes 3 to 7 use entries 0 to 4 of the flags: mode 4 reads entry 1. Another mode, such as
// 2 with its index of -1, counts as flag off instead of reading outside the array.
bool mapMatcherFlag(const RVX_APP_VARIABLES& variables)
{
    const int32_t index = wm_GetSetupMode() - kFirstTravelMode;
    return index >= 0 && index < kTravelModes && variables.MapMatcherFlags[index];
}

bool validPosition(const tagVERTEX& position) { return position.x != -1 && position.y != -1; }

} // namespace

// The position is matched twice: as read, to learn whether it lies on the network, and again after
// AdjustGpsWithSpeed has moved it. An ignored position gives kHandled too.
uint32_t CNewRVXController::HandleUpdatePosition()
{
    trace_function("UINT32 CNewRVXController::HandleUpdatePosition()");
    if (!m_pNavigator || m_pNavigator->GetSimulator()->IsActive()) {
        return kHandled;
    }
    // Stamped before matching, so a position that fails to match still counts as fresh for
    // SwitchToNavigationMode. During a simulation the return above leaves the old time in place.
    m_lastPositionTime = thread_clock().Time();
    GPSMOTION position{};
    get_gps_motion(&position);
    get_gps_signal(&m_gpsFix);
    tagGPSMATCHEDINFO firstMatch = emptyMatch();
    const int32_t matched = MAPMATCHERLIB_MatchGPSPosition(position, &firstMatch);
    if (matched == kMatched) {
        AdjustGpsWithSpeed(position);
        // The moved point can miss the network although the original one matched; the first result
        // then stands in, so MATCHED is not reported with a failed result.
        if (MAPMATCHERLIB_MatchGPSPosition(position, &m_matchedInfo) != kMatched) {
            m_matchedInfo = firstMatch;
        }
        // With the flag off the match still supplies the other fields, such as segmentId, while
        // coordinates, heading and speed come from the moved position. The kind stays MATCHED, so
        // a waiting route can start.
        if (!mapMatcherFlag(m_appVariables)) {
            takeRawPosition(m_matchedInfo, position);
        }
        setMatchedPositionInfo(MATCHED);
    } else if (matched == kRouteWithoutRoute) {
        if (m_pNavigator->GetRouteLinkCount() > 0) {
            m_pNavigator->InitNavigation();
        }
    } else {
        takeRawPosition(m_matchedInfo, position);
        setMatchedPositionInfo(NOT_MATCHED);
    }
    return kHandled;
}

// The correction is chosen by speed and applied along the heading. The thresholds have to ascend,
// because the search stops at the first one above the speed. With thresholds 30, 60 and
// corrections 5, 10, 15, a speed of 45 stops at index 1 and moves the point by 10; a speed of 60
// is not below 60, reaches index 2 and moves it by 15.
void CNewRVXController::AdjustGpsWithSpeed(GPSMOTION& position)
{
    trace_function("void CNewRVXController::AdjustGpsWithSpeed(GPSSIGNAL&)");
    const std::vector<uint16_t>& thresholds = m_appVariables.SpeedThresholds;
    const std::vector<uint16_t>& corrections = m_appVariables.Corrections;
    if (corrections.empty()) {
        return;
    }
    const float speed = motion_speed(position);
    size_t index = 0;
    while (index < thresholds.size() && !(speed < static_cast<float>(thresholds[index]))) {
        ++index;
    }
    // At or above the last threshold, or past a shorter list: its last entry.
    const uint16_t correction = corrections[index < corrections.size() ? index : corrections.size() - 1];
    tagVERTEX moved{};
    OffsetPointByBearing(&moved, tagVERTEX{position.x, position.y}, position.heading, correction);
    position.x = moved.x;
    position.y = moved.y;
}

// The kind is recorded in any case, but while the confirm box is shown the navigator receives
// neither fix nor position, so no route starts here behind an open question. In planning it
// receives the fix alone.
void CNewRVXController::setMatchedPositionInfo(enumMATCH kind)
{
    trace_function("void CNewRVXController::setMatchedPositionInfo(enumMATCH)");
    m_matchKind = kind;
    if (wm_ConfirmIsShown() || !m_pNavigator) {
        return;
    }
    m_pNavigator->SetGpsFix(m_gpsFix);
    if (m_pNavigator->GetUseCase() == APPMODE_PLANNING) {
        return;
    }
    m_pNavigator->SetMatchedPosition(m_matchedInfo, m_gpsFix, kind);
    if (kind == MATCHED) {
        StartRouteAtCurrentPosition();
    }
}

// Gives a waiting destination its start. True means that a destination waits without a computed
// route, not that a calculation was begun: with an invalid current position the result is still
// true, and a later matched position tries again.
bool CNewRVXController::StartRouteAtCurrentPosition()
{
    if (!m_pNavigator || m_pNavigator->GetRouteLinkCount() > 0) {
        return false;
    }
    SELECTEDLOCATION destination;
    destination.role = FLAG_DESTINATION;
    if (!m_pNavigator->HasEndPointOfKind(destination)) {
        return false;
    }
    const tagVERTEX here = m_pNavigator->GetCurrentPosition();
    if (validPosition(here)) {
        StoreRouteEndInfo(here.x, here.y, FLAG_START);
        m_pNavigator->CalculateRoute(CurrentPositionStart(here));
    }
    return true;
}

SELECTEDLOCATION CNewRVXController::CurrentPositionStart(const tagVERTEX& here)
{
    SELECTEDLOCATION start;
    start.x = here.x;
    start.y = here.y;
    start.role = FLAG_START;
    start.kind = SEL_CURRENT_POSITION;
    GetObjectDisplayName(here.x, here.y, &start, &start.name);
    return start;
}

uint32_t CNewRVXController::ShowSatInfo(const GPSSATELLITE* satellites)
{
    trace_function("UINT32 CNewRVXController::ShowSatInfo(GPSSATELLITE&)");
    if (m_pNavigator && satellites) {
        m_pNavigator->ShowSatInfo(*satellites);
    }
    return kHandled;
}

void CNewRVXController::ClearSatInfo()
{
    trace_function("void CNewRVXController::ClearSatInfo()");
    if (m_pNavigator) {
        m_pNavigator->ClearSatInfo();
    }
}

bool CNewRVXController::IsGpsInputAvailable()
{
    trace_function("bool CNewRVXController::IsGpsInputAvailable()");
    time_t last = 0;
    get_last_sentence_time(&last);
    return static_cast<double>(thread_clock().Time() - last) < kGpsAliveSeconds;
}

// Changes no mode; it tells whether HandleUpdatePosition took a position less than 30 seconds ago.
// At exactly 30 the answer is false.
bool CNewRVXController::SwitchToNavigationMode()
{
    trace_function("bool CNewRVXController::SwitchToNavigationMode()");
    return static_cast<double>(thread_clock().Time() - m_lastPositionTime) < kNavigationFreshSeconds;
}

bool CNewRVXController::IsSafeSpeedCrossed()
{
    trace_function("bool CNewRVXController::IsSafeSpeedCrossed()");
    if (!m_pSetupInfo) {
        return false;
    }
    // The speed word carries the bits of a float, so it is reinterpreted, not converted:
    // 0x42480000 reads as 50.0, where a numeric cast would give 1112014848. A speed equal to the
    // limit does not count as crossed.
    return std::bit_cast<float>(m_matchedInfo.speed) > static_cast<float>(m_pSetupInfo->GetSafeSpeed());
}

void CNewRVXController::CheckFixAndComputeCurrRte()
{
    trace_function("void CNewRVXController::CheckFixAndComputeCurrRte()");
    if (!m_pNavigator || m_pNavigator->GetRouteLinkCount() != 0 || m_pNavigator->GetUseCase() != APPMODE_NAVIGATION) {
        return;
    }
    const GPSSATELLITE satellites = *m_pNavigator->GetGpsFixInfo()->GetSatelliteTable();
    if (satellites.fixMode != '3' || !validPosition(m_pNavigator->GetCurrentPosition())) {
        return;
    }
    const char* name = CurrentRouteName(wm_GetSetupMode());
    CRouteStorage* storage = GetUserDataManager()->GetRouteStorage();
    std::vector<tagVERTEX> positions;
    if (name == nullptr || storage->LoadRoute(name, &positions) != 1) {
        return;
    }
    // Entry 0, the stored start, is left out, because SetRoutePoint makes the current position the
    // start while navigating. Of three positions the second becomes a via point and the third the
    // destination; a single one sets nothing.
    for (size_t i = 1; i < positions.size(); ++i) {
        SELECTEDLOCATION point;
        point.x = positions[i].x;
        point.y = positions[i].y;
        point.kind = SEL_POI_BY_NAME;
        point.role = i + 1 == positions.size() ? FLAG_DESTINATION : FLAG_VIA;
        GetObjectDisplayName(point.x, point.y, &point, &point.name);
        SetRoutePoint(point);
    }
}
