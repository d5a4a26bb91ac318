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

class CRouteInfoStore {
public:
    int32_t Load(const std::string& profileFolder);
    void Clear();
};
CRouteInfoStore* GetRouteInfoStore();

class CAddressSearch {
public:
    void SetSearchText(const std::string& file);
    int16_t m_maxStored = 0;
};
CAddressSearch* GetAddressSearch();

class CRecentLocations {
public:
    int32_t Open(const std::string& file);
};
// The two lists: 0 the first (alpine ski), 1 the second (hiking, cycling).
CRecentLocations* GetRecentLocations(int which);
