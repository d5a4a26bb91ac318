// The road program's GPS state: the current position fix (GPSSIGNAL), the
// current satellite report (GPSSATELLITE) and the motion record that the
// controller hands to the map matcher. The GPS reader thread writes them;
// every other thread copies them out under their mutexes.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstddef>
#include <cstdint>

// One position fix. Text fields are byte arrays, not always terminated.
struct GPSSIGNAL {
    char utcTime[11];            // hhmmss, the rest 0
    char fixStatus;              // 'A' when valid
    float northing;              // map units
    char latitudeHemisphere;     // 'N' or 'S'
    float easting;               // map units
    char longitudeHemisphere;    // 'E' or 'W'
    float speed;                 // km/h
    float course;                // degrees true
    char date[10];               // ddmmyy
    float variation;             // degrees, west negative
    int32_t variationValid;      // 1 or 0
    char variationDirection;     // 'E' or 'W'
    int32_t altitude;            // whole metres above mean sea level
    uint8_t altitudeValid;       // 1 or 0
    char longitudeText[14];      // as received (dddmm.mm), zero-filled
    char latitudeText[14];       // as received (ddmm.mm), zero-filled
    float latitude;              // degrees, south negative
    float longitude;             // degrees, west negative
    int32_t fixQuality;          // 0 no fix, 1 GPS, 2 differential
    uint8_t reserved[24];
};
static_assert(sizeof(GPSSIGNAL) == 132);
static_assert(offsetof(GPSSIGNAL, longitudeHemisphere) == 24 && offsetof(GPSSIGNAL, longitudeText) == 65);
static_assert(offsetof(GPSSIGNAL, fixQuality) == 104 && offsetof(GPSSIGNAL, reserved) == 108);

constexpr int GPS_USED_SATELLITES = 12;
constexpr int GPS_VIEW_SATELLITES = 16;

// One satellite report.
struct GPSSATELLITE {
    char selectionMode;                      // 'A' automatic, 'M' manual
    char fixMode;                            // '1' none, '2' 2D, '3' 3D
    int32_t used[GPS_USED_SATELLITES];       // satellites of the fix, 0 for empty fields
    char pdop[11];
    char hdop[11];
    char vdop[11];
    char messageTotal;                       // GSV messages of the report
    char messageNumber;                      // this GSV message
    int32_t inView;
    int32_t numbers[GPS_VIEW_SATELLITES];
    int32_t elevations[GPS_VIEW_SATELLITES]; // degrees
    int32_t azimuths[GPS_VIEW_SATELLITES];   // degrees
    int32_t snr[GPS_VIEW_SATELLITES];        // dB
    char utcTime[11];
    char date[13];                           // ddmmyy
};
static_assert(sizeof(GPSSATELLITE) == 372);
static_assert(offsetof(GPSSATELLITE, fixMode) == 1 && offsetof(GPSSATELLITE, inView) == 88);

// The motion record is the map matcher's fix: x easting and y northing in
// map units, the heading in whole degrees, and in the speed word the bits of
// the speed in km/h as a float.
typedef tagGPSSIGNAL GPSMOTION;

// Whole-record copies, each under the record's own mutex.
void get_gps_signal(GPSSIGNAL* signal);
void set_gps_signal(const GPSSIGNAL* signal);
void set_gps_altitude(int32_t altitude);
void set_gps_variation(float variation, int32_t valid, char direction);
void get_gps_satellites(GPSSATELLITE* satellites);
void set_gps_satellites(const GPSSATELLITE* satellites);
void get_gps_motion(GPSMOTION* motion);
void set_gps_motion(const GPSMOTION* motion);

// The satellite flag: GSV sentences are parsed while it is 1. A GPS notice
// sets it; the satellite view sets its own state.
uint8_t get_gps_status_byte();
void set_gps_status_byte(uint8_t flag);

// The speed word of a motion record.
float motion_speed(const GPSMOTION& motion);
void set_motion_speed(GPSMOTION& motion, float kmh);
