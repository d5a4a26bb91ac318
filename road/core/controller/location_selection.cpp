// The controller's location selection: a point of interest found by name,
// an address, a favourite of the marker list, the object under the cursor,
// the stored route or a nearest point of interest becomes the selected
// location, with the texts of its route-information record, and then a
// route point at once, a question in the confirm box, a named location, or
// the refusal of a fourth via point. One step from the object window
// (SetLocCase with kind and role); two from the use-as window (ZoomToPos,
// then SetLocCase with the role).
#include "road/core/CNewRVXController.h"

#include "road/core/controller/controller_neighbours.h"
#include "road/core/lang_string.h"
#include "road/core/trace_log.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/PositionNames.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"
#include "road/views/CMapView.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kRoadRadius = 1000;
constexpr int kTextAnywhere = 54;
constexpr int32_t kTextNoMoreViaPoints = 396;
constexpr int32_t kViaMessageWidth = 234;
constexpr int32_t kAskX = 50;
constexpr int32_t kAskY = 190;
constexpr int32_t kKeyPage = 47;
constexpr int32_t kCodeIdle = 403;

// The text into the field, cut to what the field holds, terminated.
template <size_t N>
void putText(char (&field)[N], const std::string& text)
{
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

bool knownPosition(const SELECTEDLOCATION& location) { return location.x != -1 || location.y != -1; }

// A road usable in the travel mode at the location; otherwise the message
// box says there is none.
bool roadAt(const SELECTEDLOCATION& location)
{
    const tagVERTEX position{location.x, location.y};
    return CheckRoadAtPosition(&position, kRoadRadius) != 0;
}

void refuseViaPoint()
{
    const MSGBOXREQUEST request{1, {kTextNoMoreViaPoints, 0, 0, 0, 0}, kViaMessageWidth};
    wm_MsgBoxShowRequest(&request, 1);
}

// The current route-information record, zero-filled.
RouteInfoRecord& freshRecord()
{
    CRouteInfoStore* store = GetRouteInfoStore();
    store->ClearRecord();
    return *store->GetCurrentRecord();
}

// The place line: the town of the location when it has one.
void putPlace(RouteInfoRecord& record, const SELECTEDLOCATION& location)
{
    MYSTRING country;
    MYSTRING city;
    GetCityAndCountryAt(location.x, location.y, &country, &city);
    if (!city.empty()) {
        putText(record.placeText, city);
    }
}

// The non-empty texts of the address.
void putAddress(RouteInfoRecord& record, const ADDRESS& address)
{
    const auto put = [](auto& field, const std::string& text) {
        if (!text.empty()) {
            putText(field, text);
        }
    };
    put(record.placeText, address.city);
    put(record.nameText, address.street);
    put(record.shortText1, address.houseNumber);
    put(record.shortText2, address.streetQualifier);
    put(record.detailText, address.crossing);
}

void storeAsSearchEnd()
{
    CRouteInfoStore* store = GetRouteInfoStore();
    store->SetEndRecord(*store->GetCurrentRecord(), wm_GetLocFlagType());
}

// The name of a point of interest, "Unnamed POI" without one.
MYSTRING poiName(int32_t id, const MYSTRING& theme)
{
    MYSTRING name = UNNAMED_POI;
    GetObjectNameById(id, theme, &name);
    return name;
}

// The street of the address taken, or its town when the street is
// "Anywhere".
MYSTRING addressName()
{
    const SELECTEDADDRESS& address = *wm_GetSelectedAddress();
    return address.street == get_lang_string(kTextAnywhere) ? address.city : address.street;
}

// The title of the location action menu, or the travel mode's unnamed text.
MYSTRING cursorName()
{
    MYSTRING name;
    if (!wm_Win27GetText(wm_Win27Get(), &name) || name.empty()) {
        name = GetUnnamedObjectText();
    }
    return name;
}

void highlightPoi(const MYSTRING& theme, int32_t id)
{
    MAPDE_ClearEntitiesOnTop(theme, -1);
    std::vector<int32_t> ids{id};
    MAPDE_ShowEntitiesOnTop(theme, &ids);
}

// The search taken goes first into the recent locations of the travel
// mode, or into the recent addresses.
void recordPoiSearch(const RecentLocation& entry)
{
    const int32_t mode = wm_GetSetupMode();
    if (mode == TRAVEL_SKI) {
        GetUserDataManager()->GetRecentList1()->Add(entry);
    } else if (mode == TRAVEL_HIKING || mode == TRAVEL_CYCLING) {
        GetUserDataManager()->GetRecentList2()->Add(entry);
    } else {
        GetUserDataManager()->GetAddressSearch()->AddPoi(entry);
    }
}

class Selection {
public:
    explicit Selection(CNewRVXController& controller) : c_(controller), location_(controller.m_selectedLocation) {}

    bool RouteComputed() { return c_.GetRouteLinkCount() > 0; }

    bool ViaRefused()
    {
        CNavigator* navigator = c_.GetNavigator();
        return navigator != nullptr && !navigator->CanAddViaPoint(location_);
    }

    void Zoom()
    {
        if (c_.m_pMapView) {
            c_.m_pMapView->ZoomToPos(tagVERTEX{location_.x, location_.y});
        }
    }

    // Pending 517 and "Clear Route?"; the key dispatch's timer restarts.
    void AskClearRoute(int32_t x, int32_t y)
    {
        c_.m_pendingConfirmation = CONFIRM_CLEAR_AND_SET;
        c_.AskClearRoute(x, y);
        timer_reset(g_EnterHoldTimer);
    }

    // The route is computed: the cursor goes back to object information
    // and the user is asked to clear the route first.
    void AskClearRouteAtSelection()
    {
        c_.m_cursorMode = CURSOR_OBJECT_INFO;
        AskClearRoute(kAskX, kAskY);
    }

    // The location becomes a route point now, unless the route already ends
    // with a point of its role (never for a via point): then the question
    // waits under the code.
    void SetOrAskChange(int32_t pending)
    {
        std::vector<SELECTEDLOCATION> points;
        c_.GetRoutePoints(points);
        if (points.empty() || points.back().role != location_.role || location_.role == FLAG_VIA) {
            wm_ConfirmFire();
            c_.SetRoutePoint(location_);
            if (c_.getAppMode() != APPMODE_PLANNING) {
                if (c_.getCursorViewState()) {
                    c_.ProcessKey(kKeyPage);
                }
                c_.ProcessKey(kCodeIdle);
            }
            return;
        }
        c_.m_pendingConfirmation = pending;
        ConfirmRoutePointChange(location_.role);
    }

    // The object under the cursor: the via limit, then without a route the
    // point or the question whether to replace the route's end of its role,
    // with a route the question whether to clear it.
    void TakeCursorPoint()
    {
        if (ViaRefused()) {
            refuseViaPoint();
        } else if (!RouteComputed()) {
            CNavigator* navigator = c_.GetNavigator();
            if (navigator != nullptr && navigator->HasEndPointOfKind(location_)) {
                c_.m_pendingConfirmation = CONFIRM_ADD_TO_PLAN;
                ConfirmRoutePointChange(location_.role);
            } else {
                c_.SetRoutePoint(location_);
            }
        } else {
            AskClearRoute(0, 0);
        }
    }

    // The nearest point of interest chosen last: id, position and name.
    void TakePoiSelection()
    {
        if (CNavigator* navigator = c_.GetNavigator()) {
            const POIINFO& poi = *navigator->GetPoiSelection();
            location_.id = poi.poiId;
            location_.x = poi.x;
            location_.y = poi.y;
            location_.name = poi.name;
        }
    }

    // The stored route: without a computed route it becomes the route (the
    // one-step path drops the plan's points first); with one, outside
    // planning, its last position is the destination to set after the
    // question. False without a stored route with positions.
    bool TakeStoredRoute(bool oneStep)
    {
        if (!RouteComputed()) {
            if (oneStep && c_.GetRoutePointCount() > 0) {
                c_.m_pNavigator->ClearRoute();
            }
            return c_.LoadCurrentRoute();
        }
        if (c_.getAppMode() != APPMODE_PLANNING) {
            CRouteStorage* storage = GetUserDataManager()->GetRouteStorage();
            std::vector<tagVERTEX> positions;
            if (storage->LoadCurrentRoute(&positions) != 1 || positions.empty()) {
                return false;
            }
            NameRoutePoint(positions.back().x, positions.back().y, &location_);
            location_.role = FLAG_DESTINATION;
            if (oneStep) {
                Zoom();
            }
            c_.m_cursorMode = CURSOR_OBJECT_INFO;
        }
        AskClearRoute(kAskX, kAskY);
        return true;
    }

    // The end of the two-step path.
    bool FinishTwoSteps()
    {
        if (ViaRefused()) {
            refuseViaPoint();
            return true;
        }
        if (location_.role != FLAG_SAVE_NAMED && RouteComputed()) {
            wm_MsgBoxShowHide(1);
            AskClearRouteAtSelection();
            return true;
        }
        c_.m_cursorMode = CURSOR_OBJECT_INFO;
        c_.m_pendingConfirmation = CONFIRM_SET_ROUTE_POINT;
        wm_MsgBoxShowHide(1);
        if (location_.role == FLAG_SAVE_NAMED) {
            wm_LocNameShowHide(1, 1);
            return true;
        }
        storeAsSearchEnd();
        SetOrAskChange(CONFIRM_SET_ROUTE_POINT);
        return true;
    }

    // The end of the one-step path. A via point has no question of its own:
    // it is set at once as on the two-step path, after the via limit.
    bool FinishOneStep()
    {
        if (ViaRefused()) {
            refuseViaPoint();
            return true;
        }
        if (!RouteComputed()) {
            Zoom();
            c_.m_cursorMode = CURSOR_OBJECT_INFO;
            c_.m_pendingConfirmation = CONFIRM_SET_ROUTE_POINT;
            wm_MsgBoxShowHide(1);
            if (location_.role == FLAG_SAVE_NAMED) {
                wm_LocNameShowHide(1, 0);
            } else if (location_.role == FLAG_VIA) {
                storeAsSearchEnd();
                SetOrAskChange(CONFIRM_SET_ROUTE_POINT);
            } else {
                ConfirmRoutePointChange(location_.role);
            }
            return true;
        }
        wm_MsgBoxShowHide(1);
        Zoom();
        c_.m_cursorMode = CURSOR_OBJECT_INFO;
        if (location_.role == FLAG_SAVE_NAMED) {
            c_.m_pendingConfirmation = CONFIRM_CLEAR_AND_SET;
            wm_LocNameShowHide(1, 0);
            timer_reset(g_EnterHoldTimer);
        } else {
            AskClearRoute(kAskX, kAskY);
        }
        return true;
    }

    // A nearest point of interest as route point, with no question while
    // no route is computed (SetOrAskChange on the two-step path).
    bool TakeNearestPoi(bool twoSteps)
    {
        if (ViaRefused()) {
            refuseViaPoint();
        } else if (RouteComputed()) {
            Zoom();
            AskClearRouteAtSelection();
        } else if (twoSteps) {
            SetOrAskChange(CONFIRM_ADD_TO_PLAN);
        } else {
            c_.SetRoutePoint(location_);
        }
        return true;
    }

private:
    CNewRVXController& c_;
    SELECTEDLOCATION& location_;
};

} // namespace

