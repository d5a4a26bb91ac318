// Strings: printing in order or reversed, centring, and measurement.
#include "ui/fonts.h"
#include "ui/gr_internal.h"

#include <cstring>

namespace {

// The characters of a NUL-terminated or a length-prefixed string.
struct Text {
    // Borrowed from the caller's string, not owned, and null when that string was null.
    const uint8_t* chars;
    size_t length;
};

// A null pointer becomes an empty text, so strlen never sees it; printing it then succeeds without
// output and measuring it gives 0.
Text nulText(const char* s)
{
    return s ? Text{reinterpret_cast<const uint8_t*>(s), std::strlen(s)} : Text{nullptr, 0};
}

// The first byte is the count, so the bytes 3, 'A', 'B', 'C' give three characters starting at
// 'A'. The length is at most 255, and a zero byte inside does not end the text.
Text langText(const uint8_t* s) { return s ? Text{s + 1, s[0]} : Text{nullptr, 0}; }

KtxStatus printText(GrContext* ctx, Text text)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    // Both limits are inclusive: at 180 degrees "ABC" is sent as C, B, A, while at 270 it goes out
    // in its stored order.
    const bool reversed = ctx->fontDirection == GR_FONT_UPRIGHT && ctx->printingDirection >= 90 &&
                          ctx->printingDirection <= 269;
    KtxStatus result = KTX_SUCCESS;
    for (size_t i = 0; i < text.length; ++i) {
        result = gr_PrintChar(ctx, text.chars[reversed ? text.length - 1 - i : i]);
        // Only a fatal status stops the loop. Otherwise the caller gets the status of the last
        // character, or KTX_SUCCESS for an empty text.
        if (ktx_IsFatal(result)) {
            break;
        }
    }
    return result;
}

// Adds up the first byte of each glyph and applies the zoom once at the end: widths 8 and 6 at
// zoom 2 give 28. The sum is kept in 64 bits until gr_Sat brings it to the return type.
int32_t measure(const GrContext* ctx, const GrFont* font, Text text)
{
    int64_t width = 0;
    for (size_t i = 0; i < text.length; ++i) {
        width += fnt_Glyph(font, text.chars[i])[0];
    }
    return gr_Sat(width * ctx->fontZoomX);
}

} // namespace

KtxStatus gr_PrintString(GrContext* ctx, const char* text) { return printText(ctx, nulText(text)); }

KtxStatus gr_PrintLangString(GrContext* ctx, const uint8_t* text) { return printText(ctx, langText(text)); }

// The kind decides how the untyped pointer is read, so it must match the string's real layout. An
// empty or null text measures 0, which callers can tell from the -1 of an error.
int32_t gf_GetPStrLen(const GrContext* ctx, const GrFont* font, const void* text, char kind)
{
    if (!font) {
        return -1;
    }
    switch (kind) {
    case 'S':
    case 's':
        return measure(ctx, font, nulText(static_cast<const char*>(text)));
    case 'L':
    case 'l':
        return measure(ctx, font, langText(static_cast<const uint8_t*>(text)));
    default:
        return -1;
    }
}

int32_t gr_GetPStrLen(const GrContext* ctx, const void* text, char kind)
{
    return gf_GetPStrLen(ctx, ctx->font, text, kind);
}

KtxStatus gf_LangStringPixelDim(const GrContext* ctx, const uint8_t* text, const GrFont* font, int32_t out[2])
{
    if (ctx->fontDirection != GR_FONT_UPRIGHT || ctx->printingDirection != 0) {
        return GR_ERR_DIRECTION;
    }
    const int32_t width = gf_GetPStrLen(ctx, font, text, 'L');
    // The kind is fixed to 'L' here, so a negative width can only mean a null font. Returning now
    // also keeps the cellHeight read below from dereferencing it.
    if (width < 0) {
        return GR_ERR_STRING_KIND;
    }
    out[0] = width;
    // The height does not depend on the text, so an empty string still reports a full zoomed cell.
    out[1] = gr_Sat(int64_t{ctx->fontZoomY} * font->cellHeight);
    return KTX_SUCCESS;
}

KtxStatus gr_LangStringPixelDim(const GrContext* ctx, const uint8_t* text, int32_t out[2])
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    return gf_LangStringPixelDim(ctx, text, ctx->font, out);
}

KtxStatus gr_StringPixelDim(const GrContext* ctx, const char* text, int32_t out[2])
{
    if (ctx->fontDirection != GR_FONT_UPRIGHT || ctx->printingDirection != 0) {
        return GR_ERR_DIRECTION;
    }
    const int32_t width = gf_GetPStrLen(ctx, ctx->font, text, 'S');
    // As the kind is fixed, this catches a null font before its cell height is read.
    if (width < 0) {
        return GR_ERR_STRING_KIND;
    }
    out[0] = width;
    out[1] = gr_Sat(int64_t{ctx->fontZoomY} * ctx->font->cellHeight);
    return KTX_SUCCESS;
}

KtxStatus gr_PrintCenteredLangString(GrContext* ctx, int32_t x, int32_t y, int32_t w, int32_t h,
                                     const uint8_t* text)
{
    if (ctx->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    if (ctx->fontDirection != GR_FONT_UPRIGHT || ctx->printingDirection != 0) {
        return GR_ERR_DIRECTION;
    }
    int32_t size[2] = {};
    const KtxStatus measured = gr_LangStringPixelDim(ctx, text, size);
    if (ktx_IsFatal(measured)) {
        return measured;
    }
    // Half the spare room goes on each side: a text 28 wide in a box of 100 starts 36 in. A text
    // wider than the box gets a negative offset and overhangs both sides, -4 for a box of 20. The
    // 64-bit operands keep the sums from overflowing before gr_Sat.
    gr_SetAbsPenPos(ctx, gr_Sat(x + ((int64_t{w} - size[0]) >> 1)), gr_Sat(y + ((int64_t{h} - size[1]) >> 1)));
    return gr_PrintLangString(ctx, text);
}
