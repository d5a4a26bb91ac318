// Drawing of the window widget: background and border, and the title band.
#include "ui/win_window.h"

#include "ui/wgl_border.h"
#include "ui/wgl_screen.h"
#include "ui/win_internal.h"

namespace {

// Draws a window's background and border, then its title band on top, and can draw the band again
// on its own. A full draw and a title change both get a drawing context from
// wgl_UpdateAndRefreshPrep, paint into it, and finish with wgl_RefreshOrMark; without a context
// they succeed and paint nothing. The two share wgl_DrawWindowTitle, which works out the band's
// place from the same border conversion as the frame, so the band stays inside the border.
constexpr uint16_t kWhite = 0xFFFF;
// The title band is the font's height plus two pixels above and below.
constexpr int32_t kTitleMargin = 4;
// Corner blocks leave the band three pixels short on the right.
constexpr int32_t kCornerBlocksCut = 3;

} // namespace

// Type 1 and unlisted values fall to the default, a square outline. Type 4 has that same outline
// style and differs only in its corners, so it alone overrides the square setting made first.
void wgl_ConvertWinBorderType(int32_t type, int32_t* style, int32_t* corners)
{
    *corners = WGL_CORNERS_SQUARE;
    switch (type) {
    case 0:
        *style = WGL_BORDER_NONE;
        break;
    case 2:
        *style = WGL_BORDER_BEVEL2_RAISED;
        break;
    case 3:
        *style = WGL_BORDER_BEVEL3;
        break;
    case 4:
        *style = WGL_BORDER_OUTLINE;
        *corners = WGL_CORNERS_ROUND_ALL;
        break;
    case 5:
        *style = WGL_BORDER_CORNERS;
        break;
    default:
        *style = WGL_BORDER_OUTLINE;
        break;
    }
}

KtxStatus wgl_DrawOnW(Widget* window, Widget*, Screen* screen)
{
    WindowControl* control = win_WindowControlOf(window);
    Prep prep{};
    wgl_UpdateAndRefreshPrep(window, nullptr, screen, &prep);
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    // Limits the frame to the window's own rectangle. The title code narrows this clip to the band
    // and widens it to the same rectangle again.
    gr_SetClipArea(prep.drawing, prep.originX, prep.originY, control->width, control->height);
    int32_t style = 0, corners = 0;
    wgl_ConvertWinBorderType(control->borderType, &style, &corners);
    const KtxStatus framed = wgl_DrawRectAreaWithBorder(
        prep.drawing, {prep.originX, prep.originY}, {control->width, control->height}, style, corners, 0, 0, 0, 0,
        control->background, {control->border1, control->border2, control->border3, control->border4});
    if (ktx_IsFatal(framed)) {
        return framed;
    }
    const KtxStatus titled =
        wgl_DrawWindowTitle(control, prep.drawing, prep.originX, prep.originY, control->width, control->height);
    if (ktx_IsFatal(titled)) {
        return titled;
    }
    return wgl_RefreshOrMark(window, &prep, screen);
}

