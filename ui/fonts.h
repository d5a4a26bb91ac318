// The program's bitmap fonts.
//
// A glyph body starts with one little-endian 32-bit offset per code from the
// first to the last code, counted from the start of the body; codes without
// a design share the blank glyph that follows the table. A glyph is one byte
// of width w and then cell-height rows of ceil(min(w, cell width) / 8) bytes,
// bottom row first, leftmost pixel in bit 0 of a row's first byte.
#pragma once

#include <cstdint>

constexpr int GR_FONT_NAME_SIZE = 20;

struct GrFont {
    char name[GR_FONT_NAME_SIZE];
    const uint8_t* body;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t bytesPerGlyph;      // 1 + cell height x bytes per row
    int32_t bytesPerRow;        // ceil(cell width / 8)
    uint8_t firstCode;
    uint8_t lastCode;
    uint8_t spare[2];
    int32_t descender;
};

// Each fills a font record: 0, or 1 for a null record.
int fnt_INIT_Quillarex03x05(GrFont* font);
int fnt_INIT_Quillarex06x09(GrFont* font);
int fnt_INIT_Quillarex06x11(GrFont* font);
int fnt_INIT_Quillarex07x13(GrFont* font);
int fnt_INIT_Quillarex09x15(GrFont* font);
int fnt_INIT_Quillarex11x18(GrFont* font);
int fnt_INIT_Quillarex18x31(GrFont* font);
int fnt_INIT_Quillarex19x25(GrFont* font);
int fnt_INIT_Quillarex12x21_OldEy(GrFont* font);
int fnt_INIT_Quillarex12x17_OldEy(GrFont* font);
int fnt_INIT_Quillarex18x29_OldEy(GrFont* font);
int fnt_INIT_Quillarex06x11_gr(GrFont* font);
int fnt_INIT_Quillarex07x13_gr(GrFont* font);
int fnt_INIT_Quillarex09x15_gr(GrFont* font);
int fnt_INIT_Quillarex11x18_gr(GrFont* font);

// Fills a record from a font's constants (used by the generated fonts).
int fnt_Fill(GrFont* font, const char* name, const uint8_t* body, int32_t cellWidth, int32_t cellHeight,
             uint8_t firstCode, uint8_t lastCode, int32_t descender);

// The glyph record of a code: the code's own glyph, or the blank glyph for a
// code outside the font's range.
const uint8_t* fnt_Glyph(const GrFont* font, uint8_t code);
