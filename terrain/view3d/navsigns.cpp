// The sign table, its cells and billboards: refills around the point
// ahead, zones of billboards, heights from the terrain, drawing.
#include "terrain/view3d/navsigns.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"
#include "terrain/view3d/view3d_edition.h"

#include <algorithm>
#include <cstdlib>

NavSignsManager gSignsMgr;

// Gives each cell its own stretch of NAV_SIGNS_PER_CELL entries in the two shared arrays, row by
// row. With C cells a side, the cell at row 1, column 2 starts at (C + 2) x NAV_SIGNS_PER_CELL.
// FillSignsTiles stops filling a cell at that length, so neighbours never overwrite each other.
NavSignsManager::NavSignsManager()
{
    for (int32_t row = 0; row < NAV_SIGN_CELLS; ++row) {
        for (int32_t column = 0; column < NAV_SIGN_CELLS; ++column) {
            const size_t first = static_cast<size_t>(row * NAV_SIGN_CELLS + column) * NAV_SIGNS_PER_CELL;
            cells[row][column].signs = gNavSignCellSigns + first;
            cells[row][column].billboards = gNavSignCellBillboards + first;
        }
    }
}

namespace {

constexpr uint16_t kLabelColour = 0xFEC2;
constexpr uint16_t kIconKey = 0xBDD7;
constexpr int32_t kFrameDataset = 1;
constexpr int32_t kTerrainLoaded = 1;

NavSignsManager& M() { return gSignsMgr; }

// The pixels one billboard's buffer holds (the edition's, at most the build's).
int32_t Room() { return std::clamp(gNavSignsEdition.textureBytes / 2, 0, NAV_SIGN_BUFFER_PIXELS); }

// Saturates instead of wrapping, so a coordinate computed in 64 bits that leaves the 32-bit range
// stays at the near end and does not change sign.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The pool is a stack of free billboards. When it is empty the result is null, and MakeBillboard
// then leaves the sign without a billboard.
BillBoard* Take() { return M().free > 0 ? M().pool[--M().free] : nullptr; }

void Give(BillBoard* b)
{
    // A full pool ignores the billboard, which keeps the write inside the array.
    if (M().free < NAV_SIGN_BILLBOARDS) {
        M().pool[M().free++] = b;
    }
}

// Every billboard free, each over its own part of the pixel buffer.
void FillPool()
{
    NavSignsManager& m = M();
    const int32_t room = Room();
    for (int i = 0; i < NAV_SIGN_BILLBOARDS; ++i) {
        // Buffers lie room pixels apart: with a room of 4096, billboard 2 starts at pixel 8192.
        // The texture makers are given the same Room() as their limit, so the spacing and the
        // limit must stay equal.
        m.textures[i] = TreTexture{0, 0, 0, 0, gNavSignPixels + static_cast<size_t>(i) * room, nullptr};
        m.billboards[i] = BillBoard{};
        m.billboards[i].texture = &m.textures[i];
        m.pool[i] = &m.billboards[i];
    }
    m.free = NAV_SIGN_BILLBOARDS;
}

// An empty table, read again at the next check.
void EmptyTable()
{
    NavSignsManager& m = M();
    m.count = 0;
    m.unplaced = 0;
    for (auto& row : m.cells) {
        for (NavSignCell& cell : row) {
            cell.count = 0;
        }
    }
    m.presentation = -1;
    m.lastZone = {NAV_SIGNS_NO_ZONE, NAV_SIGNS_NO_ZONE, NAV_SIGNS_NO_ZONE, NAV_SIGNS_NO_ZONE};
    m.visible = NavSignRange{};
}

void SetGrid(int32_t cellSize)
{
    NavSignsManager& m = M();
    m.cellSize = cellSize;
    // The range is a multiple of the cell size: cells of 1000 m with a factor of 1.5 give 1500 m.
    // rangeFactor must therefore be set before this runs.
    m.range = v3d_Saturate(static_cast<float>(cellSize) * m.rangeFactor);
    m.gridWidth = m.gridHeight = Clamp32(int64_t{NAV_SIGN_CELLS} * cellSize);
}

// The cells a zone meets, clamped to the grid (empty when first >= end).
NavSignRange CellsOf(const NavSignZone& zone)
{
    const NavSignsManager& m = M();
    const int64_t size = m.cellSize > 0 ? m.cellSize : 1;
    const auto first = [&](int64_t low, int64_t grid) {
        return static_cast<int32_t>(std::max<int64_t>(0, (low - grid) / size));
    };
    const auto end = [&](int64_t high, int64_t grid) {
        return static_cast<int32_t>(std::min<int64_t>(NAV_SIGN_CELLS, (high - grid - 1) / size + 1));
    };
    return {first(zone.eastMin, m.gridEast), end(zone.eastMax, m.gridEast), first(zone.northMin, m.gridNorth),
            end(zone.northMax, m.gridNorth)};
}

// Takes a billboard for one sign and lets the texture maker draw into its buffer. If the pool is
// empty or no texture comes out, the cell's entry stays null, and the next UpdateSignsZones that
// finds the sign inside its zone tries again.
void MakeBillboard(NavSignCell& cell, int32_t entry)
{
    NavSignsManager& m = M();
    BillBoard* b = Take();
    if (!b) {
        return;
    }
    const NavSignRecord& sign = m.signs[cell.signs[entry]];
    // Metres become world units of 1/8 m, and z runs south, so north changes sign: a sign at east
    // 100, north 50 lands at x 800, z -400.
    b->x = Clamp32(int64_t{sign.east} * 8);
    // The height is unknown until PlaceOnTerrain finds loaded terrain; DrawNavSigns skips the
    // billboard while this mark is there.
    b->y = BILLBOARD_NO_HEIGHT;
    b->z = Clamp32(int64_t{sign.north} * -8);
    b->scale = 1.0f;
    b->mode = 0;
    bool kept = false;
    if (sign.kind == NAV_SIGN_TEXT) {
        kept = NavSignTextTexture(sign.label.text, b->texture, kLabelColour, Room());
        b->key = 0;
        b->offsetX = sign.label.display[2];
        // Uses the texture's height, so it has to follow the call that makes the texture. A label
        // 20 pixels high with a y offset of 0 gets -10 - 6 = -16.
        b->offsetY = sign.label.display[3] - b->texture->height / 2 - 6;
    } else if (sign.kind == NAV_SIGN_ICON && NavSignIconTexture(sign, b, Room())) {
        kept = true;
        b->key = kIconKey;
        // Offsets are taken from the middle of the icon to its anchor. A 32 x 32 icon anchored at
        // (16, 32) gets x 16 - 16 = 0 and y -16 + 32 - 4 = 12.
        b->offsetX = b->texture->width / 2 - sign.icon.anchorX;
        b->offsetY = -(b->texture->height / 2) + sign.icon.anchorY - 4;
    }
    if (!kept) {
        Give(b);
        return;
    }
    cell.billboards[entry] = b;
    ++m.unplaced;
}

// The entry must hold a billboard, as it is dereferenced unchecked; callers test for null first.
void Release(NavSignCell& cell, int32_t entry)
{
    BillBoard*& b = cell.billboards[entry];
    if (b->y == BILLBOARD_NO_HEIGHT) {
        --M().unplaced;
    }
    Give(b);
    // b refers to the cell's own entry, so this empties it. Otherwise the cell would go on drawing
    // a billboard that may already serve another sign, and a second release would put it in the
    // pool twice.
    b = nullptr;
}

// Lower edges belong to the zone and upper edges do not, matching the exclusive end in CellsOf.
bool Inside(const NavSignRecord& sign, const NavSignZone& zone)
{
    return zone.eastMin <= sign.east && sign.east < zone.eastMax && zone.northMin <= sign.north &&
           sign.north < zone.northMax;
}

// The heights of the zone's billboards where the terrain has loaded.
void PlaceOnTerrain(const NavSignZone& zone)
{
    NavSignsManager& m = M();
    const NavSignRange cells = CellsOf(zone);
    const float exaggeration = GetVerticalExageration();
    for (int32_t row = cells.firstRow; row < cells.endRow && m.unplaced > 0; ++row) {
        for (int32_t column = cells.firstColumn; column < cells.endColumn; ++column) {
            NavSignCell& cell = m.cells[row][column];
            for (int32_t i = 0; i < cell.count; ++i) {
                BillBoard* b = cell.billboards[i];
                if (!b || b->y != BILLBOARD_NO_HEIGHT) {
                    continue;
                }
                const NavSignRecord& sign = m.signs[cell.signs[i]];
                float height = 0, water = 0;
                int32_t tile = 0;
                // Terrain not loaded yet leaves the mark in place, and a later CheckForUpdates
                // asks again. For a height of 120 m and an exaggeration of 2, y becomes 120 x 2 x
                // 8 = 1920.
                if (GetZValue(sign.east, sign.north, kFrameDataset, &height, &water, &tile) == kTerrainLoaded) {
                    b->y = v3d_NearestF(height * exaggeration * 8.0f);
                    --m.unplaced;
                }
            }
        }
    }
}

int64_t Distance(int64_t a, int64_t b) { return a > b ? a - b : b - a; }

} // namespace

