#include "road/userdata/CTripLog.h"

#include "platform/host.h"
#include "road/gui/setup/LocalTime.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CTripLogReader.h"
#include "road/userdata/userdata_neighbours.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kObjectUseCase = 1;
constexpr const char* kStars =
    "*******************************************************************************************\n";
constexpr const char* kColumns =
    "Road Name:Type:Distance:Start Time:Time Travelled:Average Speed:Maximum Speed:GPSFixType\n";
constexpr int32_t kWalkingClass = 31;
constexpr int32_t kTypeUp = 3;
constexpr int32_t kTypeDown = 4;
constexpr int32_t kTypeOther = -1;
// The widest values that keep a head value within its 10 characters, so
// that the head's rewrite in place never reaches the track lines.
constexpr int32_t kLowestInteger = -999999999;
constexpr double kLowestFloat = -99999.999;
constexpr double kHighestFloat = 999999.999;

int32_t typeOfClass(uint32_t roadClass)
{
    switch (roadClass) {
    case 11:
    case 12:
    case 16:
    case 20:
        return 0;
    case 13:
    case 17:
    case 21:
        return 1;
    case 14:
    case 15:
    case 18:
    case 19:
    case 22:
        return 2;
    default:
        return kTypeOther;
    }
}

int32_t headInteger(int32_t value) { return std::max(value, kLowestInteger); }

// total += value, held at the ends of the range: a resumed head may hold
// any value.
void addTo(int32_t& total, int32_t value)
{
    const int64_t sum = static_cast<int64_t>(total) + value;
    total = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

double headFloat(float value) { return std::clamp(static_cast<double>(value), kLowestFloat, kHighestFloat); }

void copyName(char (&to)[128], const char* from)
{
    std::memset(to, 0, sizeof to);
    std::memcpy(to, from, strnlen(from, sizeof to - 1));
}

// The ".bin" path beside a ".log" path; today's name when the path has
// another form.
void binPathOf(const char* logPath, char* out)
{
    const size_t length = std::strlen(logPath);
    if (length >= 4 && std::strcmp(logPath + length - 4, ".log") == 0) {
        std::memcpy(out, logPath, length - 4);
        std::memcpy(out + length - 4, ".bin", 5);
        return;
    }
    TRIPLOG_MakeFileName(out, ".bin");
}

void writeInt32(std::FILE* file, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    std::fwrite(bytes, 1, sizeof bytes, file);
}

} // namespace

CTripLog::CTripLog(const char* path)
{
    char time[TRIPLOG_TEXT_SIZE];
    TRIPLOG_GetDateTimeText(openDate, time);
    if (path != nullptr && std::strlen(path) <= TRIPLOG_PATH_CHARS) {
        std::memcpy(logPath, path, std::strlen(path) + 1);
    }
    binPathOf(logPath, binPath);
    logFile = logPath[0] != '\0' ? std::fopen(host_Path(logPath).c_str(), "a+") : nullptr;
    if (logFile == nullptr) {
        std::printf("Failed to open autolog file\n");
        return;
    }
    std::fseek(logFile, 0, SEEK_END);
    if (std::ftell(logFile) == 0) {
        WriteSummary();
        std::fflush(logFile);
        return;
    }
    {
        CTripLogReader head(logPath);
        head.GetSummary(summary);
    }
    // The day's average goes on over the segments already written.
    averageSum = summary.averageSpeed * static_cast<float>(std::max(summary.recordCount, 0));
    CTripLogReader ids(binPath);
    ids.GetRoadIds(roadIds);
}

CTripLog::~CTripLog()
{
    if (logFile != nullptr) {
        std::fclose(logFile);
        logFile = std::fopen(host_Path(logPath).c_str(), "r+");
        if (logFile != nullptr) {
            WriteSummary();
            std::fclose(logFile);
            logFile = nullptr;
        }
    }
    WriteRoadIds();
}

void TRIPLOG_UpdateSummary(CTripLog* log)
{
    if (log == nullptr || log->logFile == nullptr) {
        return;
    }
    // The log's own handle appends wherever it seeks: the head goes through
    // a second one.
    std::fflush(log->logFile);
    std::FILE* head = std::fopen(host_Path(log->logPath).c_str(), "r+");
    if (head == nullptr) {
        return;
    }
    std::FILE* appending = log->logFile;
    log->logFile = head;
    log->WriteSummary();
    std::fclose(head);
    log->logFile = appending;
}

