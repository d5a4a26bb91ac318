/*
 * Turns one stored record of a map theme into a compact block of decoded data and answers id, code
 * and distance queries from it. Read fetches the bytes and inflates them if needed, Rebuild lays
 * the sections out in a shared work buffer and copies them into the cell, and ToMapCoordinates
 * then converts the points in place. Kind, number and origin have to be set before Read, since
 * they decide the layout and the coordinates. The queries find everything through offsets from the
 * start of the block: a code leads to a group, a group to a range of own ids and a range of extra
 * ids, and an id to its record.
 */
#include "road/mapreader/CMapCell.h"

#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/MapRecord.h"
#include "road/mapreader/RecordBytes.h"
#include "road/mapreader/ShapeBlob.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>

using mapbytes::get32;
using mapbytes::put32;
using mapbytes::read_delta;
using mapbytes::read_full_point;
using mapkind::kLine;
using mapkind::kPoint;
using mapkind::kPolygon;

namespace {

// The map coordinate of a stored value: scaled, plus the origin, wrapping
// as 32-bit arithmetic does.
int32_t scaled(int32_t value, int32_t scale, int32_t base)
{
    // The product is formed in 64 bits because signed 32-bit overflow would be undefined; the
    // outer cast then keeps the low 32 bits. With scale 10, value 25 and base 1000 the result is
    // 1250.
    return static_cast<int32_t>(static_cast<int64_t>(scale) * value + base);
}

}  // namespace

CMapCell::CMapCell(CMapTheme* theme) : m_theme(theme) {}

CMapCell::~CMapCell() = default;

void CMapCell::AddUseCase(int32_t useCase)
{
    m_useCases.insert(useCase);
}

bool CMapCell::HasUseCase(int32_t useCase) const
{
    return m_useCases.count(useCase) != 0;
}

int32_t CMapCell::RemoveUseCase(int32_t useCase)
{
    m_useCases.erase(useCase);
    // Zero tells the caller that no use case holds the cell any more. Removing a use case that is
    // not held changes nothing and still returns the current number.
    return static_cast<int32_t>(m_useCases.size());
}

bool CMapCell::Read(FILE* file, int64_t offset, int32_t storedSize, uint32_t unpackedSize)
{
    // The inflated size is checked before any file access, so an oversized record fails without
    // moving the file position.
    if (file == nullptr || storedSize <= 0 || m_theme == nullptr || unpackedSize > MapWorkBuffer2Size) {
        return false;
    }
    if (MapWorkBuffer1 == nullptr || MapWorkBuffer5 == nullptr || offset < 0 ||
        fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        return false;
    }
    // The cast cannot change the value, as sizes of zero or less were refused above.
    if (static_cast<uint32_t>(storedSize) > MapWorkBuffer1Size) {
        std::printf("Compressed buffer is not sufficient :( %d\n", m_number);
        return false;
    }
    const auto stored = static_cast<size_t>(storedSize);
    if (std::fread(MapWorkBuffer1, 1, stored, file) != stored) {
        return false;
    }
    // A record stored as it is gets parsed straight from the read buffer; otherwise both pointer
    // and length are replaced by those of the inflated copy.
    const uint8_t* record = MapWorkBuffer1;
    uint32_t length = static_cast<uint32_t>(storedSize);
    if (unpackedSize != 0) {
        length = unpackedSize;
        record = decompress_record(static_cast<uint32_t>(storedSize), MapWorkBuffer1, &length);
        if (record == nullptr) {
            return false;
        }
    }
    return Rebuild(file, record, length);
}

