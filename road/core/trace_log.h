// The road program's diagnostic logs: the trace log, in which every traced
// method writes its signature as a line, and the GPS log, in which the GPS
// input writes every sentence it receives. Each is switched on by the log
// settings and written to the first free number (1-999) in its folder.
#pragma once

#include "road/core/CLogFileStream.h"

// The GPS log stream.
extern CLogFileStream g_GpsLog;

// With TRACELOG on, opens the trace log "rvxlog<n>.txt" in the TRACELOG
// folder; silent when all 999 names are taken or the file cannot be made.
void open_trace_log();
// With GPSLOG on, opens g_GpsLog on "GpsLog_<n>.log" in the GPSLOG folder.
void open_gps_log();
// Closes the trace log (later traces write nothing) and, with GPSLOG on,
// the GPS log.
void close_logs();

// Writes the text and " \n" to the open trace log, flushed; from any thread.
void trace_function(const char* text);
