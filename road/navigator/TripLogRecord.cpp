// The navigator's trip-log record: each position matched to a road while
// driving goes to the day's trip log with the road's name and id and the
// trip computer's counters; the log's head is brought up to date with each
// track line it writes.
#include "road/navigator/CNavigator.h"

#include "road/datamodel/ObjectNames.h"
#include "road/userdata/CTripLog.h"

#include <bit>
#include <cstdio>

TRIPLOG_POINT CNavigator::FillTripLogRecord(const tagGPSMATCHEDINFO& matched)
{
    TRIPLOG_POINT point{};
    MYSTRING name = GetUnnamedObjectText();
    GetObjectNameById(matched.segmentId, routingTheme, &name);
    std::snprintf(point.name, sizeof point.name, "%s", name.c_str());
    point.roadId = matched.segmentId;
    point.navigatorValue = tripSummary.GetCounter1();
    point.speed = std::bit_cast<float>(tripSummary.GetCurrentSpeed());
    point.time = tripSummary.GetRunTime();
    point.distance = tripSummary.GetTotalDistance();
    point.wait = tripSummary.GetStopDuration();
    point.altitude = gpsFixInfo.GetAltitude();
    point.fixType = gpsFixInfo.GetFixQuality();
    point.ascent = tripSummary.GetCounter2();
    point.descent = tripSummary.GetCounter3();
    return point;
}

void CNavigator::LogTripPosition(const tagGPSMATCHEDINFO& matched)
{
    // A simulated drive is no trip of the day.
    if (tripLog == nullptr || matched.segmentId == 0 || simulator.IsActive()) {
        return;
    }
    TRIPLOG_SUMMARY before{};
    tripLog->GetSummary(before);
    AddTripLogPoint(FillTripLogRecord(matched), false);
    TRIPLOG_SUMMARY after{};
    tripLog->GetSummary(after);
    if (after.recordCount != before.recordCount) {
        UpdateTripLogSummary();
    }
}

void CNavigator::UpdateTripLogSummary()
{
    if (tripLog != nullptr) {
        TRIPLOG_UpdateSummary(tripLog);
    }
}
