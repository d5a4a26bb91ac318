// The rows of the details box: each slot of the entry decides its own rows.
#include "chart/popup/obj_info.h"

#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_priv.h"
#include "chart/xp/xp_utils.h"

#include <algorithm>

namespace {

// Turns one object entry into the text rows of the details box. Details_Fill walks the entry's
// slots in order, fetches the text of attribute slots itself and leaves the other slots to
// otherSlot, then stores each line in the global DetailsTBox through Details_FillOneRow. The row
// and column totals it returns are what the caller needs to set up the scroll bars.
constexpr uint16_t kAbbreviation = 152;
constexpr uint16_t kPortGuide = 214;
constexpr uint16_t kService = 204;    // catser
constexpr uint16_t kRoadCategory = 158;
constexpr uint8_t kTrailRoad = 8;
constexpr uint16_t kTrailType = 230;
constexpr uint8_t kRoadEdge = 208;
constexpr uint8_t kRecreationTrack = 115;
constexpr int32_t kRouteName = 245;
constexpr int32_t kNoElement = -99;

// The text of a slot that is not an attribute read from the chart.
KtxStatus otherSlot(const ObjectInfoEntry* entry, int32_t slot, char* text)
{
    // The first code is the object's class and selects the special cases below.
    const int32_t classCode = entry->codes[0];
    if (classCode == kRoadEdge) {
        int32_t at = 0, found = 0;
        xp_search_attrib_code(kRoadEdge, kRoadCategory, entry, &at, &found);
        int32_t types = 0, hasTypes = 0;
        xp_search_attrib_code(kRoadEdge, kTrailType, entry, &types, &hasTypes);
        // A road edge of the trail category is described by its trail type, provided the entry has
        // that attribute too; otherwise the general text is used.
        if (found && (entry->values[at].word & 0xFF) == kTrailRoad && hasTypes) {
            uint16_t code = kTrailType;
            return xp_getstring_from_attrib_value(classCode, &code, &entry->values[types], text);
        }
    }
    if (classCode == kRecreationTrack) {
        const uint8_t* route = xp_GetLangAttributeString(kRouteName);
        text[0] = '\0';
        // A missing or unconvertible route name leaves the text empty but still reports success,
        // so the caller adds an empty row.
        if (route != nullptr && ktx_IsFatal(xp_NullEndedString(route, text, XP_DESCRIPTION_ROOM))) {
            text[0] = '\0';
        }
        return KTX_SUCCESS;
    }
    return xp_GetDetailedLanguageStrings(entry, slot, kNoElement, text, 1);
}

} // namespace

// Slots without a detail line and chart content codes are skipped; another fatal result ends the
// fill with *columns still 0. *rows is both the next free row and the running total.
KtxStatus Details_Fill(const ObjectInfoEntry* entry, int32_t* columns, int32_t* rows)
{
    *columns = 0;
    *rows = 0;
    bool portGuide = false;
    const int32_t slots = xp_EntrySlots(entry);
    for (int32_t slot = 0; slot < slots && *rows < DATBOX_ROWS; ++slot) {
        const uint16_t code = entry->codes[slot];
        const uint8_t kind = entry->kinds[slot] & 0x0F;
        if (kind == XP_SLOT_ATTRIBUTE && code == kAbbreviation) {
            continue;
        }
        if (code == kPortGuide && kind == XP_SLOT_OBJECT) {
            // Adds no row itself, but changes how service attributes in later slots are printed,
            // so the slot order matters.
            portGuide = true;
            continue;
        }
        char text[XP_DESCRIPTION_ROOM] = "";
        if (kind == XP_SLOT_ATTRIBUTE) {
            if (ch2_GetAttributeStorageType(code) == 'L' && entry->values[slot].type == XP_VALUE_LIST) {
                // A list gives one row per element, with the stored count limited to the value's
                // capacity. The row limit is tested here as well because one slot can add many
                // rows.
                const int32_t n = std::clamp(entry->values[slot].word, 0, XP_ATTRIBUTE_DATA);
                for (int32_t j = 0; j < n && *rows < DATBOX_ROWS; ++j) {
                    const KtxStatus line = xp_GetDetailedLanguageStrings(entry, slot, j, text, 1);
                    // Drops this element alone; the remaining elements are still tried.
                    if (line == XP_NO_DETAIL_LINE || xp_IsChartContentCode(line)) {
                        continue;
                    }
                    if (ktx_IsFatal(line)) {
                        return line;
                    }
                    Details_FillOneRow(*rows, text, rows, &DetailsTBox);
                }
                continue;
            }
            // After a port guide object the service text is requested without the attribute's
            // name.
            const int32_t withName = portGuide && code == kService ? 0 : 1;
            const KtxStatus line = xp_GetDetailedLanguageStrings(entry, slot, kNoElement, text, withName);
            if (line == XP_NO_DETAIL_LINE || xp_IsChartContentCode(line)) {
                continue;
            }
            if (ktx_IsFatal(line)) {
                return line;
            }
            Details_FillOneRow(*rows, text, rows, &DetailsTBox);
            continue;
        }
        // Slots that are not attributes end up here, except for the port guide object handled
        // above.
        const KtxStatus line = otherSlot(entry, slot, text);
        if (line == XP_NO_DETAIL_LINE || xp_IsChartContentCode(line)) {
            continue;
        }
        if (ktx_IsFatal(line)) {
            return line;
        }
        Details_FillOneRow(*rows, text, rows, &DetailsTBox);
    }
    *columns = Details_Columns(&DetailsTBox, *rows);
    return KTX_SUCCESS;
}
