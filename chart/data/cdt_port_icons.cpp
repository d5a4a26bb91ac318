// Hand-drawn: the port icons of the chart view's three port stages, 21 x 21
// pixels as rows of characters (. transparent 7, K black 0, M the marker
// colour 5 recoloured before drawing, W white 15), packed at compile time
// into 4-bit pixels, the first pixel in the high nibble, 12 bytes a row.
#include "chart/cdt.h"

#include <array>

namespace {

constexpr int kSide = 21;
constexpr int kRowBytes = 12;

using Rows = const char* const[kSide];

constexpr uint8_t nibble(char c)
{
    switch (c) {
    case 'K': return 0;
    case 'M': return 5;
    case 'W': return 15;
    default: return 7;
    }
}

constexpr std::array<uint8_t, DAM_MARK_BYTES> pack(Rows rows)
{
    std::array<uint8_t, DAM_MARK_BYTES> bytes{};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kRowBytes * 2; ++x) {
            const uint8_t n = x < kSide ? nibble(rows[y][x]) : 7;
            uint8_t& b = bytes[static_cast<size_t>(y * kRowBytes + x / 2)];
            b = static_cast<uint8_t>(x % 2 == 0 ? n << 4 : b | n);
        }
    }
    return bytes;
}

// The anchorage (filter 7): a circle with an anchor.
constexpr Rows kIcon0 = {
    "........KKKKK........",
    "......KKKKMKKKK......",
    "....KKMMMMMMMMMKK....",
    "...KKMMMMMWMMMMMKK...",
    "..KKMMMMMWWWMMMMMKK..",
    "..KMMMMMMMWMMMMMMMK..",
    ".KMMMMMWWWWWWWMMMMMK.",
    ".KMMMMMMMMWMMMMMMMMK.",
    "KKMMMMMMMMWMMMMMMMMKK",
    "KKMMMMMMMMWMMMMMMMMKK",
    "KMMMMMMMMMWMMMMMMMMMK",
    "KKMMMWMMMMWMMMMWMMMKK",
    "KKMMMMMMWWWWWMMMMMMKK",
    ".KMMMMMWMMWMMWMMMMMK.",
    ".KMMMWWMMMWMMMWWMMMK.",
    "..KMMMMMMMWMMMMMMMK..",
    "..KKMMMMMMWMMMMMMKK..",
    "...KKMMMMMMMMMMMKK...",
    "....KKMMMMMMMMMKK....",
    "......KKKKMKKKK......",
    "........KKKKK........",
};

// The harbour (filter 9): a square with a P.
constexpr Rows kIcon1 = {
    ".....................",
    ".KKKKKKKKKKKKKKKKKKK.",
    ".KMMMMMMMMMMMMMMMMMK.",
    ".KMMMMMMMMMMMMMMMMMK.",
    ".KMMMMMMMMMMMMMMMMMK.",
    ".KMMMMMWWWWWWWMMMMMK.",
    ".KMMMMMWWWWWWWMMMMMK.",
    ".KMMMMMWWMMMWWMMMMMK.",
    ".KMMMMMWWMMMWWMMMMMK.",
    ".KMMMMMWWMMMWWMMMMMK.",
    ".KMMMMMWWWWWWWMMMMMK.",
    ".KMMMMMWWWWWWWMMMMMK.",
    ".KMMMMMWWMMMMMMMMMMK.",
    ".KMMMMMWWMMMMMMMMMMK.",
    ".KMMMMMWWMMMMMMMMMMK.",
    ".KMMMMMWWMMMMMMMMMMK.",
    ".KMMMMMMMMMMMMMMMMMK.",
    ".KMMMMMMMMMMMMMMMMMK.",
    ".KMMMMMMMMMMMMMMMMMK.",
    ".KKKKKKKKKKKKKKKKKKK.",
    ".....................",
};

// The marina (filter 10): a diamond.
constexpr Rows kIcon2 = {
    "..........K..........",
    ".........KKK.........",
    "........KKMKK........",
    ".......KKMMMKK.......",
    "......KKMMMMMKK......",
    ".....KKMMMMMMMKK.....",
    "....KKMMMMMMMMMKK....",
    "...KKMMMMMWMMMMMKK...",
    "..KKMMMMMWWWMMMMMKK..",
    ".KKMMMMMWWWWWMMMMMKK.",
    "KKMMMMMWWWWWWWMMMMMKK",
    ".KKMMMMMWWWWWMMMMMKK.",
    "..KKMMMMMWWWMMMMMKK..",
    "...KKMMMMMWMMMMMKK...",
    "....KKMMMMMMMMMKK....",
    ".....KKMMMMMMMKK.....",
    "......KKMMMMMKK......",
    ".......KKMMMKK.......",
    "........KKMKK........",
    ".........KKK.........",
    "..........K..........",
};

constexpr auto kPacked0 = pack(kIcon0);
constexpr auto kPacked1 = pack(kIcon1);
constexpr auto kPacked2 = pack(kIcon2);

} // namespace

const std::array<std::array<uint8_t, DAM_MARK_BYTES>, FE_PORT_STAGES> cdt_PortIcons = {kPacked0, kPacked1,
                                                                                   kPacked2};
