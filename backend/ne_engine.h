// The navigation engine task NAV_ENG: takes the front end's commands, keeps
// the back end's copy of the active route (page 6), watches the GPS fix and
// the sensor board, follows the route's target into page 7, raises the
// alarms and sends the answer kinds the front end asked for, each at its
// period. Message layouts are in backend/ne_messages.h.
#pragma once

#include "backend/ne_messages.h"
#include "backend/nd_navdata.h"
#include "backend/nm_nmea.h"
#include "backend/nmea_page.h"
#include "platform/nv.h"

#include <cstdint>

// Result codes of the engine (fatal: errors of the front end's requests).
constexpr KtxStatus NE_ERR_ROUTE_INDEX = 0x04000092u;  // edit or target index outside the route
constexpr KtxStatus NE_ERR_ROUTE_REQUEST = 0x04000093u;  // activation or direction not 0 or 1
constexpr KtxStatus NE_ERR_STATE = 0x04000013u;        // edit action or route command state unknown
// The navigation values of a cycle cannot be computed: the position or a
// route point lies where the projection ends (beyond 80 degrees).
constexpr KtxStatus NE_POSITION_UNUSABLE = 0x14000093u;

// Engine status.
constexpr int32_t NE_STATUS_WAITING = 0;
constexpr int32_t NE_STATUS_RUNNING = 1;
constexpr int32_t NE_STATUS_IO_SUSPENDED = 3;
constexpr int32_t NE_STATUS_SHUT_DOWN = 4;

constexpr int32_t NE_COMMAND_WAIT = 10;    // tries, 10 ms apart
constexpr uint32_t NE_SEND_PAUSE = 10;     // ticks after each due answer kind
constexpr uint32_t NE_TICKS_PER_SECOND = 100;

// Route command states.
constexpr int32_t NE_ROUTE_PENDING = 0;
constexpr int32_t NE_ROUTE_NAVIGATING = 1;
constexpr int32_t NE_ROUTE_IDLE = 2;

// Fix states and their hold times.
constexpr int32_t NE_FIX_NO_POSITION = 0;
constexpr int32_t NE_FIX_INVALID = 1;
constexpr int32_t NE_FIX_VALID = 2;
constexpr int32_t NE_HOLD_NO_POSITION = 500;
constexpr int32_t NE_HOLD_FIX_INVALID = 1000;
// Per-item states of the fix status (GGA, RMC, GLL, position).
constexpr int32_t NE_ITEM_NO_POSITION = 0;
constexpr int32_t NE_ITEM_INVALID = 1;
constexpr int32_t NE_ITEM_VALID = 2;

constexpr double NE_PROXIMITY_SECONDS = 25.0;

constexpr int NE_NAV_ALARMS = 4;
constexpr int NE_USER_ALARMS = 9;
constexpr int NE_SATELLITE_GROUP = 4;
constexpr int NE_SENSOR_VALUES = 6;

struct NeScheduleEntry {
    int32_t enabled;
    uint32_t period;    // ticks
    uint32_t lastSend;  // tick
};

struct NeSatelliteCycle {
    uint16_t groups;
    uint16_t nextGroup;
    NmSatellitesInView satellites;
    int32_t usedPrn[NM_SATELLITES];
    int32_t usedCount;
};

struct NePositionTrim {
    double latitudeOffset;   // degrees
    double longitudeOffset;  // degrees
    int32_t group1;          // the three two-digit groups that come with the variation
    uint8_t group2;
    uint8_t group3;
    double manualVariation;  // degrees
    int32_t variationMode;   // NE_VARIATION_
};

struct NeRouteRequest {
    int16_t target;  // -1: the point after the current target
    int32_t direction;
    int32_t activation;
    int32_t commandState;  // NE_ROUTE_
};

struct NeEditRequest {
    int32_t action;  // NE_EDIT_
    int16_t index;
    int32_t x;
    int32_t y;
    char comment[NE_EDIT_COMMENT_CHARS];
};

struct NeNavAlarm {
    int32_t code;
    int32_t raised;
    int32_t enabled;
};