bool CMapCell::Rebuild(FILE* file, const uint8_t* record, uint32_t length)
{
    const THEMEHEADER& header = m_theme->Header();
    const uint8_t mode = header.coordinateMode;
    // Polygon cells skip this check because their record holds ids only and no coordinates. For
    // points and lines the mode selects the byte widths used further down, so an unknown mode
    // could not be parsed.
    if (m_kind != kPolygon && (mode < 1 || mode > 4)) {
        return false;
    }
    mapbytes::Reader in(record, length);
    mapbytes::Builder out(MapWorkBuffer5, MapWorkBuffer5Size);

    uint8_t k = 0;
    if (!in.U8(&k)) {
        return false;
    }
    // A record without codes is a valid empty cell. Dropping the data makes CodeCount return 0,
    // which is what the queries test first.
    if (k == 0) {
        m_data.reset();
        m_dataSize = 0;
        return true;
    }
    // Code count and codes.
    if (!out.Room(4 + k + 3)) {
        return false;
    }
    m_codeCountOffset = 0;
    // The count takes a 4-byte slot of which the first byte matters, as CodeCount reads just that
    // byte. With 5 codes the section ends at byte 9 and is padded to 12, which the 3 spare bytes
    // in the room check cover.
    out.Take(4)[0] = k;
    m_codesOffset = static_cast<int32_t>(out.Used());
    if (!in.Has(k)) {
        return false;
    }
    std::memcpy(out.Take(k), in.Here(), k);
    in.Skip(k);
    out.Align4();

    // Id bounds of the groups: never decreasing.
    int64_t ownCount = 0;
    // Group i owns the ids from bound i up to, but not including, bound i + 1. Bounds 100, 103,
    // 107 give group 0 the ids 100 to 102, group 1 the ids 103 to 106, and 7 own objects. Polygon
    // cells have no such bounds, so RangeAt must not be used on them.
    if (m_kind == kPoint || m_kind == kLine) {
        if (!out.Room(4 * (static_cast<uint64_t>(k) + 1))) {
            return false;
        }
        m_rangesOffset = static_cast<int32_t>(out.Used());
        int32_t first = 0;
        int32_t previous = 0;
        for (int i = 0; i <= k; ++i) {
            int32_t v = 0;
            if (!in.S32(&v) || (i > 0 && v < previous)) {
                return false;
            }
            if (i == 0) {
                first = v;
            }
            previous = v;
            out.Put32(v);
        }
        // Subtracted in 64 bits, so that bounds lying far apart cannot overflow before the room
        // check on the record table judges the count.
        ownCount = static_cast<int64_t>(previous) - first;
    }

    // Cumulative extra counts: never decreasing; T is the last.
    if (!out.Room(2 * static_cast<uint64_t>(k) + 3)) {
        return false;
    }
    m_extraCountsOffset = static_cast<int32_t>(out.Used());
    // Each count includes the groups before it, so it is also the end index of its group's extra
    // ids. Counts 2, 2, 5 give group 0 the extras 0 and 1, group 1 none, and group 2 the extras 2
    // to 4.
    uint16_t extraCount = 0;
    for (int i = 0; i < k; ++i) {
        uint16_t c = 0;
        if (!in.U16(&c) || c < extraCount) {
            return false;
        }
        extraCount = c;
        std::memcpy(out.Take(2), &c, 2);
    }
    out.Align4();

    // The record offset table, filled with the geometry.
    const int64_t entries = ownCount + extraCount;
    if (!out.Room(4 * static_cast<uint64_t>(entries))) {
        return false;
    }
    m_recordTableOffset = static_cast<int32_t>(out.Used());
    out.Take(4 * static_cast<size_t>(entries));

    m_extraIdsOffset = static_cast<int32_t>(out.Used());
    if (extraCount > 0) {
        if (!out.Room(4 * static_cast<uint64_t>(extraCount)) || !in.Has(4 * static_cast<uint64_t>(extraCount))) {
            return false;
        }
        std::memcpy(out.Take(4 * static_cast<size_t>(extraCount)), in.Here(), 4 * static_cast<size_t>(extraCount));
        // Each id is rewritten in place in the form get32 expects, because ExtraIdAt and the
        // polygon loop below read it that way.
        for (int j = 0; j < extraCount; ++j) {
            put32(out.At(m_extraIdsOffset + 4 * static_cast<size_t>(j)),
                  mapbytes::les32(out.At(m_extraIdsOffset + 4 * static_cast<size_t>(j))));
        }
        in.Skip(4 * static_cast<uint64_t>(extraCount));
    }
    m_ownCount = static_cast<int32_t>(ownCount);
    m_extraCount = extraCount;

    if (m_kind == kLine && ownCount > 0) {
        const uint64_t bits = 2 * static_cast<uint64_t>(ownCount);
        // Two bits per own line, with one byte added even when the bits fill whole bytes: 3 lines
        // take 1 byte, 4 lines take 2. Skipping exactly this number puts the reader at the first
        // line record.
        const uint64_t bytes = bits / 8 + 1;
        if (!in.Has(bytes)) {
            return false;
        }
        m_attributes.Init(static_cast<uint32_t>(bits));
        m_attributes.Assign(in.Here(), m_attributes.ByteSize());
        in.Skip(bytes);
    }

    m_geometryOffset = static_cast<int32_t>(out.Used());
    if (m_kind == kPoint) {
        // Runs one step past the own count, so the record must hold one more point than there are
        // own ids. That last point is copied out but gets no table entry, so no lookup by id
        // reaches it.
        for (int64_t j = 0; j <= ownCount; ++j) {
            uint8_t type = 0;
            int32_t x = 0;
            int32_t y = 0;
            if (!in.U8(&type) || !read_full_point(in, mode, &x, &y) || !out.Room(12)) {
                return false;
            }
            if (j < ownCount) {
                put32(out.At(m_recordTableOffset + 4 * static_cast<size_t>(j)), static_cast<int32_t>(out.Used()));
            }
            out.Take(4)[0] = type;
            out.Put32(x);
            out.Put32(y);
        }
    } else if (m_kind == kLine) {
        // Extra lines carry their geometry here too, after the own ones, which is why entry
        // m_ownCount + j belongs to extra id j.
        for (int64_t j = 0; j < entries; ++j) {
            uint8_t parts = 0;
            if (!in.U8(&parts) || !out.Room(4 + 4 * static_cast<uint64_t>(parts))) {
                return false;
            }
            put32(out.At(m_recordTableOffset + 4 * static_cast<size_t>(j)), static_cast<int32_t>(out.Used()));
            out.Take(4)[0] = parts;
            // Summed in 64 bits: up to 255 part lengths of 32 bits each could overflow a 32-bit
            // total before the room check sees it.
            int64_t total = 0;
            for (int p = 0; p < parts; ++p) {
                int32_t n = 0;
                if (!in.S32(&n) || n < 0) {
                    return false;
                }
                total += n;
                out.Put32(n);
            }
            // Width of one x and y delta pair, not of a single coordinate. In mode 1 a line of 5
            // points needs 4 + 2 * 4 = 12 stored bytes and 40 decoded ones.
            const uint64_t deltaBytes = (mode == 2 || mode == 4) ? 1 : 2;
            const uint64_t pointBytes = (mode == 1 || mode == 2) ? 4 : 8;
            const uint64_t deltas = total > 0 ? static_cast<uint64_t>(total - 1) : 0;
            if (!out.Room(8 * static_cast<uint64_t>(total)) || !in.Has(pointBytes + deltaBytes * deltas)) {
                return false;
            }
            int32_t x = 0;
            int32_t y = 0;
            // The start point is consumed even for a line without points, so that the reader stays
            // in step with the next record. Its result needs no test, because the bytes were
            // checked just above.
            read_full_point(in, mode, &x, &y);
            if (total > 0) {
                out.Put32(x);
                out.Put32(y);
            }
            // The pairs are written as plain differences here; ToMapCoordinates adds them up after
            // scaling.
            for (uint64_t i = 0; i < deltas; ++i) {
                read_delta(in, mode, &x, &y);
                out.Put32(x);
                out.Put32(y);
            }
        }
    } else if (m_theme->PolygonOffsetTable() != nullptr) {
        // The ids are read from the rebuilt copy: the polygon reader reuses
        // the buffer that held the record.
        for (int j = 0; j < extraCount; ++j) {
            m_theme->LoadPolygon(m_number, get32(out.At(m_extraIdsOffset + 4 * static_cast<size_t>(j))), file);
        }
    }

    // Until here m_data is untouched, so a cell whose first read fails still has no codes. The
    // section offsets count from the start of the buffer and therefore stay valid in the copy.
    m_dataSize = out.Used();
    m_data = std::make_unique<uint8_t[]>(m_dataSize);
    std::memcpy(m_data.get(), MapWorkBuffer5, m_dataSize);
    if (m_kind == kPoint || m_kind == kLine) {
        ToMapCoordinates();
    }
    return true;
}

