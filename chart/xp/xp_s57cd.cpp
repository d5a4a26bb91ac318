// System texts, class names, value texts and texts by id in the description
// language.
#include "chart/xp/xp_s57cd.h"

#include "chart/chart_status.h"
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_utils.h"

#include <cstring>

namespace {

constexpr int kFirstPair = 2419;
constexpr int kOwnPairBase = 2339;
constexpr int kLastCatalogueClass = 159;
constexpr int kFirstOwnClass = 200;
constexpr int kLastOwnClass = 218;
constexpr int kSearchedEncodings = 260;
constexpr uint8_t kValueNoData = 254;
constexpr uint8_t kValueUnknown = 255;
constexpr int kErrorString = 1;

char terminatedBuffer[XP_TEXT_ROOM];
char systemTextBuffer[XP_TEXT_ROOM];

// The counted system text of an index in the current language, or null.
const uint8_t* systemString(int32_t index)
{
    if (index < 0 || index >= XP_SYSTEM_TEXT_INDICES) {
        return nullptr;
    }
    return xp_GetLangSystemTextResourcesString(static_cast<int32_t>(xp_SystemTextResourcesLL[index]));
}

// Copies a counted string into a 256-byte buffer, the error text when there
// is none or it does not fit.
const char* copyOrError(const uint8_t* counted, char* buffer)
{
    if (counted == nullptr || ktx_IsFatal(xp_NullEndedString(counted, buffer, XP_TEXT_ROOM))) {
        const uint8_t* error = xp_GetLangSystemTextResourcesString(kErrorString);
        if (error == nullptr || ktx_IsFatal(xp_NullEndedString(error, buffer, XP_TEXT_ROOM))) {
            buffer[0] = '\0';
        }
    }
    return buffer;
}

// The first text index of the class's pair, or -1 for a class without names.
int pairIndex(int32_t code)
{
    const int c = code & 0xFF;
    if (c <= kLastCatalogueClass) {
        return kFirstPair + 2 * c;
    }
    if (c >= kFirstOwnClass && c <= kLastOwnClass) {
        return kOwnPairBase + 2 * c;
    }
    return -1;
}

// Where the value texts after a text base end: the next attribute's base,
// or the class names.
int valueTextsEnd(uint16_t base)
{
    int end = kFirstPair;
    for (int row = 0; row < XP_ATTRIBUTE_CODES; ++row) {
        const AttributeEncoding& e = xp_sglAttributeEncodingTable[row];
        if ((e.storageType == 'E' || e.storageType == 'L') && e.parameter > base && e.parameter < end) {
            end = e.parameter;
        }
    }
    return end;
}

} // namespace

const char* xp_GetLangSystemTextResourcesTerminatedString(int32_t n)
{
    return copyOrError(xp_GetLangSystemTextResourcesString(n), terminatedBuffer);
}

const char* xp_ch2_GetResourceTextSystem(int32_t index) { return copyOrError(systemString(index), systemTextBuffer); }

const char* xp_ch2_GetS57CodeTextShortDescription(int32_t code)
{
    const int index = pairIndex(code);
    return xp_ch2_GetResourceTextSystem(index < 0 ? XP_TEXT_ERROR : index);
}

const char* xp_ch2_GetS57CodeTextDetailedDescription(int32_t code)
{
    const int index = pairIndex(code);
    return xp_ch2_GetResourceTextSystem(index < 0 ? XP_TEXT_ERROR : index + 1);
}

const char* xp_ch2_GetAttributeEnumText(uint16_t code, uint8_t value)
{
    const AttributeEncoding* entry = nullptr;
    for (int row = 0; row < kSearchedEncodings && entry == nullptr; ++row) {
        if (xp_sglAttributeEncodingTable[row].code == code) {
            entry = &xp_sglAttributeEncodingTable[row];
        }
    }
    if (entry == nullptr || entry->parameter == 0 || (entry->storageType != 'L' && entry->storageType != 'E') ||
        value == 0) {
        return nullptr;
    }
    if (value == kValueNoData) {
        return xp_ch2_GetResourceTextSystem(XP_TEXT_NO_DATA);
    }
    if (value == kValueUnknown) {
        return xp_ch2_GetResourceTextSystem(XP_TEXT_UNKNOWN);
    }
    // A value past the attribute's own texts would read another attribute's.
    const int index = entry->parameter + value - 1;
    const uint8_t* text = systemString(index);
    if (index >= valueTextsEnd(entry->parameter) || text == nullptr || text[0] == 0) {
        return nullptr;
    }
    return xp_ch2_GetResourceTextSystem(index);
}

KtxStatus xp_ch2_GetResourceText(uint16_t id, ResourceContext* context, uint8_t* out, int32_t* length)
{
    if (id > CH2_LAST_SYSTEM_TEXT_ID) {
        return ch2_GetResourceText(id, context, out, length);
    }
    const uint8_t* text = systemString(id);
    const int32_t available = text ? text[0] : 0;
    if (*length >= available) {
        *length = available;
    }
    if (*length >= 1) {
        std::memcpy(out, text + 1, static_cast<size_t>(*length));
        out[*length] = 0;
    }
    return CH2_SYSTEM_TEXT;
}
