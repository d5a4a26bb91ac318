// Whole terrains: the tiles of one landscape, their files and the dataset.
#include "tools/terrainwriter/terrainwriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace terrainwriter {

namespace {

constexpr int32_t kBase = 6400;    // 800 m
constexpr int32_t kRelief = 2400;  // 300 m
constexpr size_t kPackPrefix = 64; // a .tdm's first tile does not start at 0

// The widths in the format are minimums: (3, 12) with "t%03d_%03d" gives "t003_012", and larger
// indices make a longer name. The dataset's name fields hold 24 characters for a tile and 8 for a
// supertile.
std::string nameOf(const char* format, int a, int b)
{
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The lake's water levels in the grid whose first sample is the
// terrain's (x0, y0).
void AddLake(Grid& grid, const Lake& lake, int32_t level, int32_t x0, int32_t y0)
{
    // The vector gets its full size even where the lake misses this grid, so each tile of a lake
    // terrain carries water levels, with 0 for dry samples.
    grid.water.assign(grid.heights.size(), 0);
    for (int32_t y = 0; y < grid.size; ++y) {
        for (int32_t x = 0; x < grid.size; ++x) {
            // The squares are taken in 64 bits, since a distance of 50000 samples squared already
            // passes int32_t. The rim counts as wet: with radius 5, a sample at dx 3 and dy 4 has
            // 25 <= 25.
            const int64_t dx = x0 + x - lake.x;
            const int64_t dy = y0 + y - lake.y;
            if (dx * dx + dy * dy <= int64_t{lake.radius} * lake.radius) {
                grid.water[static_cast<size_t>(y) * grid.size + x] = level;
            }
        }
    }
}

// The sea's ground and water levels in the grid whose first sample is the
// terrain's (x0, y0): the ground at the depth below the surface, or on land
// above it with the rough landscape's relief growing inland.
void AddSea(Grid& grid, const Sea& sea, int32_t step, int32_t x0, int32_t y0)
{
    constexpr double kHills = 0.3;
    constexpr double kHillsFull = 40.0;  // metres above the water
    grid.water.assign(grid.heights.size(), 0);
    for (int32_t y = 0; y < grid.size; ++y) {
        for (int32_t x = 0; x < grid.size; ++x) {
            const size_t at = static_cast<size_t>(y) * grid.size + x;
            const double depth = sea.depth(static_cast<double>(x0 + x) * step, static_cast<double>(y0 + y) * step);
            // With level 800, a depth of 10 m puts the ground at 800 - 80 = 720. A depth of -20 m
            // puts it at 960 and adds hills at 0.3 * 20 / 40 = 0.15 of the rough relief, so a
            // rough height of 7600 adds 180.
            int32_t ground = sea.level - static_cast<int32_t>(std::lround(depth * 8.0));
            if (depth < 0.0) {
                ground += static_cast<int32_t>(std::lround((grid.heights[at] - kBase) * kHills *
                                                           std::min(1.0, -depth / kHillsFull)));
            } else {
                // A depth of exactly 0 is water with its surface at ground height; land samples
                // keep the 0 assigned above.
                grid.water[at] = sea.level;
            }
            // The rough height at this sample is read above before being replaced here, so the
            // order matters. Ground that would fall below 0 is held at 0.
            grid.heights[at] = std::max(0, ground);
        }
    }
}

} // namespace

// Plans the whole terrain in memory. With a null files pointer it still builds and measures the
// tiles, but returns just the dataset and grids. Otherwise it appends pairs of a bare file name
// and its bytes. Dataset tiles and grids are pushed together, so one index serves both.
Terrain PlanTerrain(const TerrainPlan& plan, std::vector<std::pair<std::string, Bytes>>* files)
{
    if (plan.across < 1 || plan.down < 1 || plan.across * plan.down >= 16384) {
        throw std::invalid_argument("terrainwriter: 1 to 16383 tiles");
    }
    const bool packed = plan.supertileAcross > 0 && plan.supertileDown > 0;
    // Without supertiles a single group spans the terrain, and the loops below visit the tiles row
    // by row. The group counts round up: 5 tiles in supertiles of 2 give (5 + 2 - 1) / 2 = 3
    // groups, the last one tile wide.
    const int32_t sa = packed ? plan.supertileAcross : plan.across, sd = packed ? plan.supertileDown : plan.down;
    const int32_t groupsAcross = (plan.across + sa - 1) / sa, groupsDown = (plan.down + sd - 1) / sd;
    TileOptions options = plan.tile;
    // The plan's step replaces the one in its tile options, so the tiles and the dataset agree on
    // it.
    options.gridStepMetres = plan.gridStepMetres;
    // N samples span N - 1 cells: 33 samples at 4 m make a tile 128 m wide.
    const double width = static_cast<double>(plan.gridSize - 1) * plan.gridStepMetres;

    Terrain terrain;
    DatasetContent& d = terrain.dataset;
    d.originX = plan.originX;
    d.originY = plan.originY;
    d.world = {plan.originX, plan.originY, plan.originX + width * plan.across, plan.originY + width * plan.down};
    d.resolution = plan.gridStepMetres;
    // These start values lie outside the heights in use, so the first tile's range replaces them.
    d.zMin = 1e9f;
    d.zMax = -1e9f;
    if (packed) {
        d.gridA = static_cast<uint16_t>(groupsAcross);
        d.gridB = static_cast<uint16_t>(groupsDown);
    }
    // A rough grid placed at the lake's centre has that terrain sample at its (0, 0). Taking the
    // level once from there gives the tiles one common water surface, whichever of them holds the
    // centre.
    const int32_t lakeLevel =
        plan.lake ? Rough(plan.gridSize, plan.seed, kBase, kRelief, plan.lake->x, plan.lake->y).height(0, 0) +
                        plan.lake->depth
                  : 0;
    // Tiles in supertile order (row by row inside each), so that each
    // supertile's tiles are consecutive.
    for (int32_t gj = 0; gj < groupsDown; ++gj) {
        for (int32_t gi = 0; gi < groupsAcross; ++gi) {
            DatasetSupertile s;
            s.id = nameOf("s%02d%02d", gi, gj);
            const int32_t first = static_cast<int32_t>(d.tiles.size());
            Bytes pack(kPackPrefix, 0);
            s.rect = {1e300, 1e300, -1e300, -1e300};
            s.zMin = 1e9f;
            s.zMax = -1e9f;
            for (int32_t j = gj * sd; j < std::min(plan.down, (gj + 1) * sd); ++j) {
                for (int32_t i = gi * sa; i < std::min(plan.across, (gi + 1) * sa); ++i) {
                    // Tile origins are N - 1 samples apart, so with 33 samples the last column of
                    // tile 0 and the first of tile 1 are both terrain column 32. The noise depends
                    // on terrain position and seed alone, which makes the shared edges equal.
                    Grid g = Rough(plan.gridSize, plan.seed, kBase, kRelief, i * (plan.gridSize - 1),
                                   j * (plan.gridSize - 1));
                    if (plan.sea) {
                        AddSea(g, *plan.sea, plan.gridStepMetres, i * (plan.gridSize - 1), j * (plan.gridSize - 1));
                    } else if (plan.lake) {
                        AddLake(g, *plan.lake, lakeLevel, i * (plan.gridSize - 1), j * (plan.gridSize - 1));
                    }
                    // The tile's corner is measured from the terrain's origin; originX and originY
                    // go into the dataset's header instead.
                    options.x0 = i * width;
                    options.y0 = j * width;
                    const Bytes bytes = WriteTile(BuildTile(g, options));
                    DatasetTile t;
                    t.name = nameOf("t%03d_%03d", i, j);
                    t.rect = {options.x0, options.y0, options.x0 + width, options.y0 + width};
                    // lo and hi point into g.heights, so they must be read before the grid is
                    // moved away below. The division by 8 turns the heights into metres.
                    const auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
                    t.zMin = static_cast<float>(*lo / 8.0);
                    t.zMax = static_cast<float>(*hi / 8.0);
                    t.gridStep = plan.gridStepMetres;
                    t.gridSize = static_cast<uint16_t>(plan.gridSize);
                    t.stageCount = static_cast<uint16_t>(std::max(1, options.stages));
                    t.dataSize = static_cast<int32_t>(bytes.size());
                    if (packed) {
                        t.supertile = static_cast<uint16_t>(d.supertiles.size());
                        // The offset has to be taken before the bytes are appended. The first tile
                        // of a pack therefore starts at 64, and the next at 64 plus the first
                        // one's size.
                        t.offset = static_cast<int32_t>(pack.size());
                        pack.insert(pack.end(), bytes.begin(), bytes.end());
                    } else if (files != nullptr) {
                        files->emplace_back(t.name + ".dam", bytes);
                    }
                    // Entries 0 and 1 of a rectangle are its minima and 2 and 3 its maxima, so one
                    // pass widens both axes.
                    for (int k = 0; k < 2; ++k) {
                        s.rect[static_cast<size_t>(k)] = std::min(s.rect[static_cast<size_t>(k)], t.rect[static_cast<size_t>(k)]);
                        s.rect[static_cast<size_t>(k + 2)] =
                            std::max(s.rect[static_cast<size_t>(k + 2)], t.rect[static_cast<size_t>(k + 2)]);
                    }
                    s.zMin = std::min(s.zMin, t.zMin);
                    s.zMax = std::max(s.zMax, t.zMax);
                    d.zMin = std::min(d.zMin, t.zMin);
                    d.zMax = std::max(d.zMax, t.zMax);
                    d.tiles.push_back(t);
                    terrain.grids.push_back(std::move(g));
                }
            }
            if (packed) {
                // The range as base + addend.
                s.addend = static_cast<uint16_t>(first % 5);
                // The first tile index is the sum of the two fields: for first = 7 the addend is 2
                // and the base 5. A reader that takes the base alone gets the wrong tiles wherever
                // the addend is not 0.
                s.base = first - s.addend;
                s.count = static_cast<uint16_t>(d.tiles.size() - static_cast<size_t>(first));
                d.supertiles.push_back(s);
                if (files != nullptr) {
                    files->emplace_back(s.id + ".tdm", pack);
                }
            }
        }
    }
    // The dataset comes last because it needs the record of each tile and the height range over
    // all of them.
    if (files != nullptr) {
        files->emplace_back(plan.name + ".dds", WriteDataset(d));
    }
    return terrain;
}

Terrain WriteTerrain(const std::string& folder, const TerrainPlan& plan)
{
    // The whole plan is built before the first file is opened, so a refused plan leaves the folder
    // untouched. A failed write throws and leaves the files written before it in place.
    std::vector<std::pair<std::string, Bytes>> files;
    Terrain terrain = PlanTerrain(plan, &files);
    for (const auto& [name, bytes] : files) {
        const std::string path = folder + "/" + name;
        if (!WriteFile(path, bytes)) {
            throw std::runtime_error("terrainwriter: cannot write " + path);
        }
        terrain.files.push_back(path);
    }
    return terrain;
}

} // namespace terrainwriter
