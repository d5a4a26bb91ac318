// The guide's start-up data: the service types the site offers, read from
// its service tree in English and matched against the table's keys, the
// kinds of port-guide objects near the site, and the directory language.
#include "frontend/psg/psg.h"

#include "chart/cha.h"
#include "chart/ch2_find_id.h"
#include "chart/ch2_s57.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_utils.h"
#include "marine/bp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

// Works out which service types the current site offers and which can be listed. Init_PSG3_Info
// resets Services_buff and CatserPresence, marks the types found in the directory's service tree
// as offered, flags the object codes found near the site, and makes an offered type listable when
// one of its codes is flagged. PortInfo.code must already be set, since both the tree and the
// object search are taken from it. psg_SiteSquare, psg_SiteBatch and psg_ObjectCode supply the
// parts of an object search, and fe_FindLanguageCode the directory codes of English and of the
// user's language.
PsgPortInfo PortInfo;
PsgServiceType Services_buff[PSG_SERVICE_TYPES];
uint8_t CatserPresence[PSG_OBJECT_CODES];

namespace {

// The position in this list is the type's number, used by kValueTypes, kTypeCodes, kGroups and the
// summary constants, so an inserted key shifts them all. Names may repeat, as "Diesel" does at 2
// and 6; the group's range tells them apart.
constexpr const char* kKeys[PSG_SERVICE_TYPES] = {
    "Details...", "Fuel", "Diesel", "Gasoline", "Details...", "Boatyard", "Diesel", "Electrics", "Electronics",
    "Fiberglass", "Gas", "Propellor", "Rigging", "Sail", "Wood", "Power", "Maximum Amps", "Telephone", "TV",
    "Water", "Garbage", "Laundry", "Public Phone", "Pumpout", "Restrooms", "Showers", "Towing", "Weather",
    "Dinghydock", "Ramp", "Water Taxi", "Crane", "Lift", "Rail", "Trailer", "CNG", "Ice", "LPG",
    "Fishing-Diving", "Stores", "Marine Shops", "Beauty Shops", "First Aid", "Hospital",
    "Mountain Rescue Service", "Restaurants-Bars", "Taxi", "Airport", "Banks", "Campsites", "Car Services",
    "Fitness", "Golf", "Ground Transportation", "Hotels", "Bivouac", "House & Babysitting", "Museums", "Police",
    "Fire Brigade", "Pool", "Post Office", "Regulating Agencies", "Tennis", "Travel Agencies", "Tourist Office",
    "Water Transportation", "Chair Lift", "Ski Lift", "Cable Railway", "Oval Lift", "Cabin Lift",
    "Tapis-Roulant", "Train", "Yacht Clubs", "Ticket Office/Ski Pass", "Ski School", "Snow Park", "Baby Area",
};

// Types shown with an attribute's value.
constexpr int kValueTypes[] = {15, 16, 31, 32, 33, 34};

// Object codes that make a type listable. Unused places are 0, which Init_PSG3_Info skips, and a
// code may serve several types, as 26 does for 38 and 40.
struct TypeCodes {
    int type;
    uint8_t codes[PSG_SERVICE_CODES];
};
constexpr TypeCodes kTypeCodes[] = {
    {0, {21}},           {4, {1, 2, 41, 40}}, {21, {33}},          {26, {11}},          {27, {49}},
    {38, {25, 26}},      {39, {20, 19}},      {40, {26, 22, 3}},   {41, {34, 35}},      {42, {45, 46, 57}},
    {43, {47}},          {44, {60}},          {45, {23, 24}},      {46, {6}},           {47, {14}},
    {48, {27, 28, 29, 30}}, {49, {32}},       {50, {37, 38, 39}},  {51, {42}},          {52, {43}},
    {53, {17, 4, 5}},    {54, {31}},          {55, {55}},          {56, {36}},          {57, {48}},
    {58, {50, 52}},      {59, {51}},          {61, {7, 18}},       {62, {53}},          {64, {16, 15}},
    {65, {59}},          {66, {8, 9, 13, 10}}, {74, {44}},         {75, {56}},          {76, {58}},
    {77, {61}},          {78, {44}},
};

// The groups of the directory's service tree and the entries they own.
struct Group {
    // The name is compared with a principal service's token, and first and last are both included.
    // Ranges may overlap: Sports runs from 51 to 63 to reach Pool and Tennis, and so takes in
    // entry 53, which Ground Transportation owns as well.
    const char* name;
    int first;
    int last;
};
constexpr Group kGroups[] = {
    {"Fuel", 1, 3},
    {"Repair", 5, 14},
    {"Hookups", 15, 19},
    {"Utilities", 20, 27},
    {"Ramp", 28, 30},
    {"Lift", 31, 34},
    {"Supplies", 35, 37},
    {"Fishing-Diving", 38, 38},
    {"Stores", 39, 39},
    {"Marine Shops", 40, 40},
    {"Beauty Shops", 41, 41},
    {"First Aid", 42, 44},
    {"Restaurants-Bars", 45, 45},
    {"Taxi", 46, 46},
    {"Airport", 47, 47},
    {"Banks", 48, 48},
    {"Car Services", 50, 50},
    {"Campsites", 49, 49},
    {"Sports", 51, 63},
    {"Ground Transportation", 53, 53},
    {"Hotels", 54, 55},
    {"House & Babysitting", 56, 56},
    {"Museums", 57, 57},
    {"Police", 58, 59},
    {"Post Office", 61, 61},
    {"Regulating Agencies", 62, 62},
    {"Travel Agencies", 64, 65},
    {"Water Transportation", 66, 66},
    {"Ski Transportation", 67, 73},
    {"Yacht Clubs", 74, 74},
    {"Ski Services", 75, 78},
};
static_assert(std::size(kGroups) == 31);

// The summary entries of the fuel and repair types.
constexpr int kFuelSummary = 0, kFuelFirst = 1, kFuelLast = 3;
constexpr int kRepairSummary = 4, kRepairFirst = 5, kRepairLast = 14;

// Indexed by the low byte of the language setting. Entry 0 is both the fallback and the name under
// which English is looked up.
constexpr const char* kLanguageNames[] = {"English", "French", "Spanish", "German", "Italian",
                                          "Danish",  "Dutch",  "Norvegian", "Finnish", "Swedish"};
constexpr int32_t kListedLanguages = 19;
constexpr int32_t kTreeNodes = 200;
constexpr int32_t kServicePairs = 512;
constexpr int32_t kTokenChars = 38;

// A text in the display case, cut to the buffer.
void titleCase(const char* text, char* out, size_t size)
{
    // The text is cut to the buffer first and then converted in place, so both sides of a
    // comparison must pass through here to match.
    std::snprintf(out, size, "%s", text);
    fe_ConvertToLowerString(out, out);
}

bool sameKey(const char* titled, const char* key)
{
    // Only the key is converted here; the caller passes a token that has already been through
    // titleCase.
    char keyTitled[PSG_SERVICE_KEY_BYTES];
    titleCase(key, keyTitled, sizeof keyTitled);
    return std::strcmp(titled, keyTitled) == 0;
}

void resetTable()
{
    for (int i = 0; i < PSG_SERVICE_TYPES; ++i) {
        PsgServiceType& type = Services_buff[i];
        type = PsgServiceType{};
        std::snprintf(type.name, sizeof type.name, "%s", kKeys[i]);
    }
    // These types start with their own state, while the others keep the one a fresh PsgServiceType
    // has.
    for (int i : kValueTypes) {
        Services_buff[i].state = PSG_TYPE_VALUE;
    }
    std::memset(CatserPresence, 0, sizeof CatserPresence);
    // Types without an entry here keep the codes of a fresh record.
    for (const TypeCodes& entry : kTypeCodes) {
        std::memcpy(Services_buff[entry.type].codes, entry.codes, PSG_SERVICE_CODES);
    }
}

// The entries a principal service's token owns: its group's, or entry 0.
void rangeOf(const char* titledToken, int* first, int* last)
{
    *first = *last = 0;
    // A token that matches no group leaves the range 0 to 0, so its sub-services are compared with
    // entry 0 alone.
    for (const Group& group : kGroups) {
        if (sameKey(titledToken, group.name)) {
            *first = group.first;
            *last = group.last;
            return;
        }
    }
}

KtxStatus matchSubServices(const BPContext* ctx, const BPTreeNode* tree, int32_t kind, int32_t number)
{
    // Word 0 is the number of pairs, and pair s has its kind at 1 + 2s and its number at 2 + 2s,
    // so 512 pairs take 1025 words. The principal services use the same layout.
    static int32_t subs[1 + 2 * kServicePairs];
    KtxStatus result = bp_GetPortSubServices(tree, kind, number, subs, kServicePairs);
    // A principal service without sub-services is normal and must not stop the remaining ones from
    // being read.
    if (result == BP_EMPTY_TREE) {
        return KTX_SUCCESS;
    }
    if (result != KTX_SUCCESS) {
        return result;
    }
    char token[kTokenChars + 1];
    char titled[kTokenChars + 1];
    result = bp_GetToken(ctx, kind, number, token, sizeof token);
    if (result != KTX_SUCCESS) {
        return result;
    }
    titleCase(token, titled, sizeof titled);
    int first = 0, last = 0;
    rangeOf(titled, &first, &last);
    for (int32_t s = 0; s < subs[0]; ++s) {
        const int32_t subKind = subs[1 + 2 * s], subNumber = subs[2 + 2 * s];
        result = bp_GetToken(ctx, subKind, subNumber, token, sizeof token);
        if (result != KTX_SUCCESS) {
            return result;
        }
        titleCase(token, titled, sizeof titled);
        // Only the group's own entries are searched: "Diesel" under Fuel (1 to 3) marks entry 2,
        // under Repair (5 to 14) entry 6. The first match ends the search.
        for (int entry = first; entry <= last; ++entry) {
            if (!sameKey(titled, Services_buff[entry].name)) {
                continue;
            }
            Services_buff[entry].state = PSG_TYPE_OFFERED;
            // The directory's pair is kept with the entry, which ties the table's type to its
            // token in the directory.
            Services_buff[entry].kind = subKind;
            Services_buff[entry].number = subNumber;
            // One offered member is enough to raise its summary: entries 1 to 3 raise entry 0, and
            // 5 to 14 raise entry 4.
            if (entry >= kFuelFirst && entry <= kFuelLast) {
                Services_buff[kFuelSummary].state = PSG_TYPE_OFFERED;
            } else if (entry >= kRepairFirst && entry <= kRepairLast) {
                Services_buff[kRepairSummary].state = PSG_TYPE_OFFERED;
            }
            break;
        }
    }
    return KTX_SUCCESS;
}

// Steps 3 to 5: the tree read in English, then the user's language again.
KtxStatus readServiceTree(FrontEndDBase* db, const BPTreeNode* tree)
{
    BPContext* ctx = &db->portServicesContext;
    static int32_t principal[1 + 2 * kServicePairs];
    KtxStatus result = bp_GetPortPrincipalServices(tree, principal, kServicePairs);
    if (result != KTX_SUCCESS) {
        return result;
    }
    int32_t language = 0, english = 0;
    // Both codes are fetched before the switch: english for reading the tokens that are matched
    // against the English keys, language for switching back at the end.
    result = fe_FindLanguageCode(db, &language, &english);
    if (result == KTX_SUCCESS) {
        result = bp_SetLanguage(ctx, english);
    }
    if (result != KTX_SUCCESS) {
        return result;
    }
    for (int32_t p = 0; p < principal[0]; ++p) {
        result = matchSubServices(ctx, tree, principal[1 + 2 * p], principal[2 + 2 * p]);
        if (result != KTX_SUCCESS) {
            return result;
        }
    }
    return bp_SetLanguage(ctx, language);
}

bool portGuideLoaded(int32_t slot)
{
    MapDirectory* directory = nullptr;
    fe_GetMapDirectory(&directory, CHA_FAMILY_PORT_GUIDE);
    // A directory that was not delivered counts as not loaded, and the loop stops at CH2_MAX_MAPS
    // even if the count is larger.
    for (int32_t i = 0; directory != nullptr && i < directory->count && i < CH2_MAX_MAPS; ++i) {
        if (directory->maps[i].slot == slot) {
            return true;
        }
    }
    return false;
}

// Step 6: the object codes of the port-guide objects in the site's square.
KtxStatus markPresentObjects(FrontEndDBase* db)
{
    return psg_WalkSiteObjects(db, 0, [](MapContext&, FeatureInfo&, int32_t code) {
        // Codes outside the flag table are not kinds the guide lists.
        if (code >= 0 && code < PSG_OBJECT_CODES) {
            CatserPresence[code] = 1;
        }
    });
}

} // namespace

