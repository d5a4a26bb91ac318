// The choice of the single-object rule in the outdoor editions: recommended
// route centrelines and road edges by the outdoor rule.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_parts.h"

KtxStatus xp_IdentifyTextStringRule(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_IdentifyRule(c, e, o, xp_single_object_ruleLVX01);
}
