// The settings page (KTX_PAGE_CONST, "ConstPage"), kept as its stored byte
// image: 4036 bytes in the ski and hiking editions, 1388 in the marine one.
// Integers are little-endian; doubles are two 32-bit words, the most
// significant first. Fields are reached through the accessors below.
//
// The fields below the trip data lie at the same offset in every edition;
// the later ones are the edition's layout (fe_settings_layout.cpp, replaced
// by an edition's own file at the link). A field an edition's page lacks has
// the offset PC_NO_FIELD and is never reached by that edition's code.
#pragma once

#include "platform/ktx_status.h"

#include <cstddef>
#include <cstdint>

extern const size_t PCONST_SIZE;
// The largest page of any edition: the size of the page's data block.
constexpr size_t PCONST_MAX_SIZE = 4036;
constexpr size_t PC_NO_FIELD = SIZE_MAX / 2;

// Flags hold 1 for off and 2 for on.
constexpr int32_t PCONST_OFF = 1;
constexpr int32_t PCONST_ON = 2;

// ---- Offsets ----
constexpr size_t PC_LANGUAGE = 0;
constexpr size_t PC_MAG_VARIATION = 4;        // double
constexpr size_t PC_ROUTE_SPEED = 12;         // double
constexpr size_t PC_FUEL_PER_HOUR = 20;       // double
constexpr size_t PC_TIME_OFFSET = 28;         // double, packed time
constexpr size_t PC_STARTUP_X = 36;
constexpr size_t PC_STARTUP_Y = 40;
constexpr size_t PC_NAMES = 52;
constexpr size_t PC_ROAD_NAMES = 60;
constexpr size_t PC_CITY_NAMES = 64;
constexpr size_t PC_SCREEN_AMPLIFIER = 76;
constexpr size_t PC_SHOW_MAPS = 80;
constexpr size_t PC_OVER_ZOOM = 84;
constexpr size_t PC_TIME_REFERENCE = 92;
constexpr size_t PC_MAGVAR_SWITCHED = 96;
constexpr size_t PC_MAGVAR = 100;
constexpr size_t PC_TRACKING = 104;
constexpr size_t PC_TRACK_AUTOSAVE = 108;
constexpr size_t PC_AUTOSAVE_NAME = 112;      // 8 bytes
constexpr size_t PC_DISTANCE_UNIT_A = 120;
constexpr size_t PC_DISTANCE_UNIT_B = 124;
constexpr size_t PC_DISTANCE_UNIT = 128;
constexpr size_t PC_DEPTH_UNIT = 132;
constexpr size_t PC_FUEL_UNIT = 136;
constexpr size_t PC_SPEED_UNIT = 140;
constexpr size_t PC_DEPTH_SYSTEM = 144;
constexpr size_t PC_BYTE_148 = 148;
constexpr size_t PC_TRIP_DATA = 152;          // 76 bytes
extern const size_t PC_TRIP_DATA_SIZE;
extern const size_t PC_DAILY_LOG; // 220 bytes
constexpr size_t PC_DAILY_LOG_SIZE = 220;
extern const size_t PC_AUTO_ACTIVITY_LOG;
extern const size_t PC_MARKER_INFO; // 100 bytes
constexpr size_t PC_MARKER_INFO_SIZE = 100;
extern const size_t PC_COURSE_FILTER; // flag: 2 filters the course
extern const size_t PC_COURSE_FILTER_FACTOR; // word, taken as a double
extern const size_t PC_SPEED_FILTER; // flag: 2 filters the speed
extern const size_t PC_SPEED_FILTER_FACTOR; // word, taken as a double
extern const size_t PC_CALIBRATION;
extern const size_t PC_CALIB_LATITUDE; // double
extern const size_t PC_CALIB_LONGITUDE; // double
extern const size_t PC_ROUTE_COPY_KIND;
extern const size_t PC_ROUTE_COPY_TARGET;
extern const size_t PC_ROUTE_COPY_COUNT;
extern const size_t PC_ROUTE_COPY_POINTS; // 21 x (x, y)
extern const size_t PC_RECENT_PLACES; // 6 lists of 484 bytes
constexpr size_t PC_RECENT_LIST_SIZE = 484;
extern const size_t PC_RECENT_LISTS;
constexpr size_t PC_RECENT_ENTRY_SIZE = 60;
constexpr size_t PC_RECENT_ENTRIES = 8;
extern const size_t PC_CHART_ROTATION;
extern const size_t PC_ROTATION_LIMIT; // double
extern const size_t PC_ROTATION_LIMIT_EDIT; // double
extern const size_t PC_GPS_MODE;
extern const size_t PC_LANGUAGE_POSITION;
extern const size_t PC_BYTE_3698;
extern const size_t PC_CARD_IDENTITY; // 9 bytes
extern const size_t PC_DISPLAY_MODE;
extern const size_t PC_OLD_EYES;
extern const size_t PC_PRESENTATION;
extern const size_t PC_SOUNDINGS;
extern const size_t PC_LIGHT_SECTORS;
extern const size_t PC_DEPTH_CONTOUR; // byte
extern const size_t PC_SAFETY_CONTOUR; // byte
extern const size_t PC_DEPTH_CONTOUR_POSITION;
extern const size_t PC_SAFETY_POSITION;
extern const size_t PC_ITEM_TO_COLOR;
extern const size_t PC_SEA_COLOR; // 16-bit colours from here to 3770
extern const size_t PC_COAST_COLOR;
extern const size_t PC_GEO_NAMES_COLOR;
extern const size_t PC_MAP_CONTOUR_COLOR;
extern const size_t PC_SHIP_CURSOR_COLOR;
extern const size_t PC_MAN_CURSOR_COLOR;
extern const size_t PC_HIGHWAYS_COLOR;
extern const size_t PC_OTHER_ROADS_COLOR;
extern const size_t PC_ROUTE_COLOR;
extern const size_t PC_TRACK_COLOR;
extern const size_t PC_DEFAULT_TRACK_COLOR;
extern const size_t PC_MARKER_COLOR;
extern const size_t PC_MARINE_ICON_COLOR;
extern const size_t PC_PORT_SERV_ICON_COLOR;
extern const size_t PC_ROAD_NAVIGATION;
extern const size_t PC_BATTERY_SAVING;
extern const size_t PC_BATTERY_OPTION1;
extern const size_t PC_BATTERY_OPTION2;
extern const size_t PC_BATTERY_TIME2; // double
extern const size_t PC_BATTERY_TIME1; // double
extern const size_t PC_OTHERS_GPS_MODE;
extern const size_t PC_BATTERY_ICON_WORD;
extern const size_t PC_3D_WINDOW;
extern const size_t PC_3D_DISPLAY_STATUS0;
extern const size_t PC_3D_DISPLAY_STATUS1;
extern const size_t PC_3D_TEXTURE_MODE;
extern const size_t PC_3D_PEAKS;
extern const size_t PC_3D_HEIGHTS;
extern const size_t PC_3D_HUTS;
extern const size_t PC_PHOTO_OVERLAY;
extern const size_t PC_CHART_DETAILS_SELECTION;
extern const size_t PC_CHART_DETAILS; // 32 words
constexpr int PC_CHART_DETAIL_COUNT = 32;
extern const size_t PC_SATELLITE_WINDOW;
// The position (lat/lon), general-information and runway windows of the
// navigation window cycle (2 shown, 1 not).
extern const size_t PC_POSITION_WINDOW;
extern const size_t PC_GENERAL_INFO_WINDOW;
extern const size_t PC_RUNWAY_WINDOW;
extern const size_t PC_TRIP_WINDOW;
extern const size_t PC_OWN_SHIP_ICON;
extern const size_t PC_DOUBLE_4020; // double
extern const size_t PC_LIGHT_SECTOR_DETAIL;
extern const size_t PC_ELEVATION_CONTOURS;

