// Calls up: the front-end record, which the chart engine's front-end-side
// modules (chart view, object information) read. The front end defines the
// record and fe_GetFrontendDB; the chart library's tests define their own.
#pragma once

#include "chart/bp_context.h"
#include "chart/ch2_map.h"
#include "platform/nv.h"

#include <cstdint>

// ---- Front-end statuses ----

constexpr int32_t FE_ST_VOID = 1;
constexpr int32_t FE_ST_ENTRY = 2;
constexpr int32_t FE_ST_STARTUP = 3;
constexpr int32_t FE_ST_DEMO = 4;
constexpr int32_t FE_ST_TUTORIAL = 5;
constexpr int32_t FE_ST_PLAN = 6;
constexpr int32_t FE_ST_NAV = 7;
constexpr int32_t FE_ST_DIALOG = 8;
constexpr int32_t FE_ST_MOB = 9;
constexpr int32_t FE_ST_CALIB = 10;

// ---- Coded events ----

constexpr int32_t EV_NONE = 1;
constexpr int32_t EV_NAV_ALARM = 2;
constexpr int32_t EV_NEW_CHART = 3;
constexpr int32_t EV_LOAD_CHART = 4;
constexpr int32_t EV_BACKEND_DATA = 5;
constexpr int32_t EV_START = 6;
constexpr int32_t EV_DIALOG_ENTER = 7;
constexpr int32_t EV_DEMO = 8;
constexpr int32_t EV_TO_STARTUP = 9;
constexpr int32_t EV_TO_PLAN = 10;
constexpr int32_t EV_TO_NAV = 11;
constexpr int32_t EV_ACTION = 12;
constexpr int32_t EV_MOVE_BACK = 13;
constexpr int32_t EV_MOVE_FORWARD = 14;
constexpr int32_t EV_SELECT = 15;
constexpr int32_t EV_CLEAR = 16;
constexpr int32_t EV_LEAVE = 17;
constexpr int32_t EV_GOTO_OPTION = 18;
constexpr int32_t EV_FIX_ALARM = 20;
constexpr int32_t EV_NEXT_WINDOW = 21;
constexpr int32_t EV_ROUTE_EDIT = 22;
constexpr int32_t EV_CURSOR_MOVE = 23;
constexpr int32_t EV_ZOOM = 25;
constexpr int32_t EV_WARNING_KEY = 27;

// Navigation alarms of the nav alarm word.
constexpr int32_t FE_NAV_ALARM_NONE = 1;
constexpr int32_t FE_NAV_ALARM_PROXIMITY = 11;
constexpr int32_t FE_NAV_ALARM_OVERSHOOT = 12;
constexpr int32_t FE_NAV_ALARM_END = 13;

// Fix statuses.
constexpr int32_t FE_FIX_INITIAL = 1;
constexpr int32_t FE_FIX_REGAINED = 2;
constexpr int32_t FE_FIX_BAD = 3;
constexpr int32_t FE_FIX_OK = 4;
constexpr int32_t FE_FIX_OK_NO_TIME = 5;
constexpr int32_t FE_FIX_NONE = 6;

// Input statuses (GPS, depth, temperature sentences).
constexpr int32_t FE_INPUT_INITIAL = 1;
constexpr int32_t FE_INPUT_PRESENT = 2;
constexpr int32_t FE_INPUT_LOST = 3;

// ---- Blocks of the record ----

// The open dialog and its option event.
struct FeOptEvent {
    int32_t dialogId;
    int32_t previousId;  // the dialog to return to, or the one open under another
    int32_t direction;   // 1 up, 2 down, 3 left, 4 right, 5 zoom in, 6 zoom out
    int32_t itemKind;
    int32_t itemIndex;
    int32_t itemCount;
};

// A pointing device (the manual cursor and the ship).
struct FePointingDevice {
    double latitude;
    double longitude;
    int32_t x;          // Mercator metres
    int32_t y;
    int32_t pixelX;     // chart-area pixel, y from the bottom
    int32_t pixelY;
    int32_t mode;
    int32_t state;      // its mark on the chart: 1 hidden, 2 shown
    int32_t directionY; // last move: 1 none, 2 up, 3 down
    int32_t directionX; // last move: 1 none, 4 left, 5 right
    int32_t lastWord;
    int32_t autoZoom;   // ship block: 1 while the view fits the ship and the route target
};

