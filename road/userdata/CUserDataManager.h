// The one owner of the user's data of the road program: the setup record
// (its first member, so that the manager's address is the setup record's),
// the stored routes, the avoided roads, the markers, the address search and
// the two recent-location lists, pointed at the folders of one base folder
// (the current chart's data folder, ending with "/") by SetProfile. Used
// from the GUI thread; no lock of its own.
#pragma once

#include "road/userdata/CAddressSearch.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/CRecentLocations.h"
#include "road/userdata/CRoadAvoid.h"
#include "road/userdata/CRouteStorage.h"
#include "road/userdata/CSetupInfo.h"

#include <cstdint>
#include <string>

class CUserDataManager {
public:
    // The members in declaration order, each recent list of at most 10.
    CUserDataManager() = default;

    // Makes the profile's folders ("user" and its "routes", "avoids",
    // "markers" and "autolog") in a base folder that exists, so that the
    // first save of a new profile finds its folder; then points the stores
    // at the folders under the base folder: the route
    // information at "user", the routes at "user/routes", the avoided
    // roads at "user/avoids" (read now, with the router handle), the
    // markers at "user/markers", the trip log at "user/autolog/"; an old
    // "CURR.INI" of the route folder becomes "CAR_CURR.INI" (kept where it
    // is when that fails, to be tried at the next start). 1, or 0 when a
    // store refuses its folder.
    int16_t SetProfile(int32_t routerHandle, const char* baseFolder);

    CSetupInfo* GetSetupInfo() { return &setup; }
    CRouteStorage* GetRouteStorage() { return &routeStorage; }
    CRoadAvoid* GetRoadAvoid() { return &roadAvoid; }
    CMarkerStore* GetMarkerStore() { return &markerStore; }
    CAddressSearch* GetAddressSearch() { return &addressSearch; }
    // The alpine-ski mode's recent locations ("user/MunAddList.adr").
    CRecentLocations* GetRecentList1() { return &recentList1; }
    // The hiking and cycling modes' recent locations ("user/ResAddrList.adr").
    CRecentLocations* GetRecentList2() { return &recentList2; }
    const std::string& GetBaseFolder() const { return baseFolder; }

private:
    static constexpr int16_t kRecentEntries = 10;

    void MakeFolders() const;

    CSetupInfo setup;
    CRouteStorage routeStorage;
    CRoadAvoid roadAvoid;
    CMarkerStore markerStore;
    CAddressSearch addressSearch;
    CRecentLocations recentList1{kRecentEntries};
    CRecentLocations recentList2{kRecentEntries};
    std::string baseFolder;
};

// The one manager, alive from its first use to the end of the program.
CUserDataManager* GetUserDataManager();
