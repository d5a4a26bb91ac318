// The key map's strip.
#include "tools/simwindow/strip.h"

#include "ui/fonts.h"
#include "ui/graphics.h"

#include <algorithm>
#include <vector>

namespace {

// Draws the key map's text into an image as wide as asked and as high as the wrapped lines need.
// The order matters: the zoomed font cell gives the columns, wrapped() gives the lines, and their
// count gives the height of the surface that is then drawn on.
constexpr uint16_t kBackground = 0x2104;
constexpr uint16_t kText = 0xFFE0;  // yellow
constexpr int kMargin = 4;
constexpr int kFontSlot = 0;

// The text in lines of at most `columns` characters, broken after commas.
std::vector<std::string> wrapped(const std::string& text, size_t columns)
{
    std::vector<std::string> lines;
    std::string line;
    size_t from = 0;
    while (from < text.size()) {
        size_t comma = text.find(", ", from);
        // The comma stays with its part and the blank after it is dropped, to be put back only
        // when parts join on a line.
        const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma + 1 - from);
        from = comma == std::string::npos ? text.size() : comma + 2;
        // With 8 columns, "AA, BB, CC" gives "AA, BB," (3 + 1 + 3 = 7) and then "CC". A part
        // longer than a line is not cut but gets a line of its own.
        if (!line.empty() && line.size() + 1 + part.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + part;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

Rgb565Image simwindow_Strip(const std::string& text, int width, int zoom)
{
    GrFont font{};
    fnt_INIT_Quillarex07x13(&font);
    gr_AddFont(&font, kFontSlot);
    const int advance = font.cellWidth * zoom, lineHeight = (font.cellHeight + 3) * zoom;
    const std::vector<std::string> lines =
        wrapped(text, static_cast<size_t>(std::max(1, (width - 2 * kMargin) / advance)));
    const int height = static_cast<int>(lines.size()) * lineHeight + 2 * kMargin;
    // Two 16-bit pixels share a word, so an odd width rounds up: 5 pixels take 3 words a row.
    std::vector<uint32_t> pixels(static_cast<size_t>(height) * ((width + 1) / 2), 0);
    GrContext ctx{};
    gr_InitGC(&ctx, width, height, pixels.data());
    gr_SetColor(&ctx, kBackground);
    gr_DrawRectangle(&ctx, 0, 0, width, height);
    gr_SetFontType(&ctx, kFontSlot);
    gr_SetFontZoom(&ctx, zoom, zoom);
    gr_SetTranspAttr(&ctx, 1, 0xFFFF);
    gr_SetColor(&ctx, kText);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The pen stands on a glyph's bottom row; rows count from the bottom.
        gr_SetAbsPenPos(&ctx, kMargin, height - 1 - kMargin - static_cast<int>(i + 1) * lineHeight + 3 * zoom);
        gr_PrintString(&ctx, lines[i].c_str());
    }
    return scr_SurfaceImage(&ctx);
}