// One satellite of the satellite lists.
struct FeSatellite {
    int32_t prn;
    int32_t elevation;
    int32_t azimuth;
    int32_t snr;
    int32_t used;
};

constexpr int FE_SATELLITES = 24;

struct FeSatelliteList {
    int32_t complete;   // 1: the list holds a whole collection (set too when the lists are reset)
    int32_t entries;
    FeSatellite satellites[FE_SATELLITES];
};

// A value of the back-end answers with its valid word.
struct FeDataValue {
    double value;
    int32_t valid;
};

// The navigation data of the route target (usual and special answers).
struct FeNavData {
    FeDataValue bearingFromOrigin;   // degrees
    FeDataValue range;               // nautical miles to the target
    FeDataValue bearing;             // degrees to the target
    FeDataValue crossTrackError;     // nautical miles
    FeDataValue timeToGo;            // packed hhmmss, -1.0 when the engine has none
    FeDataValue courseMadeGood;
    FeDataValue speedMadeGood;
    FeDataValue closingVelocity;     // knots, the speed of the times to go
    FeDataValue arrivalTime;         // packed hhmmss
    FeDataValue headingToSteer;
    FeDataValue proximityDistance;
    FeDataValue rangeAtArrival;
};

// The sensor board's values.
struct FeSensorData {
    FeDataValue altitude;            // whole metres
    FeDataValue heading;             // compass, magnetic, whole degrees
    FeDataValue pressure;            // hPa
    FeDataValue weather;             // condition code
    FeDataValue pitch;               // degrees
    FeDataValue roll;                // degrees
    FeDataValue logCount;            // data-log strings
};

// A goto-nearest port list.
struct FeGotoPortList {
    int32_t count;
    int32_t selection;
    int32_t words[4];
};

// Key states: the keypad's 15 key indexes.
constexpr int32_t FE_KEY_COUNT = 15;

struct FeKeyState {
    int32_t state;       // 1 pressed, 2 released
    uint32_t pressTime;  // ticks of the press, 0 after the release
    int32_t pressCount;  // press messages since the key went down
};

struct FeKeyInfo {
    int32_t pressedCount;
    FeKeyState keys[FE_KEY_COUNT];
    int32_t previousReleasedKey;
    int32_t lastReleasedKey;
    int32_t autozoomQuestion;
    int32_t cursorKeyState;    // 1 the current cursor key is held, 2 released
    int32_t currentCursorKey;  // -1 none yet
    int32_t cursorKeyChanged;
    int32_t heldEvents;        // key events while a cursor key is held
};

// Demo tour.
struct FeDemoState {
    MapDirectory* mapDirectory;  // chart family 0, for the map tour
    int32_t tourKind;            // 1 maps, 2 ports
    uint32_t stepTime;
    int32_t accumulatedTime;
    int32_t period;
    int32_t firstIndex;
    int32_t lastIndex;
    int32_t currentIndex;
    int32_t zoomInAllowed;
};

// The port icons one port stage of the chart view drew: code and icon
// point in view pixels.
constexpr int32_t FE_PORT_ICONS = 800;
constexpr int32_t FE_PORT_STAGES = 3;
struct FePortIcon {
    int32_t code;
    int32_t x;
    int32_t y;
};
static_assert(sizeof(FePortIcon) == 12);
struct FePortIconList {
    int32_t count;
    FePortIcon icons[FE_PORT_ICONS];
};

// The goto-nearest search shown on the chart: mode 1 when no result is
// shown, the search kind (a service code or one of the kinds below), the
// items found (positions in Mercator metres, port codes of station
// searches), the current item, and the service's icon record (code, size,
// bits) that a service search draws its results with.
constexpr int32_t FE_GN_NO_RESULT = 1;
constexpr int32_t FE_GN_ITEMS = 100;
constexpr int32_t FE_GN_ICON_BYTES = 656;
// The ship's heading vector: lines from (x, y) to (x + dx, y + dy), three
// or five parallel ones, drawn with the ship cursor; state 1 to be drawn,
// 2 drawn.
constexpr int32_t FE_HEADING_LINES = 5;
struct FeHeadingLine {
    int32_t x;
    int32_t y;
    int32_t dx;
    int32_t dy;
};
struct FeHeadingVector {
    int32_t state;
    FeHeadingLine lines[FE_HEADING_LINES];
};

