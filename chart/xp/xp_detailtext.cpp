// The parts of a detail line of the details box: the item's label and its
// value text.
#include "chart/xp/xp_parts.h"

#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"
#include "platform/ut.h"

#include <cstdio>
#include <cstring>

namespace {

// Breaks one item of an ObjectInfoEntry into a label and a value text, both written into buffers
// of the caller. The low four bits of the item's kind choose the source of each; attribute items
// go on to attributeText, which chooses by the attribute's storage type and, for resource texts,
// first looks up the class the item belongs to. The buffers are emptied before any other work, and
// XP_NO_DETAIL_LINE tells the caller that the item gives no line.
constexpr int32_t kNoElement = -99;
constexpr int32_t kUnknownString = 3;   // "Unknown"
constexpr uint8_t kKindClassName = 4;
constexpr uint8_t kKindUnsigned = 5;
constexpr int kUnitRoom = 8;

// The class of the object item the attribute belongs to.
int32_t classOf(const ObjectInfoEntry* entry, int32_t item)
{
    // Relies on an object item standing in front of its attributes. With kinds object, attribute,
    // attribute, object, attribute, item 4 yields codes[3] and item 2 yields codes[0].
    for (int32_t i = item; i >= 0; --i) {
        if ((entry->kinds[i] & 0x0F) == XP_SLOT_OBJECT) {
            return entry->codes[i];
        }
    }
    return entry->codes[0];
}

// The value text of an attribute item by its storage type.
KtxStatus attributeText(const ObjectInfoEntry* entry, int32_t item, int32_t element, char* out)
{
    out[0] = '\0';
    const uint16_t code = entry->codes[item];
    const ObjectAttribute& value = entry->values[item];
    switch (ch2_GetAttributeStorageType(code)) {
    case 'A':
    case 'S': {
        // The word is the length of the text. It is held between 0 and XP_TEXT_VALUE_CHARS because
        // a negative length would become a huge size_t in the copy; the terminator is then set
        // here, at the clamped length.
        const int32_t n = value.word < 0 ? 0 : value.word > XP_TEXT_VALUE_CHARS ? XP_TEXT_VALUE_CHARS : value.word;
        std::memcpy(out, value.data, static_cast<size_t>(n));
        out[n] = '\0';
        return KTX_SUCCESS;
    }
    case 'B':
    case 'T': {
        // Here the word is a resource number, of which the low 16 bits are used.
        const KtxStatus read = xp_GetResourceText(classOf(entry, item), static_cast<uint16_t>(value.word), out);
        out[XP_DESCRIPTION_ROOM - 1] = '\0';
        // A chart-content code drops the whole line, while other codes reach the caller as they
        // are.
        if (xp_IsChartContentCode(read)) {
            out[0] = '\0';
            return XP_NO_DETAIL_LINE;
        }
        return read;
    }
    case 'G':
        xp_Append(out, xp_GetLangSystemTextResourcesTerminatedString(kUnknownString));
        return KTX_SUCCESS;
    case 'H':
    case 'J':
    case 'K':
    case 'M': {
        char unit[kUnitRoom];
        xp_ConvertUnits(entry, item, out, unit);
        xp_Append(out, " ");
        xp_Append(out, unit);
        return KTX_SUCCESS;
    }
    case 'I':
    case 'N':
    case 'O':
    case 'P':
        ut_itoa(value.word, out, 10);
        return KTX_SUCCESS;
    case 'E': {
        // The low byte alone selects the text, so a word of 0x0103 looks up value 3.
        const char* text = xp_ch2_GetAttributeEnumText(code, static_cast<uint8_t>(value.word & 0xFF));
        if (text == nullptr) {
            return XP_NO_DETAIL_LINE;
        }
        xp_Append(out, text);
        return KTX_SUCCESS;
    }
    case 'L': {
        // Without a chosen element a list succeeds with an empty text.
        if (element == kNoElement) {
            return KTX_SUCCESS;
        }
        // For a list the word is the element count, capped at the room in data. With a count of 3,
        // element 1 looks up data[1] and element 3 looks up 0; a value that is no list uses its
        // word and ignores the element.
        const int32_t n = value.type == XP_VALUE_LIST ? (value.word > XP_ATTRIBUTE_DATA ? XP_ATTRIBUTE_DATA : value.word) : 1;
        const uint8_t v = value.type == XP_VALUE_LIST ? (element >= 0 && element < n ? value.data[element] : 0)
                                                      : static_cast<uint8_t>(value.word);
        const char* text = xp_ch2_GetAttributeEnumText(code, v);
        if (text == nullptr) {
            return XP_NO_DETAIL_LINE;
        }
        xp_Append(out, text);
        return KTX_SUCCESS;
    }
    default:
        return XP_NO_DETAIL_LINE;
    }
}

} // namespace

KtxStatus xp_DetailLabelAndText(const ObjectInfoEntry* entry, int32_t item, int32_t element, char* label,
                                char* text, uint8_t* kind)
{
    label[0] = '\0';
    text[0] = '\0';
    *kind = 0xFF;
    if (item < 0 || item >= xp_EntrySlots(entry)) {
        return XP_NO_DETAIL_LINE;
    }
    *kind = entry->kinds[item] & 0x0F;
    const uint16_t code = entry->codes[item];
    if (*kind == XP_SLOT_OBJECT) {
        // The class text is the whole line, so the label stays empty.
        xp_ClassText(code, text);
    } else if (*kind == XP_SLOT_ATTRIBUTE) {
        xp_Append(label, xp_GetExtendS57AttributeEncodingText(code));
        return attributeText(entry, item, element, text);
    } else if (*kind == kKindClassName) {
        const S57CodeEntry* acronym = ch2_GetS57CodeTextPointer(static_cast<uint8_t>(code));
        xp_Append(label, acronym->acronym);
        xp_ClassText(code, text);
    } else if (*kind == kKindUnsigned) {
        const AttributeEncoding* acronym = ch2_GetAttributeCodeTextPointer(code);
        xp_Append(label, acronym ? acronym->acronym : "");
        // The space flag puts a blank before the number, so 12 becomes " 12". The cast to unsigned
        // shows a word of -1 as 4294967295, which a double holds exactly.
        std::snprintf(text, XP_DESCRIPTION_ROOM, "% 1.0f", static_cast<double>(static_cast<uint32_t>(entry->values[item].word)));
    } else {
        xp_Append(label, xp_GetExtendS57AttributeEncodingText(code));
        xp_Append(text, xp_GetLangSystemTextResourcesTerminatedString(entry->values[item].word));
    }
    return KTX_SUCCESS;
}
