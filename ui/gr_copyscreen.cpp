// Copying a rectangle between surfaces with a raster mode, or onto the
// screen through the platform's fast copy.
#include "ui/gr_internal.h"

#include "platform/sys_display.h"

namespace {

// Copies a rectangle from a memory surface to another one, or to the screen through the fast copy.
// gr_CopyScreen trims the rectangle against both clip boxes at once and changes y-up coordinates
// into buffer rows. For memory targets copyRows picks an order that survives overlap, and
// copyChunk moves up to this many pixels at a time, two to a word. The destination's raster mode
// applies on the memory path.
constexpr int32_t kChunkPixels = 1024;

// Lower-left corner and size of a copy, y up.
struct Area {
    int64_t x;
    int64_t y;
    int64_t w;
    int64_t h;
};

// Public y range of the clip box.
int64_t clipLowY(const GrContext* c) { return int64_t{c->height} - 1 - c->clipBottom; }
// Rows count down and y counts up, so the top clip row gives the highest y: height 100 and clipTop
// 10 give 89.
int64_t clipHighY(const GrContext* c) { return int64_t{c->height} - 1 - c->clipTop; }

uint16_t pixelOf(const uint32_t* row, int64_t x) { return static_cast<uint16_t>(row[x >> 1] >> ((x & 1) << 4)); }

// Copies n pixels of one row: source columns sc.., destination columns dc..
void copyChunk(const uint32_t* src, uint32_t* dst, int64_t sc, int64_t dc, int64_t n, uint8_t mode)
{
    // The chunk is read in full before any of it is written, so overlap inside it does no harm.
    // The extra word is for an odd start: 1024 pixels from column 1 touch 513 words.
    uint32_t temp[kChunkPixels / 2 + 1];
    const int64_t first = dc >> 1, last = (dc + n - 1) >> 1;
    const int64_t off = sc - dc;
    for (int64_t q = first; q <= last; ++q) {
        // Tells which halves of the word belong to the copy. Columns 3 to 6 use the high half of
        // word 1, all of word 2 and the low half of word 3.
        const bool low = 2 * q >= dc, high = 2 * q + 1 <= dc + n - 1;
        uint32_t value = 0;
        if (low && high) {
            if ((off & 1) == 0) {
                value = src[q + off / 2];
            } else {
                const int64_t a = (2 * q + off) >> 1;
                // Source and destination differ in parity, so a word is joined from two
                // neighbours. For q 2 and off 1, column 5 comes from the high half of word 2 and
                // column 6 from the low half of word 3.
                value = (src[a] >> 16) | (src[a + 1] << 16);
            }
        } else {
            // Only the wanted pixel is read, so the source is not read beyond its span.
            value = low ? pixelOf(src, 2 * q + off) : uint32_t{pixelOf(src, 2 * q + 1 + off)} << 16;
        }
        temp[q - first] = value;
    }
    for (int64_t q = first; q <= last; ++q) {
        const bool low = 2 * q >= dc, high = 2 * q + 1 <= dc + n - 1;
        // The mask protects the neighbouring pixel that shares an edge word.
        const uint32_t mask = (low ? 0x0000FFFFu : 0) | (high ? 0xFFFF0000u : 0);
        gr_Combine(dst + q, temp[q - first], mask, mode);
    }
}

void copyRows(const GrContext* source, int64_t sx, int64_t sTop, GrContext* destination, int64_t dx, int64_t dTop,
              int64_t w, int64_t h)
{
    const bool same = source->pixels == destination->pixels;
    // When the target lies lower on the same surface, going from the last row up reads rows before
    // they are overwritten. A shift to the right within the same rows needs the chunks from right
    // to left for the same reason.
    const bool upwards = same && dTop > sTop;
    const bool leftwards = same && dTop == sTop && dx > sx;
    const int64_t chunks = (w + kChunkPixels - 1) / kChunkPixels;
    for (int64_t k = 0; k < h; ++k) {
        const int64_t i = upwards ? h - 1 - k : k;
        const uint32_t* src = source->pixels + (sTop + i) * source->wordsPerRow;
        uint32_t* dst = destination->pixels + (dTop + i) * destination->wordsPerRow;
        for (int64_t c = 0; c < chunks; ++c) {
            const int64_t chunk = leftwards ? chunks - 1 - c : c;
            const int64_t start = chunk * kChunkPixels;
            // The last chunk may be short: 2500 pixels split into 1024, 1024 and 452.
            const int64_t n = std::min<int64_t>(kChunkPixels, w - start);
            copyChunk(src, dst, sx + start, dx + start, n, destination->rasterMode);
        }
    }
}

} // namespace

