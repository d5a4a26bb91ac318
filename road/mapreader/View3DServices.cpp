// The road program's services to the 3D view.
#include "road/mapreader/View3DServices.h"

#include "platform/cfapi.h"
#include "road/core/app_threads.h"
#include "road/mapreader/ChartFiles.h"
#include "road/mapreader/mapreader_neighbours.h"
#include "ui/graphics.h"
#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int32_t kCodeRefresh3D = 423;
constexpr int32_t kIconPixels = ICON_SIDE * ICON_SIDE;
// A byte holds two pixels of 4 bits each, so a row is 8 bytes and 16 rows make ICON_BYTES.
constexpr int32_t kIconRowBytes = ICON_SIDE / 2;
constexpr uint32_t kAreaAttributes = 0x02000004u;
constexpr int32_t kColourSlotDrawing = 10;

// The RGB565 colour for each 4-bit pixel value of an icon.
constexpr uint16_t kIconPalette[16] = {0x0000, 0x8000, 0x5488, 0xF784, 0x0010, 0x8010, 0x351E, 0xBDD7,
                                       0x8410, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x39E7, 0xFFFF};

// The text renderer's drawing area, with a context of its own.
struct TextArea {
    // text_to_pixels holds this from printing until the last pixel is read back, since all callers
    // share the one buffer.
    std::mutex lock;
    // Two 16-bit pixels to a word.
    uint32_t words[TEXT_AREA_HEIGHT * TEXT_AREA_WIDTH / 2];
    GrContext context;
    Widget widget;
    DrawAreaControl control;
};

TextArea& textArea()
{
    // Never deleted, so the area stays usable for calls made while static objects are being
    // destroyed.
    static TextArea* area = new TextArea{};
    return *area;
}

KtxStatus send(TextArea& a, int32_t code, void* input = nullptr)
{
    return win_ProcessEventOnDrawArea(&a.widget, code, input, nullptr, nullptr);
}

// Attaches the area afresh and prints the text at its origin; false on a
// fatal toolkit status.
bool printText(TextArea& a, const char* text, int32_t font, uint16_t colour, uint16_t second)
{
    std::memset(a.words, 0, sizeof a.words);
    if (ktx_IsFatal(gr_InitGC(&a.context, TEXT_AREA_WIDTH, TEXT_AREA_HEIGHT, a.words))) {
        return false;
    }
    a.widget = Widget{};
    a.control = DrawAreaControl{};
    DrawAreaInit init{{0, 0, TEXT_AREA_WIDTH, TEXT_AREA_HEIGHT, kAreaAttributes, second, colour},
                      second, second, second, second, second, colour};
    // The conditions run from left to right and stop at the first fatal status, so the context is
    // attached before the first clear is sent.
    if (ktx_IsFatal(win_DrawAreaInit(&a.widget, nullptr, &a.control, &init)) ||
        ktx_IsFatal(send(a, WEV_AttachGC, &a.context)) || ktx_IsFatal(send(a, WEV_ClearAll))) {
        return false;
    }
    int32_t mode = GR_MODE_REPLACE;
    WinTransparency transparency{1, second};
    WinColorInput drawing{kColourSlotDrawing, colour};
    FontSpec fontSpec{font, 1, 1, {0, 0}, 0};
    WinPosition origin{0, 0};
    // The events go out in list order: mode, colours, font and position must be set before the
    // string is printed, so WEV_PrintString stays last.
    for (const auto& [code, input] : std::initializer_list<std::pair<int32_t, void*>>{
             {WEV_ClearAll, nullptr},
             {WEV_SetGMode, &mode},
             {WEV_SetTransparency, &transparency},
             {WEV_SetColor, &drawing},
             {WEV_SetFont, &fontSpec},
             {WEV_SetCurPos, &origin},
             {WEV_PrintString, const_cast<char*>(text)}}) {
        if (ktx_IsFatal(send(a, code, input))) {
            return false;
        }
    }
    return true;
}

} // namespace

int32_t log_3d_text(int32_t first, int32_t, int32_t, const char*) { return first; }

int32_t get_3d_pause_factor(int32_t first, float*) { return first; }

void icon_to_pixels(int32_t start, int32_t icon, uint32_t transparent, uint8_t* out, int32_t capacity,
                    int32_t* width, int32_t* height)
{
    // Width and height keep the caller's values in this case.
    if (start != 0) {
        return;
    }
    *width = ICON_SIDE;
    *height = ICON_SIDE;
    // A capacity of 200 reports width 200 / 16 = 12, with the height left at 16.
    if (capacity < kIconPixels) {
        *width = capacity / ICON_SIDE;
        return;
    }
    // An icon outside the table has no pixels to read.
    if (icon < 0 || icon >= road_IconCount() || road_IconData() == nullptr) {
        return;
    }
    const uint8_t* bytes = road_IconData() + static_cast<size_t>(icon) * ICON_BYTES;
    uint8_t* at = out;
    // The comparison is made per byte, not per pixel, so half of a pixel can be skipped. The
    // position advances in either case, which keeps later bytes in place. A transparent value
    // above 255 matches no byte, and then everything is written.
    const auto put = [&](uint8_t value) {
        if (value != transparent) {
            *at = value;
        }
        ++at;
    };
    // The table stores rows bottom up: the top row is the last one, from byte 120 of the icon.
    for (int32_t row = ICON_SIDE - 1; row >= 0; --row) {
        for (int32_t i = 0; i < kIconRowBytes; ++i) {
            const uint8_t pair = bytes[row * kIconRowBytes + i];
            // The high nibble is the left pixel of the pair.
            for (const uint8_t nibble : {static_cast<uint8_t>(pair >> 4), static_cast<uint8_t>(pair & 0x0F)}) {
                const uint16_t colour = kIconPalette[nibble];
                // Colour 0xF800 goes out as 0x00, then 0xF8; with transparent value 0 only the
                // second byte is written.
                put(static_cast<uint8_t>(colour & 0xFF));
                put(static_cast<uint8_t>(colour >> 8));
            }
        }
    }
}

