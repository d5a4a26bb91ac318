/*
 * Turns objects of the default point-of-interest theme into symbol and label signs for the 3D
 * view. FillSignsFromRoadMap reduces the four corners to a bounding box, hands theme and use case
 * to one long-lived CMapSignSource, and calls SetArea before FetchSigns, because the scan walks
 * the cells and layer codes that SetArea lists. FetchSigns nests its loops as layers, cells and
 * objects, with the positions kept in members. The layer codes survive from fill to fill while box
 * and theme stay the same; the cells are listed anew under each fill's use case.
 */
#include "road/datamodel/CMapSignSource.h"

#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/mapreader/NameText.h"
#include "road/mapreader/RecordBytes.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t kSummitLayer = 62;

bool signLayer(uint8_t code) { return code == 58 || code == 59 || code == kSummitLayer; }

} // namespace

// SetArea compares against area, so it needs defined values before the first call. The id and
// record arrays stay unset until FetchSigns loads a cell.
CMapSignSource::CMapSignSource() { Reset(); }

void CMapSignSource::Reset()
{
    std::fill(std::begin(area), std::end(area), 0);
    areaTheme.clear();
    cells.clear();
    layerCodes.clear();
    names.clear();
    objectCount = 0;
    themeKind = 0;
    layerIndex = 0;
    cellIndex = 0;
    objectIndex = 0;
}

int32_t CMapSignSource::SetArea(int32_t minX, int32_t maxY, int32_t maxX, int32_t minY)
{
    // The theme counts as part of the area: the same box under another theme needs other layer
    // codes.
    const bool unchanged =
        area[0] == minX && area[1] == maxY && area[2] == maxX && area[3] == minY && areaTheme == themeName;
    if (!unchanged) {
        Reset();
        area[0] = minX;
        area[1] = maxY;
        area[2] = maxX;
        area[3] = minY;
        areaTheme = themeName;
    }
    // The cells the last call listed were released with its use case: this
    // call lists its own and scans from the start.
    cells.clear();
    objectCount = 0;
    layerIndex = 0;
    cellIndex = 0;
    objectIndex = 0;
    const tagMAPRECT rect{minX, maxY, maxX, minY};
    if (MAPDATAREADER_GetCellObjects(useCase, themeName, rect, -1, &cells, 1) == 0) {
        return 0;
    }
    // An unchanged area is not enough on its own: an earlier call may have stored it and then
    // failed before the layer codes arrived, so an empty list is read again.
    if (unchanged && !layerCodes.empty()) {
        return 1;
    }
    return MAPDATAREADER_GetThemeLayerCodes(themeName, &themeKind, &layerCodes) != 0 ? 1 : 0;
}