// The source is opened first, so a failure returns before any of the manager's state is touched.
// After success the signs are still off: CheckForUpdates and DrawNavSigns do nothing until
// SetVisibleNavSigns chooses a mode.
int32_t InitNavSigns(int32_t cellSize, float rangeFactor)
{
    NavSignsManager& m = M();
    if (NavSignsOpenSource() != 0) {
        return NAV_SIGNS_FAILED;
    }
    m.rangeFactor = rangeFactor;
    SetGrid(cellSize);
    m.cellsPerSide = NAV_SIGN_CELLS;
    m.mode = NAV_SIGNS_OFF;
    EmptyTable();
    FillPool();
    m.initialised = 1;
    return 0;
}

// Only stores the origin. Signs already sorted into cells keep the positions computed from the
// previous one until the table is filled again.
void SetNavSignsOrigin(int32_t east, int32_t north)
{
    M().originEast = east;
    M().originNorth = north;
}

// EmptyTable and FillPool belong together: the first makes the cells forget their billboards, the
// second makes all of them free again. Doing only one would either lose billboards or leave cells
// pointing at free ones.
void ResetNavSigns()
{
    EmptyTable();
    FillPool();
    NavSignsResetSource();
}

void SetVisibleNavSigns(int32_t mode)
{
    // Setting the current mode again keeps the table; any real change discards it, even between
    // two modes that both show signs.
    if (mode == M().mode) {
        return;
    }
    ResetNavSigns();
    M().mode = mode;
}

