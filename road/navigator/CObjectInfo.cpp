/*
 * Collects the map objects around a point, each fill replacing the list of the one before.
 */
#include "road/navigator/CObjectInfo.h"

#include "road/datamodel/CursorSelection.h"

#include <algorithm>

namespace {

constexpr int16_t kObjectListPixels = 13;
constexpr int32_t kLargestSearch = 15000;  // map units

} // namespace

CObjectInfo::CObjectInfo() = default;
CObjectInfo::~CObjectInfo() = default;

void CObjectInfo::Clear() { m_objects.clear(); }

int32_t CObjectInfo::Fill(int32_t x, int32_t y)
{
    Clear();
    // If 13 pixels came to 20000 map units, 15000 would be searched.
    return FillObjectsInfoForArea(x, y, std::min(ScreenToMapDistance(kObjectListPixels), kLargestSearch), &m_objects) == 1 ? 1 : 0;
}
