// The front end's start-up: the record, the restored pages, languages,
// colours, every window and the first view, in their fixed order.
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_activitylog.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"

#include "backend/rtm.h"
#include "chart/cfa.h"
#include "chart/cha_load.h"
#include "chart/plot/pl_marks.h"
#include "chart/xp/xp_mlang.h"
#include "marine/bp.h"
#include "platform/handle_error.h"
#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "platform/sys_devices.h"
#include "platform/sys_display.h"
#include "ui/cl_lang.h"
#include "ui/graphics.h"
#include "ui/wn_api.h"

#include <cstring>

namespace {

// Brings the front end from a bare record to its first chart view. fe_TaskInitialize prepares the
// palette, flash and keypad, resets the record, restores the saved pages, and only then derives
// run-time state from the settings, builds the windows and opens the view. The stages share the
// FrontEndDBase record, above all its settings pointer, which resetRecord sets and the later
// stages read and correct in place. Results of the individual steps go to Handle_Error rather than
// back to the caller.
constexpr int32_t kRestoreAll = 15;          // route, markers, track and settings
// Equals BACKUP_TRACK_CYCLIC_ON in fe_hardware.h: it switches the cyclic track backup on and
// stores nothing at once.
constexpr int32_t kBackupTracking = 5;
constexpr int32_t kDetailMaps = 12;
constexpr double kRotationLimitOff = 0.5;
constexpr double kFirstRange = 0.125;
constexpr int32_t kLastLanguage = 10;
constexpr uint8_t kForcedByte148 = 4;
constexpr uint8_t kForcedByte3698 = 9;
constexpr int32_t kScreenAmplifierOn = 1;
constexpr int32_t kScreenAmplifierDisabled = 4;
constexpr int32_t kPointingMode = 2;

// Tracking states.
constexpr int32_t kTrackingWasOff = 1;
constexpr int32_t kTrackingWasOn = 2;
constexpr int32_t kTrackingOff = 3;
constexpr int32_t kTrackingPending = 4;
constexpr uint32_t kDriverError = 0x08000200u;

} // namespace

KtxStatus fe_InstallBitmapColours()
{
    const uint32_t colours[16] = {0x0000, 0x8000, __getgreen(), __getbrown(), 0x0010, 0x8010,
                                  __getcyan(), 0xBDF7, 0x8410, 0xE041, 0x0F45, 0xFFE0,
                                  0x001F, 0xEA1F, __getlightcyan(), 0xFFFF};
    return gf_SetBmpCorresponceTable(colours, 16);
}

