// The router interface: the open router and its handle, the attachment of
// points, the settings and the network queries.
#include "road/router/RouterLib.h"

#include <cstring>
#include <new>

// ROUTERLIB_Open creates the object and destroyRouter deletes it; code that keeps a copy of the
// pointer is left dangling by the next close or replacement.
CRouterLib* g_router = nullptr;

namespace {

// The last handle handed out; the next open takes the number after it.
uint32_t lastHandle = 0;

// The counter is unsigned, so its wrap is defined: after 4294967295 comes 0, which is skipped for
// 1. Numbers above 2147483647 come out negative, so a handle has to be tested against 0, not for
// being positive.
int32_t newHandle()
{
    ++lastHandle;
    if (lastHandle == 0) {
        ++lastHandle;
    }
    return static_cast<int32_t>(lastHandle);
}

// Setting the pointer to null makes router_ForHandle refuse the old handle instead of reading a
// deleted object.
void destroyRouter()
{
    delete g_router;
    g_router = nullptr;
}

}  // namespace

// Every call that takes a handle passes through this test, so a stale handle is turned away before
// the router is touched.
CRouterLib* router_ForHandle(int32_t handle)
{
    return handle != 0 && g_router != nullptr && g_router->GetHandle() == handle ? g_router : nullptr;
}

int16_t ROUTERLIB_Open(const char* path, int32_t* handle, int32_t* linkCount, int32_t* geographic,
                       int32_t dataVersion)
{
    *handle = 0;
    *linkCount = 0;
    *geographic = 0;
    // strcmp needs a real string, so a null path is replaced before the comparison.
    const char* given = path != nullptr ? path : "";
    if (g_router != nullptr) {
        // The comparison is exact, byte for byte. On a match the data version is ignored and the
        // same handle is handed out again; opens are not counted, so a single close ends the
        // router for everyone holding that handle.
        if (std::strcmp(g_router->GetPath(), given) == 0) {
            *handle = g_router->GetHandle();
            *linkCount = g_router->GetNetworkLinkCount();
            *geographic = g_router->GetNetworkGeographic();
            return 1;
        }
        // The old router goes before the new one is tried. If the new open fails, the old handle
        // is dead as well and nothing is open.
        destroyRouter();
    }
    // Running out of memory gives null here instead of an exception crossing the plain-function
    // interface.
    g_router = new (std::nothrow) CRouterLib();
    if (g_router == nullptr) {
        return 0;
    }
    // Set before Open, so the router already knows its handle while loading. A failed open uses up
    // a number too.
    g_router->SetHandle(newHandle());
    if (g_router->Open(given, linkCount, geographic, dataVersion) != 1) {
        // The failed open may already have written the count and the flag, so both are zeroed
        // again.
        destroyRouter();
        *linkCount = 0;
        *geographic = 0;
        return 0;
    }
    *handle = g_router->GetHandle();
    return 1;
}

// An unknown or already closed handle also answers 1, so closing twice does no harm. The router's
// own Close runs before the object is deleted.
int16_t ROUTERLIB_Close(int32_t handle)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router != nullptr) {
        router->Close(handle);
        destroyRouter();
    }
    return 1;
}

int16_t ROUTERLIB_LocatePoint(int32_t handle, int32_t x, int32_t y, int32_t* reserved, POINT* attachment,
                              int32_t* link)
{
    *reserved = 0;
    *link = 0;
    // The attachment is not zeroed with the other two outputs, so after a wrong handle it still
    // holds what the caller put there.
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    return static_cast<int16_t>(router->LocatePoint(handle, x, y, reserved, attachment, link));
}

int16_t ROUTERLIB_OrderViaPoints(int32_t handle, int16_t count, const POINT* points, int16_t value,
                                 int16_t* order)
{
    CRouterLib* router = router_ForHandle(handle);
    if (router == nullptr) {
        return ROUTERLIB_WRONG_HANDLE;
    }
    return static_cast<int16_t>(router->OrderViaPoints(handle, count, points, value, order));
}

// ---- Settings ----

// Forwards to the open router of the handle, or answers the wrong handle.
#define K5_ROUTER_FORWARD(call)                  \
    CRouterLib* router = router_ForHandle(handle); \
    if (router == nullptr) {                       \
        return ROUTERLIB_WRONG_HANDLE;             \
    }                                              \
    return static_cast<int16_t>(router->call)

// The same where the interface answers 1 whatever the router does.
#define K5_ROUTER_APPLY(call)                      \
    CRouterLib* router = router_ForHandle(handle); \
    if (router == nullptr) {                       \
        return ROUTERLIB_WRONG_HANDLE;             \
    }                                              \
    router->call;                                  \
    return 1

int16_t ROUTERLIB_SetDirectionAngle(int32_t handle, int16_t index, int16_t angle)
{
    // The macro reads the parameter by the name handle, declares router and returns, so it must be
    // the whole body of the function. The router's result is cut to 16 bits.
    K5_ROUTER_FORWARD(SetDirectionAngle(index, angle));
}

int16_t ROUTERLIB_SetSplitAngles(int32_t handle, int16_t first, int16_t second)
{
    // A negative first angle arrives as a large number: -1 becomes 65535, far outside the accepted
    // 0..180.
    K5_ROUTER_FORWARD(SetSplitAngles(static_cast<uint16_t>(first), second));
}

