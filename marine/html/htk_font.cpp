// The toolkit's fonts: one graphics font and zoom per level and style.
#include "marine/html/htk_internal.h"

#include "ui/graphics.h"

#include <algorithm>

// Keeps one table of fonts, indexed by level and style, that the layout and the drawing both
// consult through an element's flag word. Character sizes are computed when an entry is stored, so
// measuring text is a lookup and a multiplication. The toolkit's start-up fills the whole table
// with font 0 at zoom 1, so callers add their own fonts after it. The table and the wrap type are
// global and shared by all pages.
HtkFontDetail font_details[HTK_FONT_LEVELS][HTK_FONT_STYLES];
int32_t wrap_type = HTK_WRAP_NONE;

namespace {

constexpr uint32_t kZoomOne = 0x0101;   // 1 x 1

HtkFontDetail detailOf(const HtkFontInfo& info)
{
    // A font of 8 x 16 with zoom 0x0201 has factors 1 across and 2 down, giving characters of 8 x
    // 32.
    const int32_t zx = static_cast<int32_t>(info.zoom & 0xFF), zy = static_cast<int32_t>((info.zoom >> 8) & 0xFF);
    return {info.font, info.zoom, info.spare, gr_GetFontWidth(info.font) * zx, gr_GetFontHeight(info.font) * zy};
}

bool validEntry(int32_t level, int32_t style)
{
    return level >= 0 && level < HTK_FONT_LEVELS && style >= 0 && style < HTK_FONT_STYLES;
}

// Bold adds 1 and italic adds 2, so the columns are 0 plain, 1 bold, 2 italic and 3 both.
int32_t styleOf(uint32_t flags) { return (ht_isFontBold(flags) ? 1 : 0) | (ht_isFontItalic(flags) ? 2 : 0); }

} // namespace

KtxStatus htk_initToolKit(int32_t type)
{
    // Checked before anything is changed, so a refused type leaves the fonts and the wrap type as
    // they were.
    if (type != HTK_WRAP_NONE && type != HTK_WRAP_ALL) {
        return HTK_ERR_ARGUMENT;
    }
    ht_initHTML();
    for (auto& level : font_details) {
        for (HtkFontDetail& entry : level) {
            entry = detailOf({0, kZoomOne, 0});
        }
    }
    wrap_type = type;
    return KTX_SUCCESS;
}

KtxStatus htk_AddFontInfo(const HtkFontInfo* font, int32_t level, int32_t style)
{
    if (font == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (!validEntry(level, style)) {
        return HTK_ERR_ARGUMENT;
    }
    // Laid-out items keep their old widths while drawing looks the font up again, so a page has to
    // be laid out anew after a change here.
    font_details[level][style] = detailOf(*font);
    return KTX_SUCCESS;
}

KtxStatus htk_getFont(HtkFontInfo* out, int32_t level, int32_t style)
{
    if (out == nullptr) {
        return HTK_ERR_POINTER;
    }
    if (!validEntry(level, style)) {
        return HTK_ERR_ARGUMENT;
    }
    const HtkFontDetail& d = font_details[level][style];
    *out = {d.font, d.zoom, d.spare};
    return KTX_SUCCESS;
}

HtkCharSize htk_charSize(uint32_t flags)
{
    // Levels in the flag word count from 1 and rows from 0. The pointer leads into the shared
    // table, so it shows later changes to the entry.
    const HtkFontDetail* d = &font_details[ht_getFontLevel(flags) - 1][styleOf(flags)];
    // A font the graphics library does not have (or a zoom of 0) still
    // advances: no layout divides by 0.
    return {d, std::max(d->charWidth, 1), std::max(d->charHeight, 1)};
}

KtxStatus htk_getFontWidth(uint32_t flags, int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr) {
        return HTK_ERR_POINTER;
    }
    // Reads the stored sizes rather than the raised ones, so an entry of size 0 is reported as 0
    // here although the layout advances by 1.
    const HtkFontDetail& d = *htk_charSize(flags).font;
    *width = d.charWidth;
    *height = d.charHeight;
    return KTX_SUCCESS;
}

KtxStatus htk_getNormalTextDim(uint32_t flags, const HtmlDocument* doc, HtkSize* out)
{
    if (doc == nullptr || out == nullptr) {
        return HTK_ERR_POINTER;
    }
    const HtkFontDetail& d = *htk_charSize(flags).font;
    // The product is formed in 64 bits and capped at INT32_MAX; a very long text reports that
    // width instead of a negative one.
    const int64_t width = int64_t{ht_getCurrentElementTextLen(doc)} * d.charWidth;
    *out = {static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX)), d.charHeight};
    return KTX_SUCCESS;
}

KtxStatus htk_releaseToolKit(HtmlDocument* doc)
{
    if (doc != nullptr) {
        ht_resetHTContext(doc);
    }
    ht_deleteHTML();
    return KTX_SUCCESS;
}
