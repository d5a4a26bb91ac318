// Attribute names in the description language, and the chart texts of an
// object (its name, its abbreviation).
#include "chart/xp/xp_priv.h"

#include "chart/cha.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"

namespace {

// Fetches texts through two separate paths. Attribute names go from the encoding table to the
// current language's string and end in one static buffer, so a caller must use or copy a name
// before asking for the next. Object texts pick a chart family from the low byte of the class and
// are written to the caller's buffer.
constexpr uint8_t kPortGuideClass = 214;
constexpr uint8_t kPanoramicPhotoClass = 215;
constexpr int kChartFamily = 0;
constexpr int kPhotoFamily = 1;
constexpr int kPortGuideFamily = 2;
constexpr int32_t kTextRoom = XP_TEXT_ROOM - 1;

char attributeNameBuffer[XP_ATTRIBUTE_NAME_ROOM];

} // namespace

const char* xp_GetExtendS57AttributeEncodingText(uint16_t code)
{
    const uint8_t* name = code < XP_ATTRIBUTE_CODES
                              ? xp_GetLangAttributeString(static_cast<int32_t>(LLextendS57AttributeEncodingTextTable[code]))
                              : nullptr;
    if (name == nullptr || ktx_IsFatal(xp_NullEndedString(name, attributeNameBuffer, XP_ATTRIBUTE_NAME_ROOM))) {
        attributeNameBuffer[0] = '\0';
    }
    return attributeNameBuffer;
}

KtxStatus xp_GetResourceText(int32_t classCode, uint16_t id, char* out)
{
    out[0] = '\0';
    const uint8_t c = static_cast<uint8_t>(classCode);
    const int family = c == kPortGuideClass ? kPortGuideFamily : c == kPanoramicPhotoClass ? kPhotoFamily : kChartFamily;
    ResourceContext* context = nullptr;
    const KtxStatus bound = fe_GetResourceContext(&context, family);
    if (ktx_IsFatal(bound) || context == nullptr) {
        return bound;
    }
    if (context->slot < 0) {
        return bound;
    }
    int32_t length = kTextRoom;
    const KtxStatus result = xp_ch2_GetResourceText(id, context, reinterpret_cast<uint8_t*>(out), &length);
    // A chart text arrives without a terminator and is closed here; at most 255 characters were
    // offered, so out[length] stays within 256 bytes. System texts return another status and are
    // already terminated.
    if (result == KTX_SUCCESS && length >= 0 && length <= kTextRoom) {
        out[length] = '\0';
    }
    return result;
}
