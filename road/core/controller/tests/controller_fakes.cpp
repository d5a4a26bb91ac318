// The calls up of the controller as its tests define them: every call is
// recorded by name (with its argument) and answers what the test sets.
#include "road/core/controller/tests/controller_fakes.h"

#include "road/core/CIniFile.h"
#include "road/core/controller/controller_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/core/app_threads.h"
#include "road/core/gps_reader.h"
#include "road/core/sensor_link.h"
#include "road/core/thread_clock.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/CWin.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/TripLog.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The answer of a recorded call for which the test has set no other. It equals the controller's
// kHandled.
constexpr uint32_t kResult = 0x80000000u;

// One state shared by the fakes and the tests. ResetFakes replaces its contents but not the
// object, so references from Fakes() stay valid.
ControllerFakes fakes;

uint32_t logged(const std::string& name) { return FakeCall(name); }
// The argument becomes part of the recorded name, as in "CMapView::ProcessKey 47". A test must use
// that full text both to count the call and to set its result.
uint32_t logged(const std::string& name, int64_t value) { return logged(name + " " + std::to_string(value)); }

// Time stands still until a test changes fakes.now or something sleeps, so intervals come out
// exact.
class FakeClock : public CThreadClock {
public:
    double Seconds() override { return static_cast<double>(fakes.now); }
    time_t Time() override { return fakes.now; }
    // A hundred ticks to the second, cut to 32 bits. A present-day time wraps, so only differences
    // between ticks carry meaning.
    uint32_t Ticks() override { return static_cast<uint32_t>(fakes.now * 100); }
    // Whole seconds only: 1500 milliseconds move the clock by 1, and 999 do not move it.
    void Sleep(unsigned int milliseconds) override { fakes.now += milliseconds / 1000; }
};
FakeClock fakeClock;
// Reads the same fakes.now as FakeClock, so the timers and the thread clock cannot drift apart.
int64_t fakeSeconds() { return static_cast<int64_t>(fakes.now); }

} // namespace

// The call is recorded before its result is looked up, so it shows in the list whether or not the
// test prepared an answer.
uint32_t FakeCall(const std::string& name)
{
    fakes.calls.push_back(name);
    const auto found = fakes.results.find(name);
    return found == fakes.results.end() ? kResult : found->second;
}

// A point at 120,340 with role 1, kind 10, id 7 and the name Mill reads "120,340 role 1 kind 10 id
// 7 Mill".
std::string PointText(const SELECTEDLOCATION& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y) + " role " + std::to_string(point.role) +
           " kind " + std::to_string(point.kind) + " id " + std::to_string(point.id) + " " + point.name;
}

int ControllerFakes::Count(const std::string& call) const
{
    // Compares whole texts, so a call recorded with an argument is not found by its bare name.
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

ControllerFakes& Fakes() { return fakes; }

void ResetFakes()
{
    // This must come first: it wipes the calls, the results and the time, and the lines below set
    // up what the fresh state needs.
    fakes = ControllerFakes{};
    // The system's time, against which a controller built now sets its last
    // position update a minute back.
    fakes.now = std::time(nullptr);
    thread_clock_set(&fakeClock);
    timer_set_clock(fakeSeconds);
    // These globals lie outside ControllerFakes, so the assignment above does not reach them. Left
    // alone, they would carry one test's state into the next.
    g_nEnterCount = 0;
    timer_reset(g_EnterHoldTimer);
    g_bStartupSatellite = 1;
    g_bAutoZoom = 0;
    wm_Win33Accepted = 0;
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
}

// Runs the GPS reader once with the clock set to the given time, then puts back the clock and the
// run flag, so the test's own time is undisturbed.
void StampGpsInput(time_t at)
{
    const time_t now = fakes.now;
    const uint8_t running = g_bRunFlag;
    fakes.now = at;
    g_bRunFlag = 0;
    // The reader runs in the calling thread, so with g_bRunFlag at 0 it has to return by itself or
    // the test would hang.
    gps_reader_thread(nullptr);
    g_bRunFlag = running;
    fakes.now = now;
}

// Undoes the two clock settings of ResetFakes; both have to go together, since they read the same
// time.
void ReleaseFakeClock()
{
    thread_clock_set(nullptr);
    timer_set_clock(nullptr);
}

// ---- The core's calls up (the rest are the core tests', core_neighbours.cpp) ----
int32_t grouterCacheSize = 2000;

// ---- Start-up windows and user data of the lifecycle ----
CCountryWin* wm_CountryWinGet()
{
    static CCountryWin country;
    return &country;
}
uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t)
{
    std::string ids = "wm_MsgBoxShowRequest";
    // Joins at most five text ids to the name, so two lines with ids 310 and 311 are recorded as
    // "wm_MsgBoxShowRequest 310 311".
    for (int i = 0; i < request->lineCount && i < 5; ++i) {
        ids += " " + std::to_string(request->textIds[i]);
    }
    return logged(ids);
}
int32_t wm_InstallMarineLauncher()
{
    logged("wm_InstallMarineLauncher");
    // Fixed answer: a result set by the test has no effect on this call.
    return -1;
}
uint32_t wm_HaltDevice() { return logged("wm_HaltDevice"); }
int32_t wm_GetSetupMode() { return fakes.travelMode; }
void wm_SetSetupMode(int32_t mode) { fakes.travelMode = mode; }
int16_t CSetupInfo::Save() { return 1; }
int16_t CSetupInfo::GetSafeSpeed() const { return fakes.safeSpeed; }
CUserDataManager* GetUserDataManager()
{
    static CUserDataManager manager;
    return &manager;
}
int16_t CRouteStorage::LoadRoute(const std::string& name, std::vector<tagVERTEX>* positions)
{
    logged("CRouteStorage::LoadRoute " + name);
    // Without a stored route the answer is 0 and *positions keeps what it held.
    if (!fakes.routeStored) {
        return 0;
    }
    *positions = fakes.storedRoute;
    return 1;
}

