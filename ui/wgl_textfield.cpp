// Drawing of the text field: its characters in cells of the font's size,
// the cursor cell filled or outlined in the cursor colours.
#include "ui/win_textfield.h"

#include "ui/wgl_screen.h"

#include <cstring>

namespace {

TextFieldControl* fieldOf(const Widget* widget) { return static_cast<TextFieldControl*>(widget->control); }

bool outlined(const TextFieldControl* field)
{
    return (field->core.attributes & WIN_TF_CURSOR_SHAPE_MASK) == WIN_TF_OUTLINE_CURSOR;
}

// Prints in the field's font with transparency on, then puts the context's
// font and transparency back.
class CellPainter {
public:
    // The font and transparency are saved in the initialiser list, before the body changes them.
    // strnlen bounds the text, so a field that is full to WIN_TF_TEXT_CHARS needs no terminator.
    CellPainter(TextFieldControl* field, GrContext* ctx, int32_t x, int32_t y)
        : field_(field), ctx_(ctx), x_(x), y_(y), font_(ctx->fontIndex), transparency_(ctx->transparency),
          cellWidth_(gr_GetFontWidth(field->font.font)), cellHeight_(gr_GetFontHeight(field->font.font)),
          shown_(static_cast<int32_t>(strnlen(field->text, WIN_TF_TEXT_CHARS)))
    {
        gr_SetFontType(ctx, field->font.font);
        gr_SetGMode(ctx, GR_MODE_REPLACE);
        gr_SetTranspAttr(ctx, 1, ctx->transparentColor);
    }
    // Runs on every way out of the painting steps, fatal ones included. Colour, pen position and
    // the replace mode are left as last set.
    ~CellPainter()
    {
        gr_SetFontType(ctx_, font_);
        gr_SetTranspAttr(ctx_, transparency_, ctx_->transparentColor);
    }
    CellPainter(const CellPainter&) = delete;
    CellPainter& operator=(const CellPainter&) = delete;

    // Character i in a colour; nothing past the end of the text.
    KtxStatus character(int32_t i, uint16_t color)
    {
        if (i < 0 || i >= shown_) {
            return KTX_SUCCESS;
        }
        gr_SetColor(ctx_, color);
        // Characters stand cellWidth_ + 3 apart, one pixel inside their cell. With a font 8 wide,
        // character 3 is printed at x_ + 35, in a cell that covers x_ + 34 to x_ + 43; the next
        // cell starts at x_ + 45.
        gr_SetAbsPenPos(ctx_, x_ + 2 + i * (cellWidth_ + 3), y_ + 2);
        return gr_PrintChar(ctx_, static_cast<uint8_t>(field_->text[i]));
    }
    // The cell of i, shaped by the offsets, in the cursor colours.
    KtxStatus cursor(int32_t i)
    {
        // The cell goes first, since a filled one covers the character. An outline leaves the
        // inside as it was. Past the end of the text the cell is still drawn, just without a
        // character.
        const WglRect r = cell(i, field_->topOffset, field_->bottomOffset);
        gr_SetColor(ctx_, field_->cursorColor);
        const KtxStatus drawn = outlined(field_) ? gr_DrawBorder(ctx_, r.x, r.y, r.width, r.height)
                                                 : gr_DrawRectangle(ctx_, r.x, r.y, r.width, r.height);
        if (ktx_IsFatal(drawn)) {
            return drawn;
        }
        return character(i, field_->cursorTextColor);
    }
    // The cell of i, shaped by the offsets, in the normal colours.
    KtxStatus plain(int32_t i)
    {
        // Uses the same offsets as cursor(), so the cleared area covers exactly what a filled or
        // outlined cursor occupied.
        const KtxStatus cleared = clear(cell(i, field_->topOffset, field_->bottomOffset));
        return ktx_IsFatal(cleared) ? cleared : character(i, field_->core.color2);
    }
    // Inside an outline: the character's own cell cleared.
    KtxStatus clearInside(int32_t i) { return clear(cell(i, 0, 0)); }
    KtxStatus whole()
    {
        const KtxStatus cleared = clear({x_, y_, field_->core.width, field_->core.height});
        if (ktx_IsFatal(cleared)) {
            return cleared;
        }
        // Stops at the end of the text or at the field's length, whichever comes first. The cursor
        // colours are used only while the field is selected.
        for (int32_t i = 0; i < shown_ && i < field_->length; ++i) {
            const KtxStatus drawn =
                i == field_->cursor && field_->selected == 1 ? cursor(i) : character(i, field_->core.color2);
            if (ktx_IsFatal(drawn)) {
                return drawn;
            }
        }
        return KTX_SUCCESS;
    }

private:
    WglRect cell(int32_t i, int32_t top, int32_t bottom) const
    {
        // The offsets move the two edges independently: bottom shifts the start, and subtracting
        // it from the height keeps the far edge in place. With a height of 16, top 2 and bottom
        // -3, the cell starts at y_ - 2 and is 23 high.
        return {x_ + 1 + i * (cellWidth_ + 3), y_ + 1 + bottom, cellWidth_ + 2, cellHeight_ + top - bottom + 2};
    }
    KtxStatus clear(const WglRect& r)
    {
        gr_SetColor(ctx_, field_->core.color1);
        return gr_DrawRectangle(ctx_, r.x, r.y, r.width, r.height);
    }

