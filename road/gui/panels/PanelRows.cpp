// The rows of the road menus drawn into a drawing area.
#include "road/core/lang_string.h"
#include "road/gui/panels/PanelDescriptor.h"

// Draws one row after another through AreaSteps, each with an optional bar and then its text, and
// stops at the first fatal step.
void panel_DrawRows(AreaSteps& paint, const PanelRows& rows, int32_t selected, int32_t grey)
{
    constexpr int32_t kDrawingSlot = 10;
    constexpr uint16_t kNavy = 0x0010;
    constexpr uint16_t kHighlightText = 0xFFE0;
    constexpr uint16_t kGrey = 0x8410;
    for (int32_t row = 0; row < rows.count && !paint.failed(); ++row) {
        const int32_t y = rows.firstY - row * rows.step;
        uint16_t text = kNavy;
        // The bar goes first, as it would cover the text.
        if (row == selected) {
            paint.colour(kDrawingSlot, kNavy);
            paint.rectangle(0, y, rows.width, rows.height);
            text = kHighlightText;
        }
        // Tested last, so a row both selected and grey gets grey text on the bar.
        if (row == grey) {
            text = kGrey;
        }
        paint.colour(kDrawingSlot, text);
        paint.print(2, rows.x, y, get_lang_string(rows.texts[row]));
    }
}
