// The signs' textures: chart icons copied from the icon tables, and texts
// printed in the font window and read back from its pixels.
#include "platform/handle_error.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/v3d_icons.h"
#include "terrain/view3d/view3d_edition.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Fills a billboard's texture either by copying a chart icon out of a table of 16-bit pixels or by
// printing a text into a small window and copying the pixels back. Both ways write into the pixel
// buffer the texture already points to, limit what they write to its room, and then set the width,
// height and mask. The texts share one window and one pixel buffer, so each print wipes the one
// before, and its pixels have to be copied out before the next. Create3DFontWindow has to succeed
// before the first TextureFromString.
uint32_t gFontDABuffer[FONT_WINDOW_WIDTH * FONT_WINDOW_HEIGHT / 2];
WD g3DFontWinWD;

namespace {

constexpr int32_t kColourSlotDrawing = 10;  // the drawing area's text colour
constexpr uint16_t kClear = 0x0000;

// The icon tables by letter: size and count.
struct IconTable {
    char letter;
    const uint16_t* pixels;
    int32_t width;
    int32_t height;
    int32_t count;
};
constexpr IconTable kIconTables[] = {
    {'5', Icon_Table_Navaids16, 32, 28, 179},  {'7', Icon_Table_Point16, 29, 33, 54},
    {'9', Icon_Table_Lights16, 18, 18, 14},    {'<', Icon_Table_SMNavaids16, 24, 15, 156},
    {'@', Icon_Table_Small_Lights16, 21, 33, 12}, {'A', Icon_Table_New_Lights16, 22, 37, 6},
    {'B', Icon_Table_Bp16, 21, 21, 3},          {'F', Icon_Table_Lvx16, 15, 15, 11},
};

const IconTable* TableOf(int32_t letter)
{
    // The range test comes first because strchr would find the terminator for 0, and would convert
    // a larger value to a char that could match a real letter. A letter the edition does not list
    // is refused even when kIconTables has it.
    if (letter <= 0 || letter > 127 || !std::strchr(gNavSignsEdition.iconTables, letter)) {
        return nullptr;
    }
    for (const IconTable& t : kIconTables) {
        if (t.letter == letter) {
            return &t;
        }
    }
    return nullptr;
}

// The font window: one drawing area over the whole window.
const WnInit kFontWn = {0, 0, FONT_WINDOW_WIDTH, FONT_WINDOW_HEIGHT, 0, 0, 0, 0, {0, 0}, 0,
                        kClear, kClear, kClear, kClear, kClear, kClear, kClear, kClear};
const DrawAreaInit kFontDAi[1] = {
    {{0, 0, FONT_WINDOW_WIDTH, FONT_WINDOW_HEIGHT, WIN_ATTR_NO_PATTERN, kClear, 0xFFFF},
     kClear, kClear, kClear, kClear, kClear, 0xFFFF}};
Widget fontDAWidgets[1];
DrawAreaControl fontDAControls[1];
bool fontWindowCreated = false;

WinInitInfo FontWinInfo()
{
    WinInitInfo info{};
    info.pixelArea = gFontDABuffer;
    info.windowInit = &kFontWn;
    // The info's arrays are indexed by widget kind, so the drawing area goes into the slot the
    // toolkit names. The other kinds keep the zero counts and null arrays of the empty
    // initialiser.
    const int p = win_PositionOf(WK_DRAW_AREA);
    info.counts[p] = 1;
    info.initArrays[p] = kFontDAi;
    info.widgetArrays[p] = fontDAWidgets;
    info.controlArrays[p] = fontDAControls;
    return info;
}

// A toolkit result: a fatal one halts in Handle_Error.
bool Failed(KtxStatus* result, KtxStatus status)
{
    *result = Handle_Error(status);
    return ktx_IsFatal(*result);
}

uint16_t FontPixel(int32_t x, int32_t row)
{
    // Each 32-bit word holds two pixels, the even x in its low half. Pixel x 3 of row 1 is number
    // 243, so it is the high half of word 121. Testing x alone is enough because a row has an even
    // 240 pixels.
    const uint32_t word = gFontDABuffer[(row * FONT_WINDOW_WIDTH + x) / 2];
    return static_cast<uint16_t>((x & 1) ? word >> 16 : word & 0xFFFF);
}

} // namespace

const WinInitInfo g3DFontWinInfo = FontWinInfo();

