/*
 * Turns a stream of position points into a day's trip log, one line for each finished stretch of
 * road, under a head of totals. The log is held in memory as head and body, and WriteLog replaces
 * the whole file when the joined text differs from what was last written. The constructor starts a
 * new log or resumes an existing one, AddPoint collects points and closes segments, and the
 * destructor writes the final totals and the list of road ids. WriteSummary rebuilds the head, so
 * changed totals reach the file only through it.
 */
#include "road/userdata/CTripLog.h"

#include "road/gui/setup/LocalTime.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/userdata/CTripLogReader.h"
#include "road/userdata/CountedTexts.h"
#include "road/userdata/UserFileWrite.h"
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
// For this class typeOfClass gives no type of its own; StartSegment derives one from the change in
// altitude.
constexpr int32_t kWalkingClass = 31;
constexpr int32_t kTypeUp = 3;
constexpr int32_t kTypeDown = 4;
constexpr int32_t kTypeOther = -1;
// The widest values that keep a head value within its 10 characters.
constexpr int32_t kLowestInteger = -999999999;
constexpr double kLowestFloat = -99999.999;
constexpr double kHighestFloat = 999999.999;
// The ten value lines, the stars, the columns and the stars again. It has to match what
// WriteSummary writes, or a resumed log is split at the wrong place.
constexpr int kHeadLines = 13;

// Folds the road classes into three types: 11 gives 0, 13 gives 1 and 14 gives 2, for example. A
// class that is not listed gives -1.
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

// No upper limit is needed: the largest 32-bit value, 2147483647, has exactly 10 digits. Only a
// negative number can need an eleventh character, for its sign.
int32_t headInteger(int32_t value) { return std::max(value, kLowestInteger); }

// total += value, held at the ends of the range: a resumed head may hold
// any value.
void addTo(int32_t& total, int32_t value)
{
    // Added in 64 bits so that the sum itself cannot overflow: 2147483600 + 100 gives 2147483700,
    // which is then held at 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + value;
    total = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

double headFloat(float value) { return std::clamp(static_cast<double>(value), kLowestFloat, kHighestFloat); }

void copyName(char (&to)[128], const char* from)
{
    // Clears the rest of the field, so nothing of a longer earlier name remains. At most 127
    // characters are copied, which leaves the terminator in place.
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
        // Five bytes, to include the terminator. For "a/x.log" the first 3 characters are kept and
        // ".bin" follows at offset 3.
        std::memcpy(out + length - 4, ".bin", 5);
        return;
    }
    TRIPLOG_MakeFileName(out, ".bin");
}

// The offset after the head's lines (the values, the stars, the columns
// and the stars again), read as the reader reads them, in pieces of at most
// a line's room: where the track lines begin; the end of a file that holds
// less.
size_t bodyStart(const std::string& text)
{
    constexpr size_t kRoom = TRIPLOG_LINE_SIZE - 1;
    size_t at = 0;
    for (int line = 0; line < kHeadLines && at < text.size(); ++line) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        // A line longer than the room advances by one piece per round and so uses up several of
        // the 13 counts.
        at = std::min(next, at + kRoom);
    }
    return at;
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
    std::vector<uint8_t> bytes;
    if (logPath[0] != '\0' && countedtexts::ReadWhole(logPath, "rb", bytes)) {
        logOpen = true;
    } else if (logPath[0] != '\0' && userfile_Missing(logPath)) {
        // A new day: its file with a zero head.
        WriteSummary();
        // WriteLog updates the written text only after a successful replace. With an empty body,
        // equality with the head therefore shows that the file was created.
        logOpen = written == head;
        if (logOpen) {
            return;
        }
    }
    if (!logOpen) {
        // A log that exists but cannot be read is never written over.
        std::printf("Failed to open autolog file\n");
        return;
    }
    // The file exists but holds nothing, so it gets a head like a new day's log.
    if (bytes.empty()) {
        WriteSummary();
        return;
    }
    const std::string text(bytes.begin(), bytes.end());
    // The track lines are kept exactly as read, while the head is rebuilt from the summary at the
    // next WriteSummary.
    head = text.substr(0, bodyStart(text));
    body = text.substr(head.size());
    // Remembers what the file already holds, so that a rebuilt head with the same content causes
    // no write.
    written = text;
    {
        CTripLogReader resumed(logPath);
        resumed.GetSummary(summary);
    }
    // The day's average goes on over the segments already written.
    averageSum = summary.averageSpeed * static_cast<float>(std::max(summary.recordCount, 0));
    ReadRoadIds();
}

