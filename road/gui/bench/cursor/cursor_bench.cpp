// Drawing the map cursor and removing it again on a 240 x 320 picture, as
// the cursor view does on every move: one pair per iteration, with the
// cross alone and with the via point's X.
#include "road/gui/tests/cursor/cursor_calls.h"
#include "road/gui/wm_windows.h"
#include "road/router/RouterTypes.h"

#include <benchmark/benchmark.h>

namespace {

void drawAndRemove(benchmark::State& state)
{
    ResetCursor();
    Cursor().cursorMode = static_cast<enumCURMODE>(state.range(0));
    int32_t step = 0;
    for (auto _ : state) {
        POINT point{20 + step % 200, 30 + step % 260};
        benchmark::DoNotOptimize(wm_CursorDraw(&point, 0xF81F));
        benchmark::DoNotOptimize(wm_CursorDraw(&point, 0xF81F));
        ++step;
    }
    state.SetLabel(state.range(0) == CURSOR_POINT_MOVE ? "240x320, cross and X" : "240x320, cross");
}

} // namespace

BENCHMARK(drawAndRemove)->Arg(CURSOR_OBJECT_INFO)->Arg(CURSOR_POINT_MOVE)->Unit(benchmark::kMicrosecond);