KtxStatus gr_CopyScreen(const GrContext* source, int32_t x, int32_t y, int32_t w, int32_t h,
                        GrContext* destination, int32_t dx, int32_t dy)
{
    if (source->videoMode) {
        return GR_ERR_VIDEO_MODE;
    }
    if (w == 0 || h == 0) {
        return GR_WARN_CLIPPED;
    }
    // A negative size runs towards smaller coordinates.
    const int64_t width = std::llabs(int64_t{w}), height = std::llabs(int64_t{h});
    // For x 10 and w -3 the area starts at 8 and covers 8 to 10, so the given corner is included.
    Area from = {w > 0 ? x : int64_t{x} + w + 1, h > 0 ? y : int64_t{y} + h + 1, width, height};
    Area to = {w > 0 ? dx : int64_t{dx} + w + 1, h > 0 ? dy : int64_t{dy} + h + 1, width, height};
    int64_t destRight = destination->clipRight;
    const int64_t destHigh = clipHighY(destination);
    if (destination->videoMode && Smartcpy_Screen()) {
        // Stay inside the mapped screen as well.
        destRight = std::min<int64_t>(destRight, int64_t{Smartcpy_Width()} - 1);
    }
    // Each side loses the larger of what the two clip boxes demand, and both areas lose the same
    // amount, which keeps source and destination pixels paired.
    const int64_t cutLeft = std::max({int64_t{0}, source->clipLeft - from.x, destination->clipLeft - to.x});
    const int64_t cutRight =
        std::max({int64_t{0}, from.x + from.w - 1 - source->clipRight, to.x + to.w - 1 - destRight});
    const int64_t cutLow = std::max({int64_t{0}, clipLowY(source) - from.y, clipLowY(destination) - to.y});
    const int64_t cutHigh = std::max({int64_t{0}, from.y + from.h - 1 - clipHighY(source), to.y + to.h - 1 - destHigh});
    const int64_t cw = width - cutLeft - cutRight, ch = height - cutLow - cutHigh;
    if (cw <= 0 || ch <= 0) {
        return GR_WARN_CLIPPED;
    }
    const bool cut = cutLeft || cutRight || cutLow || cutHigh;
    from.x += cutLeft;
    to.x += cutLeft;
    from.y += cutLow;
    to.y += cutLow;
    // The highest y of the trimmed area is its first row. With height 100, y 20 and 10 rows, that
    // is row 70.
    const int64_t sTop = int64_t{source->height} - 1 - (from.y + ch - 1);
    const int64_t dTop = int64_t{destination->height} - 1 - (to.y + ch - 1);
    if (!source->pixels) {
        return cut ? GR_WARN_CLIPPED : KTX_SUCCESS;
    }
    if (destination->videoMode) {
        // The screen's rows run from the top, like the source buffer's.
        if (dTop >= 0 && (!Smartcpy_Screen() || dTop + ch <= int64_t{Smartcpy_Height()})) {
            // The request takes inclusive source corners and a row pitch in bytes, four to a word.
            const SmartcpyRequest request = {static_cast<int32_t>(from.x), static_cast<int32_t>(sTop),
                                             static_cast<int32_t>(from.x + cw - 1), static_cast<int32_t>(sTop + ch - 1),
                                             source->wordsPerRow * 4, source->pixels,
                                             static_cast<int32_t>(to.x), static_cast<int32_t>(dTop)};
            _Smartcpy_Copy(&request);
        }
    } else if (destination->pixels) {
        copyRows(source, from.x, sTop, destination, to.x, dTop, cw, ch);
    }
    return cut ? GR_WARN_CLIPPED : KTX_SUCCESS;
}
