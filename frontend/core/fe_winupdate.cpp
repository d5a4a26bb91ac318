// The windows shown over the chart (by data-window kind and by dialog), the
// dialogs moved out of the way of a layout change, and the updates of the
// fix mode, speed, distance and calibration mark in the information windows.
#include "frontend/core/fe_windows.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status_edition.h"

#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>

namespace {

// Data-window kinds.
constexpr int32_t kKindShipCursor = 2;
constexpr int32_t kKindHelpWp = 4;
constexpr int32_t kKindInsertWp = 5;
constexpr int32_t kKindHelpWp2 = 6;
constexpr int32_t kKindNavGeneric = 9;
constexpr int32_t kKindNavWpt = 12;
constexpr int32_t kKindGraph = 15;
constexpr int32_t kKindSatellites = 16;
constexpr int32_t kKindLatInfo = 18;
constexpr int32_t kKindGotoNearest = 23;
constexpr int32_t kKindCalibration = 24;
constexpr int32_t kKindWindWpt = 26;
constexpr int32_t kKindWindAltitude = 27;

// Spotted items shown with the port help line.
constexpr int32_t kSpotPort = 7;
constexpr int32_t kSpotCurrent = 9;
constexpr int32_t kStationTide = 5;

// Dialogs.
constexpr int32_t kNoDialog = 1;
constexpr int32_t kDialogGotoNearest = 7;
constexpr int32_t kDialogGotoIcons = 9;
constexpr int32_t kDialogGotoWpt = 10;
constexpr int32_t kDialogNewMarker = 22;
constexpr int32_t kDialogEditMarker = 23;
constexpr int32_t kDialogTide = 41;
constexpr int32_t kDialogCurrent = 42;
constexpr int32_t kDialogSetDate = 43;
constexpr int32_t kDialogChartMode = 49;
constexpr int32_t kDialogLoadChart = 50;

constexpr int32_t kDistanceChanged = 0x2;

// Language codes of the fix mode and the units; text codes of the distance units.
constexpr int32_t kSearching = 15;
constexpr int32_t kPoorCoverage = 17;
constexpr int32_t kFix2D = 68;
constexpr int32_t kFix2DDiff = 69;
constexpr int32_t kFix3D = 70;
constexpr int32_t kFix3DDiff = 71;
constexpr int32_t kFixOk = 83;
constexpr int32_t kFixDiff = 181;
constexpr int32_t kKnots = 65;
constexpr int32_t kKmh = 66;
constexpr int32_t kMph = 67;
constexpr int32_t kCodeNM = 16;
constexpr int32_t kCodeKm = 17;
constexpr int32_t kCodeMi = 18;

// Calibration mark.
constexpr uint16_t kMarkTransparent = 0x8410;
constexpr int32_t kMarkFrame = 22;
constexpr int32_t kMarkBitmap = 2;
constexpr int32_t kMarkPosition = 5;

bool inRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// Copies the row into a caller's list of three places, so a cell row may have no more than three
// entries. Returns how many were written.
int32_t cells(const FdCellRow& row, WD** out)
{
    std::copy_n(row.cells, row.count, out);
    return row.count;
}

// The data windows of a kind, up to three.
int32_t dataWindows(const FrontEndDBase* db, WD** out)
{
    // Writes from out[0] on and returns the count. Places past it are not touched, so the caller
    // hands in a list of nulls. A kind without a case, such as kKindSatellites, has no data
    // windows.
    switch (db->currentWindowId) {
    case kKindShipCursor:
        out[0] = &ManShipCurWD;
        // Spotted kinds 7 to 9 add the port help line: kind 8 gives two windows, kind 6 only
        // ManShipCurWD.
        if (inRange(db->spottedItemKind, kSpotPort, kSpotCurrent)) {
            out[1] = &HlpPortWD;
            return 2;
        }
        return 1;
    case kKindHelpWp:
    case kKindHelpWp2:
        out[0] = &HelpWpWD;
        return 1;
    case kKindInsertWp:
        out[0] = &HelpInsertWpWD;
        return 1;
    case kKindNavGeneric:
        return cells(fd_GenericNavCells, out);
    case kKindNavWpt:
        out[0] = &VmgSogWD, out[1] = &WindWptWD, out[2] = &WindendWD;
        return 3;
    case kKindGraph:
        out[0] = &ESGraphWD, out[1] = &ESLastValWD, out[2] = &WaterTempWD;
        return 3;
    case kKindCalibration:
        out[0] = &CalibDataWD;
        return 1;
    case kKindWindWpt:
        out[0] = &VmgSogWD, out[1] = &WindWptWD, out[2] = &WindAltitWD;
        return 3;
    case kKindWindAltitude:
        return cells(fd_AltitudeCourseCells, out);
    default:
        return 0;
    }
}

// The room a kind needs in a caller's list.
int32_t roomOf(int32_t kind)
{
    // The room depends on the kind alone, not on what shows at the moment: the ship cursor asks
    // for two places even without the port help line. A kind added to dataWindows needs its
    // largest count here, or fill would drop windows from a shorter list.
    switch (kind) {
    case kKindNavGeneric:
    case kKindNavWpt:
    case kKindGraph:
    case kKindWindWpt:
    case kKindWindAltitude:
        return 3;
    case kKindShipCursor:
        return 2;
    case kKindHelpWp:
    case kKindHelpWp2:
    case kKindInsertWp:
    case kKindCalibration:
        return 1;
    default:
        return 0;
    }
}

// Refuses a null list even when no room is needed. Otherwise it writes the whole list: with count
// 5 and two windows, places 0 and 1 get them and 2 to 4 become null, so nothing from an earlier
// call stays behind.
KtxStatus fill(WD** list, int32_t count, WD* const* windows, int32_t n, int32_t room)
{
    if (!list || count < room) {
        return FE_ERR_LIST_SHORT;
    }
    for (int32_t i = 0; i < count; ++i) {
        list[i] = i < n ? windows[i] : nullptr;
    }
    return KTX_SUCCESS;
}

bool showsDataWindows(int32_t dialog)
{
    return inRange(dialog, 3, 8) || dialog == kDialogNewMarker || dialog == kDialogEditMarker ||
           inRange(dialog, kDialogTide, kDialogSetDate) || dialog == kDialogChartMode ||
           dialog == kDialogLoadChart || inRange(dialog, 102, 104) || dialog == 106;
}

bool movesStoreRecall(int32_t dialog) { return inRange(dialog, 28, 30); }

// Dialog 34 lies between the two ranges and belongs to neither, so its windows are not moved.
bool movesRecallHelp(int32_t dialog) { return inRange(dialog, 31, 33) || inRange(dialog, 35, 37); }

// The dialog's option word (set with the dialog): 1 keeps the tide or
// current window of the set-date dialog where it is.
bool setDateMovesStation(const FrontEndDBase* db) { return db->optEvent.itemKind != 1; }

// Whatever is not a tide station counts as a current station. Closing and reopening both ask here,
// so selectedStationKind has to stay the same in between.
WD* stationWindow(const FrontEndDBase* db) { return db->selectedStationKind == kStationTide ? &TideWD : &CurrentWD; }

// The dialogs fd_CloseDialogOverMovableWin has a branch for. The two must agree: a dialog closed
// there but absent here would be reported as kNoDialog and not opened again.
bool inTable(int32_t dialog)
{
    return dialog == kDialogGotoNearest || dialog == kDialogNewMarker || dialog == kDialogEditMarker ||
           movesStoreRecall(dialog) || movesRecallHelp(dialog) || inRange(dialog, kDialogTide, kDialogSetDate) ||
           dialog == kDialogChartMode || dialog == kDialogLoadChart;
}

// Calls the steps from left to right and skips the rest after a fatal result. The answer is that
// of the last step called, so a nonfatal result of an earlier step is lost.
template <typename... Steps>
KtxStatus run(Steps... steps)
{
    KtxStatus result = KTX_SUCCESS;
    ((result = ktx_IsFatal(result) ? result : steps()), ...);
    return result;
}

KtxStatus closeWin(WD* window) { return fe_WD_CloseWin(window, -1, -1); }

} // namespace