KtxStatus Create3DFontWindow()
{
    if (fontWindowCreated) {
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    if (Failed(&result, WN_WinCreate(&g3DFontWinWD, &g3DFontWinInfo)) ||
        Failed(&result, WN_DASetGMode(&g3DFontWinWD, 0, GR_MODE_REPLACE, nullptr))) {
        return result;
    }
    fontWindowCreated = true;
    return result;
}

int32_t TextureFromNavTable(int32_t letter, int32_t index, BillBoard* billboard)
{
    const IconTable* table = TableOf(letter);
    if (!table) {
        std::printf("Requesting image from a not converted table %d (Read2D error?)\n", letter);
        return NAV_SIGNS_NO_ICON;
    }
    const int32_t pixels = table->width * table->height;
    const int32_t room = std::min(gNavSignsEdition.textureBytes / 2, NAV_SIGN_TEXTURE_PIXELS);
    // Checked before any pointer is formed or pixel copied, so a refused icon leaves the texture
    // as it was. An icon too large for the room is refused whole, not cropped.
    if (index < 0 || index >= table->count || pixels > room) {
        return NAV_SIGNS_NO_ICON;
    }
    TreTexture* texture = billboard->texture;
    // The tables hold their rows from the bottom: the texture's from the top.
    const uint16_t* icon = table->pixels + static_cast<size_t>(index) * pixels;
    for (int32_t row = 0; row < table->height; ++row) {
        std::memcpy(texture->pixels + row * table->width, icon + (table->height - 1 - row) * table->width,
                    sizeof(uint16_t) * table->width);
    }
    texture->width = table->width;
    texture->height = table->height;
    texture->mask = nullptr;
    // Half the icon's size, rounded down: a 32 x 28 icon gets 16 and -14, a 15 x 15 one 7 and -7.
    billboard->offsetX = table->width / 2;
    billboard->offsetY = -(table->height / 2);
    return 0;
}

KtxStatus TextureFromString(const char* text, TreTexture* texture, uint16_t colour, int32_t opaque,
                            int32_t capacity)
{
    const NavSignsEdition& e = gNavSignsEdition;
    KtxStatus result = KTX_SUCCESS;
    WinTransparency transparency = {opaque == 0 ? 1 : 0, kClear};
    WinColorInput drawing = {kColourSlotDrawing, colour};
    FontSpec font = {e.labelFont, 1, 1, {0, 0}, 0};
    // The order matters: the old text is cleared first, and mode, transparency and colour are set
    // before the print that uses them. The first fatal result skips the remaining calls and
    // returns with the texture untouched. Otherwise the result is that of the print.
    if (Failed(&result, WN_DAClearAll(&g3DFontWinWD, 0, nullptr)) ||
        Failed(&result, WN_DASetGMode(&g3DFontWinWD, 0, GR_MODE_REPLACE, nullptr)) ||
        Failed(&result, WN_DASetTransparency(&g3DFontWinWD, 0, &transparency)) ||
        Failed(&result, WN_DASetColor(&g3DFontWinWD, 0, &drawing, nullptr)) ||
        Failed(&result, WN_DAPrintString(&g3DFontWinWD, 0, &font, 0, 0, text, nullptr))) {
        return result;
    }
    // The text stands on the window's lowest row (printed at y 0, counted
    // from the bottom): its top is the buffer row 20 - height.
    const int64_t wide = int64_t{static_cast<int32_t>(std::strlen(text))} * e.labelCharWidth;
    // An estimate from the character count, not a measured width; the 64-bit product keeps a long
    // text from overflowing before the limits apply.
    int32_t width = static_cast<int32_t>(std::min<int64_t>({wide, e.labelMaxWidth, FONT_WINDOW_WIDTH}));
    const int32_t height = std::clamp(e.labelHeight, 0, FONT_WINDOW_HEIGHT);
    if (height > 0 && int64_t{width} * height > capacity) {
        // Drops columns on the right instead of rows, so the letters keep their full height. With
        // 2600 pixels of room and a height of 20, at most 130 columns remain.
        width = std::max(capacity, 0) / height;
    }
    const int32_t top = FONT_WINDOW_HEIGHT - height;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t x = 0; x < width; ++x) {
            // The rows are packed at the cut width, not at the window's 240, so the index must use
            // the same width that is stored in the texture below.
            texture->pixels[row * width + x] = FontPixel(x, top + row);
        }
    }
    texture->width = width;
    texture->height = height;
    texture->mask = nullptr;
    return result;
}
