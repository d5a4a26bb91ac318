// The calls up of the controller's route points, location selection and
// key handlers as their tests define them: recorded by name, answering what
// the test sets in Fakes(). The navigator's route is the list of
// Fakes().route.
#include "road/core/controller/tests/controller_fakes.h"

#include "road/core/controller/controller_neighbours.h"
#include "road/datamodel/CursorSelection.h"
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/CWin.h"
#include "road/navigator/CNavigator.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

namespace {

// CRouteInfoStore::Save below turns this answer into 1 and any other into -1, and
// AvoidRoadAtPosition gives it when there is a road to avoid.
constexpr uint32_t kResult = 0x80000000u;

std::string join(const std::string& name, int64_t value) { return name + " " + std::to_string(value); }

// Describes a message box by its name, text ids and width: two lines with ids 10 and 11 and width
// 200 become "name 10 11 w200". At most five ids are read, whatever lineCount says.
std::string request(const std::string& name, const MSGBOXREQUEST* box)
{
    std::string text = name;
    for (int i = 0; i < box->lineCount && i < 5; ++i) {
        text += " " + std::to_string(box->textIds[i]);
    }
    return text + " w" + std::to_string(box->width);
}

} // namespace

// ---- Navigator ----
void CNavigator::GetRoutePoint(uint16_t index, SELECTEDLOCATION* point)
{
    // An index past the end leaves the caller's point as it was, with no sign of failure, so
    // callers see whatever they put in it before.
    if (index < Fakes().route.size()) {
        *point = Fakes().route[index];
    }
}
void CNavigator::UpdateRoutePoint(uint16_t index, const SELECTEDLOCATION& point)
{
    // Only recorded: Fakes().route is not changed, so a later GetRoutePoint still returns the old
    // point. Tests check the update through the call text.
    FakeCall("CNavigator::UpdateRoutePoint " + std::to_string(index) + " " + PointText(point));
}
bool CNavigator::CanAddViaPoint(const SELECTEDLOCATION& location)
{
    // Only via points can be refused; a start or a destination is accepted even when viaPointsFull
    // is set.
    return location.role != FLAG_VIA || !Fakes().viaPointsFull;
}
void CNavigator::SetNavigationComplete()
{
    // Beyond the record this drops the fake route, so code that runs afterwards finds no points,
    // and GetInstructionTexts returns an empty list because routeLinks is 0.
    FakeCall("CNavigator::SetNavigationComplete");
    Fakes().route.clear();
    Fakes().routeLinks = 0;
}
void CNavigator::ResetTripSummary() { FakeCall("CNavigator::ResetTripSummary"); }
void CNavigator::GetInstructionTexts(std::vector<std::string>& texts)
{
    // The list is emptied even without a route, so texts from an earlier call never survive.
    // GetInstructionChunk, by contrast, appends to what the caller already has.
    texts.clear();
    if (Fakes().routeLinks > 0) {
        texts = Fakes().instructions;
    }
}
int32_t CNavigator::GetInstructionChunk(std::vector<std::string>& texts, int32_t firstLink, int32_t* next)
{
    // Each chunk delivers the whole instruction list again, and next moves by a fixed 50 however
    // many texts there are: a first link of 100 gives 150.
    texts.insert(texts.end(), Fakes().instructions.begin(), Fakes().instructions.end());
    *next = firstLink + 50;
    return static_cast<int32_t>(FakeCall(join("CNavigator::GetInstructionChunk", firstLink)));
}
int32_t CPoiList::GetPoi(uint16_t index, POIINFO* poi)
{
    // For an index past the list the answer is 0 and the caller's record is not touched.
    if (index >= Fakes().nearestPois.size()) {
        return 0;
    }
    *poi = Fakes().nearestPois[index];
    return 1;
}

