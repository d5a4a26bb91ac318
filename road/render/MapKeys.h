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

// The keys that end a run of held movement keys: the zoom keys and the
// release of a movement key.
constexpr bool EndsHeldRun(int32_t key)
{
    switch (key) {
    case KEY_ZOOM_MINUS:
    case KEY_ZOOM_PLUS:
    case KEY_RIGHT_UP + KEY_RELEASED:
    case KEY_RIGHT_DOWN + KEY_RELEASED:
    case KEY_LEFT_UP + KEY_RELEASED:
    case KEY_LEFT_DOWN + KEY_RELEASED:
    case KEY_UP + KEY_RELEASED:
    case KEY_LEFT + KEY_RELEASED:
    case KEY_RIGHT + KEY_RELEASED:
    case KEY_DOWN + KEY_RELEASED: return true;
    default: return false;
    }
}

// 1 pixel below 8 presses, 3 below 16, 5 below 24, then 12.
constexpr int16_t PanStep(int32_t count) { return count < 8 ? 1 : count < 16 ? 3 : count < 24 ? 5 : 12; }

} // namespace mapkeys
