// Temporary definitions for the outdoor and marine programs: what the
// start-up calls in libraries not built yet. Each entry names what replaces
// it; the issue that builds the owner deletes the entry.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"
#include "platform/nv.h"

#include <cstdint>

// ---- What the front-end core calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "backend/rtm.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_task.h"
#include "platform/sys_devices.h"

// Replaced by the PLAN-and-NAV issue (plan and navigation statuses): each
// processor consumes the event.
namespace {
KtxStatus consume(FrontEndDBase* db)
{
    db->event = EV_NONE;
    return KTX_SUCCESS;
}
} // namespace
KtxStatus fe_ProcessOnPlanStatus(int32_t, FrontEndDBase* db) { return consume(db); }
KtxStatus fe_ProcessOnNavStatus(int32_t, FrontEndDBase* db) { return consume(db); }
// Replaced by the dialogs-and-alarms issue (dialog status and dispatch).
KtxStatus fe_ProcessOnDialogStatus(int32_t, FrontEndDBase* db) { return consume(db); }


// Replaced by the back-end data processing (fix, GPS and back-end data
// issue): no event.
namespace {
KtxStatus noEvent(int32_t* event)
{
    *event = EV_NONE;
    return KTX_SUCCESS;
}
} // namespace
KtxStatus fe_FixDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SignalQualDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SatellitesDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SensorDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_TimeDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_UsualNavDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SpecialNavDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_SpecialSensorDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
KtxStatus fe_BarometerLogDataManagement(const uint8_t*, FrontEndDBase*, int32_t* event) { return noEvent(event); }
// Replaced by the fix, GPS and back-end data issue (fix, GPS, temperature and depth status).
KtxStatus fe_GpsStatusVarMgm(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DepthStatusVarMgm(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_TemperStatusVarMgm(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the 3D view (imagery and 3D terrain issue).
KtxStatus I3D_Init(const char*) { return KTX_SUCCESS; }

// Replaced by the information windows issue (battery icon, key lock,
// battery saving, operation in progress).
KtxStatus wi_BatSvParameters(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenOperationInProgress(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseOperationInProgress(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_BatteryIconClose(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_BatteryIconOpen(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_KeyLockWinOpen(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_KeyLockWinClose(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wi_InstallBatteryIcons() { return KTX_SUCCESS; }
// Until then no battery icon is drawn.
KtxStatus Battery_Icons_Refresh(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }

// Replaced by the place lists (navigation features: service place lists issue).
KtxStatus gp_sortPortLists() { return KTX_SUCCESS; }

// Replaced by the goto-nearest and spot-search issues.
KtxStatus fe_GNBlinkSelectedIcon(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GNDrawServiceIcons(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SearchingForItems(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DrawSpotTCIcons(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_DisableItemSelection(FrontEndDBase*) { return KTX_SUCCESS; }
void fe_SetSpotNavaidCount(int32_t) {}
KtxStatus fe_CheckTCCyclicInfoCaliculations(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the dialogs-and-alarms issue (alarms, anchor alarm, LCD popup).
KtxStatus fe_AnchorAlarmManager(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_AlarmManager() { return KTX_SUCCESS; }
KtxStatus fe_LCDSET_Timeout(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_LCDSET_Close(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SetAlarmToShow(int) { return KTX_SUCCESS; }
// Until then no modal warning is ever shown.
int32_t fe_GetShownModalWarning() { return 1; }

// Replaced by the goto, route and track issues (navigation features).
KtxStatus fe_CheckGotoWptTimeout(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ChangeTargetWpInPrevRoute(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_ChangeTargetWaypoint(FrontEndDBase*, int32_t, int32_t* changed)
{
    *changed = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_DisableTrackRubberBand(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RemoveRouteEditGraphic(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DrawRouteEditGraphic(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CheckTrackPresence(int32_t* empty)
{
    *empty = 1;
    return KTX_SUCCESS;
}
void fe_MarkerInfoInit(uint8_t*) {}
// Formats page 10 as the track management gives it.
KtxStatus fe_RTMInitializeTrack(void* page)
{
    KtxStatus result = rtm_InitPage(page, RTM_TRACK_PAGE_BYTES);
    if (!ktx_IsFatal(result)) {
        result = rtm_InitLine(page, RTM_LINE_FIFO_TRACK);
    }
    if (!ktx_IsFatal(result)) {
        result = rtm_TRAK_InitTrack(page);
    }
    return result;
}

// Replaced by the PLAN-and-NAV issue (plan timeout, chart view, ship and
// plan cursors, coordinate windows).
KtxStatus fe_TimeoutOnPlanStatus(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CancelShipCursor(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DisableManualCursor(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CreateManualCursor(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RefreshCoordsWindows(FePointingDevice*) { return KTX_SUCCESS; }
KtxStatus fe_SUB_DrawCursor(FrontEndDBase*, int32_t* drawn)
{
    *drawn = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_EnableCoordsWindows(FrontEndDBase*) { return KTX_SUCCESS; }

void fe_ClearPortPopupList() {}
KtxStatus fe_DisplayTideIcons(FrontEndDBase*, WD*, void*) { return KTX_SUCCESS; }
KtxStatus fe_DisplayCurrIcons(FrontEndDBase*, WD*, void*) { return KTX_SUCCESS; }

// ---- What the chart view's draw calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "chart/cdt_neighbours.h"

// Replaced by the ship cursor and the plan cursor (front-end core: cursor
// issue): neither the cursor nor the ship cursor is drawn.
KtxStatus fe_PlaceManualCursor(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_PlaceShipCursor(FrontEndDBase*) { return KTX_SUCCESS; }
// Replaced by the PLAN-and-NAV issue (plan windows).
KtxStatus fe_ActivatePlanGenericWindow(FrontEndDBase*) { return KTX_SUCCESS; }
// Replaced by the route, marker and track drawing (navigation features:
// route editing, markers and tracks issues): nothing is drawn.
KtxStatus fe_DrawRoute(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_DrawEditingConnections(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DrawTemporaryRoute(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_RedrawMarkers(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DisplayTrack(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ProcessRouteEditAbort(FrontEndDBase*) { return KTX_SUCCESS; }
// Replaced by the port icons (chart engine: chart overlay icons issue): no
// port is drawn.
KtxStatus fe_SUB_DrawPorts(WD*, DaBitmap*, BPContext*, PortIconList* list)
{
    list->count = 0;
    return KTX_SUCCESS;
}

// ---- What the object-information boxes call in modules not built yet ----

// Replaced by the range window's over-zoom test (information windows:
// range window issue): no finer range is reported.
KtxStatus IsNextRangeAvailable(FrontEndDBase*, int32_t* available)
{
    *available = 0;
    return KTX_SUCCESS;
}

// ---- Calls up of the chart popups and the chart loading ----

#include "chart/chart_neighbours.h"

// Replaced by the goto-nearest services (navigation features: goto-nearest
// issue). Until then the services list stays empty and no window is built.
KtxStatus GN_InitServicesList() { return KTX_SUCCESS; }
KtxStatus GN_CreateGNWindow(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the alarm manager (front-end core: alarm window issue). Until
// then there is no alarm window to redraw.
KtxStatus fe_RefreshAlarmWindow() { return KTX_SUCCESS; }

// Replaced by the settings page's symbol size (front-end start-up screens
// issue, which reads the symbol-size setting). Until then the popups are
// placed for normal symbols.
int32_t fe_GetSymbolSize() { return 1; }

// ---- Calls up of the chart-draw task ----

#include "chart/plot/pl_point.h"

// Replaced by the terrain dataset manager and its contour lines (imagery
// and 3D terrain issues): the card holds no dataset, so no contour is drawn.
namespace {
char temporaryDatasetNames[100][32];
char* temporaryDatasetList[100];
} // namespace
char** GetDdsnameList()
{
    for (int i = 0; i < 100; ++i) {
        temporaryDatasetList[i] = temporaryDatasetNames[i];
    }
    return temporaryDatasetList;
}
int32_t UpdateDdsRects(int32_t count) { return count == 0 ? -28 : 0; }
KtxStatus I2D_Available3DDatasets(char**, uint8_t* count, int32_t)
{
    *count = 0;
    return KTX_SUCCESS;
}
int32_t I3D_IsInDataset(double, double) { return 0; }
int32_t LookForValidDds(double, double, char*) { return -28; }
int32_t GetContourLines(const DcViewRect*, itlImage*, int32_t, const float*, const uint16_t*, int32_t*, int32_t,
                        itlImage*)
{
    return -28;
}
// ---- What the front end's start-up calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_textfield.h"
#include "ui/win_updfield.h"


// Replaced by the fix, GPS and back-end data issue: the input and fix
// statuses start at 1 (initial).
KtxStatus fe_InitInputAndFixStatus(FrontEndDBase* db)
{
    db->fixStatus = db->lastFixStatus = FE_FIX_INITIAL;
    db->inputStatus = db->previousInputStatus = FE_INPUT_INITIAL;
    return KTX_SUCCESS;
}

// Replaced by the dialogs-and-alarms issue (anchor alarm, the current
// distance unit of the settings page).
KtxStatus fe_SetAnchorActiveStatus(int32_t) { return KTX_SUCCESS; }
int32_t fe_GetCurrentDistUnit(FrontEndDBase* db) { return pc_GetInt(db->settings, PC_DISTANCE_UNIT); }

// Replaced by the track management (navigation features: track issue).
KtxStatus fe_InitializeTrackVolatile(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_InitializeTrack() { return KTX_SUCCESS; }

// Replaced by the ship and plan cursor (PLAN-and-NAV issue, its cursor
// part): the chart area's size.
int32_t fe_chartarea_width = 512;
int32_t fe_chartarea_height = 512;

// Replaced by the activity log and the elevation graph (information windows
// and activity log issues).
KtxStatus AutoLog_Init(int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus AutoLog_Start() { return KTX_SUCCESS; }
KtxStatus AutoLog_Stop() { return KTX_SUCCESS; }
KtxStatus fe_InitESGraph() { return KTX_SUCCESS; }
KtxStatus fe_InitWinESGraph() { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Hide(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Show(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the tide and current windows, the port guide and the place
// lists (the issues of subsystems 6 and 9).
KtxStatus tca_InitGraph() { return KTX_SUCCESS; }
KtxStatus tca_InitAllObjects() { return KTX_SUCCESS; }
KtxStatus fe_SetTideCurrentCyclicTime(uint32_t) { return KTX_SUCCESS; }
KtxStatus psg_InitHTMLToolkit() { return KTX_SUCCESS; }
KtxStatus gp_resetPortInfo() { return KTX_SUCCESS; }
KtxStatus gp_DataAddPortToList(int32_t, int32_t, const char*, int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus GN_LoadServicesList(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseGotoNearestWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenGotoNearWindows(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenNameServiceWD(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenMarkerWindow(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the image toolkit's start (imagery and 3D terrain issue).
KtxStatus InitializeIIToolkit() { return KTX_SUCCESS; }

// ---- Window frames of later modules ----
// Each keeps its place in the start-up order and in its chain as an empty
// frame (a 2 x 1 window without widgets); the module that builds the window
// replaces its entry with the window's own frame and descriptor.

namespace {

constexpr WnInit kEmptyWindow = {0, 0, 2, 1, 0, 0, 0, 0, {257, 0}, 1, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0};

WinInitInfo emptyWindow(uint32_t* pixels)
{
    WinInitInfo info{};
    info.pixelArea = pixels;
    info.windowInit = &kEmptyWindow;
    return info;
}

// A stand-in with only the widgets that the front-end core sets or updates
// in it: text labels, language labels, drawing areas, update fields and
// text fields (of the given types), all at (0, 0).
template <int TL, int LL, int DA, int UF, int TF>
struct StandIn {
    static constexpr int kWidth = 64, kHeight = 16;
    uint32_t pixels[kWidth * kHeight / 2];
    WnInit wn = {0, 0, kWidth, kHeight, 0, 0, 0, 0, {257, 0}, 1, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0};
    LabelInit tl[TL ? TL : 1], ll[LL ? LL : 1];
    DrawAreaInit da[DA ? DA : 1];
    UpdFieldInit uf[UF ? UF : 1];
    TextFieldInit tf[TF ? TF : 1];
    Widget w[TL + LL + DA + UF + TF + 1];
    LabelControl tlc[TL ? TL : 1], llc[LL ? LL : 1];
    DrawAreaControl dac[DA ? DA : 1];
    UpdFieldControl ufc[UF ? UF : 1];
    TextFieldControl tfc[TF ? TF : 1];

    WinInitInfo info(std::initializer_list<uint8_t> fieldTypes = {})
    {
        const ControlInitHead head = {0, 0, kWidth, kHeight, 0x01000001u, 0xFFFF, 0x0000};
        const FontSpec font = {2, 1, 1, {0, 0}, 0};
        for (auto& l : tl) l = {head, font, 16};
        for (auto& l : ll) l = {head, font, 99};
        for (auto& d : da) d = {head, 0, 0, 0, 0, 0xFFFF, 0x0000};
        for (auto& u : uf) u = {head, font, WIN_UF_AUTO_DECIMALS, 0, 5, 2};
        int i = 0;
        for (auto& t : tf) {
            const uint8_t type = i < static_cast<int>(fieldTypes.size()) ? fieldTypes.begin()[i] : WIN_TF_NAME;
            t = {head, font, 0, type, 8, 0, 0x0010, 0xFFE0};
            ++i;
        }
        WinInitInfo r{};
        r.pixelArea = pixels;
        r.windowInit = &wn;
        Widget* next = w;
        auto put = [&r, &next](int32_t kind, int32_t count, const void* init, void* controls) {
            fe_DescribeWidgets(&r, kind, count, init, next, controls);
            next += count;
        };
        put(WK_TEXT_LABEL, TL, tl, tlc);
        put(WK_LANG_LABEL, LL, ll, llc);
        put(WK_DRAW_AREA, DA, da, dac);
        put(WK_UPD_FIELD, UF, uf, ufc);
        put(WK_TEXT_FIELD, TF, tf, tfc);
        return r;
    }
};

StandIn<0, 8, 2, 4, 0> SatellitesStandIn;
StandIn<0, 8, 0, 4, 0> LATInfoStandIn;
StandIn<3, 0, 0, 1, 0> GotoNearObjStandIn;
StandIn<3, 0, 0, 1, 1> GotoWptStandIn;
StandIn<0, 0, 0, 0, 1> SetNameStandIn;
StandIn<0, 0, 1, 0, 1> MarkerStandIn;
StandIn<0, 0, 0, 0, 2> GotoLatLonObjStandIn;

} // namespace

#define FE_TEMPORARY_WINDOW(frame, descriptor)                                                          \
    WD frame;                                                                                           \
    uint32_t frame##Pixels[1];                                                                          \
    const WinInitInfo descriptor = emptyWindow(frame##Pixels);
#define FE_TEMPORARY_FRAME(frame) WD frame;

// Stand-ins with the widgets the front-end core writes: the satellites and
// position windows (fix mode, speed, calibration mark), the goto windows
// (distance), the name field of the store and recall windows, the marker
// window and the goto latitude/longitude fields (the first contents).
WD SatellitesWD;
const WinInitInfo SatellitesInfo = SatellitesStandIn.info();
WD LATInfoWD;
const WinInitInfo LATInfoInfo = LATInfoStandIn.info();
WD GotoNearObjWD;
const WinInitInfo GotoNearObjInfo = GotoNearObjStandIn.info();
WD GotoWptWD;
const WinInitInfo GotoWptInfo = GotoWptStandIn.info();
WD SetNameWD;
const WinInitInfo SetNameInfo = SetNameStandIn.info();
WD MarkerWD;
const WinInitInfo MarkerWinInfo = MarkerStandIn.info();
WD GotoLatLonObjWD;
const WinInitInfo GotoLatLonObjInfo = GotoLatLonObjStandIn.info({WIN_TF_LATITUDE, WIN_TF_LONGITUDE});

// Replaced by the chart-mode icon, the ship cursor and the navigation data
// windows (PLAN-and-NAV issue).
FE_TEMPORARY_WINDOW(NavaidRoadWD, NavaidRoadInfo) FE_TEMPORARY_FRAME(ManShipCurWD) FE_TEMPORARY_FRAME(VmgSogWD)
FE_TEMPORARY_FRAME(WindAltitWD) FE_TEMPORARY_FRAME(WindtimeWD) FE_TEMPORARY_FRAME(WindWptWD)
FE_TEMPORARY_FRAME(WindendWD)

// Replaced by the windows of the navigation features (markers, routes,
// tracks, goto and the service lists: the issues of subsystem 6).
FE_TEMPORARY_WINDOW(RouteMenuWD, RouteMenuInfo) FE_TEMPORARY_WINDOW(RouteSubMenuWD, RouteSubMenuInfo)
FE_TEMPORARY_WINDOW(RouteCurrentListWD, RouteCurrentListInfo)
FE_TEMPORARY_WINDOW(RouteCurrentHelpWD, RouteCurrentHelpInfo) FE_TEMPORARY_WINDOW(RouteOldListWD, RouteOldListInfo)
FE_TEMPORARY_WINDOW(RouteSpeedWD, RouteSpeedInfo) FE_TEMPORARY_WINDOW(RouteFuelWD, RouteFuelInfo)
FE_TEMPORARY_WINDOW(RouteSpeedFuelWD, RouteSpeedFuelInfo)
FE_TEMPORARY_WINDOW(RouteSpeedFuelHelpWD, RouteSpeedFuelHelpInfo) FE_TEMPORARY_WINDOW(RouteSaveWD, RouteSaveInfo)
FE_TEMPORARY_WINDOW(RouteSaveHelpWD, RouteSaveHelpInfo) FE_TEMPORARY_WINDOW(MarkerMenuWD, MarkerMenuInfo)
FE_TEMPORARY_WINDOW(MarkerSubMenuWD, MarkerSubMenuInfo)
FE_TEMPORARY_WINDOW(MarkersUsedAvailableWD, MarkersUsedAvailableInfo)
FE_TEMPORARY_WINDOW(MarkerCurrentListWD, MarkerCurrentListInfo)
FE_TEMPORARY_WINDOW(MarkerCurrentHelpWD, MarkerCurrentHelpInfo)
FE_TEMPORARY_WINDOW(MarkerOldListWD, MarkerOldListInfo) FE_TEMPORARY_WINDOW(MarkerSaveAllWD, MarkerSaveAllInfo)
FE_TEMPORARY_WINDOW(MarkerSaveAllHelpWD, MarkerSaveAllHelpInfo) FE_TEMPORARY_WINDOW(TrackMenuWD, TrackMenuInfo)
FE_TEMPORARY_WINDOW(TrackSubMenuWD, TrackSubMenuInfo) FE_TEMPORARY_WINDOW(TrackOldListWD, TrackOldListInfo)
FE_TEMPORARY_WINDOW(TrackSaveWD, TrackSaveInfo) FE_TEMPORARY_WINDOW(TrackSaveHelpWD, TrackSaveHelpInfo)
FE_TEMPORARY_WINDOW(RTMOldListHelpWD, RTMOldListHelpInfo) FE_TEMPORARY_WINDOW(StoreRecallWD, StoreRecallInfo)
FE_TEMPORARY_WINDOW(StRecallHlpWD, StRecallHlpInfo) FE_TEMPORARY_WINDOW(MessageWD, MessageInfo)
FE_TEMPORARY_WINDOW(HelpWpWD, HelpWpInfo) FE_TEMPORARY_WINDOW(HelpInsertWpWD, HelpInsertWpInfo)
FE_TEMPORARY_WINDOW(HelpDelMoveWpWD, HelpDelMoveWpInfo) FE_TEMPORARY_WINDOW(MarkSpotWD, MarkSpotInfo)
FE_TEMPORARY_WINDOW(HelpSetMarkWinWD, HelpSetmarkWinInfo) FE_TEMPORARY_WINDOW(HlpPortWD, HlpPortInfo)
FE_TEMPORARY_WINDOW(GNHelpObjWD, GNHelpObjInfo) FE_TEMPORARY_WINDOW(HlpGotoLatLonObjWD, HlpGotoLatLonObjInfo)
FE_TEMPORARY_WINDOW(GotoDelConfWD, GotoDelConfInfo) FE_TEMPORARY_WINDOW(TrackAutoSaveNameWD, TrackAutoSaveNameInfo)
FE_TEMPORARY_WINDOW(TrackGraphWD, TrackGraphInfo) FE_TEMPORARY_WINDOW(LabGotoNearWD, LabGotoNearInfo)

// Replaced by the information windows, instruments, activity log and setup
// (the issues of subsystem 8).
FE_TEMPORARY_WINDOW(Battery_Saving_WD, Battery_Saving_Info)
FE_TEMPORARY_WINDOW(Battery_Saving_HelpWD, Battery_Saving_HelpInfo)
FE_TEMPORARY_WINDOW(Battery_Icons_WD, Battery_Icons_Info) FE_TEMPORARY_WINDOW(Wait_WD, Wait_Info)
FE_TEMPORARY_WINDOW(Wait_HelpWD, Wait_HelpInfo) FE_TEMPORARY_WINDOW(KBLOCK_WD, KBLOCK_Info)
FE_TEMPORARY_WINDOW(LoDiChartWD, LoDiChartInfo) FE_TEMPORARY_WINDOW(LdChartHlpWD, LdChartHlpInfo)
FE_TEMPORARY_WINDOW(GInfoWD, GInfoInfo) FE_TEMPORARY_WINDOW(MainMenuWD, MainMenuInfo)
FE_TEMPORARY_WINDOW(SetupMainWD, SetupMainInfo) FE_TEMPORARY_WINDOW(SetupMainHelpWD, SetupMainHelpInfo)
FE_TEMPORARY_WINDOW(CarNavigMenuItemWD, CarNavigMenuItemInfo)
FE_TEMPORARY_WINDOW(SetupDisplayPreviewWD, SetupDisplayPreviewInfo)
FE_TEMPORARY_WINDOW(Setup_3D_DisplayPreviewWD, Setup_3D_DisplayPreviewInfo)
FE_TEMPORARY_WINDOW(SetupNavigationPreviewWD, SetupNavigationPreviewInfo)
FE_TEMPORARY_WINDOW(SetupUnitsLangPreviewWD, SetupUnitsLangPreviewInfo)
FE_TEMPORARY_WINDOW(SetupWindowsPreviewWD, SetupWindowsPreviewInfo)
FE_TEMPORARY_WINDOW(SetupOthersPreviewWD, SetupOthersPreviewInfo)
FE_TEMPORARY_WINDOW(Setup_3D_DisplayMainWD, Setup_3D_DisplayMainInfo)
FE_TEMPORARY_WINDOW(SetupNavigationMainWD, SetupNavigationMainInfo)
FE_TEMPORARY_WINDOW(SetupUnitsLangMainWD, SetupUnitsLangMainInfo)
FE_TEMPORARY_WINDOW(SetupWindowsMainWD, SetupWindowsMainInfo)
FE_TEMPORARY_WINDOW(SetupWindowsBmpWD, SetupWindowsBmpInfo)
FE_TEMPORARY_WINDOW(SetupOthersMainWD, SetupOthersMainInfo) FE_TEMPORARY_WINDOW(SetupHelpMainWD, SetupHelpMainInfo)
FE_TEMPORARY_WINDOW(LoadChartHelpWD, LoadChartHelpInfo) FE_TEMPORARY_WINDOW(ChartInfoWD, ChartInfoInfo)
FE_TEMPORARY_WINDOW(DistanceUnitsWD, DistanceUnitsWinInitInfo) FE_TEMPORARY_WINDOW(OverZoomWD, OverZoomInfo)
FE_TEMPORARY_WINDOW(EasyViewRangeWD, EasyViewRangeInfo) FE_TEMPORARY_WINDOW(RangeWD, RangeInfo)
FE_TEMPORARY_WINDOW(SetAltitudeHelpWD, SetAltitudeHelpInfo) FE_TEMPORARY_WINDOW(CompassWD, CompassInfo)
FE_TEMPORARY_WINDOW(BarometerWD, BarometerWinInfo) FE_TEMPORARY_WINDOW(CompassCalibWD, CompassCalibInfo)
FE_TEMPORARY_WINDOW(DailyLogWD, DailyLogInfo) FE_TEMPORARY_WINDOW(SetupModeWD, SetupModeInfo)
FE_TEMPORARY_WINDOW(SetupModePreviewWD, SetupModePreviewInfo)
FE_TEMPORARY_WINDOW(LVXSetupDisplayMainWD, LVXSetupDisplayMainWinInitInfo)
FE_TEMPORARY_WINDOW(LogMenuWD, LogMenuInfo) FE_TEMPORARY_WINDOW(LogSaveWD, LogSaveInfo)
FE_TEMPORARY_WINDOW(LogOldListWD, LogOldListInfo) FE_TEMPORARY_WINDOW(LogSubMenuWD, LogSubMenuInfo)
FE_TEMPORARY_WINDOW(LVXChartDetailsWD, LVXChartDetailsWinInitInfo)
FE_TEMPORARY_WINDOW(FindMenuWD, FindMenuWinInitInfo) FE_TEMPORARY_WINDOW(RangeMenuWD, RangeMenuWinInitInfo)
FE_TEMPORARY_WINDOW(GotoUTMWD, GotoUTMInfo) FE_TEMPORARY_WINDOW(HlpGotoUTMObjWD, HlpGotoUTMObjInfo)
FE_TEMPORARY_FRAME(ESGraphWD) FE_TEMPORARY_FRAME(ESLastValWD) FE_TEMPORARY_FRAME(WaterTempWD)

// Replaced by the port services, pilot book and tide and current windows
// (the issues of subsystem 9).
FE_TEMPORARY_WINDOW(NewPortsWD, NewPortsInfo) FE_TEMPORARY_WINDOW(PortNamesWD, PortNamesInfo)
FE_TEMPORARY_WINDOW(DynamicTCSpotWD, DynamicTCSpotInfo) FE_TEMPORARY_WINDOW(PSG3MenuWD, PSG3MenuInfo)
FE_TEMPORARY_WINDOW(PSG3PortWD, PSG3PortInfo) FE_TEMPORARY_WINDOW(ScrlBarWD, ScrlBarInfo)
FE_TEMPORARY_WINDOW(PSG3PortInfoWD, PSG3PortInfoInfo) FE_TEMPORARY_WINDOW(PSG3PilotIdx, PSG3PilotIdxInfo)
FE_TEMPORARY_WINDOW(PSG3PilotNxt, PSG3PilotNxtInfo) FE_TEMPORARY_WINDOW(PSG3PilotPrv, PSG3PilotPrvInfo)
FE_TEMPORARY_WINDOW(PSG3PilotGen, PSG3PilotGenInfo) FE_TEMPORARY_WINDOW(PSG3PilotMsg, PSG3PilotMsgInfo)
FE_TEMPORARY_WINDOW(PSG3PilotBook, PSG3PilotBookInfo) FE_TEMPORARY_WINDOW(PSG3PBScrl, PSG3PBScrlInfo)
FE_TEMPORARY_WINDOW(PsgDetalScrllWD, PsgDetalScrllInfo) FE_TEMPORARY_WINDOW(PsgDetalWD, PsgDetalInfo)
FE_TEMPORARY_WINDOW(PsgSrvTypeScrllWD, PsgSrvTypeScrllInfo) FE_TEMPORARY_WINDOW(PsgMCatBmpsWD, PsgMCatBmpsInfo)
FE_TEMPORARY_WINDOW(PsgMCatInfoWD, PsgMCatInfoInfo) FE_TEMPORARY_WINDOW(psgPhIdxsWN, psgPhIdxsInfo)
FE_TEMPORARY_WINDOW(psgPhotoWN, psgPhotoInfo) FE_TEMPORARY_WINDOW(psgPhhelpWN, psgPhhelpInfo)
FE_TEMPORARY_WINDOW(PLServWD, PLServInfo) FE_TEMPORARY_WINDOW(OthServSBarWD, OthServSBarInfo)
FE_TEMPORARY_FRAME(ServObjWD) FE_TEMPORARY_FRAME(TideWD) FE_TEMPORARY_FRAME(CurrentWD)
FE_TEMPORARY_FRAME(SetDateWD) FE_TEMPORARY_FRAME(hlpSetDateWD)

#undef FE_TEMPORARY_WINDOW
#undef FE_TEMPORARY_FRAME

// ---- What the start-up screens, the demo, the calibration and the key
// coding call in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_status_calls.h"


// Replaced by the chart mode and new-chart events (chart-mode issue). The
// chart type never asks, and the chart mode always fits.
KtxStatus fe_CheckChartType(FrontEndDBase*, int32_t* ask)
{
    *ask = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_GetChartModeStatus(FrontEndDBase*, int32_t* status)
{
    *status = 1;
    return KTX_SUCCESS;
}
KtxStatus fe_ChangeChartModeFlag(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SetChartModeStatus(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenSetChartModeWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseSetChartModeWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ProcessSetChartModeMovOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ProcessNewChartEvent(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the information windows issue (load-chart, satellites, range
// and over-zoom, trip data, key-lock windows and the window utilities).
KtxStatus wm_LDCHA_OpenNoSetup(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_MoveOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_SelectOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Close(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenSatellitesWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseSatellitesWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateSatellitesWindow(WD*, FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_OpenRangeOvzEasyViewWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RefreshRangeOvzEasyViewWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateOverZoomWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_ResetTripData(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wu_UpdateDistance(double, int32_t, int32_t, WD*, int32_t) { return KTX_SUCCESS; }
KtxStatus wu_DrawBadValue(WD*, int32_t) { return KTX_SUCCESS; }
KtxStatus KBLOCK_WinOpen(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus KBLOCK_WinClose(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }

// Replaced by the dialogs-and-alarms issue (alarms, modal warnings, LCD
// popup, setup): no warning is shown and no key is theirs.
KtxStatus fe_ProcessAlarmEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseAlarmWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_KeyCodingForModalWarning(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return FE_KEY_NOT_CONSUMED; }
KtxStatus fe_KeyCodingForExitWarning(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return FE_KEY_NOT_CONSUMED; }
KtxStatus fe_LCDSET_KeyProcess(const FeKeyEvent*, FeKeyInfo*, FrontEndDBase*, int32_t*) { return FE_KEY_NOT_CONSUMED; }

// Replaced by the chart-draw task (chart engine: chart-draw task issue).
KtxStatus drch_SetPublicChartAreaStatus(int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CloseAbbrvAndPortPopups(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the PLAN-and-NAV issue (plan and navigation windows, chart
// view, ship and plan cursors). The jump to NAV never takes place; ranges
// stay as they are.
KtxStatus fe_OpenCurrentPlanWindow(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CloseCurrentPlanWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdatePlanGenericWindow(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_OpenFirstNavWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateNavWindows(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_JumpToNavStatus(FrontEndDBase*, int32_t* jumped)
{
    *jumped = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_UpdateBearing(FrontEndDBase*, double, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_DisableCoordsWindows(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateShipCursor(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_ProcessCursorMovEvent(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the route, marker, goto, track and trip issues (navigation
// features). No marker may be placed and no service is listed.
KtxStatus fe_RouteManagement(FrontEndDBase*, int32_t, int32_t, uint32_t) { return KTX_SUCCESS; }
KtxStatus fe_CommunicateRouteEditToBackend(uint32_t, int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CheckNewWaypointPosition(void*, uint32_t, int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_PrepareForRouteEditAbort(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
uint32_t fe_GetEditedWaypoint(FrontEndDBase*) { return 0; }
KtxStatus fe_DisplayRubberBand(FrontEndDBase*, int32_t, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CheckInsertMark(FrontEndDBase*, int32_t* allowed)
{
    *allowed = 0;
    return KTX_SUCCESS;
}
KtxStatus fe_ProcessNewMarkerEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_EditMarkerChanged(FrontEndDBase*, const uint8_t*, int32_t* state)
{
    *state = 1;
    return KTX_SUCCESS;
}
int32_t fe_HomeMarkerChosen(FrontEndDBase*) { return 0; }
KtxStatus fe_OpenDialogGotoMenu(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GotoNearestSelectOptEvent(FrontEndDBase*, FeOptEvent*) { return KTX_SUCCESS; }
int32_t fe_GNFirstServiceOfKind(int32_t) { return -1; }
int32_t fe_GNServicesListed(FrontEndDBase*) { return 0; }
KtxStatus fe_CloseSpotWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ContinueTracking(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CalcsTripData(FrontEndDBase*) { return KTX_SUCCESS; }
// Until then the distance, bearing and time to go (packed hours, minutes
// and seconds; 0 when the speed is too low) come straight from the
// navigation maths, so that the chart view's auto zoom can tell a target
// within the hour.
KtxStatus fe_CalcsDistAndTimeToGo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, double speed,
                                  double* range, double* bearing, double* timeToGo)
{
    const NvMeterPos from = {fromX, fromY}, to = {toX, toY};
    NvRngBrg leg{};
    const KtxStatus result = nv_CalcRngBrg(&from, &to, 0.0, &leg);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *range = leg.range;
    *bearing = leg.bearing;
    NvTimeToGo time{};
    *timeToGo = nv_CalcTimeToGo(leg.range, speed, &time) == KTX_SUCCESS
                    ? time.hours * 10000.0 + time.minutes * 100.0 + time.seconds
                    : 0.0;
    return KTX_SUCCESS;
}

// Replaced by the place lists and the port services window (navigation
// features: service place lists and port services issues): no port.
char GPortName[64];
int32_t OldChartId = -1;
int32_t gp_getNumberOfPorts(int32_t) { return 0; }
KtxStatus gp_getPortCoordAtIndex(int32_t, int32_t, int32_t point[2])
{
    point[0] = point[1] = 0;
    return KTX_SUCCESS;
}
KtxStatus gp_getPortNameAtIndex(int32_t, int32_t, char* text)
{
    text[0] = '\0';
    return KTX_SUCCESS;
}
int32_t fe_Chk_PortIdx(int32_t, int32_t) { return 1; }
KtxStatus fe_PS_MoveRightSelectBar(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_PS_CancelSelectBar(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SetSubPortServices(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenServObjWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseServObjWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ClosePortServObjWin(FrontEndDBase*) { return KTX_SUCCESS; }