// Overwrites the stored values, so it must run exactly once for each decoded block; a second run
// would scale the coordinates again.
void CMapCell::ToMapCoordinates()
{
    const THEMEHEADER& header = m_theme->Header();
    const int32_t s = header.coordinateScale;
    // In modes 1 and 2 the points are relative to the cell's origin; in the other modes they are
    // only scaled.
    const bool origin = header.coordinateMode == 1 || header.coordinateMode == 2;
    const int32_t ox = origin ? m_originX : 0;
    const int32_t oy = origin ? m_originY : 0;
    if (m_kind == kPoint) {
        for (int32_t j = 0; j < m_ownCount; ++j) {
            uint8_t* rec = m_data.get() + get32(m_data.get() + m_recordTableOffset + 4 * static_cast<size_t>(j));
            put32(rec + 4, scaled(get32(rec + 4), s, ox));
            put32(rec + 8, scaled(get32(rec + 8), s, oy));
        }
        return;
    }
    const int64_t entries = static_cast<int64_t>(m_ownCount) + m_extraCount;
    for (int64_t j = 0; j < entries; ++j) {
        uint8_t* rec = m_data.get() + get32(m_data.get() + m_recordTableOffset + 4 * static_cast<size_t>(j));
        const uint8_t parts = rec[0];
        int64_t total = 0;
        for (int p = 0; p < parts; ++p) {
            total += get32(rec + 4 + 4 * static_cast<size_t>(p));
        }
        // Without points the bytes after the part lengths belong to the next record and must not
        // be changed.
        if (total <= 0) {
            continue;
        }
        uint8_t* pts = rec + 4 + 4 * static_cast<size_t>(parts);
        int32_t x = scaled(get32(pts), s, ox);
        int32_t y = scaled(get32(pts + 4), s, oy);
        put32(pts, x);
        put32(pts + 4, y);
        // Each later point is a difference from the one before it. With scale 10 and origin 1000,
        // stored x values 5, 2, -1 become 1050, 1070, 1060. The chain runs on across part borders,
        // so the first point of a second part builds on the last point of the first.
        for (int64_t i = 1; i < total; ++i) {
            uint8_t* p = pts + 8 * static_cast<size_t>(i);
            x = scaled(get32(p), s, x);
            y = scaled(get32(p + 4), s, y);
            put32(p, x);
            put32(p + 4, y);
        }
    }
}

