// One attribute value as text for the one-line descriptions of the marine
// edition: lower-cased but for port-guide objects.
#include "chart/xp/xp_priv.h"

#include "chart/xp/xp_parts.h"
#include "chart/xp/xp_utils.h"

namespace {

constexpr uint8_t kPortGuideClass = 214;

} // namespace

KtxStatus xp_getstring_from_attrib_value(int32_t classCode, const uint16_t* attributeCode,
                                         const ObjectAttribute* value, char* out)
{
    bool written = false;
    const KtxStatus result = xp_AttributeValueString(classCode, attributeCode, value, out, &written);
    if (written && static_cast<uint8_t>(classCode) != kPortGuideClass) {
        xp_MakeStringLowerCase(out);
    }
    return result;
}
