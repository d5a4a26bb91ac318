// The recolouring of a built-in service picture for its column cell: the
// key colour becomes the normal colour, or the highlight colour with white
// and the background turned to the highlight's back; then the background
// becomes white.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_serviceicons.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_navplan.h"

namespace {

constexpr int32_t kHighlightBack = 4;

} // namespace

KtxStatus fe_ChangeBitmapColor(const uint8_t* source, uint8_t* target, int32_t bytes, int32_t key, int32_t normal,
                               int32_t highlighted)
{
    KtxStatus result =
        COL_ChangeBitmapColor(source, target, bytes, highlighted == 1 ? GN_PICTURE_HIGHLIGHT : normal, key);
    if (highlighted == 1) {
        for (int32_t colour : {GN_PICTURE_WHITE, GN_PICTURE_BACKGROUND}) {
            result = fe_Chain([result] { return result; },
                              [=] { return COL_ChangeBitmapColor(target, target, bytes, kHighlightBack, colour); });
        }
    }
    return fe_Chain([result] { return result; }, [=] {
        return COL_ChangeBitmapColor(target, target, bytes, GN_PICTURE_WHITE, GN_PICTURE_BACKGROUND);
    });
}
