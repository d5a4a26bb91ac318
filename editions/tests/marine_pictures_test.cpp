// The marine edition's own pictures of bitmap tables 15 and 28, registered
// with the sizes of the other editions: the crossroad key of the
// port-search keyboard (three images) and the six window-layout pictures,
// every one drawn, in one reference picture.
#include "frontend/core/fe_colours.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int32_t kCrossroads = 15, kLayouts = 28;
constexpr int32_t kWidth = 6 * 76, kHeight = 96 + 4 + 38;

// The 16-bit colour of pixel (x, y) of a stored image, y from the top (the
// rows are stored bottom first).
uint16_t At(const GrBitmapInfo& info, int32_t image, int32_t x, int32_t y)
{
    const uint8_t* row = info.data + image * info.bytesPerImage + (info.height - 1 - y) * info.bytesPerRow;
    if (info.colorDepth == 16) {
        return static_cast<uint16_t>(row[2 * x] << 8 | row[2 * x + 1]);
    }
    const uint8_t pair = row[x / 2];
    return Col_16[x % 2 ? pair & 0x0F : pair >> 4];
}

using MarinePictures = FrontEndTest;

TEST_F(MarinePictures, TheCrossroadKeysAndTheSixWindowLayoutPictures)
{
    const struct {
        int32_t slot, width, height, bytes, depth, images;
    } slots[] = {{kCrossroads, 26, 38, 608, 4, 3}, {kLayouts, 72, 96, 13824, 16, 6}};
    Rgb565Image picture{kWidth, kHeight, std::vector<uint16_t>(kWidth * kHeight, 0x8410)};
    for (const auto& s : slots) {
        const GrBitmapInfo& info = BitmapInfo[s.slot];
        ASSERT_NE(info.data, nullptr) << s.slot;
        EXPECT_EQ(info.width, s.width) << s.slot;
        EXPECT_EQ(info.height, s.height) << s.slot;
        EXPECT_EQ(info.bytesPerImage, s.bytes) << s.slot;
        EXPECT_EQ(info.colorDepth, s.depth) << s.slot;
        std::set<std::vector<uint16_t>> distinct;
        for (int32_t image = 0; image < s.images; ++image) {
            std::vector<uint16_t> pixels;
            for (int32_t y = 0; y < s.height; ++y) {
                for (int32_t x = 0; x < s.width; ++x) {
                    pixels.push_back(At(info, image, x, y));
                    const int32_t px = image * (s.slot == kLayouts ? 76 : 30) + x;
                    const int32_t py = (s.slot == kLayouts ? 0 : 100) + y;
                    picture.pixels[py * kWidth + px] = pixels.back();
                }
            }
            EXPECT_GT(std::set<uint16_t>(pixels.begin(), pixels.end()).size(), 3u)
                << "slot " << s.slot << " image " << image << " is drawn";
            distinct.insert(pixels);
        }
        EXPECT_EQ(distinct.size(), static_cast<size_t>(s.images)) << "slot " << s.slot << ": every image its own";
    }
    fe_CompareWithReference(picture, std::string(K5_TEST_SOURCE_DIR) + "/reference", "pictures-failures",
                            "marine_pictures");
}

} // namespace
