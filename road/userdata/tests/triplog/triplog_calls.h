// What the trip log asks outside the user data, as its tests and fuzz target
// define it: a map whose road objects have the feature codes of a table
// (the code is the road class), the controller's routing theme, the GPS time
// of day, the clock of the dates and a counted sync.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

struct TripLogCalls {
    std::map<int32_t, int32_t> featureCodes;  // road id → code; others fail
    std::vector<std::string> themes;          // the theme of every lookup
    int16_t hour = 10, minute = 20, second = 30;
    time_t now = 0;
    int syncs = 0;
};

TripLogCalls& triplog_Calls();
// Fresh calls, the clock at the local time given (month 1-12) and the trip
// log's folder.
void triplog_Reset(int year, int month, int day, int hour, int minute, const std::string& folder);