CTripLog::~CTripLog()
{
    if (logOpen) {
        WriteSummary();
    }
    WriteRoadIds();
}

void TRIPLOG_UpdateSummary(CTripLog* log)
{
    // A null log, or one whose file did not open, is silently passed over.
    if (log != nullptr && log->logOpen) {
        log->WriteSummary();
    }
}

void CTripLog::WriteLog()
{
    std::string text = head + body;
    // Nothing new (the head rewritten with the values it holds).
    if (text == written) {
        return;
    }
    if (userfile_Replace(logPath, text)) {
        // After a failed write the old text stays here, so the next call sees a difference and
        // tries again with everything gathered since.
        written = std::move(text);
    }
}

void CTripLog::WriteSummary()
{
    // The date is the day this object was opened, which also replaces the date read from a resumed
    // head.
    std::memset(summary.date, 0, sizeof summary.date);
    std::memcpy(summary.date, openDate, strnlen(openDate, sizeof summary.date - 1));
    char line[128];
    head.clear();
    const auto add = [&](const char* format, auto value) {
        const int length = std::snprintf(line, sizeof line, format, value);
        // snprintf returns the length it would have needed, which can exceed the buffer, or a
        // negative number on error. The clamp appends at most the 127 characters really present,
        // or none.
        head.append(line, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1)));
    };
    add("Date                :%s\n", summary.date);
    add("Total Travel Time   :%10d\n", headInteger(summary.travelTime));
    add("Total Wait Time     :%10d\n", headInteger(summary.waitTime));
    add("Total Distance      :%10d\n", headInteger(summary.distance));
    add("Average Speed       :%10.3lf\n", headFloat(summary.averageSpeed));
    add("Maximum Speed       :%10.3lf\n", headFloat(summary.maximumSpeed));
    add("TotalNoOfRecords    :%10d\n", headInteger(summary.recordCount));
    add("Maximum Altitude    :%10d\n", headInteger(summary.maximumAltitude));
    add("TotalAscentDistance :%10d\n", headInteger(summary.ascent));
    add("TotalDescentDistance:%10d\n", headInteger(summary.descent));
    head += kStars;
    head += kColumns;
    head += kStars;
    WriteLog();
}

