// The cursor drawing's and rest timing's neighbours in their tests and
// benchmark: a 240 x 320 map picture, a controller whose cursor mode the
// test sets and which records the keys it is given, the information under
// the cursor recorded as it is asked for, and a calendar clock the test
// sets.
#pragma once

#include "road/core/CNewRVXController.h"
#include "ui/graphics.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct CursorCalls {
    static constexpr int32_t kWidth = 240;
    static constexpr int32_t kHeight = 320;

    enumCURMODE cursorMode = CURSOR_OBJECT_INFO;
    std::time_t now = 0;
    // "info@t" for each information built, "key K@t" for each key given
    // to the controller, t the clock then.
    std::vector<std::string> calls;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight / 2);
    GrContext picture{};
};
CursorCalls& Cursor();
// Fresh calls and clock, the picture filled with a pattern of colours.
void ResetCursor();
// The picture's pixel at x and y (y upwards from the bottom row).
uint16_t PicturePixel(int32_t x, int32_t y);
