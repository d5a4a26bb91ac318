// Temporary definitions for the outdoor and marine programs: what the
// start-up calls in libraries not built yet. Each entry names what replaces
// it; the issue that builds the owner deletes the entry.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"
#include "platform/nv.h"

#include <cstdint>
#include <cstring>

// ---- What the front-end core calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "backend/rtm.h"
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "chart/ch2_view.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_task.h"
#include "platform/sys_devices.h"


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

// Replaced by the track issues (navigation features).
KtxStatus fe_DisableTrackRubberBand(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CheckTrackPresence(int32_t* empty)
{
    *empty = 1;
    return KTX_SUCCESS;
}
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

// ---- What the chart view's draw calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "chart/cdt_neighbours.h"

// Replaced by the track drawing (navigation features: tracks issue):
// nothing is drawn.
KtxStatus fe_DisplayTrack(FrontEndDBase*) { return KTX_SUCCESS; }

// ---- Calls up of the chart popups and the chart loading ----

#include "chart/chart_neighbours.h"

// ---- Calls up of the chart-draw task ----

#include "chart/plot/pl_point.h"

// Replaced by the 3D view's dataset list (3D terrain view issue): no
// dataset is listed, so no contour is drawn.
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
int32_t I3D_IsInDataset(double, double) { return 0; }
int32_t LookForValidDds(double, double, char*) { return -28; }
// ---- What the front end's start-up calls in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"
#include "ui/win_drawarea.h"
#include "ui/win_label.h"
#include "ui/win_textfield.h"
#include "ui/win_updfield.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"



// Replaced by the track management (navigation features: track issue).
KtxStatus fe_InitializeTrackVolatile(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_InitializeTrack() { return KTX_SUCCESS; }

// Replaced by the owner of the chart area's height (no module builds it
// yet): the chart area's height.
int32_t fe_chartarea_height = 512;

// Replaced by the elevation graph (information windows issue).
KtxStatus fe_InitESGraph() { return KTX_SUCCESS; }
KtxStatus fe_InitWinESGraph() { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Hide(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Show(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the tide and current windows and the port guide (the issues
// of subsystem 9).
KtxStatus tca_InitGraph() { return KTX_SUCCESS; }
KtxStatus tca_InitAllObjects() { return KTX_SUCCESS; }
KtxStatus psg_InitHTMLToolkit() { return KTX_SUCCESS; }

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
// text fields (of the given types), all at (0, 0) and of the window's size.
template <int TL, int LL, int DA, int UF, int TF, int W = 64, int H = 16>
struct StandIn {
    static constexpr int kWidth = W, kHeight = H;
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

StandIn<0, 0, 0, 0, 1> SetNameStandIn;

} // namespace

#define FE_TEMPORARY_WINDOW(frame, descriptor)                                                          \
    WD frame;                                                                                           \
    uint32_t frame##Pixels[1];                                                                          \
    const WinInitInfo descriptor = emptyWindow(frame##Pixels);
#define FE_TEMPORARY_FRAME(frame) WD frame;

WD SetNameWD;
const WinInitInfo SetNameInfo = SetNameStandIn.info();

// Replaced by the windows of the navigation features (markers, routes and
// tracks: the issues of subsystem 6).
FE_TEMPORARY_WINDOW(RouteSubMenuWD, RouteSubMenuInfo)
FE_TEMPORARY_WINDOW(RouteCurrentListWD, RouteCurrentListInfo)
FE_TEMPORARY_WINDOW(RouteCurrentHelpWD, RouteCurrentHelpInfo) FE_TEMPORARY_WINDOW(RouteOldListWD, RouteOldListInfo)
FE_TEMPORARY_WINDOW(RouteSpeedWD, RouteSpeedInfo) FE_TEMPORARY_WINDOW(RouteFuelWD, RouteFuelInfo)
FE_TEMPORARY_WINDOW(RouteSpeedFuelHelpWD, RouteSpeedFuelHelpInfo) FE_TEMPORARY_WINDOW(RouteSaveWD, RouteSaveInfo)
FE_TEMPORARY_WINDOW(RouteSaveHelpWD, RouteSaveHelpInfo) FE_TEMPORARY_WINDOW(TrackSubMenuWD, TrackSubMenuInfo) FE_TEMPORARY_WINDOW(TrackOldListWD, TrackOldListInfo)
FE_TEMPORARY_WINDOW(TrackSaveWD, TrackSaveInfo) FE_TEMPORARY_WINDOW(TrackSaveHelpWD, TrackSaveHelpInfo)
FE_TEMPORARY_WINDOW(StoreRecallWD, StoreRecallInfo)
FE_TEMPORARY_WINDOW(StRecallHlpWD, StRecallHlpInfo)
FE_TEMPORARY_WINDOW(TrackAutoSaveNameWD, TrackAutoSaveNameInfo)
FE_TEMPORARY_WINDOW(TrackGraphWD, TrackGraphInfo)

// Replaced by the information windows, instruments, activity log and setup
// (the issues of subsystem 8).
FE_TEMPORARY_WINDOW(Battery_Saving_WD, Battery_Saving_Info)
FE_TEMPORARY_WINDOW(Battery_Saving_HelpWD, Battery_Saving_HelpInfo)
FE_TEMPORARY_WINDOW(Battery_Icons_WD, Battery_Icons_Info) FE_TEMPORARY_WINDOW(Wait_WD, Wait_Info)
FE_TEMPORARY_WINDOW(Wait_HelpWD, Wait_HelpInfo) FE_TEMPORARY_WINDOW(KBLOCK_WD, KBLOCK_Info)
FE_TEMPORARY_WINDOW(LoDiChartWD, LoDiChartInfo) FE_TEMPORARY_WINDOW(LdChartHlpWD, LdChartHlpInfo)
FE_TEMPORARY_WINDOW(GInfoWD, GInfoInfo)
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
FE_TEMPORARY_WINDOW(DistanceUnitsWD, DistanceUnitsWinInitInfo)
FE_TEMPORARY_WINDOW(EasyViewRangeWD, EasyViewRangeInfo)
FE_TEMPORARY_WINDOW(SetAltitudeHelpWD, SetAltitudeHelpInfo) FE_TEMPORARY_WINDOW(CompassWD, CompassInfo)
FE_TEMPORARY_WINDOW(BarometerWD, BarometerWinInfo) FE_TEMPORARY_WINDOW(CompassCalibWD, CompassCalibInfo)
FE_TEMPORARY_WINDOW(SetupModeWD, SetupModeInfo)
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
FE_TEMPORARY_WINDOW(PSG3MenuWD, PSG3MenuInfo)
FE_TEMPORARY_WINDOW(PSG3PortWD, PSG3PortInfo) FE_TEMPORARY_WINDOW(ScrlBarWD, ScrlBarInfo)
FE_TEMPORARY_WINDOW(PSG3PortInfoWD, PSG3PortInfoInfo) FE_TEMPORARY_WINDOW(PSG3PilotIdx, PSG3PilotIdxInfo)
FE_TEMPORARY_WINDOW(PSG3PilotNxt, PSG3PilotNxtInfo) FE_TEMPORARY_WINDOW(PSG3PilotPrv, PSG3PilotPrvInfo)
FE_TEMPORARY_WINDOW(PSG3PilotGen, PSG3PilotGenInfo) FE_TEMPORARY_WINDOW(PSG3PilotMsg, PSG3PilotMsgInfo)
FE_TEMPORARY_WINDOW(PSG3PilotBook, PSG3PilotBookInfo) FE_TEMPORARY_WINDOW(PSG3PBScrl, PSG3PBScrlInfo)
FE_TEMPORARY_WINDOW(PsgDetalScrllWD, PsgDetalScrllInfo) FE_TEMPORARY_WINDOW(PsgDetalWD, PsgDetalInfo)
FE_TEMPORARY_WINDOW(PsgSrvTypeScrllWD, PsgSrvTypeScrllInfo) FE_TEMPORARY_WINDOW(PsgMCatBmpsWD, PsgMCatBmpsInfo)
FE_TEMPORARY_WINDOW(PsgMCatInfoWD, PsgMCatInfoInfo) FE_TEMPORARY_WINDOW(psgPhIdxsWN, psgPhIdxsInfo)
FE_TEMPORARY_WINDOW(psgPhotoWN, psgPhotoInfo) FE_TEMPORARY_WINDOW(psgPhhelpWN, psgPhhelpInfo)
FE_TEMPORARY_FRAME(TideWD) FE_TEMPORARY_FRAME(CurrentWD)
FE_TEMPORARY_FRAME(SetDateWD) FE_TEMPORARY_FRAME(hlpSetDateWD)

#undef FE_TEMPORARY_WINDOW
#undef FE_TEMPORARY_FRAME

// ---- What the start-up screens, the demo, the calibration and the key
// coding call in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_status_calls.h"


// Replaced by the information windows issue (load-chart, range and
// over-zoom, trip data, key-lock windows and the window utilities).
KtxStatus wm_LDCHA_OpenNoSetup(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_MoveOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_SelectOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Close(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus KBLOCK_WinOpen(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus KBLOCK_WinClose(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }



// ---- What the PLAN and NAV statuses and the fix status call in modules
// not built yet ----
// Each answers success and changes nothing.

#include "frontend/core/fe_navplan_calls.h"

// Replaced by the navigation and information windows (information windows
// issues of subsystem 8).
KtxStatus fe_OpenWinESGraph(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateWinESGraph(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus fe_CloseWinESGraph(FrontEndDBase*) { return KTX_SUCCESS; }
void fe_ES_SetShowFlag(int32_t) {}
KtxStatus wm_OpenGeneralInfo(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_UpdateGeneralInfo(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus wm_CloseGeneralInfo(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_UpdateRunway(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus wm_CloseRunway(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_UpdateAltitudeInfo(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus wm_CloseAltitudeInfo(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_UpdateCompassWindow(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus wm_CloseCompassWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_UpdateBarometerWindow(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus wm_CloseBarometerWindow(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_CloseTemp(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_ReOpenTemp(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the track issues (navigation features).
KtxStatus fe_ActivateTrackPending(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ContinueTracking(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the tide and current windows and the port guide (the issues
// of subsystem 9): the photo window opens none.
KtxStatus tca_ManageFix(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus tca_ManageNoFix() { return KTX_SUCCESS; }
KtxStatus tca_OpenSetDateWindow(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
KtxStatus tca_OpenFirstTideCurrentWindow(FrontEndDBase*, int32_t, int32_t* stayOut)
{
    *stayOut = 0;
    return KTX_SUCCESS;
}
KtxStatus psg_OpenRIDUDAMenu(FrontEndDBase*, FeOptEvent*) { return KTX_SUCCESS; }
KtxStatus psg_OpenPhotoInMode(FrontEndDBase*, FeOptEvent*, int32_t) { return KTX_SUCCESS; }

// ---- What the back-end data handlers and the trip data call in modules not
// built yet ----

#include "frontend/core/fe_bedata.h"
#include "frontend/features/fe_tripdata.h"

// Replaced by the elevation graph (information windows issue): the depth
// samples go nowhere.
KtxStatus fe_AddValESGraph(double) { return KTX_SUCCESS; }

// Replaced by the barometer window (instruments issue): the pressure log
// image is filled but nothing draws it.
namespace {
PressureGraphImage temporaryPressureGraph;
} // namespace
PressureGraphImage* fe_GetPressureGraphImage() { return &temporaryPressureGraph; }
void fe_ResetPressureGraphImage(PressureGraphImage* graph)
{
    *graph = PressureGraphImage{};
    graph->lastIndex = -1;
    for (int32_t& flag : graph->flags) {
        flag = FE_PRESSURE_NO_DATA;
    }
}

// ---- What the DIALOG status, the setup actions and the chart mode call in
// modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"


// Replaced by the tide and current windows (tides issue of subsystem 9).
KtxStatus tca_OperateOnTidePrediction(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus tca_ProcessDialogEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus tca_ProcessLeaveTideCurrentEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus tca_ProcessSetDateMoveOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus tca_ProcessSetDateSelectOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus tca_ProcessLeaveSetDateEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus tca_NewData(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the port guide and pilot book windows (the issues of subsystem 9).
KtxStatus psg_RIDUDAMenuMove(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_ProcessLeaveRIDUDAMenu(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_RIDUDAPortMoveOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_GotoRIDUDAPort(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_CloseRIDUDAMenu(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_PPhIdxsMoveEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_RIDUDAPilotMoveEvt(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_RIDUDAPilotMenuSelect(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_EventsOnServiceBmps(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_ProcessEventOnPhotoWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_ProcLeaveEvOnPhoto(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_GotoRIDUDAMainMenu(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_RIDUDAPilotBookMoveEvt(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_PilotIndexItemSelect(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_PilotIndexLeave(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_GotoSelectedHyperLink(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_PilotBookProcessLeaveEvt(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_EventsOnServiceTypes(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_CheckService(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_EventsOnDetail(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_GotoRIDUDASelectedService(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus psg_CloseDetail(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
int32_t psg_PreviousWindowId = 1;

// Replaced by the route, marker, track and log windows (navigation features: their windows issues).
KtxStatus fe_ClearOptOnRouteCurrenListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ClearOptOnRouteOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ClearOptOnTrackOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ClearOptOnLogOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateTrackGraph(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the information windows, setup and load-chart windows (the issues of subsystem 8).
KtxStatus wm_LDCHA_Open(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_Confirm(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_ProcessLeaveEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wm_LDCHA_GotoOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
int32_t wm_LDCHA_GetStatus() { return 0; }
void wm_LDCHA_SetStatus(int32_t) {}
void wm_LDCHA_SetAutoConfirm(int32_t) {}
KtxStatus fe_CloseLoadChartInfo(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus Battery_Saving_WinOpen(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus Battery_Saving_WinMenuMove(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus Battery_Saving_WinClose(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wait_MoveOptEvent(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus wait_WinClose(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_MoveOptOnSetAltitudeWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SelectOptOnSetAltitudeWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_LeaveOptOnSetAltitudeWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_SelectOptOnCompassCalibWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_LeaveOptOnCompassCalibWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_UpdateCompassCalibWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseSetupNavigationMainWin() { return KTX_SUCCESS; }
KtxStatus fe_HilightChartInfoOnSetupOthersWin() { return KTX_SUCCESS; }
KtxStatus wm_ResetStartDate(int32_t) { return KTX_SUCCESS; }
KtxStatus fe_ClearOptEventOnPortsWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ChangeNewPortsWin(FrontEndDBase*, int32_t) { return KTX_SUCCESS; }
int32_t fe_ES_GetShowFlag() { return 0; }

// ---- What the alarms, the modal warnings and the 3D view's callbacks call
// in modules not built yet ----
// Each answers success and changes nothing, except where said.

#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_alarm_calls.h"
#include "platform/ktx_queue.h"

// Replaced by the route, track, marker and log windows (navigation
// features: route windows, track management and windows, marker windows and
// log windows issues): a confirmed question does nothing more.
KtxStatus fe_CloseAllOnRouteSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DeleteTrack(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseAllOnTrackSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RecallOnRouteOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RecallOnTrackOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DeleteOnRouteOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DeleteOnTrackOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OverWriteAlarmOnRouteSaveWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OverWriteAlarmOnTrackSaveWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OverWriteAlarmOnLogSaveWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_DeleteOnLogOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ProcessLogDelete(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RecallOnLogOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenTrackAutoSaveNameWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoTrackAutoSaveNameWin(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the setup windows (information windows and setup issue): the
// setting conflicts consume their keys and change nothing.
KtxStatus fe_HandleChartRotation(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return KTX_SUCCESS; }
KtxStatus fe_HandleSafetyContOn(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return KTX_SUCCESS; }
KtxStatus fe_HandleAerialPhotosOnChartRotation(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return KTX_SUCCESS; }
KtxStatus fe_HandleAPOnSafetyContOn(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return KTX_SUCCESS; }
KtxStatus fe_HandleAPOnBothOn(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return KTX_SUCCESS; }
KtxStatus fe_HandleElevContoursOnChartRotation(const FeKeyEvent*, FrontEndDBase*, int32_t*) { return KTX_SUCCESS; }

// Replaced by the 3D terrain view (imagery and 3D terrain issue). No view
// is drawn: I3D_Start3D hands the front-end messages waiting when it starts
// to the event callback, as the view's loop would, and returns after them
// or when the callback ends the view.
namespace {
I3DEventCallback temporaryCallback = nullptr;
} // namespace
FrontEndDBase* g3D_FE_DB_Ptr = nullptr;
KtxStatus I3D_SetEventCallback(I3DEventCallback callback)
{
    temporaryCallback = callback;
    return KTX_SUCCESS;
}
KtxStatus I3D_LinkCameraToBoat() { return KTX_SUCCESS; }
KtxStatus I3D_SetCameraPose(double, double, double) { return KTX_SUCCESS; }
KtxStatus I3D_StopMoving() { return KTX_SUCCESS; }
KtxStatus NavWinActivate(int32_t) { return KTX_SUCCESS; }
KtxStatus I3D_Start3D()
{
    g3D_FE_DB_Ptr = fe_GetFrontendDB();
    uint32_t waiting = 0;
    for (int queue : {KTX_Q_ALARM, KTX_Q_KBD, KTX_Q_ANSWER, KTX_Q_MERGE}) {
        waiting += FEQ_GetNumberOfMessages(queue);
    }
    int queue = 0;
    KtxFeqBuffer message{};
    for (; temporaryCallback && waiting > 0 && Frontend_Queues_Receive(&queue, &message, 0) == KTX_SUCCESS;
         --waiting) {
        int32_t done = 0;
        if (temporaryCallback(queue, &message, &done) == FE_3D_END) {
            break;
        }
    }
    return KTX_SUCCESS;
}

// ---- What the live tide and current icons call in modules not built yet ----

#include "frontend/features/fe_tcicons.h"

// Replaced by the general information window (information windows issue):
// the record's UTC date and time, the date 0 for a year outside 01-69
// (the local time of the time reference setting is not applied).
KtxStatus wm_FETimeDate(FrontEndDBase* db, double* date, double* time)
{
    const int32_t year = static_cast<int32_t>(db->gpsDate) % 100;
    *date = year >= 1 && year <= 69 ? db->gpsDate : 0.0;
    *time = db->gpsTime;
    return KTX_SUCCESS;
}

// ---- What the route editing, the plan windows and the goto menu call in
// modules not built yet ----

#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_goto_windows.h"
#include "ui/cl_lang.h"

// Replaced by the tide and current windows (tides issue of subsystem 9):
// the tide module is not told the station the spot search selected.
KtxStatus tca_STATION_SetSiteQual(int32_t) { return KTX_SUCCESS; }
KtxStatus tca_STATION_SetSiteCode(int32_t) { return KTX_SUCCESS; }

// Replaced by the windows of the menu's branches (setup, port lists, route,
// marker, track and log windows, daily log, find, goto-UTM
// and range menus: their issues): each key does nothing.
#define FE_TEMPORARY_MENU_HANDLERS(W)                                                                             \
    KtxStatus fe_MoveOptOn##W##Win(FrontEndDBase*, FeOptEvent*) { return KTX_SUCCESS; }                           \
    KtxStatus fe_SelectOptOn##W##Win(FrontEndDBase*, FeOptEvent*) { return KTX_SUCCESS; }                         \
    KtxStatus fe_LeaveOptOn##W##Win(FrontEndDBase*, FeOptEvent*) { return KTX_SUCCESS; }
FE_TEMPORARY_MENU_HANDLERS(SetupMain) FE_TEMPORARY_MENU_HANDLERS(CarNavigMenuItem)
FE_TEMPORARY_MENU_HANDLERS(LVXSetupDisplayMain) FE_TEMPORARY_MENU_HANDLERS(SetupDisplayMain)
FE_TEMPORARY_MENU_HANDLERS(Setup_3D_DisplayMain) FE_TEMPORARY_MENU_HANDLERS(SetupNavigationMain)
FE_TEMPORARY_MENU_HANDLERS(SetupUnitsLangMain) FE_TEMPORARY_MENU_HANDLERS(SetupWindowsMain)
FE_TEMPORARY_MENU_HANDLERS(SetupOthersMain) FE_TEMPORARY_MENU_HANDLERS(LVXChartDetails)
FE_TEMPORARY_MENU_HANDLERS(DistanceUnits) FE_TEMPORARY_MENU_HANDLERS(SetupMode)
FE_TEMPORARY_MENU_HANDLERS(NewPorts) FE_TEMPORARY_MENU_HANDLERS(PortNames)
FE_TEMPORARY_MENU_HANDLERS(RouteSubMenu)
FE_TEMPORARY_MENU_HANDLERS(RouteCurrentList) FE_TEMPORARY_MENU_HANDLERS(RouteOldList)
FE_TEMPORARY_MENU_HANDLERS(RouteSave) FE_TEMPORARY_MENU_HANDLERS(RouteSpeed) FE_TEMPORARY_MENU_HANDLERS(RouteFuel)



FE_TEMPORARY_MENU_HANDLERS(TrackSubMenu) FE_TEMPORARY_MENU_HANDLERS(TrackOldList)
FE_TEMPORARY_MENU_HANDLERS(TrackSave) FE_TEMPORARY_MENU_HANDLERS(TrackAutoSaveName)
FE_TEMPORARY_MENU_HANDLERS(TrackGraph)
FE_TEMPORARY_MENU_HANDLERS(LogMenu) FE_TEMPORARY_MENU_HANDLERS(LogSave) FE_TEMPORARY_MENU_HANDLERS(LogOldList)
FE_TEMPORARY_MENU_HANDLERS(LogSubMenu) FE_TEMPORARY_MENU_HANDLERS(FindMenu) FE_TEMPORARY_MENU_HANDLERS(GotoUTM)
FE_TEMPORARY_MENU_HANDLERS(RangeMenu)
#undef FE_TEMPORARY_MENU_HANDLERS

// ---- What the main menu and the goto and delete confirmation call in
// modules not built yet ----
// Each answers success and changes nothing.

#include "frontend/info/fe_menu_calls.h"

// Replaced by the route windows (route legs list and saved routes issue).
KtxStatus fe_OpenRouteCurrentListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseRouteCurrentListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GotoSelectedWP(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RecallSelectedRoute(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the track windows (the track graph and saved tracks: the
// tracks and saved files issue).
KtxStatus fe_OpenTrackGraphWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseTrackGraphWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RecallSelectedTrack(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the setup windows (setup issue).
KtxStatus fe_OpenSetupMainWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseSetupMainWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoSetupMainWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_PrintUnitStingOnSetupUnitsLangMainWin(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the log menus (tracks and saved files issue).
KtxStatus fe_OpenLogMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseLogMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoLogMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_RecallOldLog(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the find menu (finding places issue).
KtxStatus fe_OpenFindMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseFindMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoFindMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }

// ---- What the route and track menus open in modules not built yet ----

#include "frontend/features/fe_markermenu.h"

// Replaced by the route sub-menu and the saved routes (route windows issue):
// the menu's rows open and enter nothing.
KtxStatus fe_OpenRouteSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseRouteSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoRouteSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenRouteOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseRouteOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoRouteOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the track recording, the track sub-menu and the saved tracks
// (tracks and saved files issue): the rows open and enter nothing and the
// tracking row does not start a recording.
KtxStatus fe_OpenTrackSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseTrackSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoTrackSubMenuWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_OpenTrackOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_CloseTrackOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_GetIntoTrackOldListWin(FrontEndDBase*) { return KTX_SUCCESS; }
KtxStatus fe_ToggleTracking(FrontEndDBase*) { return KTX_SUCCESS; }