struct NeUserAlarm {
    NeNavAlarm alarm;  // the same head as a navigation alarm
    double upperMargin;
    double lowerMargin;
};

struct NeRouteStatus {
    int32_t active;
    int32_t direction;
    int16_t target;     // -1 none
    uint32_t handle;    // of the target point in page 6
    double smg;
    double wcv;
    double headToSteer;
    double cmg;
    double crossTrackError;
    double proximityDist;
    int32_t proximityFlag;
    int32_t overShootFlag;
    UtHmsTime timeToGo;
    UtHmsTime estimateTimeArr;
    double estimateRangeArr;
    double brgToDest;
    double rngToDest;
    // The leg to target 0 starts where the ship was when the target was
    // taken (the first point has no point before it).
    int32_t originKnown;
    NvMeterPos origin;
};

struct NeFixStatus {
    int32_t ggaState;  // NE_ITEM_
    int32_t rmcState;
    int32_t gllState;
    double latitude;   // degrees, trimmed
    double longitude;
    int32_t positionState;  // NE_ITEM_NO_POSITION or NE_ITEM_VALID
    double cog;
    double sog;
    double gpsVariation;
    int32_t hold;        // ticks
    uint32_t changeTick;
    int32_t lastReported;  // NE_FIX_
    int32_t current;
    int32_t alarmCode;
};

struct NeSensorValue {
    int32_t value;
    KtxStatus status;
    uint32_t tick;
};

// Sensor snapshot entries.
constexpr int NE_SENSOR_ALTITUDE = 0;
constexpr int NE_SENSOR_PRESSURE = 1;
constexpr int NE_SENSOR_WEATHER = 2;
constexpr int NE_SENSOR_PITCH = 3;
constexpr int NE_SENSOR_ROLL = 4;
constexpr int NE_SENSOR_LOG_STRINGS = 5;

struct NavEngineState {
    int32_t commandWait;
    int32_t status;
    int32_t previousStatus;
    NeScheduleEntry schedule[NE_ANSWER_KINDS];
    NeSatelliteCycle satellites;
    NePositionTrim trim;
    NeRouteRequest route;
    NeEditRequest edit;
    NeNavAlarm navAlarms[NE_NAV_ALARMS];
    NeUserAlarm userAlarms[NE_USER_ALARMS];
    NeRouteStatus routeStatus;
    NeFixStatus fix;
    NeSensorValue sensors[NE_SENSOR_VALUES];
};

// ---- The task ----

void* Task_Navigation_Engine(void* argument);
// The start of the task (console line, the state, the pages, semaphore 0)
// and one turn of its loop.
void ne_Start(NavEngineState* state);
void ne_Cycle(NavEngineState* state);
// The state as the task starts.
void ne_InitState(NavEngineState* state);

// ---- Commands ----