struct FeGNSearch {
    int32_t mode;
    int32_t kind;
    int32_t found;
    int32_t current;
    NvMeterPos positions[FE_GN_ITEMS];
    int32_t portCodes[FE_GN_ITEMS];
    uint8_t serviceIcon[FE_GN_ICON_BYTES];
};

// The route information of the route legs list, for at most 20 legs, leg i
// running from waypoint i to waypoint i + 1.
constexpr int FE_ROUTE_LEGS = 20;
struct FeRouteInfo {
    int32_t legs;                       // route points - 1, -1 for an empty route
    char names[FE_ROUTE_LEGS][9];       // the leg's end waypoint
    double positions[FE_ROUTE_LEGS][2]; // its latitude and longitude, degrees
    double totals[FE_ROUTE_LEGS][2];    // distance from the first waypoint (current unit), the leg's bearing
    double totalTime[FE_ROUTE_LEGS];    // hours * 10000 + minutes * 100 + seconds
    double fuel[FE_ROUTE_LEGS];         // used from the first waypoint
    double legDistance[FE_ROUTE_LEGS];  // current unit
    int32_t legTime[FE_ROUTE_LEGS];     // packed as the total time, 0 when not computable
    double speed;                       // planning speed, knots
    double consumption;                 // fuel per hour
};

// Chart objects with a position that the spot search finds (navaids,
// roads): x and y in chart pixels (the view converts them), the name of at
// most 16 characters at byte 16 of the entry.
constexpr int32_t FE_SPOT_OBJECTS = 100;
constexpr int32_t FE_SPOT_OBJECT_NAME_BYTES = 16;
struct FeSpotObject {
    int32_t x;
    int32_t y;
    int32_t unused[2];
    char name[FE_SPOT_OBJECT_NAME_BYTES];
};
static_assert(sizeof(FeSpotObject) == 32);
struct FeSpotObjectList {
    int32_t count;
    FeSpotObject objects[FE_SPOT_OBJECTS];
};

// A track's drawing record: the last pixel drawn, the last pixel given and
// the offset given since the last drawing; a pixel coordinate of 40076600
// is none.
struct FeTrackGraphics {
    int32_t drawnX;
    int32_t drawnY;
    int32_t inputX;
    int32_t inputY;
    int32_t remainderX;
    int32_t remainderY;
};
static_assert(sizeof(FeTrackGraphics) == 24);

// The route manager's answer to its last add: the state (1 idle, 2 the
// point was in the route, 3 appended, 4 refused), the point's handle, or
// the refused point.
struct FeRouteManagerState {
    int32_t state;
    uint32_t handle;
    int32_t x;
    int32_t y;
};

// The record. Its first two words are the status and the previous status.
struct FrontEndDBase {
    int32_t status;
    int32_t previousStatus;
    uint32_t statusTime;
    int32_t event;
    uint8_t* settings;              // data of page 12
    MapView view;
    MapView shipView;
    int32_t cursorDirection;
    int32_t cursorStep;
    int32_t fullRedrawRequest;
    int32_t zoomRequest;
    int32_t routeEditPhase;
    int32_t previousRouteEditPhase;
    int32_t spotSearchKind;
    int32_t previousWindowId;
    int32_t currentWindowId;
    FeOptEvent optEvent;
    int32_t navAlarm;
    int32_t navigationMode;
    int32_t fixLost;
    int32_t fixStatus;
    int32_t lastFixStatus;
    int32_t gpsRecheck;
    int32_t inputStatus;
    int32_t previousInputStatus;
    int32_t depthInputStatus;
    int32_t previousDepthStatus;
    int32_t temperatureInputStatus;
    int32_t previousTemperatureStatus;
    int32_t positionChanged;
    int32_t speedChanged;
    int32_t courseChanged;
    int32_t tripChanged;
    int32_t rangeChanged;
    double chartRange;
    int32_t chartOutlineRequest;
    int32_t chartOutlineShown;
    int32_t displayMaps;
    int32_t chartSettingsChanged;
    int32_t batteryIconShown;
    int32_t batteryValue;           // level or charging frame the battery icon shows
    uint8_t redrawRequestBits;
    int32_t planTimeoutArmed;
    int32_t* keyLockOn3D;
    FeSatelliteList satellites[2];  // the one being collected, the one shown
    FeDemoState demo;
    int32_t portServicesSelection[4];
    FeKeyInfo keyInfo;
    int32_t setupItems[16];