KtxStatus fd_CurrDataWindowWidget(FrontEndDBase* db, WD** list, int32_t count)
{
    WD* windows[3] = {};
    const int32_t n = dataWindows(db, windows);
    return fill(list, count, windows, n, roomOf(db->currentWindowId));
}

KtxStatus fd_GetWidgetOnDialog(FrontEndDBase* db, WD** list, int32_t count)
{
    const int32_t dialog = db->optEvent.dialogId;
    // Dialog 7 goes this way, for example. Dialogs 9 and 10 bring their own windows below, and
    // other numbers leave n at 0, which clears the caller's list.
    if (showsDataWindows(dialog)) {
        return fd_CurrDataWindowWidget(db, list, count);
    }
    WD* windows[2] = {};
    int32_t n = 0;
    if (dialog == kDialogGotoIcons) {
        windows[0] = &GotoNearObjWD, windows[1] = &GNHelpObjWD, n = 2;
    } else if (dialog == kDialogGotoWpt) {
        windows[0] = &GotoWptWD, n = 1;
    }
    return fill(list, count, windows, n, n);
}

KtxStatus fd_CloseDialogOverMovableWin(FrontEndDBase* db, int32_t* dialog, int32_t* flag)
{
    // The id goes out before anything is closed and is what fd_OpenDialogOverMovableWin needs to
    // bring the same windows back. A dialog with nothing to move gives kNoDialog, for which the
    // opening does nothing.
    const int32_t id = db->optEvent.dialogId;
    *dialog = inTable(id) ? id : kNoDialog;
    *flag = 0;
    if (id == kDialogGotoNearest) {
        return run([db] { return fe_CloseGotoNearestWindow(db); }, [] { return closeWin(&LabGotoNearWD); });
    }
    if (id == kDialogNewMarker || id == kDialogEditMarker) {
        return run([] { return closeWin(&MarkerWD); }, [] { return closeWin(&HelpSetMarkWinWD); });
    }
    if (movesStoreRecall(id)) {
        return run([] { return closeWin(&StoreRecallWD); }, [] { return closeWin(&SetNameWD); });
    }
    if (movesRecallHelp(id)) {
        return closeWin(&StRecallHlpWD);
    }
    switch (id) {
    case kDialogTide:
        return closeWin(&TideWD);
    case kDialogCurrent:
        return closeWin(&CurrentWD);
    case kDialogSetDate:
        // With option word 1 the set-date window and its help stay too, not just the station's
        // window. The opening asks the same question, so the word must not change between the two
        // calls.
        if (!setDateMovesStation(db)) {
            return KTX_SUCCESS;
        }
        return run([db] { return closeWin(stationWindow(db)); }, [] { return closeWin(&SetDateWD); },
                   [] { return closeWin(&hlpSetDateWD); });
    case kDialogChartMode:
        return closeWin(&SetChartModeWD);
    case kDialogLoadChart:
        return wm_LDCHA_Hide(db);
    default:
        return KTX_SUCCESS;
    }
}

