// The card of the whole-run tests and benchmark: under a sandbox root, a
// writer dataset "alps" of 2 x 2 tiles of 2048 m around the settings'
// start-up position with height-map and shading images, top-down textures
// of two levels, the writer's conf3D.txt and a height-map file.
#pragma once

#include "tools/imagewriter/imagewriter.h"
#include "tools/sandbox/sandbox.h"
#include "tools/terrainwriter/conf3d.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace run3d_test {

constexpr const char* kBase = "/mnt/UPDATE/Quillare/Charts/3D";
constexpr const char* kTopDown = "/mnt/UPDATE/Quillare/Charts/topdown/";
constexpr int32_t kTileMetres = 2048;
constexpr int32_t kCentreX = 1141227;
constexpr int32_t kCentreY = 5416633;

// The grid's heights between their lowest and highest as a grey image of
// `size` pixels a side, top row north (nearest sample).
inline imagewriter::Picture Grey(const terrainwriter::Grid& grid, int32_t size, int32_t* low, int32_t* high)
{
    *low = *std::min_element(grid.heights.begin(), grid.heights.end());
    *high = *std::max_element(grid.heights.begin(), grid.heights.end());
    imagewriter::Picture picture{size, size, 1, {}};
    for (int32_t row = 0; row < size; ++row) {
        for (int32_t column = 0; column < size; ++column) {
            const int32_t x = column * (grid.size - 1) / (size - 1);
            const int32_t y = (size - 1 - row) * (grid.size - 1) / (size - 1);
            const int32_t h = grid.height(x, y);
            picture.pixels.push_back(static_cast<uint8_t>(*high > *low ? (h - *low) * 255 / (*high - *low) : 0));
        }
    }
    return picture;
}

// Height-map and shading images for the height colour and contour modes.
inline terrainwriter::TileImages ImagesOf(const terrainwriter::Grid& grid)
{
    int32_t low = 0;
    int32_t high = 0;
    const imagewriter::Picture heights = Grey(grid, 256, &low, &high);
    imagewriter::Picture shading{256, 256, 1, {}};
    for (int32_t row = 0; row < 256; ++row) {
        for (int32_t column = 0; column < 256; ++column) {
            const size_t at = static_cast<size_t>(row) * 256 + static_cast<size_t>(column);
            const int32_t east = heights.pixels[at + (column < 255 ? 1 : 0)] - heights.pixels[at];
            shading.pixels.push_back(static_cast<uint8_t>(std::clamp(190 - east * 8, 60, 255)));
        }
    }
    terrainwriter::TileImages images;
    images.heightMap = {imagewriter::EncodeJpeg(heights), 256, 2};
    images.shading = {imagewriter::EncodeJpeg(shading), 256, 2};
    images.heightMapMin = static_cast<float>(low) / 8.0f;
    images.heightMapMax = static_cast<float>(high) / 8.0f;
    return images;
}

// A top-down texture: meadows to rock by height.
inline imagewriter::Picture Relief(const terrainwriter::Grid& grid, int32_t size)
{
    int32_t low = 0;
    int32_t high = 0;
    const imagewriter::Picture grey = Grey(grid, size, &low, &high);
    imagewriter::Picture picture{size, size, 3, {}};
    for (uint8_t v : grey.pixels) {
        picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(60 + v * 3 / 4), static_cast<uint8_t>(120 + v / 3),
                                                     static_cast<uint8_t>(50 + v * 2 / 3)});
    }
    return picture;
}

// Writes the card under the root: "" or what failed.
inline std::string WriteCard(const std::string& root)
{
    const std::string base = root + kBase;
    std::filesystem::create_directories(base);
    if (!sandbox_WriteFile(base + "/conf3D.txt", terrainwriter::Conf3DText(terrainwriter::Conf3DSound()))) {
        return "conf3D.txt";
    }
    // 256 colours from green over brown to white.
    std::string ramp;
    for (int i = 0; i < 256; ++i) {
        const int r = i < 128 ? 40 + i : 168 + (i - 128) * 87 / 127;
        const int g = i < 128 ? 160 - i / 2 : 96 + (i - 128) * 159 / 127;
        const int b = i < 128 ? 40 : 40 + (i - 128) * 215 / 127;
        ramp += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
    }
    if (!sandbox_WriteFile(base + "/hmap.raw", ramp)) {
        return "hmap.raw";
    }
    terrainwriter::TerrainPlan plan;
    plan.name = "alps";
    plan.across = 2;
    plan.down = 2;
    plan.gridSize = 33;
    plan.gridStepMetres = kTileMetres / 32;
    plan.originX = kCentreX - kTileMetres;
    plan.originY = kCentreY - kTileMetres;
    plan.seed = 7;
    std::vector<std::pair<std::string, terrainwriter::Bytes>> files;
    const terrainwriter::Terrain terrain = terrainwriter::PlanTerrain(plan, &files);
    size_t k = 0;
    for (auto& [name, bytes] : files) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".dam") {
            const terrainwriter::Grid& grid = terrain.grids.at(k++);
            terrainwriter::AddTileImages(bytes, ImagesOf(grid));
            const std::string tile = name.substr(0, name.size() - 4);
            for (const auto& [level, size] : {std::pair{"R1", 128}, std::pair{"R2", 256}}) {
                const std::string folder = root + kTopDown + level;
                std::filesystem::create_directories(folder);
                if (!terrainwriter::WriteFile(folder + "/" + tile + ".g1", imagewriter::EncodeJpeg(Relief(grid, size)))) {
                    return folder;
                }
            }
        }
        if (!terrainwriter::WriteFile(base + "/" + name, bytes)) {
            return name;
        }
    }
    return "";
}

} // namespace run3d_test
