// The guide's service categories: the site's descriptive attributes, the
// categories of the icon row and the service last listed.
#include "frontend/psg/psg_internal.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Holds the site's attribute texts and builds the icon row from them. psg_LoadCategories puts each
// attribute's name in its buffer, lets psg_GetOtherData work on it and takes what is left there as
// the value. It then appends the details category if a value remains, and the other categories
// that have a displayable type. The row's three arrays share one index, and CatValue picks the
// highlighted icon. The order of the names here must match the attribute numbers used elsewhere,
// such as 5 for the zip code.
const char DockageToken[PSG_ATTRIBUTES][PSG_INFO_BYTES] = {
    "Tel.",           "Address",          "Street name",        "City name",      "State",
    "Zipcode",        "vhf",              "MonitorVhf",         "Transient Berths", "Transient Moorings",
    "Opening",        "Max Length",       "Approach Depth",     "Docksite Depth", "Information",
    "Name2",          "Name3",            "Name4",              "Trail Number",   "Elevation",
};
char DockageInfo[PSG_ATTRIBUTES][PSG_INFO_BYTES];
char TokenInfo[PSG_ATTRIBUTES][PSG_INFO_BYTES];

int32_t InfoBmp[PSG_CATEGORIES];
int32_t CatLangs[PSG_CATEGORIES];
int32_t InfoCategory[PSG_CATEGORIES];
// Index of the last icon, not a count: -1 is an empty row and 0 is one icon.
int32_t IconCount = -1;
int32_t CatValue = 0;
int32_t PrivServCode = -1;

namespace {

struct Category {
    int32_t label;
    int32_t bitmap;
    // Both bounds are inclusive, so 0 and 3 cover four types; -1 marks a category without types.
    int32_t first;
    int32_t last;
};
// By category, in the order of the icon row; the details' title is the
// edition's.
constexpr Category kCategories[PSG_CATEGORIES] = {
    {0, 10, -1, -1}, {510, 12, 0, 3},   {511, 13, 4, 14},  {500, 8, 15, 34},
    {501, 11, 35, 41}, {711, 14, 75, 78}, {502, 9, 42, 74},
};

// Types shown with an attribute's value, and the values the site gives.
constexpr int kValueTypes[] = {15, 16, 31, 32, 33, 34};
char TypeValues[std::size(kValueTypes)][PSG_INFO_BYTES];

int valueSlot(int32_t type)
{
    for (size_t i = 0; i < std::size(kValueTypes); ++i) {
        if (kValueTypes[i] == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void clearRow()
{
    for (int i = 0; i < PSG_CATEGORIES; ++i) {
        InfoBmp[i] = CatLangs[i] = 0;
        InfoCategory[i] = -1;
    }
    IconCount = -1;
    CatValue = 0;
}

// Raising IconCount first turns -1 into slot 0. The row cannot overflow, as clearRow comes first
// and each category is added at most once.
void append(int32_t category)
{
    ++IconCount;
    InfoBmp[IconCount] = kCategories[category].bitmap;
    CatLangs[IconCount] = category == PSG_CATEGORY_DETAILS ? psg_DetailsTitle() : kCategories[category].label;
    InfoCategory[IconCount] = category;
}

} // namespace

// Null means the type carries no value, while an empty string means the site gave none;
// psg_IsTypeDisplayable hides only the second.
const char* psg_TypeValue(int32_t type)
{
    const int slot = valueSlot(type);
    return slot < 0 ? nullptr : TypeValues[slot];
}

int32_t psg_GiveStartIndex(int32_t category)
{
    return category > PSG_CATEGORY_DETAILS && category < PSG_CATEGORIES ? kCategories[category].first : -1;
}

int32_t psg_GiveEndIndex(int32_t category)
{
    return category > PSG_CATEGORY_DETAILS && category < PSG_CATEGORIES ? kCategories[category].last : -1;
}

int32_t psg_CalcNumOfDisplayable(int32_t category)
{
    const int32_t first = psg_GiveStartIndex(category);
    int32_t lines = 0;
    for (int32_t type = first; first >= 0 && type <= psg_GiveEndIndex(category); ++type) {
        lines += psg_IsTypeDisplayable(type) ? 1 : 0;
    }
    return lines;
}

KtxStatus psg_LoadCategories(FrontEndDBase* db)
{
    clearRow();
    // A directory status leaves an attribute empty: only what was read counts.
    bool details = false;
    for (int i = 0; i < PSG_ATTRIBUTES; ++i) {
        std::snprintf(DockageInfo[i], PSG_INFO_BYTES, "%.*s", PSG_INFO_BYTES - 1, DockageToken[i]);
        psg_GetOtherData(db, DockageInfo[i], TokenInfo[i]);
    }
    // The monitored channel is shown only behind the VHF one, so alone it must not bring up a
    // details page.
    if (DockageInfo[PSG_ATTRIBUTE_VHF][0] == '\0') {
        DockageInfo[PSG_ATTRIBUTE_MONITOR_VHF][0] = '\0';
    }
    for (const char* value : DockageInfo) {
        details = details || value[0] != '\0';
    }
    // These values must be in place before the category loop, which reads them through
    // psg_CalcNumOfDisplayable.
    for (size_t i = 0; i < std::size(kValueTypes); ++i) {
        std::snprintf(TypeValues[i], PSG_INFO_BYTES, "%.*s", PSG_INFO_BYTES - 1, Services_buff[kValueTypes[i]].name);
        psg_GetOtherData(db, TypeValues[i], nullptr);
    }
    if (details) {
        append(PSG_CATEGORY_DETAILS);
    }
    for (int32_t category = PSG_CATEGORY_DETAILS + 1; category < PSG_CATEGORIES; ++category) {
        if (psg_CalcNumOfDisplayable(category) > 0) {
            append(category);
        }
    }
    return KTX_SUCCESS;
}

int32_t psg_GetIconCount() { return IconCount; }

bool psg_IsServicesPresent() { return IconCount >= 0; }

KtxStatus psg_ResetPrevService()
{
    // No type is -1, so psg_CheckService will select the next service afresh.
    PrivServCode = -1;
    return KTX_SUCCESS;
}