// Counterpart of fd_CloseDialogOverMovableWin: it goes by the id handed in, while the option word
// and the station kind are read from db again. Numbers without a branch, kNoDialog among them,
// succeed without opening anything.
KtxStatus fd_OpenDialogOverMovableWin(FrontEndDBase* db, int32_t dialog, int32_t)
{
    if (dialog == kDialogGotoNearest) {
        return run([db] { return fe_OpenGotoNearWindows(db); }, [db] { return fe_OpenNameServiceWD(db); });
    }
    if (dialog == kDialogNewMarker || dialog == kDialogEditMarker) {
        return fe_OpenMarkerWindow(db);
    }
    if (movesStoreRecall(dialog)) {
        return run([] { return fe_WD_OpenWin(&StoreRecallWD, 0, 0); }, [] { return fe_WD_OpenWin(&SetNameWD, 50, 130); });
    }
    if (movesRecallHelp(dialog)) {
        return fe_WD_OpenWin(&StRecallHlpWD, 0, 0);
    }
    switch (dialog) {
    case kDialogTide:
        return fe_WD_OpenWin(&TideWD, 0, 0);
    case kDialogCurrent:
        return fe_WD_OpenWin(&CurrentWD, 0, 0);
    case kDialogSetDate:
        if (!setDateMovesStation(db)) {
            return KTX_SUCCESS;
        }
        return run([db] { return fe_WD_OpenWin(stationWindow(db), 0, 0); },
                   [] { return fe_WD_OpenWin(&SetDateWD, 35, 145); },
                   [] { return fe_WD_OpenWin(&hlpSetDateWD, 35, 108); });
    case kDialogChartMode:
        return fe_WD_OpenWin(&SetChartModeWD, 0, 0);
    case kDialogLoadChart:
        return wm_LDCHA_Show(db);
    default:
        return KTX_SUCCESS;
    }
}

