// A reader of a stored trip log: the head and pages of track lines of a
// ".log" file, or the road ids of a ".bin" file.
#pragma once

#include "road/userdata/TripLog.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CTripLogReader {
public:
    // The kind follows the extension of the file name: ".log" the text log,
    // anything else the road ids.
    explicit CTripLogReader(const char* path);
    ~CTripLogReader();
    CTripLogReader(const CTripLogReader&) = delete;
    CTripLogReader& operator=(const CTripLogReader&) = delete;

    // The head's summary while the log is open; else the output is left.
    void GetSummary(TRIPLOG_SUMMARY& out) const;
    // The road ids when a ".bin" file was read; else the output is left.
    std::vector<int32_t>& GetRoadIds(std::vector<int32_t>& out) const;
    // Up to count track lines from line first on: the number read, -1
    // without an open log.
    int ReadLinesForward(TRIPLOG_LINE* out, uint32_t first, uint32_t count);
    // Up to count lines that end before line end.
    int ReadLinesBackward(TRIPLOG_LINE* out, uint32_t end, uint32_t count);

    void OpenText();
    void OpenBinary();
    void Close();
    void ReadSummary();
    void ReadRoadIds();

    std::FILE* logFile = nullptr;
    std::FILE* binFile = nullptr;
    TRIPLOG_SEGMENT segment{};
    TRIPLOG_SUMMARY summary{};
    char logPath[TRIPLOG_PATH_CHARS + 1] = "";
    char binPath[TRIPLOG_PATH_CHARS + 1] = "";
    std::vector<long> lineOffsets;
    std::vector<int32_t> roadIds;
    bool binaryRead = false;

private:
    int ReadFrom(TRIPLOG_LINE* out, uint32_t first, uint32_t count);
};