    // Fix data of the back-end answers.
    double speedOverGround;         // knots
    double courseOverGround;        // degrees
    double gpsDate;                 // packed ddmmyy
    double gpsTime;                 // packed hhmmss
    int32_t gpsTimeValid;
    double altitude;
    int32_t altitudeValid;
    double hdop;
    double pdop;
    double vdop;
    char gpsQuality;
    char fixMode;

    // Further values of the back-end answers, each with its valid word (1
    // once a value was taken).
    double latitude;                // degrees, held in [-59.7, 74.7]
    double longitude;
    int32_t latitudeValid;
    int32_t longitudeValid;
    int32_t speedValid;
    int32_t courseValid;
    FeDataValue magVariation;       // degrees, east positive
    int32_t satellitesUsed;
    int32_t satellitesUsedValid;
    int32_t hdopValid;
    int32_t pdopValid;
    int32_t vdopValid;
    int32_t gpsQualityValid;
    int32_t fixModeValid;
    int32_t gpsDateValid;
    int32_t dateReceived;           // 1 once a date arrived
    FeDataValue waterTemperature;   // 200.0 when the sensor gave none
    FeDataValue depth;              // below the transducer, -1.0 when the sensor gave none
    FeNavData navData;
    FeSensorData sensorData;

    // Chart view.
    int32_t shuttleOffsetX;
    int32_t shuttleOffsetY;
    int32_t oldEyesChange;          // 2: the old-eyes setting changed since the last redraw
    int32_t gotoNearestOrigin;      // status the goto-nearest search returns to, 1 none
    int32_t keyLockShown;
    FePointingDevice cursor;
    FePointingDevice ship;
    FeGotoPortList gotoPortLists[3];

    // Anchor watch.
    double anchorLatitude;
    double anchorLongitude;
    int8_t anchorRadius;            // metres: 15, 30 or 50, read as an unsigned byte
    int32_t anchorAlarmShown;

    // Blue pages.
    int32_t portServicesStatus;
    int32_t tideCurrentStatus;
    int32_t portFlagSummary;
    int32_t portItemsSummary;
    double largestSiteRange;
    int32_t bluePagesLanguage;
    BPContext portServicesContext;
    BPContext tideCurrentContext;
    int32_t gotoNearestPortCount;   // sites of the last place-list pass
    uint32_t gotoNearestTimes[2];   // clock ticks of the goto-nearest origin
    void* photoList;                // the photo marks of the chart drawing
    int32_t screenAmplifierState;   // 1 start, 2 on, 3 off, 4 disabled

    // View following: the screen amplifier's reference course (degrees, a
    // multiple of 15 once set) and its projections (signed pixels), the
    // zoom level, the course to the route target (degrees), and the
    // goto-nearest results (the selected-item flag, the selected result,
    // the search's reference position and the results in display order).
    double screenAmplifierCourse;
    int32_t screenAmplifierX;
    int32_t screenAmplifierY;
    int32_t zoomLevel;
    double courseToTarget;
    int32_t gotoNearestItemSelected;
    int32_t gotoNearestSelected;
    int32_t gotoNearestOriginX;
    int32_t gotoNearestOriginY;
    int32_t gotoNearestCount;
    int32_t gotoNearestPositions[3][2];
    uint8_t safetyContour;          // copied from the settings

    // Status bar and the information windows.
    int32_t statusBarOpen;          // 1 while the fix status bar is shown (the windows above it 25 pixels up)
    int32_t statusBarMessage;       // the message type last shown, 1 none
    int32_t spottedItemKind;        // the item under the cursor: 7 port, 8 tide, 9 current station
    int32_t selectedStationKind;    // of the tide and current windows: 5 a tide station
    int32_t changeFlags;            // bit 1: the distance shown changed
    int32_t newFixQuality;          // a fix quality (gpsQuality) arrived since the last fix-mode text
    int32_t newFixDimension;        // a fix dimension (fixMode) arrived likewise
    int32_t calibMarkPending;       // the calibration mark waits to be drawn
    int32_t dateShift;              // the local date shown differs from the GPS date

    // Start-up, demo and calibration.
    int32_t chartMode;              // 1 sea, 2 land
    int32_t portData;               // 2 while the loaded charts carry port services
    uint32_t targetPoint;           // handle of the point the engine steers to
    int32_t calibrationChanged;
    double calibrationDistance;     // nautical miles, last shown
    double calibrationBearing;      // degrees, last shown
    int32_t calibDistanceChanged;
    int32_t calibBearingChanged;
    int32_t waypointSearchRestart;
    int32_t shipAndCursorOverlay;