int32_t icon_pixel_count(int32_t, int32_t) { return kIconPixels; }

void text_to_pixels(const char* text, int32_t font, uint16_t colour, uint16_t second, uint16_t* out,
                    int32_t capacity, int32_t* width, int32_t* height)
{
    TextArea& a = textArea();
    std::lock_guard<std::mutex> hold(a.lock);
    // When printing fails, the pixels, width and height stay as the caller left them.
    if (!printText(a, text, font, colour, second)) {
        return;
    }
    // The area holds 240 x 20 pixels: a wider text or a taller font is cut.
    int32_t w = std::min<int64_t>(int64_t{static_cast<int32_t>(std::strlen(text))} * gr_GetFontWidth(font),
                                  TEXT_AREA_WIDTH);
    const int32_t h = std::clamp(gr_GetFontHeight(font), 0, TEXT_AREA_HEIGHT);
    // The width gives way, not the height: 240 x 20 pixels with capacity 2600 become 130 x 20. A
    // negative capacity gives width 0.
    if (h > 0 && int64_t{w} * h > capacity) {
        w = std::max(capacity, 0) / h;
    }
    *width = w;
    *height = h;
    // The text stands on the area's bottom row; its top row is h rows up.
    const int32_t top = TEXT_AREA_HEIGHT - h;
    // Output rows are packed w pixels apart, not 240. A 13-pixel font is read from area rows 7 to
    // 19.
    for (int32_t row = 0; row < h; ++row) {
        for (int32_t x = 0; x < w; ++x) {
            out[row * w + x] = gf_GetPixel(&a.context, x, top + row);
        }
    }
}

int32_t text_pixel_count(const char* text, int32_t font)
{
    // This is not limited to the drawing area: 40 characters of a 7 x 13 font count 3640 pixels,
    // though text_to_pixels yields at most 240 x 13 = 3120.
    return static_cast<int32_t>(std::strlen(text)) * gr_GetFontWidth(font) * gr_GetFontHeight(font);
}

int32_t fill_signs(const VERTEX_LIST* area, NAV_SIGN* signs, int32_t* count, int32_t* more)
{
    return FillSignsFromRoadMap(area, signs, count, more);
}

// The view's sign record is the road map's sign, byte for byte.
static_assert(sizeof(NavSignRecord) == sizeof(NAV_SIGN));
// query_3d_sign_objects copies whole records with memcpy, so a field moved in just one of the two
// structs has to stop the build here.
static_assert(offsetof(NavSignRecord, east) == offsetof(NAV_SIGN, x));
static_assert(offsetof(NavSignRecord, north) == offsetof(NAV_SIGN, y));
static_assert(offsetof(NavSignRecord, icon) == offsetof(NAV_SIGN, symbol));
static_assert(offsetof(NavSignRecord, label.display) == offsetof(NAV_SIGN, label.words));
static_assert(sizeof(NavSignPoint) == sizeof(tagVERTEX));

int32_t query_3d_sign_objects(const NavSignPoint* polygon, NavSignRecord* table, int32_t capacity, int32_t* count)
{
    *count = 0;
    if (capacity <= 0) {
        return 0;
    }
    tagVERTEX corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {polygon[i].x, polygon[i].y};
    }
    const VERTEX_LIST area = {corners, 4};
    // The signs are collected here first, so a failed query leaves the caller's table untouched.
    std::vector<NAV_SIGN> signs(static_cast<size_t>(capacity));
    // Goes in as the room available and is read back as the number of signs filled in.
    int32_t written = capacity;
    int32_t more = 0;
    const int32_t r = fill_signs(&area, signs.data(), &written, &more);
    if (r != 1) {
        return r;
    }
    // Bounds the copy below to the room in both the vector and the table.
    written = std::clamp(written, 0, capacity);
    std::memcpy(table, signs.data(), sizeof(NAV_SIGN) * static_cast<size_t>(written));
    *count = written;
    return r;
}

void frame_ready(int32_t value)
{
    if (value == 0) {
        post_app_message(APP_TYPE_WINDOW49, kCodeRefresh3D);
    }
}

int16_t* get_safety_contours(int16_t contours[5])
{
    for (int i = 0; i < 5; ++i) {
        contours[i] = -1;
    }
    return contours;
}

void image_lock() { lock_image_toolkit(); }

void image_unlock() { unlock_image_toolkit(); }

// Each buffer needs maxLength + 1 bytes, because a name of exactly maxLength characters still gets
// a terminator. The result is 1 even when no file matches, and 0 only when the search pattern
// cannot be built.
int32_t list_3d_datasets(char* names[], int32_t* count, int32_t maxLength)
{
    *count = 0;
    char pattern[ROAD_PATH_CHARS];
    if (!make_data_path("*", ".dds", ROAD_CHARTS_DIR, pattern)) {
        return 0;
    }
    PcSearchRecord record{};
    for (int found = pc_gfirst(&record, pattern); found != 0 && *count < LIST_3D_DATASETS;
         found = pc_gnext(&record)) {
        // The length is bounded by the field size, so a name without a terminator is not read past
        // its field.
        const size_t n = strnlen(record.name, PC_NAME_CHARS);
        // A name that is too long is left out rather than cut, and does not use up one of the 25
        // places.
        if (static_cast<int64_t>(n) > maxLength) {
            continue;
        }
        std::memcpy(names[*count], record.name, n);
        names[*count][n] = '\0';
        ++*count;
    }
    pc_gdone(&record);
    return 1;
}