void CTripLog::AddPoint(const TRIPLOG_POINT& point, bool forceNewSegment)
{
    // -1 stands for no road yet. An id is added when its road is left: points on roads 5, 5 and 7
    // store 5 here, and WriteRoadIds adds the 7 at the end.
    if (currentRoadId == -1) {
        currentRoadId = point.roadId;
    } else if (point.roadId != currentRoadId) {
        roadIds.push_back(currentRoadId);
        currentRoadId = point.roadId;
    }
    // The first point only opens a segment; there is nothing to close, so no line is written.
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
    // Compares the 127 characters copyName keeps; with a full comparison a longer name would never
    // match its stored form. The road id plays no part, so consecutive roads of the same name
    // share a segment.
    if (!forceNewSegment && std::strncmp(point.name, segment.name, sizeof segment.name - 1) == 0) {
        segment.maximumSpeed = std::max(segment.maximumSpeed, point.speed);
        speedSum += point.speed;
        pointCount += 1;
        summary.maximumAltitude = std::max(summary.maximumAltitude, point.altitude);
        return;
    }
    // Point distances and times are running totals, so the segment's share is the difference from
    // its start: 1500 now and 1200 at the start give 300. This point ends the old segment and also
    // opens the new one.
    segment.distance = point.distance - startDistance;
    segment.time = point.time - startTime;
    // The mean over the segment's points, so speeds of 40, 50 and 60 give 50. The point that
    // closes the segment is not included; its speed starts the next sum.
    segment.averageSpeed = speedSum / static_cast<float>(pointCount);
    averageSum += segment.averageSpeed;
    // Must come before the fields are reset and refilled below. The file is written with the head
    // as last built, without the totals that follow.
    WriteSegmentLine();
    speedSum = point.speed;
    pointCount = 1;
    summary.maximumSpeed = std::max(summary.maximumSpeed, segment.maximumSpeed);
    summary.maximumAltitude = std::max(summary.maximumAltitude, point.altitude);
    addTo(summary.distance, segment.distance);
    addTo(summary.travelTime, segment.time);
    addTo(summary.waitTime, point.wait);
    // Ascent and descent are taken over from the point and not added up, unlike the distance and
    // times above.
    summary.ascent = point.ascent;
    summary.descent = point.descent;
    std::memset(segment.name, 0, sizeof segment.name);
    segment.maximumSpeed = 0;
    segment.fixType = 0;
    segment.type = 0;
    segment.distance = 0;
    segment.time = 0;
    // Has to run before previousAltitude is updated below, because it compares the point with the
    // old altitude to tell up from down.
    StartSegment(point);
    addTo(summary.recordCount, 1);
    previousAltitude = point.altitude;
    // The mean of the segment averages, not weighted by length. Four segments averaging 50 make a
    // sum of 200; a fifth of 60 gives 260 / 5 = 52. The count must already include the new
    // segment.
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
        // With a previous altitude of 115, a point at 120 gives 3, one at 110 gives 4, and one at
        // 115 gives -1.
        type = point.altitude > previousAltitude ? kTypeUp : point.altitude < previousAltitude ? kTypeDown : kTypeOther;
        previousAltitude = point.altitude;
    }
    copyName(segment.name, point.name);
    segment.roadId = point.roadId;
    // The start time in the log line comes from this call; point.time is used to measure how long
    // the segment lasted.
    wm_GpsTimeParse(&segment.startHour, &segment.startMinute, &segment.startSecond);
    segment.maximumSpeed = point.speed;
    segment.type = type;
    segment.fixType = point.fixType;
    startDistance = point.distance;
    startTime = point.time;
}

void CTripLog::WriteSegmentLine()
{
    if (!logOpen) {
        return;
    }
    char line[256];
    const int length =
        std::snprintf(line, sizeof line, "%s,%d,%d,%d,%02d:%02d:%02d,%d,%3.2lf,%3.2lf,%c\n", segment.name,
                      segment.roadId, segment.type, segment.distance, segment.startHour, segment.startMinute,
                      segment.startSecond, segment.time, static_cast<double>(segment.averageSpeed),
                      static_cast<double>(segment.maximumSpeed), segment.fixType);
    // The line stays in the body even if the write fails, so a later successful write includes it.
    body.append(line, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1)));
    WriteLog();
}

void CTripLog::GetSummary(TRIPLOG_SUMMARY& out) const
{
    // When the log is not open the caller's summary is left untouched, so it should be initialised
    // beforehand.
    if (logOpen) {
        out = summary;
    }
}

std::vector<int32_t>& CTripLog::GetRoadIds(std::vector<int32_t>& out) const
{
    // The road currently travelled is still missing here, as its id is added only when it is left
    // or in WriteRoadIds.
    out = roadIds;
    return out;
}

void CTripLog::ReadRoadIds()
{
    std::vector<uint8_t> bytes;
    if (binPath[0] == '\0' || !countedtexts::ReadWhole(binPath, "rb", bytes)) {
        // The day's ids that cannot be read are never written over.
        binUnreadable = binPath[0] != '\0' && !userfile_Missing(binPath);
        return;
    }
    countedtexts::Reader reader(bytes);
    int32_t id = 0;
    while (reader.Int32(id)) {
        roadIds.push_back(id);
    }
}

void CTripLog::WriteRoadIds()
{
    if (binPath[0] == '\0' || binUnreadable) {
        return;
    }
    // Adds the road still being travelled, which AddPoint has not stored yet. This changes the
    // list, so a second call would add the id again; the destructor makes the single call.
    roadIds.push_back(currentRoadId);
    countedtexts::Writer writer;
    for (int32_t id : roadIds) {
        std::printf("%d\n", id);
        writer.Int32(id);
    }
    writer.WriteTo(binPath);
}
