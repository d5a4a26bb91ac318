// The theme's object lookups through the `.cif` and its searches around a
// point over the cell cache.
#include "road/mapreader/CMapTheme.h"

#include "platform/host.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/RecordBytes.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

using mapkind::kLine;
using mapkind::kPoint;

namespace {

// In map units. FindNearestObject uses it twice: as the search radius and as the largest distance
// it accepts when it measures the candidates again.
constexpr int32_t kNearestRadius = 5;
// The step by which SearchObjectsInRadius widens its search; a smaller radius is searched in one
// go.
constexpr int32_t kRadiusStep = 1000;

// The query box of a search around a point: (x - r, y + r, x + r, y - r).
tagMAPRECT query_box(const tagVERTEX& p, int32_t r)
{
    // The sums are made in 64 bits and clamped, so a point near the end of the int32 range cannot
    // wrap round: x = 2147483000 with r = 1000 gives a right edge of 2147483647, not a negative
    // one.
    const auto at = [](int64_t v) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    return {at(static_cast<int64_t>(p.x) - r), at(static_cast<int64_t>(p.y) + r), at(static_cast<int64_t>(p.x) + r),
            at(static_cast<int64_t>(p.y) - r)};
}

// The ids ordered by their distances (equal distances keep their order).
void sort_by_distance(std::vector<int32_t>& ids, std::vector<int32_t>& distances)
{
    // Ids and distances are paired by index; whatever the longer list holds past the end of the
    // shorter one is dropped when both are rebuilt below.
    const size_t n = std::min(ids.size(), distances.size());
    std::vector<std::pair<int32_t, int32_t>> pairs(n);
    for (size_t i = 0; i < n; ++i) {
        pairs[i] = {distances[i], ids[i]};
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ids.clear();
    distances.clear();
    for (const auto& [d, id] : pairs) {
        ids.push_back(id);
        distances.push_back(d);
    }
}

}  // namespace

// Reads the table at the first lookup and keeps it. A non-zero m_cifSize is the mark that it is
// loaded, so a file that is missing or empty is tried again at the next lookup.
bool CMapTheme::LoadCif()
{
    if (m_cifSize != 0) {
        return true;
    }
    FILE* file = std::fopen(host_Path(FilePath(".cif").c_str()).c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    // The size is kept in 32 bits, and the cap is a multiple of four so that it still counts whole
    // entries. Up to three odd bytes at the end are ignored: 10 bytes give 2 entries.
    m_cifSize = static_cast<uint32_t>(std::min<size_t>(bytes.size(), std::numeric_limits<uint32_t>::max() & ~3u));
    m_cif.resize(m_cifSize / 4);
    for (size_t i = 0; i < m_cif.size(); ++i) {
        m_cif[i] = mapbytes::les32(bytes.data() + 4 * i);
    }
    return true;
}

// A negative result stands for "no cell": CellOfObject and OlderIndexCell both turn it into cell
// 0, which ValidCell refuses.
int32_t CMapTheme::CifPosition(int32_t id)
{
    if (!LoadCif()) {
        return -1;
    }
    return lower_bound_long(id, m_cif.data(), static_cast<int32_t>(std::min<size_t>(
                                                   m_cif.size(), std::numeric_limits<int32_t>::max())));
}

// The number of feature codes in one block over all its layers. An older index has one entry per
// code and block, so OlderIndexCell divides by this sum.
int32_t CMapTheme::TotalCodeCount() const
{
    int32_t total = 0;
    for (const LAYERCODES& layer : m_layers) {
        total += layer.count;
    }
    return total;
}

// Splits a table position into block and code, then walks the layers to find which one holds the
// code. For a point theme with layers of 3 and 2 codes, position 9 gives block index 1 and
// remainder 4; the first layer takes 3 off, so the result is layer 2 of block 2, cell 4, and the
// second code of that layer.
int32_t CMapTheme::OlderIndexCell(int32_t position, int32_t* code) const
{
    *code = -1;
    const int32_t total = TotalCodeCount();
    if (position < 0 || total == 0) {
        return 0;
    }
    const int64_t q = m_header.kind == kPoint ? position : static_cast<int64_t>(position) + 1;
    const int64_t d = q / total;
    int64_t r = q % total;
    // The other kinds count entries from 1, so a remainder of 0 is the last entry of the block
    // before and must not step into the next one: with 5 codes in 2 layers, position 4 becomes 5,
    // and 2 x 1 + 0 is cell 2, the last of block 1.
    int64_t cell = static_cast<int64_t>(m_header.layerCount) * d + ((r != 0 || m_header.kind == kPoint) ? 1 : 0);
    for (size_t i = 0; i < m_layers.size() && i < m_header.layerCount; ++i) {
        const int64_t c = m_layers[i].count;
        if (r <= c) {
            cell += static_cast<int64_t>(i);
            // A walk that stops one past the layer's list has no code.
            if (r < c) {
                *code = m_layers[i].codes[static_cast<size_t>(r)];
            }
            break;
        }
        r -= c;
    }
    return static_cast<int32_t>(std::min<int64_t>(cell, std::numeric_limits<int32_t>::max()));
}

// From index version 2 on the table has one entry per cell, so position 0 is cell 1; before that
// the position has to be resolved through the layer lists.
int32_t CMapTheme::CellOfObject(int32_t id)
{
    const int32_t p = CifPosition(id);
    if (p < 0) {
        return 0;
    }
    if (m_header.indexVersion >= 2) {
        return p + 1;
    }
    int32_t code = -1;
    return OlderIndexCell(p, &code);
}

// Finds the cell through the table, loads it if needed and lets the cell look up the record. A
// failed lookup prints a line and leaves *kind at the cell's kind if the cell was there, else at
// 0.
bool CMapTheme::GetObjectById(int32_t useCase, int32_t id, uint8_t* kind, const uint8_t** record)
{
    if (kind != nullptr) {
        *kind = 0;
    }
    const int32_t c = CellOfObject(id);
    if (ValidCell(c) && m_loaded.Test(static_cast<uint32_t>(c)) == 0) {
        LoadCellsByNumber(useCase, {c});
    }
    // Marked even when the cell was cached already, so that it is kept decoded rather than
    // destroyed once its last holder lets go.
    MarkSearched(c);
    CMapCell* cell = ValidCell(c) ? FindCell(c) : nullptr;
    bool found = false;
    if (cell != nullptr) {
        // A cell cached for another use case skipped the load above, so this use case has to be
        // added here; otherwise the cell could go while the caller still works with the record.
        cell->AddUseCase(useCase);
        if (kind != nullptr) {
            *kind = cell->GetKind();
        }
        found = cell->GetObjectRecord(id, record);
    }
    if (!found) {
        std::printf("Can not get the shape for %d of %s\n", id, m_name.c_str());
    }
    return found;
}

// An older index answers from the table position alone and reads no cell; a newer one needs the
// decoded cell. -1 stands for every failure, and *cell is filled even when the code is not found.
int32_t CMapTheme::GetObjectFeatureCode(int32_t useCase, int32_t id, int32_t* cell)
{
    if (m_header.indexVersion < 2) {
        if (cell == nullptr) {
            return -1;
        }
        int32_t code = -1;
        *cell = OlderIndexCell(CifPosition(id), &code);
        return code;
    }
    const int32_t c = CellOfObject(id);
    if (ValidCell(c) && m_loaded.Test(static_cast<uint32_t>(c)) == 0) {
        LoadCellsByNumber(useCase, {c});
    }
    MarkSearched(c);
    const CMapCell* found = ValidCell(c) ? FindCell(c) : nullptr;
    if (cell != nullptr) {
        *cell = c;
    }
    return found != nullptr ? found->FeatureCodeOf(id) : -1;
}

// Works in two passes so that all missing cells are loaded by one call, each listed once however
// many ids share it. One attribute is appended per id, found or not, so the new entries stay in
// step with the ids.
bool CMapTheme::GetLineAttributes(int32_t useCase, const std::vector<int32_t>& ids, std::vector<uint8_t>* attributes)
{
    if (attributes == nullptr) {
        return false;
    }
    std::vector<int32_t> cellOf(ids.size());
    std::vector<int32_t> missing;
    for (size_t i = 0; i < ids.size(); ++i) {
        cellOf[i] = CellOfObject(ids[i]);
        MarkSearched(cellOf[i]);
        if (ValidCell(cellOf[i]) && m_loaded.Test(static_cast<uint32_t>(cellOf[i])) == 0 &&
            std::find(missing.begin(), missing.end(), cellOf[i]) == missing.end()) {
            missing.push_back(cellOf[i]);
        }
    }
    if (!missing.empty()) {
        LoadCellsByNumber(useCase, missing);
    }
    bool result = false;
    for (size_t i = 0; i < ids.size(); ++i) {
        uint8_t attribute = 0;
        // Looked up again after the load, since a cell that failed to read is not in the cache;
        // its id gets 0 and leaves the result of the lookup before it standing.
        if (CMapCell* cell = ValidCell(cellOf[i]) ? FindCell(cellOf[i]) : nullptr) {
            cell->AddUseCase(useCase);
            result = cell->GetLineAttribute(ids[i], &attribute);
        }
        attributes->push_back(attribute);
    }
    return result;
}

// Looks only at cached cells and loads nothing, so the cell must have been loaded before;
// otherwise the answer is false.
bool CMapTheme::GetCellCodeObjectIds(int32_t cell, int32_t code, int32_t* count, int32_t* ids) const
{
    const CMapCell* found = FindCell(cell);
    return found != nullptr && found->GetCodeObjectIds(code, count, ids);
}

bool CMapTheme::GetCellObjectRecords(int32_t cell, uint8_t* kind, int32_t count, const int32_t* ids,
                                     const uint8_t** records) const
{
    if (kind != nullptr) {
        *kind = 0;
    }
    const CMapCell* found = FindCell(cell);
    if (found == nullptr) {
        return false;
    }
    if (kind != nullptr) {
        *kind = found->GetKind();
    }
    return found->GetObjectRecords(count, ids, records);
}

bool CMapTheme::GetLayerCodes(uint8_t* kind, std::vector<uint8_t>* codes) const
{
    if (codes != nullptr) {
        codes->clear();
        for (const LAYERCODES& layer : m_layers) {
            codes->insert(codes->end(), layer.codes.begin(), layer.codes.end());
        }
    }
    if (kind != nullptr) {
        *kind = m_header.kind;
    }
    return true;
}

bool CMapTheme::GetObjectCount(int32_t* count) const
{
    if (count == nullptr) {
        return false;
    }
    *count = m_header.objectCount;
    return true;
}

// Turns the box into blocks and cells, brings these into the cache and asks each cell in turn.
// Hits are appended, so a caller who wants only this search's hits clears the lists first. The
// result is that of the last cell searched, not whether anything was found.
bool CMapTheme::GetObjectsNearPoint(int32_t useCase, const tagVERTEX* point, int32_t radius, int32_t code,
                                    std::vector<int32_t>* ids, std::vector<int32_t>* distances)
{
    if (ids == nullptr || point == nullptr) {
        return false;
    }
    const tagMAPRECT box = query_box(*point, radius);
    std::vector<int32_t> blocks;
    std::vector<int32_t> cells;
    BlocksInRect(box, blocks);
    BlocksToCells(blocks, -1, cells);
    if (!cells.empty()) {
        // Lets go of the use case's cells outside the new box before loading. Records fetched
        // earlier for the same use case may vanish with them.
        RetainCells(useCase, cells, TotalCodeCount());
        LoadCellsByNumber(useCase, cells);
    }
    bool result = false;
    for (const int32_t c : cells) {
        MarkSearched(c);
        const CMapCell* cell = ValidCell(c) && m_loaded.Test(static_cast<uint32_t>(c)) != 0 ? FindCell(c) : nullptr;
        if (cell == nullptr) {
            continue;
        }
        result = code == -1 ? cell->SearchLevels(point, radius, &box, -1, ids, distances)
                            : cell->SearchCode(point, radius, code, &box, ids, distances);
    }
    return result;
}

// Runs one GetObjectsNearPoint per admitted code and sorts the joined hits. Distances are matched
// to ids by index, so the id list should come in empty, as FindNearestObject sees to.
bool CMapTheme::SearchObjects(int32_t useCase, const tagVERTEX* point, int32_t radius, std::vector<int32_t>* ids,
                              int8_t classLimit, std::vector<int32_t>* distances)
{
    if (ids == nullptr || point == nullptr) {
        return false;
    }
    // The limit is one above the highest class admitted: 3 becomes 2 and admits 0, 1 and 2. 0
    // becomes -2, below every code, because -1 already means no limit.
    const int32_t limit = classLimit == -1 ? -1 : (classLimit == 0 ? -2 : classLimit - 1);
    std::vector<int32_t> found;
    bool result = false;
    for (const LAYERCODES& layer : m_layers) {
        for (const uint8_t code : layer.codes) {
            const int64_t d = m_header.kind == kLine ? feature_subtype_of(code) : code;
            if (limit == -1 || d <= limit) {
                result = GetObjectsNearPoint(useCase, point, radius, code, ids, &found);
            }
        }
    }
    // With no hits the caller's distance list is left as it was.
    if (found.empty()) {
        return result;
    }
    sort_by_distance(*ids, found);
    if (distances != nullptr) {
        *distances = found;
    }
    return true;
}

// Takes the candidates of SearchObjects and measures each against its record. The result is that
// of the search, so the list, empty or with one id, tells whether an object was near enough. A
// null point ends in SearchObjects with no candidates, before it is used here.
bool CMapTheme::FindNearestObject(int32_t useCase, const tagVERTEX* point, std::vector<int32_t>* ids,
                                  int8_t classLimit)
{
    if (ids == nullptr) {
        return false;
    }
    ids->clear();
    const bool result = SearchObjects(useCase, point, kNearestRadius, ids, classLimit, nullptr);
    int32_t best = NO_DISTANCE;
    int32_t bestId = -1;
    for (const int32_t candidate : *ids) {
        uint8_t kind = 0;
        const uint8_t* record = nullptr;
        if (!GetObjectById(useCase, candidate, &kind, &record) || record == nullptr) {
            continue;
        }
        int32_t d = NO_DISTANCE;
        if (kind == kPoint) {
            d = distance(point->x, point->y, mapbytes::get32(record + 4), mapbytes::get32(record + 8));
        } else if (kind == kLine) {
            d = distance_to_shape(point, record);
        }
        // Strictly less, so the first of equally near candidates wins. A kind that is neither
        // point nor line keeps NO_DISTANCE and is never chosen.
        if (d <= kNearestRadius && d < best) {
            best = d;
            bestId = candidate;
        }
    }
    ids->clear();
    if (bestId != -1) {
        ids->push_back(bestId);
    }
    return result;
}

// Widens the search in steps so that a crowded area is answered from a small box. With radius 2500
// it tries 1000 and 2000, then the full 2500 if neither found more than maxCount objects.
bool CMapTheme::SearchObjectsInRadius(int32_t useCase, const tagVERTEX* point, int32_t maxCount, int32_t code,
                                      int32_t radius, std::vector<int32_t>* ids)
{
    if (m_header.kind != kPoint || ids == nullptr || point == nullptr) {
        return false;
    }
    ids->clear();
    // Sorts the hits and appends the nearest; a count of 0 or less takes none.
    const auto nearest = [&](std::vector<int32_t>& found, std::vector<int32_t>& distances, int64_t count) {
        sort_by_distance(found, distances);
        const auto n = static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(found.size())));
        ids->insert(ids->end(), found.begin(), found.begin() + static_cast<ptrdiff_t>(n));
    };
    std::vector<int32_t> found;
    std::vector<int32_t> distances;
    bool result = false;
    if (radius < kRadiusStep) {
        result = GetObjectsNearPoint(useCase, point, radius, code, &found, &distances);
        nearest(found, distances, maxCount);
        return !ids->empty() || result;
    }
    // The counter has 64 bits because adding the step near the int32 maximum would overflow.
    for (int64_t r = kRadiusStep; r <= radius; r += kRadiusStep) {
        found.clear();
        distances.clear();
        result = GetObjectsNearPoint(useCase, point, static_cast<int32_t>(r), code, &found, &distances);
        // Anything outside this radius is farther away than the hits inside it, so more than
        // enough hits end the search early.
        if (found.size() > static_cast<size_t>(std::max(maxCount, 0))) {
            nearest(found, distances, maxCount);
            return !ids->empty() || result;
        }
    }
    found.clear();
    distances.clear();
    result = GetObjectsNearPoint(useCase, point, radius, code, &found, &distances);
    nearest(found, distances, maxCount);
    return !ids->empty() || result;
}
