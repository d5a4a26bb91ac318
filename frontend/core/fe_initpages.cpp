// First-boot contents of the ski and hiking editions' settings page.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstring>

namespace {


// Trip data: the 16-bit word at 186 of the page.
constexpr size_t kTripWord = 186;

// A value for a 32-bit field, written with pc_SetInt; the offset counts bytes from the start of
// the page, not words.
struct IntDefault {
    size_t offset;
    int32_t value;
};

// Fields in no table keep the zero from the page's clearing, so a row with value 0 only makes that
// default explicit. Some values are starting points that start-up converts: PC_TRACKING 1 is
// turned into 3 by restoreSettings.
const IntDefault kIntDefaults[] = {
    {PC_STARTUP_X, 1141227}, {PC_STARTUP_Y, 5416633}, {44, 2}, {48, 2}, {PC_NAMES, 2}, {56, 2},
    {PC_ROAD_NAMES, 2}, {PC_CITY_NAMES, 2}, {68, 1}, {72, 2}, {PC_SCREEN_AMPLIFIER, 2}, {PC_SHOW_MAPS, 1},
    {PC_OVER_ZOOM, 1}, {88, 1}, {PC_TIME_REFERENCE, 1}, {PC_MAGVAR_SWITCHED, 1}, {PC_MAGVAR, 1},
    {PC_TRACKING, 1}, {PC_TRACK_AUTOSAVE, 0}, {PC_DISTANCE_UNIT_A, 1}, {PC_DISTANCE_UNIT_B, 4},
    {PC_DISTANCE_UNIT, 4}, {PC_DEPTH_UNIT, 1}, {PC_FUEL_UNIT, 1}, {PC_SPEED_UNIT, 1}, {PC_DEPTH_SYSTEM, 2},
    {PC_AUTO_ACTIVITY_LOG, 0}, {552, 1}, {556, 0}, {560, 1}, {564, 0}, {PC_CALIBRATION, 1},
    {PC_ROUTE_COPY_KIND, 1}, {PC_ROUTE_COPY_TARGET, 0}, {PC_ROUTE_COPY_COUNT, 0}, {PC_CHART_ROTATION, 1},
    {PC_GPS_MODE, 2}, {PC_DISPLAY_MODE, 3}, {PC_OLD_EYES, 1}, {PC_PRESENTATION, 2}, {PC_SOUNDINGS, 2},
    {PC_LIGHT_SECTORS, 3}, {PC_ITEM_TO_COLOR, 0}, {PC_ROAD_NAVIGATION, 1}, {3776, 1}, {PC_BATTERY_SAVING, 2},
    {PC_BATTERY_OPTION1, 1}, {PC_BATTERY_OPTION2, 2}, {PC_BATTERY_ICON_WORD, 0}, {PC_3D_WINDOW, 1},
    {3832, 2}, {3836, 2}, {3840, 2}, {PC_PHOTO_OVERLAY, 2}, {PC_CHART_DETAILS_SELECTION, 0},
    {PC_SATELLITE_WINDOW, 1}, {3984, 2}, {3988, 1}, {3992, 1}, {PC_TRIP_WINDOW, 1}, {4000, 1}, {4004, 1},
    {4008, 1}, {PC_OWN_SHIP_ICON, 2}, {4016, 1}, {PC_LIGHT_SECTOR_DETAIL, 3}, {PC_ELEVATION_CONTOURS, 0},
};

// Kept apart from the integers because these fields are single bytes with close neighbours: a
// four-byte write at 3730 would cover 3730 to 3733 and so wipe the byte at 3732.
struct ByteDefault {
    size_t offset;
    uint8_t value;
};

// The first two values are also forced by startWindows at each start, so a change to either has to
// be made in both places.
const ByteDefault kByteDefaults[] = {
    {PC_BYTE_148, 4}, {PC_BYTE_3698, 9}, {PC_DEPTH_CONTOUR, 10}, {PC_SAFETY_CONTOUR, 5}, {3730, 1},
    {PC_DEPTH_CONTOUR_POSITION, 2}, {3732, 1}, {PC_SAFETY_POSITION, 2},
};

struct DoubleDefault {
    size_t offset;
    double value;
};

// The two rotation limits start at 0.5, the same value restoreSettings writes when chart rotation
// is off.
const DoubleDefault kDoubleDefaults[] = {
    {PC_MAG_VARIATION, 0.0}, {PC_ROUTE_SPEED, 0.0}, {PC_FUEL_PER_HOUR, 0.0}, {PC_TIME_OFFSET, 0.0},
    {PC_CALIB_LATITUDE, 0.0}, {PC_CALIB_LONGITUDE, 0.0}, {PC_ROTATION_LIMIT, 0.5},
    {PC_ROTATION_LIMIT_EDIT, 0.5}, {PC_BATTERY_TIME2, 60.0}, {PC_BATTERY_TIME1, 30.0}, {PC_DOUBLE_4020, 0.9},
};

} // namespace

// Builds the page in layers: zeros first, then the three tables, then the blocks with initialisers
// of their own. The caller must supply at least PCONST_SIZE bytes, and whatever the page held
// before is lost.
void fe_SetConstPageDefaults(uint8_t* page)
{
    // Must come first, since it would erase any default written before it; it also gives every
    // field not set below its value of 0.
    std::memset(page, 0, PCONST_SIZE);
    for (const IntDefault& d : kIntDefaults) {
        pc_SetInt(page, d.offset, d.value);
    }
    for (const ByteDefault& d : kByteDefaults) {
        page[d.offset] = d.value;
    }
    for (const DoubleDefault& d : kDoubleDefaults) {
        pc_SetDouble(page, d.offset, d.value);
    }
    pc_SetU16(page, kTripWord, 10000);
    fe_SUB_InitLogData(page + PC_DAILY_LOG);
    // Leaves an empty marker list; restoreSettings later initialises it again or rebuilds it,
    // depending on the stored marker count.
    fe_MarkerInfoInit(page + PC_MARKER_INFO);
    // Six recent-place lists: count 0, eight entries at (0, 0) with no name.
    std::memset(page + PC_RECENT_PLACES, 0, PC_RECENT_LISTS * PC_RECENT_LIST_SIZE);
    for (int i = 0; i < PC_CHART_DETAIL_COUNT; ++i) {
        // The details form an array of four-byte integers, so entry i lies at 4 * i: entry 12,
        // which restoreSettings reads to choose displayMaps, is 48 bytes in.
        pc_SetInt(page, PC_CHART_DETAILS + 4 * i, fe_ChartDetailDefaults[i]);
    }
    fe_PCONST_Set3DDisplayStatus(page, 0, 2);
    fe_PCONST_Set3DDisplayStatus(page, 1, 1);
    fe_PCONST_Set3DTextureMode(page, 3);
    // Seven bytes are the six characters and the closing zero, so the name is a complete C string.
    std::memcpy(page + PC_AUTOSAVE_NAME, "TRKGP0", 7);
    fe_ResetObjectsColorConfig(page);
}
