// Terrain fixture writers: height grids, the two triangle trees of a tile
// built from a grid (height corrections and errors, both scales, 1- and
// 2-byte fields, every child layout, references across blocks and stages),
// tile files with fixed, raw or zlib blocks, ".tdm" files of several tiles,
// ".dds" datasets with and without supertiles, and their damaged forms.
// Written from the file formats, so that they check the reader.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace terrainwriter {

using Bytes = std::vector<uint8_t>;

// ---- Height grids ----

// N x N samples (N = 2^k + 1) in 1/8 m, row by row from the tile's origin
// corner: sample (x, y) is heights[y * N + x]. Water levels (1/8 m) and
// attribute words per sample when given.
struct Grid {
    int32_t size = 0;
    std::vector<int32_t> heights;
    std::vector<int32_t> water;
    std::vector<uint16_t> attributes;

    int32_t height(int32_t x, int32_t y) const { return heights[static_cast<size_t>(y) * size + x]; }
};

// h = a x + b y + c (1/8 m, x and y in samples); exact when the slopes are
// whole.
Grid Plane(int32_t size, int32_t a, int32_t b, int32_t c);
// Hills and valleys up to about `relief` (1/8 m) above `base`, the same for
// the same seed; x0 and y0 place the grid in a larger terrain, so that
// neighbouring tiles share their edges.
Grid Rough(int32_t size, uint32_t seed, int32_t base, int32_t relief, int32_t x0 = 0, int32_t y0 = 0);
// A plane with a few bumps: its flat parts leave whole subtrees out.
Grid Bumps(int32_t size, uint32_t seed);

// ---- Node streams ----

enum class ErrorField { Parent, Byte, Word };

struct NodeFields {
    uint8_t layout = 0;        // 1, 2, 3, 5, 7, 10, 11, 15; else a leaf
    bool coarse = false;
    std::optional<int32_t> water;  // stored value (scaled by the reader)
    bool byteCorrection = false;
    int32_t correction = 0;    // stored value
    ErrorField error = ErrorField::Word;
    int32_t errorValue = 0;    // stored value
    std::optional<int16_t> attribute;
};
// A node's bytes up to its child layout data.
Bytes EncodeNode(const NodeFields& fields);
// A child reference: 10-bit block, 14-bit offset, little-endian.
Bytes Reference(int32_t block, int32_t offset);

// ---- Tiles ----

enum class Blocks { Fixed, Raw, Zlib };
enum class Scale { Fine, Coarse, Alternate };
// Compact: children inline where they fit (layouts 3, 1, 2, 11, 15, 5,
// 10). Mixed: each node's layout chosen by its id among those its
// children allow, references into the same or later blocks.
enum class Layouts { Compact, Mixed };

// x, y in whole grid cells from the tile's origin corner (the trees' node
// coordinates).
struct Corner {
    int32_t x = 0;
    int32_t y = 0;
    float height = 0;
    uint16_t attribute = 0;
};

// A stage's blocks in each tree (tile block numbers).
struct Stage {
    int32_t first0 = 0;
    int32_t count0 = 0;
    int32_t first1 = 0;
    int32_t count1 = 0;
};

// What a tile file holds. Offsets are laid out by WriteTile.
struct TileContent {
    int32_t gridSize = 0;
    int32_t levels = 0;
    bool attributes = false;
    std::array<Corner, 4> corners;  // A, B, C, D
    std::array<double, 4> rect = {};
    double zMin = 0;
    double zMax = 0;
    std::vector<Bytes> blocks;      // tree 0's, then tree 1's
    int32_t blocks0 = 0;
    int32_t blockSize = 4096;
    Blocks mode = Blocks::Fixed;
    std::vector<Stage> stages;
    std::optional<std::array<int32_t, 4>> cornerWater;  // 1/16 m, corners A to D
    int32_t otherAuxEntries = 0;   // directory entries of other types around the water levels
};

struct TileOptions {
    int32_t blockSize = 4096;
    Blocks mode = Blocks::Fixed;
    Scale scale = Scale::Fine;
    bool wideFields = false;   // 2-byte corrections and errors throughout
    bool prune = false;        // subtrees lying on their triangle's plane left out
    Layouts layouts = Layouts::Compact;
    int32_t stages = 1;
    bool attributes = false;   // the tile flag, with the grid's attribute words
    int32_t gridStepMetres = 1;
    double x0 = 0;             // dataset coordinates of the tile's origin corner
    double y0 = 0;
    int32_t otherAuxEntries = 0;
};

