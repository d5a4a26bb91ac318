// The bit array: sizes, bit order, assignment.
#include "road/mapreader/CBitArray.h"

#include <gtest/gtest.h>

// Checks a bit array's size in bits and bytes, the order of bits within a byte, and which values
// set or clear a bit.
TEST(BitArray, SizesAndAssignment)
{
    CBitArray bits;
    bits.Init(16);
    EXPECT_EQ(bits.BitCount(), 16u);
    // One byte more than the bits fill: 16 / 8 + 1 = 3, and 1 for an array of no bits.
    EXPECT_EQ(bits.ByteSize(), 3u);
    for (uint32_t n = 0; n < 24; ++n) {
        EXPECT_EQ(bits.Test(n), 0) << n;
    }
    const uint8_t two[] = {0x81, 0x02};
    EXPECT_TRUE(bits.Assign(two, 2));
    EXPECT_EQ(bits.BitCount(), 16u);
    EXPECT_EQ(bits.ByteSize(), 3u);
    // The lowest bit of a byte comes first: 0x81 sets bits 0 and 7, and 0x02 in byte 1 sets bit 8
    // + 1 = 9.
    EXPECT_EQ(bits.Test(0), 1);
    EXPECT_EQ(bits.Test(7), 1);
    EXPECT_EQ(bits.Test(9), 1);
    EXPECT_EQ(bits.Test(8), 0);
    // A length of 0 changes nothing.
    EXPECT_FALSE(bits.Assign(two, 0));
    EXPECT_EQ(bits.BitCount(), 16u);
    EXPECT_EQ(bits.Test(9), 1);
    bits.Init(0);
    EXPECT_EQ(bits.ByteSize(), 1u);
    EXPECT_EQ(bits.Test(0), 0);
}

TEST(BitArray, SetTakesOneAsTheOnlySettingValue)
{
    CBitArray bits;
    bits.Init(16);
    bits.Set(9, 1);
    const uint8_t expected[] = {0x00, 0x02};
    CBitArray copy;
    copy.Assign(expected, 2);
    for (uint32_t n = 0; n < 16; ++n) {
        EXPECT_EQ(bits.Test(n), copy.Test(n)) << n;
    }
    // Values other than 1, here 2 and then -1, clear the bit.
    bits.Set(9, 2);
    EXPECT_EQ(bits.Test(9), 0);
    bits.Set(3, 1);
    bits.Set(3, -1);
    EXPECT_EQ(bits.Test(3), 0);
    bits.Set(15, 1);
    bits.Set(14, 1);
    bits.Set(15, 0);
    EXPECT_EQ(bits.Test(14), 1);
    EXPECT_EQ(bits.Test(15), 0);
}
