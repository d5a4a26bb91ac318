/*
 * Draws one billboard with its own texture, then puts back the texture that was set before the
 * call.
 */
#include "terrain/view3d/billboard.h"

#include "terrain/tre/tre_lib.h"

void BillBoardDraw(const BillBoard* billboard)
{
    TreTexture* const previous = Tre_GetTexture();
    Tre_SetTexture(billboard->texture);
    Tre_DrawBillBoardWithTrasp(billboard->x, billboard->y, billboard->z, billboard->key, billboard->offsetX,
                               billboard->offsetY);
    Tre_SetTexture(previous);
}
