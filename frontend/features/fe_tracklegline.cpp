// A leg of the track in exclusive or as lines shifted by whole pixels
// across it: in y when the leg lies within 45 degrees of the horizontal,
// else in x.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_navplan.h"

#include "chart/ch2_layer.h"
#include "chart/cha.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>

namespace {

// Rounded factor from radians to degrees, used only to choose the side a leg's lines are shifted
// to.
constexpr double kDegreesPerRadian = 57.29577951;

} // namespace

// Draws one line for each entry of shifts, so an empty span draws none. The lines are XORed in an
// ink of track colour XOR sea colour: over plain sea this gives the track colour, and drawing the
// same leg with the same style and shifts again removes it.
KtxStatus fe_track::drawLegLines(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style,
                                 std::span<const int32_t> shifts)
{
    fe_track::refreshColours(db);
    MapContext* context = nullptr;
    KtxStatus result = fe_GetMapContext(&context, 0);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (context) {
        result = ch2_AdjustViewCoordsOnSegment(context, &x1, &x2);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    const int32_t dx = x2 - x1, dy = y2 - y1;
    // A leg whose ends share one pixel draws nothing and leaves the window's line type, colour and
    // mode untouched.
    if (dx == 0 && dy == 0) {
        return KTX_SUCCESS;
    }
    // A vertical leg is handled apart because the slope would divide by zero. The others give an
    // angle between -90 and 90, whichever end comes first: dx 10, dy 5 is about 26.6 degrees and
    // shifts in y, while dx 10, dy 20 is about 63.4 and shifts in x.
    const double angle = dx == 0 ? (dy > 0 ? 90.0 : -90.0) : std::atan(static_cast<double>(dy) / dx) * kDegreesPerRadian;
    const bool acrossY = angle > -45.0 && angle < 45.0;
    uint8_t lineType[3] = {style, 1, 1};
    WinColorInput colour{FE_COLOR_FOREGROUND, static_cast<uint16_t>(fe_track::ink())};
    result = fe_Chain([&] { return WN_CHSetLineType(&ChRotWin, lineType); },
                      [&] { return WN_CHSetColor(&ChRotWin, &colour, &scrfull); },
                      [] { return WN_CHSetGMode(&ChRotWin, FE_MODE_XOR, &scrfull); },
                      [] { return WN_CHUsePattern(&ChRotWin, 1); });
    for (int32_t shift : shifts) {
        if (ktx_IsFatal(result)) {
            break;
        }
        DaLine line{x1 + (acrossY ? 0 : shift), y1 + (acrossY ? shift : 0), dx, dy};
        result = WN_CHDrawLine(&ChRotWin, &line, &scrfull);
    }
    // The pattern is switched off even after a failed step, so that it does not stay on in the
    // shared chart window. An earlier fatal result takes precedence over this one.
    const KtxStatus plain = WN_CHUsePattern(&ChRotWin, 0);
    return ktx_IsFatal(result) ? result : plain;
}
