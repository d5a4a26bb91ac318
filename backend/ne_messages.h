// The bodies of the messages between the front end and the navigation
// engine: COMMAND (front end to engine), ANSWER (engine to front end) and
// the alarm codes of ALARM. Bodies are byte images with fixed offsets (the
// values are not naturally aligned), read and written through memcpy; the
// front end receives the message type word before the body, so it finds a
// body offset n at byte n + 4 of its buffer, and an answer's data offset n
// at byte n + 8.
#pragma once

#include "platform/ktx_queue.h"
#include "platform/ut_date.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// ---- Byte access ----

template <class T>
T ne_Read(const uint8_t* bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

template <class T>
void ne_Write(uint8_t* bytes, size_t offset, T value)
{
    std::memcpy(bytes + offset, &value, sizeof value);
}

// A time in a body: int32 hours, byte minutes, byte seconds (8 bytes with
// the two that follow).
inline UtHmsTime ne_ReadTime(const uint8_t* bytes, size_t offset)
{
    UtHmsTime time{};
    time.hours = ne_Read<int32_t>(bytes, offset);
    time.minutes = ne_Read<int8_t>(bytes, offset + 4);
    time.seconds = ne_Read<uint8_t>(bytes, offset + 5);
    return time;
}

inline void ne_WriteTime(uint8_t* bytes, size_t offset, UtHmsTime time)
{
    ne_Write<int32_t>(bytes, offset, time.hours);
    ne_Write<int8_t>(bytes, offset + 4, time.minutes);
    ne_Write<uint8_t>(bytes, offset + 5, time.seconds);
}

// ---- COMMAND ----

typedef KtxMessageOf<KTX_BODY_COMMAND> NeCommandMessage;

constexpr size_t NE_COMMAND_CODE = 0;    // int32: 0-12
constexpr size_t NE_COMMAND_PARAMS = 4;  // the command's parameters
constexpr size_t NE_COMMAND_PARAM_BYTES = KTX_BODY_COMMAND - NE_COMMAND_PARAMS;

// Command codes.
constexpr int32_t NE_CMD_STARTUP = 0;
constexpr int32_t NE_CMD_ACTIVE_ROUTE = 1;
constexpr int32_t NE_CMD_NMEA_IO_ENABLE = 2;
constexpr int32_t NE_CMD_GPS_TRIM = 3;
constexpr int32_t NE_CMD_EDIT_ROUTE = 4;
constexpr int32_t NE_CMD_MAGVAR_MODE = 5;
constexpr int32_t NE_CMD_DATA_REQUEST = 6;
constexpr int32_t NE_CMD_SET_ALARM = 7;
constexpr int32_t NE_CMD_SHUTDOWN = 8;
constexpr int32_t NE_CMD_GPS_CONFIG = 9;
constexpr int32_t NE_CMD_SENSOR_INIT = 10;
constexpr int32_t NE_CMD_SET_ALTIMETER = 11;
constexpr int32_t NE_CMD_SENSOR_REQUEST = 12;
constexpr int NE_COMMANDS = 13;

// Parameter offsets, from the start of the parameters.
// Command 1.
constexpr size_t NE_ROUTE_TARGET = 0;      // int16, -1 the point after the current target
constexpr size_t NE_ROUTE_DIRECTION = 4;   // int32, 0 forward, 1 reverse
constexpr size_t NE_ROUTE_ACTIVATION = 8;  // int32, 0 deactivate, 1 activate
// Command 2.
constexpr size_t NE_IO_ENABLE = 0;  // int32
// Command 3.
constexpr size_t NE_TRIM_LATITUDE = 0;   // double, degrees
constexpr size_t NE_TRIM_LONGITUDE = 8;  // double, degrees
constexpr size_t NE_TRIM_VARIATION = 16; // double, the manual variation in degrees
constexpr size_t NE_TRIM_GROUP1 = 24;    // int32
constexpr size_t NE_TRIM_GROUP2 = 28;    // byte
constexpr size_t NE_TRIM_GROUP3 = 29;    // byte
// Command 4.
constexpr size_t NE_EDIT_ACTION = 0;   // int32
constexpr size_t NE_EDIT_INDEX = 4;    // int16
constexpr size_t NE_EDIT_X = 8;        // int32, Mercator metres
constexpr size_t NE_EDIT_Y = 12;       // int32
constexpr size_t NE_EDIT_COMMENT = 16; // 12 characters
constexpr size_t NE_EDIT_COMMENT_CHARS = 12;
// Command 5.
constexpr size_t NE_MAGVAR_MODE = 0;  // int32: 0 true, 1 from the GPS, 2 manual
// Command 6.
constexpr size_t NE_REQUEST_KIND = 0;     // int32: answer kind 0-13
constexpr size_t NE_REQUEST_PERIOD = 4;   // int32: seconds
constexpr size_t NE_REQUEST_ENABLED = 8;  // int32
// Command 7.
constexpr size_t NE_ALARM_CODE = 0;      // int32
constexpr size_t NE_ALARM_ENABLED = 4;   // int32
constexpr size_t NE_ALARM_UPPER = 8;     // double, user alarms only
constexpr size_t NE_ALARM_LOWER = 16;    // double
// Command 8.
constexpr size_t NE_SHUTDOWN_WAIT = 0;  // int32
// Command 9.
constexpr size_t NE_GPS_SOURCE = 0;  // int32: 0, 1 or 2
// Command 10.
constexpr size_t NE_SENSOR = 0;            // int32: 0-3
constexpr size_t NE_SENSOR_FREQUENCY = 4;  // int32
// Command 11.
constexpr size_t NE_ALTIMETER_REFERENCE = 0;  // int32
// Command 12.
constexpr size_t NE_SENSOR_REQUEST = 0;  // int32: the request flag

// Variation modes.
constexpr int32_t NE_VARIATION_TRUE = 0;
constexpr int32_t NE_VARIATION_GPS = 1;
constexpr int32_t NE_VARIATION_MANUAL = 2;

// Route edit actions.
constexpr int32_t NE_EDIT_NONE = 0;
constexpr int32_t NE_EDIT_INSERT = 1;
constexpr int32_t NE_EDIT_REMOVE = 2;
constexpr int32_t NE_EDIT_MOVE = 3;
constexpr int32_t NE_EDIT_CLEAR = 4;

// ---- ANSWER ----

typedef KtxMessageOf<KTX_BODY_ANSWER> NeAnswerMessage;

constexpr size_t NE_ANSWER_KIND = 0;  // int32: 0-13
constexpr size_t NE_ANSWER_DATA = 4;  // the kind's data
constexpr size_t NE_ANSWER_DATA_BYTES = KTX_BODY_ANSWER - NE_ANSWER_DATA;
constexpr int NE_ANSWER_KINDS = 14;

// Answer kinds.
constexpr int32_t NE_KIND_SHIP = 0;
constexpr int32_t NE_KIND_SIGNAL = 1;
constexpr int32_t NE_KIND_SATELLITE = 2;
constexpr int32_t NE_KIND_WATER = 3;
constexpr int32_t NE_KIND_TIME = 4;
constexpr int32_t NE_KIND_WATER_SPEED = 5;
constexpr int32_t NE_KIND_USUAL_NAV = 6;
constexpr int32_t NE_KIND_SPECIAL_NAV = 7;
constexpr int32_t NE_KIND_WIND = 8;
constexpr int32_t NE_KIND_TRUE_REL_WIND = 9;
constexpr int32_t NE_KIND_CURRENT = 10;
constexpr int32_t NE_KIND_LOG = 11;
constexpr int32_t NE_KIND_SENSOR = 12;
constexpr int32_t NE_KIND_SENSOR_LOG = 13;

// Validity words: 1 valid, 0 no data.
constexpr int32_t NE_VALID = 1;
constexpr int32_t NE_NO_DATA = 0;

// Data offsets, from the start of the data.
// Kind 0, ship data.
constexpr size_t NE_SHIP_LATITUDE = 0, NE_SHIP_LONGITUDE = 8, NE_SHIP_COG = 16, NE_SHIP_SOG = 24,
                 NE_SHIP_VARIATION = 32, NE_SHIP_ALTITUDE = 40;
constexpr size_t NE_SHIP_VALID_LATITUDE = 48, NE_SHIP_VALID_LONGITUDE = 52, NE_SHIP_VALID_COG = 56,
                 NE_SHIP_VALID_SOG = 60, NE_SHIP_VALID_VARIATION = 64, NE_SHIP_VALID_ALTITUDE = 68;
// Kind 1, signal quality.
constexpr size_t NE_SIGNAL_USED = 0, NE_SIGNAL_HDOP = 4, NE_SIGNAL_PDOP = 12, NE_SIGNAL_VDOP = 20,
                 NE_SIGNAL_GGA_QUALITY = 28, NE_SIGNAL_RMA_STATUS = 29, NE_SIGNAL_RMC_STATUS = 30,
                 NE_SIGNAL_GLL_STATUS = 31, NE_SIGNAL_FIX_MODE = 32;
constexpr size_t NE_SIGNAL_VALID = 36;  // nine words in the order of the values
// Kind 2, one satellite.
constexpr size_t NE_SAT_ORDINAL = 0, NE_SAT_IN_VIEW = 4, NE_SAT_PRN = 8, NE_SAT_ELEVATION = 12,
                 NE_SAT_AZIMUTH = 16, NE_SAT_SNR = 20, NE_SAT_USED = 24;
constexpr size_t NE_SAT_VALID = 28;  // seven words
// Kind 3, water sensors.
constexpr size_t NE_WATER_TEMPERATURE = 0, NE_WATER_DEPTH_TRANSDUCER = 8, NE_WATER_DEPTH_KEEL = 16,
                 NE_WATER_DEPTH_SURFACE = 24;
constexpr size_t NE_WATER_VALID = 32;  // four words
// Kind 4, time.
constexpr size_t NE_TIME_DATE = 0, NE_TIME_UTC = 4, NE_TIME_FIX = 12;
constexpr size_t NE_TIME_VALID = 20;  // three words
// Kind 5, water speed and heading.
constexpr size_t NE_VHW_SPEED = 0, NE_VHW_TRUE_HEADING = 8, NE_VHW_MAG_HEADING = 16;
constexpr size_t NE_VHW_VALID = 24;
// Kind 6, usual navigation data.
constexpr size_t NE_USUAL_BRG_ORIGIN = 0, NE_USUAL_RANGE = 8, NE_USUAL_BEARING = 16, NE_USUAL_XTE = 24,
                 NE_USUAL_TTG = 32;
constexpr size_t NE_USUAL_VALID_RANGE = 40, NE_USUAL_VALID_BEARING = 44, NE_USUAL_VALID_BRG_ORIGIN = 48,
                 NE_USUAL_VALID_XTE = 52, NE_USUAL_VALID_TTG = 56;
// Kind 7, special navigation data.
constexpr size_t NE_SPECIAL_CMG = 0, NE_SPECIAL_SMG = 8, NE_SPECIAL_WCV = 16, NE_SPECIAL_ETA = 24,
                 NE_SPECIAL_RANGE_ARRIVAL = 32, NE_SPECIAL_HEAD_TO_STEER = 40, NE_SPECIAL_PROXIMITY = 48;
constexpr size_t NE_SPECIAL_VALID_CMG = 56, NE_SPECIAL_VALID_SMG = 60, NE_SPECIAL_VALID_WCV = 64,
                 NE_SPECIAL_VALID_ETA = 68, NE_SPECIAL_VALID_HEAD_TO_STEER = 72, NE_SPECIAL_VALID_PROXIMITY = 76,
                 NE_SPECIAL_VALID_RANGE_ARRIVAL = 80;
// Kind 8, wind direction and speed.
constexpr size_t NE_MWD_TRUE_DIRECTION = 0, NE_MWD_MAG_DIRECTION = 8, NE_MWD_SPEED = 16;
constexpr size_t NE_MWD_VALID = 24;
// Kind 9, true and relative wind.
constexpr size_t NE_WIND_TRUE_SPEED = 0, NE_WIND_TRUE_ANGLE = 8, NE_WIND_REL_SPEED = 16, NE_WIND_REL_ANGLE = 24;
constexpr size_t NE_WIND_VALID = 32;
// Kind 10, current.
constexpr size_t NE_FLOW_TRUE_SET = 0, NE_FLOW_MAG_SET = 8, NE_FLOW_DRIFT = 16;
constexpr size_t NE_FLOW_VALID = 24;
// Kind 11, distance log.
constexpr size_t NE_LOG_TOTAL = 0, NE_LOG_TRIP = 8;
constexpr size_t NE_LOG_VALID = 16;

// ---- ALARM codes ----

constexpr int32_t NE_ALARM_FIX_INVALID = 0x2000;
constexpr int32_t NE_ALARM_NO_POSITION = 0x2001;
constexpr int32_t NE_ALARM_PROXIMITY = 0x4000;
constexpr int32_t NE_ALARM_OVERSHOOT = 0x4001;
constexpr int32_t NE_ALARM_ARRIVAL = 0x4002;
constexpr int32_t NE_ALARM_NAV_SPARE = 0x4003;
constexpr int32_t NE_ALARM_USER = 0x8000;  // user alarms 0x8000-0x8008
constexpr int32_t NE_ALARM_CLASS_NAV = 0x4000;
constexpr int32_t NE_ALARM_CLASS_USER = 0x8000;
constexpr int32_t NE_ALARM_CLASS_MASK = 0xFF00;
constexpr int32_t NE_ALARM_ON = 1;
constexpr int32_t NE_ALARM_OFF = 0;
