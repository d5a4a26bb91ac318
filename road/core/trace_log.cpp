#include "road/core/trace_log.h"

#include "platform/host.h"
#include "road/core/core_neighbours.h"

#include <cstdio>
#include <mutex>
#include <string>

CLogFileStream g_GpsLog;

namespace {

constexpr int kLastLogNumber = 999;
constexpr const char* kPathKey = "Path";

// Guards the trace stream and each of its lines, so that a trace never
// writes through a stream that close_logs has closed.
std::mutex traceLock;
FILE* traceFile = nullptr;

// The first name "<folder><prefix><n><suffix>" (n from 1) under which no
// file can be opened for reading yet, the folder read anew for each; empty
// when all are taken.
std::string firstFreeLogPath(const char* section, const char* prefix, const char* suffix)
{
    for (int n = 1; n <= kLastLogNumber; ++n) {
        std::string folder;
        GetLogFolder(section, kPathKey, folder);
        const std::string path = folder + prefix + std::to_string(n) + suffix;
        if (FILE* existing = std::fopen(host_Path(path.c_str()).c_str(), "r")) {
            std::fclose(existing);
            continue;
        }
        return path;
    }
    return std::string();
}

} // namespace

void open_trace_log()
{
    if (!g_bTraceLog) {
        return;
    }
    std::lock_guard<std::mutex> lock(traceLock);
    if (traceFile) {
        return;
    }
    const std::string path = firstFreeLogPath("TRACELOG", "rvxlog", ".txt");
    if (!path.empty()) {
        traceFile = std::fopen(host_Path(path.c_str()).c_str(), "w");
    }
}

void open_gps_log()
{
    if (!g_bGpsLog) {
        return;
    }
    const std::string path = firstFreeLogPath("GPSLOG", "GpsLog_", ".log");
    if (!path.empty()) {
        g_GpsLog.Open(path.c_str());
    }
}

void close_logs()
{
    {
        std::lock_guard<std::mutex> lock(traceLock);
        if (traceFile && g_bTraceLog) {
            std::fclose(traceFile);
            traceFile = nullptr;
        }
    }
    if (g_bGpsLog) {
        g_GpsLog.Close();
    }
}

void trace_function(const char* text)
{
    std::lock_guard<std::mutex> lock(traceLock);
    if (traceFile && g_bTraceLog && text) {
        std::fprintf(traceFile, "%s \n", text);
        std::fflush(traceFile);
    }
}