int32_t GetVisibleNavSigns() { return M().mode; }

int32_t GetNavSignsRangeMeter() { return M().range; }

int32_t SetSignsTilesPerSide(int32_t cells)
{
    if (cells < 2 || cells > 39) {
        return NAV_SIGNS_FAILED;
    }
    M().cellsPerSide = NAV_SIGN_CELLS;
    return 0;
}

int32_t SetSignsTilesDim(int32_t size)
{
    if (size < 101 || size > 999999) {
        return NAV_SIGNS_FAILED;
    }
    // The grid and the range follow the cells, and the table is read again
    // into them.
    ResetNavSigns();
    SetGrid(size);
    return 0;
}

// Centres the grid on the given point and reads the signs around it, still in Mercator metres.
// FillSignsTiles must follow exactly once, since it converts the records in place and a second run
// would subtract the origin again.
int32_t FillSignsTable(int32_t east, int32_t north)
{
    NavSignsManager& m = M();
    const int64_t start = v3d_Milliseconds();
    m.centreEast = east;
    m.centreNorth = north;
    m.gridEast = Clamp32(int64_t{east} - m.gridWidth / 2);
    m.gridNorth = Clamp32(int64_t{north} - m.gridHeight / 2);
    const int32_t x = Clamp32(I3D_ChartX(int64_t{east} + m.originEast));
    const int32_t y = Clamp32(int64_t{north} + m.originNorth);
    // The clamp turns a negative result into an empty table and keeps later loops within the
    // array.
    m.count = std::clamp(NavSignsRead(x, y, m.signs, NAV_SIGNS), 0, NAV_SIGNS);
    m.unplaced = 0;
    NavSignsPrint("FillSignsTable %d\n", static_cast<int>(v3d_Milliseconds() - start));
    return 0;
}

