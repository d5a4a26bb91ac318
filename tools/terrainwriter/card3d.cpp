/*
 * Builds a small terrain dataset on disk together with pictures derived from the same height
 * grids. WriteCard3D first writes the settings and the colour ramp, then has PlanTerrain make the
 * dataset's files and grids, adds height and shading images to each tile before saving it, and
 * draws the top-down textures. Grey is the shared sampling step: embedded images and textures both
 * start from it and so agree in orientation. A failure travels up as the name or path of the file
 * concerned, and an empty string means success.
 */
#include "tools/terrainwriter/card3d.h"

#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/conf3d.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace terrainwriter {

namespace {

// The grid's heights between their lowest and highest as a grey image of
// `size` pixels a side, top row north (nearest sample).
imagewriter::Picture Grey(const Grid& grid, int32_t size, int32_t* low, int32_t* high)
{
    *low = *std::min_element(grid.heights.begin(), grid.heights.end());
    *high = *std::max_element(grid.heights.begin(), grid.heights.end());
    imagewriter::Picture picture{size, size, 1, {}};
    for (int32_t row = 0; row < size; ++row) {
        for (int32_t column = 0; column < size; ++column) {
            // Scaling by size - 1 puts the first and last pixels on the grid's edge samples, so
            // size must be above 1: with 256 pixels over 33 samples, column 255 gives 255 * 32 /
            // 255 = 32. Rows are flipped because grid y grows northwards.
            const int32_t x = column * (grid.size - 1) / (size - 1);
            const int32_t y = (size - 1 - row) * (grid.size - 1) / (size - 1);
            const int32_t h = grid.height(x, y);
            // A flat grid has no range to divide by and becomes all 0.
            picture.pixels.push_back(static_cast<uint8_t>(*high > *low ? (h - *low) * 255 / (*high - *low) : 0));
        }
    }
    return picture;
}

// Height-map and shading images for the height colour and contour modes.
TileImages ImagesOf(const Grid& grid)
{
    int32_t low = 0;
    int32_t high = 0;
    const imagewriter::Picture heights = Grey(grid, 256, &low, &high);
    imagewriter::Picture shading{256, 256, 1, {}};
    for (int32_t row = 0; row < 256; ++row) {
        for (int32_t column = 0; column < 256; ++column) {
            const size_t at = static_cast<size_t>(row) * 256 + static_cast<size_t>(column);
            // The last column has no eastern neighbour and compares with itself, giving the
            // neutral 190. A rise of 5 grey levels darkens to 150; a rise of 17 or more stops at
            // 60, a fall of 9 or more at 255.
            const int32_t east = heights.pixels[at + (column < 255 ? 1 : 0)] - heights.pixels[at];
            shading.pixels.push_back(static_cast<uint8_t>(std::clamp(190 - east * 8, 60, 255)));
        }
    }
    TileImages images;
    images.heightMap = {imagewriter::EncodeJpeg(heights), 256, 2};
    images.shading = {imagewriter::EncodeJpeg(shading), 256, 2};
    // Heights are in 1/8 m, so these are the metres that grey 0 and grey 255 stand for.
    images.heightMapMin = static_cast<float>(low) / 8.0f;
    images.heightMapMax = static_cast<float>(high) / 8.0f;
    return images;
}

// The water over the ground at the texture's pixel, 1/8 m (nearest sample,
// as Grey takes it).
int32_t WaterAt(const Grid& grid, int32_t size, int32_t row, int32_t column)
{
    // Must stay the same mapping as in Grey, or the water would shift against the ground colours.
    const int32_t x = column * (grid.size - 1) / (size - 1);
    const int32_t y = (size - 1 - row) * (grid.size - 1) / (size - 1);
    const size_t at = static_cast<size_t>(y) * grid.size + x;
    // Zero or less means dry ground; a grid without water levels is dry throughout.
    return grid.water.empty() ? 0 : grid.water[at] - grid.heights[at];
}

// A top-down texture: meadows to rock by height; with `sea`, its water blue
// by depth.
imagewriter::Picture Relief(const Grid& grid, int32_t size, bool sea)
{
    int32_t low = 0;
    int32_t high = 0;
    const imagewriter::Picture grey = Grey(grid, size, &low, &high);
    imagewriter::Picture picture{size, size, 3, {}};
    for (size_t i = 0; i < grey.pixels.size(); ++i) {
        const uint8_t v = grey.pixels[i];
        // Grey holds one byte a pixel, so the index splits directly into row and column.
        const int32_t water = sea ? WaterAt(grid, size, static_cast<int32_t>(i) / size, static_cast<int32_t>(i) % size) : 0;
        if (water > 0) {
            // A depth of 80 is 10 m and gives (120, 175, 235). The cap ends the scale at (30, 85,
            // 235) and keeps the bytes from wrapping below zero.
            const int32_t shade = std::min(water / 8, 40);  // metres, to 40 m
            picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(150 - shade * 3),
                                                         static_cast<uint8_t>(205 - shade * 3), uint8_t{235}});
        } else {
            // Runs from (60, 120, 50) at the lowest sample to (251, 205, 220) at the highest, so
            // no channel overflows.
            picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(60 + v * 3 / 4),
                                                         static_cast<uint8_t>(120 + v / 3),
                                                         static_cast<uint8_t>(50 + v * 2 / 3)});
        }
    }
    return picture;
}

struct TextureLevel {
    const char* folder;
    int32_t size;
};
// Folders and sizes have to agree with RES1, RES2 and their _SIZE values in Conf3DSound.
constexpr TextureLevel kLevels[] = {{"R1", 128}, {"R2", 256}};

