// What the photo tests share: a folder of fixture files, the toolkit in its
// standard set-up, and RGB565 pictures.
#pragma once

#include "terrain/image/iit.h"
#include "tools/imagewriter/imagewriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// A folder removed with the fixture.
class PhotoFolder {
public:
    PhotoFolder()
    {
        char pattern[] = "/tmp/k5_photosXXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~PhotoFolder() { std::filesystem::remove_all(folder_); }
    PhotoFolder(const PhotoFolder&) = delete;
    PhotoFolder& operator=(const PhotoFolder&) = delete;

    std::string Write(const std::string& name, const imagewriter::Bytes& bytes) const
    {
        const std::string path = folder_ + "/" + name;
        imagewriter::WriteFile(path, bytes);
        return path;
    }
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
};

// An RGB565 destination the test owns.
struct Screen565 {
    std::vector<uint16_t> pixels;
    itlImage image;

    Screen565(int32_t width, int32_t height, uint16_t fill = 0)
        : pixels(static_cast<size_t>(width) * height, fill),
          image{pixels.data(), width, height, 2, width * height * 2}
    {
    }
    uint16_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * image.width + x]; }
};

// The toolkit as the programs set it up: 3 MiB load buffer, caches of
// 256, 128, 64 and 32 pixel tiles with 8, 16, 32 and 64 entries, bilinear.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int32_t sizes[] = {256, 128, 64, 32};
        const int32_t counts[] = {8, 16, 32, 64};
        ASSERT_EQ(iitInitToolkit(3 * 1024 * 1024, 4, sizes, counts), 0);
        iitSetInterpolationMethod(ITL_BILINEAR);
        gIITDecodeCount = 0;
    }
    void TearDown() override
    {
        iitForceFileClose();
        iitShutdown();
        gIITResamplingThresh = 0.65f;
        gIITInterpMethod = ITL_NEAREST;
    }

    PhotoFolder folder_;
};

// Mean absolute difference per channel between an RGB picture's region
// scaled to the screen's rectangle (nearest) and the screen.
inline double meanDifference(const imagewriter::Picture& p, const itlRect& source, const Screen565& screen,
                             const itlRect& destination)
{
    double sum = 0;
    int n = 0;
    for (int32_t j = 0; j < destination.height; ++j) {
        for (int32_t i = 0; i < destination.width; ++i) {
            const int32_t sx = source.x + static_cast<int32_t>((i + 0.5) * source.width / destination.width);
            const int32_t sy = source.y + static_cast<int32_t>((j + 0.5) * source.height / destination.height);
            const uint8_t* rgb = &p.pixels[(static_cast<size_t>(sy) * p.width + sx) * 3];
            const uint16_t v = screen.at(destination.x + i, destination.y + j);
            sum += std::abs(((v >> 11) << 3) - rgb[0]) + std::abs((((v >> 5) & 0x3F) << 2) - rgb[1]) +
                   std::abs(((v & 0x1F) << 3) - rgb[2]);
            n += 3;
        }
    }
    return sum / n;
}
