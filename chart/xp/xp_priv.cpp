// Searches in the store's entries, the light attributes, the abbreviation
// line, master and slave classes, and the plotting layer of a class.
#include "chart/xp/xp_priv.h"

#include "chart/ch2_s57.h"
#include "chart/chart_neighbours.h"
#include "chart/popup/obj_info.h"
#include "chart/xp/xp_s57cd.h"
#include "chart/xp/xp_utils.h"
#include "platform/ut.h"

namespace {

// Searches an entry's parallel kinds, codes and values arrays, in which an object slot is followed
// by its attribute slots up to the next object slot. The light reader and the abbreviation line
// both go through xp_search_attrib_code and use a value only when its found flag is 1. The list
// and layer lookups need no entry and work on the low byte of the class code.
constexpr uint16_t kLights = 71;
constexpr uint16_t kLitchr = 101;
constexpr uint16_t kColour = 72;
constexpr uint16_t kSigper = 128;
constexpr uint16_t kValnmr = 142;
constexpr uint16_t kAbrchr = 152;
constexpr uint8_t kNoLayer = 255;

bool isObjectSlot(const ObjectInfoEntry* entry, int32_t slot) { return entry->kinds[slot] == XP_SLOT_OBJECT; }

bool inList(const uint8_t* list, size_t count, int32_t classCode)
{
    // Only the low byte is compared, so 327 (256 + 71) matches a listed 71.
    const uint8_t c = static_cast<uint8_t>(classCode);
    for (size_t i = 0; i < count; ++i) {
        if (list[i] == c) {
            return true;
        }
    }
    return false;
}

} // namespace

const uint8_t xp_MasterObjectsList[22] = {12, 13, 14, 16, 15, 11, 6, 7, 9, 8, 5, 40, 76, 19, 101, 131, 17, 94, 97,
                                          72, 73, 159};
const uint8_t xp_SlaveObjectsList[4] = {71, 56, 143, 213};

KtxStatus xp_search_attrib_code(uint16_t classCode, uint16_t attributeCode, const ObjectInfoEntry* entry,
                                int32_t* index, int32_t* found)
{
    *found = 0;
    const int32_t n = xp_EntrySlots(entry);
    // The object slot of the class; an attribute slot whose code happens to
    // equal the class code (VALSOU 143 and TOPMAR 143) is not the object.
    int32_t k = 0;
    while (k < n && !(isObjectSlot(entry, k) && entry->codes[k] == classCode)) {
        ++k;
    }
    // No attributes to search: the object was not found (k == n), is the last slot, or is followed
    // directly by another object. The first test also covers an empty entry (0 >= -1) and keeps
    // the read at k + 1 inside the entry.
    if (k >= n - 1 || isObjectSlot(entry, k + 1)) {
        return KTX_SUCCESS;
    }
    // Stopping at the next object slot keeps out the attributes of a neighbouring object. The
    // first match wins, and *index is left alone when there is none.
    for (int32_t i = k + 1; i < n && !isObjectSlot(entry, i); ++i) {
        if (entry->codes[i] == attributeCode) {
            *index = i;
            *found = 1;
            break;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus xp_get_light_attrib_values(int32_t* hasCharacter, uint8_t* character, int32_t* hasColour,
                                     ObjectAttribute* colour, int32_t* hasPeriod, double* period,
                                     int32_t* hasRange, double* range, const ObjectInfoEntry* entry)
{
    int32_t slot = 0;
    // The four searches share slot, which keeps its old value when one finds nothing, so each
    // value must be read behind its own flag.
    xp_search_attrib_code(kLights, kLitchr, entry, &slot, hasCharacter);
    if (*hasCharacter) {
        *character = static_cast<uint8_t>(entry->values[slot].word & 0xFF);
    }
    xp_search_attrib_code(kLights, kColour, entry, &slot, hasColour);
    if (*hasColour) {
        *colour = entry->values[slot];
    }
    xp_search_attrib_code(kLights, kSigper, entry, &slot, hasPeriod);
    if (*hasPeriod) {
        *period = xp_GetAttributeReal(&entry->values[slot]);
    }
    xp_search_attrib_code(kLights, kValnmr, entry, &slot, hasRange);
    if (*hasRange) {
        *range = xp_GetAttributeReal(&entry->values[slot]);
    }
    return KTX_SUCCESS;
}

KtxStatus xp_add_abbrvstr_and_format(const ObjectInfoEntry* entry, char* description, int32_t* hasAbbreviation)
{
    *hasAbbreviation = 0;
    // Formatted before the abbreviation goes in front, so the capitalising applies to the
    // description alone and happens on every return path.
    const KtxStatus result = xp_FormatTextString(description);
    if (xp_EntrySlots(entry) < 1) {
        return result;
    }
    int32_t slot = 0;
    int32_t found = 0;
    xp_search_attrib_code(entry->codes[0], kAbrchr, entry, &slot, &found);
    if (!found) {
        return result;
    }
    *hasAbbreviation = 1;
    char line[XP_TEXT_ROOM];
    xp_GetResourceText(entry->codes[0], static_cast<uint16_t>(entry->values[slot].word), line);
    int32_t width = ObjInfo_GetHorzViewSize();
    // Clamped to 0-255 so that the padded line still has room for its terminator: a view size of
    // 300 gives 255, one of -5 gives 0.
    width = width < 0 ? 0 : width > XP_TEXT_ROOM - 1 ? XP_TEXT_ROOM - 1 : width;
    xp_InsertSpaces(line, width);
    // The padded abbreviation and the description are cut to 255 characters.
    ut_strncat(line, description, XP_TEXT_ROOM - 1 - ut_strlen(line));
    ut_strcpy(description, line);
    return result;
}

int32_t xp_SearchMasterObjectInList(int32_t classCode)
{
    // sizeof is the number of entries only because the list holds single bytes.
    return inList(xp_MasterObjectsList, sizeof xp_MasterObjectsList, classCode) ? 1 : 0;
}

int32_t xp_SearchSlaveObjectInList(int32_t classCode)
{
    return inList(xp_SlaveObjectsList, sizeof xp_SlaveObjectsList, classCode) ? 1 : 0;
}

uint8_t xp_GetLayerCodeFromS57Code(int32_t classCode)
{
    // The cast keeps the index within 0-255. A row with code 0 stands for a class without a layer,
    // whatever its layer field holds.
    const S57CodeEntry& entry = sglS57CodeTranslationTable[static_cast<uint8_t>(classCode)];
    return entry.code == 0 ? kNoLayer : entry.layer;
}