// Photo overlay values.
constexpr int32_t PC_PHOTO_LAND = 0;
constexpr int32_t PC_PHOTO_FULL = 1;
constexpr int32_t PC_PHOTO_OFF = 2;

// ---- Field access ----
int32_t pc_GetInt(const uint8_t* page, size_t offset);
void pc_SetInt(uint8_t* page, size_t offset, int32_t value);
uint16_t pc_GetU16(const uint8_t* page, size_t offset);
void pc_SetU16(uint8_t* page, size_t offset, uint16_t value);
// Doubles: most significant 32-bit word first, each word little-endian.
double pc_GetDouble(const uint8_t* page, size_t offset);
void pc_SetDouble(uint8_t* page, size_t offset, double value);

// The page's data block (registered as page KTX_PAGE_CONST).
extern uint8_t KTXPage_ConstPageID[PCONST_MAX_SIZE];

// The point-store pages 8 to 10 and the track information.
constexpr int32_t RTM_TRACK_INFO_BYTES = 16000;
extern uint8_t KTXPage_RTMRoutePageID[984];
extern uint8_t KTXPage_RTMMarkerPageID[4416];
extern uint8_t KTXPage_RTMTrackPageID[16204];
extern uint8_t KTXPage_RTMTrackInfoPageID[RTM_TRACK_INFO_BYTES];

