// The pictures of the road program's bitmap slots, expanded at compile time
// from their runs (data/road_pictures.inc) into the pixels the toolkit
// reads: 4-bit slots two pixels a byte, the left one in the high nibble;
// 16-bit slots one RGB565 pixel in two bytes, the high byte first; rows
// bottom first, each row and each image at its slot's byte stride.
#include "road/core/app/road_bitmaps.h"
#include "road/core/app/road_startup.h"
#include "road/mapreader/mapreader_neighbours.h"
#include "road/render/render_neighbours.h"

#include <array>
#include <cstddef>

namespace {

#include "road/core/app/data/road_pictures.inc"

// A slot's registration: sizes, bytes and depth as the start-up registers
// them.
struct SlotPlan {
    int32_t width;
    int32_t height;
    // Bytes from one image to the next. It is kept apart from height times stride because the two
    // can differ: slot 12 has 120 rows of 184 bytes, 22080, but takes 22264, and the extra row
    // stays zero.
    int32_t bytes;
    // May be more than the pixels need: 12 pixels of 4 bits fill 6 bytes, yet slot 5 steps by 8.
    int32_t bytesPerRow;
    uint8_t depth;
};
// Indexed by slot, in the same order as rvxbmp::kCounts and kData; the three must change together.
constexpr SlotPlan kPlans[rvxbmp::kSlots] = {
    {16, 16, 128, 8, 4},     {16, 16, 128, 8, 4},   {16, 16, 128, 8, 4},       {8, 8, 32, 4, 4},
    {16, 16, 128, 8, 4},     {12, 12, 96, 8, 4},    {40, 40, 800, 20, 4},      {32, 10, 160, 16, 4},
    {40, 56, 1120, 20, 4},   {40, 36, 720, 20, 4},  {90, 120, 5760, 48, 4},    {24, 32, 384, 12, 4},
    {92, 120, 22264, 184, 16}, {23, 23, 276, 12, 4}, {32, 32, 2048, 64, 16},   {220, 220, 96800, 440, 16},
    {40, 40, 3200, 80, 16},  {16, 16, 128, 8, 4},   {40, 40, 3200, 80, 16},    {56, 56, 1568, 28, 4},
};

// Unpacks pairs of run length and colour into one slot's pixels. The throws are never caught at
// run time: the results initialise constinit variables, so reaching one stops the build.
template <int32_t Slot, size_t Runs>
constexpr auto expand(const uint8_t (&runs)[Runs], int32_t images)
{
    constexpr SlotPlan plan = kPlans[Slot];
    std::array<uint8_t, static_cast<size_t>(rvxbmp::kCounts[Slot] * plan.bytes)> pixels{};
    if (images != rvxbmp::kCounts[Slot]) {
        throw "the slot's pictures are not as many as its count";
    }
    const int64_t perImage = int64_t{plan.width} * plan.height;
    // Counts pixels over the whole slot, so a run may cross the end of a row or of an image.
    int64_t at = 0;
    for (size_t i = 0; i + 1 < Runs; i += 2) {
        const uint8_t colour = runs[i + 1] & 0x0F;
        // A pair {3, 5} at the start of a 4-bit row gives the bytes 0x55 0x50. A length of 0 adds
        // nothing, and more than 255 equal pixels need several pairs.
        for (uint8_t n = 0; n < runs[i]; ++n, ++at) {
            if (at >= perImage * images) {
                throw "the runs pass the slot";
            }
            const int64_t image = at / perImage;
            const int64_t row = at % perImage / plan.width;
            const int64_t column = at % plan.width;
            // In slot 3 (8 x 8, 32 bytes, stride 4) pixel 75 is image 1, row 1, column 3: offset
            // 32 + 4 = 36, then byte 37, low nibble.
            const int64_t offset = image * plan.bytes + row * plan.bytesPerRow;
            if (plan.depth == 4) {
                uint8_t& pair = pixels[static_cast<size_t>(offset + column / 2)];
                // Or-ing works because the array starts at zero and each pixel is visited once.
                pair = static_cast<uint8_t>(column % 2 ? pair | colour : pair | colour << 4);
            } else {
                const uint16_t value = kPalette16[colour];
                pixels[static_cast<size_t>(offset + column * 2)] = static_cast<uint8_t>(value >> 8);
                pixels[static_cast<size_t>(offset + column * 2 + 1)] = static_cast<uint8_t>(value & 0xFF);
            }
        }
    }
    // Too few pixels are refused as well, so a slot is filled exactly.
    if (at != perImage * images) {
        throw "the runs do not fill the slot";
    }
    return pixels;
}

constinit auto kSlot0 = expand<0>(kRuns0, kImages0);
constinit auto kSlot1 = expand<1>(kRuns1, kImages1);
constinit auto kSlot2 = expand<2>(kRuns2, kImages2);
constinit auto kSlot3 = expand<3>(kRuns3, kImages3);
constinit auto kSlot4 = expand<4>(kRuns4, kImages4);
constinit auto kSlot5 = expand<5>(kRuns5, kImages5);
constinit auto kSlot6 = expand<6>(kRuns6, kImages6);
constinit auto kSlot7 = expand<7>(kRuns7, kImages7);
constinit auto kSlot8 = expand<8>(kRuns8, kImages8);
constinit auto kSlot9 = expand<9>(kRuns9, kImages9);
constinit auto kSlot10 = expand<10>(kRuns10, kImages10);
constinit auto kSlot11 = expand<11>(kRuns11, kImages11);
constinit auto kSlot12 = expand<12>(kRuns12, kImages12);
constinit auto kSlot13 = expand<13>(kRuns13, kImages13);
constinit auto kSlot14 = expand<14>(kRuns14, kImages14);
constinit auto kSlot15 = expand<15>(kRuns15, kImages15);
constinit auto kSlot16 = expand<16>(kRuns16, kImages16);
constinit auto kSlot17 = expand<17>(kRuns17, kImages17);
constinit auto kSlot18 = expand<18>(kRuns18, kImages18);
constinit auto kSlot19 = expand<19>(kRuns19, kImages19);

const uint8_t* const kData[rvxbmp::kSlots] = {
    kSlot0.data(),  kSlot1.data(),  kSlot2.data(),  kSlot3.data(),  kSlot4.data(),  kSlot5.data(),  kSlot6.data(),
    kSlot7.data(),  kSlot8.data(),  kSlot9.data(),  kSlot10.data(), kSlot11.data(), kSlot12.data(), kSlot13.data(),
    kSlot14.data(), kSlot15.data(), kSlot16.data(), kSlot17.data(), kSlot18.data(), kSlot19.data()};

// The 3D view's icon table: 16 x 16 icons of 4 bits, 128 bytes each.
static_assert(kPlans[rvxbmp::kSymbolTable].bytes == 128 && kPlans[rvxbmp::kSymbolTable].depth == 4);

} // namespace

const RVX_BITMAP& rvx_Bitmap(int slot)
{
    // Built on the first call and kept, so the returned references stay valid. BITMAP_SLOTS must
    // be at least kSlots; slots beyond kSlots stay empty.
    static const auto slots = [] {
        std::array<RVX_BITMAP, BITMAP_SLOTS> out{};
        for (int s = 0; s < rvxbmp::kSlots; ++s) {
            const SlotPlan& p = kPlans[s];
            out[static_cast<size_t>(s)] = {kData[s], p.width, p.height, p.bytes, p.bytesPerRow, p.depth};
        }
        return out;
    }();
    static const RVX_BITMAP none{};
    // A number out of range gets the empty bitmap, so callers receive a valid reference for every
    // slot number.
    return slot >= 0 && slot < BITMAP_SLOTS ? slots[static_cast<size_t>(slot)] : none;
}

int32_t map_symbol_count(uint8_t table) { return rvxbmp::Count(table); }

// The icons lie end to end, 128 bytes each; road_IconCount gives how many, 87 icons or 11136
// bytes.
const uint8_t* road_IconData() { return kData[rvxbmp::kSymbolTable]; }

int32_t road_IconCount() { return rvxbmp::kSymbolCount; }