bool CNewRVXController::ZoomToPos(enumLOC_SEL_TYPE kind)
{
    trace_function("bool CNewRVXController::ZoomToPos(enumLOC_SEL_TYPE)");
    SELECTEDLOCATION& location = m_selectedLocation;
    location.kind = kind;
    tagVERTEX position{-1, -1};
    switch (kind) {
    case SEL_POI_BY_NAME:
        location.id = wm_GetSelectedPoi()->objectId;
        if (GetObjectLocation(location.id, m_mapVariables.DefaultPoiTheme, &position) != 1) {
            // No position: the second step refuses the point.
            location.x = -1;
            location.y = -1;
            return false;
        }
        recordPoiSearch(*wm_GetSelectedPoiEntry());
        break;
    case SEL_ADDRESS: {
        const SELECTEDADDRESS& address = *wm_GetSelectedAddress();
        position = tagVERTEX{address.x, address.y};
        GetUserDataManager()->GetAddressSearch()->Add(*wm_GetCurrentAddress());
        break;
    }
    case SEL_MARKER: {
        FAVOURITE favourite;
        if (!wm_MarkerListGetSelected(&favourite)) {
            location.x = -1;
            location.y = -1;
            return false;
        }
        position = tagVERTEX{favourite.x, favourite.y};
        break;
    }
    case SEL_CURSOR:
        getCurrentCursorPosition(&location.x, &location.y);
        return roadAt(location);
    default:
        return true;
    }
    location.x = position.x;
    location.y = position.y;
    if (m_pMapView) {
        m_pMapView->ZoomToPos(position);
    }
    return true;
}

