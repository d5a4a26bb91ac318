// Bitmap recolouring: 1-bit to 4-bit expansion, 4-bit index changes, 4-bit
// to 16-bit expansion in the configured colours, and 16-bit key changes.
#include "frontend/core/fe_colours.h"

namespace {

// Only COL_ExpandBitmap skips these bytes of its source; it writes no header, so the destination
// starts with pixels.
constexpr int32_t kExpandHeader = 8;
constexpr uint8_t kWhiteNibble = 15;
// COL_NewChangeBitmapColorValue leaves index 15 out of the exclusive or, so index 10 stands for a
// white that does take part in it.
constexpr uint8_t kWhiteStandIn = 10;

void put16(uint8_t*& out, uint32_t pixel)
{
    *out++ = static_cast<uint8_t>(pixel >> 8);
    *out++ = static_cast<uint8_t>(pixel);
}

// Walks the nibbles of a 4-bit bitmap, high nibble first, into 16-bit pixels.
template <typename Rule>
KtxStatus expand4To16(const uint8_t* source, uint8_t* destination, int32_t count, Rule rule)
{
    // The count is in source bytes. Each gives two pixels, so the destination needs 4 * count
    // bytes and must not be the source buffer: the first four bytes written would cover source
    // bytes not yet read.
    uint8_t* out = destination;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t byte = source[i];
        put16(out, rule(static_cast<uint8_t>(byte >> 4)));
        put16(out, rule(static_cast<uint8_t>(byte & 0x0F)));
    }
    return KTX_SUCCESS;
}

// Rewrites each nibble of a 4-bit bitmap.
template <typename Rule>
KtxStatus map4(const uint8_t* source, uint8_t* destination, int32_t count, Rule rule)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t byte = source[i];
        // The cast and the mask cut both results to four bits, so a rule that returns more than 15
        // cannot spill into the neighbouring pixel. The byte is read before it is written, so this
        // also works in place.
        destination[i] = static_cast<uint8_t>(rule(static_cast<uint8_t>(byte >> 4)) << 4 |
                                              (rule(static_cast<uint8_t>(byte & 0x0F)) & 0x0F));
    }
    return KTX_SUCCESS;
}

} // namespace

KtxStatus COL_ExpandBitmap(const uint8_t* source, uint8_t* destination, int32_t foreground, int32_t background,
                           int32_t rows, int32_t bytesPerRow)
{
    const uint8_t fg = static_cast<uint8_t>(foreground & 0x0F);
    const uint8_t bg = static_cast<uint8_t>(background & 0x0F);
    const uint8_t* bits = source + kExpandHeader;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t b = 0; b < bytesPerRow; ++b) {
            const uint8_t byte = bits[r * bytesPerRow + b];
            // One source byte holds eight pixels and fills four destination bytes, with no padding
            // between rows.
            uint8_t* out = destination + 4 * (r * bytesPerRow + b);
            for (int pair = 0; pair < 4; ++pair) {
                // Pair 0 takes bits 7 and 6, pair 3 bits 1 and 0. With foreground 15 and
                // background 0, the byte 0xA0 becomes F0 F0 00 00.
                const int high = 7 - 2 * pair;
                const uint8_t left = (byte >> high) & 1 ? fg : bg;
                const uint8_t right = (byte >> (high - 1)) & 1 ? fg : bg;
                out[pair] = static_cast<uint8_t>(left << 4 | right);
            }
        }
    }
    return KTX_SUCCESS;
}

KtxStatus COL_ChangeBitmapColor(const uint8_t* source, uint8_t* destination, int32_t count, int32_t newIndex,
                                int32_t oldIndex)
{
    return map4(source, destination, count,
                [&](uint8_t n) { return n == oldIndex ? static_cast<uint8_t>(newIndex) : n; });
}

KtxStatus fe_FilterBitmapWithColor(const uint8_t* source, uint8_t* destination, int32_t count, uint32_t a,
                                   uint32_t b)
{
    // Index 0 stays 0 and every other index becomes the same one: a = 0x0F and b = 0x03 turn the
    // byte 0x50 into 0xC0.
    return map4(source, destination, count,
                [&](uint8_t n) { return n ? static_cast<uint8_t>((a ^ b) & 0x0F) : uint8_t(0); });
}

KtxStatus fe_FilterBitmapWithColorValue(const uint8_t* source, uint8_t* destination, int32_t count, uint32_t a,
                                        uint32_t b)
{
    // Since (a ^ b) ^ b is a, these pixels drawn in exclusive or over colour b show a, and the
    // zero pixels change nothing.
    return expand4To16(source, destination, count, [&](uint8_t n) { return n ? (a ^ b) & 0xFFFF : 0u; });
}

KtxStatus COL_ChangeBitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count,
                                     uint32_t newValue, int32_t keyIndex)
{
    return expand4To16(source, destination, count,
                       [&](uint8_t n) { return n == keyIndex ? newValue & 0xFFFF : uint32_t(Col_16[n]); });
}

KtxStatus COL_NewChangeBitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count,
                                        uint32_t xorValue)
{
    return expand4To16(source, destination, count, [&](uint8_t n) {
        const uint32_t colour = n == kWhiteStandIn ? 0xFFFFu : uint32_t(Col_16[n]);
        // With xorValue 0xFFFE, index 0 gives 0xFFFE, index 10 gives 0x0001 and index 15 stays
        // 0xFFFF.
        return n == kWhiteNibble ? colour : (colour ^ xorValue) & 0xFFFF;
    });
}

KtxStatus COL_XORBitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count, uint32_t xorValue,
                                  uint32_t keepValue)
{
    return expand4To16(source, destination, count, [&](uint8_t n) {
        const uint32_t colour = Col_16[n];
        // The test is on the colour, not the index, so a keepValue that is not in Col_16 exempts
        // no pixel.
        return colour == (keepValue & 0xFFFF) ? colour : (colour ^ xorValue) & 0xFFFF;
    });
}

KtxStatus COL_Change16BitmapColorValue(const uint8_t* source, uint8_t* destination, int32_t count,
                                       uint32_t newValue, uint32_t keyValue)
{
    // Here count is in bytes, two to a pixel; the last byte of an odd count is neither read nor
    // written.
    for (int32_t i = 0; i + 1 < count; i += 2) {
        const uint32_t pixel = uint32_t(source[i]) << 8 | source[i + 1];
        const uint32_t out = pixel == (keyValue & 0xFFFF) ? newValue & 0xFFFF : pixel;
        destination[i] = static_cast<uint8_t>(out >> 8);
        destination[i + 1] = static_cast<uint8_t>(out);
    }
    return KTX_SUCCESS;
}
