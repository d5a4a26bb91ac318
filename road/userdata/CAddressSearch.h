// The recent addresses and points of interest of the car and walking modes
// ("user/AddressList.adr" of the profile), newest first.
#pragma once

#include "road/userdata/CRecentLocations.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

// File: records back to back, x and y (int32), then country, city,
// street, houseNumber, streetQualifier, crossing and type, each a 16-bit
// length (below 1: empty, no bytes) and its bytes. Older files have no
// type; they are converted on reading.
class CAddressSearch {
public:
    // -2 for an empty path (nothing changes); else the list of the file
    // (created empty when missing; one that exists but cannot be read is
    // never written over): 1.
    int Load(const std::string& path);
    // Replaces path by every record: 1, or -1 when it cannot be written or
    // is the list file that Load could not read (the old file stays).
    int Save(const std::string& path) const;
    std::vector<ADDRESS>& GetRecords() { return records; }
    // Six empty texts, "ADDR", x = y = 0.
    static void InitAddress(ADDRESS& address);
    // The first record equal in the six texts, else the record count.
    int Find(const ADDRESS& address) const;
    // Stores the address first ("Anywhere" in the current language becomes
    // the literal in street and crossing, in the record too; an empty city
    // stores nothing and gives 1): 1, or -1 when the list could not be
    // saved.
    int32_t Add(ADDRESS& address);
    // Erases the record (0 <= index < count) and saves the list.
    void RemoveAt(int16_t index);
    // Stores the point of interest first as a "POI" address; Add's result.
    int32_t AddPoi(const RecentLocation& poi);
    // Removes the point of interest's record, if there is one.
    void RemovePoi(const RecentLocation& poi);

    // Two lines a record: the city, then "category - name" for a POI, else
    // "houseNumber,street,streetQualifier,crossing" ("Anywhere" shown in
    // the current language).
    void GetDisplayLines(std::vector<std::string>& out) const;
    // The distinct cities of the country's records (all for an empty one).
    void GetRecentCities(std::vector<std::string>& out, const std::string& country) const;
    // The distinct streets of the city's addresses, but "Anywhere".
    void GetRecentStreets(std::vector<std::string>& out, const std::string& city) const;
    // The distinct (name, category) pairs of the city's POIs.
    void GetRecentPois(std::vector<std::pair<std::string, std::string>>& out, const std::string& city) const;

    // The list file, which the windows pass to Save.
    const std::string& GetFileName() const { return fileName; }

    // The list limit, 0 until the start-up sets it.
    int16_t maxRecords = 0;

private:
    int ReadFile();
    // Reads the older six-text records; true when they end exactly at the
    // end of the bytes.
    bool ReadOldFile(const std::vector<uint8_t>& bytes);

    std::string fileName;
    std::vector<ADDRESS> records;
    // The list file exists but could not be read: it is never written over.
    bool unreadable = false;
};
