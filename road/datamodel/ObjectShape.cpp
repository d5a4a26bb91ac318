/*
 * Reads the first and last point straight from a record's shape bytes. The kind picks the decoder:
 * polygons use the long form, everything else the short one, where a part count of 0 marks a
 * single position. Shapes with a point list then share one count check and offset calculation.
 */
#include "road/datamodel/ObjectShape.h"

#include "road/mapreader/CMapCell.h"
#include "road/mapreader/RecordBytes.h"
#include "road/mapreader/ShapeBlob.h"

namespace {

tagVERTEX point_at(const uint8_t* p)
{
    return {mapbytes::get32(p), mapbytes::get32(p + 4)};
}

} // namespace

bool object_shape_ends(uint8_t kind, const uint8_t* record, tagVERTEX* first, tagVERTEX* last)
{
    if (record == nullptr) {
        return false;
    }
    const uint8_t* points = nullptr;
    int32_t total = 0;
    if (kind == mapkind::kPolygon) {
        int32_t parts = 0;
        const int32_t* boxAndPoints = nullptr;
        decode_long_shape(record, nullptr, &parts, &total, nullptr, &boxAndPoints);
        // The bounding box comes first, four words.
        points = reinterpret_cast<const uint8_t*>(boxAndPoints) + 16;
    } else {
        uint8_t parts = 0;
        const int32_t* counts = nullptr;
        const tagVERTEX* vertices = nullptr;
        decode_shape(record, &parts, &total, &counts, &vertices);
        if (parts == 0) {
            // A point object: its position follows the part-count word.
            *first = point_at(record + 4);
            *last = *first;
            return true;
        }
        points = reinterpret_cast<const uint8_t*>(vertices);
    }
    // Must precede the subtraction below: a total of 0 would turn total - 1 into a huge size_t.
    // With 3 points the last one starts at byte 8 * 2 = 16.
    if (total <= 0) {
        return false;
    }
    *first = point_at(points);
    *last = point_at(points + 8 * static_cast<size_t>(total - 1));
    return true;
}
