// The marine edition's window set: the display setup initialised only and
// linked between the store/recall and the units pages, the chart details
// with light sectors, and no find or range menu.
#include "frontend/core/fe_windowset.h"
#include "frontend/info/fe_displaysetup.h"

#include <iterator>

namespace {

constexpr int32_t kCreated = FE_WINDOW_CREATED;
constexpr int32_t kInitOnly = FE_WINDOW_INIT_ONLY;

} // namespace

// Each entry pairs a window with its descriptor and says whether it is created or only
// initialised; 7 of the 39 are only initialised. The entries take addresses and do not read the
// descriptors, so the table does not depend on descriptors in other files having been initialised
// before it.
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
    {&SetupDisplayMainWD, &SetupDisplayMainWinInitInfo, kInitOnly}, {&LogMenuWD, &LogMenuInfo, kCreated},
    {&LogSaveWD, &LogSaveInfo, kCreated}, {&LogOldListWD, &LogOldListInfo, kCreated},
    {&LogSubMenuWD, &LogSubMenuInfo, kCreated}, {&TrackAutoSaveNameWD, &TrackAutoSaveNameInfo, kCreated},
    {&TrackGraphWD, &TrackGraphInfo, kCreated}, {&ChartDetailsWD, &ChartDetailsWinInitInfo, kCreated},
    {&GotoUTMWD, &GotoUTMInfo, kCreated}, {&HlpGotoUTMObjWD, &HlpGotoUTMObjInfo, kCreated},
};
// Taken from the table itself, so an added or removed entry needs no second change. It has to stay
// below the table, whose length is known only once its initialiser is complete.
const int32_t fe_ServiceWindowCount = static_cast<int32_t>(std::size(fe_ServiceWindows));

// The order of this array is the order of the chain, and the null pointer marks its end because no
// count goes with it; a new window has to go before it. SetupDisplayMainWD is the one window that
// is also in the table above, where it is only initialised. The pointers are constant but the
// windows they point to are not.
WD* const fe_WindowChain1[] = {&CalibDataWD, &ServObjWD, &SetChartModeWD, &ESGraphWD, &GotoWptWD,
                               &MarkerCurrentListWD, &RouteCurrentListWD, &Setup_3D_DisplayMainWD, &SatellitesWD,
                               &SetupNavigationMainWD, &StoreRecallWD, &SetupDisplayMainWD, &SetupUnitsLangMainWD,
                               &SetupWindowsMainWD, &WarningWD, &Battery_Saving_WD, &CurrentWD, &LATInfoWD, &TideWD,
                               nullptr};
