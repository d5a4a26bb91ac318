// The choice of the single-object rule in the outdoor editions: recommended
// route centrelines and road edges by the outdoor rule.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_parts.h"

namespace {

constexpr int32_t kRecreationTrack = 115;   // RCRTCL
constexpr int32_t kRoadEdge = 208;          // roaedg

} // namespace

KtxStatus xp_IdentifyTextStringRule(int32_t c, const ObjectInfoEntry* e, char* o)
{
    o[0] = '\0';
    if (c == kRecreationTrack || c == kRoadEdge) {
        return xp_single_object_ruleLVX01(c, e, o);
    }
    return xp_IdentifyRuleByClass(c, e, o);
}
