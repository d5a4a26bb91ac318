// The choice of the single-object rule in the marine edition: recommended
// route centrelines and road edges by the general rule (name, else class).
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_parts.h"

KtxStatus xp_IdentifyTextStringRule(int32_t c, const ObjectInfoEntry* e, char* o)
{
    return xp_IdentifyRule(c, e, o, xp_single_object_rule36);
}