    TextFieldControl* field_;
    GrContext* ctx_;
    int32_t x_;
    int32_t y_;
    int32_t font_;
    int32_t transparency_;
    int32_t cellWidth_;
    int32_t cellHeight_;
    int32_t shown_;
};

template <typename Paint>
KtxStatus paint(Widget* widget, Widget* parent, Screen* screen, Paint steps)
{
    TextFieldControl* field = fieldOf(widget);
    return wgl_DrawPrepared(widget, parent, screen, [&](GrContext* ctx, int32_t x, int32_t y) {
        // The painter lives only inside the drawing callback, so the context's font and
        // transparency are back before wgl_DrawPrepared refreshes or marks the widget.
        CellPainter painter(field, ctx, x, y);
        return steps(painter);
    });
}

} // namespace

KtxStatus wgl_DrawOnTF(Widget* widget, Widget* parent, Screen* screen)
{
    TextFieldControl* field = fieldOf(widget);
    // Records where the cursor is being drawn, so that wgl_MoveCursorOnTF knows which cell to
    // restore later.
    field->drawnCursor = field->cursor;
    return paint(widget, parent, screen, [](CellPainter& p) { return p.whole(); });
}

KtxStatus wgl_MoveCursorOnTF(Widget* widget, Widget* parent, Screen* screen)
{
    TextFieldControl* field = fieldOf(widget);
    // Both positions are read before drawnCursor is overwritten; otherwise the old cell would be
    // lost and the cursor would stay painted there.
    const int32_t from = field->drawnCursor, to = field->cursor;
    field->drawnCursor = to;
    return paint(widget, parent, screen, [&](CellPainter& p) {
        // The old cell is restored first. If both positions are the same, the cell therefore still
        // ends up showing the cursor.
        const KtxStatus old = p.plain(from);
        return ktx_IsFatal(old) ? old : p.cursor(to);
    });
}

KtxStatus wgl_ChangeCharOnTF(Widget* widget, Widget* parent, Screen* screen)
{
    TextFieldControl* field = fieldOf(widget);
    const int32_t at = field->cursor;
    return paint(widget, parent, screen, [&](CellPainter& p) {
        // A filled cursor paints over the previous character by itself, but an outline doesn't
        // touch the inside. Without this clearing the new character would be printed on top of the
        // old one.
        if (outlined(field)) {
            const KtxStatus cleared = p.clearInside(at);
            if (ktx_IsFatal(cleared)) {
                return cleared;
            }
        }
        return p.cursor(at);
    });
}

KtxStatus wgl_SelectOnTF(Widget* widget, Widget* parent, Screen* screen)
{
    TextFieldControl* field = fieldOf(widget);
    const int32_t at = field->cursor;
    // Selecting paints the cursor cell in the cursor colours and deselecting returns it to the
    // normal ones; the other cells aren't touched.
    return paint(widget, parent, screen,
                 [&](CellPainter& p) { return field->selected == 1 ? p.cursor(at) : p.plain(at); });
}
