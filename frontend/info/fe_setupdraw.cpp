// What the setup windows draw with: text in a draw area, filled boxes,
// language texts; and the setup main window's current row.
#include "frontend/info/fe_setup_internal.h"

#include "ui/cl_lang.h"

#include <cstring>

// Draws text and boxes for the setup windows and holds the main window's current row, which is
// FE_SETUP_ROW_NONE while no row has the focus. fillBox and print both set the area's colour
// through ink() before they draw, so a caller need not care which colour an earlier call left.
// langText supplies the terminated strings that print takes.
int32_t fe_setup::iglCurrSetupMenuItem = FE_SETUP_ROW_NONE;

using namespace fe_setup;

int32_t fe_GetCurrSetupMenuItem() { return iglCurrSetupMenuItem; }

KtxStatus fe_setup::ink(WD* frame, int32_t area, uint16_t colour)
{
    WinColorInput input{kInkSlot, colour};
    return WN_DASetColor(frame, area, &input, &scrfull);
}

KtxStatus fe_setup::fillBox(WD* frame, int32_t area, int32_t x, int32_t y, int32_t width, int32_t height,
                            uint16_t colour)
{
    WglRect box{x, y, width, height};
    return fe_Chain([=] { return ink(frame, area, colour); },
                    [&] { return WN_DADrawRectangle(frame, area, &box, &scrfull); });
}

KtxStatus fe_setup::print(WD* frame, int32_t area, int32_t font, int32_t x, int32_t y, const char* text,
                          uint16_t colour)
{
    FontSpec face{font, 1, 1, {0, 0}, 0};
    WinTransparency transparent{1, 0};
    return fe_Chain([=] { return ink(frame, area, colour); },
                    [&] { return WN_DASetTransparency(frame, area, &transparent); },
                    [&] { return WN_DAPrintString(frame, area, &face, x, y, text, &scrfull); });
}

void fe_setup::langText(int32_t code, char* out, int32_t size)
{
    // Set first, so that a code without a text yields an empty string.
    out[0] = '\0';
    const uint8_t* counted = cl_GetLangString(code);
    if (counted && size > 0) {
        // The first byte is the length. With a size of 64, a text of 70 bytes is cut to 63 and the
        // last byte is left for the terminator.
        const int32_t length = counted[0] < size ? counted[0] : size - 1;
        std::memcpy(out, counted + 1, static_cast<size_t>(length));
        out[length] = '\0';
    }
}
