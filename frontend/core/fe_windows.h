// Every window frame of the outdoor program with its static descriptor,
// built once at start-up and linked into the chains of frames that share a
// screen area; the window helpers and the updates of the information
// windows over the chart.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// The screen.
constexpr int32_t FE_SCREEN_WIDTH = 240;
constexpr int32_t FE_SCREEN_HEIGHT = 320;

// A list of windows too short for the data-window kind or the dialog.
constexpr KtxStatus FE_ERR_LIST_SHORT = 0x0400000Fu;
// A distance unit the windows do not know.
constexpr KtxStatus FE_ERR_DISTANCE_UNIT = 0x04000012u;
// A bad value shown in a field.
constexpr KtxStatus FE_BAD_VALUE_SHOWN = 0x10000401u;

// Edition data: the program line of the start-up warning (a language code),
// the file whose bytes 32-45 are the revision text, and the running
// program's row of the program-mode window (0 marine, 1 ski, 2 hiking).
extern const int32_t fe_ProgramLineCode;
extern const char* const fe_RevisionFile;
extern const int32_t fe_OwnProgramRow;

// The key pictures of the start-up warning's prompts (PAGE, GOTO): two 4-bit
// images in a bitmap table of their own, drawn at start-up.
constexpr int32_t FE_KEY_PICTURE_TABLE = 44;
constexpr int32_t FE_KEY_PICTURE_X = 78;
constexpr int32_t FE_KEY_PICTURE_WIDTH = 26;
constexpr int32_t FE_KEY_PICTURE_HEIGHT = 15;
KtxStatus fe_InstallKeyPictures();