// ---- Information windows ----

KtxStatus fd_RefreshFixMode(FrontEndDBase* db)
{
    auto show = [](int32_t code) { return WN_LLSetLangCode(&SatellitesWD, 5, code, &scrfull); };
    // Only FE_FIX_OK goes on to the receiver's quality and dimension. The other branches return
    // with newFixQuality and newFixDimension as they are, so news that came in meanwhile is still
    // used once the fix is good.
    switch (db->fixStatus) {
    case FE_FIX_INITIAL:
    case FE_FIX_REGAINED:
    case FE_FIX_BAD:
    case FE_FIX_NONE:
        return show(kSearching);
    case FE_FIX_OK_NO_TIME:
        return show(kPoorCoverage);
    case FE_FIX_OK:
        break;
    default:
        return KTX_SUCCESS;
    }
    const char quality = db->gpsQuality;
    const char dimension = db->fixMode;
    const bool qualityKnown = quality != '\0';
    const bool dimensionKnown = dimension != '\0';
    // Quality '3' gives the plain kFixOk for either dimension. An unexpected character gives 0,
    // which leaves the label as it was.
    auto byQuality = [quality](int32_t first, int32_t second) {
        return quality == '1' ? first : quality == '2' ? second : quality == '3' ? kFixOk : 0;
    };
    int32_t code = 0;
    // Both values are new: dimension '3' with quality '2' gives 71, dimension '2' with quality '1'
    // gives 68. The flags go down even when the pair has no code.
    if (db->newFixQuality && db->newFixDimension) {
        code = dimension == '2' ? byQuality(kFix2D, kFix2DDiff) : dimension == '3' ? byQuality(kFix3D, kFix3DDiff) : 0;
        db->newFixQuality = db->newFixDimension = 0;
    } else if (db->newFixDimension) {
        // With a known quality, a new dimension alone shows nothing and its flag stays up, so that
        // the next new quality finds both flags set and picks the combined text. The branch below
        // does the same with the roles exchanged.
        if (!qualityKnown) {
            code = dimension == '2' ? kFix2D : dimension == '3' ? kFix3D : 0;
            db->newFixDimension = 0;
        }
    } else if (db->newFixQuality) {
        if (!dimensionKnown) {
            code = quality == '2' ? kFixDiff : quality == '1' || quality == '3' ? kFixOk : 0;
            db->newFixQuality = 0;
        }
    } else if (!qualityKnown && !dimensionKnown) {
        code = kFixOk;
    }
    return code ? show(code) : KTX_SUCCESS;
}

// Force 1 shows the speed whether it changed or not. speedChanged goes down even when neither
// window is up, so a window opened later needs force 1 to get a value.
KtxStatus fd_UpdateSOG(FrontEndDBase* db, int32_t force)
{
    if (force != 1 && !db->speedChanged) {
        return KTX_SUCCESS;
    }
    db->speedChanged = 0;
    double speed = db->speedOverGround;
    int32_t unit = kKnots;
    // A knot is one nautical mile an hour, so the distance conversions serve for speed as well.
    // Settings other than 2 and 3 leave knots.
    switch (pc_GetInt(db->settings, PC_SPEED_UNIT)) {
    case 2:
        speed = nv_NMilesTMiles(speed, 0);
        unit = kMph;
        break;
    case 3:
        speed = nv_NMilesKilometers(speed, 0);
        unit = kKmh;
        break;
    default:
        break;
    }
    KtxStatus result = KTX_SUCCESS;
    if (db->currentWindowId == kKindSatellites) {
        // The satellite window accepts a fix without time, LATInfoWD below does not. The last
        // argument is 1 when the speed is not valid.
        const bool valid = db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME;
        result = fe_WD_UpdateValAndUnit(&SatellitesWD, speed, 3, unit, 3, WK_LANG_LABEL, valid ? 0 : 1);
    } else if (db->currentWindowId == kKindLatInfo) {
        const bool valid = db->fixStatus == FE_FIX_OK;
        result = fe_WD_UpdateValAndUnit(&LATInfoWD, speed, 3, unit, 7, WK_LANG_LABEL, valid ? 0 : 1);
    }
    // A value shown as bad is an ordinary outcome here, so the caller gets plain success.
    return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result;
}