// Takes 0 to k, as there is one bound more than there are groups.
int32_t CMapCell::RangeAt(int32_t i) const
{
    return get32(m_data.get() + m_rangesOffset + 4 * static_cast<size_t>(i));
}

// Gives the end index of the group's extras; FirstExtraOf gives the start from the group before.
int32_t CMapCell::ExtraCountAt(int32_t i) const
{
    uint16_t c = 0;
    std::memcpy(&c, m_data.get() + m_extraCountsOffset + 2 * static_cast<size_t>(i), 2);
    return c;
}

int32_t CMapCell::ExtraIdAt(int32_t j) const
{
    return get32(m_data.get() + m_extraIdsOffset + 4 * static_cast<size_t>(j));
}

// Takes a table index, not an id: id - RangeAt(0) for an own object, m_ownCount + j for an extra
// line. Entries of extra objects are filled in for line cells only.
const uint8_t* CMapCell::RecordAt(int32_t entry) const
{
    return m_data.get() + get32(m_data.get() + m_recordTableOffset + 4 * static_cast<size_t>(entry));
}

// If a code occurs twice, the first group wins, and callers that look up by code do not see the
// later one.
int32_t CMapCell::FirstGroupOf(int32_t code) const
{
    const int32_t k = CodeCount();
    for (int32_t i = 0; i < k; ++i) {
        if (CodeAt(i) == code) {
            return i;
        }
    }
    return -1;
}

bool CMapCell::Owns(int32_t id) const
{
    return (m_kind == kPoint || m_kind == kLine) && m_ownCount > 0 && id >= RangeAt(0) &&
           id < RangeAt(CodeCount());
}

