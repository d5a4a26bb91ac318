// The road program's user data: the user-data manager with its setup record,
// the route information store, the address search's stored addresses and the
// recent-locations lists.
#pragma once

#include <cstdint>
#include <string>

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

    SETUPDISPLAYINFO m_display{};
    SETUPSOUNDINFO m_sound{};
    uint8_t m_reload = 0;
    int16_t m_language = 0;
};

class CUserDataManager {
public:
    // 1 when the profile folder (and its user folders) is ready.
    int32_t SetProfile(int32_t routerHandle, const std::string& folder);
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