int16_t ROUTERLIB_SetLinkNameCallback(int32_t handle, LINKNAMECALLBACK callback)
{
    K5_ROUTER_FORWARD(SetLinkNameCallback(callback));
}

int16_t ROUTERLIB_SetNameCallback(int32_t handle, NAMESCALLBACK callback)
{
    K5_ROUTER_FORWARD(SetNameCallback(callback));
}

int16_t ROUTERLIB_SetTravelMode(int32_t handle, int32_t mode) { K5_ROUTER_FORWARD(SetTravelMode(mode)); }

int16_t ROUTERLIB_SetRouteType(int32_t handle, int32_t type) { K5_ROUTER_FORWARD(SetRouteType(type)); }

int16_t ROUTERLIB_SetRouteLevel(int32_t handle, int32_t level) { K5_ROUTER_FORWARD(SetRouteLevel(level)); }

int16_t ROUTERLIB_SetSearchRadius(int32_t handle, int32_t radius) { K5_ROUTER_FORWARD(SetSearchRadius(radius)); }

// With a wrong handle the radius is left unwritten, so the result must be checked before it is
// used.
int16_t ROUTERLIB_GetSearchRadius(int32_t handle, int32_t* radius) { K5_ROUTER_FORWARD(GetSearchRadius(radius)); }

int16_t ROUTERLIB_SetProgressCallback(int32_t handle, ROUTEPROGRESSCALLBACK callback)
{
    // The 1 says only that the handle was right; whatever the router does with the callback is not
    // reported.
    K5_ROUTER_APPLY(SetProgressCallback(callback));
}

int16_t ROUTERLIB_SetCancelCallback(int32_t handle, ROUTECANCELCALLBACK callback)
{
    K5_ROUTER_APPLY(SetCancelCallback(callback));
}

int16_t ROUTERLIB_SetLinkAttributeCallback(int32_t handle, LINKATTRCALLBACK callback)
{
    K5_ROUTER_APPLY(SetLinkAttributeCallback(callback));
}

int16_t ROUTERLIB_SetAreaQueryCallback(int32_t handle, AREAQUERYCALLBACK callback)
{
    K5_ROUTER_APPLY(SetAreaQueryCallback(callback));
}

int16_t ROUTERLIB_SetShapeCallback(int32_t handle, SHAPECALLBACK callback)
{
    K5_ROUTER_APPLY(SetShapeCallback(callback));
}

int16_t ROUTERLIB_AddAvoidedRoads(int32_t handle, int16_t count, const int32_t* links)
{
    K5_ROUTER_FORWARD(AddAvoidedRoads(count, links));
}

int16_t ROUTERLIB_RemoveAvoidedRoads(int32_t handle, int16_t count, const int32_t* links)
{
    K5_ROUTER_FORWARD(RemoveAvoidedRoads(count, links));
}

int16_t ROUTERLIB_SetRoadClassRestriction(int32_t handle, int32_t value, int32_t onOff)
{
    K5_ROUTER_FORWARD(SetRoadClassRestriction(value, onOff));
}

int16_t ROUTERLIB_SetRoadClassSpeed(int32_t handle, int16_t roadClass, int16_t speed)
{
    K5_ROUTER_FORWARD(SetRoadClassSpeed(roadClass, speed));
}

int16_t ROUTERLIB_GetRoadClassSpeed(int32_t handle, int16_t roadClass, int16_t* speed)
{
    K5_ROUTER_FORWARD(GetRoadClassSpeed(roadClass, speed));
}

int16_t ROUTERLIB_GetActiveRoadClasses(int32_t handle, int16_t* count, int16_t* classes)
{
    K5_ROUTER_FORWARD(GetActiveRoadClasses(count, classes));
}

int16_t ROUTERLIB_SetTileOption(int32_t handle, int32_t first, int32_t)
{
    // The last parameter has no name here because it is not passed on.
    K5_ROUTER_APPLY(SetTileOption(first));
}

// ---- Network queries ----

int16_t ROUTERLIB_GetLinkShape(int32_t handle, int32_t link, POINT* points, int16_t* count)
{
    // With a wrong handle *count still holds the buffer's capacity, so it must not be taken for a
    // number of points until the result has been checked.
    K5_ROUTER_FORWARD(GetLinkShape(link, points, count));
}

int16_t ROUTERLIB_FindLinksNearPoint(int32_t handle, int32_t x, int32_t y, int32_t radius, int16_t* count,
                                     int32_t* links)
{
    K5_ROUTER_FORWARD(FindLinksNearPoint(x, y, radius, count, links));
}

int16_t ROUTERLIB_GetAdjacentLinks(int32_t handle, int16_t count, const int32_t* links, int16_t* countOut,
                                   int32_t* linksOut)
{
    // Neither countOut nor linksOut is written for a wrong handle, so a caller that skips the
    // result would read its own old values.
    K5_ROUTER_FORWARD(GetAdjacentLinks(count, links, countOut, linksOut));
}

int16_t ROUTERLIB_GetLinkAttributes(int32_t handle, int16_t count, const int32_t* links, int32_t selector,
                                    int16_t* values)
{
    // The handle goes on to the router as an argument here, as it does for LocatePoint and
    // OrderViaPoints.
    K5_ROUTER_FORWARD(GetLinkAttributes(handle, count, links, selector, values));
}

#undef K5_ROUTER_FORWARD
#undef K5_ROUTER_APPLY
