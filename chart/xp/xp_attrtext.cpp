// One attribute value as text for the descriptions, as stored.
#include "chart/xp/xp_parts.h"

#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_internal.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"
#include "platform/ut.h"

#include <cstring>

namespace {

// In printf notation: two decimals, at least four characters, and a blank where a plus sign would
// go, so 3.5 reads " 3.50".
constexpr char kRealFormat[] = "% 4.2f";
constexpr int32_t kErrorString = 1;

// A value without a text of its own gets the system text kErrorString, so a failed lookup is not
// reported to the caller.
void enumText(uint16_t code, uint8_t value, char* out)
{
    const char* text = xp_ch2_GetAttributeEnumText(code, value);
    if (text == nullptr) {
        text = xp_GetLangSystemTextResourcesTerminatedString(kErrorString);
    }
    ut_strncpy(out, text, XP_TEXT_ROOM - 1);
}

} // namespace

// Callers need both results: an unknown type returns KTX_SUCCESS with *written false and out
// untouched, while a failed text lookup leaves *written true. out needs room for XP_TEXT_ROOM
// bytes.
KtxStatus xp_AttributeValueString(int32_t classCode, const uint16_t* attributeCode, const ObjectAttribute* value,
                                  char* out, bool* written)
{
    KtxStatus result = KTX_SUCCESS;
    *written = true;
    switch (value->type) {
    case XP_VALUE_ENUM:
        enumText(*attributeCode, static_cast<uint8_t>(value->word & 0xFF), out);
        break;
    // Here word is the number of values, so an empty list is looked up as value 0 instead of
    // reading data[0].
    case XP_VALUE_LIST:
        // The first value of the list only.
        enumText(*attributeCode, value->word > 0 ? value->data[0] : 0, out);
        break;
    case XP_VALUE_REAL:
        xp_NumberText(xp_GetAttributeReal(value), kRealFormat, out, XP_TEXT_ROOM);
        break;
    case XP_VALUE_INTEGER:
    case XP_VALUE_UNSIGNED:
        ut_itoa(value->word, out, 10);
        break;
    case XP_VALUE_STRING: {
        // At most the 30 characters the store keeps.
        const int32_t length = value->word < 0 ? 0 : value->word > XP_TEXT_VALUE_CHARS ? XP_TEXT_VALUE_CHARS : value->word;
        // The length is clamped at both ends before the copy: -1 gives an empty text, 40 gives 30
        // characters. The terminator is then added by hand.
        std::memcpy(out, value->data, static_cast<size_t>(length));
        out[length] = '\0';
        break;
    }
    case XP_VALUE_TEXT_ID:
        // The only case that uses classCode and can change the returned status.
        result = xp_GetResourceText(classCode, static_cast<uint16_t>(value->word), out);
        break;
    default:
        *written = false;
        break;
    }
    return result;
}
