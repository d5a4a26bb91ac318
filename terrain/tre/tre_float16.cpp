// The bit-length and reciprocal tables.
#include "terrain/tre/tre_math.h"

#include <cstring>

// Builds the bit lengths of 16-bit numbers and their reciprocals as m x 2^e, which let the
// projection multiply and shift instead of dividing.
uint8_t gLog2[65536];
TreInv16 gInv16[65536];

void Float16_Log2Init()
{
    gLog2[0] = 0;
    for (int k = 1; k <= 16; ++k) {
        for (int n = 1 << (k - 1); n < (1 << k); ++n) {
            gLog2[n] = static_cast<uint8_t>(k);
        }
    }
}

void Float16_Inv16Init()
{
    gInv16[0] = {0, 0};
    float n = 0.0f;
    for (int i = 1; i < 65536; ++i) {
        n += 1.0f;
        const float q = 1.0f / n;
        uint32_t bits = 0;
        std::memcpy(&bits, &q, sizeof bits);
        // For i = 3, m is 43690 and e is -17: 43690 / 131072 is about 0.3333.
        gInv16[i].m = static_cast<int32_t>(((bits & 0x7FFFFFu) | 0x800000u) >> 8);
        gInv16[i].e = static_cast<int32_t>((bits >> 23) & 255u) - 142;
    }
}

void Float16_Init()
{
    Float16_Log2Init();
    Float16_Inv16Init();
}
