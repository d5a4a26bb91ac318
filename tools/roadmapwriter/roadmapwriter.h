// Road map theme files written from a plain description: the `.img` (header,
// layer code lists, record index, cell and polygon records, trailer), the
// `.cif` cell index by object id (both index versions) and the `.cwt` city
// id lists of the blocks, all little-endian and packed. Damaged forms on
// request, for the readers' error tests and fuzz seeds.
//
// The grid: blocks of the block size from the bottom-left corner of the
// extent, numbered from 1 row by row; a coordinate on an inner grid line
// belongs to the lower block. Cell (b - 1) x L + l holds layer l of block b.
// A point belongs to the cell of its block; a line to the cell of its first
// point's block, and it is an extra object of every other cell of its layer
// whose block it meets; a polygon is an extra object of every cell of its
// layer whose block it meets, and its id is counted in the cell of its
// first point's block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roadmapwriter {

struct Point {
    int32_t x;
    int32_t y;
};
using Part = std::vector<Point>;

constexpr uint8_t kPoints = 1;
constexpr uint8_t kLines = 2;
constexpr uint8_t kPolygons = 3;

struct Object {
    // Ids from 1: one contiguous range per code in each cell, the codes in
    // their layer's order, the ranges ascending with the cell number;
    // polygons 1 to their count, ascending with their first point's cell.
    int32_t id = 0;
    uint8_t code = 0;
    // A point object: one part of one point. A line: its parts, stored as
    // one first point and deltas over all its points. A polygon: its rings,
    // without the repeated first point when closed.
    std::vector<Part> parts;
    uint8_t type = 0;       // the point record's type byte
    uint8_t attribute = 3;  // line attribute 0 to 3
    bool closed = true;     // polygon: each ring closes on its first point
    std::vector<uint16_t> cities;
    // A road's link class (0 to 5) in the road network, -1 for none: roads
    // are numbered block by block, within a block by link class and then
    // by code, as the network numbers its links tile by tile when its
    // tiles are the theme's blocks (the writer refuses other ids).
    int8_t linkClass = -1;
};

struct Theme {
    uint8_t kind = kLines;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t blockSize = 1000;
    // The feature codes of each layer; a code lies in one layer.
    std::vector<std::vector<uint8_t>> layers;
    // 1: s16 from the block origin, s8 deltas; 2: s16 from the origin,
    // nibble deltas; 3: s32, s8 deltas; 4: s32, nibble deltas; 5 (polygons):
    // s32 throughout. Polygons add no origin and store their first point
    // unscaled.
    uint8_t mode = 3;
    // Whole factor of decoded values: coordinates (from the origin in modes
    // 1 and 2) and deltas must be multiples of it.
    uint8_t scale = 1;
    bool compressed = false;
    uint8_t indexVersion = 2;
    std::string projection = "NAV_MERCATOR";
    std::vector<Object> objects;
};

enum class DamageKind {
    HeaderLength,           // the trailer's header length is the value
    BlockSize,              // header fields set to the value
    LayerCount,
    BlockCount,
    Kind,
    Mode,
    DataEnd,                // the header's data end lies the value past the file's end
    CellOffsetPastFile,     // the target cell's record and the later ones past the file (sizes kept)
    PolygonOffsetPastFile,  // likewise for the target polygon's record and the later ones
    StoredSize,             // the target record's stored bytes padded to the value
    UnpackedSize,           // the target record's unpacked-size entry is the value
    BadZlib,                // the target record's zlib check value broken
    Truncate,               // the target record cut to the value (before compression)
    EmptyRecord,            // the target cell's record holds k = 0 only
    ExtraCount,             // the target cell's extra object count T is the value
    RangeEnd,               // the target cell's last id bound raised by the value
    RangeDecreasing,        // the target cell's second id bound below its first
    PartLength,             // the target record's first part length is the value
    PartCount,              // the target polygon's part count is the value
    PolygonId,              // the target polygon cell's first listed id is the value
    CifEntries,             // the `.cif` holds the value entries (ascending past the real ones)
    CwtEntryPastFile,       // the target block's `.cwt` entry points the value past the file
    CwtCount,               // the `.cwt` entry count is the value
};

struct Damage {
    DamageKind kind;
    int64_t value = 0;
    // A cell number, polygon id (with polygon set) or block; 0: the first
    // cell with a record, the first polygon, block 1.
    int32_t target = 0;
    bool polygon = false;
};

struct Files {
    std::vector<uint8_t> img;
    std::vector<uint8_t> cif;
    std::vector<uint8_t> cwt;
};

// Blocks per row and rows of the theme's grid (an extent without width or
// height has one block that way).
int64_t Columns(const Theme& theme);
int64_t Rows(const Theme& theme);
// The block of a point, or 0 outside the grid.
int32_t BlockOf(const Theme& theme, Point p);
// The cell numbers (ascending) that list the object: its own cell first
// for points and lines, then the cells it is an extra object of.
bool CellsOf(const Theme& theme, const Object& object, int32_t* ownCell, std::vector<int32_t>* extraCells,
             std::string* error);

// Numbers the objects (ids from 1) in the order the format needs: by
// cell, within a cell by the code's place in its layer, then by link class
// and in description order. False, ids untouched, when an object cannot be
// placed.
bool NumberObjects(Theme& theme, std::string* error);

// The three files; false with the reason for a description the format
// cannot hold (ids, codes, geometry out of range).
bool BuildFiles(const Theme& theme, const std::vector<Damage>& damages, Files* files, std::string* error);
// Writes folder/name.img, .cif and .cwt.
bool WriteFiles(const Files& files, const std::string& folder, const std::string& name, std::string* error);

// A theme described in text, one item a line ('#' starts a comment):
//   kind 1|2|3, extent LEFT BOTTOM RIGHT TOP, blocksize S, layer CODE...,
//   mode M, scale S, compressed 0|1, index V, projection NAME,
//   object ID CODE [type=T] [attribute=A] [class=L] [open] [cities=C,C...] : X,Y X,Y ... [| X,Y ...]
//   damage KIND [VALUE [TARGET [polygon]]]   (KIND as the names above)
bool ParseDescription(const std::string& text, Theme* theme, std::vector<Damage>* damages, std::string* error);

}  // namespace roadmapwriter