KtxStatus psg_SiteSquare(FrontEndDBase* db, Psg3Charts* charts, NvMeterPos* lower, NvMeterPos* upper, bool* loaded)
{
    BPContext* ctx = &db->portServicesContext;
    // One chart number serves both families: the chart itself has slot `chart`, and its port guide
    // the same number after CHA_FAMILY_PORT_GUIDE blocks of CHA_CHARTS slots.
    const int32_t chart = ctx->slot;
    *loaded = chart >= 0 && chart < CHA_CHARTS && portGuideLoaded(CHA_FAMILY_PORT_GUIDE * CHA_CHARTS + chart);
    // A missing port guide is reported through loaded, not through the status. The square and the
    // charts are then not filled in, so callers must test loaded before using them.
    if (!*loaded) {
        return KTX_SUCCESS;
    }
    NvMeterPos position{};
    KtxStatus result = bp_GetPortCoord(ctx, PortInfo.code, &position);
    if (result == KTX_SUCCESS) {
        // The square is centred on the directory's position for PortInfo.code, not on the chart
        // view.
        result = nv_CenteredSquare(&position, PSG_SQUARE, lower, upper);
    }
    if (result != KTX_SUCCESS) {
        return result;
    }
    *charts = Psg3Charts{};
    fe_GetMapDirectory(&charts->charts[0].directory, CHA_FAMILY_CHART);
    fe_GetMapDirectory(&charts->charts[1].directory, CHA_FAMILY_PORT_GUIDE);
    charts->charts[0].slot = chart;
    charts->charts[1].slot = CHA_FAMILY_PORT_GUIDE * CHA_CHARTS + chart;
    // Both files carry the chart's name and differ only in the extension.
    std::snprintf(charts->charts[0].name, sizeof charts->charts[0].name, "%s.qx2", ChartNames[chart]);
    std::snprintf(charts->charts[1].name, sizeof charts->charts[1].name, "%s.psg", ChartNames[chart]);
    charts->port = PortInfo.code;
    charts->code = PSG_OBJECT_CLASS;
    return KTX_SUCCESS;
}

