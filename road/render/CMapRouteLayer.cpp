/*
 * Keeps a route for display: start, destination and via flags, the road ids between them and a
 * copy of each road's shape. Changing a flag discards the ids and shapes, so callers place both
 * end flags first and hand over the road ids afterwards. The ids are then looked up in the map
 * data reader under the layer's theme, with shape i belonging to id i. The flags are painted
 * separately, through DrawPointSymbol, and the drawing context is put back afterwards.
 */
#include "road/render/CMapRouteLayer.h"

#include "road/core/app/road_bitmaps.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/ThemePass.h"
#include "road/userdata/CUserDataManager.h"

#include <cstring>

CMapRouteLayer::CMapRouteLayer(const MYSTRING& theme, CMapDisplayEngine* engine) : m_strTheme(theme), m_pEngine(engine)
{
}

CMapRouteLayer::~CMapRouteLayer()
{
    m_pDynSegment.reset();
    m_vecShapes.clear();
    m_vecNavShapes.clear();
}

void CMapRouteLayer::FreeShapes() { m_vecShapes.clear(); }

void CMapRouteLayer::DropRoute()
{
    m_vecRouteIds.clear();
    FreeShapes();
}

int32_t CMapRouteLayer::SetFlag(uint8_t kind, const POINT* position)
{
    if (!position || kind < 1 || kind > 3) {
        return 0;
    }
    // Runs only once the arguments are accepted, so a refused call keeps the current route.
    DropRoute();
    if (kind == 1) {
        m_ptStart = *position;
    } else if (kind == 2) {
        m_ptDest = *position;
    } else {
        m_vecVias.push_back(*position);
    }
    return 1;
}

void CMapRouteLayer::GetFlag(uint8_t kind, POINT* out) const
{
    if (!out) {
        return;
    }
    if (kind == 1) {
        *out = m_ptStart;
    } else if (kind == 2) {
        *out = m_ptDest;
    }
}

namespace {

bool isUnset(const POINT& flag) { return flag.x == 0 && flag.y == 0; }

} // namespace

int32_t CMapRouteLayer::SetRouteIds(int32_t count, const int32_t* ids)
{
    if (isUnset(m_ptStart) || isUnset(m_ptDest)) {
        return 0;
    }
    if (!m_vecRouteIds.empty()) {
        DropRoute();
    }
    // With a null list or a count of 0 the old route is already gone; the layer then holds no
    // roads and the call still returns 1.
    if (ids && count > 0) {
        m_vecRouteIds.assign(ids, ids + count);
    }
    // The loader appends, so m_vecShapes has to be empty here; DropRoute empties it together with
    // the ids. A road that is not found does not change the result.
    LoadObjectShapes(m_vecRouteIds, &m_vecShapes, m_strTheme);
    return 1;
}

int32_t CMapRouteLayer::RemoveFlag(uint8_t kind)
{
    if (kind > 3) {
        return 0;
    }
    if (kind == 0 || kind == 1) {
        m_ptStart = {0, 0};
    }
    if (kind == 0 || kind == 2) {
        m_ptDest = {0, 0};
    }
    if (kind == 0 || kind == 3) {
        m_vecVias.clear();
    }
    DropRoute();
    return 1;
}

int32_t CMapRouteLayer::Clear()
{
    if (m_vecRouteIds.empty()) {
        return 0;
    }
    DropRoute();
    RemoveFlag(0);
    return 1;
}

bool CMapRouteLayer::LoadObjectShapes(const std::vector<int32_t>& ids, std::vector<ShapeCopy>* shapes,
                                      const MYSTRING& theme)
{
    int32_t useCase = -1;
    MAPDATAREADER_RegisterUseCase(&useCase);
    bool all = true;
    for (const int32_t id : ids) {
        uint8_t kind = 0;
        const uint8_t* record = nullptr;
        const MYSTRING name = theme;
        // The record is copied while the use case is still registered, so the stored shape does
        // not lean on the reader's memory later.
        if (MAPDATAREADER_GetObjectById(useCase, id, name, &kind, &record) == 1 && record) {
            shapes->push_back(CopyLineShape(record));
        } else {
            // The null keeps later shapes at the index of their id: if the second of three ids is
            // missing, the third shape still sits at index 2.
            shapes->push_back(nullptr);
            all = false;
        }
    }
    MAPDATAREADER_UnRegisterUseCase(useCase);
    return all;
}

namespace {

constexpr uint8_t kFlagTable = rvxbmp::kFlagTable;
constexpr uint8_t kViaTable = rvxbmp::kViaTable;
constexpr uint16_t kFlagTransparent = 0xFFFF;

// The symbol of via i: the flag numbered by its inner point of the stored
// route (j) when the route holds at least the vias and both ends, else
// numbered i + 1.
uint8_t viaSymbol(const std::vector<tagVERTEX>& stored, size_t vias, size_t i, const POINT& via)
{
    // With two vias and a stored route of start, A, B, destination, a via at B matches j = 2 and
    // gets kFirstVia + 1, even when it was placed first. A stored route of three points is too
    // short for two vias, so placement order decides.
    if (stored.size() >= vias + 2) {
        for (size_t j = 1; j + 1 < stored.size(); ++j) {
            if (stored[j].x == via.x && stored[j].y == via.y) {
                return static_cast<uint8_t>(rvxbmp::kFirstVia + j - 1);
            }
        }
    }
    return static_cast<uint8_t>(rvxbmp::kFirstVia + i);
}

} // namespace

int32_t CMapRouteLayer::DrawFlags(GrContext* gc, CMapDisplayEngine* engine, int32_t)
{
    if (!gc) {
        return 1;
    }
    SavedContext saved;
    saved.Save(*gc);
    SetSymbolDrawing(gc, kFlagTable, kFlagTransparent);
    if (m_ptStart.x != 0 && m_ptStart.y != 0) {
        const SYMBOLPOINT start = {m_ptStart.x, m_ptStart.y, rvxbmp::kStartFlag};
        DrawPointSymbol(gc, &start, engine, 0, kFlagTable, 0);
    }
    if (m_ptDest.x != 0 && m_ptDest.y != 0) {
        const SYMBOLPOINT dest = {m_ptDest.x, m_ptDest.y, rvxbmp::kDestinationFlag};
        DrawPointSymbol(gc, &dest, engine, 1, kFlagTable, 0);
    }
    if (!m_vecVias.empty()) {
        std::vector<tagVERTEX> stored;
        GetUserDataManager()->GetRouteStorage()->LoadCurrentRoute(&stored);
        for (size_t i = 0; i < m_vecVias.size(); ++i) {
            const POINT& via = m_vecVias[i];
            const SYMBOLPOINT point = {via.x, via.y, viaSymbol(stored, m_vecVias.size(), i, via)};
            DrawPointSymbol(gc, &point, engine, 1, kViaTable, 0);
        }
    }
    saved.RestoreAll(*gc);
    return 1;
}