// ---- Windows ----
CWin* wm_WindowObject(enumWINOBJECT which)
{
    static CWin objects[WINOBJ_COUNT];
    // An index out of range falls back to the first object. A given index yields the same address
    // on every call, which wm_Win33Open needs for its comparison.
    return &objects[which >= 0 && which < WINOBJ_COUNT ? which : 0];
}
namespace {
// A window whose shown flag the test sets; never created, so that hiding it
// succeeds without the toolkit.
struct TestWin : CWin {
    CWin* Showing(bool on)
    {
        shown = on;
        return this;
    }
};
} // namespace
CWin* wm_CompassGet()
{
    static TestWin compass;
    // The shown flag is copied from the test's setting at this call. A pointer fetched earlier
    // shows a later change only after the next call.
    return compass.Showing(fakes.compassShown);
}
bool wm_ConfirmIsShown() { return fakes.confirmShown; }
bool wm_StartPanelIsShown() { return fakes.startPanelShown; }
uint32_t wm_LocNameShowHide(int32_t mode, int32_t option)
{
    return logged("wm_LocNameShowHide " + std::to_string(mode) + " " + std::to_string(option));
}
uint32_t wm_Win33Open(CWin* window)
{
    // The text tells whether the expected window was handed over, so a wrong one shows up as a
    // different call.
    return logged(window == wm_WindowObject(WINOBJ_WIN33) ? "wm_Win33Open" : "wm_Win33Open on another window");
}
uint8_t wm_Win33Accepted = 0;
CWin* wm_Win27Get()
{
    static TestWin actions;
    return actions.Showing(fakes.win27Shown);
}
void wm_SetClockSetFlag(uint8_t set) { logged("wm_SetClockSetFlag " + std::to_string(set)); }
// Options outside 0 to 3 count as off, which also keeps the subscript within those four.
bool wm_Win7GetViewOption(int32_t option) { return option >= 0 && option < 4 && fakes.viewOptions[option]; }
int32_t wm_Win6GetDistanceUnits() { return fakes.distanceUnits; }
int32_t wm_Win6GetCompassWord() { return fakes.compassWord; }
uint32_t wm_Win34ShowHide(int32_t mode) { return logged("wm_Win34ShowHide", mode); }
uint32_t wm_GotoMenuOpen() { return logged("wm_GotoMenuOpen"); }
uint32_t wm_Win8Refresh() { return logged("wm_Win8Refresh"); }
// Ignores the coordinates. A test picks the branch in UpdateSensorBoard with the number alone, for
// example 12 for too far or -1 for no distance.
double wm_DistanceKm(double, double, double, double) { return fakes.distance; }