int32_t CMapSignSource::FetchSigns(NAV_SIGN* signs, int32_t* count, int32_t* more)
{
    *more = 0;
    // On entry *count is the room in signs. It is overwritten only when the scan completes; when
    // the array fills, it already equals the number written.
    const int32_t capacity = *count;
    int32_t written = 0;
    // The test for a full array comes after a write, so a capacity of 0 has to be turned away
    // here.
    if (capacity <= 0) {
        *more = 1;
        return 1;
    }
    const int32_t minX = area[0], maxY = area[1], maxX = area[2], minY = area[3];
    while (layerIndex < static_cast<int32_t>(layerCodes.size())) {
        const uint8_t code = layerCodes[layerIndex];
        if (!signLayer(code)) {
            ++layerIndex;
            continue;
        }
        if (objectIndex == 0) {
            cellIndex = 0;
        }
        while (cellIndex < static_cast<int32_t>(cells.size())) {
            // Only object 0 loads a cell; at a later object the members still hold that cell's
            // ids, records and names.
            if (objectIndex == 0) {
                objectCount = 0;
                MAPDATAREADER_GetCellPartObjectIds(useCase, themeName, cells[cellIndex], code, &objectCount,
                                                   objectIds);
                // Bounds the loops below to the kMostCellObjects entries of the arrays and turns a
                // negative count into an empty cell.
                objectCount = std::clamp(objectCount, 0, kMostCellObjects);
                // An entry the reader does not set must be null, which the object loop skips;
                // otherwise a pointer of the previous cell would be read.
                std::fill(objectRecords, objectRecords + objectCount, nullptr);
                MAPDATAREADER_GetCellObjectRecords(useCase, themeName, cells[cellIndex], &themeKind, objectCount,
                                                   objectIds, objectRecords);
                if (objectCount > 0) {
                    names.clear();
                    MAPDATAREADER_GetNamesForIds(-1, themeName,
                                                 std::vector<int32_t>(objectIds, objectIds + objectCount), &names);
                }
            }
            while (objectIndex < objectCount) {
                const uint8_t* record = objectRecords[objectIndex];
                if (record != nullptr) {
                    const int32_t x = mapbytes::get32(record + 4);
                    const int32_t y = mapbytes::get32(record + 8);
                    // Strict on all four sides: an object exactly on the edge, such as x == minX,
                    // gives no sign.
                    if (minX < x && x < maxX && minY < y && y < maxY) {
                        NAV_SIGN& symbol = signs[written];
                        symbol.kind = NAV_SIGN_SYMBOL;
                        symbol.x = x;
                        symbol.y = y;
                        symbol.symbol[0] = 0;
                        // Layer 58 gives 65, layer 59 gives 66 and layer 62 gives 69.
                        symbol.symbol[1] = code + 7;
                        symbol.symbol[2] = code == kSummitLayer ? 6 : 8;
                        symbol.symbol[3] = code == kSummitLayer ? 2 : 8;
                        if (++written == capacity) {
                            *more = 1;
                            return 1;
                        }
                        // trim_blanks changes the stored name itself, so the label below copies
                        // the trimmed text. A name of blanks alone leaves the symbol without a
                        // label, and names may hold fewer entries than there are ids.
                        if (objectIndex < static_cast<int32_t>(names.size()) &&
                            trim_blanks(names[objectIndex]) != 0) {
                            NAV_SIGN& label = signs[written];
                            label.kind = NAV_SIGN_LABEL;
                            label.x = x;
                            label.y = y;
                            // The 3D view reads the text as a C string.
                            const MYSTRING& name = names[objectIndex];
                            // One byte stays reserved, so the memset below writes at least one
                            // terminating zero even when the name is cut.
                            const size_t n = std::min<size_t>(name.size(), NAV_SIGN_TEXT_CHARS - 1);
                            std::memcpy(label.label.text, name.data(), n);
                            std::memset(label.label.text + n, 0, NAV_SIGN_TEXT_CHARS - n);
                            label.label.words[0] = 8;
                            label.label.words[1] = code == kSummitLayer ? 4 : -8;
                            if (++written == capacity) {
                                *more = 1;
                                return 1;
                            }
                        }
                    }
                }
                ++objectIndex;
            }
            // Back to 0 so that the next cell loads its own objects.
            objectIndex = 0;
            ++cellIndex;
        }
        ++layerIndex;
    }
    *count = written;
    return 0;
}

int32_t FillSignsFromRoadMap(const VERTEX_LIST* area, NAV_SIGN* signs, int32_t* count, int32_t* more)
{
    // Made once and kept while the program runs, so that a fill can reuse the layer codes of the
    // one before.
    static CMapSignSource* source = nullptr;
    int32_t useCase = -1;
    MAPDATAREADER_RegisterUseCase(&useCase);
    // The use case is already registered here, so this way out must release it too. signs, *count
    // and *more stay untouched.
    if (area == nullptr || area->count != 4 || area->points == nullptr) {
        MAPDATAREADER_UnRegisterUseCase(useCase);
        return 0;
    }
    // The corners may come in any order and the square may be turned: (0, 10), (10, 20), (20, 10)
    // and (10, 0) give the box 0 to 20 both ways, which also takes in objects outside the square
    // itself.
    int32_t minX = area->points[0].x, maxX = minX, minY = area->points[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, area->points[i].x);
        maxX = std::max(maxX, area->points[i].x);
        minY = std::min(minY, area->points[i].y);
        maxY = std::max(maxY, area->points[i].y);
    }
    const RVX_MAP_VARIABLES* variables = controller_GetMapVariables();
    const MYSTRING theme = variables != nullptr ? variables->DefaultPoiTheme : MYSTRING();
    if (source == nullptr) {
        source = new CMapSignSource;
    }
    // SetArea and FetchSigns both read these two members, so they are set first, and the use case
    // stays registered until the fetch is done.
    source->themeName = theme;
    source->useCase = useCase;
    source->SetArea(minX, maxY, maxX, minY);
    source->FetchSigns(signs, count, more);
    MAPDATAREADER_UnRegisterUseCase(useCase);
    return 1;
}
