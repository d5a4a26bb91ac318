/*
 * Names the daily trip logs after the local date, purges older ones and cuts log lines into
 * fields. Dates come from triplog_Now through localNow, so a replaced clock moves both the file
 * names and the purge's idea of today. The folder is shared state to be set first: while it is
 * empty, the purge returns -1.
 */
#include "road/userdata/TripLog.h"

#include "platform/cfapi.h"
#include "platform/cfapi_road.h"
#include "platform/host.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A fixed table keeps file names the same in every locale, which strftime's "%b" would not.
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kFreeSpacePath = "/CF";

char folder[TRIPLOG_PATH_CHARS + 1] = "";
TRIPLOG_CLOCK clockSource = nullptr;

// The local broken-down time of now.
struct tm localNow()
{
    const time_t now = triplog_Now();
    struct tm broken = {};
    localtime_r(&now, &broken);
    return broken;
}

// "%d%b%Y" of now; the calendar year keeps 29 December to 3 January on
// their own year's name.
void dateText(char* out, size_t size)
{
    const struct tm broken = localNow();
    std::snprintf(out, size, "%02d%s%04d", broken.tm_mday, kMonths[broken.tm_mon % 12], broken.tm_year + 1900);
}

void removeLog(const std::string& stem)
{
    pc_unlink((stem + ".log").c_str());
    pc_unlink((stem + ".bin").c_str());
}

} // namespace

time_t triplog_Now() { return clockSource != nullptr ? clockSource() : std::time(nullptr); }

void TRIPLOG_SetClock(TRIPLOG_CLOCK clock) { clockSource = clock; }

void TRIPLOG_SetFolder(const char* path)
{
    std::snprintf(folder, sizeof folder, "%s", path != nullptr ? path : "");
}

// Points into the static buffer, so a later TRIPLOG_SetFolder changes the text behind it.
const char* TRIPLOG_GetFolder() { return folder; }

void TRIPLOG_GetDateTimeText(char* date, char* time)
{
    date[0] = '\0';
    time[0] = '\0';
    dateText(date, TRIPLOG_TEXT_SIZE);
    const struct tm broken = localNow();
    std::snprintf(time, TRIPLOG_TEXT_SIZE, "%02d %02d %02d", broken.tm_hour, broken.tm_min, broken.tm_sec);
}

void TRIPLOG_MakeFileName(char* out, const char* suffix)
{
    char date[TRIPLOG_TEXT_SIZE];
    dateText(date, sizeof date);
    const int length = std::snprintf(out, TRIPLOG_PATH_CHARS + 1, "%s%s%s", folder, date, suffix);
    // snprintf returns the length the whole text needs: 127 fits, while 128 would be cut, so out
    // is emptied rather than left naming another file.
    if (length < 0 || static_cast<size_t>(length) > TRIPLOG_PATH_CHARS) {
        out[0] = '\0';
    }
}

int TRIPLOG_PurgeLogs()
{
    PcRoadSearchRecord record{};
    const std::string base = folder;
    if (base.empty() || pc_gfirst(&record, (base + "*.log").c_str()) != 1) {
        pc_gdone(&record);
        return -1;
    }
    char today[TRIPLOG_TEXT_SIZE];
    dateText(today, sizeof today);
    int count = 0;
    do {
        // Listed names carry no extension here, so they compare with the bare date; continue still
        // evaluates pc_gnext and moves on.
        if (std::strcmp(record.name, today) == 0) {
            continue;
        }
        ++count;
        // Read again for each log because deletions free space. With ample space and 12 older
        // logs, the 11th and 12th listed go.
        const uint32_t space = pc_free(kFreeSpacePath);
        if (count > TRIPLOG_KEPT_LOGS || space < TRIPLOG_LOW_SPACE) {
            removeLog(base + record.name);
        }
    } while (pc_gnext(&record) == 1);
    pc_gdone(&record);
    sync();
    return 0;
}

int TRIPLOG_SplitFields(char* line, char (*fields)[TRIPLOG_FIELD_SIZE], int count)
{
    int found = 0;
    char* at = line;
    while (found < count) {
        // Skipping the whole run drops empty fields: "a,,b" gives two.
        while (*at == ',') {
            ++at;
        }
        if (*at == '\0') {
            break;
        }
        char* end = at;
        while (*end != '\0' && *end != ',') {
            ++end;
        }
        std::memset(fields[found], 0, TRIPLOG_FIELD_SIZE);
        const size_t length = static_cast<size_t>(end - at);
        // At most 49 bytes are copied, so the zero fill leaves a terminating NUL.
        std::memcpy(fields[found], at, length < TRIPLOG_FIELD_SIZE - 1 ? length : TRIPLOG_FIELD_SIZE - 1);
        ++found;
        at = end;
    }
    return found;
}