bool CNewRVXController::SetLocCase(enumFLAGTYPE role)
{
    trace_function("bool CNewRVXController::SetLocCase(enumFLAGTYPE)");
    SELECTEDLOCATION& location = m_selectedLocation;
    location.role = role;
    Selection selection(*this);
    const MYSTRING& poiTheme = m_mapVariables.DefaultPoiTheme;
    switch (location.kind) {
    case SEL_POI_BY_NAME: {
        if (!knownPosition(location)) {
            return false;
        }
        highlightPoi(poiTheme, location.id);
        location.name = poiName(location.id, poiTheme);
        RouteInfoRecord& record = freshRecord();
        putPlace(record, location);
        putText(record.nameText, location.name);
        break;
    }
    case SEL_ADDRESS:
        location.name = addressName();
        if (role != FLAG_SAVE_NAMED) {
            RouteInfoRecord& record = freshRecord();
            putText(record.nameText, location.name);
            putAddress(record, *wm_GetCurrentAddress());
        }
        break;
    case SEL_MARKER: {
        if (!knownPosition(location) || !roadAt(location)) {
            return false;
        }
        FAVOURITE favourite;
        if (wm_MarkerListGetSelected(&favourite)) {
            location.name = favourite.name;
        }
        RouteInfoRecord& record = freshRecord();
        putText(record.nameText, location.name);
        putPlace(record, location);
        break;
    }
    case SEL_CURSOR:
        if (!roadAt(location)) {
            return false;
        }
        location.name = cursorName();
        selection.TakeCursorPoint();
        return true;
    case SEL_STORED_ROUTE:
        return selection.TakeStoredRoute(false);
    case SEL_NEAREST_POI: {
        selection.TakePoiSelection();
        selection.Zoom();
        RouteInfoRecord& record = freshRecord();
        putPlace(record, location);
        putText(record.nameText2, location.name);
        if (role != FLAG_SAVE_NAMED) {
            return selection.TakeNearestPoi(true);
        }
        if (!roadAt(location)) {
            return false;
        }
        break;
    }
    default:
        break;
    }
    return selection.FinishTwoSteps();
}

