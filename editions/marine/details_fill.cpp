// The rows of the details box in the marine edition: one row per item of
// the entry (one per value of a list), but none for the service category
// and the abbreviation.
#include "chart/popup/obj_info.h"

#include "chart/ch2_s57.h"
#include "chart/xp/xp_info.h"
#include "chart/xp/xp_priv.h"

#include <algorithm>

namespace {

constexpr uint16_t kService = 204;        // catser
constexpr uint16_t kAbbreviation = 152;   // abrchr
constexpr int32_t kNoElement = -99;

// Adds the row of item `slot` (list element `element`); false when the
// filling must end with *result.
bool addRow(const ObjectInfoEntry* entry, int32_t slot, int32_t element, int32_t* rows, KtxStatus* result)
{
    char text[XP_DESCRIPTION_ROOM] = "";
    const KtxStatus line = xp_GetDetailedLanguageStrings(entry, slot, element, text, 1);
    // A text the chart cannot give leaves its row empty.
    if (ktx_IsFatal(line) && !xp_IsChartContentCode(line)) {
        *result = line;
        return false;
    }
    return Details_FillOneRow(*rows, text, rows, &DetailsTBox);
}

} // namespace

KtxStatus Details_Fill(const ObjectInfoEntry* entry, int32_t* columns, int32_t* rows)
{
    *columns = 0;
    *rows = 0;
    KtxStatus result = KTX_SUCCESS;
    const int32_t slots = xp_EntrySlots(entry);
    bool room = true;
    for (int32_t slot = 0; slot < slots && room; ++slot) {
        const uint16_t code = entry->codes[slot];
        if (code == kService || code == kAbbreviation) {
            continue;
        }
        const bool attribute = (entry->kinds[slot] & 0x0F) == XP_SLOT_ATTRIBUTE;
        if (attribute && ch2_GetAttributeStorageType(code) == 'L') {
            // A list's values, or the one value stored in place of a list.
            const ObjectAttribute& value = entry->values[slot];
            const int32_t n = value.type == XP_VALUE_LIST ? std::clamp(value.word, 0, XP_ATTRIBUTE_DATA) : 1;
            for (int32_t j = 0; j < n && room; ++j) {
                room = addRow(entry, slot, j, rows, &result);
            }
            continue;
        }
        room = addRow(entry, slot, kNoElement, rows, &result);
    }
    *columns = Details_Columns(&DetailsTBox, *rows);
    return result;
}
