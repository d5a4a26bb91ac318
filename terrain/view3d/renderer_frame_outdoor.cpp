// The outdoor editions' rasterizer: the 240 x 320 frame gImgBuffer, each
// frame cleared to the background colour.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/view3d_edition.h"

int32_t RendererInit()
{
    if (!Tre_LibInit(0, RENDERER_WIDTH, RENDERER_HEIGHT, 4000, 5000, 12000)) {
        return RENDERER_FAILED;
    }
    RendererSetUp(gImgBuffer, gView3DEdition.rendererFieldOfView);
    return 0;
}

void RendererClearFrame() { Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH); }
