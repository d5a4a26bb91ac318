// Shows one picture file in a road window: the whole picture fitted into
// the window (state 1), or at full size from the centre, scrolled by 10
// pixels a step (state 2). Every drawing reads the file again through the
// image toolkit, under the image toolkit mutex.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/gui/CWin.h"
#include "terrain/image/iit.h"

#include <cstdint>

class CPictureView {
public:
    explicit CPictureView(CWin* window);

    // 0 before the first Open.
    int32_t GetState() const { return state; }
    // The toolkit's negative error (the state unchanged), -1 when the
    // layout fails, else the result of the first drawing.
    int32_t Open(MYSTRING& path);
    // Zoomed only: -1 at the edge (or without room to scroll), else the
    // drawing's result; 0 in any other state.
    int32_t ScrollLeft();
    int32_t ScrollRight();
    int32_t ScrollUp();
    int32_t ScrollDown();
    // 0 when not in state 1 (ZoomIn) or 2 (ZoomOut); -1 when the layout
    // fails; else the drawing's result.
    int32_t ZoomIn();
    int32_t ZoomOut();
    KtxStatus Layout();
    int32_t Draw();

    int32_t GetXOffset() const { return xOffset; }
    int32_t GetYOffset() const { return yOffset; }
    int32_t GetShownWidth() const { return shownWidth; }
    int32_t GetShownHeight() const { return shownHeight; }

private:
    // Moves the offset by step within 0 .. limit; -1 when it cannot move.
    int32_t Scroll(int32_t* offset, int32_t step, int32_t limit);
    int32_t Zoom(int32_t from, int32_t to);
    int32_t XLimit();
    int32_t YLimit();

    CWin* window;
    MYSTRING path;
    int32_t state = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    iitImageInfo info{};
};
