// The handle through which every road window is created, shown, hidden and
// refreshed. The frame, its descriptor and the screen are static objects
// that outlive the handle; it owns none of them.
//
// Results are toolkit result codes: a fatal one is passed on unchanged and
// leaves the flags as they were; anything else is reported as 0x80000000.
// Showing, hiding or refreshing a window in the wrong state does nothing and
// succeeds.
#pragma once

#include "platform/ktx_status.h"
#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstdint>

class CWin {
public:
    constexpr CWin() = default;

    // Stores the five values; no toolkit call.
    CWin* Init(WD* window, const WinInitInfo* descriptor, int16_t left, int16_t bottom, Screen* area);
    // Without a frame: success, nothing created.
    KtxStatus Create();
    // Opens a created, hidden window at its position.
    KtxStatus Show();
    // As Show at a new position; the position is kept when Show would do
    // nothing.
    KtxStatus ShowAt(int16_t left, int16_t bottom);
    KtxStatus Hide();
    // Mode 0 holds the widgets' drawing back, 1 lets it through and redraws
    // the window; for a shown window only.
    KtxStatus Refresh(int32_t mode);

    bool IsShown() const { return shown; }
    int16_t GetX() const { return x; }
    int16_t GetY() const { return y; }
    // The window's drawing surface, for the picture viewer: the frame's
    // graphics context over the window's pixel area, its size and its
    // 16-bit pixels in rows of the width (CWinSurface.cpp).
    int32_t GetWidth();
    int32_t GetHeight();
    GrContext* GetGC();
    uint16_t* GetPixels();

protected:
    WD* frame = nullptr;
    const WinInitInfo* info = nullptr;
    Screen* screen = nullptr;
    int16_t x = 0;              // left edge on the screen
    int16_t y = 0;              // lower edge, counted up from the bottom of the screen
    bool shown = false;
    bool created = false;
};