// ---- Data utility ----
CKeySequence g_KeySequence;
void CKeySequence::SetKey(int32_t key) { logged("CKeySequence::SetKey", key); }
bool CKeySequence::IsZoomLimitReached(int32_t key) { return fakes.zoomLimits.count(key) != 0; }
void ShowNoMoreZoomMessage() { logged("ShowNoMoreZoomMessage"); }
// What the data utility's point offset pulls in beside it: no list pending,
// no setup applied.
bool wm_Win26IsPending() { return fakes.navigationListPending; }
int32_t wm_Win26GetList() { return fakes.navigationListPending ? 1 : 0; }
uint32_t wm_Win26Close() { return logged("wm_Win26Close"); }
uint32_t wm_GotoMenuClose() { return logged("wm_GotoMenuClose"); }
int16_t userdata_ApplySetupToRouter(int32_t) { return 0; }
// Unless the test sets a result, the cast turns the default into the lowest 32-bit number,
// -2147483648.
int32_t CheckThemeNames() { return static_cast<int32_t>(logged("CheckThemeNames")); }
const char* CurrentRouteName(int32_t travelMode) { return travelMode == 3 ? "CAR_CURR.INI" : nullptr; }
int32_t GetObjectDisplayName(int32_t x, int32_t y, ROUTEPOINT* point, MYSTRING* name)
{
    // Derived from the coordinates so that a test can predict it: 30,12 gives id 42 and the name
    // "road at 30,12", unless the test sets a display name.
    point->id = x + y;
    *name = fakes.displayName.empty() ? "road at " + std::to_string(x) + "," + std::to_string(y) : fakes.displayName;
    return 1;
}
void StoreRouteEndInfo(int32_t x, int32_t y, enumFLAGTYPE role)
{
    logged("StoreRouteEndInfo " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(role));
}

// ---- Navigator ----
CNavigator::CNavigator() = default;
CNavigator::~CNavigator() = default;
uint32_t CNavigator::Initialise(const std::string&, const std::string&, const int16_t*, const int16_t*, int32_t,
                                uint16_t, const int32_t*, CIniFile*, const int16_t*)
{
    return kResult;
}
void CNavigator::SetMaxInvalidSignals(int16_t) {}
void CNavigator::SetDeviationDistances(float, float) {}
void CNavigator::SetUseCase(int32_t useCase)
{
    // The member really is set, not just recorded, so that later reads see the new use case. The
    // parameter has the same name, hence this->.
    this->useCase = static_cast<int16_t>(useCase);
    logged("CNavigator::SetUseCase", useCase);
}
// Set by the test and not worked out from fakes.route: CalculateRoute adds a point but leaves this
// count alone, while ClearRoute empties both.
int32_t CNavigator::GetRouteLinkCount() const { return fakes.routeLinks; }
void CNavigator::ClearRoute()
{
    logged("CNavigator::ClearRoute");
    fakes.route.clear();
    fakes.routeLinks = 0;
}
void CNavigator::AddObserver(IView*) { logged("CNavigator::AddObserver"); }
void CNavigator::Recalculate() { logged("CNavigator::Recalculate"); }
void CNavigator::CalculateRoute(const SELECTEDLOCATION& point)
{
    logged("CNavigator::CalculateRoute " + PointText(point));
    fakes.route.push_back(point);
}
// A destination the test declares, or a route end of the location's role
// (never for a via point).
int32_t CNavigator::HasEndPointOfKind(const SELECTEDLOCATION& location)
{
    // The declared destination is tested first, so it counts even while the route is empty.
    if (location.role == FLAG_DESTINATION && fakes.hasDestination) {
        return 1;
    }
    const std::vector<SELECTEDLOCATION>& route = fakes.route;
    // The route must be known to hold something before front and back are read. A route with a
    // single point matches through either of them.
    return location.role != FLAG_VIA && !route.empty() &&
                   (route.front().role == location.role || route.back().role == location.role)
               ? 1
               : 0;
}
uint16_t CNavigator::GetRoutePointCount() const { return static_cast<uint16_t>(fakes.route.size()); }
void CNavigator::InitNavigation() { logged("CNavigator::InitNavigation"); }
void CNavigator::RecalculateRoute() { logged("CNavigator::RecalculateRoute"); }
int32_t CNavigator::GetRoadNetworkId() { return fakes.roadNetworkId; }
void CNavigator::SetGpsFix(const GPSSIGNAL& fix)
{
    // Counted instead of logged, while the signal goes into gpsFixInfo, from which the
    // controller's GPS queries read.
    ++fakes.gpsFixes;
    gpsFixInfo.SetSignal(&fix);
}
void CNavigator::SetMatchedPosition(const tagGPSMATCHEDINFO& matched, const GPSSIGNAL&, enumMATCH code)
{
    ++fakes.matchedUpdates;
    fakes.lastMatched = matched;
    fakes.lastMatchKind = code;
}
tagVERTEX CNavigator::GetCurrentPosition() const { return fakes.position; }
tagGPSMATCHEDINFO* CNavigator::GetMatchedPosition(int32_t* code)
{
    *code = fakes.lastMatchKind;
    // Points into the shared state and is never null. The record is the one SetMatchedPosition
    // last stored, or what the test put there.
    return &fakes.lastMatched;
}
void CNavigator::BeginSimulation() { logged("CNavigator::BeginSimulation"); }
int32_t CNavigator::SetNextSimPoint()
{
    logged("CNavigator::SetNextSimPoint");
    // With 2 here the controller takes the route as finished and ends the simulation.
    return fakes.simulationStep;
}
void CNavigator::EndSimulation() { logged("CNavigator::EndSimulation"); }
void CNavigator::UpdatePoiList() { logged("CNavigator::UpdatePoiList"); }
void CNavigator::RefreshPoiList() { logged("CNavigator::RefreshPoiList"); }
int32_t CNavigator::SearchPois(const std::string& theme, int32_t x, int32_t y, int32_t category)
{
    // Copied at the moment of the search, which lets a test prove that ShowNearestPOIs set the
    // flag beforehand.
    fakes.poiSearchAtCursor = poiList.searchAtCursor;
    logged("CNavigator::SearchPois " + theme + " " + std::to_string(x) + "," + std::to_string(y) + " " +
           std::to_string(category));
    return fakes.poisFound;
}
void CNavigator::ShowToolTip(int32_t x, int32_t y, const std::vector<std::string>& themes)
{
    // The themes are kept whole for the test to compare, since the recorded text holds only the
    // coordinates.
    fakes.tooltipThemes = themes;
    logged("CNavigator::ShowToolTip " + std::to_string(x) + "," + std::to_string(y));
}
uint32_t CNavigator::GetObjectInfo(tagVERTEX point)
{
    return logged("CNavigator::GetObjectInfo " + std::to_string(point.x) + "," + std::to_string(point.y));
}
void CNavigator::ShowSatInfo(const GPSSATELLITE& satellites)
{
    gpsFixInfo.SetSatelliteData(&satellites);
    logged("CNavigator::ShowSatInfo");
}
void CNavigator::ClearSatInfo() { logged("CNavigator::ClearSatInfo"); }
// The mark 11 here, and the 22 added in SetPointList, show a test that the caller's own object
// arrived and not a copy.
void CNavigator::AttachTripLog(TRIPLOG_SUMMARY& summary) { summary.recordCount = 11; }
void CNavigator::SetPointList(std::vector<int32_t>& roadIds) { roadIds.push_back(22); }
int32_t CNavigator::GetSensorAltitude(int32_t* altitude)
{
    *altitude = fakes.sensorAltitude;
    return 1;
}
int32_t CNavigator::GetCompassCalibStatus(int32_t* status)
{
    *status = 3;
    return 1;
}
void CNavigator::SetDistanceUnits(int32_t units) { logged("CNavigator::SetDistanceUnits", units); }
// Reads the test's setting. SetDistanceUnits only records its call, so a value sent there does not
// come back here.
int32_t CNavigator::GetDistanceUnits() const { return fakes.distanceUnits; }
void CNavigator::SetSetupValue2(int16_t language) { logged("CNavigator::SetSetupValue2", language); }

