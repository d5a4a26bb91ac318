/*
 * Turns one stored polygon record into the flat blob that drawing and searching code can index.
 * Read finds the record through the theme's tables, loads it into work buffer 1, unpacks it when
 * needed, builds the result in work buffer 6 and copies it to memory of its own. Points in modes 1
 * to 4 are still deltas at that stage; CMapTheme::ConvertPolygon resolves them. The cell set
 * counts the users, so the theme knows when the polygon can go.
 */
#include "road/mapreader/CMapPolygon.h"

#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/MapRecord.h"
#include "road/mapreader/RecordBytes.h"

#include <sys/types.h>

#include <cstring>
#include <vector>

namespace {

// One further point of a part: a delta of modes 1 to 4, absolute in mode 5.
bool read_further(mapbytes::Reader& in, uint8_t mode, int32_t* x, int32_t* y)
{
    return mode == 5 ? in.S32(x) && in.S32(y) : mapbytes::read_delta(in, mode, x, y);
}

}  // namespace

void CMapPolygon::AddCell(int32_t cell)
{
    m_cells.insert(cell);
}

int32_t CMapPolygon::RemoveCell(int32_t cell)
{
    // Cells form a set, so a cell that lists the polygon twice still counts once, and removing an
    // absent cell changes nothing.
    m_cells.erase(cell);
    return static_cast<int32_t>(m_cells.size());
}

bool CMapPolygon::Read(FILE* file)
{
    if (MapWorkBuffer6 == nullptr || MapWorkBuffer1 == nullptr || file == nullptr || m_theme == nullptr) {
        return false;
    }
    const uint8_t* offsets = m_theme->PolygonOffsetTable();
    const THEMEHEADER& header = m_theme->Header();
    if (offsets == nullptr || m_id < 1 || m_id > header.objectCount || m_mode < 1 || m_mode > 5) {
        return false;
    }
    // Ids start at 1: polygon 3 starts at the offset in bytes 8 to 11 and ends where polygon 4
    // starts. The last polygon has no successor and ends at dataEnd.
    const int64_t start = mapbytes::le32(offsets + 4 * static_cast<size_t>(m_id - 1));
    const int64_t end =
        m_id == header.objectCount ? header.dataEnd : mapbytes::le32(offsets + 4 * static_cast<size_t>(m_id));
    const uint8_t* unpackedTable = m_theme->PolygonUnpackedTable();
    const uint32_t unpacked =
        unpackedTable != nullptr ? mapbytes::le32(unpackedTable + 4 * static_cast<size_t>(m_id - 1)) : 0;
    if (fseeko(file, static_cast<off_t>(start), SEEK_SET) != 0) {
        return false;
    }
    const int64_t stored = end - start;
    if (stored > MapWorkBuffer1Size) {
        std::printf("Compressed buffer is not sufficient for polygon :( %d\n", m_id);
        return false;
    }
    if (stored <= 0 || std::fread(MapWorkBuffer1, 1, static_cast<size_t>(stored), file) != static_cast<size_t>(stored)) {
        return false;
    }
    const uint8_t* record = MapWorkBuffer1;
    uint32_t length = static_cast<uint32_t>(stored);
    // An unpacked size of 0, or no size table, means the record is stored as it is.
    if (unpacked != 0) {
        if (unpacked > MapWorkBuffer2Size) {
            std::printf("UnCompressed buffer is not sufficient for polygon :( \n");
            return false;
        }
        length = unpacked;
        record = decompress_record(static_cast<uint32_t>(stored), MapWorkBuffer1, &length);
        if (record == nullptr) {
            return false;
        }
    }

    mapbytes::Reader in(record, length);
    mapbytes::Builder out(MapWorkBuffer6, MapWorkBuffer6Size);
    uint8_t closing = 0;
    int32_t parts = 0;
    // Covers the part lengths and the 16-byte box in one go, so the reads up to the first point
    // need no check of their own.
    if (!in.U8(&closing) || !in.S32(&parts) || parts < 0 || !out.Room(8 + 4 * static_cast<uint64_t>(parts)) ||
        !in.Has(4 * static_cast<uint64_t>(parts) + 16)) {
        return false;
    }
    out.Take(4)[0] = closing;
    out.Put32(parts);
    // A part holds its first point and, closed, its repeated first point.
    const int32_t least = closing == 1 ? 2 : 1;
    std::vector<int32_t> lengths(static_cast<size_t>(parts));
    int64_t total = 0;
    for (int32_t& n : lengths) {
        in.S32(&n);
        if (n < least) {
            return false;
        }
        total += n;
        out.Put32(n);
    }
    // Two parts of 5 and 4 points need 16 + 8 * 9 = 88 bytes. Checking here lets the point loop
    // write without further tests.
    if (!out.Room(16 + 8 * static_cast<uint64_t>(total))) {
        return false;
    }
    std::memcpy(out.Take(16), in.Here(), 16);
    for (int i = 0; i < 4; ++i) {
        mapbytes::put32(out.At(out.Used() - 16 + 4 * static_cast<size_t>(i)), mapbytes::les32(in.Here() + 4 * i));
    }
    in.Skip(16);
    for (const int32_t n : lengths) {
        int32_t firstX = 0;
        int32_t firstY = 0;
        if (!mapbytes::read_full_point(in, m_mode, &firstX, &firstY)) {
            return false;
        }
        out.Put32(firstX);
        out.Put32(firstY);
        // A closed part of length 5 stores four points: the first, three further ones, and then
        // the first is written again.
        const int32_t further = n - (closing == 1 ? 2 : 1);
        for (int32_t i = 0; i < further; ++i) {
            int32_t x = 0;
            int32_t y = 0;
            if (!read_further(in, m_mode, &x, &y)) {
                return false;
            }
            out.Put32(x);
            out.Put32(y);
        }
        if (closing == 1) {
            out.Put32(firstX);
            out.Put32(firstY);
        }
    }
    // Buffer 6 is reused by the next polygon, so the result needs its own copy.
    m_data = std::make_unique<uint8_t[]>(out.Used());
    std::memcpy(m_data.get(), MapWorkBuffer6, out.Used());
    return true;
}
