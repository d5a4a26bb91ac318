/*
 * Supplies the functions the chart view drawing calls, so tests can steer them and see what was
 * called. They share one global record: most drawing calls append a name to it through
 * RecordNeighbourCall, while the others hand back a value the test put there or keep the argument
 * they were given. Settings go into the record's byte page through SetSetting and come out through
 * the pc_Get readers, which use the same offsets and word order. ResetCdtNeighbours has to run
 * before a drawing, because it ties the front end's settings pointer to that page.
 */
#include "chart/tests/cdt_neighbours.h"

#include "ui/ui_neighbours.h"

#include <cstring>

CdtNeighbours cdtNeighbours;

RotInfoRecord RotInfo;
GrContext ChRotAreaGC;
GrRotContext ChRotContext;
uint8_t KTXPage_RTMRoutePageID[984];

namespace {

CdtNeighbours& n() { return cdtNeighbours; }

// Reports success whatever the name, so a neighbour built on it cannot play a failing call.
KtxStatus called(const std::string& name)
{
    RecordNeighbourCall(name);
    return KTX_SUCCESS;
}

} // namespace

void RecordNeighbourCall(const std::string& name)
{
    // The name goes in before the hook runs, so a hook finds its own call as the last entry.
    n().calls.push_back(name);
    // Calling an empty std::function throws, and the hook is empty after each reset.
    if (n().onCall) {
        n().onCall(name);
    }
}

void ResetCdtNeighbours(FrontEndDBase* db)
{
    // This also drops onCall, so a test installs its hook after the reset.
    cdtNeighbours = CdtNeighbours{};
    db->settings = cdtNeighbours.settings;
    // These lists and RotInfo live outside the record, so the assignment above does not reach
    // them.
    feTideInfoList.count = 0;
    feCurrInfoList.count = 0;
    RotInfo = RotInfoRecord{};
}

// Four bytes are written, so the offset may be at most 4032: PC_ELEVATION_CONTOURS ends exactly at
// the page's 4036 bytes.
void SetSetting(size_t offset, int32_t value) { std::memcpy(n().settings + offset, &value, sizeof value); }

// Stores the high word first, each word in the machine's own byte order. For 1.0 that is
// 0x3FF00000 at offset and 0 at offset + 4, as pc_GetDouble expects.
void SetSettingDouble(size_t offset, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t high = static_cast<uint32_t>(bits >> 32), low = static_cast<uint32_t>(bits);
    std::memcpy(n().settings + offset, &high, 4);
    std::memcpy(n().settings + offset + 4, &low, 4);
}

// The outdoor settings page's offsets of the fields the request reads.
extern const size_t PC_ROTATION_LIMIT = 3676;
// A const at namespace scope is private to its file by default; extern lets other files link to
// these.
extern const size_t PC_DISPLAY_MODE = 3708;
extern const size_t PC_OLD_EYES = 3712;
extern const size_t PC_PRESENTATION = 3716;
extern const size_t PC_SOUNDINGS = 3720;
extern const size_t PC_LIGHT_SECTORS = 3724;
extern const size_t PC_DEPTH_CONTOUR = 3728;
// Only one byte after PC_DEPTH_CONTOUR, so a SetSetting at 3728 fills 3728 to 3731 and overwrites
// this field too.
extern const size_t PC_SAFETY_CONTOUR = 3729;
extern const size_t PC_SEA_COLOR = 3744;
extern const size_t PC_MAP_CONTOUR_COLOR = 3750;
extern const size_t PC_PHOTO_OVERLAY = 3844;
extern const size_t PC_CHART_DETAILS_SELECTION = 3848;
extern const size_t PC_CHART_DETAILS = 3852;
extern const size_t PC_LIGHT_SECTOR_DETAIL = 4028;
extern const size_t PC_ELEVATION_CONTOURS = 4032;

int32_t pc_GetInt(const uint8_t* page, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, page + offset, sizeof value);
    return value;
}

// After SetSetting stores 0x12345, a little-endian machine reads 0x2345 here.
uint16_t pc_GetU16(const uint8_t* page, size_t offset)
{
    uint16_t value = 0;
    std::memcpy(&value, page + offset, sizeof value);
    return value;
}

