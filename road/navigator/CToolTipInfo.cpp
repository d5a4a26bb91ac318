/*
 * Collects the texts describing the map object nearest to a position. Fill empties the old texts,
 * searches the given themes and stores what it finds; CopyStringQuad then hands the four texts
 * out. After a failed search all four are empty, so nothing of an earlier object remains.
 */
#include "road/navigator/CToolTipInfo.h"

#include "road/datamodel/CursorSelection.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/wm_windows.h"

#include <algorithm>

namespace {

constexpr int16_t kTooltipPixels = 6;
constexpr int32_t kLargestSearch = 15000;  // map units
constexpr int32_t kCarMode = 3;
constexpr int32_t kWalkMode = 4;

} // namespace

CToolTipInfo::CToolTipInfo() = default;
CToolTipInfo::~CToolTipInfo() = default;

void CToolTipInfo::Clear()
{
    m_themeName.clear();
    m_detailText.clear();
    m_furtherText.clear();
    m_name.clear();
}

int32_t CToolTipInfo::Fill(int32_t x, int32_t y, const std::vector<MYSTRING>& themes)
{
    Clear();
    if (themes.empty()) {
        return 0;
    }
    const std::vector<MYSTRING> list = themes;
    FOUND_OBJECT found;
    // The pixel distance is converted to map units and capped, so a result of 20000 is cut to
    // 15000.
    if (BuildObjectInfo(FILTER_DRAWN, x, y, list, std::min(ScreenToMapDistance(kTooltipPixels), kLargestSearch), &found, SEARCH_NEAREST) != 1) {
        return 0;
    }
    m_themeName = found.theme;
    if (!found.name.empty()) {
        m_name = found.name;
    }
    m_furtherText = found.city;
    const int32_t mode = wm_GetSetupMode();
    // The lookup by position runs only when the object brings no city of its own, and only in
    // modes 3 and 4.
    if (m_furtherText.empty() && (mode == kCarMode || mode == kWalkMode)) {
        // The place's summary: its town (the country is a working text).
        MYSTRING country;
        GetCityAndCountryAt(x, y, &country, &m_furtherText);
    }
    m_detailText = found.category;
    return 1;
}

void CopyStringQuad(const CToolTipInfo& info, MYSTRING& first, MYSTRING& second, MYSTRING& third, MYSTRING& fourth)
{
    first = info.m_themeName;
    second = info.m_detailText;
    third = info.m_furtherText;
    fourth = info.m_name;
}

