// The bit mask: sizes and their "size" lines, ranges written byte-wise
// against a bit-by-bit model, bits outside the mask, the byte-wise clear.
#include "road/router/CBitMask.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(BitMask, SizesAndTheirLines)
{
    CBitMask mask;
    testing::internal::CaptureStdout();
    EXPECT_EQ(mask.Resize(16), 1);
    // The sizes here fit bits / 8 + 1: 16 bits take 3 bytes and 7 bits take 1, so a multiple of 8
    // has a spare byte.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "size 3\n");
    EXPECT_EQ(mask.ByteCount(), 3);
    EXPECT_EQ(mask.GetBitCount(), 16);

    const uint8_t bytes[2] = {0x81, 0x02};
    testing::internal::CaptureStdout();
    EXPECT_EQ(mask.Assign(bytes, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // A length of 0 is refused before anything is printed or changed.
    EXPECT_EQ(mask.GetBitCount(), 16);  // unchanged

    testing::internal::CaptureStdout();
    EXPECT_EQ(mask.Assign(bytes, 2), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "size 2\n");
    EXPECT_EQ(mask.GetBitCount(), 16);
    EXPECT_EQ(mask.ByteCount(), 3);  // one more than the buffer holds
    std::string bits;
    for (int i = 0; i < 16; ++i) {
        bits += static_cast<char>('0' + mask.GetBit(i));
    }
    // Bits count from the lowest of each byte: 0x81 sets bits 0 and 7, and 0x02 in the second byte
    // sets bit 8 + 1 = 9.
    EXPECT_EQ(bits, "1000000101000000");

    testing::internal::CaptureStdout();
    mask.Resize(7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "size 1\n");
    // Bits 0 and 7 were set before the resize; bit 7 now lies outside the 7 bits and reads 0 as
    // well.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(mask.GetBit(i), 0);  // cleared
    }
}

TEST(BitMask, BitsOutsideTheMaskAreNeitherSetNorRead)
{
    CBitMask none;
    // A mask never sized has no buffer, yet reading and writing must still be harmless calls that
    // return 0.
    EXPECT_EQ(none.GetBit(0), 0);
    EXPECT_EQ(none.SetBit(0, 1), 0);
    EXPECT_EQ(none.GetData(), nullptr);

    CBitMask mask;
    testing::internal::CaptureStdout();
    mask.Resize(10);
    testing::internal::GetCapturedStdout();
    // Bits 10 and 15 lie in the second byte but beyond the ten bits, 16 beyond that byte; values
    // other than 0 and 1 are refused even for a valid bit.
    struct Case {
        int32_t bit;
        int32_t value;
        int32_t result;
    } cases[] = {{0, 1, 1}, {9, 1, 1}, {10, 1, 0}, {15, 1, 0}, {-1, 1, 0}, {16, 1, 0}, {3, 2, 0}, {3, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(mask.SetBit(c.bit, c.value), c.result) << c.bit << " " << c.value;
    }
    EXPECT_EQ(mask.GetBit(0), 1);
    EXPECT_EQ(mask.GetBit(9), 1);
    EXPECT_EQ(mask.GetBit(3), 0);
    EXPECT_EQ(mask.GetData()[1], 0x02);  // bits 10..15 of the buffer stay clear
    EXPECT_EQ(mask.GetBit(10), 0);
    EXPECT_EQ(mask.GetBit(-5), 0);
    EXPECT_EQ(mask.SetBit(9, 0), 1);
    EXPECT_EQ(mask.GetBit(9), 0);

    mask.SetRange(-20, 200, 1);  // only the mask's own bits
    // The range is cut to bits 0 to 9: eight fill the first byte, and bits 8 and 9 give 0x03 in
    // the second.
    EXPECT_EQ(mask.GetData()[0], 0xFF);
    EXPECT_EQ(mask.GetData()[1], 0x03);
}

// Random ranges written byte-wise where they can, against a model that
// writes bit by bit.
TEST(BitMask, RangesMatchABitModel)
{
    std::mt19937 random(99);
    CBitMask mask;
    testing::internal::CaptureStdout();
    // 203 is 25 whole bytes and 3 bits, so ranges also end in a partly used byte.
    mask.Resize(203);
    testing::internal::GetCapturedStdout();
    std::vector<int> model(203, 0);
    for (int round = 0; round < 2000; ++round) {
        // Gives -5 to 214, so ranges overrun both ends of the mask and may be reversed.
        const int32_t first = static_cast<int32_t>(random() % 220) - 5;
        const int32_t last = static_cast<int32_t>(random() % 220) - 5;
        const int32_t value = static_cast<int32_t>(random() % 3);  // 2 does nothing
        EXPECT_EQ(mask.SetRange(first, last, value), 1);
        if (value < 2) {
            // Cuts the range to the mask as SetRange must; a reversed range runs no step.
            for (int32_t i = std::max(first, 0); i <= std::min(last, 202); ++i) {
                model[static_cast<size_t>(i)] = value;
            }
        }
        for (int32_t i = 0; i < 203; ++i) {
            // ASSERT ends the test at the first wrong bit, where EXPECT would report each one over
            // the remaining rounds.
            ASSERT_EQ(mask.GetBit(i), model[static_cast<size_t>(i)]) << "round " << round << " bit " << i;
        }
    }
    mask.SetRange(5, 4, 1);  // first above last: nothing
    EXPECT_EQ(mask.GetBit(5), model[5]);
    mask.ClearAll();
    for (int32_t i = 0; i < 203; ++i) {
        EXPECT_EQ(mask.GetBit(i), 0);
    }
}

TEST(BitMask, AndNotOverTheBytesBothHold)
{
    // Captured only to keep the "size" lines out of the test output.
    testing::internal::CaptureStdout();
    CBitMask a;
    a.Resize(40);
    a.SetRange(0, 39, 1);
    CBitMask b;
    b.Resize(12);  // two bytes
    b.SetBit(0, 1);
    b.SetBit(11, 1);
    CBitMask empty;
    EXPECT_EQ(a.AndNot(b), 1);
    EXPECT_EQ(a.AndNot(empty), 1);
    testing::internal::GetCapturedStdout();
    for (int32_t i = 0; i < 40; ++i) {
        // Only bits 0 and 11, set in b, are cleared. Bits from 16 on lie past b's two bytes and
        // stay set, and the empty mask clears nothing.
        EXPECT_EQ(a.GetBit(i), i == 0 || i == 11 ? 0 : 1) << i;
    }
}

}  // namespace