namespace {

void resetRecord(FrontEndDBase* db)
{
    // Read once, so that the status time and both go-to-nearest times start from the same tick.
    const uint32_t now = KTX_Retrieve_Clock();
    db->status = db->previousStatus = FE_ST_VOID;
    db->statusTime = now;
    db->event = EV_NONE;
    db->photoList = pl_PhotoInfoArray;
    fe_InitSatellitesList(&db->satellites[0]);
    fe_InitSatellitesList(&db->satellites[1]);
    db->gotoNearestOrigin = 1;
    db->gnSearch.mode = FE_GN_NO_RESULT;
    db->gotoNearestTimes[0] = db->gotoNearestTimes[1] = now;
    Handle_Error(fe_InitializeKeyboardInfo(&db->keyInfo));
    // Points at the constant page itself, not at a copy: whatever the later stages write through
    // db->settings changes that page. restoreSettings, startWindows and startView rely on this
    // pointer being set.
    db->settings = KTXPage_ConstPageID;
    db->cursorDirection = 1;
    db->cursorStep = 1;
    db->zoomRequest = 1;
    db->routeEditPhase = db->previousRouteEditPhase = 1;
    db->spotSearchKind = 1;
    db->legPickTolerance = FE_LEG_PICK_TOLERANCE;
    db->previousWindowId = db->currentWindowId = 1;
    db->optEvent.dialogId = 1;
    db->navAlarm = FE_NAV_ALARM_NONE;
    db->navigationMode = 1;
    Handle_Error(fe_InitializeTrackVolatile(db));
    Handle_Error(fe_StatusBarInit(db));
    Handle_Error(fe_InitInputAndFixStatus(db));
    db->speedOverGround = db->courseOverGround = db->altitude = 0.0;
    db->gpsDate = db->gpsTime = db->hdop = db->pdop = db->vdop = 0.0;
    db->gpsTimeValid = db->altitudeValid = 0;
    // Only a first value; startView replaces it with the rounded range that cha_InitView reports.
    db->chartRange = kFirstRange;
}

void resetBluePages(FrontEndDBase* db)
{
    Handle_Error(bp_ResetBPTable(&db->portServicesContext));
    Handle_Error(bp_ResetBPTable(&db->tideCurrentContext));
    db->portServicesStatus = db->tideCurrentStatus = 1;
    db->portFlagSummary = db->portItemsSummary = 1;
    db->shuttleOffsetX = db->shuttleOffsetY = 0;
    db->chartOutlineRequest = db->chartOutlineShown = 0;
    db->displayMaps = 1;
    db->largestSiteRange = 1.0;
    Handle_Error(fe_SetAnchorActiveStatus(0));
    db->redrawRequestBits = 0;
    Handle_Error(tca_InitGraph());
    db->bluePagesLanguage = 1;
}

// The settings language byte; a value no table has (a damaged page) is
// taken as English.
uint8_t settingsLanguage(uint8_t* settings)
{
    // The replacement is written back into the page, so later readers of the byte see it too. 10
    // is kept, 11 becomes 0; the byte is unsigned, so no lower check is needed.
    if (settings[PC_LANGUAGE] > kLastLanguage) {
        settings[PC_LANGUAGE] = 0;
    }
    return settings[PC_LANGUAGE];
}

// Turns the restored page into run-time state, so it must run after bkm_FlashRestore. It also
// rewrites the page values that describe the previous session, such as a running trip or active
// tracking.
void restoreSettings(FrontEndDBase* db)
{
    uint8_t* pc = db->settings;
    int16_t markers = 0;
    // The count starts at 0, so if the call leaves it untouched the marker info is initialised
    // empty rather than rebuilt.
    Handle_Error(rtm_GetCountOfLine(KTXPage_RTMMarkerPageID, &markers));
    if (markers == 0) {
        fe_MarkerInfoInit(pc + PC_MARKER_INFO);
    } else {
        // The restored handles are looked up again from their positions.
        fe_MarkerInfoRebuild(pc + PC_MARKER_INFO);
    }
    pc_SetInt(pc, PC_TRIP_RUNNING, 0);

    const int32_t selection = pc_GetInt(pc, PC_CHART_DETAILS_SELECTION);
    const bool detailOn = pc_GetInt(pc, PC_CHART_DETAILS + 4 * kDetailMaps) == PCONST_ON;
    // 2 when the selection is 2, or when it is 1 and detail entry 12 is on; otherwise 1. Selection
    // 0, the first-boot default, gives 1 whatever the detail entry holds.
    db->displayMaps = selection == 2 || (selection == 1 && detailOn) ? 2 : 1;

    // Rotation switched off resets both the limit and its edit copy to 0.5, so the two stay equal;
    // otherwise the stored limits are kept.
    if (pc_GetInt(pc, PC_CHART_ROTATION) == PCONST_OFF) {
        pc_SetDouble(pc, PC_ROTATION_LIMIT, kRotationLimitOff);
        pc_SetDouble(pc, PC_ROTATION_LIMIT_EDIT, kRotationLimitOff);
    }
    const int32_t x = pc_GetInt(pc, PC_STARTUP_X), y = pc_GetInt(pc, PC_STARTUP_Y);
    // The cursor and the ship both start at the stored start-up position, in the metre coordinates
    // that fe_SUB_InitPointingDevice converts to degrees.
    Handle_Error(fe_SUB_InitPointingDevice(&db->cursor, x, y, kPointingMode));
    Handle_Error(fe_SUB_InitPointingDevice(&db->ship, x, y, kPointingMode));
    db->headingVector.state = 1;
    db->headingVector.lines[0] = FeHeadingLine{};
    db->headingVector.lines[1] = FeHeadingLine{};

    // Maps last session's state to a starting one: 1 becomes 3, and 2 becomes 4 with a request for
    // cyclic track backup. Other values stay as they are. The first-boot default of 1 thus becomes
    // 3 here.
    const int32_t tracking = pc_GetInt(pc, PC_TRACKING);
    if (tracking == kTrackingWasOff) {
        pc_SetInt(pc, PC_TRACKING, kTrackingOff);
    } else if (tracking == kTrackingWasOn) {
        pc_SetInt(pc, PC_TRACKING, kTrackingPending);
        Handle_Error(fd_FlashBackup(kBackupTracking));
    }
    Handle_Error(fe_InitializeTrack());

    fe_StartActivityLog(db);
    db->screenAmplifierState =
        pc_GetInt(pc, PC_SCREEN_AMPLIFIER) == PCONST_ON ? kScreenAmplifierOn : kScreenAmplifierDisabled;
}

void startWindows(FrontEndDBase* db)
{
    uint8_t* pc = db->settings;
    Handle_Error(WN_WinInit(nullptr, nullptr));
    // Fetched once after the range check, so the tables, the cl layer and the xp layer all get the
    // same valid language.
    const uint8_t language = settingsLanguage(pc);
    Handle_Error(fe_CreateAllTables(language));
    Handle_Error(cl_SetLanguage(language));
    Handle_Error(xp_SetLanguage(language));
    Handle_Error(fe_InitializeGraphicItems());

    // Both bytes overwrite whatever the restored page held, and this is done before the page is
    // passed on to the colour configuration. The values match the first-boot defaults in
    // fe_initpages.cpp.
    pc[PC_BYTE_148] = kForcedByte148;
    pc[PC_BYTE_3698] = kForcedByte3698;
    Handle_Error(COL_SetObjectsColorConfig(pc));
    Handle_Error(LCD_Initialize());
    Handle_Error(fe_InitRotContext());
    Handle_Error(fe_InitESGraph());
    Handle_Error(cfa_Init());
    Handle_Error(fe_PrintRevisionString());
}

void startView(FrontEndDBase* db)
{
    uint8_t* pc = db->settings;
    float range = 0.0f;
    // The view reports its range through the third argument; it is rounded before it is stored,
    // and rangeChanged is then set to mark the new value.
    Handle_Error(cha_InitView(fe_chartarea_width, fe_chartarea_height, &range));
    db->chartRange = fe_RoundActualRange(range);
    db->rangeChanged = 1;
    db->safetyContour = pc[PC_SAFETY_CONTOUR];
    Handle_Error(fe_ReverseOvzOldStatus(db, pc_GetInt(pc, PC_OVER_ZOOM)));
    db->oldEyesChange = 2;
    // One size value feeds both the chart area and the rotated-character variables, so the two are
    // set up for the same setting.
    const int32_t size = pc_GetInt(pc, PC_OLD_EYES);
    Handle_Error(fe_setChartAreaDim(size));
    Handle_Error(fe_UpdateRotCharVar(size));

    Handle_Error(fe_SetTideCurrentCyclicTime(KTX_Retrieve_Clock()));
    Handle_Error(psg_InitHTMLToolkit());
    Handle_Error(InitializeIIToolkit());
    Handle_Error(gp_resetPortInfo());
    const int opened = sys_Battery_Open();
    if (opened != 0) {
        // The driver's plain code is merged into a KtxStatus by OR: code 5 would be reported as
        // 0x08000205.
        Handle_Error(static_cast<KtxStatus>(opened) | kDriverError);
    }
}

} // namespace