KtxStatus psg_SiteBatch(FrontEndDBase* db, const Psg3Charts& charts, const NvMeterPos& lower,
                        const NvMeterPos& upper, int32_t first, Ch2FoundPoints* found)
{
    static BPObjectList list;
    // Cleared before the search, so the count of the previous batch is not still there when the
    // call begins.
    found->count = 0;
    return psg3tk_GetMultipleXF2ObjectsByPortInView(&db->portServicesContext, lower.x, lower.y, upper.x, upper.y,
                                                    &charts, first, &list, found);
}

bool psg_BatchContinues(KtxStatus result)
{
    // BP_MORE and BP_OBJECTS_FULL are accepted beside plain success; any other status ends the
    // walk over the batches.
    return result == KTX_SUCCESS || result == BP_MORE || result == BP_OBJECTS_FULL;
}

int32_t psg_ObjectCode(MapContext* map, FeatureInfo* feature)
{
    static AttributeValue value;
    if (ch2_GetSpecificAttribute(map, feature, &value, PSG_ATTRIBUTE_OBJECT_CODE) != KTX_SUCCESS) {
        return -1;
    }
    // A signed value is converted to unsigned first, so -1 becomes 0xFFFFFFFF, fails the limit
    // below and comes back as -1, the same answer as for an object without the attribute.
    const uint32_t code = value.kind == CH2_VALUE_INTEGER ? static_cast<uint32_t>(value.integer) : value.number;
    return code <= 0x7FFFFFFFu ? static_cast<int32_t>(code) : -1;
}

