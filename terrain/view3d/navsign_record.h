// The sign record of the 3D view's navigation signs, 108 bytes (27 words):
// the kind, the position (east and north in metres: Mercator as read,
// dataset-relative once sorted into cells), then an icon sign's table
// letter, icon index and anchor, or a text label's text (79 characters at
// most, terminated) and its four display values (25: x offset, 26: y
// offset in pixels). The road program's object query writes the same
// record into the sign table.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t NAV_SIGN_ICON = 'X';
constexpr uint8_t NAV_SIGN_TEXT = 16;
constexpr int NAV_SIGN_TEXT_BYTES = 80;

struct NavSignIcon {
    int32_t table;          // the icon table's letter
    int32_t index;
    int32_t anchorX;        // pixels
    int32_t anchorY;
};

struct NavSignText {
    char text[NAV_SIGN_TEXT_BYTES];
    int32_t display[4];     // words 23 to 26
};

struct NavSignRecord {
    uint8_t kind;
    uint8_t spare[3];
    int32_t east;
    int32_t north;
    union {
        NavSignIcon icon;
        NavSignText label;
    };
};
static_assert(sizeof(NavSignRecord) == 108);
static_assert(offsetof(NavSignRecord, east) == 4 && offsetof(NavSignRecord, north) == 8);
static_assert(offsetof(NavSignRecord, icon) == 12 && offsetof(NavSignRecord, label) == 12);
static_assert(offsetof(NavSignRecord, label.display) == 92);