// What building a tile used: nodes by child layout (index = layout), the
// nodes of each scale, 1- and 2-byte corrections, references to another
// block and within one.
struct TileStats {
    std::array<int32_t, 16> layouts = {};
    int32_t coarseNodes = 0;
    int32_t fineNodes = 0;
    int32_t byteCorrections = 0;
    int32_t wordCorrections = 0;
    int32_t parentErrors = 0;
    int32_t waterNodes = 0;
    int32_t crossBlockReferences = 0;
    int32_t sameBlockReferences = 0;
};

TileContent BuildTile(const Grid& grid, const TileOptions& options, TileStats* stats = nullptr);
Bytes WriteTile(const TileContent& tile);

// The tile's world size on the grid: its width is (N - 1) x step metres.
double TileWidth(const Grid& grid, const TileOptions& options);

// ---- Images and validity maps stored with a tile ----

// A code stream of a square image: format 1 JPEG 2000, 2 JPEG (0 none).
struct TileImage {
    Bytes stream;
    uint16_t size = 0;
    uint16_t format = 0;
};

struct TileImages {
    TileImage rgb;
    TileImage heightMap;
    TileImage shading;
    float heightMapMin = 0;
    float heightMapMax = 0;
    Bytes validity;  // the zlib stream; empty: no validity map
};

// Cells (column, row) of a grid of N samples, row by row, (N - 1)^2 of
// them: packed most significant bit first into (N - 1)^2 >> 3 bytes (the
// cells past the last whole byte dropped) and deflated.
Bytes ValidityStream(int32_t gridSize, const std::vector<bool>& cells);
// Appends the streams to a written tile (a ".dam" file's bytes, the tile
// at its start) and sets the header's descriptors.
void AddTileImages(Bytes& tile, const TileImages& images);

// ---- Texture link files (".d2t") ----

