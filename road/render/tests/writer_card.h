// Pieces of the small cards that the drawing tests and the benchmark write
// with the road-map writer: a square theme on a grid of 4 or 16 blocks,
// objects of one town, and the one town of one country.
#pragma once

#include "tools/roadmapwriter/mapfiles.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace rendertest {

// A theme of the kind over a square map of the side in blocks of side /
// blocks, polygons stored as 32-bit coordinates, lines and points with
// 32-bit starts and byte deltas.
inline roadmapwriter::Theme GridTheme(uint8_t kind, std::vector<std::vector<uint8_t>> layers, int32_t side,
                                      int32_t blocks)
{
    roadmapwriter::Theme t;
    t.kind = kind;
    t.right = side;
    t.top = side;
    t.blockSize = side / blocks;
    t.layers = std::move(layers);
    t.mode = kind == roadmapwriter::kPolygons ? 5 : 3;
    return t;
}

// An object of the code in the town of city id 0.
inline roadmapwriter::Object Item(uint8_t code, std::vector<roadmapwriter::Part> parts, uint8_t attribute = 3)
{
    roadmapwriter::Object o;
    o.code = code;
    o.parts = std::move(parts);
    o.attribute = attribute;
    o.cities = {0};
    return o;
}

// The card's one town "Alba" (city id 0) in the one country "Avaria".
inline void OneTown(roadmapwriter::MapDirectory& map, uint8_t version)
{
    map.cities.version = version;
    map.cities.lists = {{"Alba"}};
    map.cities.references = {0};
    map.countries.version = version;
    map.countries.blocks = {{{"Avaria", 0, 0}}};
}

}  // namespace rendertest
