/*
 * Test replacements for what the map cursor code calls, all built on one static record of picture,
 * clock, cursor mode and call log. ResetCursor has to run before a test draws, because it ties the
 * picture's context to the pixel buffer and installs the clock that reads the record's time.
 */
#include "road/gui/tests/cursor/cursor_calls.h"

#include "road/datamodel/CursorSelection.h"
#include "road/gui/CursorInfo.h"
#include "road/render/render_neighbours.h"

namespace {

CursorCalls state;

std::string at() { return "@" + std::to_string(static_cast<long long>(state.now)); }

std::time_t clockNow() { return state.now; }

} // namespace

CursorCalls& Cursor() { return state; }

void ResetCursor()
{
    state.cursorMode = CURSOR_OBJECT_INFO;
    state.now = 0;
    state.calls.clear();
    gr_InitGC(&state.picture, CursorCalls::kWidth, CursorCalls::kHeight, state.pixels.data());
    // Diagonal bands of eight colours, so that every line crosses several.
    for (int32_t row = 0; row < CursorCalls::kHeight; ++row) {
        for (int32_t x = 0; x < CursorCalls::kWidth; ++x) {
            // A sum x + row of 0 to 11 gives 0x0841, 12 to 23 gives 0x2528. The largest value,
            // 0xD292, still fits 16 bits, so the shift below loses nothing.
            const uint32_t colour = static_cast<uint32_t>(((x + row) / 12) % 8) * 0x1CE7u + 0x0841u;
            uint32_t& word = state.pixels[static_cast<size_t>(row * CursorCalls::kWidth + x) / 2];
            // Two pixels share a word, even x in the low half; the mask keeps the neighbour.
            word = x % 2 == 0 ? (word & 0xFFFF0000u) | (colour & 0xFFFFu) : (word & 0xFFFFu) | (colour << 16);
        }
    }
    wm_CursorInfoSetClock(clockNow);
}

uint16_t PicturePixel(int32_t x, int32_t y)
{
    // The buffer starts with the top row, so y 0 reads row 319.
    const int32_t row = CursorCalls::kHeight - 1 - y;
    const uint32_t word = state.pixels[static_cast<size_t>(row * CursorCalls::kWidth + x) / 2];
    return static_cast<uint16_t>(x % 2 == 0 ? word & 0xFFFFu : word >> 16);
}

// ---- The controller ----
CNewRVXController::CNewRVXController() = default;
CNewRVXController::~CNewRVXController() = default;
CNewRVXController* GetController()
{
    static CNewRVXController controller;
    return &controller;
}
enumCURMODE CNewRVXController::getCursorMode() { return state.cursorMode; }
uint32_t CNewRVXController::ProcessKey(int32_t key)
{
    state.calls.push_back("key " + std::to_string(key) + at());
    return 0x80000000u;
}

// ---- The map picture and the object under the cursor ----
GrContext* map_picture_context() { return &state.picture; }
uint32_t BuildCursorInfoLines()
{
    state.calls.push_back("info" + at());
    return 0x80000000u;
}