// ---- Views ----
void CMapView::ZoomToPos(tagVERTEX point)
{
    FakeCall("CMapView::ZoomToPos " + std::to_string(point.x) + "," + std::to_string(point.y));
}
int16_t CMapView::GetSelectedNearPoi() { return Fakes().selectedNearPoi; }
bool CMapView::ToggleSchematic()
{
    FakeCall("CMapView::ToggleSchematic");
    return Fakes().schematicToggles;
}
void CMapView::HighlightStaticInstruction(int16_t index) { FakeCall(join("CMapView::HighlightStaticInstruction", index)); }
void CMapView::GetViewOrigin(int32_t* x, int32_t* y)
{
    *x = Fakes().viewOrigin.x;
    *y = Fakes().viewOrigin.y;
}
uint32_t CSafeView::ProcessKey(int32_t key) { return FakeCall(join("CSafeView::ProcessKey", key)); }
void CSafeView::SetAlertFlag(uint8_t flag) { FakeCall(join("CSafeView::SetAlertFlag", flag)); }

// ---- Windows ----
uint32_t wm_ConfirmClose()
{
    // Closing lowers the flag, but the two show requests below only record themselves and do not
    // raise it, so a test that needs a visible box sets confirmShown itself.
    Fakes().confirmShown = false;
    return FakeCall("wm_ConfirmClose");
}
uint32_t wm_ConfirmShowRequest(const MSGBOXREQUEST* box) { return FakeCall(request("wm_ConfirmShowRequest", box)); }
uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST* box, int32_t x, int32_t y)
{
    return FakeCall(request("wm_ConfirmShowRequestAt " + std::to_string(x) + "," + std::to_string(y), box));
}
void wm_ConfirmSetCallback(CONFIRMCALLBACK callback)
{
    Fakes().confirmCallback = callback;
    // The record says whether the route-point callback was installed or some other one, since a
    // function's address would make no stable text to compare.
    FakeCall(callback == wm_RoutePointConfirm ? "wm_ConfirmSetCallback wm_RoutePointConfirm"
                                              : "wm_ConfirmSetCallback another");
}
// Plays the user's confirmation by calling the installed callback with key 28. With no callback it
// returns 28 for the caller to deal with, otherwise 0.
uint32_t wm_ConfirmFire()
{
    FakeCall("wm_ConfirmFire");
    const CONFIRMCALLBACK callback = Fakes().confirmCallback;
    if (callback == nullptr) {
        return 28;
    }
    // Cleared before the call, so a callback that installs another one keeps it, and firing twice
    // does not run the same callback twice.
    Fakes().confirmCallback = nullptr;
    callback(28);
    return 0;
}
uint32_t wm_RoutePointConfirm(int32_t key) { return FakeCall(join("wm_RoutePointConfirm", key)); }
uint32_t wm_MsgBoxShowHide(int32_t mode) { return FakeCall(join("wm_MsgBoxShowHide", mode)); }
int32_t wm_ViaPointFetch(SELECTEDLOCATION* point, int16_t* index)
{
    // Fetching does not forget the point: viaPointRemembered stays set, so repeated fetches give
    // the same point and index until the test changes them.
    if (!Fakes().viaPointRemembered) {
        return 0;
    }
    *point = Fakes().viaPoint;
    *index = Fakes().viaPointIndex;
    return 1;
}
uint32_t wm_Win27Open(CWin* menu, const std::string& title)
{
    // Kept so that wm_Win27GetText can return it later. Opening any window other than
    // wm_Win27Get() is recorded as "elsewhere", which makes a wrong pointer fail the comparison.
    Fakes().win27Title = title;
    return FakeCall(std::string(menu == wm_Win27Get() ? "wm_Win27Open " : "wm_Win27Open elsewhere ") + title);
}
bool wm_Win27GetText(CWin*, std::string* title)
{
    *title = Fakes().win27Title;
    return !title->empty();
}
bool wm_GetCategoryFlag() { return Fakes().categoryFlag; }
bool wm_Win34IsShown() { return Fakes().win34Shown; }
CWin* wm_Win34Get()
{
    // One static object, because wm_Win34Open recognises the bar by its address.
    static CWin bar;
    return &bar;
}
uint32_t wm_Win34Open(CWin* bar) { return FakeCall(bar == wm_Win34Get() ? "wm_Win34Open" : "wm_Win34Open elsewhere"); }
uint32_t wm_Win43ShowHide(int32_t mode) { return FakeCall(join("wm_Win43ShowHide", mode)); }
void wm_SetLocSelType(int32_t type) { FakeCall(join("wm_SetLocSelType", type)); }
int32_t wm_GetLocFlagType() { return Fakes().locFlagType; }
// This and the next three functions hand out pointers into Fakes(), so what the controller writes
// through them is visible to the test, and what the test sets is read without a copy.
ADDRESS* wm_GetCurrentAddress() { return &Fakes().currentAddress; }
SELECTEDADDRESS* wm_GetSelectedAddress() { return &Fakes().selectedAddress; }
SELECTEDPOI* wm_GetSelectedPoi() { return &Fakes().selectedPoi; }
RecentLocation* wm_GetSelectedPoiEntry() { return &Fakes().poiEntry; }
bool wm_MarkerListGetSelected(FAVOURITE* favourite)
{
    // Without a selected marker the caller's favourite stays unchanged and only the false result
    // tells.
    if (Fakes().markerSelected) {
        *favourite = Fakes().marker;
    }
    return Fakes().markerSelected;
}