KtxStatus psg_GetPortInfo(PsgPortInfo* record)
{
    *record = PortInfo;
    return KTX_SUCCESS;
}

KtxStatus fe_FindLanguageCode(FrontEndDBase* db, int32_t* language, int32_t* english)
{
    const int32_t setting = pc_GetInt(db->settings, PC_LANGUAGE) & 0xFF;
    // The table has ten names, so a setting of 12 falls back to entry 0, English.
    const bool named = setting >= 0 && setting < static_cast<int32_t>(std::size(kLanguageNames));
    const char* wanted = kLanguageNames[named ? setting : 0];
    static int32_t list[BP_LanguageListWords(kListedLanguages)];
    list[0] = 0;
    const KtxStatus result = bp_GetSupportedLanguage(&db->portServicesContext, list, kListedLanguages);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // English is looked up whatever the order of the list, so that the tree
    // can be read in English.
    const int32_t englishCode = bp_FindListedLanguage(list, kListedLanguages, kLanguageNames[0]);
    // When English is not listed the caller's value stays, so it must be initialised;
    // readServiceTree passes 0. The user's language falls back to the same value when it is not
    // listed.
    if (englishCode >= 0) {
        *english = englishCode;
    }
    const int32_t chosen = bp_FindListedLanguage(list, kListedLanguages, wanted);
    *language = chosen >= 0 ? chosen : *english;
    return KTX_SUCCESS;
}