KtxStatus fd_UpdateDistance(FrontEndDBase* db, double distance, int32_t force)
{
    if (force != 1 && !(db->changeFlags & kDistanceChanged)) {
        return KTX_SUCCESS;
    }
    db->changeFlags &= ~kDistanceChanged;
    int32_t unit = 0;
    // Units 1 and 2 both show nautical miles, the unit the distance comes in. These are text
    // codes, passed with WK_TEXT_LABEL, where the speed uses language codes.
    switch (fe_GetCurrentDistUnit(db)) {
    case 1:
    case 2:
        unit = kCodeNM;
        break;
    case 3:
        distance = nv_NMilesTMiles(distance, 0);
        unit = kCodeMi;
        break;
    case 4:
        distance = nv_NMilesKilometers(distance, 0);
        unit = kCodeKm;
        break;
    default:
        return FE_ERR_DISTANCE_UNIT;
    }
    KtxStatus result = KTX_SUCCESS;
    if (db->currentWindowId == kKindGotoNearest) {
        result = fe_WD_UpdateValAndUnit(&GotoNearObjWD, distance, 0, unit, 2, WK_TEXT_LABEL, 0);
    } else if (db->currentWindowId == kKindCalibration) {
        result = fe_WD_UpdateValAndUnit(&CalibDataWD, distance, 0, unit, 0, WK_TEXT_LABEL, 0);
    }
    // The go-to-waypoint window hangs on the dialog, not on the window kind, so it can need the
    // value in addition to the window above.
    if (!ktx_IsFatal(result) && db->optEvent.dialogId == kDialogGotoWpt) {
        result = fe_WD_UpdateValAndUnit(&GotoWptWD, distance, 0, unit, 2, WK_TEXT_LABEL, 0);
    }
    return result;
}

// Draws the frame bitmap first and the mark bitmap over it at the same place, so the order of the
// steps counts. Transparency is on for both drawings, and the second colour, which tells whether
// calibration is on, is set before the mark.
KtxStatus fd_RefreshCalibId(FrontEndDBase* db)
{
    WinTransparency on{1, kMarkTransparent};
    WinColorInput second{1, pc_GetInt(db->settings, PC_CALIBRATION) == PCONST_ON ? Col_16[2] : Col_16[3]};
    KtxStatus result = run([&on] { return WN_DASetTransparency(&SatellitesWD, 1, &on); },
                           [] { return WN_DASetGMode(&SatellitesWD, 1, GR_MODE_REPLACE, &scrfull); },
                           [] {
                               DaBitmap frame{kMarkFrame, 0, 1, 1};
                               return WN_DADrawBitmap(&SatellitesWD, 1, kMarkPosition, kMarkPosition, &frame,
                                                      &scrfull);
                           },
                           [&second] { return WN_DASetColor(&SatellitesWD, 1, &second, &scrfull); },
                           [] {
                               DaBitmap mark{kMarkBitmap, 0, 1, 1};
                               return WN_DADrawBitmap(&SatellitesWD, 1, kMarkPosition, kMarkPosition, &mark,
                                                      &scrfull);
                           });
    // A fatal step leaves calibMarkPending up, so the mark stays asked for.
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinTransparency off{0, kMarkTransparent};
    result = WN_DASetTransparency(&SatellitesWD, 1, &off);
    db->calibMarkPending = 0;
    return result;
}

KtxStatus fd_DrawLandMainWarningWin(WD* window)
{
    constexpr int32_t kEmpty = 99;
    constexpr int32_t kFirstLine = 192;
    KtxStatus result = KTX_SUCCESS;
    for (int32_t label = 1; label <= 12 && !ktx_IsFatal(result); ++label) {
        // Labels 3 to 10 get codes 192 to 199, so label 5 gets 194. Labels 1, 2, 11 and 12 are
        // emptied.
        const int32_t code = label >= 3 && label <= 10 ? kFirstLine + label - 3 : kEmpty;
        result = WN_LLSetLangCode(window, label, code, &scrfull);
    }
    return result;
}