double pc_GetDouble(const uint8_t* page, size_t offset)
{
    uint32_t high = 0, low = 0;
    std::memcpy(&high, page + offset, 4);
    std::memcpy(&low, page + offset + 4, 4);
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
    const uint64_t bits = uint64_t{high} << 32 | low;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void REDRAW_SetPending() { n().pending = 1; }
void REDRAW_SetFinished() { n().pending = 0; }
int32_t REDRAW_IsPending() { return n().pending; }
// Keeps the history beside the latest phase, so a test can check phases passed through on the way.
void REDRAW_SetStatus(int32_t phase)
{
    n().status = phase;
    n().statuses.push_back(phase);
}
int32_t REDRAW_GetStatus() { return n().status; }
int32_t REDRAW_GetCursorMoving() { return n().cursorMoving; }
void REDRAW_SetLockRefreshFlag(int32_t flag) { n().refreshLocked = flag; }
int32_t REDRAW_IsRefreshLocked() { return n().refreshLocked; }
void fe_SetMergeRequired(int32_t flag) { n().mergeRequired = flag; }

KtxStatus fe_EventCoding(int source, KtxFeqBuffer* message, FrontEndDBase*, int32_t)
{
    // The event travels in the low bits of the status. Sources other than 2 never touch the
    // message.
    const int32_t event = source == 2 ? message->body[0] : EV_NONE;
    return KTX_SUCCESS | static_cast<uint32_t>(event);
}

KtxStatus fe_DemoSuspend(int32_t* event, FrontEndDBase*)
{
    *event = n().demoCode;
    return called("demo check");
}

int32_t KQ_IsZoomKeyReleased() { return n().zoomReleased; }

// The sum does not carry into the date: time 80000 with offset 10000 gives 90000 on the same date.
double fe_TD_CalcLocalTimeAndDate(double date, double time, double offset, double* outDate, double* outTime)
{
    *outDate = date;
    *outTime = time + offset;
    return *outDate;
}

KtxStatus fe_SetTideCurrentCyclicTime(uint32_t clock)
{
    n().cyclicTime = clock;
    return KTX_SUCCESS;
}

KtxStatus fe_ManageVectorialData(WinPosition* points, int32_t count, int32_t)
{
    // Points of successive calls run together in one list until the next reset.
    n().outlinePoints.insert(n().outlinePoints.end(), points, points + count);
    return KTX_SUCCESS;
}

KtxStatus fe_PlaceNorthArrow(FrontEndDBase*) { return called("arrow"); }
KtxStatus fe_RefreshChartLayoutWin(Screen*) { return called("refresh"); }
uint16_t COL_ComposeXoredColors(uint32_t a, uint32_t b) { return static_cast<uint16_t>(a ^ b); }
KtxStatus Display_Dynamic_T_C(FrontEndDBase*) { return called("stations"); }

KtxStatus fe_CancelShipCursor(FrontEndDBase*) { return called("cancel ship"); }
KtxStatus fe_PlaceShipCursor(FrontEndDBase*) { return called("place ship"); }
KtxStatus fe_CalcsShipPosition(FePointingDevice*, int32_t* inside)
{
    *inside = n().shipInside;
    return KTX_SUCCESS;
}
KtxStatus fe_CreateManualCursor(FrontEndDBase*) { return called("create cursor"); }
KtxStatus fe_PlaceManualCursor(FrontEndDBase*) { return called("place cursor"); }
KtxStatus fe_DisableManualCursor(FrontEndDBase*) { return called("cancel cursor"); }
// Leaves no entry in calls; the same goes for fe_CalcsShipPosition.
KtxStatus fe_SUB_DrawCursor(FrontEndDBase*, int32_t* drawn)
{
    *drawn = n().cursorShown;
    return KTX_SUCCESS;
}
KtxStatus fe_EnableCoordsWindows(FrontEndDBase*) { return called("coordinates"); }
KtxStatus fe_JumpToNavStatus(FrontEndDBase*, int32_t* jumped)
{
    *jumped = n().jumped;
    return called("to nav");
}
KtxStatus fe_ActivatePlanGenericWindow(FrontEndDBase*) { return called("plan window"); }

KtxStatus fe_DrawRoute(FrontEndDBase*, int32_t) { return called("route"); }
KtxStatus fe_DrawEditingConnections(FrontEndDBase*) { return called("connections"); }
KtxStatus fe_DrawTemporaryRoute(FrontEndDBase*, int32_t index)
{
    // Set before the call is recorded, so the hook already sees the new index.
    n().temporaryRouteIndex = index;
    return called("temporary route");
}
KtxStatus fe_RedrawMarkers(FrontEndDBase*) { return called("markers"); }
KtxStatus fe_DisplayTrack(FrontEndDBase*) { return called("track"); }
KtxStatus fe_SearchingForItems(FrontEndDBase*) { return called("item search"); }
KtxStatus fe_ProcessRouteEditAbort(FrontEndDBase*) { return called("edit abort"); }

KtxStatus rtm_SHPH_GetSequentialIndex(void*, uint32_t handle, int16_t* index)
{
    *index = static_cast<int16_t>(handle + 1);
    return KTX_SUCCESS;
}
