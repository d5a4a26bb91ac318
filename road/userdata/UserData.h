// The road program's user data: the user-data manager with its setup record,
// the route information store, the address search's stored addresses and the
// recent-locations lists.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>
#include <string>
#include <vector>

// The two companion settings records filled with the setup.
struct SETUPDISPLAYINFO {
    int32_t textHeight;
};
struct SETUPSOUNDINFO {
    uint8_t loaded;
    int32_t volume[2];
};

class CSetupInfo {
public:
    // 1 when the file was loaded.
    int32_t Load(const std::string& path);
    int32_t Save();
    void ApplyToRouter(int32_t roadNetworkId);
    void TakeCurrentPosition();
    // The safe-speed setting, km/h.
    int32_t GetSafeSpeed();
    // The display block's presentation byte: the position of the chosen
    // presentation in the program's list (0 the first).
    uint8_t GetPresentationIndex() const;

    SETUPDISPLAYINFO m_display{};
    SETUPSOUNDINFO m_sound{};
    uint8_t m_reload = 0;
    int16_t m_language = 0;
    // The sensor reference: the fix's latitude and longitude and the sensor
    // value stored with them.
    float m_sensorReferenceLatitude = 0.0f;
    float m_sensorReferenceLongitude = 0.0f;
    int32_t m_sensorReferenceValue = 0;
};

// The profile's stored routes.
class CRouteStorage {
public:
    // 1 when the named file of the route folder was read ("%ld %ld" a line);
    // -10 for an empty name.
    int32_t LoadRoute(const std::string& name, std::vector<tagVERTEX>* positions);
    // 1 when the current route file was read, else 0 (0 without reading
    // while no current name is set).
    int16_t LoadCurrentRoute(std::vector<tagVERTEX>* positions);
    // Makes the travel mode's current-route file current and reads it: 1
    // when read, else 0.
    int16_t LoadModeRoute(std::vector<tagVERTEX>* positions);
    void GetCurrentName(std::string* name);
    // 1 when the named file was removed, 0 when not, -10 for an empty name.
    int16_t DeleteRoute(const std::string& name);
};

class CUserDataManager {
public:
    // 1 when the profile folder (and its user folders) is ready.
    int32_t SetProfile(int32_t routerHandle, const std::string& folder);
    // The profile's route storage; null when there is none.
    CRouteStorage* GetRouteStorage();
    CSetupInfo m_setup;
};
CUserDataManager* GetUserDataManager();

// The texts that describe one route end, each zero-terminated.
struct RouteInfoRecord {
    char shortText1[12];
    char placeText[128];
    char nameText[128];
    char nameText2[128];
    char detailText[128];
    char shortText2[12];
};
static_assert(sizeof(RouteInfoRecord) == 536);

class CRouteInfoStore {
public:
    int32_t Load(const std::string& profileFolder);
    // All records and flags.
    void Clear();
    // Kind 3 stores the record as the start, 0 as the destination,
    // replacing one stored before; other kinds store nothing. 1.
    int16_t SetEndRecord(const RouteInfoRecord& record, int32_t kind);
    // 1, or -1 when the file cannot be written.
    int16_t Save();
    // Zero-fills the current record.
    void ClearRecord();
    // The one current record that callers fill before they store it.
    RouteInfoRecord* GetCurrentRecord();
};
CRouteInfoStore* GetRouteInfoStore();

// An address or point of interest of the recent-address list ("ADDR" or
// "POI"; a POI keeps its category in street and its name in crossing).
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

// An entry of the recent locations: for a point of interest text0 is its
// country, text1 its city, text2 its name and text3 its category.
struct RecentLocation {
    int32_t x = 0;
    int32_t y = 0;
    std::string text0;
    std::string text1;
    std::string text2;
    std::string text3;
};

class CAddressSearch {
public:
    void SetSearchText(const std::string& file);
    // Stores the address first ("Anywhere" in the current language becomes
    // the literal in street and crossing, in the record too): 1, or -1 when
    // the list could not be saved.
    int32_t Add(ADDRESS& address);
    // Stores the point of interest first as a "POI" address; Add's result.
    int32_t AddPoi(const RecentLocation& poi);
    int16_t m_maxStored = 0;
};
CAddressSearch* GetAddressSearch();

class CRecentLocations {
public:
    int32_t Open(const std::string& file);
    // Puts the entry first (an equal one moves) and saves the list: 1, or -1
    // when it cannot be saved.
    int32_t Add(const RecentLocation& entry);
};
// The two lists: 0 the first (alpine ski), 1 the second (hiking, cycling).
CRecentLocations* GetRecentLocations(int which);
