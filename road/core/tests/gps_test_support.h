// What the GPS tests share: a sandbox with the application queue, the GPS
// state cleared, and the readers of the records and notices.
#pragma once

#include "backend/tests/nmea_sentences.h"
#include "platform/nv.h"
#include "road/core/app_threads.h"
#include "road/core/core_neighbours.h"
#include "road/core/gps_parser.h"
#include "road/core/gps_reader.h"
#include "road/core/tests/thread_test_support.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class GpsTest : public ThreadTest {
protected:
    void SetUp() override
    {
        ThreadTest::SetUp();
        g_bPlayLog = 0;
        MapProjectionFlag = 0;
        reset_gps_state();
        set_acceptance_gate(1);
        set_gps_status_byte(1);
        acknowledge_gps_notice();
    }
    void TearDown() override
    {
        g_bPlayLog = 0;
        ThreadTest::TearDown();
    }

    static GPSSIGNAL Signal()
    {
        GPSSIGNAL signal;
        get_gps_signal(&signal);
        return signal;
    }
    static GPSSATELLITE Satellites()
    {
        GPSSATELLITE satellites;
        get_gps_satellites(&satellites);
        return satellites;
    }
    static GPSMOTION Motion()
    {
        GPSMOTION motion;
        get_gps_motion(&motion);
        return motion;
    }
    // The GPS notices posted since the last call; each is acknowledged.
    static std::vector<int32_t> Notices()
    {
        std::vector<int32_t> codes = core_TakeCodes(app_queue_id(), APP_TYPE_GPS);
        acknowledge_gps_notice();
        return codes;
    }
    static void Parse(const std::string& body) { parse_gps_sentence(Nmea(body).c_str()); }
};

// Records compared byte for byte, padding included (copies keep it).
template <class Record>
bool gps_SameBytes(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// Degrees of a latitude "ddmm.mmmm" or longitude "dddmm.mmmm" text.
inline double gps_Degrees(const std::string& text, bool longitude, char hemisphere)
{
    const size_t whole = longitude ? 3 : 2;
    const double degrees = std::atof(text.substr(0, whole).c_str()) + std::atof(text.substr(whole).c_str()) / 60.0;
    return hemisphere == 'S' || hemisphere == 'W' ? -degrees : degrees;
}

// The map point of a position in the plain projection.
inline NvMeterPos gps_MapPoint(double latitude, double longitude)
{
    const NvGeoPos geo{latitude, longitude};
    NvMeterPos point{};
    nv_DegrToMeter(&geo, &point);
    return point;
}
