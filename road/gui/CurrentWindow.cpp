/*
 * Keeps two window ids, the current one and a single saved copy, without checking the values set.
 */
#include "road/gui/CurrentWindow.h"

namespace {

int32_t g_current = 0;
int32_t g_saved = WINID_MAP_SCREEN;

} // namespace

int32_t wm_SetCurrentWindow(int32_t id)
{
    g_current = id;
    return id;
}

int32_t wm_GetCurrentWindow() { return g_current; }

void wm_SaveCurrentWindow() { g_saved = g_current; }

void wm_RestoreCurrentWindow() { g_current = g_saved; }