bool CNewRVXController::SetLocCase(enumLOC_SEL_TYPE kind, enumFLAGTYPE role)
{
    trace_function("bool CNewRVXController::SetLocCase(enumLOC_SEL_TYPE, enumFLAGTYPE)");
    SELECTEDLOCATION& location = m_selectedLocation;
    location.role = role;
    location.kind = kind;
    Selection selection(*this);
    const MYSTRING& poiTheme = m_mapVariables.DefaultPoiTheme;
    switch (kind) {
    case SEL_POI_BY_NAME: {
        const int32_t id = wm_GetSelectedPoi()->objectId;
        highlightPoi(poiTheme, id);
        tagVERTEX position{-1, -1};
        if (GetObjectLocation(id, poiTheme, &position) != 1) {
            return false;
        }
        location.id = id;
        location.x = position.x;
        location.y = position.y;
        location.name = poiName(id, poiTheme);
        break;
    }
    case SEL_ADDRESS: {
        const SELECTEDADDRESS& address = *wm_GetSelectedAddress();
        location.x = address.x;
        location.y = address.y;
        location.name = addressName();
        break;
    }
    case SEL_MARKER: {
        FAVOURITE favourite;
        if (!wm_MarkerListGetSelected(&favourite)) {
            return false;
        }
        location.x = favourite.x;
        location.y = favourite.y;
        if (!roadAt(location)) {
            return false;
        }
        location.name = favourite.name;
        break;
    }
    case SEL_CURSOR: {
        getCurrentCursorPosition(&location.x, &location.y);
        if (!roadAt(location)) {
            return false;
        }
        location.name = cursorName();
        RouteInfoRecord& record = freshRecord();
        putPlace(record, location);
        putText(record.nameText, location.name);
        selection.TakeCursorPoint();
        return true;
    }
    case SEL_STORED_ROUTE:
        return selection.TakeStoredRoute(true);
    case SEL_NEAREST_POI:
        selection.TakePoiSelection();
        if (role != FLAG_SAVE_NAMED) {
            return selection.TakeNearestPoi(false);
        }
        if (!roadAt(location)) {
            return false;
        }
        break;
    default:
        break;
    }
    return selection.FinishOneStep();
}
