// The colour slots of the menu list and the choice list.
#include "ui/win_listcolors.h"

#include "ui/win_control.h"

// Writes the colour selected by the slot number and leaves any redraw to the caller; slots 0 and 1
// go to the core's own setter, and an unknown slot changes nothing.
KtxStatus win_SetListColor(ControlCore* core, WinListColors* colors, const WinColorInput* color)
{
    switch (color->slot) {
    case 0:
    case 1:
        return win_SetTwoColors(core, color);
    case 2:
        colors->frame = color->color;
        return KTX_SUCCESS;
    case 11:
        colors->highlightBackground = color->color;
        return KTX_SUCCESS;
    case 12:
        colors->highlightText = color->color;
        return KTX_SUCCESS;
    default:
        return WIN_ERR_COLOR_SLOT;
    }
}