KtxStatus Process_FrontEnd_Cmds(NavEngineState* state);
typedef KtxStatus (*NeCommandFunction)(const uint8_t* parameters, NavEngineState* state);
extern const NeCommandFunction CommandFuncTable[NE_COMMANDS];
KtxStatus Cmd_StartUp(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_Active_Route(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_Nmea_Io_Enable(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_Gps_Trim(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_Edit_Route(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_MagVar_Mode(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_Data_Request(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_Set_Alarm(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_ShutDown(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_GpsConfig(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_SensorInit(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_SetAltimeter(const uint8_t* parameters, NavEngineState* state);
KtxStatus Cmd_SensorRequest(const uint8_t* parameters, NavEngineState* state);

// ---- Answers ----

KtxStatus Send_BackEnd_Data(NeScheduleEntry* schedule, int32_t kind, NeSatelliteCycle* satellites, uint32_t now,
                            const NePositionTrim* trim);
// Each fills the data part of an ANSWER body from page 5 (kinds 6 and 7:
// page 7) under the page's lock.
typedef KtxStatus (*NeBuildFunction)(uint8_t* data);
extern const NeBuildFunction BuildDataBodyFuncTable[NE_ANSWER_KINDS];
KtxStatus Build_Sign_Qual_Data_Body(uint8_t* data);
KtxStatus Build_Sensor_Data_Body(uint8_t* data);
KtxStatus Build_Time_Data_Body(uint8_t* data);
KtxStatus Build_VHW_Data_Body(uint8_t* data);
KtxStatus Build_Usual_Nav_Data_Body(uint8_t* data);
KtxStatus Build_Special_Nav_Data_Body(uint8_t* data);
KtxStatus Build_MWD_Wind_Data_Body(uint8_t* data);
KtxStatus Build_TrueRel_Wind_Data_Body(uint8_t* data);
KtxStatus Build_Flow_Data_Body(uint8_t* data);
KtxStatus Build_Log_Data_Body(uint8_t* data);

// A getter's status as a validity word: success 1; the no-data statuses 0
// and success; any other status is returned.
KtxStatus ne_Validity(KtxStatus status, int32_t* validity);
typedef KtxStatus (*NeGetOne)(const NmeaDatabase* db, double* value);
typedef KtxStatus (*NeGetTwo)(const NmeaDatabase* db, double* value, double* second);
typedef KtxStatus (*NeGetThree)(const NmeaDatabase* db, double* value, double* second, double* third);
KtxStatus Get_One_NMEAData(const NmeaDatabase* db, NeGetOne getter, double* value, int32_t* validity);
KtxStatus Get_Two_NMEAData(const NmeaDatabase* db, NeGetTwo getter, double* value, double* second,
                           int32_t* validity, int32_t* secondValidity);
KtxStatus Get_Three_NMEAData(const NmeaDatabase* db, NeGetThree getter, double* value, double* second,
                             double* third, int32_t* validity);

// ---- Alarms ----

KtxStatus Alarm_On(NeNavAlarm* alarm);
KtxStatus Alarm_Off(NeNavAlarm* alarm);
KtxStatus Nav_Alarm_Manager(NeNavAlarm* alarm);
KtxStatus User_Alarm_Manager(NeUserAlarm* table, int first, int last);

void SetBDLReqFlag(int32_t flag);
int32_t GetBDLReqFlag();
extern int32_t BDLReqFlag;
extern UtHmsTime LastBDLAcqTime;
extern UtGpDate LastBDLAcqDate;

// ---- Route and navigation (pages 6 and 7) ----

KtxStatus Route_Page_Init(KtxPage* page);
KtxStatus Edit_Route(KtxPage* navPage, KtxPage* routePage, NeEditRequest* edit, NeRouteStatus* route);
KtxStatus Update_Route_Status(KtxPage* routePage, KtxPage* navPage, const NeRouteStatus* route);
KtxStatus Fix_Manager(KtxPage* nmeaPage, NavEngineState* state, NeFixStatus* fix, uint32_t now);
KtxStatus SensorManager(KtxPage* nmeaPage, NavEngineState* state, NeSensorValue* sensors, uint32_t now);
KtxStatus Navigation_Manager(KtxPage* navPage, KtxPage* routePage, NavEngineState* state, NeFixStatus* fix,
                             NeRouteStatus* route);
KtxStatus Calcs_Navigational_Data(KtxPage* routePage, const NeFixStatus* fix, const NePositionTrim* trim,
                                  NeRouteStatus* route);
KtxStatus Update_Route_NavData(KtxPage* navPage, const NeRouteStatus* route);
KtxStatus Calc_RngBrg(const NvMeterPos* from, const NvMeterPos* to, const NeFixStatus* fix,
                      const NePositionTrim* trim, int32_t trueBearing, NvRngBrg* out);
KtxStatus Add_Ship_Offsets(const NePositionTrim* trim, NvGeoPos* position);
typedef KtxStatus (*NeAngleGetter)(const NmeaDatabase* db, double* value);
KtxStatus Get_Angle(const NmeaDatabase* db, NeAngleGetter trueGetter, NeAngleGetter magGetter,
                    const NePositionTrim* trim, double* angle);
double Convert_Time_In_Seconds(UtHmsTime time);
double Convert_Time_In_Float(UtHmsTime time);