// ---- User data ----
int16_t CRouteStorage::LoadCurrentRoute(std::vector<tagVERTEX>* positions)
{
    // Recorded before the check, so a failed load shows in the calls too. This and LoadModeRoute
    // return the same stored route, so only the recorded name tells which one was used.
    FakeCall("CRouteStorage::LoadCurrentRoute");
    if (!Fakes().routeStored) {
        return 0;
    }
    *positions = Fakes().storedRoute;
    return 1;
}
int16_t CRouteStorage::LoadModeRoute(std::vector<tagVERTEX>* positions)
{
    FakeCall("CRouteStorage::LoadModeRoute");
    if (!Fakes().routeStored) {
        return 0;
    }
    *positions = Fakes().storedRoute;
    return 1;
}
void CRouteStorage::GetCurrentName(std::string* name) const { *name = Fakes().currentRouteName; }
int16_t CRouteStorage::DeleteRoute(const std::string& name)
{
    // Nothing is removed: routeStored stays as set, so a load after a delete still succeeds.
    FakeCall("CRouteStorage::DeleteRoute " + name);
    return Fakes().deleteResult;
}
CRouteInfoStore* GetRouteInfoStore()
{
    static CRouteInfoStore store;
    return &store;
}
int16_t CRouteInfoStore::SetEndRecord(const RouteInfoRecord& record, int32_t kind)
{
    FakeCall(join("CRouteInfoStore::SetEndRecord", kind));
    // Only the kind and the name text are kept, in the order of the calls; other fields of the
    // record cannot be checked through routeEnds.
    Fakes().routeEnds.emplace_back(kind, record.nameText);
    return 1;
}
int16_t CRouteInfoStore::Save() { return static_cast<int16_t>(FakeCall("CRouteInfoStore::Save") == kResult ? 1 : -1); }
// Clear leaves routeInfo alone and is only recorded, while ClearRecord resets routeInfo and leaves
// no record.
void CRouteInfoStore::Clear() { FakeCall("CRouteInfoStore::Clear"); }
void CRouteInfoStore::ClearRecord() { Fakes().routeInfo = RouteInfoRecord{}; }
RouteInfoRecord* CRouteInfoStore::GetCurrentRecord() { return &Fakes().routeInfo; }
int32_t CAddressSearch::Add(ADDRESS& address)
{
    return static_cast<int32_t>(FakeCall("CAddressSearch::Add " + address.street + "," + address.city));
}
int32_t CAddressSearch::AddPoi(const RecentLocation& poi)
{
    return static_cast<int32_t>(FakeCall("CAddressSearch::AddPoi " + poi.text2));
}
int32_t CRecentLocations::Add(const RecentLocation& entry)
{
    // The 0 stands for the list that GetRecentList1 returns and the 1 for any other, so a test can
    // tell which list received the entry.
    return static_cast<int32_t>(
        FakeCall(std::string(this == GetUserDataManager()->GetRecentList1() ? "CRecentLocations::Add 0 " : "CRecentLocations::Add 1 ") +
                 entry.text2));
}

