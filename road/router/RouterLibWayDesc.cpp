// The router interface's way descriptions of a route, forwarded to the open
// router's way-description library.
#include "road/router/RouterLib.h"

// Like the other calls here, this one looks up the open router by its handle and gives up with
// ROUTERLIB_WRONG_HANDLE before any argument is used. The arrays go on as bare pointers, without a
// copy or a null test at this level.
int16_t ROUTERLIB_BuildWayDescription(int32_t handle, int16_t linkCount, int32_t* links, int32_t* lengths,
                                      int32_t* times, uint8_t* kinds, int32_t** successorLinks,
                                      uint8_t* successorCounts, uint8_t* roadClasses, uint8_t** successorClasses)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    return static_cast<int16_t>(router->BuildWayDescription(linkCount, links, lengths, times, kinds, successorLinks,
                                                            successorCounts, roadClasses, successorClasses));
}

// Without an open router neither reached nor count is written, so the result has to be checked
// before they are read.
int16_t ROUTERLIB_GetWayDescCount(int32_t handle, int16_t first, int16_t last, int16_t* reached, int16_t* count)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    return static_cast<int16_t>(router->GetWayDescCount(first, last, reached, count));
}

// The size of the record buffer is not checked at this level.
int16_t ROUTERLIB_GetWayDescriptions(int32_t handle, ROUTESECTION* records, int16_t* count)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    return static_cast<int16_t>(router->GetWayDescriptions(records, count));
}

// The handle serves only to find the router and is not passed on.
int16_t ROUTERLIB_ResetWayDescription(int32_t handle)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    return static_cast<int16_t>(router->ResetWayDescription());
}