// Expects the frame to be on the context already, because it paints only the band. The clip it
// leaves behind is the whole window given by x, y, width and height, not the clip it found.
KtxStatus wgl_DrawWindowTitle(WindowControl* control, GrContext* ctx, int32_t x, int32_t y, int32_t width,
                              int32_t height)
{
    if (control->titleMode == WIN_TITLE_NONE) {
        return KTX_SUCCESS;
    }
    const int32_t savedFont = ctx->fontIndex;
    gr_SetFontType(ctx, control->titleFont);
    const int32_t fontHeight = gr_GetFontHeight(control->titleFont);
    int32_t style = 0, corners = 0;
    wgl_ConvertWinBorderType(control->borderType, &style, &corners);
    const int32_t border = wgl_GetBorderWidth(style);
    const int32_t bandHeight = fontHeight + kTitleMargin;
    const int32_t bandX = x + border;
    // The band lies at the high-y end, just inside the border. With y 0, height 100, font height
    // 12 and border 2, the band is 16 high and starts at 100 - 16 - 2 = 82.
    const int32_t bandY = y + height - bandHeight - border;
    // The border counts on both sides: width 200 and border 2 give 196, or 193 if the style has
    // corner blocks.
    const int32_t bandWidth = width - 2 * border - (style == WGL_BORDER_CORNERS ? kCornerBlocksCut : 0);
    gr_SetClipArea(ctx, bandX, bandY, bandWidth, bandHeight);
    const int32_t savedTransparency = ctx->transparency;
    const uint16_t savedTransparent = ctx->transparentColor, savedColor = ctx->color;
    uint16_t textColor = control->titleColor2;
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    if (control->titleMode == WIN_TITLE_PLAIN) {
        gr_SetColor(ctx, control->titleColor1);
        gr_DrawRectangle(ctx, bandX, bandY, bandWidth, bandHeight);
    } else if (control->titleMode == WIN_TITLE_PATTERNED) {
        // The patterned band swaps the two colors: titleColor2 draws the pattern over a white
        // ground and titleColor1 becomes the text color, the reverse of the plain band.
        gr_SetColor(ctx, kWhite);
        gr_DrawRectangle(ctx, bandX, bandY, bandWidth, bandHeight);
        const uint8_t savedType = ctx->patternType, savedIndex = ctx->patternIndex;
        const int32_t savedStatus = ctx->patternOn;
        gr_SetPatternType(ctx, 0);
        gr_SetPatternIndex(ctx, WIN_TITLE_PATTERN);
        gr_SetPatternStatus(ctx, 1);
        gr_SetColor(ctx, control->titleColor2);
        gr_DrawRectWithPttrn(ctx, bandX, bandY, bandWidth, bandHeight);
        gr_SetPatternType(ctx, savedType);
        gr_SetPatternIndex(ctx, savedIndex);
        gr_SetPatternStatus(ctx, savedStatus);
        textColor = control->titleColor1;
    }
    KtxStatus printed = KTX_SUCCESS;
    // Other title modes get neither fill nor text, and so have no color or transparency to put
    // back.
    if (control->titleMode == WIN_TITLE_PLAIN || control->titleMode == WIN_TITLE_PATTERNED) {
        gr_SetTranspAttr(ctx, 1, savedTransparent);
        gr_SetColor(ctx, textColor);
        printed = gr_PrintCenteredLangString(ctx, bandX, bandY, bandWidth, bandHeight, control->titleText);
        gr_SetTranspAttr(ctx, savedTransparency, savedTransparent);
        gr_SetColor(ctx, savedColor);
    }
    // The print result is held until the end so that font and clip are put back even when printing
    // fails. The raster mode is not saved; it is left at replace.
    gr_SetGMode(ctx, GR_MODE_REPLACE);
    gr_SetFontType(ctx, savedFont);
    gr_SetClipArea(ctx, x, y, width, height);
    return ktx_IsFatal(printed) ? printed : KTX_SUCCESS;
}

// Stores no title itself: the control must hold the new text before the call. The frame is not
// drawn again, which works because the band never covers the border.
KtxStatus wgl_SetTitleOnW(Widget* window, Screen* screen)
{
    WindowControl* control = win_WindowControlOf(window);
    if (control->titleMode == WIN_TITLE_NONE) {
        return KTX_SUCCESS;
    }
    Prep prep{};
    wgl_UpdateAndRefreshPrep(window, nullptr, screen, &prep);
    if (!prep.drawing) {
        return KTX_SUCCESS;
    }
    const KtxStatus titled =
        wgl_DrawWindowTitle(control, prep.drawing, prep.originX, prep.originY, control->width, control->height);
    if (ktx_IsFatal(titled)) {
        return titled;
    }
    return wgl_RefreshOrMark(window, &prep, screen);
}

// The title is the only text drawn here, so a language change needs no more than the band printed
// again.
KtxStatus wgl_LangChangeOnW(Widget* window, Screen* screen) { return wgl_SetTitleOnW(window, screen); }