// The order matters: resetRecord sets the settings pointer that every later stage but
// resetBluePages uses, and the restore must fill the pages before restoreSettings reads them. The
// return value is KTX_SUCCESS whatever the steps report, since their results go to Handle_Error.
KtxStatus fe_TaskInitialize(FrontEndDBase* db)
{
    Handle_Error(fe_InstallBitmapColours());
    Handle_Error(fd_HardwareInitialize());
    Handle_Error(fd_ConfigureKeyboard());
    resetRecord(db);
    resetBluePages(db);
    Handle_Error(bkm_FlashRestore(kRestoreAll));
    restoreSettings(db);
    startWindows(db);
    startView(db);
    return KTX_SUCCESS;
}

// Fills the device completely before returning the conversion's status, so a failed conversion
// still leaves every field written here set. Because geo starts zeroed, latitude and longitude are
// then 0 unless nv_MeterToDegr wrote something.
KtxStatus fe_SUB_InitPointingDevice(FePointingDevice* device, int32_t x, int32_t y, int32_t mode)
{
    device->x = x;
    device->y = y;
    const NvMeterPos meters{x, y};
    NvGeoPos geo{};
    const KtxStatus result = nv_MeterToDegr(&meters, &geo);
    device->latitude = geo.lat;
    device->longitude = geo.lon;
    device->pixelX = device->pixelY = 0;
    device->mode = mode;
    device->state = 1;
    device->directionY = 3;
    device->directionX = 5;
    device->lastWord = 1;
    return result;
}

KtxStatus fe_InitSatellitesList(FeSatelliteList* list)
{
    *list = FeSatelliteList{};
    return KTX_SUCCESS;
}

KtxStatus fe_SUB_InitGotoPortList(FeGotoPortList* list)
{
    list->count = 0;
    // -1 lies outside the valid indexes, so nothing is selected; 0 would mean the first entry.
    list->selection = -1;
    for (int32_t& word : list->words) {
        word = 0;
    }
    return KTX_SUCCESS;
}