void CTripLog::WriteSummary()
{
    if (logFile == nullptr) {
        return;
    }
    std::memset(summary.date, 0, sizeof summary.date);
    std::memcpy(summary.date, openDate, strnlen(openDate, sizeof summary.date - 1));
    std::fseek(logFile, 0, SEEK_SET);
    std::fprintf(logFile, "Date                :%s\n", summary.date);
    std::fprintf(logFile, "Total Travel Time   :%10d\n", headInteger(summary.travelTime));
    std::fprintf(logFile, "Total Wait Time     :%10d\n", headInteger(summary.waitTime));
    std::fprintf(logFile, "Total Distance      :%10d\n", headInteger(summary.distance));
    std::fprintf(logFile, "Average Speed       :%10.3lf\n", headFloat(summary.averageSpeed));
    std::fprintf(logFile, "Maximum Speed       :%10.3lf\n", headFloat(summary.maximumSpeed));
    std::fprintf(logFile, "TotalNoOfRecords    :%10d\n", headInteger(summary.recordCount));
    std::fprintf(logFile, "Maximum Altitude    :%10d\n", headInteger(summary.maximumAltitude));
    std::fprintf(logFile, "TotalAscentDistance :%10d\n", headInteger(summary.ascent));
    std::fprintf(logFile, "TotalDescentDistance:%10d\n", headInteger(summary.descent));
    std::fputs(kStars, logFile);
    std::fputs(kColumns, logFile);
    std::fputs(kStars, logFile);
    std::fflush(logFile);
    std::fseek(logFile, 0, SEEK_END);
}

void CTripLog::AddPoint(const TRIPLOG_POINT& point, bool forceNewSegment)
{
    if (currentRoadId == -1) {
        currentRoadId = point.roadId;
    } else if (point.roadId != currentRoadId) {
        roadIds.push_back(currentRoadId);
        currentRoadId = point.roadId;
    }
    if (firstPoint) {
        StartSegment(point);
        previousAltitude = point.altitude;
        summary.maximumAltitude = std::max(summary.maximumAltitude, point.altitude);
        addTo(summary.waitTime, point.wait);
        speedSum = point.speed;
        firstPoint = false;
        pointCount += 1;
        return;
    }
    if (!forceNewSegment && std::strncmp(point.name, segment.name, sizeof segment.name - 1) == 0) {
        segment.maximumSpeed = std::max(segment.maximumSpeed, point.speed);
        speedSum += point.speed;
        pointCount += 1;
        summary.maximumAltitude = std::max(summary.maximumAltitude, point.altitude);
        return;
    }
    segment.distance = point.distance - startDistance;
    segment.time = point.time - startTime;
    segment.averageSpeed = speedSum / static_cast<float>(pointCount);
    averageSum += segment.averageSpeed;
    WriteSegmentLine();
    speedSum = point.speed;
    pointCount = 1;
    summary.maximumSpeed = std::max(summary.maximumSpeed, segment.maximumSpeed);
    summary.maximumAltitude = std::max(summary.maximumAltitude, point.altitude);
    addTo(summary.distance, segment.distance);
    addTo(summary.travelTime, segment.time);
    addTo(summary.waitTime, point.wait);
    summary.ascent = point.ascent;
    summary.descent = point.descent;
    std::memset(segment.name, 0, sizeof segment.name);
    segment.maximumSpeed = 0;
    segment.fixType = 0;
    segment.type = 0;
    segment.distance = 0;
    segment.time = 0;
    StartSegment(point);
    addTo(summary.recordCount, 1);
    previousAltitude = point.altitude;
    summary.averageSpeed = averageSum / static_cast<float>(summary.recordCount);
}

void CTripLog::StartSegment(const TRIPLOG_POINT& point)
{
    std::string theme;
    controller_GetRoutingTheme(&theme);
    int32_t code = -1;
    MAPDATAREADER_GetObjectFeatureCode(kObjectUseCase, point.roadId, theme, &code);
    const uint32_t roadClass = road_class_of(static_cast<uint32_t>(code));
    int32_t type = typeOfClass(roadClass);
    if (roadClass == kWalkingClass) {
        type = point.altitude > previousAltitude ? kTypeUp : point.altitude < previousAltitude ? kTypeDown : kTypeOther;
        previousAltitude = point.altitude;
    }
    copyName(segment.name, point.name);
    segment.roadId = point.roadId;
    wm_GpsTimeParse(&segment.startHour, &segment.startMinute, &segment.startSecond);
    segment.maximumSpeed = point.speed;
    segment.type = type;
    segment.fixType = point.fixType;
    startDistance = point.distance;
    startTime = point.time;
}

void CTripLog::WriteSegmentLine()
{
    if (logFile == nullptr) {
        return;
    }
    std::fprintf(logFile, "%s,%d,%d,%d,%02d:%02d:%02d,%d,%3.2lf,%3.2lf,%c\n", segment.name, segment.roadId,
                 segment.type, segment.distance, segment.startHour, segment.startMinute, segment.startSecond,
                 segment.time, static_cast<double>(segment.averageSpeed), static_cast<double>(segment.maximumSpeed),
                 segment.fixType);
    std::fflush(logFile);
}

void CTripLog::GetSummary(TRIPLOG_SUMMARY& out) const
{
    if (logFile != nullptr) {
        out = summary;
    }
}

std::vector<int32_t>& CTripLog::GetRoadIds(std::vector<int32_t>& out) const
{
    out = roadIds;
    return out;
}

void CTripLog::WriteRoadIds()
{
    binFile = binPath[0] != '\0' ? std::fopen(host_Path(binPath).c_str(), "wb+") : nullptr;
    if (binFile == nullptr) {
        return;
    }
    roadIds.push_back(currentRoadId);
    for (int32_t id : roadIds) {
        std::printf("%d\n", id);
        writeInt32(binFile, id);
    }
    std::fclose(binFile);
    binFile = nullptr;
}
