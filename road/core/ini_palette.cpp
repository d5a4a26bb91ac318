// The INI library's two 256-colour palettes and their RGB565 conversion.
#include "road/core/CIniFile.h"
#include "road/core/core_neighbours.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct PaletteEntry {
    uint8_t red, green, blue, unused;
};
using Palette = std::array<PaletteEntry, 256>;

constexpr int kBaseColours = 16;
constexpr int kCubeFirst = 16;
constexpr int kCubeLevels = 6;
constexpr uint8_t kCubeStep = 0x33;
// Palette 0 lacks one cube colour: from here on it holds palette 1's next
// entry, and black at the cube's last entry.
constexpr int kPalette0Shift = 207;
constexpr int kCubeLast = 231;

// Red, green, blue of the base colours; the palettes differ at 2, 3, 6, 14.
constexpr uint32_t kBase[2][kBaseColours] = {
    {0x000000, 0x800000, 0x70B040, 0xE0A030, 0x000080, 0x800080, 0x70B0F0, 0xB8B8B8, 0x808080, 0xFC0000, 0x00FC00,
     0xFCFC00, 0x0000FC, 0xFC00FC, 0xD0F0D0, 0xFCFCFC},
    {0x000000, 0x800000, 0xA0A050, 0xE0C050, 0x000080, 0x800080, 0xA0C0B0, 0xB8B8B8, 0x808080, 0xFC0000, 0x00FC00,
     0xFCFC00, 0x0000FC, 0xFC00FC, 0xD0F0F0, 0xFCFCFC},
};

constexpr PaletteEntry fromRgb(uint32_t rgb)
{
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 0};
}

// The 6 x 6 x 6 cube: level numbers r, g, b at 16 + 72 (r div 2) + 12 g +
// 6 (r mod 2) + b; everything past it black.
constexpr Palette makePalette1()
{
    Palette p{};
    for (int i = 0; i < kBaseColours; ++i) {
        p[i] = fromRgb(kBase[1][i]);
    }
    for (int r = 0; r < kCubeLevels; ++r) {
        for (int g = 0; g < kCubeLevels; ++g) {
            for (int b = 0; b < kCubeLevels; ++b) {
                p[kCubeFirst + 72 * (r / 2) + 12 * g + 6 * (r % 2) + b] = {
                    static_cast<uint8_t>(r * kCubeStep), static_cast<uint8_t>(g * kCubeStep),
                    static_cast<uint8_t>(b * kCubeStep), 0};
            }
        }
    }
    return p;
}

constexpr Palette makePalette0(const Palette& palette1)
{
    Palette p = palette1;
    for (int i = 0; i < kBaseColours; ++i) {
        p[i] = fromRgb(kBase[0][i]);
    }
    for (int i = kPalette0Shift; i < kCubeLast; ++i) {
        p[i] = palette1[i + 1];
    }
    p[kCubeLast] = {0, 0, 0, 0};
    return p;
}

constexpr Palette kPalette1 = makePalette1();
constexpr Palette kPalette0 = makePalette0(kPalette1);

int channel(uint8_t value) { return std::min(value + 3, 252); }

} // namespace

int palette_index_to_rgb565(int index)
{
    const PaletteEntry& e = (nPresentation == 0 ? kPalette0 : kPalette1)[static_cast<unsigned>(index) & 0xFF];
    return ((channel(e.red) << 8) & 0xF800) | ((channel(e.green) << 3) & 0x07E0) | ((channel(e.blue) >> 3) & 0x001F);
}
