// File layer: directory searches with 8.3 names and FAT dates and times.
#include "platform/cfapi.h"
#include "platform/cfapi_road.h"
#include "platform/host.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int kFatYearBase = 1980;
// The two characters "/*" stand between the directory and the suffix.
constexpr size_t kWildcardChars = 2;

enum class StatusTime { Modification, Change };

uint16_t fatTime(const std::tm& local)
{
    return static_cast<uint16_t>(local.tm_hour * 2048 + local.tm_min * 32 + local.tm_sec / 2);
}

uint16_t fatDate(const std::tm& local)
{
    return static_cast<uint16_t>((local.tm_year + 1900 - kFatYearBase) * 512 + (local.tm_mon + 1) * 32 +
                                 local.tm_mday);
}

// Name up to the first dot (nine characters at most, unterminated when it
// fills the field; 127 and terminated in the road record), then the three
// characters after that dot, or after the last name character when no dot
// came.
constexpr int nameChars(const PcSearchRecord*) { return PC_NAME_CHARS; }
constexpr int nameChars(const PcRoadSearchRecord*) { return PC_ROAD_NAME_CHARS; }

template <class Record>
void splitName(Record* record, const char* entry)
{
    std::memset(record->name, 0, sizeof record->name);
    std::memset(record->extension, 0, sizeof record->extension);
    int i = 0;
    for (; i < nameChars(record) && entry[i] != '\0' && entry[i] != '.'; ++i) {
        record->name[i] = entry[i];
    }
    const char* rest = entry + i;
    if (*rest == '.') {
        ++rest;
    }
    for (int j = 0; j < PC_EXTENSION_CHARS && rest[j] != '\0'; ++j) {
        record->extension[j] = rest[j];
    }
}

// Reads on to the next entry whose name holds the pattern and fills the
// record with it.
template <class Record>
int findNext(Record* record, StatusTime which)
{
    if (!record || !record->stream) {
        return 0;
    }
    while (dirent* entry = readdir(record->stream)) {
        if (!std::strstr(entry->d_name, record->pattern)) {
            continue;
        }
        std::string path = host_Path(record->directory) + "/" + entry->d_name;
        struct stat status;
        std::tm local{};
        if (lstat(path.c_str(), &status) == 0) {
            std::time_t when = which == StatusTime::Modification ? status.st_mtime : status.st_ctime;
            localtime_r(&when, &local);
            record->size = static_cast<int32_t>(status.st_size);
            record->time = fatTime(local);
            record->date = fatDate(local);
        } else {
            record->size = 0;
            record->time = 0;
            record->date = 0;
        }
        splitName(record, entry->d_name);
        return 1;
    }
    return 0;
}

template <class Record>
int searchFirst(Record* record, const char* searchPath)
{
    if (!record) {
        return 0;
    }
    record->stream = nullptr;
    const char* dot = searchPath ? std::strrchr(searchPath, '.') : nullptr;
    if (!dot) {
        return 0;
    }
    size_t suffixLength = std::strlen(dot);
    size_t dotAt = static_cast<size_t>(dot - searchPath);
    if (suffixLength > PC_PATTERN_CHARS || dotAt < kWildcardChars ||
        dotAt - kWildcardChars > PC_DIRECTORY_CHARS) {
        return 0;
    }
    std::memcpy(record->pattern, dot, suffixLength + 1);
    size_t directoryLength = dotAt - kWildcardChars;
    std::memcpy(record->directory, searchPath, directoryLength);
    record->directory[directoryLength] = '\0';

    record->stream = opendir(host_Path(record->directory).c_str());
    return findNext(record, StatusTime::Modification);
}

template <class Record>
int searchDone(Record* record)
{
    if (!record || !record->stream) {
        return -1;
    }
    int result = closedir(record->stream);
    record->stream = nullptr;
    return result == 0 ? 0 : -1;
}

} // namespace

int pc_gfirst(PcSearchRecord* record, const char* searchPath) { return searchFirst(record, searchPath); }
int pc_gnext(PcSearchRecord* record) { return findNext(record, StatusTime::Change); }
int pc_gdone(PcSearchRecord* record) { return searchDone(record); }

int pc_gfirst(PcRoadSearchRecord* record, const char* searchPath) { return searchFirst(record, searchPath); }
int pc_gnext(PcRoadSearchRecord* record) { return findNext(record, StatusTime::Change); }
int pc_gdone(PcRoadSearchRecord* record) { return searchDone(record); }
