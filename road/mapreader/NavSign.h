// The 3D view's sign record and the road map's fill of a sign table (the
// data utility defines FillSignsFromRoadMap, road/datamodel/CMapSignSource.cpp).
#pragma once

#include "mapmatch/mm_records.h"

#include <cstddef>
#include <cstdint>

constexpr uint8_t NAV_SIGN_SYMBOL = 88;   // 'X'
constexpr uint8_t NAV_SIGN_LABEL = 16;
constexpr int NAV_SIGN_TEXT_CHARS = 80;   // terminator included

// 108 bytes: the kind, x and y (map coordinates), then a symbol's four
// display words or a label's text and its four display words.
struct NAV_SIGN {
    uint8_t kind;
    uint8_t spare[3];
    int32_t x;
    int32_t y;
    union {
        int32_t symbol[4];
        struct {
            char text[NAV_SIGN_TEXT_CHARS];
            int32_t words[4];
        } label;
    };
};
static_assert(sizeof(NAV_SIGN) == 108);
static_assert(offsetof(NAV_SIGN, x) == 4 && offsetof(NAV_SIGN, y) == 8);
static_assert(offsetof(NAV_SIGN, symbol) == 12);
static_assert(offsetof(NAV_SIGN, label.text) == 12 && offsetof(NAV_SIGN, label.words) == 92);

// The corners of an area.
struct VERTEX_LIST {
    const tagVERTEX* points;
    int32_t count;
};

// Writes the signs of the point-of-interest theme's objects of layers 58, 59
// and 62 strictly inside the area (4 corners) into the array: count is the
// array's capacity in, the signs written out when the scan completed; more
// is 1 when the array filled. 1, or 0 (count and more untouched) for an
// area without 4 corners.
int32_t FillSignsFromRoadMap(const VERTEX_LIST* area, NAV_SIGN* signs, int32_t* count, int32_t* more);
