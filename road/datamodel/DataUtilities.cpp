/*
 * Holds independent helpers that share no state: moving a point along a bearing with integer table
 * arithmetic, passing the setup to a router, searching an array, and closing the navigation list.
 * The last one acts only while window 26 has that list pending.
 */
#include "road/datamodel/DataUtilities.h"

#include "road/datamodel/datamodel_neighbours.h"
#include "road/gui/CurrentWindow.h"
#include "road/mapreader/Geometry.h"

namespace {

constexpr int32_t kSineScale = 8192;
constexpr int32_t kFullCircle = 360;
constexpr int32_t kNavigationList = 1;

// trunc(d * S[entry] / 8192), entry 0 to 90; the product fits 32 bits.
int32_t part(uint16_t distance, int32_t entry) { return distance * SINE_TABLE_8192[entry] / kSineScale; }

} // namespace

tagVERTEX* OffsetPointByBearing(tagVERTEX* target, const tagVERTEX& start, int32_t bearing, uint16_t distance)
{
    *target = start;
    if (bearing <= -kFullCircle || bearing >= kFullCircle) {
        return target;
    }
    // -90 becomes 270; the range test above makes one added circle enough.
    if (bearing < 0) {
        bearing += kFullCircle;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    // The table is read from 0 to 90 only, so each quadrant is folded onto it, with the cosine
    // read as the sine of 90 - b. Bearing 200 gives b = 20: dx is minus the part of entry 20, dy
    // minus that of entry 70.
    if (bearing <= 90) {
        dx = part(distance, bearing);
        dy = part(distance, 90 - bearing);
    } else if (bearing <= 180) {
        const int32_t b = bearing - 90;
        dx = part(distance, 90 - b);
        dy = -part(distance, b);
    } else if (bearing <= 270) {
        const int32_t b = bearing - 180;
        dx = -part(distance, b);
        dy = -part(distance, 90 - b);
    } else {
        const int32_t b = bearing - 270;
        dx = -part(distance, 90 - b);
        dy = part(distance, b);
    }
    // Each coordinate of start is read before the same one is written, so target may point at
    // start itself.
    target->x = start.x + dx;
    target->y = start.y + dy;
    return target;
}

int16_t ApplySetupInfo(int32_t routerHandle)
{
    return userdata_ApplySetupToRouter(routerHandle);
}

int find_long_in_array(const int32_t* array, int32_t value, int count)
{
    if (array == nullptr) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        if (array[i] == value) {
            return i;
        }
    }
    return -1;
}

uint32_t CloseNavigationWindows()
{
    if (!wm_Win26IsPending() || wm_Win26GetList() != kNavigationList) {
        return 1;
    }
    wm_Win26Close();
    const uint32_t result = wm_GotoMenuClose();
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    return result;
}
