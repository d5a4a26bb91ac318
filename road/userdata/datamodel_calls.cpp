// What the data utility asks of the user data: the route file of the
// travel mode, the route-end records, the setup applied to the router, the
// markers and the avoided roads.
#include "road/datamodel/datamodel_neighbours.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"

int32_t userdata_SaveRoute(const MYSTRING& name, const std::vector<tagVERTEX>& points)
{
    return GetUserDataManager()->GetRouteStorage()->SaveRoute(name, points);
}

int32_t userdata_DeleteRoute(const MYSTRING& name) { return GetUserDataManager()->GetRouteStorage()->DeleteRoute(name); }

void routeinfo_MakeRecord(int32_t x, int32_t y, const MYSTRING& name) { GetRouteInfoStore()->MakeRecord(x, y, name); }

int32_t routeinfo_SetEndRecord(int32_t role)
{
    CRouteInfoStore* store = GetRouteInfoStore();
    return store->SetEndRecord(*store->GetCurrentRecord(), role);
}

int32_t routeinfo_Save() { return GetRouteInfoStore()->Save(); }

int16_t userdata_ApplySetupToRouter(int32_t routerHandle)
{
    return GetUserDataManager()->GetSetupInfo()->ApplyToRouter(routerHandle, g_SetupValues);
}

void userdata_GetFavouriteList(std::vector<FAVOURITE>* favourites)
{
    GetUserDataManager()->GetMarkerStore()->GetFavouriteList(*favourites);
}

int32_t userdata_AddAvoidedRoad(int32_t id, const MYSTRING& name, const MYSTRING& city)
{
    return GetUserDataManager()->GetRoadAvoid()->AddAvoidedRoad(id, name, city);
}
