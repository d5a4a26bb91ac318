// The writer of the day's trip log: created by the navigator for the day
// (or resuming the day's files), fed with positions, and closing the files
// when destroyed. The log is held in memory, its head and its track lines,
// and each change replaces the file whole (userfile_Replace), so that a
// power cut leaves the log before the change or after it.
#pragma once

#include "road/userdata/TripLog.h"

#include <cstdint>
#include <string>
#include <vector>

class CTripLog {
public:
    // Opens the day's ".log" (creating it with a zero head) or resumes it
    // and its ".bin"; without a file (one that exists but cannot be read is
    // never written over) it works on and writes nothing.
    explicit CTripLog(const char* path);
    // Rewrites the head and writes the ".bin" file.
    ~CTripLog();
    CTripLog(const CTripLog&) = delete;
    CTripLog& operator=(const CTripLog&) = delete;

    void AddPoint(const TRIPLOG_POINT& point, bool forceNewSegment);
    // The summary while the log is open; else the output is left.
    void GetSummary(TRIPLOG_SUMMARY& out) const;
    std::vector<int32_t>& GetRoadIds(std::vector<int32_t>& out) const;

    // The head with the summary so far before the track lines.
    void WriteSummary();
    // The day's ids and the current one to ".bin" (nothing when a resumed
    // ".bin" could not be read).
    void WriteRoadIds();
    void StartSegment(const TRIPLOG_POINT& point);
    // The segment's track line after the others, below the head as it was.
    void WriteSegmentLine();

    // The log's file was read or created: the writer writes it.
    bool logOpen = false;
    // The file's head and track lines, and what was written last.
    std::string head;
    std::string body;
    std::string written;
    TRIPLOG_SEGMENT segment{};
    TRIPLOG_SUMMARY summary{};
    float speedSum = 0;
    // The sum of the written segments' averages (of the day's resumed ones
    // too), whose mean is the day's average.
    float averageSum = 0;
    uint32_t pointCount = 0;
    std::vector<int32_t> roadIds;
    int32_t currentRoadId = -1;
    char logPath[TRIPLOG_PATH_CHARS + 1] = "";
    char binPath[TRIPLOG_PATH_CHARS + 1] = "";
    bool firstPoint = true;
    int32_t startDistance = 0;
    int32_t startTime = 0;
    int32_t previousAltitude = 0;
    // The date of the day the log was opened for: the head keeps it, however
    // late the log is closed.
    char openDate[TRIPLOG_TEXT_SIZE] = "";

private:
    // The head and the lines over the file, unless it holds them already.
    void WriteLog();
    void ReadRoadIds();
    bool binUnreadable = false;
};

// Rewrites the head of the log's file with its summary so far (the track
// lines stay as they are), so that a run that ends without
// closing the log leaves the day's totals to the next; nothing while the
// log has no file.
void TRIPLOG_UpdateSummary(CTripLog* log);
