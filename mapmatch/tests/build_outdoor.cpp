/*
 * Gives the tests this build's traits through kBuild: the road-type setters forward to the library
 * and the matcher, and speeds stay plain integers.
 */
#include "mapmatch/intmapmatcherlib.h"
#include "mapmatch/map_matcher.h"
#include "mapmatch/tests/build_traits.h"

namespace {

void InstallTypeRoad(MMTypeRoadCallback query) { MAPMATCHERLIB_SetTypeRoadQueryFunctionPtr(query); }
void SetTypeRoad(CMapMatcher& matcher, MMTypeRoadCallback query) { matcher.SetTypeRoadFunctionPtr(query); }
int32_t SpeedWord(int32_t speed) { return speed; }

} // namespace

const BuildTraits kBuild{"outdoor", InstallTypeRoad, SetTypeRoad, 2, 2, 2, 145, SpeedWord};
