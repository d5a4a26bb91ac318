// The ski and hiking editions' window set: the frames of the start-up's
// last building step and chain 1 (alone in this file, so that another
// edition's set takes its place at the link).
#include "frontend/core/fe_windowset.h"

#include <iterator>

namespace {

// Supplies two window lists as plain data, with no code that runs here. The first pairs each
// window with its creation record and a flag that tells how far start-up takes it, and it is
// published with a count. The second is a bare chain of window pointers ended by a null. Both keep
// the names other files link to, so a replacement set must define the same symbols.
constexpr int32_t kCreated = FE_WINDOW_CREATED;
constexpr int32_t kInitOnly = FE_WINDOW_INIT_ONLY;

} // namespace

// Each row must pair a window with its own creation record, since the compiler accepts any record
// of the right type. The init-only rows are exceptions within the list, so a new row needs a
// deliberate choice of flag.
const FeWindowEntry fe_ServiceWindows[] = {
    {&PSG3MenuWD, &PSG3MenuInfo, kCreated}, {&PSG3PortWD, &PSG3PortInfo, kInitOnly},
    {&ScrlBarWD, &ScrlBarInfo, kCreated}, {&PSG3PortInfoWD, &PSG3PortInfoInfo, kCreated},
    {&PSG3PilotIdx, &PSG3PilotIdxInfo, kCreated}, {&PSG3PilotNxt, &PSG3PilotNxtInfo, kCreated},
    {&PSG3PilotPrv, &PSG3PilotPrvInfo, kCreated}, {&PSG3PilotGen, &PSG3PilotGenInfo, kCreated},
    {&PSG3PilotMsg, &PSG3PilotMsgInfo, kCreated}, {&PSG3PilotBook, &PSG3PilotBookInfo, kInitOnly},
    {&PSG3PBScrl, &PSG3PBScrlInfo, kCreated}, {&PsgDetalScrllWD, &PsgDetalScrllInfo, kCreated},
    {&PsgDetalWD, &PsgDetalInfo, kInitOnly}, {&PsgSrvTypeScrllWD, &PsgSrvTypeScrllInfo, kCreated},
    {&PsgMCatBmpsWD, &PsgMCatBmpsInfo, kCreated}, {&PsgMCatInfoWD, &PsgMCatInfoInfo, kInitOnly},
    {&psgPhIdxsWN, &psgPhIdxsInfo, kCreated}, {&psgPhotoWN, &psgPhotoInfo, kInitOnly},
    {&psgPhhelpWN, &psgPhhelpInfo, kCreated}, {&PLServWD, &PLServInfo, kInitOnly},
    {&OthServSBarWD, &OthServSBarInfo, kCreated}, {&GotoDelConfWD, &GotoDelConfInfo, kCreated},
    {&SetAltitudeHelpWD, &SetAltitudeHelpInfo, kCreated}, {&CompassWD, &CompassInfo, kCreated},
    {&BarometerWD, &BarometerWinInfo, kCreated}, {&CompassCalibWD, &CompassCalibInfo, kCreated},
    {&DailyLogWD, &DailyLogInfo, kCreated}, {&SetupModeWD, &SetupModeInfo, kCreated},
    {&SetupModePreviewWD, &SetupModePreviewInfo, kCreated},
    {&LVXSetupDisplayMainWD, &LVXSetupDisplayMainWinInitInfo, kCreated}, {&LogMenuWD, &LogMenuInfo, kCreated},
    {&LogSaveWD, &LogSaveInfo, kCreated}, {&LogOldListWD, &LogOldListInfo, kCreated},
    {&LogSubMenuWD, &LogSubMenuInfo, kCreated}, {&TrackAutoSaveNameWD, &TrackAutoSaveNameInfo, kCreated},
    {&TrackGraphWD, &TrackGraphInfo, kCreated}, {&LVXChartDetailsWD, &LVXChartDetailsWinInitInfo, kCreated},
    {&FindMenuWD, &FindMenuWinInitInfo, kCreated}, {&RangeMenuWD, &RangeMenuWinInitInfo, kCreated},
    {&GotoUTMWD, &GotoUTMInfo, kCreated}, {&HlpGotoUTMObjWD, &HlpGotoUTMObjInfo, kCreated},
};
// Taken from the array itself, so adding or removing a row keeps the count right without another
// edit.
const int32_t fe_ServiceWindowCount = static_cast<int32_t>(std::size(fe_ServiceWindows));

// No length is published for this chain, so the closing nullptr is the only mark of its end and
// new windows go in front of it. The windows listed here do not appear in the table above. The
// pointers are const but the windows are not, so code walking the chain can still change them.
WD* const fe_WindowChain1[] = {&CalibDataWD, &ServObjWD, &SetChartModeWD, &ESGraphWD, &GotoWptWD,
                               &MarkerCurrentListWD, &RouteCurrentListWD, &Setup_3D_DisplayMainWD, &SatellitesWD,
                               &SetupNavigationMainWD, &StoreRecallWD, &SetupUnitsLangMainWD, &SetupWindowsMainWD,
                               &WarningWD, &Battery_Saving_WD, &CurrentWD, &LATInfoWD, &TideWD, nullptr};