// ---- Data utility ----
int32_t NameRoutePoint(int32_t x, int32_t y, ROUTEPOINT* point)
{
    point->x = x;
    point->y = y;
    return GetObjectDisplayName(x, y, point, &point->name);
}
void GetCityAndCountryAt(int32_t, int32_t, MYSTRING* country, MYSTRING* city)
{
    *country = "Country";
    *city = Fakes().town;
}
int32_t CheckRoadAtPosition(const tagVERTEX* position, int32_t radius)
{
    // The radius is only recorded; roadFound alone decides the answer, wherever the position lies.
    FakeCall("CheckRoadAtPosition " + std::to_string(position->x) + "," + std::to_string(position->y) + " " +
             std::to_string(radius));
    return Fakes().roadFound ? 1 : 0;
}
// The first position a start, the last a destination, the others via
// points, each named at its position.
int32_t MakeRoutePoints(const std::vector<tagVERTEX>& positions, std::vector<ROUTEPOINT>* route)
{
    for (size_t i = 0; i < positions.size(); ++i) {
        ROUTEPOINT point;
        // The start is tested first, so a single position becomes a start and there is no
        // destination. Three positions give start, via and destination.
        point.role = i == 0 ? FLAG_START : i + 1 == positions.size() ? FLAG_DESTINATION : FLAG_VIA;
        NameRoutePoint(positions[i].x, positions[i].y, &point);
        // The points are added behind whatever the route already holds; a caller that wants only
        // these must pass an empty list.
        route->push_back(point);
    }
    return positions.empty() ? 0 : 1;
}
// Appends the point (the merge by role is the data utility's).
void AddRoutePoint(std::vector<ROUTEPOINT>* route, const ROUTEPOINT& point)
{
    FakeCall("AddRoutePoint " + PointText(point));
    route->push_back(point);
}
uint32_t ConfirmRoutePointChange(enumFLAGTYPE role) { return FakeCall(join("ConfirmRoutePointChange", role)); }
int32_t DeleteCurrentModeRoute()
{
    FakeCall("DeleteCurrentModeRoute");
    return 1;
}
int32_t GetObjectLocation(int32_t id, const MYSTRING& theme, tagVERTEX* point)
{
    FakeCall("GetObjectLocation " + std::to_string(id) + " " + theme);
    // The search goes by id alone; the theme appears only in the recorded text. An unknown id
    // answers 0 and leaves the point unchanged.
    const auto found = Fakes().objectPositions.find(id);
    if (found == Fakes().objectPositions.end()) {
        return 0;
    }
    *point = found->second;
    return 1;
}
int32_t GetObjectNameById(int32_t id, const MYSTRING&, MYSTRING* name)
{
    // Unlike GetObjectLocation this lookup is not recorded, so tests that compare the whole call
    // list need not expect it.
    const auto found = Fakes().objectNames.find(id);
    if (found == Fakes().objectNames.end()) {
        return 0;
    }
    *name = found->second;
    return 1;
}
const char* GetUnnamedObjectText() { return "unnamed in this mode"; }
uint32_t AvoidRoadAtPosition(int32_t x, int32_t y)
{
    // The attempt is recorded even when there is no road to avoid and the answer is 0.
    FakeCall("AvoidRoadAtPosition " + std::to_string(x) + "," + std::to_string(y));
    return Fakes().roadToAvoid ? kResult : 0;
}

// ---- Map display engine ----
bool MAPDE_ClearEntitiesOnTop(const MYSTRING& name, int32_t id)
{
    FakeCall("MAPDE_ClearEntitiesOnTop " + name + " " + std::to_string(id));
    return true;
}
bool MAPDE_ShowEntitiesOnTop(const MYSTRING& name, std::vector<int32_t>* ids)
{
    // The ids follow the name in list order, so ids 4 and 9 give "name 4 9" and a changed order
    // fails a comparison. An empty list leaves just the name.
    std::string text = "MAPDE_ShowEntitiesOnTop " + name;
    for (int32_t id : *ids) {
        text += " " + std::to_string(id);
    }
    FakeCall(text);
    return true;
}
