// The trip logs of the outdoor travel modes, in the profile's trip-log
// folder (base folder + "user/autolog/").
#pragma once

// Takes the folder (at most 127 characters; it ends with "/").
void TRIPLOG_SetFolder(const char* folder);

#include <cstdint>
#include <vector>

class CTripLog;
struct TRIPLOG_POINT;

// The folder buffer.
const char* TRIPLOG_GetFolder();
// Deletes the old logs of the folder: 0, or -1 when it holds no ".log" file.
int TRIPLOG_PurgeLogs();
// Folder + today's date + suffix into out (128 bytes).
void TRIPLOG_MakeFileName(char* out, const char* suffix);
// A new trip log with its files opened for writing under the name; null
// when it cannot be written.
CTripLog* TRIPLOG_Open(const char* name);
// Closes and destroys a log of TRIPLOG_Open.
void TRIPLOG_Close(CTripLog* log);
void TRIPLOG_AddPoint(CTripLog* log, const TRIPLOG_POINT& point);
void TRIPLOG_UpdateSummary(CTripLog* log, const std::vector<int32_t>& values);
// The summary values and the road ids of the open log; the outputs stay
// while no file is open.
void TRIPLOG_GetSummary(CTripLog* log, std::vector<int32_t>& values);
void TRIPLOG_GetRoadIds(CTripLog* log, std::vector<int32_t>& roadIds);
