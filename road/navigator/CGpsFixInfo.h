// The navigator's members that the controller reaches through it: the GPS
// fix information, the dynamic route information and the nearest points of
// interest (the route simulator has its own header, CSimulator.h).
#pragma once

#include "road/core/gps_state.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

// The last GPS fix and satellite report handed to the navigator, and what
// the controller and the views ask of them: position, motion, fix mode, the
// clock texts and the magnetic variation.
class CGpsFixInfo {
public:
    // Both records start as zero bytes.
    void SetSignal(const GPSSIGNAL* signal) { m_signal = *signal; }
    // Also the first six characters of the report's time become the fix's
    // time text.
    void SetSatelliteData(const GPSSATELLITE* satellites)
    {
        m_satellites = *satellites;
        size_t length = 0;
        while (length < 6 && m_satellites.utcTime[length] != '\0') {
            m_signal.utcTime[length] = m_satellites.utcTime[length];
            ++length;
        }
        m_signal.utcTime[length] = '\0';
    }
    GPSSATELLITE* GetSatelliteTable() { return &m_satellites; }
    // Latitude, then longitude, in degrees.
    void GetPosition(float* latitude, float* longitude)
    {
        *latitude = m_signal.latitude;
        *longitude = m_signal.longitude;
    }
    // The position converted back from map units (0, 0 without one), the
    // speed in km/h, the course and the altitude in metres.
    void GetFixData(float* latitude, float* longitude, float* speed, float* course, int32_t* altitude);
    // Course over ground, the float's bits.
    int32_t GetHeading() { return std::bit_cast<int32_t>(m_signal.course); }
    int32_t GetAltitude() { return m_signal.altitude; }
    // Speed (km/h), altitude (m), course (degrees) and the position in map
    // units (easting, northing) of the last fix.
    void GetMotionData(float* speed, int32_t* altitude, float* course, float* x, float* y)
    {
        *speed = m_signal.speed;
        *altitude = m_signal.altitude;
        *course = m_signal.course;
        *x = m_signal.easting;
        *y = m_signal.northing;
    }
    // The GGA fix quality of the last fix (2 differential).
    int32_t GetGgaQuality() { return m_signal.fixQuality; }
    // The fix-mode character of the satellite report ('3' a 3D fix).
    char GetFixQuality() { return m_satellites.fixMode; }
    // The fix quality word of the GPS reader's current fix (0 invalid, 1 GPS,
    // 2 differential).
    int32_t GetGlobalValue()
    {
        GPSSIGNAL current{};
        get_gps_signal(&current);
        return current.fixQuality;
    }
    // 1 when a usable GPS time is known; the first such time sets the system
    // clock through the views' clock service.
    uint8_t IsValid();
    // Date "dd Mon yy" and time "hh mm ss" of the local clock, 20 bytes
    // each, when the GPS gives a time and a 2D or 3D fix; else both kept.
    void FormatTime(char* date, char* time);
    // "hh:mm:ss" with seconds set to 1, else "hh:mm", of the local clock.
    void FormatClockTime(char* text, uint8_t withSeconds);
    // 1 and the variation in degrees (west negative): the receiver's, or
    // the magnetic model's at the fix; 0 without one.
    int32_t GetMagneticVariation(float* variation);
    // The date ddmmyy as a decimal year (the day counted in full): 0, or -1
    // for a date that is none.
    int32_t DateToDecimalYear(int32_t date, float* year);
    // 1 and the speed in km/h with a 2D or 3D fix; 0 without (the speed is
    // written either way).
    uint8_t GetSpeed(float* speed);
    // Both records zero, the fix mode '0' or '1' after the GPS setting.
    void Clear();
    // Both records zero but the fix mode. 1.
    int32_t Reset();

    GPSSIGNAL m_signal{};
    GPSSATELLITE m_satellites{};
};

