// The cursor line that the user moves along a graph in 15-minute steps and
// the dotted now line at the current 15-minute slot, both in exclusive or:
// drawn a second time a line is erased.
#include "frontend/tides/tca.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "ui/graphics.h"
#include "ui/wn_api.h"

namespace {

constexpr uint16_t kLineColour = 0xBDF7;
constexpr int32_t kDrawingColour = 10;
constexpr int32_t kSlotMinutes = 15;
constexpr uint8_t kSolid[3] = {0, 1, 1};
constexpr uint8_t kDotted[3] = {4, 1, 1};

// Slot 37 is 555 minutes, or 09:15, which tca_UpdateTime reads as 91500.
double slotTime(int32_t slot) { return fe_MinsFETime(slot * kSlotMinutes); }

// A vertical line in exclusive or; the solid line type afterwards.
KtxStatus xorLine(WD* window, const GraphImage* graph, Screen* screen, int32_t x, int32_t y, int32_t length,
                  const uint8_t (&type)[3])
{
    const uint16_t area = graph->curveArea;
    uint8_t lineType[3] = {type[0], type[1], type[2]};
    uint8_t solid[3] = {kSolid[0], kSolid[1], kSolid[2]};
    WinColorInput ink{kDrawingColour, kLineColour};
    DaLine l{x, y, 0, length};
    // Replace mode and the solid type are put back because the curve and grid are drawn in this
    // same area, and that code never sets a line type: left dotted here, they would come out
    // dotted too.
    return fe_Chain([&] { return WN_DASetColor(window, area, &ink, screen); },
                    [&] { return WN_DASetLineType(window, area, lineType); },
                    [&] { return WN_DASetGMode(window, area, GR_MODE_XOR, screen); },
                    [&] { return WN_DADrawLine(window, area, &l, screen); },
                    [&] { return WN_DASetGMode(window, area, GR_MODE_REPLACE, screen); },
                    [&] { return WN_DASetLineType(window, area, solid); });
}

// The cursor at a point: its time, value and direction.
void placeCursor(GraphImage* graph, int32_t index)
{
    graph->cursorIndex = index;
    graph->cursorTime = slotTime(index);
    graph->cursorValue = graph->values[index];
    graph->cursorDirection = index < TCA_GRAPH_DIRECTIONS ? graph->directions[index] : 0.0;
}

// Like placeCursor it doesn't draw. On a fatal error the old slot and time stay as they were.
KtxStatus placeNow(FrontEndDBase* db, GraphImage* graph)
{
    int32_t slot = 0;
    double time = 0.0;
    const KtxStatus result = tca_NewSpostTime(db, &slot, &time);
    if (ktx_IsFatal(result)) {
        return result;
    }
    graph->nowIndex = slot;
    graph->nowTime = time;
    return KTX_SUCCESS;
}

} // namespace

// The integer division drops the minutes past the quarter hour: 14:37 is 877 minutes, which gives
// slot 58, and the time handed back is 14:30.
KtxStatus tca_NewSpostTime(FrontEndDBase* db, int32_t* slot, double* time)
{
    double date = 0.0, local = 0.0;
    const KtxStatus result = fe_LocalDateTime(db, &date, &local);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *slot = fe_FETimeMins(local) / kSlotMinutes;
    *time = slotTime(*slot);
    return KTX_SUCCESS;
}

// Two pixels per point, the same step as drawCurve uses for a day graph, so the line stands on its
// value. Calling it again with the same index erases the line.
KtxStatus tca_LineCursor(WD* window, GraphImage* graph, Screen* screen)
{
    return xorLine(window, graph, screen, 2 * graph->cursorIndex, 0, graph->plotHeight - 1, kSolid);
}

// Starts one pixel in and is one shorter than the cursor line. When both stand on the same slot
// either can still be erased alone, as exclusive or doesn't depend on the order.
KtxStatus tca_LineNow(WD* window, Screen* screen, GraphImage* graph)
{
    return xorLine(window, graph, screen, 2 * graph->nowIndex, 1, graph->plotHeight - 2, kDotted);
}

// Places and draws the lines for a freshly drawn graph. Nothing is erased first, so a line still
// standing at the same place would vanish instead. For today the cursor starts on the now line;
// for other dates it starts at slot 0 without a now line.
KtxStatus tca_UpdateCursorNow(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph, int32_t today)
{
    KtxStatus result = KTX_SUCCESS;
    if (today) {
        result = placeNow(db, graph);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Needs the nowIndex that placeNow has just set.
        placeCursor(graph, graph->nowIndex);
        graph->cursorShown = graph->nowShown = 1;
        result = fe_Chain([&] { return tca_LineCursor(window, graph, screen); },
                          [&] { return tca_LineNow(window, screen, graph); });
    } else {
        placeCursor(graph, 0);
        graph->cursorTime = 0.0;
        graph->cursorShown = 1;
        graph->nowShown = 0;
        result = tca_LineCursor(window, graph, screen);
    }
    return ktx_IsFatal(result) ? result : fe_RefreshWindow(window);
}

// Adds the now line without touching the cursor. It must not be called while the line is already
// there, or it would erase it.
KtxStatus tca_DrawEvenNow(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph)
{
    const KtxStatus result = placeNow(db, graph);
    if (ktx_IsFatal(result)) {
        return result;
    }
    graph->nowShown = 1;
    return tca_LineNow(window, screen, graph);
}

// The first call erases the line at the old slot, so it has to run before placeNow changes
// nowIndex. nowShown isn't tested: the caller must know that a line is on screen, otherwise one
// would be left behind at the old slot.
KtxStatus tca_MoveNow(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph)
{
    return fe_Chain([&] { return tca_LineNow(window, screen, graph); }, [&] { return placeNow(db, graph); },
                    [&] { return tca_LineNow(window, screen, graph); });
}

// Moves the cursor one slot and renews the fields beside the graph.
KtxStatus tca_MoveCursor(FrontEndDBase* db, WD* window, Screen* screen, GraphImage* graph, int32_t direction)
{
    int32_t step = 0;
    if (direction == TCA_CURSOR_RIGHT) {
        // The right limit is TCA_DAY_POINTS itself, one past the last slot, where tca_AddValGraph
        // has repeated the final value.
        step = graph->cursorShown && graph->cursorIndex < TCA_DAY_POINTS ? 1 : 0;
    } else if (direction == TCA_CURSOR_LEFT) {
        step = graph->cursorShown && graph->cursorIndex > 0 ? -1 : 0;
    } else {
        return TCA_ERR_VALUE;
    }
    // A hidden cursor, or one already at the end, is not an error.
    if (step == 0) {
        return KTX_SUCCESS;
    }
    // Erases the line while cursorIndex is still the old one; moved first, the old line would stay
    // on screen.
    KtxStatus result = tca_LineCursor(window, graph, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    placeCursor(graph, graph->cursorIndex + step);
    result = tca_LineCursor(window, graph, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // These functions fetch the current window's graph themselves, so the graph passed in must be
    // that one for the fields to match the line. Other graphs have no fields to renew.
    if (graph == &TideGraph) {
        result = tca_UpdateTimeHeight(db);
    } else if (graph == &CurrentGraph) {
        result = tca_UpdateTimeSpeedAngle(db);
    }
    return result;
}