// Keeps the two lists parallel when the caller wants distances, so entry n of one belongs to entry
// n of the other.
void CMapCell::Found(int32_t id, int32_t d, std::vector<int32_t>* ids, std::vector<int32_t>* distances) const
{
    ids->push_back(id);
    if (distances != nullptr) {
        distances->push_back(d);
    }
}

// No capacity is passed, so the array must have room for all ids of the group, own and extra. The
// count is set to 0 first and thus stays 0 on every false return that has a count to write to.
bool CMapCell::GetCodeObjectIds(int32_t code, int32_t* count, int32_t* ids) const
{
    if (count != nullptr) {
        *count = 0;
    }
    if (ids == nullptr || count == nullptr || CodeCount() == 0) {
        return false;
    }
    const int32_t i = FirstGroupOf(code);
    if (i < 0) {
        return false;
    }
    int32_t n = 0;
    if (m_kind == kPoint || m_kind == kLine) {
        for (int32_t id = RangeAt(i); id < RangeAt(i + 1); ++id) {
            ids[n++] = id;
        }
    }
    for (int32_t j = FirstExtraOf(i); j < ExtraCountAt(i); ++j) {
        ids[n++] = ExtraIdAt(j);
    }
    *count = n;
    return true;
}

int32_t CMapCell::FeatureCodeOf(int32_t id) const
{
    // Leaves before the id bounds are read, since polygon cells have none. In other cells an extra
    // id also ends in -1 unless it falls into an own range.
    if (m_kind == kPolygon) {
        return -1;
    }
    const int32_t k = CodeCount();
    for (int32_t i = 0; i < k; ++i) {
        if (id >= RangeAt(i) && id < RangeAt(i + 1)) {
            return CodeAt(i);
        }
    }
    return -1;
}

// Own ids are found directly by their distance from the first bound, extra ids by a linear search.
bool CMapCell::GetObjectRecord(int32_t id, const uint8_t** record) const
{
    if (CodeCount() == 0 || record == nullptr) {
        return false;
    }
    if (Owns(id)) {
        *record = RecordAt(id - RangeAt(0));
        return true;
    }
    // Extra ids of a point cell have no record in the decoded data, so there is nothing to hand
    // out for them.
    if (m_kind == kPoint) {
        return false;
    }
    for (int32_t j = 0; j < m_extraCount; ++j) {
        if (ExtraIdAt(j) == id) {
            *record = m_kind == kLine ? RecordAt(m_ownCount + j) : m_theme->GetPolygon(id);
            return true;
        }
    }
    return false;
}

bool CMapCell::GetObjectRecords(int32_t count, const int32_t* ids, const uint8_t** records) const
{
    if (CodeCount() == 0 || ids == nullptr || records == nullptr) {
        return false;
    }
    bool any = false;
    for (int32_t i = 0; i < count; ++i) {
        // Cleared first, so that an id that is not found leaves null and the results stay aligned
        // with the ids.
        records[i] = nullptr;
        if (GetObjectRecord(ids[i], &records[i])) {
            any = true;
        }
    }
    return any;
}

bool CMapCell::GetLineAttribute(int32_t id, uint8_t* attribute) const
{
    // Attribute bits are stored for own lines only, so an extra line gives false even though it
    // has a record.
    if (m_kind != kLine || attribute == nullptr || !Owns(id)) {
        return false;
    }
    *attribute = LineAttributeAt(id - RangeAt(0));
    return true;
}

uint8_t CMapCell::LineAttributeAt(int32_t j) const
{
    const auto bit = 2 * static_cast<uint32_t>(j);
    return static_cast<uint8_t>((m_attributes.Test(bit) ? 0 : 1) + (m_attributes.Test(bit + 1) ? 0 : 2));
}