// The frames and descriptors, X(frame, descriptor), in no particular order.
// The windows of the front-end core are defined in fe_windesc.cpp; those of
// later modules where those modules are built.
#define FE_ALL_WINDOWS(X)                                                                               \
    X(Battery_Saving_WD, Battery_Saving_Info) X(Battery_Saving_HelpWD, Battery_Saving_HelpInfo)         \
    X(Battery_Icons_WD, Battery_Icons_Info) X(Wait_WD, Wait_Info) X(Wait_HelpWD, Wait_HelpInfo)         \
    X(KBLOCK_WD, KBLOCK_Info) X(DemoWD, DemoInfo) X(FixStatusBarWD, FixStatusBarInfo)                   \
    X(ShutDownWD, ShutDownWinInitInfo) X(SetChartModeWD, SetChartModeInfo) X(WarningWD, WarningInfo)           \
    X(LoDiChartWD, LoDiChartInfo) X(LdChartHlpWD, LdChartHlpInfo) X(SatellitesWD, SatellitesInfo)       \
    X(GInfoWD, GInfoInfo) X(LATInfoWD, LATInfoInfo) X(MainMenuWD, MainMenuInfo)                         \
    X(NewPortsWD, NewPortsInfo) X(PortNamesWD, PortNamesInfo) X(SetupMainWD, SetupMainInfo)             \
    X(SetupMainHelpWD, SetupMainHelpInfo) X(CarNavigMenuItemWD, CarNavigMenuItemInfo)                   \
    X(SetupDisplayPreviewWD, SetupDisplayPreviewInfo)                                                   \
    X(Setup_3D_DisplayPreviewWD, Setup_3D_DisplayPreviewWinInitInfo)                                    \
    X(SetupNavigationPreviewWD, SetupNavigationPreviewInfo)                                             \
    X(SetupUnitsLangPreviewWD, SetupUnitsLangPreviewInfo)                                               \
    X(SetupWindowsPreviewWD, SetupWindowsPreviewInfo) X(SetupOthersPreviewWD, SetupOthersPreviewInfo)   \
    X(Setup_3D_DisplayMainWD, Setup_3D_DisplayMainWinInitInfo)                                          \
    X(SetupNavigationMainWD, SetupNavigationMainInfo) X(SetupUnitsLangMainWD, SetupUnitsLangMainInfo)   \
    X(SetupWindowsMainWD, SetupWindowsMainInfo) X(SetupWindowsBmpWD, SetupWindowsBmpInfo)               \
    X(SetupOthersMainWD, SetupOthersMainInfo) X(SetupHelpMainWD, SetupHelpMainInfo)                     \
    X(LoadChartHelpWD, LoadChartHelpInfo) X(ChartInfoWD, ChartInfoInfo)                                 \
    X(DistanceUnitsWD, DistanceUnitsWinInitInfo) X(RouteMenuWD, RouteMenuInfo)                          \
    X(RouteSubMenuWD, RouteSubMenuInfo) X(RouteCurrentListWD, RouteCurrentListInfo)                     \
    X(RouteCurrentHelpWD, RouteCurrentHelpInfo) X(RouteOldListWD, RouteOldListInfo)                     \
    X(RouteSpeedWD, RouteSpeedInfo) X(RouteFuelWD, RouteFuelInfo) X(RouteSpeedFuelWD, RouteSpeedFuelInfo) \
    X(RouteSpeedFuelHelpWD, RouteSpeedFuelHelpInfo) X(RouteSaveWD, RouteSaveInfo)                       \
    X(RouteSaveHelpWD, RouteSaveHelpInfo) X(MarkerMenuWD, MarkerMenuInfo)                               \
    X(MarkerSubMenuWD, MarkerSubMenuInfo) X(MarkersUsedAvailableWD, MarkersUsedAvailableInfo)           \
    X(MarkerCurrentListWD, MarkerCurrentListInfo) X(MarkerCurrentHelpWD, MarkerCurrentHelpInfo)         \
    X(MarkerOldListWD, MarkerOldListInfo) X(MarkerSaveAllWD, MarkerSaveAllInfo)                         \
    X(MarkerSaveAllHelpWD, MarkerSaveAllHelpInfo) X(TrackMenuWD, TrackMenuInfo)                         \
    X(TrackSubMenuWD, TrackSubMenuInfo) X(TrackOldListWD, TrackOldListInfo) X(TrackSaveWD, TrackSaveInfo) \
    X(TrackSaveHelpWD, TrackSaveHelpInfo) X(RTMOldListHelpWD, RTMOldListHelpInfo)                       \
    X(OverZoomWD, OverZoomInfo) X(EasyViewRangeWD, EasyViewRangeInfo) X(RangeWD, RangeInfo)             \
    X(StoreRecallWD, StoreRecallInfo) X(SetNameWD, SetNameInfo) X(StRecallHlpWD, StRecallHlpInfo)       \
    X(DynamicTCSpotWD, DynamicTCSpotInfo) X(NavaidRoadWD, NavaidRoadInfo) X(MessageWD, MessageInfo)     \
    X(LatitudeWD, LatitudeInfo) X(LongitudeWD, LongitudeInfo) X(CalibDataWD, CalibDataInfo)             \
    X(HelpWpWD, HelpWpInfo) X(HelpInsertWpWD, HelpInsertWpInfo) X(HelpDelMoveWpWD, HelpDelMoveWpInfo)   \
    X(MarkSpotWD, MarkSpotInfo) X(MarkerWD, MarkerWinInfo) X(HelpSetMarkWinWD, HelpSetmarkWinInfo)      \
    X(HlpPortWD, HlpPortInfo) X(GotoNearObjWD, GotoNearObjInfo) X(GNHelpObjWD, GNHelpObjInfo)           \
    X(LocTimeWD, LocTimeInfo) X(SetZoomWD, SetZoomInfo) X(SetGpsWD, SetGpsInfo)                         \
    X(GotoLatLonObjWD, GotoLatLonObjInfo) X(HlpGotoLatLonObjWD, HlpGotoLatLonObjInfo)                   \
    X(BackLightWD, BackLightInfo) X(BackLightBarWD, BackLightBarInfo) X(PSG3MenuWD, PSG3MenuInfo)       \
    X(PSG3PortWD, PSG3PortInfo) X(ScrlBarWD, ScrlBarInfo) X(PSG3PortInfoWD, PSG3PortInfoInfo)           \
    X(PSG3PilotIdx, PSG3PilotIdxInfo) X(PSG3PilotNxt, PSG3PilotNxtInfo) X(PSG3PilotPrv, PSG3PilotPrvInfo) \
    X(PSG3PilotGen, PSG3PilotGenInfo) X(PSG3PilotMsg, PSG3PilotMsgInfo)                                 \
    X(PSG3PilotBook, PSG3PilotBookInfo) X(PSG3PBScrl, PSG3PBScrlInfo)                                   \
    X(PsgDetalScrllWD, PsgDetalScrllInfo) X(PsgDetalWD, PsgDetalInfo)                                   \
    X(PsgSrvTypeScrllWD, PsgSrvTypeScrllInfo) X(PsgMCatBmpsWD, PsgMCatBmpsInfo)                         \
    X(PsgMCatInfoWD, PsgMCatInfoInfo) X(psgPhIdxsWN, psgPhIdxsInfo) X(psgPhotoWN, psgPhotoInfo)         \
    X(psgPhhelpWN, psgPhhelpInfo) X(PLServWD, PLServInfo) X(OthServSBarWD, OthServSBarInfo)             \
    X(GotoDelConfWD, GotoDelConfInfo) X(SetAltitudeHelpWD, SetAltitudeHelpInfo)                         \
    X(CompassWD, CompassInfo) X(BarometerWD, BarometerWinInfo) X(CompassCalibWD, CompassCalibInfo)      \
    X(DailyLogWD, DailyLogInfo) X(SetupModeWD, SetupModeInfo) X(SetupModePreviewWD, SetupModePreviewInfo) \
    X(LVXSetupDisplayMainWD, LVXSetupDisplayMainWinInitInfo) X(LogMenuWD, LogMenuInfo)                  \
    X(LogSaveWD, LogSaveInfo) X(LogOldListWD, LogOldListInfo) X(LogSubMenuWD, LogSubMenuInfo)           \
    X(TrackAutoSaveNameWD, TrackAutoSaveNameInfo) X(TrackGraphWD, TrackGraphInfo)                       \
    X(LVXChartDetailsWD, LVXChartDetailsWinInitInfo) X(FindMenuWD, FindMenuWinInitInfo)                 \
    X(RangeMenuWD, RangeMenuWinInitInfo) X(GotoUTMWD, GotoUTMInfo) X(HlpGotoUTMObjWD, HlpGotoUTMObjInfo) \
    X(LabGotoNearWD, LabGotoNearInfo) X(GotoWptWD, GotoWptInfo) X(ManShipCurWD, ManShipCurInfo)

