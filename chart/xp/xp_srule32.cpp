// Rule 32: classes described by one attribute in brackets, conveyors by
// their category in front.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_parts.h"

namespace {

constexpr uint8_t kConveyor = 30;

} // namespace

KtxStatus xp_single_object_rule32(int32_t c, const ObjectInfoEntry* e, char* o)
{
    const uint16_t attribute = xp_Rule32Attribute(c, e);
    if (attribute == 0) {
        return xp_single_object_rule36(c, e, o);
    }
    return c == kConveyor ? xp_lang_idependent_phrase04(c, e, attribute, o)
                          : xp_lang_idependent_phrase05(c, e, attribute, o);
}