bool CMapCell::SearchCode(const tagVERTEX* point, int32_t radius, int32_t code, const tagMAPRECT* box,
                          std::vector<int32_t>* ids, std::vector<int32_t>* distances) const
{
    if (ids == nullptr || point == nullptr || CodeCount() == 0 || m_kind == kPolygon) {
        return true;
    }
    const int32_t f = FirstGroupOf(code);
    if (f < 0) {
        return true;
    }
    const int32_t first = RangeAt(0);
    if (m_kind == kPoint) {
        for (int32_t id = RangeAt(f); id < RangeAt(f + 1); ++id) {
            const uint8_t* rec = RecordAt(id - first);
            const int32_t d = distance(point->x, point->y, get32(rec + 4), get32(rec + 8));
            if (d <= radius) {
                Found(id, d, ids, distances);
            }
        }
        return true;
    }
    // The box test comes first, so a line that fails it is not measured. Without a box, the radius
    // alone decides; a distance equal to the radius still counts.
    const auto test = [&](int32_t id, const uint8_t* rec) {
        if (box == nullptr || shape_meets_rect(rec, box)) {
            const int32_t d = distance_to_shape(point, rec);
            if (d <= radius) {
                Found(id, d, ids, distances);
            }
        }
    };
    for (int32_t id = RangeAt(f); id < RangeAt(f + 1); ++id) {
        test(id, RecordAt(id - first));
    }
    for (int32_t j = FirstExtraOf(f); j < ExtraCountAt(f); ++j) {
        test(ExtraIdAt(j), RecordAt(m_ownCount + j));
    }
    return true;
}

bool CMapCell::SearchLevels(const tagVERTEX* point, int32_t radius, const tagMAPRECT* box, int32_t groupLimit,
                            std::vector<int32_t>* ids, std::vector<int32_t>* distances) const
{
    const int32_t k = CodeCount();
    if (ids == nullptr || point == nullptr || k == 0 || m_kind == kPolygon) {
        return true;
    }
    // The limit is cut to the number of groups: with 3 groups, 2 stays 2, while 5 and 0 both give
    // 3. The result is at least 1, which keeps the index g - 1 below valid.
    const int32_t g = groupLimit > 0 ? std::min(groupLimit, k) : k;
    const int32_t first = RangeAt(0);
    if (m_kind == kPoint) {
        // The groups' id ranges follow one another without gaps, so a single run from the first
        // bound to bound g covers all admitted groups.
        for (int32_t id = first; id < RangeAt(g); ++id) {
            const uint8_t* rec = RecordAt(id - first);
            const int32_t d = distance(point->x, point->y, get32(rec + 4), get32(rec + 8));
            if (d <= radius) {
                Found(id, d, ids, distances);
            }
        }
        return true;
    }
    if (m_ownCount < 1) {
        return true;
    }
    const auto take = [&](int32_t id, const uint8_t* rec) {
        if (box == nullptr || shape_meets_rect(rec, box)) {
            // The distance is worked out only when a list will take it; otherwise the 0 is a
            // filler that Found discards.
            Found(id, distances != nullptr ? distance_to_shape(point, rec) : 0, ids, distances);
        }
    };
    for (int32_t id = first; id < RangeAt(g); ++id) {
        take(id, RecordAt(id - first));
    }
    // The counts are cumulative, so the one of the last admitted group already covers the extras
    // of all groups before it.
    for (int32_t j = 0; j < ExtraCountAt(g - 1); ++j) {
        take(ExtraIdAt(j), RecordAt(m_ownCount + j));
    }
    return true;
}

// Counterpart of the LoadPolygon calls in Rebuild, made with the same cell number and ids. It
// needs the decoded ids, so it has to run while the cell still holds its data; the destructor does
// not do it. The cell keeps no mark of having released them, so a second call would repeat every
// release.
void CMapCell::ReleasePolygons()
{
    if (m_kind != kPolygon || CodeCount() == 0 || m_theme == nullptr) {
        return;
    }
    for (int32_t j = 0; j < m_extraCount; ++j) {
        m_theme->ReleasePolygon(m_number, ExtraIdAt(j));
    }
}

// A coarse test on the bounding box of all parts together: a diagonal line from (0, 0) to (10, 10)
// passes for a small rectangle near (9, 1) that it never touches. The record must already be in
// map coordinates, like the rectangle.
bool shape_meets_rect(const uint8_t* record, const tagMAPRECT* rect)
{
    if (record == nullptr || rect == nullptr) {
        return false;
    }
    uint8_t parts = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* points = nullptr;
    decode_shape(record, &parts, &total, &counts, &points);
    if (total <= 0) {
        return false;
    }
    tagMAPRECT extent = {};
    get_points_extent(points, total, &extent);
    return rect_intersects(&extent, rect);
}
