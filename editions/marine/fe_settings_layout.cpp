// The marine edition's settings-page layout: 1388 bytes, the ski fields
// without the trip record's two altitudes, the daily log with the
// activity-log switch and five of the six recent-places lists.
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/features/fe_route.h"

// The page size and the offsets below are in bytes from the start of the settings page, as
// pc_GetInt and pc_SetInt take them. A field that is inserted or widened moves the offsets after
// it and this size. A const at namespace scope is local to its file by default; extern gives these
// definitions external linkage.
extern const size_t PCONST_SIZE = 1388;
extern const size_t PC_TRIP_DATA_SIZE = 72;
// Lies inside the trip record, which runs from 152 to 224, and so is 52 bytes into it.
extern const size_t PC_TRIP_RUNNING = 204;
// No offset: this layout has no place for the daily log or, below, for the activity-log switch, so
// neither value may be used to index the page.
extern const size_t PC_DAILY_LOG = PC_NO_FIELD;
extern const size_t PC_AUTO_ACTIVITY_LOG = PC_NO_FIELD;
extern const size_t PC_MARKER_INFO = 224;
extern const size_t PC_COURSE_FILTER = 324;
extern const size_t PC_COURSE_FILTER_FACTOR = 328;
extern const size_t PC_SPEED_FILTER = 332;
extern const size_t PC_SPEED_FILTER_FACTOR = 336;
extern const size_t PC_CALIBRATION = 340;
extern const size_t PC_CALIB_LATITUDE = 344;
extern const size_t PC_CALIB_LONGITUDE = 352;
extern const size_t PC_ROUTE_COPY_KIND = 360;
extern const size_t PC_ROUTE_COPY_TARGET = 364;
extern const size_t PC_ROUTE_COPY_COUNT = 368;
// The points fill the 168 bytes up to the recent places, 8 bytes for each of 21 points; an
// assertion below holds this to FE_ROUTE_POINTS.
extern const size_t PC_ROUTE_COPY_POINTS = 372;
extern const size_t PC_RECENT_PLACES = 540;
// One list of 484 bytes fills the space from 540 to 1024.
extern const size_t PC_RECENT_LISTS = 1;
extern const size_t PC_CHART_ROTATION = 1024;
extern const size_t PC_ROTATION_LIMIT = 1028;
extern const size_t PC_ROTATION_LIMIT_EDIT = 1036;
extern const size_t PC_GPS_MODE = 1044;
// A single byte at an odd offset, which the units page reads by indexing the settings directly and
// not with pc_GetInt.
extern const size_t PC_LANGUAGE_POSITION = 1049;
extern const size_t PC_BYTE_3698 = 1050;
extern const size_t PC_CARD_IDENTITY = 1051;
extern const size_t PC_DISPLAY_MODE = 1060;
extern const size_t PC_OLD_EYES = 1064;
extern const size_t PC_PRESENTATION = 1068;
extern const size_t PC_SOUNDINGS = 1072;
extern const size_t PC_LIGHT_SECTORS = 1076;
extern const size_t PC_DEPTH_CONTOUR = 1080;
extern const size_t PC_SAFETY_CONTOUR = 1081;
extern const size_t PC_DEPTH_CONTOUR_POSITION = 1083;
extern const size_t PC_SAFETY_POSITION = 1085;
extern const size_t PC_ITEM_TO_COLOR = 1088;
// From here to the port service icons the colours lie 2 bytes apart, so a 4-byte access to one
// would also touch its neighbour.
extern const size_t PC_SEA_COLOR = 1096;
extern const size_t PC_COAST_COLOR = 1098;
extern const size_t PC_GEO_NAMES_COLOR = 1100;
extern const size_t PC_MAP_CONTOUR_COLOR = 1102;
extern const size_t PC_SHIP_CURSOR_COLOR = 1104;
extern const size_t PC_MAN_CURSOR_COLOR = 1106;
extern const size_t PC_HIGHWAYS_COLOR = 1108;
extern const size_t PC_OTHER_ROADS_COLOR = 1110;
extern const size_t PC_ROUTE_COLOR = 1112;
extern const size_t PC_TRACK_COLOR = 1114;
extern const size_t PC_DEFAULT_TRACK_COLOR = 1116;
extern const size_t PC_MARKER_COLOR = 1118;
extern const size_t PC_MARINE_ICON_COLOR = 1120;
extern const size_t PC_PORT_SERV_ICON_COLOR = 1122;
extern const size_t PC_ROAD_NAVIGATION = 1124;
extern const size_t PC_BATTERY_SAVING = 1132;
extern const size_t PC_BATTERY_OPTION1 = 1136;
extern const size_t PC_BATTERY_OPTION2 = 1140;
// The second time comes before the first, the reverse of the two options above.
extern const size_t PC_BATTERY_TIME2 = 1144;
extern const size_t PC_BATTERY_TIME1 = 1152;
extern const size_t PC_OTHERS_GPS_MODE = 1161;
extern const size_t PC_BATTERY_ICON_WORD = 1164;
extern const size_t PC_3D_WINDOW = 1168;
extern const size_t PC_3D_DISPLAY_STATUS0 = 1172;
extern const size_t PC_3D_DISPLAY_STATUS1 = 1176;
extern const size_t PC_3D_TEXTURE_MODE = 1180;
extern const size_t PC_3D_PEAKS = 1184;
extern const size_t PC_3D_HEIGHTS = 1188;
extern const size_t PC_3D_HUTS = 1192;
extern const size_t PC_PHOTO_OVERLAY = 1196;
extern const size_t PC_CHART_DETAILS_SELECTION = 1200;
extern const size_t PC_CHART_DETAILS = 1204;
extern const size_t PC_SATELLITE_WINDOW = 1332;
extern const size_t PC_TRIP_WINDOW = 1348;
extern const size_t PC_OWN_SHIP_ICON = 1364;
extern const size_t PC_DOUBLE_4020 = 1372;
extern const size_t PC_LIGHT_SECTOR_DETAIL = 1380;
extern const size_t PC_ELEVATION_CONTOURS = 1384;

// These checks work in this file because the constants' values are visible here; a file that sees
// only their extern declarations cannot use them at compile time. They tie neighbouring blocks
// together, so a changed block size stops the build and does not let fields overlap.
static_assert(PC_TRIP_DATA + PC_TRIP_DATA_SIZE == PC_MARKER_INFO);
static_assert(PC_RECENT_PLACES + PC_RECENT_LISTS * PC_RECENT_LIST_SIZE == PC_CHART_ROTATION);
static_assert(PC_CHART_ROTATION == 1024 && PC_OWN_SHIP_ICON == 1364);
// The last field takes 4 bytes, 1384 + 4 = 1388, so the page ends with it and has no spare bytes.
static_assert(PC_ELEVATION_CONTOURS + 4 == PCONST_SIZE);
static_assert(PC_ROUTE_COPY_POINTS + FE_ROUTE_POINTS * 8 == PC_RECENT_PLACES);
