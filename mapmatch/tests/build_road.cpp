#include "mapmatch/tests/build_traits.h"

#include <bit>

namespace {

// The road program's build has no road-type query.
void InstallTypeRoad(MMTypeRoadCallback) {}
void SetTypeRoad(CMapMatcher&, MMTypeRoadCallback) {}
// The road program writes the bits of a float.
int32_t SpeedWord(int32_t speed) { return std::bit_cast<int32_t>(static_cast<float>(speed)); }

} // namespace

const BuildTraits kBuild{"road", InstallTypeRoad, SetTypeRoad, 2, 2, 10, 90, SpeedWord};
