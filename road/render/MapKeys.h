// The map screen's movement and zoom keys (a release is the key + 128) and
// the step in pixels of a movement key held down, by the count of presses
// in a row: shared by the map's panning and the map cursor.
#pragma once

#include <cstdint>

namespace mapkeys {

enum : int32_t {
    KEY_RIGHT_UP = 22,
    KEY_RIGHT_DOWN = 23,
    KEY_LEFT_UP = 49,
    KEY_LEFT_DOWN = 50,
    KEY_UP = 72,
    KEY_ZOOM_MINUS = 74,
    KEY_LEFT = 75,
    KEY_RIGHT = 77,
    KEY_ZOOM_PLUS = 78,
    KEY_DOWN = 80,
    KEY_RELEASED = 128,
};

// 1 pixel below 8 presses, 3 below 16, 5 below 24, then 12.
constexpr int16_t PanStep(int32_t count) { return count < 8 ? 1 : count < 16 ? 3 : count < 24 ? 5 : 12; }

} // namespace mapkeys