// The 32 chart-detail defaults of the edition.
extern const int32_t fe_ChartDetailDefaults[PC_CHART_DETAIL_COUNT];

// Registers and formats the point-store pages and the settings page with
// their first-boot contents.
KtxStatus fe_InitBackupMemoryPages();
// The first-boot defaults of the settings page (without registering it).
void fe_SetConstPageDefaults(uint8_t* page);

// ---- Colour accessors: setters store the low 16 bits ----
uint32_t fe_PCONST_GetSeaColor(const uint8_t* page);
void fe_PCONST_SetSeaColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetCoastColor(const uint8_t* page);
void fe_PCONST_SetCoastColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetGeoNamesColor(const uint8_t* page);
void fe_PCONST_SetGeoNamesColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetMapContColor(const uint8_t* page);
void fe_PCONST_SetMapContColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetShipCursColor(const uint8_t* page);
void fe_PCONST_SetShipCursColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetManCursColor(const uint8_t* page);
void fe_PCONST_SetManCursColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetHighwaysColor(const uint8_t* page);
void fe_PCONST_SetHighwaysColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetOtherRoadsColor(const uint8_t* page);
void fe_PCONST_SetOtherRoadsColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetRouteColor(const uint8_t* page);
void fe_PCONST_SetRouteColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetTrackColor(const uint8_t* page);
void fe_PCONST_SetTrackColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetDefaultTrackColor(const uint8_t* page);
void fe_PCONST_SetDefaultTrackColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetMarkerColor(const uint8_t* page);
void fe_PCONST_SetMarkerColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetMarineIconColor(const uint8_t* page);
void fe_PCONST_SetMarineIconColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetPortServIconColor(const uint8_t* page);
void fe_PCONST_SetPortServIconColor(uint8_t* page, uint32_t color);
uint32_t fe_PCONST_GetItemToColor(const uint8_t* page);
void fe_PCONST_SetItemToColor(uint8_t* page, uint32_t item);

// ---- Recent places: per list type a count (0..8), then 8 entries of x, y
// (Mercator metres) and a name, the newest first ----
constexpr size_t PC_RECENT_NAME_BYTES = PC_RECENT_ENTRY_SIZE - 8;  // terminator included
static_assert(PC_RECENT_ENTRIES * PC_RECENT_ENTRY_SIZE + 4 == PC_RECENT_LIST_SIZE);

struct PcRecentPlace {
    int32_t x = 0;
    int32_t y = 0;
    char name[PC_RECENT_NAME_BYTES] = {};
};

// The stored count held to 0..8; 0 for a type outside the six lists.
int32_t fe_PCONST_GetRecentCount(const uint8_t* page, int32_t type);
// Entry `index` (0 the newest); false outside the count. A stored name
// without its terminator is cut to the entry's last byte.
bool fe_PCONST_GetRecentPlace(const uint8_t* page, int32_t type, int32_t index, PcRecentPlace* place);
// Makes the place entry 0: an equal entry (name, x and y) moves to the
// front, else the place goes in front and the eighth falls out. The name is
// cut to what the entry holds. Nothing for a type outside the six lists.
void fe_PCONST_PutRecentPlaceFirst(uint8_t* page, int32_t type, const char* name, int32_t x, int32_t y);

// ---- 3D settings ----
int32_t fe_PCONST_Get3DDisplayStatus(const uint8_t* page, int32_t which);
void fe_PCONST_Set3DDisplayStatus(uint8_t* page, int32_t which, int32_t value);
int32_t fe_PCONST_Get3DTextureMode(const uint8_t* page);
void fe_PCONST_Set3DTextureMode(uint8_t* page, int32_t value);
