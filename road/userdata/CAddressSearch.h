// The recent addresses and points of interest of the car and walking modes
// ("user/AddressList.adr" of the profile), newest first.
#pragma once

#include "road/userdata/CRecentLocations.h"

#include <cstdint>
#include <string>

// An address or point of interest of the list ("ADDR" or "POI"; a POI
// keeps its category in street and its name in crossing).
struct ADDRESS {
    int32_t x = 0;
    int32_t y = 0;
    std::string country;
    std::string city;
    std::string street;
    std::string houseNumber;
    std::string streetQualifier;
    std::string crossing;
    std::string type;
};

class CAddressSearch {
public:
    // -2 for an empty path; else the list of the file (created empty when
    // missing): 1.
    int Load(const std::string& path);
    // Stores the address first ("Anywhere" in the current language becomes
    // the literal in street and crossing, in the record too): 1, or -1 when
    // the list could not be saved.
    int32_t Add(ADDRESS& address);
    // Stores the point of interest first as a "POI" address; Add's result.
    int32_t AddPoi(const RecentLocation& poi);

    // The list limit, 0 until the start-up sets it.
    int16_t maxRecords = 0;
};