// One TPG a level of the tiles' textures, the tiles of row j (south to
// north) at image row down - 1 - j, and the link file of the dataset.
std::string WriteTpgTextures(const Card3D& card, int32_t across, int32_t down, const Terrain& terrain)
{
    TextureLinks links;
    links.tiles = across * down;
    for (const TextureLevel& level : kLevels) {
        imagewriter::Picture mosaic{across * level.size, down * level.size, 3, {}};
        mosaic.pixels.assign(static_cast<size_t>(mosaic.width) * mosaic.height * 3, 0);
        std::vector<TextureLink> resolution;
        for (int32_t t = 0; t < links.tiles; ++t) {
            const int32_t x = t % across * level.size;
            // Of 2 x 2 tiles at 128 pixels, tile 0 (south-west) lands at (0, 128) and tile 3
            // (north-east) at (128, 0).
            const int32_t y = (down - 1 - t / across) * level.size;
            const imagewriter::Picture relief = Relief(terrain.grids.at(static_cast<size_t>(t)), level.size, card.sea.has_value());
            for (int32_t row = 0; row < level.size; ++row) {
                std::copy_n(relief.pixels.begin() + static_cast<ptrdiff_t>(row) * level.size * 3, level.size * 3,
                            mosaic.pixels.begin() + (static_cast<ptrdiff_t>(y + row) * mosaic.width + x) * 3);
            }
            // Links are added in tile order within a level, and the levels in the order of
            // kLevels.
            resolution.push_back({card.name, x, y, level.size, level.size});
        }
        links.links.push_back(resolution);
        imagewriter::TpgOptions options;
        options.tileSize = level.size;
        const std::string path = card.topdownFolder + "/" + level.folder + "/" + card.name + ".tpg";
        if (!WriteFile(path, imagewriter::WriteTpg(mosaic, options))) {
            return path;
        }
    }
    const std::string path = card.baseFolder + "/" + card.name + ".d2t";
    return WriteFile(path, WriteTextureLinks(links)) ? "" : path;
}

} // namespace

std::string WriteCard3D(const Card3D& card)
{
    std::error_code error;
    for (const std::string& folder : {card.baseFolder, card.damFolder, card.topdownFolder}) {
        // The error code keeps this from throwing and is not examined; a missing folder shows up
        // as a failed write later.
        std::filesystem::create_directories(folder, error);
    }
    std::vector<Conf3DLine> lines = Conf3DSound();
    // Starts from the complete set of keys and replaces just the values that depend on this card.
    for (Conf3DLine& line : lines) {
        if (line.key == "DAMDATAPATH") {
            line.value = card.damPath;
        } else if (line.key == "TEXTUREDATAPATH") {
            line.value = card.topdownPath;
        } else if (line.key == "USE_TPG") {
            line.value.assign(1, card.tpg ? '1' : '0');
        }
    }
    const std::string conf = Conf3DText(lines);
    if (!WriteFile(card.baseFolder + "/conf3D.txt", Bytes(conf.begin(), conf.end()))) {
        return "conf3D.txt";
    }
    Bytes ramp;
    // 256 RGB triples in two linear halves that meet without a jump: (40, 160, 40) at 0, (167, 97,
    // 40) at 127, (168, 96, 40) at 128 and (255, 255, 255) at 255.
    for (int i = 0; i < 256; ++i) {
        ramp.push_back(static_cast<uint8_t>(i < 128 ? 40 + i : 168 + (i - 128) * 87 / 127));
        ramp.push_back(static_cast<uint8_t>(i < 128 ? 160 - i / 2 : 96 + (i - 128) * 159 / 127));
        ramp.push_back(static_cast<uint8_t>(i < 128 ? 40 : 40 + (i - 128) * 215 / 127));
    }
    if (!WriteFile(card.damFolder + "/hmap.raw", ramp)) {
        return "hmap.raw";
    }
    TerrainPlan plan;
    plan.name = card.name;
    plan.across = 2;
    plan.down = 2;
    plan.gridSize = 33;
    // 33 samples span 32 steps, hence 64 m.
    plan.gridStepMetres = kCard3DTileMetres / 32;
    // The origin is the south-west corner; one tile's length back from the centre puts the centre
    // where the four tiles meet.
    plan.originX = card.centreX - kCard3DTileMetres;
    plan.originY = card.centreY - kCard3DTileMetres;
    plan.seed = 7;
    plan.lake = card.lake;
    plan.sea = card.sea;
    std::vector<std::pair<std::string, Bytes>> files;
    const Terrain terrain = PlanTerrain(plan, &files);
    // Counts tile files only, so PlanTerrain's .dam files must come in the same order as its
    // grids.
    size_t k = 0;
    for (auto& [name, bytes] : files) {
        const bool tile = name.size() > 4 && name.substr(name.size() - 4) == ".dam";
        if (tile) {
            const Grid& grid = terrain.grids.at(k++);
            // Changes the tile's bytes in place, so it has to precede the WriteFile below.
            AddTileImages(bytes, ImagesOf(grid));
            const std::string stem = name.substr(0, name.size() - 4);
            for (const TextureLevel& level : kLevels) {
                const std::string folder = card.topdownFolder + "/" + level.folder;
                // Needed in TPG mode too: WriteTpgTextures writes into these folders and does not
                // create them.
                std::filesystem::create_directories(folder, error);
                if (!card.tpg &&
                    !WriteFile(folder + "/" + stem + ".g1", imagewriter::EncodeJpeg(Relief(grid, level.size, card.sea.has_value())))) {
                    return folder + "/" + stem + ".g1";
                }
            }
        }
        if (!WriteFile((tile ? card.damFolder : card.baseFolder) + "/" + name, bytes)) {
            return name;
        }
    }
    // Runs last because it needs the level folders made in the loop above.
    return card.tpg ? WriteTpgTextures(card, plan.across, plan.down, terrain) : "";
}

} // namespace terrainwriter
