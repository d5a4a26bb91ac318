// What other parts of the program hand the engine to show over the map: the
// vehicle with its heading, a marked position, the named lists of entities
// on top, the named overlay sets with a colour and pattern per object, and
// the favourites; and the refresh that shows a partly drawn picture with the
// vehicle or the cursor over it.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/app/road_bitmaps.h"
#include "road/gui/wm_windows.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/ThemePass.h"
#include "road/render/render_neighbours.h"
#include "ui/win_types.h"

#include <algorithm>

namespace {

// Any other mode makes RefreshWithOverlay show the cursor or, for a cursor at 0,0, the centre
// cross.
constexpr int32_t kVehicleMode = 1;
constexpr uint8_t kDraw = 0;
constexpr uint8_t kRestore = 1;
constexpr uint8_t kMarkerTable = rvxbmp::kFlagTable;
constexpr uint8_t kMarkerSymbol = rvxbmp::kMarkedPosition;
constexpr uint16_t kMarkerTransparent = 0xFFFF;

// The entry of the name, inserted with a new empty list when there is none;
// null when the entry holds no list.
template <typename T>
std::vector<T>* listOf(std::map<MYSTRING, std::unique_ptr<std::vector<T>>>& map, const MYSTRING& name)
{
    // An entry that exists but holds a null pointer is left as it is, so callers must test the
    // result before using it.
    auto found = map.find(name);
    if (found == map.end()) {
        found = map.emplace(name, std::make_unique<std::vector<T>>()).first;
    }
    return found->second.get();
}

// Removes the first occurrence of the id: its position, or -1.
ptrdiff_t removeFirst(std::vector<int32_t>& ids, int32_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) {
        return -1;
    }
    // The position is worked out before the erase, which invalidates the iterator. The remaining
    // ids keep their order.
    const ptrdiff_t at = found - ids.begin();
    ids.erase(found);
    return at;
}

} // namespace

// Puts the vehicle or cursor into the picture, has the window show it, then runs the overlay a
// second time to take it back. The answer is that of the second run; the first one's is dropped.
int32_t CMapDisplayEngine::RefreshWithOverlay(GrContext* gc, int32_t mode, POINT cursor)
{
    // Only the vehicle branch uses vehicleMode. The cross and the cursor get the same call in both
    // runs.
    const auto overlay = [&](uint8_t vehicleMode) -> int32_t {
        if (mode == kVehicleMode) {
            return static_cast<int32_t>(
                DrawVehicle(gc, m_ptVehicle.x, m_ptVehicle.y, m_nVehicleAngle, m_nSchematicWidth, vehicleMode));
        }
        if (cursor.x == 0 && cursor.y == 0) {
            return DrawCenterCross(gc);
        }
        // The cursor routine may move the point it is given.
        POINT at = cursor;
        return static_cast<int32_t>(wm_CursorDraw(&at, GetCursorColor()));
    };
    overlay(kDraw);
    // The events take the address of their value, hence the two locals. The refresh mode is set to
    // 1 just for this refresh and put back to 0 before the overlay is restored.
    int32_t shown = 1;
    int32_t hidden = 0;
    map_window_event(WEV_SetRefreshMode, &shown);
    map_window_event(WEV_Refresh, &shown);
    map_window_event(WEV_SetRefreshMode, &hidden);
    return overlay(kRestore);
}

int32_t CMapDisplayEngine::SetVehicleHeading(int32_t heading)
{
    // Only stored here: the drawn angle changes at the next SetVehiclePos, so a new heading has to
    // be set before the position it belongs to.
    m_ViewSettings.m_nVehicleHeading = heading;
    return 1;
}

uint32_t CMapDisplayEngine::SetVehiclePos(GrContext* gc, int32_t x, int32_t y)
{
    // A stored -1 in either coordinate counts as no vehicle to take back. The restore needs the
    // old position and angle, so it must come before both are overwritten below.
    if (m_ptVehicle.x != -1 && m_ptVehicle.y != -1) {
        DrawVehicle(gc, m_ptVehicle.x, m_ptVehicle.y, m_nVehicleAngle, m_nSchematicWidth, kRestore);
    }
    const int32_t rotation = m_ViewSettings.m_nRotation;
    const int32_t heading = m_ViewSettings.m_nVehicleHeading;
    // The angle is relative to the turned map: heading 90 with rotation 30 gives 60, and heading
    // 10 with rotation 30 gives -20, which is not wrapped to a positive angle. The subtraction is
    // done in 64 bits so that it cannot overflow.
    m_nVehicleAngle = rotation != 0 ? static_cast<int32_t>(int64_t{heading} - rotation) : heading;
    m_ptVehicle = {x, y};
    return DrawVehicle(gc, x, y, m_nVehicleAngle, m_nSchematicWidth, kDraw);
}

int32_t CMapDisplayEngine::MarkPosition(GrContext* gc, int32_t x, int32_t y)
{
    // The position is kept even without a context, in which case nothing is drawn and the call
    // still succeeds.
    m_ptMarkedPosition = {x, y};
    if (!gc) {
        return 1;
    }
    SavedContext saved;
    saved.Save(*gc);
    SetSymbolDrawing(gc, kMarkerTable, kMarkerTransparent);
    const SYMBOLPOINT point = {x, y, kMarkerSymbol};
    DrawPointSymbol(gc, &point, this, 1, kMarkerTable, 0);
    // The graphics mode is put back by its own call after the other drawing state.
    saved.RestoreDrawing(*gc);
    gr_SetGMode(gc, saved.mode);
    return 1;
}

