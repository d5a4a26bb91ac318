// The detail lines of the details box in the outdoor editions: the
// attribute's name in front of its value when the caller asks for it; no
// line for a value without text.
#include "chart/xp/xp_info.h"

#include "chart/xp/xp_parts.h"
#include "chart/xp/xp_utils.h"

KtxStatus xp_GetDetailedLanguageStrings(const ObjectInfoEntry* entry, int32_t item, int32_t element, char* out,
                                        int32_t withName)
{
    out[0] = '\0';
    char label[XP_DESCRIPTION_ROOM];
    char text[XP_DESCRIPTION_ROOM];
    uint8_t kind = 0;
    const KtxStatus read = xp_DetailLabelAndText(entry, item, element, label, text, &kind);
    if (read != KTX_SUCCESS) {
        return read;
    }
    const bool named = withName == 1 && kind != XP_SLOT_OBJECT;
    return xp_FormatLineString(named ? label : nullptr, text, 0, out, XP_DESCRIPTION_ROOM);
}
