/*
 * Tells whether a zoom key press can still change the map, from the last key and the map's scale.
 * g_KeySequence holds the shared state, and ResetZoomKeyTracker puts it back to a neutral key and
 * the current scale. IsRepeatedZoomKey keeps a separate memory of its own, which that reset does
 * not touch. The map calls signal success with 1; after a failed read the stored scale stays as it
 * was.
 */
#include "road/datamodel/CKeySequence.h"

#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/datamodel_neighbours.h"

#include <vector>

CKeySequence g_KeySequence;

namespace {

constexpr int32_t kNoMoreBoxWidth = 210;

bool is_zoom_key(int32_t key) { return key == KEY_ZOOM_IN || key == KEY_ZOOM_OUT; }

} // namespace

void CKeySequence::SetKey(int32_t key)
{
    // Repeating the same zoom key keeps limitReached; a different key clears it.
    if (key == lastKey && is_zoom_key(key)) {
        return;
    }
    lastKey = key;
    limitReached = false;
}

bool CKeySequence::IsZoomLimitReached(int32_t key)
{
    if (!is_zoom_key(key)) {
        return false;
    }
    limitReached = false;
    int32_t factor = 0;
    if (MAPDE_GetScaleFactor(&factor) != 1) {
        return false;
    }
    const std::vector<int32_t> factors = MAPDE_GetZoomScaleFactors();
    if (!factors.empty()) {
        // The last factor is the limit for zooming in, the first for zooming out: with 8, 4, 2 and
        // a current 2, zooming in is at its limit.
        limitReached = factor == (key == KEY_ZOOM_IN ? factors.back() : factors.front());
    }
    return limitReached;
}

void CKeySequence::StoreScale()
{
    int32_t current = 0;
    if (MAPDE_GetScale(&current) == 1) {
        scale = current;
    }
}

void ResetZoomKeyTracker()
{
    g_KeySequence.limitReached = false;
    g_KeySequence.lastKey = KEY_ZOOM_RESET;
    g_KeySequence.StoreScale();
}

int32_t IsRepeatedZoomKey(int32_t key)
{
    static int32_t rememberedScale = -1;
    static int32_t rememberedKey = -1;
    int32_t current = 0;
    if (MAPDE_GetScale(&current) != 1) {
        return 0;
    }
    // The remembered pair is updated for other keys too, so a different key in between breaks the
    // repeat.
    const int32_t repeated = current == rememberedScale && key == rememberedKey && is_zoom_key(key) ? 1 : 0;
    rememberedScale = current;
    rememberedKey = key;
    return repeated;
}

void ShowNoMoreZoomMessage()
{
    const MSGBOXREQUEST request = {2, {TEXT_NO_MORE, TEXT_ZOOM_LEVEL_AVAILABLE, 0, 0, 0}, kNoMoreBoxWidth};
    wm_MsgBoxShowRequest(&request, 1);
}