int32_t CMapDisplayEngine::ShowEntitiesOnTop(const MYSTRING& name, const std::vector<int32_t>* ids)
{
    // Tested before listOf so that a null list adds no entry for the name. An empty list does add
    // one, and succeeds.
    if (!ids) {
        return 0;
    }
    std::vector<int32_t>* list = listOf(m_mapEntitiesOnTop, name);
    if (!list) {
        return 0;
    }
    // Ids are appended without a check for duplicates, so one added twice is held twice.
    list->insert(list->end(), ids->begin(), ids->end());
    return 1;
}

int32_t CMapDisplayEngine::ClearEntitiesOnTop(const MYSTRING& name, int32_t id)
{
    const auto found = m_mapEntitiesOnTop.find(name);
    // A name that is not there counts as already cleared; only an entry without a list fails.
    if (found == m_mapEntitiesOnTop.end()) {
        return 1;
    }
    if (!found->second) {
        return 0;
    }
    // The id -1 stands for the whole list and drops the entry, so -1 cannot be removed as a single
    // id.
    if (id == -1) {
        m_mapEntitiesOnTop.erase(found);
        return 1;
    }
    // Takes out one occurrence, so an id added twice needs two calls. An absent id still gives 1,
    // and a list that becomes empty stays under its name.
    removeFirst(*found->second, id);
    return 1;
}

// The three lists of a name are paired by position, since RemoveOverlayObject erases the same
// index from each. To keep them in step, a caller passes one colour and one pattern for each id.
int32_t CMapDisplayEngine::AddOverlayObjects(const MYSTRING& name, const std::vector<int32_t>* ids,
                                             const std::vector<uint8_t>* colours,
                                             const std::vector<uint8_t>* patterns)
{
    if (!ids) {
        return 0;
    }
    // All three entries are created even when no colours or patterns are given.
    std::vector<int32_t>* idList = listOf(m_mapOverlayIds, name);
    std::vector<uint8_t>* colourList = listOf(m_mapOverlayColours, name);
    std::vector<uint8_t>* patternList = listOf(m_mapOverlayPatterns, name);
    if (!idList || !colourList || !patternList) {
        return 0;
    }
    for (size_t i = 0; i < ids->size(); ++i) {
        idList->push_back((*ids)[i]);
        // Colours and patterns are optional: an id beyond their end adds nothing to that list, and
        // surplus values are ignored.
        if (colours && i < colours->size()) {
            colourList->push_back((*colours)[i]);
        }
        if (patterns && i < patterns->size()) {
            patternList->push_back((*patterns)[i]);
        }
    }
    return 1;
}

int32_t CMapDisplayEngine::RemoveOverlayObject(const MYSTRING& name, int32_t id)
{
    int32_t result = 1;
    const auto ids = m_mapOverlayIds.find(name);
    const auto colours = m_mapOverlayColours.find(name);
    const auto patterns = m_mapOverlayPatterns.find(name);
    // True only for an entry that also holds a list, so the iterators may be followed wherever
    // these flags are set.
    const bool hasIds = ids != m_mapOverlayIds.end() && ids->second;
    const bool hasColours = colours != m_mapOverlayColours.end() && colours->second;
    const bool hasPatterns = patterns != m_mapOverlayPatterns.end() && patterns->second;
    // An entry without a list turns the answer to 0, but the removal still goes on with the lists
    // that are there.
    if ((ids != m_mapOverlayIds.end() && !hasIds) || (colours != m_mapOverlayColours.end() && !hasColours) ||
        (patterns != m_mapOverlayPatterns.end() && !hasPatterns)) {
        result = 0;
    }
    // As in ClearEntitiesOnTop, -1 removes the whole set.
    if (id == -1) {
        if (hasIds) {
            m_mapOverlayIds.erase(ids);
        }
        if (hasColours) {
            m_mapOverlayColours.erase(colours);
        }
        if (hasPatterns) {
            m_mapOverlayPatterns.erase(patterns);
        }
        return result;
    }
    if (!hasIds) {
        return result;
    }
    // The position found among the ids selects the colour and pattern to erase: with ids 7, 9, 7,
    // removing 9 gives position 1, and index 1 goes from the other two lists as well.
    const ptrdiff_t at = removeFirst(*ids->second, id);
    if (at < 0) {
        return result;
    }
    for (const auto& list : {hasColours ? colours->second.get() : nullptr, hasPatterns ? patterns->second.get() : nullptr}) {
        // A list too short to reach the position is left alone.
        if (list && static_cast<ptrdiff_t>(list->size()) > at) {
            list->erase(list->begin() + at);
        }
    }
    return result;
}

int32_t CMapDisplayEngine::AddFavourites(const std::vector<FAVOURITE>* favourites)
{
    if (!favourites) {
        return 0;
    }
    m_vecFavourites.insert(m_vecFavourites.end(), favourites->begin(), favourites->end());
    return 1;
}

int32_t CMapDisplayEngine::RemoveFavourite(const FAVOURITE& favourite)
{
    // The name alone decides; the coordinates are not compared. Of several with the same name the
    // first goes.
    const auto found = std::find_if(m_vecFavourites.begin(), m_vecFavourites.end(),
                                    [&](const FAVOURITE& f) { return f.name == favourite.name; });
    if (found == m_vecFavourites.end()) {
        return 0;
    }
    m_vecFavourites.erase(found);
    return 1;
}

int32_t CMapDisplayEngine::EditFavourite(const FAVOURITE& previous, const FAVOURITE& replacement)
{
    // Matched by coordinates, not by name, so the replacement may carry a new name. It takes over
    // the old entry's place in the list.
    const auto found = std::find_if(m_vecFavourites.begin(), m_vecFavourites.end(), [&](const FAVOURITE& f) {
        return f.x == previous.x && f.y == previous.y;
    });
    if (found == m_vecFavourites.end()) {
        return 0;
    }
    *found = replacement;
    return 1;
}
