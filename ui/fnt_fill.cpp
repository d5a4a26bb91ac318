// Font record filling and glyph lookup.
#include "ui/fonts.h"

#include <cstring>

// Fills font records from constants and finds glyphs through the offset table at the start of the
// font body. The record keeps the body pointer, so those bytes must outlive it.
int fnt_Fill(GrFont* font, const char* name, const uint8_t* body, int32_t cellWidth, int32_t cellHeight,
             uint8_t firstCode, uint8_t lastCode, int32_t descender)
{
    if (!font) {
        return 1;
    }
    std::memset(font->name, 0, sizeof font->name);
    std::strncpy(font->name, name, GR_FONT_NAME_SIZE - 1);
    font->body = body;
    font->cellWidth = cellWidth;
    font->cellHeight = cellHeight;
    font->bytesPerRow = (cellWidth + 7) / 8;
    font->bytesPerGlyph = 1 + cellHeight * font->bytesPerRow;
    font->firstCode = firstCode;
    font->lastCode = lastCode;
    font->spare[0] = font->spare[1] = 0;
    font->descender = descender;
    return 0;
}

static uint32_t offsetAt(const uint8_t* body, unsigned entry)
{
    const uint8_t* p = body + entry * 4u;
    // Joining single bytes makes the read independent of the machine's byte order and of the
    // table's alignment.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

const uint8_t* fnt_Glyph(const GrFont* font, uint8_t code)
{
    const unsigned entries = static_cast<unsigned>(static_cast<uint8_t>(font->lastCode - font->firstCode)) + 1;
    // The 8-bit difference wraps for codes below the first: with firstCode 32, code 10 gives 234,
    // which a 96-entry table rejects like a code too high.
    const unsigned entry = static_cast<uint8_t>(code - font->firstCode);
    // Codes beyond a narrow range print the blank glyph right after the table.
    if (entry >= entries) {
        return font->body + entries * 4u;
    }
    return font->body + offsetAt(font->body, entry);
}
