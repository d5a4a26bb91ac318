/*
 * Maps a travel mode to its file names through two tables that share one bounds-checked lookup;
 * the entries must stay in mode order.
 */
#include "road/userdata/UserDataModes.h"

namespace {

constexpr int32_t kFirstMode = 3;
constexpr int kModes = 5;

constexpr char kRouteFiles[kModes][20] = {"CAR_CURR.INI", "WALK_CURR.INI", "HIKING_CURR.INI", "SKI_CURR.INI",
                                          "CYCLING_CURR.INI"};
constexpr char kRouteInfoFiles[kModes][30] = {"car_routeinfo.rte", "walk_routeinfo.rte", "hiking_routeinfo.rte",
                                              "ski_routeinfo.rte", "cycling_routeinfo.rte"};

// The entry of the mode, indexed by the mode - 3; null outside the table.
template <int Width>
const char* entryOf(const char (&table)[kModes][Width], int32_t travelMode)
{
    // Widened to 64 bits so that the subtraction cannot overflow for a mode near the int32
    // minimum. Mode 5 gives index 2, "HIKING_CURR.INI".
    const int64_t index = static_cast<int64_t>(travelMode) - kFirstMode;
    return index >= 0 && index < kModes ? table[index] : nullptr;
}

} // namespace

const char* GetModeRouteFileName(int32_t travelMode) { return entryOf(kRouteFiles, travelMode); }

const char* GetModeRouteInfoFileName(int32_t travelMode) { return entryOf(kRouteInfoFiles, travelMode); }
