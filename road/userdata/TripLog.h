// The daily trip logs of the outdoor travel modes, in the profile's trip-log
// folder (base folder + "user/autolog/"): per calendar day a text log
// "<date>.log" (13 head lines summing the day up, then one track line per
// road travelled) and "<date>.bin" with the ids of the roads travelled as
// little-endian int32 values. The date is "%d%b%Y" of the local clock
// ("01Jan2026").
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

// The longest path the trip log keeps, without its terminator.
constexpr size_t TRIPLOG_PATH_CHARS = 127;
// Size of the date and time texts of TRIPLOG_GetDateTimeText.
constexpr size_t TRIPLOG_TEXT_SIZE = 20;
// One field of TRIPLOG_SplitFields: at most 49 characters and a NUL.
constexpr size_t TRIPLOG_FIELD_SIZE = 50;
// Text of one line handed out by the reader, with its "\n" and a NUL.
constexpr size_t TRIPLOG_LINE_SIZE = 100;
// Logs a purge keeps, and the free space below which it deletes every log.
constexpr int TRIPLOG_KEPT_LOGS = 10;
constexpr uint32_t TRIPLOG_LOW_SPACE = 1048576;

// One position for CTripLog::AddPoint, filled by the navigator.
struct TRIPLOG_POINT {
    char name[128];          // road or trail matched to, NUL-terminated
    int32_t roadId;
    int32_t navigatorValue;  // not read here
    float speed;
    int32_t time;            // trip time counter (s)
    int32_t distance;        // trip distance counter (m)
    int32_t wait;            // seconds of the stop in progress
    int32_t altitude;
    char fixType;            // GPS fix status character
    int32_t ascent;
    int32_t descent;
};

// The segment being travelled: one track line.
struct TRIPLOG_SEGMENT {
    char name[128];
    int32_t roadId;
    int32_t type;            // 0-4 by road class, -1 other
    int16_t startHour;
    int16_t startMinute;
    int16_t startSecond;
    int32_t time;
    int32_t distance;
    float averageSpeed;
    float maximumSpeed;
    char fixType;
};

// The day's totals.
struct TRIPLOG_SUMMARY {
    char date[12];           // as read back from a file it keeps its "\n"
    int32_t travelTime;
    int32_t waitTime;
    int32_t recordCount;
    int32_t distance;
    float maximumSpeed;
    float averageSpeed;
    int32_t maximumAltitude;
    int32_t ascent;
    int32_t descent;
};

// One track line of the reader.
struct TRIPLOG_LINE {
    char text[TRIPLOG_LINE_SIZE];
    uint32_t index;          // counted from 0 at the first track line
};

// Copies the folder (at most 127 characters; it ends with "/").
void TRIPLOG_SetFolder(const char* folder);
const char* TRIPLOG_GetFolder();
// The local date "%d%b%Y" and time "%H %M %S" of now into two buffers of
// TRIPLOG_TEXT_SIZE bytes.
void TRIPLOG_GetDateTimeText(char* date, char* time);
// Folder + today's date + suffix into out (128 bytes); empty when that does
// not fit.
void TRIPLOG_MakeFileName(char* out, const char* suffix);
// Deletes the logs listed after the first ten, or every one while the card
// has less than 1 MiB free, with their ".bin" files; today's log is never
// counted or deleted. 0, or -1 when the folder holds no ".log" file.
int TRIPLOG_PurgeLogs();
// Cuts the line (changed) at every run of commas into at most count fields
// of TRIPLOG_FIELD_SIZE bytes; the number of fields. The last keeps the
// line's "\n".
int TRIPLOG_SplitFields(char* line, char (*fields)[TRIPLOG_FIELD_SIZE], int count);

// The clock the dates are taken from: time() unless a test puts its own in
// (null restores it).
typedef time_t (*TRIPLOG_CLOCK)();
void TRIPLOG_SetClock(TRIPLOG_CLOCK clock);
// Now by that clock.
time_t triplog_Now();
