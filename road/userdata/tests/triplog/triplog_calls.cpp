/*
 * Answers the trip log's outside calls from one shared record. A test resets it, then sets codes,
 * time or clock through triplog_Calls; the functions below read it and note lookups and syncs
 * there.
 */
#include "road/userdata/tests/triplog/triplog_calls.h"

#include "road/gui/setup/LocalTime.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/TripLog.h"
#include "road/userdata/userdata_neighbours.h"

namespace {

TripLogCalls calls;

time_t testClock() { return calls.now; }

} // namespace

TripLogCalls& triplog_Calls() { return calls; }

void triplog_Reset(int year, int month, int day, int hour, int minute, const std::string& folder)
{
    calls = TripLogCalls{};
    struct tm broken = {};
    // struct tm counts years from 1900 and months from 0: January 2026 becomes 126 and 0.
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    // Lets mktime work out daylight saving from the time zone in force.
    broken.tm_isdst = -1;
    calls.now = mktime(&broken);
    TRIPLOG_SetClock(testClock);
    TRIPLOG_SetFolder(folder.c_str());
}

bool controller_GetRoutingTheme(std::string* theme)
{
    *theme = "Roads";
    return true;
}

ERRORCODE MAPDATAREADER_GetObjectFeatureCode(int32_t, int32_t id, const MYSTRING& theme, int32_t* code)
{
    // Noted before the search, so failed lookups count too.
    calls.themes.push_back(theme);
    const auto found = calls.featureCodes.find(id);
    if (found == calls.featureCodes.end()) {
        // An unknown road leaves *code untouched.
        return 0;
    }
    *code = found->second;
    return 1;
}

uint32_t road_class_of(uint32_t code) { return code; }

void wm_GpsTimeParse(int16_t* hours, int16_t* minutes, int16_t* seconds)
{
    *hours = calls.hour;
    *minutes = calls.minute;
    *seconds = calls.second;
}

extern "C" void sync() { ++calls.syncs; }
// Nor a file's sync: the tests do not wait for the host's disks.
extern "C" int fsync(int) { return 0; }
