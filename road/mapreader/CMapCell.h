// One decoded cell of a map theme: the objects of one layer of one block.
// The theme's cache creates it, binds kind, number, origin and the first
// use case, and reads it once; it lives while a use case holds it.
//
// Decoded data, every section at a multiple of 4 from its start: the code
// count k, the k codes, for point and line cells the k + 1 id bounds, the k
// cumulative extra counts (u16), the record offset table (own objects, then
// extra objects), the extra ids, then the records: a point is its type byte
// in a 4-byte slot and x, y; a line is a shape blob (part count in a 4-byte
// slot, part lengths, points) in map coordinates.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/mapreader/CBitArray.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

class CMapTheme;

// The kinds of a theme and of its cells.
namespace mapkind {
constexpr uint8_t kPoint = 1;
constexpr uint8_t kLine = 2;
constexpr uint8_t kPolygon = 3;
}  // namespace mapkind

class CMapCell {
public:
    explicit CMapCell(CMapTheme* theme);
    ~CMapCell();
    CMapCell(const CMapCell&) = delete;
    CMapCell& operator=(const CMapCell&) = delete;

    // Reads, inflates (unpackedSize 0: stored as it is) and rebuilds the
    // record; for a polygon cell read during a theme's load it registers
    // the polygons it lists. A record whose counts, ranges or lengths
    // announce more than it holds fails.
    bool Read(FILE* file, int64_t offset, int32_t storedSize, uint32_t unpackedSize);

    void AddUseCase(int32_t useCase);
    bool HasUseCase(int32_t useCase) const;
    // Removes a use case the cell holds; the number left.
    int32_t RemoveUseCase(int32_t useCase);
    void ClearUseCases() { m_useCases.clear(); }

    // The own ids of the code's group (point and line cells), then its extra
    // ids; false when the array is missing, k = 0 or the code is absent.
    bool GetCodeObjectIds(int32_t code, int32_t* count, int32_t* ids) const;
    // The code of the group whose id range holds the id; -1 when none.
    int32_t FeatureCodeOf(int32_t id) const;
    // The object's decoded record; a polygon id the cell lists gives the
    // theme's polygon, possibly null, and true.
    bool GetObjectRecord(int32_t id, const uint8_t** record) const;
    // One record or null per id; true when any was found, false without
    // change when the cell is empty.
    bool GetObjectRecords(int32_t count, const int32_t* ids, const uint8_t** records) const;
    // True for an own object of a line cell.
    bool GetLineAttribute(int32_t id, uint8_t* attribute) const;
    // (bit 2j set ? 0 : 1) + (bit 2j + 1 set ? 0 : 2).
    uint8_t LineAttributeAt(int32_t j) const;

    // Objects of the first group with the code within the radius (lines
    // only when their points' box meets the query box); appends ids and,
    // when a list is given, distances. Always true.
    bool SearchCode(const tagVERTEX* point, int32_t radius, int32_t code, const tagMAPRECT* box,
                    std::vector<int32_t>* ids, std::vector<int32_t>* distances) const;
    // Objects of the first groups (all for a limit of 0 or less): points
    // within the radius, lines whose points' box meets the query box
    // (no radius test). Always true.
    bool SearchLevels(const tagVERTEX* point, int32_t radius, const tagMAPRECT* box, int32_t groupLimit,
                      std::vector<int32_t>* ids, std::vector<int32_t>* distances) const;

    // A polygon cell drops its references to the polygons it lists.
    void ReleasePolygons();

    uint8_t GetKind() const { return m_kind; }
    void SetKind(uint8_t kind) { m_kind = kind; }
    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    void SetOrigin(int32_t x, int32_t y)
    {
        m_originX = x;
        m_originY = y;
    }
    std::vector<int32_t>& CityIds() { return m_cityIds; }
    // Bytes of the decoded data (0 for an empty cell).
    size_t DataSize() const { return m_dataSize; }
    // Bytes the decoded cell takes: the object, its data and attributes.
    size_t HeldBytes() const { return sizeof(CMapCell) + m_dataSize + m_attributes.ByteSize(); }

private:
    bool Rebuild(FILE* file, const uint8_t* record, uint32_t length);
    void ToMapCoordinates();
    int32_t CodeCount() const { return m_data ? m_data[0] : 0; }
    uint8_t CodeAt(int32_t i) const { return m_data[m_codesOffset + i]; }
    int32_t RangeAt(int32_t i) const;
    int32_t ExtraCountAt(int32_t i) const;
    int32_t ExtraIdAt(int32_t j) const;
    const uint8_t* RecordAt(int32_t entry) const;
    int32_t FirstGroupOf(int32_t code) const;
    int32_t FirstExtraOf(int32_t group) const { return group == 0 ? 0 : ExtraCountAt(group - 1); }
    bool Owns(int32_t id) const;
    void Found(int32_t id, int32_t d, std::vector<int32_t>* ids, std::vector<int32_t>* distances) const;

    uint8_t m_kind = 0;
    int32_t m_number = -1;
    int32_t m_originX = -1;
    int32_t m_originY = -1;
    std::vector<int32_t> m_cityIds;
    CMapTheme* m_theme;
    std::unique_ptr<uint8_t[]> m_data;
    size_t m_dataSize = 0;
    CBitArray m_attributes;
    int32_t m_codeCountOffset = 0;
    int32_t m_codesOffset = 0;
    int32_t m_rangesOffset = 0;
    int32_t m_extraCountsOffset = 0;
    int32_t m_extraIdsOffset = 0;
    int32_t m_recordTableOffset = 0;
    int32_t m_geometryOffset = 0;
    std::set<int32_t> m_useCases;
    // Own objects (v[k] - v[0]) and extra objects (T) of the decoded data.
    int32_t m_ownCount = 0;
    int32_t m_extraCount = 0;
};

// Whether the bounding rectangle of a decoded line record's points meets the
// rectangle; false for a record without points.
bool shape_meets_rect(const uint8_t* record, const tagMAPRECT* rect);
