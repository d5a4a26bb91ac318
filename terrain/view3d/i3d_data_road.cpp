/*
 * Passes data from the road program to the 3D loop through one shared record. The setters store
 * values under the data mutex, and those for route, target, texture mode and safety also raise a
 * changed flag. I3D_TakeHandOver copies the whole record and lowers the flags, so several calls
 * between two takes arrive as one change with the last values.
 */
#include "terrain/view3d/i3d_control.h"

#include <algorithm>
#include <cstring>

namespace {

I3DHandOver& Data() { return gI3DControl.data; }

} // namespace

void I3D_SetPosition(int32_t x, int32_t y)
{
    I3DDataLock lock;
    Data().x = x;
    Data().y = y;
}

void I3D_SetHeading(float heading)
{
    I3DDataLock lock;
    Data().heading = heading;
}

void I3D_SetFix(int32_t fix)
{
    I3DDataLock lock;
    Data().fix = fix;
}

void I3D_SetFollow(int32_t follow)
{
    I3DDataLock lock;
    Data().follow = follow != 0 ? 1 : 0;
}

void I3D_SetPositionStatus(int32_t status)
{
    I3DDataLock lock;
    Data().positionStatus = status;
}

void I3D_SetRoute(const int32_t (*points)[2], int32_t count)
{
    // The table holds I3D_ROUTE_POINTS; a longer route keeps its first ones.
    const int32_t kept = std::clamp(count, 0, I3D_ROUTE_POINTS);
    I3DDataLock lock;
    // A count of zero or less empties the route without reading points.
    if (kept > 0) {
        std::memcpy(Data().route, points, sizeof Data().route[0] * static_cast<size_t>(kept));
    }
    Data().routeCount = kept;
    Data().routeChanged = 1;
}

void I3D_SetTargetWaypoint(int32_t index)
{
    I3D_Log(0, "I3D_SetTargetWaypoint %d\n", index);
    I3DDataLock lock;
    Data().target = index;
    Data().targetChanged = 1;
}

void I3D_SetTextureMode(int32_t mode)
{
    I3D_Log(0, "I3D_SetTextureMode: setting textmode   %d", mode);
    I3DDataLock lock;
    // A mode outside 1 to 3 becomes 1, so 0 and 4 both store 1.
    Data().textureMode = mode >= 1 && mode <= 3 ? mode : 1;
    Data().textureModeChanged = 1;
}

void I3D_SetSafety(int32_t safetyDepth, int32_t displayMode, int32_t depthUnit)
{
    I3D_Log(0, "I3D_SetSafety: safety, displaymode, depth; %d   %d    %d", safetyDepth, displayMode, depthUnit);
    {
        I3DDataLock lock;
        Data().safetyDepth = safetyDepth;
        Data().displayMode = displayMode;
        Data().depthUnit = depthUnit;
        Data().safetyChanged = 1;
    }
    I3D_Log(0, "exit I3D_SetSafety");
}

void I3D_TakeHandOver(I3DHandOver* out)
{
    I3DDataLock lock;
    *out = Data();
    // Cleared under the same lock as the copy; a setter running between the two would otherwise
    // lose its change.
    Data().routeChanged = 0;
    Data().targetChanged = 0;
    Data().textureModeChanged = 0;
    Data().safetyChanged = 0;
}