// A signal is valid as soon as its time text is not empty, so a test makes a fix valid by filling
// in utcTime.
uint8_t CGpsFixInfo::IsValid() { return m_signal.utcTime[0] != '\0' ? 1 : 0; }
int32_t CGpsFixInfo::GetMagneticVariation(float* variation)
{
    *variation = -2.5f;
    return 1;
}
void CGpsFixInfo::FormatTime(char* date, char* time)
{
    // Fixed texts: the date needs a buffer of 10 characters and the time one of 9, terminators
    // included.
    std::strcpy(date, "18 Dec 26");
    std::strcpy(time, "10 20 30");
}
uint8_t CGpsFixInfo::GetSpeed(float* speed)
{
    *speed = m_signal.speed;
    return 1;
}
void CGpsFixInfo::Clear()
{
    logged("CGpsFixInfo::Clear");
    m_signal = GPSSIGNAL{};
    m_satellites = GPSSATELLITE{};
    // The fix mode is a character, so a cleared record gets the digit '1' and not the zero byte
    // left by the line above.
    m_satellites.fixMode = '1';
}
int32_t CDynRouteInfo::GetRemainingDistance() { return fakes.remainingDistance; }

// ---- Views: each records its calls under its name ----
uint8_t g_bAutoZoom = 0;
// Writes the shared methods of one view. #View turns the class name into text, which joins the
// literal beside it, giving for instance "CMapView::SetActiveStatus 1". The active flag is really
// kept, because the controller reads it back when it switches views.
#define K5_FAKE_VIEW(View)                                                                            \
    View::~View() { logged(#View "::~" #View); }                                                      \
    uint32_t View::Update(enumWHATCHANGED what) { return logged(#View "::Update", what); }            \
    void View::SetActiveStatus(bool active)                                                           \
    {                                                                                                 \
        m_active = active;                                                                            \
        logged(#View "::SetActiveStatus", active);                                                    \
    }                                                                                                 \
    bool View::GetActiveStatus() { return m_active; }                                                 \
    void View::Initialise(CRVXDataModel* model, CNewRVXController*)                                   \
    {                                                                                                 \
        m_active = false;                                                                             \
        logged(#View "::Initialise", model != nullptr);                                              \
    }
K5_FAKE_VIEW(CMapView)
K5_FAKE_VIEW(CSafeView)
K5_FAKE_VIEW(CTripSummaryView)
K5_FAKE_VIEW(CSatelliteView)
K5_FAKE_VIEW(CRouteInfoView)
K5_FAKE_VIEW(CAutoLogView)
K5_FAKE_VIEW(CThreeDimView)
K5_FAKE_VIEW(CCompassView)
K5_FAKE_VIEW(CBarometerView)
#undef K5_FAKE_VIEW
CMapView::CMapView() { logged("CMapView"); }
CSafeView::CSafeView() { logged("CSafeView"); }
// The safe view's voice prompt player, which these fakes never start.
CSpeechEngine::CSpeechEngine() = default;
CSpeechEngine::~CSpeechEngine() = default;
CSatelliteView::CSatelliteView() { logged("CSatelliteView"); }
CRouteInfoView::CRouteInfoView() { logged("CRouteInfoView"); }
CAutoLogView::CAutoLogView() { logged("CAutoLogView"); }
CThreeDimView::CThreeDimView() { logged("CThreeDimView"); }
CCompassView::CCompassView() { logged("CCompassView"); }
CBarometerView::CBarometerView() { logged("CBarometerView"); }
// Answers from the set that SetActiveStatus and SetCursorActive fill, so the controller's own
// switching of the cursor shows in its later queries.
bool CMapView::GetAcviewStatus(enumVIEW view) { return fakes.subViews.count(view) != 0; }
void CMapView::SetActiveStatus(enumVIEW view, bool active)
{
    if (active) {
        // Switching on a part that is already on, or off one that is off, leaves the set
        // unchanged, but the call is still recorded below.
        fakes.subViews.insert(view);
    } else {
        fakes.subViews.erase(view);
    }
    logged("CMapView::SetActiveStatus " + std::to_string(view) + " " + std::to_string(active));
}
uint32_t CMapView::ProcessKey(int32_t key) { return logged("CMapView::ProcessKey", key); }
void CMapView::EnableAutoZoom(bool enable) { logged("CMapView::EnableAutoZoom", enable); }
tagVERTEX CMapView::GetCursorPos() { return fakes.cursor; }
void CMapView::NotifyIdleTimeElapsed()
{
    m_idlePending = 0;
    logged("CMapView::NotifyIdleTimeElapsed");
}
void CMapView::SetCursorActive()
{
    fakes.subViews.insert(CURSOR_VIEW);
    logged("CMapView::SetCursorActive");
}
void CMapView::SetNavNoDestActive(bool active) { logged("CMapView::SetNavNoDestActive", active); }
void CMapView::ShowRoadsAvoided(std::vector<long>& roadIds, enumSET set)
{
    logged("CMapView::ShowRoadsAvoided " + std::to_string(roadIds.size()) + " " + std::to_string(set));
}
bool CMapView::ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool first, bool second)
{
    // Two favourites with first true and second false give "CMapView::ShowFavouriteList 2 10". The
    // answer is true unless the test sets another result for that text.
    return logged("CMapView::ShowFavouriteList " + std::to_string(favourites->size()) + " " + std::to_string(first) +
                  std::to_string(second)) == kResult;
}
bool CMapView::EditFavourite(FAVOURITE previous, FAVOURITE replacement)
{
    // Only the two names are recorded, so changes in other fields do not show in the text. As
    // above, any result but the default makes the answer false.
    return logged("CMapView::EditFavourite " + previous.name + " " + replacement.name) == kResult;
}
void CSafeView::InitialiseSpeech(const std::string& audioFolder) { logged("CSafeView::InitialiseSpeech " + audioFolder); }
void CSafeView::PlayPrompt(const std::string& prompt) { logged("CSafeView::PlayPrompt " + prompt); }
