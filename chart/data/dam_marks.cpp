// Hand-written: the search marks of the chart overlays, a filled disc with a
// black rim and a white centre on the transparent colour (index 7), 4 bits a
// pixel, the left pixel in the high nibble, rows padded to whole bytes as
// the toolkit's slots 12 (21 x 21, 12 bytes a row) and 13 (34 x 34, 20
// bytes a row) hold them. The disc is filled with the marker index that the
// drawing recolours.
#include "chart/dam_icons.h"

#include <array>

namespace {

constexpr uint8_t kClear = 7;
constexpr uint8_t kRim = 0;
constexpr uint8_t kCentre = 15;

template <int Size, int RowBytes>
constexpr std::array<uint8_t, Size * RowBytes> disc(uint8_t marker)
{
    std::array<uint8_t, Size * RowBytes> bits{};
    // Squared distances from the centre, in half pixels so that the disc of
    // an odd or even size is symmetric.
    constexpr int outer = (Size - 1) * (Size - 1);
    constexpr int rim = (Size - 5) * (Size - 5);
    constexpr int centre = (Size / 4) * (Size / 4);
    for (int row = 0; row < Size; ++row) {
        for (int column = 0; column < RowBytes * 2; ++column) {
            const int dx = 2 * column - (Size - 1);
            const int dy = 2 * row - (Size - 1);
            const int d = dx * dx + dy * dy;
            const uint8_t pixel = column >= Size ? kClear
                                  : d > outer    ? kClear
                                  : d > rim      ? kRim
                                  : d <= centre  ? kCentre
                                                 : marker;
            uint8_t& byte = bits[static_cast<size_t>(row * RowBytes + column / 2)];
            byte = static_cast<uint8_t>(column % 2 == 0 ? (byte & 0x0F) | pixel << 4 : (byte & 0xF0) | pixel);
        }
    }
    return bits;
}

// The markers the drawing replaces: 11, 1 and 4 for the searches of their
// own, 5 for ports.
constexpr auto kMark11 = disc<21, 12>(11);
constexpr auto kMark1 = disc<21, 12>(1);
constexpr auto kMark4 = disc<21, 12>(4);
constexpr auto kMark5 = disc<21, 12>(5);
constexpr auto kLargeMark5 = disc<34, 20>(5);
static_assert(kMark5.size() == DAM_MARK_BYTES && kLargeMark5.size() == DAM_MARK_LARGE_BYTES);

} // namespace

const uint8_t* dam_MarkSource(int32_t marker)
{
    switch (marker) {
    case 11: return kMark11.data();
    case 1: return kMark1.data();
    case 4: return kMark4.data();
    case 5: return kMark5.data();
    default: return nullptr;
    }
}

const uint8_t* dam_LargeMarkSource(int32_t marker) { return marker == 5 ? kLargeMark5.data() : nullptr; }