int32_t FillSignsTiles()
{
    NavSignsManager& m = M();
    // Has to come before the counts are zeroed below, because it finds the billboards by walking
    // each cell's count.
    RemoveVisibleSigns(0, NAV_SIGN_CELLS, 0, NAV_SIGN_CELLS);
    if (m.free != NAV_SIGN_BILLBOARDS) {
        NavSignsPrint("(FillSignsTiles) Warning not all the billboard were removed %d\n", NAV_SIGN_BILLBOARDS - m.free);
    }
    for (int32_t row = 0; row < NAV_SIGN_CELLS; ++row) {
        for (int32_t column = 0; column < NAV_SIGN_CELLS; ++column) {
            NavSignCell& cell = m.cells[row][column];
            cell.east = Clamp32(int64_t{m.gridEast} + int64_t{column} * m.cellSize);
            cell.north = Clamp32(int64_t{m.gridNorth} + int64_t{row} * m.cellSize);
            cell.width = cell.height = m.cellSize;
            cell.count = 0;
        }
    }
    const int64_t size = m.cellSize > 0 ? m.cellSize : 1;
    for (int32_t i = 0; i < m.count; ++i) {
        NavSignRecord& sign = m.signs[i];
        sign.east = Clamp32(I3D_WrapMercatorX(sign.east) - m.originEast);
        sign.north = Clamp32(int64_t{sign.north} - m.originNorth);
        const int64_t dx = int64_t{sign.east} - m.gridEast, dy = int64_t{sign.north} - m.gridNorth;
        // Negative distances must be rejected before the division, which rounds towards zero: with
        // cells of 1000 m, dx = -300 would otherwise fall in column 0. Inside the grid, dx 2500
        // and dy 300 give column 2, row 0.
        if (dx < 0 || dx >= m.gridWidth || dy < 0 || dy >= m.gridHeight) {
            continue;
        }
        const int64_t column = dx / size, row = dy / size;
        if (column >= NAV_SIGN_CELLS || row >= NAV_SIGN_CELLS) {
            continue;
        }
        NavSignCell& cell = m.cells[row][column];
        // Once a cell is full, further signs in table order are left out of it.
        if (cell.count < NAV_SIGNS_PER_CELL) {
            cell.signs[cell.count] = i;
            // The entry may still hold a pointer from before EmptyTable, so it is cleared before
            // the count makes it reachable.
            cell.billboards[cell.count] = nullptr;
            ++cell.count;
        }
    }
    return 0;
}

// The ends are exclusive, and a range whose first is not below its end removes nothing.
// UpdateSignsZones relies on that for strips that turn out empty.
void RemoveVisibleSigns(int32_t firstColumn, int32_t endColumn, int32_t firstRow, int32_t endRow)
{
    NavSignsManager& m = M();
    for (int32_t row = std::max(firstRow, 0); row < std::min(endRow, NAV_SIGN_CELLS); ++row) {
        for (int32_t column = std::max(firstColumn, 0); column < std::min(endColumn, NAV_SIGN_CELLS); ++column) {
            NavSignCell& cell = m.cells[row][column];
            for (int32_t i = 0; i < cell.count; ++i) {
                if (cell.billboards[i]) {
                    Release(cell, i);
                }
            }
        }
    }
}

// The arguments come in the order east maximum, north minimum, east minimum, north maximum, while
// NavSignZone is filled maximum first for each axis; all are int32_t, so the compiler will not
// notice a swap.
int32_t UpdateSignsZones(int32_t eastMax, int32_t northMin, int32_t eastMin, int32_t northMax)
{
    NavSignsManager& m = M();
    NavSignZone zone = {Clamp32(std::min<int64_t>(eastMax, int64_t{m.gridEast} + m.gridWidth)),
                        std::max(eastMin, m.gridEast),
                        Clamp32(std::min<int64_t>(northMax, int64_t{m.gridNorth} + m.gridHeight)),
                        std::max(northMin, m.gridNorth)};
    const NavSignRange cells = CellsOf(zone);
    if (cells.firstColumn >= cells.endColumn || cells.firstRow >= cells.endRow) {
        return 0;
    }
    // The cells of the last range outside the new one give their billboards back.
    const NavSignRange& old = m.visible;
    // Four strips: columns before and after the new range, then rows before and after it. Going
    // from columns 2-5 (end 6) to 4-7 (end 8), the first call clears 2 and 3 and the second runs
    // from 8 to 6, so does nothing. Corners covered twice do no harm, as released entries are
    // null.
    RemoveVisibleSigns(old.firstColumn, std::min(cells.firstColumn, old.endColumn), old.firstRow, old.endRow);
    RemoveVisibleSigns(std::max(cells.endColumn, old.firstColumn), old.endColumn, old.firstRow, old.endRow);
    RemoveVisibleSigns(old.firstColumn, old.endColumn, old.firstRow, std::min(cells.firstRow, old.endRow));
    RemoveVisibleSigns(old.firstColumn, old.endColumn, std::max(cells.endRow, old.firstRow), old.endRow);
    for (int32_t row = cells.firstRow; row < cells.endRow; ++row) {
        for (int32_t column = cells.firstColumn; column < cells.endColumn; ++column) {
            NavSignCell& cell = m.cells[row][column];
            for (int32_t i = 0; i < cell.count; ++i) {
                // Cells on the zone's edge are only partly inside, so each sign is tested by
                // itself.
                const bool inside = Inside(m.signs[cell.signs[i]], zone);
                if (inside && !cell.billboards[i]) {
                    MakeBillboard(cell, i);
                } else if (!inside && cell.billboards[i]) {
                    Release(cell, i);
                }
            }
        }
    }
    // Stored last, because old is a reference to this member and the strips above need its former
    // value.
    m.visible = cells;
    return 0;
}

