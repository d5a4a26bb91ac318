// Map positions to screen pixels and back with the map rotation, the
// rotation angle and its indicator, distances and the view-settings copy.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/app/road_bitmaps.h"
#include "road/mapreader/Geometry.h"
#include "road/render/EngineNumbers.h"

#include <algorithm>

namespace {

// Converts map units to screen pixels and back through the view rectangle and a scale factor
// counted in pixels per 10000 map units. Towards the screen, the offset from the view's corner is
// scaled and then turned about the rotation centre; the way back undoes the turn first. Both
// directions and the indicator read the whole-degree rotation in the view settings, while the
// angle setter writes a separate field, so a new angle reaches them only after a map draw has
// copied it.
constexpr int64_t kUnitsPerFactor = 10000;
// The indicator: bitmap table 14, one symbol per 20-degree sector, sector
// 0 from -9 to 29 degrees.
constexpr uint8_t kIndicatorTable = rvxbmp::kNorthTable;
constexpr int32_t kSectorWidth = 20;
constexpr int32_t kSectorOffset = 10;
constexpr uint8_t kSectors = rvxbmp::kNorthDirections;

// 32-bit two's complement arithmetic.
int32_t wrapped(int64_t value) { return static_cast<int32_t>(value); }

} // namespace

// Pixel y counts upwards from the view's bottom edge. With a factor of 5000, a point 300 units
// right of the left edge lands on x 150. The division truncates towards zero, so a point a
// fraction of a pixel outside the edge also gives 0.
void CMapDisplayEngine::MapToScrUnturned(int32_t& x, int32_t& y) const
{
    const int32_t dx = wrapped(int64_t{x} - m_rcView.left);
    const int32_t dy = wrapped(int64_t{y} - m_rcView.bottom);
    x = wrapped(int64_t{dx} * m_nScaleFactor / kUnitsPerFactor);
    y = wrapped(int64_t{dy} * m_nScaleFactor / kUnitsPerFactor);
}

void CMapDisplayEngine::MapToScr(int32_t& x, int32_t& y) const
{
    MapToScrUnturned(x, y);
    tagVERTEX turned{};
    rotate_point(&turned, x, y, m_ViewSettings.m_nRotation, m_ptRotCentre.x, m_ptRotCentre.y);
    x = turned.x;
    y = turned.y;
}

void CMapDisplayEngine::ScrToMap(int32_t& x, int32_t& y, bool unrotate) const
{
    if (unrotate) {
        tagVERTEX turned{};
        rotate_point(&turned, x, y, wrapped(-int64_t{m_ViewSettings.m_nRotation}), m_ptRotCentre.x,
                     m_ptRotCentre.y);
        x = turned.x;
        y = turned.y;
    }
    // A factor of 0 or less counts as 1, which keeps the divisions below defined.
    const auto factor = static_cast<float>(std::max(m_nScaleFactor, 1));
    const float qx = static_cast<float>(x) * 10000.0f / factor;
    const float qy = static_cast<float>(y) * 10000.0f / factor;
    // The corner is added in integers after the float work, so large map coordinates keep their
    // low digits.
    x = wrapped(int64_t{nearest_int32(qx)} + m_rcView.left);
    y = wrapped(int64_t{nearest_int32(qy)} + m_rcView.bottom);
}

int32_t CMapDisplayEngine::SetRotationAngle(int32_t angle)
{
    m_fRotationAngle = static_cast<float>(angle);
    return 1;
}

int32_t CMapDisplayEngine::DrawRotationIndicator(GrContext* gc, POINT position)
{
    // Truncation puts both -9 (-19 / 20) and 29 (19 / 20) in sector 0. At -10 the quotient is -1,
    // which the cast makes 255, and the range test rejects it.
    const auto sector = static_cast<uint8_t>((int64_t{m_ViewSettings.m_nRotation} - kSectorOffset) / kSectorWidth);
    if (sector >= kSectors) {
        return 0;
    }
    const uint8_t type = gc->bitmapType;
    const uint8_t index = gc->bitmapIndex;
    const uint8_t* bitmap = gc->bitmap;
    const uint8_t direction = gc->bitmapDirection;
    const uint8_t zoomX = gc->bitmapZoomX;
    const uint8_t zoomY = gc->bitmapZoomY;
    const uint16_t transparent = gc->transparentColor;
    gc->bitmapType = kIndicatorTable;
    gc->bitmapDirection = 0;
    gc->bitmapZoomX = 1;
    gc->bitmapZoomY = 1;
    gc->transparentColor = 0;
    gr_SetAbsPenPos(gc, position.x, position.y);
    gr_SetGMode(gc, GR_MODE_XOR);
    gr_SetTranspAttr(gc, 1, 0);
    // The symbols run against the sectors: sector 1 takes the last index. Sector 0 needs its own
    // case because kSectors - 0 would be one past the end.
    gr_PrintBitmapWithType(gc, kIndicatorTable, sector == 0 ? 0 : kSectors - sector);
    // The drawing mode and the transparency stay as set.
    gc->bitmapType = type;
    gc->bitmapIndex = index;
    gc->bitmap = bitmap;
    gc->bitmapDirection = direction;
    gc->bitmapZoomX = zoomX;
    gc->bitmapZoomY = zoomY;
    gc->transparentColor = transparent;
    return 1;
}

// The result is in ten-thousandths of the unit distance() returns: 3 becomes 30000.
int32_t CMapDisplayEngine::GetDistance(POINT a, POINT b, int32_t* result) const
{
    // In 64 bits: a distance above 214748 units would overflow 32.
    *result = held_int32(int64_t{distance(a.x, a.y, b.x, b.y)} * kUnitsPerFactor);
    return 1;
}

int32_t CMapDisplayEngine::GetViewSettings(VIEWSETTINGS* settings) const
{
    *settings = m_ViewSettings;
    return 1;
}