    // PLAN, NAV and the fix status.
    uint32_t planTimeoutStart;      // clock ticks of the first back-end data after the last PLAN key
    uint8_t bearingUpdateBits;      // 0x04: the bearing is to be shown again
    int32_t lastCourseChanged;      // the course changed since it was last shown
    int32_t routeEditScratch[2];    // cleared by the jump to NAV
    int32_t sensorChanged;          // the sensor values are to be shown again
    int32_t destinationRangeValid;  // the range to the destination is to be shown

    // Route editing and goto.
    uint32_t selectedItem;          // the selected route point: a leg's first point, a waypoint, or the edited one
    FeRouteManagerState routeManager;
    int32_t savedCursorMode;        // the cursor mode a goto left
    uint32_t gotoWptTimeout;        // clock tick of goto waypoint's last key
    int32_t gotoWptNumber;          // the waypoint number goto waypoint shows
    double cursorDistance;          // nautical miles from the plan window's reference to the cursor
    FeRouteInfo routeInfo;
    // Track drawing: the records of the track's head and of its begin icon,
    // the rubber band to the ship (1 not drawn, 2 drawn) and the ship's
    // position it was drawn to, and the flag set whenever an altitude of the
    // track-information page is written (the track graph redraws on it).
    FeTrackGraphics trackHead;
    FeTrackGraphics trackBegin;
    int32_t trackBandState;
    int32_t trackBandX;
    int32_t trackBandY;
    int32_t trackInfoChanged;
    // Overlay icons of the chart view.
    FeGNSearch gnSearch;
    // The outdoor editions' three port stages fill one list each; the
    // marine port stage fills the first (its on-screen port list, the
    // selected entry in portIconSelected[0]).
    FePortIconList portIcons[FE_PORT_STAGES];
    // The ship's heading vector (the marine ship cursor draws it).
    FeHeadingVector headingVector;

    // Spot search: the spotted item's value is selectedItem (a point handle
    // or a list index by spotSearchKind); the hold flags of legs and markers
    // (waypoints: waypointSearchRestart), the legs' pick tolerance in
    // pixels, the selected entry of each port-services icon list, the
    // chart objects with a position under the spot search (navaids, roads),
    // the selected object and the selected photo, and the tide and current
    // stations found (the station lists stay as the chart view copies them).
    int32_t legSearchRestart;
    int32_t markerSearchRestart;
    int32_t legPickTolerance;
    int32_t portIconSelected[FE_PORT_STAGES];
    FeSpotObjectList spotObjects;
    int32_t selectedObject;
    int32_t selectedPhoto;
    int32_t selectedTide;
    int32_t selectedCurrent;
};

// ---- Records of the front end that the chart view reads ----

// The prepared key event of the key coding: key index, state, the tick at
// which the key went down and the presses counted since.
struct FeKeyEvent {
    int32_t key;
    int32_t state;
    int32_t pressTime;
    int32_t pressCount;
};

// The front-end copies of the chart-draw task's tide and current stations:
// under the overlay icons below.

// Rotation state of the chart view.
struct RotInfoRecord {
    int32_t on;
    int32_t redraw;
    int32_t originX;
    int32_t originY;
    int32_t centreX;
    int32_t centreY;
    double angle;       // degrees, a multiple of 20
    int32_t stepX;
    int32_t maxX;
    int32_t minX;
    int32_t stepY;
    int32_t maxY;
    int32_t minY;
    int32_t lowY;
    int32_t highY;
    int32_t lowX;
    int32_t highX;
};
extern RotInfoRecord RotInfo;

// The front end's record.
FrontEndDBase* fe_GetFrontendDB();

// ---- Overlay icons on the chart view ----

// Front-end copies of the chart-draw task's tide and current stations, in
// the entry layouts of the draw task's tables (chart/drch.h).
constexpr int FE_TC_STATIONS = 100;
struct FeTideInfoList {
    int32_t stations[FE_TC_STATIONS][10];
    int32_t count;
};
struct FeCurrInfoList {
    int32_t stations[FE_TC_STATIONS][8];
    int32_t count;
};
extern FeTideInfoList feTideInfoList;
extern FeCurrInfoList feCurrInfoList;
// The fix status the station lists were taken at.
extern int32_t TC_FixStat;

