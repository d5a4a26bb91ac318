// The detail lines of the details box in the marine edition: every line
// but the class line and those of port-guide objects carries the
// attribute's name; a value without text reads "Data not available".
#include "chart/xp/xp_info.h"

#include "chart/chart_status.h"
#include "chart/xp/xp_parts.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"

namespace {

constexpr uint8_t kPortGuideClass = 214;
constexpr uint8_t kNoItem = 0xFF;
constexpr int32_t kDataNotAvailable = 2;

} // namespace

KtxStatus xp_GetDetailedLanguageStrings(const ObjectInfoEntry* entry, int32_t item, int32_t element, char* out,
                                        int32_t)
{
    out[0] = '\0';
    char label[XP_DESCRIPTION_ROOM];
    char text[XP_DESCRIPTION_ROOM];
    uint8_t kind = 0;
    const KtxStatus read = xp_DetailLabelAndText(entry, item, element, label, text, &kind);
    if (kind == kNoItem) {
        return read;
    }
    // A chart text the chart does not hold is a value without text; a
    // system text is a text like any other.
    if (read == XP_NO_DETAIL_LINE || read == CH2_TEXT_NOT_FOUND) {
        text[0] = '\0';
        xp_Append(text, xp_GetLangSystemTextResourcesTerminatedString(kDataNotAvailable));
    } else if (read != KTX_SUCCESS && read != CH2_SYSTEM_TEXT) {
        return read;
    }
    const bool named = kind != XP_SLOT_OBJECT && static_cast<uint8_t>(entry->codes[0]) != kPortGuideClass;
    return xp_FormatLineString(named ? label : nullptr, text, 0, out, XP_DESCRIPTION_ROOM);
}
