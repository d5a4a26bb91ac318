// The road program's directory search: names up to their first dot of at
// most 127 characters, always terminated; otherwise as the search of
// platform/cfapi.h.
#pragma once

#include "platform/cfapi.h"

constexpr int PC_ROAD_NAME_CHARS = 127;
struct PcRoadSearchRecord {
    char name[PC_ROAD_NAME_CHARS + 1];
    char extension[PC_EXTENSION_CHARS + 1];
    uint16_t time;
    uint16_t date;
    int32_t size;
    char pattern[PC_PATTERN_CHARS + 1];
    char directory[PC_DIRECTORY_CHARS + 1];
    DIR* stream;
};

int pc_gfirst(PcRoadSearchRecord* record, const char* searchPath);
int pc_gnext(PcRoadSearchRecord* record);
int pc_gdone(PcRoadSearchRecord* record);
