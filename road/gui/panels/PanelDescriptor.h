// Putting a road panel's widget arrays into its static window descriptor.
#pragma once

#include "road/gui/panels/PanelText.h"
#include "ui/wgl_border.h"
#include "ui/win_simple.h"
#include "ui/win_textarea.h"
#include "ui/win_types.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// Sets the count and the three arrays of one widget kind.
inline void panel_Place(WinInitInfo* info, int32_t kind, int32_t count, const void* inits, Widget* widgets,
                        void* controls)
{
    const int p = win_PositionOf(kind);
    info->counts[p] = count;
    info->initArrays[p] = inits;
    info->widgetArrays[p] = widgets;
    info->controlArrays[p] = controls;
}

// A window record without border or title, filled with the background.
inline WnInit panel_Window(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    WnInit wn{};
    wn.x = x;
    wn.y = y;
    wn.width = width;
    wn.height = height;
    wn.plain[0] = 257;
    wn.usePattern = 1;
    wn.background = background;
    wn.second = background;
    return wn;
}

// A one-pixel outline in the colour, not filled.
inline RectangleInit panel_Outline(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour,
                                   uint16_t background)
{
    return RectangleInit{{x, y, width, height, WIN_RECT_DEFAULT_ATTRIB | WGL_BORDER_OUTLINE, colour, background},
                         0, {1, 1}, 0, 8, {0, 0}, 0, colour, colour, colour, colour};
}
// A map-screen panel's window record: border type 3, no title, the copied
// words (3, 257, 0), the word 0 and the eight colours from the background
// to the innermost border.
inline WnInit panel_FramedWindow(int32_t width, int32_t height, const uint16_t (&colours)[8])
{
    WnInit wn{};
    wn.width = width;
    wn.height = height;
    wn.borderType = 3;
    wn.titleFont = 3;
    wn.plain[0] = 257;
    wn.background = colours[0];
    wn.second = colours[1];
    wn.titleColor1 = colours[2];
    wn.titleColor2 = colours[3];
    wn.border4 = colours[4];
    wn.border3 = colours[5];
    wn.border2 = colours[6];
    wn.border1 = colours[7];
    return wn;
}

// The panels' colours: grey background, black, grey and white borders.
inline constexpr uint16_t kPanelColours[8] = {0xBDD7, 0x0000, 0xBDD7, 0x0000, 0x0000, 0x8410, 0xBDD7, 0xFFFF};

// A white text area with black text and the panels' border colours.
constexpr TextAreaInit panel_TextArea(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t attributes)
{
    return TextAreaInit{{x, y, width, height, attributes, 0xFFFF, 0x0000}, 0x0000, 0x8410, 0xBDD7, 0xBDD7, 0xFFFF,
                        0x0000};
}

// Empties a text area and makes white its transparent colour, as every
// panel does before printing into it.
inline KtxStatus panel_ClearText(WD* frame, int32_t area)
{
    const KtxStatus cleared = WN_TAClearAll(frame, area, &scrfull);
    if (ktx_IsFatal(cleared)) {
        return cleared;
    }
    WinTransparency white{1, 0xFFFF};
    return WN_TASetTransparency(frame, area, &white);
}

// Prints a text into a text area with the font selector at (x, y).
inline KtxStatus panel_Print(WD* frame, int32_t area, FontSpec font, int32_t x, int32_t y, const char* text)
{
    return WN_TAPrintString(frame, area, &font, x, y, text, &scrfull);
}

// An unfilled frame rectangle (border pattern 0, fill pattern 8) with its
// four border colours from the outermost.
constexpr RectangleInit panel_FrameRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                                             uint32_t attributes, uint16_t fill, const uint16_t (&borders)[4])
{
    return RectangleInit{{x, y, width, height, attributes, 0x0000, fill}, 0, {1, 1}, 0, 8, {0, 0}, 0,
                         borders[0], borders[1], borders[2], borders[3]};
}

// A run of drawing steps: each keeps its result; after a fatal one the
// later steps are not made and the fatal result stays.
struct PanelSteps {
    KtxStatus result = KTX_SUCCESS;

    bool failed() const { return ktx_IsFatal(result); }
    template <class Call>
    void step(Call call)
    {
        if (!failed()) {
            result = call();
        }
    }
};

// Drawing steps in one drawing area of a frame, on the full screen.
struct AreaSteps : PanelSteps {
    WD* frame;
    int32_t area;

    AreaSteps(WD* f, int32_t a) : frame(f), area(a) {}
    // Selector 10 is the drawing colour, 9 the background.
    void colour(int32_t slot, uint16_t c)
    {
        WinColorInput input{slot, c};
        step([&] { return WN_DASetColor(frame, area, &input, &scrfull); });
    }
    // Cleared, with the colour left undrawn by text.
    void clear(uint16_t transparent)
    {
        step([&] { return WN_DAClearAll(frame, area, &scrfull); });
        WinTransparency transparency{1, transparent};
        step([&] { return WN_DASetTransparency(frame, area, &transparency); });
    }
    void rectangle(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        WglRect rect{x, y, width, height};
        step([&] { return WN_DADrawRectangle(frame, area, &rect, &scrfull); });
    }
    void print(int32_t font, int32_t x, int32_t y, const char* text)
    {
        FontSpec selector = panel_Font(font, 1);
        step([&] { return WN_DAPrintString(frame, area, &selector, x, y, text, &scrfull); });
    }
    uint32_t done() const { return failed() ? result : 0x80000000u; }
};

// A menu's rows from the top, one a language text: the selected one on a
// dark blue bar in yellow, the grey one (-1 none) in grey, the others dark
// blue; font 2.
struct PanelRows {
    const int32_t* texts;
    int32_t count;
    int32_t x;
    int32_t firstY;
    int32_t step;
    int32_t width;
    int32_t height;
};
void panel_DrawRows(AreaSteps& paint, const PanelRows& rows, int32_t selected, int32_t grey);
