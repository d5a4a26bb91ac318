// Rule 32 in the marine edition: every class by its short name and the
// attribute in brackets.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_parts.h"

KtxStatus xp_single_object_rule32(int32_t c, const ObjectInfoEntry* e, char* o)
{
    const uint16_t attribute = xp_Rule32Attribute(c, e);
    if (attribute == 0) {
        return xp_single_object_rule36(c, e, o);
    }
    return xp_lang_idependent_phrase05(c, e, attribute, o);
}
