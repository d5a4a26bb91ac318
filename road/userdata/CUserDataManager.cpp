#include "road/userdata/CUserDataManager.h"

#include "platform/host.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/TripLog.h"
#include "road/userdata/UserDataModes.h"
#include "road/userdata/UserDataResults.h"

#include <cstdio>
#include <filesystem>

namespace {

// The single current-route file of older program versions.
constexpr const char* kOldCurrentRoute = "CURR.INI";
// The folders of a profile under its base folder.
constexpr const char* kProfileFolders[] = {"user/routes", "user/avoids", "user/markers", "user/autolog"};

} // namespace

CUserDataManager* GetUserDataManager()
{
    static CUserDataManager manager;
    return &manager;
}

void CUserDataManager::MakeFolders() const
{
    // Only in a base folder that is there: a card that is missing leaves
    // its mount point empty, and nothing is made in its place.
    std::error_code error;
    if (baseFolder.empty() || !std::filesystem::is_directory(host_Path(baseFolder.c_str()), error)) {
        return;
    }
    for (const char* folder : kProfileFolders) {
        std::filesystem::create_directories(host_Path((baseFolder + folder).c_str()), error);
    }
}

int16_t CUserDataManager::SetProfile(int32_t routerHandle, const char* folder)
{
    baseFolder = folder != nullptr ? folder : "";
    MakeFolders();
    GetRouteInfoStore()->SetFolder(baseFolder + "user");
    const std::string routes = baseFolder + "user/routes";
    if (routeStorage.SetFolder(routes.c_str()) != USERDATA_OK) {
        return USERDATA_REFUSED;
    }
    if (roadAvoid.Initialise(routerHandle, baseFolder + "user/avoids") != USERDATA_OK) {
        return USERDATA_REFUSED;
    }
    markerStore.markerFolder = baseFolder + "user/markers";
    TRIPLOG_SetFolder((baseFolder + "user/autolog/").c_str());
    if (routeStorage.FileExists(kOldCurrentRoute) == 1) {
        // The old file replaces the car mode's; when it cannot be renamed it
        // stays, the only copy of the route, for the next start to try.
        const std::string from = routes + "/" + kOldCurrentRoute;
        const std::string to = routes + "/" + GetModeRouteFileName(TRAVEL_CAR);
        std::rename(host_Path(from.c_str()).c_str(), host_Path(to.c_str()).c_str());
    }
    return USERDATA_OK;
}