KtxStatus Init_PSG3_Info(FrontEndDBase* db)
{
    // The table is reset before anything is read, so a site without services ends with no type
    // left over from the previous site.
    resetTable();
    psg_ResetPrevService();
    static BPTreeNode tree[kTreeNodes];
    KtxStatus result = bp_GetPortBPServices(&db->portServicesContext, PortInfo.code, tree, kTreeNodes);
    if (result == KTX_SUCCESS) {
        result = readServiceTree(db, tree);
    } else if (result == BP_NO_SERVICES) {
        // A site without services is not an error; the object codes around it are still collected.
        result = KTX_SUCCESS;
    }
    if (result != KTX_SUCCESS) {
        return result;
    }
    // CatserPresence must be filled before the loop below, which reads it to promote the offered
    // types.
    result = markPresentObjects(db);
    if (result != KTX_SUCCESS) {
        return result;
    }
    for (PsgServiceType& type : Services_buff) {
        if (type.state != PSG_TYPE_OFFERED) {
            continue;
        }
        for (uint8_t code : type.codes) {
            // One code present is enough: type 45 has codes 23 and 24, and either makes it
            // listable. An offered type with none of its codes near the site stays offered.
            if (code != 0 && code < PSG_OBJECT_CODES && CatserPresence[code] != 0) {
                type.state = PSG_TYPE_LISTABLE;
                break;
            }
        }
    }
    for (int summary : {kFuelSummary, kRepairSummary}) {
        // A summary still only offered here has no object of its own near the site, for type 0
        // none with code 21. It is then set to absent, unlike ordinary types, which keep the
        // offered state.
        if (Services_buff[summary].state == PSG_TYPE_OFFERED) {
            Services_buff[summary].state = PSG_TYPE_ABSENT;
        }
    }
    return KTX_SUCCESS;
}
