#include "mapmatch/tests/build_traits.h"

namespace {

// The road program's build has no road-type query.
void InstallTypeRoad(MMTypeRoadCallback) {}
void SetTypeRoad(CMapMatcher&, MMTypeRoadCallback) {}

} // namespace

const BuildTraits kBuild{"road", InstallTypeRoad, SetTypeRoad, 2, 2, 10, 90};