// Frames built by other modules' builders (the depth/temperature graph,
// the tide and current windows, the navigation data windows) that the
// chains and the window lists name.
#define FE_OTHER_FRAMES(X)                                                                              \
    X(ServObjWD) X(ESGraphWD) X(ESLastValWD) X(WaterTempWD) X(TideWD) X(CurrentWD) X(SetDateWD)         \
    X(hlpSetDateWD) X(VmgSogWD) X(WindAltitWD) X(WindtimeWD) X(WindWptWD) X(WindendWD)

#define FE_DECLARE_WINDOW(frame, info) extern WD frame; extern const WinInitInfo info;
#define FE_DECLARE_FRAME(frame) extern WD frame;
FE_ALL_WINDOWS(FE_DECLARE_WINDOW)
FE_OTHER_FRAMES(FE_DECLARE_FRAME)
#undef FE_DECLARE_WINDOW
#undef FE_DECLARE_FRAME

// One entry of the start-up build: the frame, its descriptor, and whether
// it is created with its graphics control (else initialised only).
struct FeWindowEntry {
    WD* frame;
    const WinInitInfo* info;
    int32_t created;
};
// The entries of the builder's steps, in their order.
extern const FeWindowEntry fe_MainWindows[];
extern const int32_t fe_MainWindowCount;
extern const FeWindowEntry fe_DialogWindows[];
extern const int32_t fe_DialogWindowCount;
extern const FeWindowEntry fe_ServiceWindows[];
extern const int32_t fe_ServiceWindowCount;
// The chains, each a null-ended list of frames; chain 7 is a ring.
constexpr int FE_CHAINS = 10;
extern WD* const* const fe_WindowChains[FE_CHAINS];
// The descriptor a frame was built from, null for a frame not built here.
const WinInitInfo* fe_WindowDescriptor(const WD* frame);

// ---- Building ----
// Puts count widgets of a kind into a descriptor (nothing for count 0).
void fe_DescribeWidgets(WinInitInfo* info, int32_t kind, int32_t count, const void* init, Widget* widgets,
                        void* controls);
KtxStatus fe_InitializeGraphicItems();
KtxStatus fe_InitGC(GrContext* context, int32_t width, int32_t height, uint32_t* pixels);
KtxStatus fd_InitAllGraphicsContext();
KtxStatus fd_AttachAllGraphicsContext();
KtxStatus fe_SUB_AttachAllGraphicsContext();
KtxStatus fe_SUB_DrawAllObjects();

// ---- Window helpers ----
KtxStatus fe_RefreshWindow(WD* window);
KtxStatus fe_WD_OpenWin(WD* window, int32_t x, int32_t y);
KtxStatus fe_WD_CloseWin(WD* window, int32_t x, int32_t y);
KtxStatus fe_WD_UpdateValAndUnit(WD* window, double value, int32_t field, int32_t unitCode, int32_t unitLabel,
                                 int32_t labelKind, int32_t bad);

// ---- Windows over the chart ----
KtxStatus fd_CurrDataWindowWidget(FrontEndDBase* db, WD** list, int32_t count);
KtxStatus fd_GetWidgetOnDialog(FrontEndDBase* db, WD** list, int32_t count);
KtxStatus fd_CloseDialogOverMovableWin(FrontEndDBase* db, int32_t* dialog, int32_t* flag);
KtxStatus fd_OpenDialogOverMovableWin(FrontEndDBase* db, int32_t dialog, int32_t flag);

// ---- Information window updates ----
KtxStatus fd_RefreshFixMode(FrontEndDBase* db);
KtxStatus fd_UpdateSOG(FrontEndDBase* db, int32_t force);
KtxStatus fd_UpdateDistance(FrontEndDBase* db, double distance, int32_t force);
KtxStatus fd_RefreshCalibId(FrontEndDBase* db);
KtxStatus fd_DrawLandMainWarningWin(WD* window);