int32_t CheckForUpdates(int32_t east, int32_t north, int32_t eastMax, int32_t northMin, int32_t eastMin,
                        int32_t northMax)
{
    NavSignsManager& m = M();
    if (!m.initialised) {
        return NAV_SIGNS_FAILED;
    }
    if (m.mode == NAV_SIGNS_OFF) {
        return 0;
    }
    const int32_t presentation = NavSignsPresentation();
    bool force = false;
    // Refills when the presentation changed or the point is so far from the grid's centre that its
    // range would pass the grid's edge. With a grid 10000 m wide and a range of 2000 m, that is
    // beyond 3000 m from the centre on either axis. A range over half the grid's width would
    // refill on every call.
    if (presentation != m.presentation ||
        Distance(east, m.centreEast) > int64_t{m.gridWidth} / 2 - m.range ||
        Distance(north, m.centreNorth) > int64_t{m.gridHeight} / 2 - m.range) {
        int32_t result = FillSignsTable(east, north);
        if (result == 0) {
            result = FillSignsTiles();
        }
        if (result != 0) {
            return result;
        }
        // Recorded only after both fills succeed, so a changed presentation whose refill failed is
        // tried again at the next call.
        m.presentation = presentation;
        force = true;
    }
    const NavSignZone zone = {Clamp32(std::min<int64_t>(int64_t{east} + m.range, eastMax)),
                              Clamp32(std::max<int64_t>(int64_t{east} - m.range, eastMin)),
                              Clamp32(std::min<int64_t>(int64_t{north} + m.range, northMax)),
                              Clamp32(std::max<int64_t>(int64_t{north} - m.range, northMin))};
    if (zone.eastMin >= zone.eastMax || zone.northMin >= zone.northMax) {
        return 0;
    }
    const int64_t quarter = m.range / 4;
    const NavSignZone& last = m.lastZone;
    // Billboards are redone only when an edge has moved outwards by more than a quarter of the
    // range: at 2000 m, 500 is ignored and 501 is not. Edges moving inwards do not count. The
    // differences are taken in 64 bits so that they cannot overflow.
    if (force || int64_t{zone.eastMax} - last.eastMax > quarter || int64_t{last.eastMin} - zone.eastMin > quarter ||
        int64_t{zone.northMax} - last.northMax > quarter || int64_t{last.northMin} - zone.northMin > quarter) {
        NavSignsPrint("UpdateSignsZones\n");
        UpdateSignsZones(zone.eastMax, zone.northMin, zone.eastMin, zone.northMax);
        m.lastZone = zone;
    }
    // Runs even when the zone was not redone, so signs get their heights as the terrain under them
    // loads.
    if (m.unplaced > 0) {
        PlaceOnTerrain(zone);
    }
    return 0;
}

// Draws what CheckForUpdates last prepared, from the visible cells only, and changes nothing in
// the table. Signs without a billboard or still without a height are passed over.
void DrawNavSigns()
{
    NavSignsManager& m = M();
    if (!m.initialised || m.mode == NAV_SIGNS_OFF) {
        return;
    }
    for (int32_t row = m.visible.firstRow; row < m.visible.endRow; ++row) {
        for (int32_t column = m.visible.firstColumn; column < m.visible.endColumn; ++column) {
            const NavSignCell& cell = m.cells[row][column];
            for (int32_t i = 0; i < cell.count; ++i) {
                const BillBoard* b = cell.billboards[i];
                if (b && b->y != BILLBOARD_NO_HEIGHT) {
                    BillBoardDraw(b);
                }
            }
        }
    }
}