struct TextureLink {
    std::string name;  // up to 16 characters
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// R resolutions of T tiles each: links[k][t] for resolution k + 1. The
// tables follow the 28-byte header in order; tableOffsets, when given,
// replace the header's five offsets, and resolutionCount its count.
struct TextureLinks {
    int32_t tiles = 0;
    std::vector<std::vector<TextureLink>> links;
    std::optional<std::array<int32_t, 5>> tableOffsets;
    std::optional<int32_t> resolutionCount;
};

Bytes WriteTextureLinks(const TextureLinks& file);

// ---- Datasets ----

struct DatasetTile {
    std::string name;  // up to 24 characters (24 without terminator)
    std::array<double, 4> rect = {};
    float zMin = 0;
    float zMax = 0;
    double gridStep = 1;
    uint16_t gridSize = 0;
    uint16_t stageCount = 1;
    int32_t dataSize = 0;
    uint16_t supertile = 0;
    int32_t offset = 0;
};

struct DatasetSupertile {
    std::string id;  // up to 8 characters
    std::array<double, 4> rect = {};
    float zMin = 0;
    float zMax = 0;
    uint16_t addend = 0;
    uint16_t count = 0;
    int32_t base = 0;
};

struct DatasetContent {
    std::array<double, 4> world = {};
    std::string identifier = "DQX200a0";
    double originX = 0;
    double originY = 0;
    float zMin = 0;
    float zMax = 0;
    double resolution = 1;
    uint16_t formatA = 0;
    uint16_t formatB = 0;
    uint16_t gridA = 0;
    uint16_t gridB = 0;
    std::vector<DatasetTile> tiles;
    std::vector<DatasetSupertile> supertiles;
    std::optional<int32_t> tileCount;  // the header's count when it should differ
};

Bytes WriteDataset(const DatasetContent& dataset);

// Water levels over part of a terrain: within `radius` samples of the
// terrain's sample (x, y) the surface lies `depth` (1/8 m) above the ground
// there; elsewhere at 0, below the ground (dry).
struct Lake {
    int32_t x = 0;
    int32_t y = 0;
    int32_t radius = 0;
    int32_t depth = 0;
};

// The sea over a terrain: at each sample, the water depth in metres the
// function gives at the dataset point (metres east and north of the
// terrain's origin), negative on land (the ground that far above the
// water); the water surface lies at `level` (1/8 m). The ground follows the
// depths, with the rough landscape's hills on the land.
struct Sea {
    int32_t level = 0;
    std::function<double(double east, double north)> depth;
};

// A whole terrain: tiles across x down of one rough landscape, each N x N
// with the grid step, in ".dam" files or packed into ".tdm" files of
// supertiles (across x down tiles each), and its ".dds".
struct TerrainPlan {
    std::string name = "terrain";
    int32_t across = 2;
    int32_t down = 2;
    int32_t gridSize = 33;
    int32_t gridStepMetres = 4;
    int32_t supertileAcross = 0;  // 0: no supertiles
    int32_t supertileDown = 0;
    double originX = 1000000;
    double originY = 5000000;
    uint32_t seed = 1;
    TileOptions tile;
    std::optional<Lake> lake;
    std::optional<Sea> sea;   // in place of the lake
};

struct Terrain {
    DatasetContent dataset;
    std::vector<Grid> grids;  // by tile index
    std::vector<std::string> files;
};

// Writes the files into the folder; the dataset and the tiles' grids.
Terrain WriteTerrain(const std::string& folder, const TerrainPlan& plan);
Terrain PlanTerrain(const TerrainPlan& plan, std::vector<std::pair<std::string, Bytes>>* files);

// ---- Damaged forms ----

// Field offsets of the formats.
namespace dds {
constexpr size_t kHeader = 112;
constexpr size_t kIdentifier = 40;
constexpr size_t kResolution = 80;
constexpr size_t kTileCount = 88;
constexpr size_t kGridA = 96;
constexpr size_t kGridB = 98;
constexpr size_t kTileTable = 100;
constexpr size_t kLocationTable = 104;
constexpr size_t kSupertileTable = 108;
constexpr size_t kTileRecord = 80;
constexpr size_t kLocation = 8;
constexpr size_t kSupertileRecord = 64;
} // namespace dds

namespace tile {
constexpr size_t kHeader = 192;
constexpr size_t kCorners = 56;
constexpr size_t kGridSize = 104;
constexpr size_t kLevels = 106;
constexpr size_t kFlag = 107;
constexpr size_t kBlocks0 = 116;
constexpr size_t kBlocks1 = 118;
constexpr size_t kBlockTable = 120;
constexpr size_t kBlockSize = 124;
constexpr size_t kBlockFlags = 126;
constexpr size_t kStageCount = 127;
constexpr size_t kStageTable = 128;
constexpr size_t kAuxiliary = 132;
constexpr size_t kRgb = 136;        // offset, length, size, format
constexpr size_t kValidity = 148;   // offset, length
constexpr size_t kHeightMap = 156;  // offset, length, size, format, minimum, maximum
constexpr size_t kShading = 180;    // offset, length, size, format
} // namespace tile

// Every field boundary of a tile file's header and tables: cutting the
// file there leaves a tile that must be refused.
std::vector<size_t> TileFieldBoundaries(const Bytes& tile);

// Streams the node walks must treat as missing children: a reference past
// its block's end, to a block number the tile lacks, a node cut by its
// block's end, a layout-3 length running out of the block, and a chain
// deeper than the walk's stack; and a root whose references name itself,
// a tree as deep and full as the stack allows.
enum class StreamDamage { OffsetPastEnd, BlockPastCount, NodeRunsOut, LengthRunsOut, DeepChain, SelfReference };
// A flat tile (heights 0; 9 x 9, the deep chain 4097 x 4097) whose tree 0
// root has the damage on its left child.
TileContent DamagedStreamTile(StreamDamage damage);

uint16_t U16(const Bytes& bytes, size_t offset);
int32_t I32(const Bytes& bytes, size_t offset);
void SetU8(Bytes& bytes, size_t offset, uint8_t value);
void SetU16(Bytes& bytes, size_t offset, uint16_t value);
void SetI32(Bytes& bytes, size_t offset, int32_t value);
void SetF64(Bytes& bytes, size_t offset, double value);

bool WriteFile(const std::string& path, const Bytes& bytes);

} // namespace terrainwriter
