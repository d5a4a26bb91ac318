// CDamTile: the tile object, its header and tables.
#include "terrain/dam/dam_tile.h"

#include "platform/host.h"
#include "terrain/dam/dam_bytes.h"
#include "terrain/dam/dam_numeric.h"
#include "terrain/dam/dataset_mgr.h"

#include <cstdlib>
#include <cstring>
#include <new>

// DamTile_LoadBlock reads through this pointer, so another loader can be put in its place;
// DoLoadStage sets it to DoLoadBlock while it runs and then restores it.
DamBlockLoader gBlockLoader = DoLoadBlock;

namespace {

// Header fields.
constexpr int kHeights = 40;
// Four records of 12 bytes: x and y as integers, z as a float.
constexpr int kCorners = 56;
constexpr int kGridSize = 104;
constexpr int kLevels = 106;
constexpr int kFlag = 107;
constexpr int kCornerAttributes = 108;
// Two 16-bit counts, one for each tree.
constexpr int kBlockCounts = 116;
constexpr int kBlockTable = 120;
constexpr int kBlockSize = 124;
constexpr int kBlockFlags = 126;
constexpr int kStageCount = 127;
constexpr int kStageTable = 128;
constexpr int kAuxiliary = 132;
constexpr int kTextures = 136;

// Seven 32-bit fields, in the order of DamStageInfo.
constexpr int32_t kStageRecordBytes = 28;
// The entry's type is at byte 0 and its data offset at byte 4.
constexpr int32_t kAuxEntryBytes = 12;
constexpr int32_t kWaterLevels = 1;

// The corners A, B, C, D; tree 0 takes (A, B, D), tree 1 (C, D, B).
constexpr int kTreeCorners[2][3] = {{0, 1, 3}, {2, 3, 1}};

// Decodes field by field, so the struct's padding need not match the file. The last field ends 56
// bytes in, which is header byte 192, the end of the header.
DamTextureDescriptors texturesOf(const uint8_t* p)
{
    DamTextureDescriptors t;
    t.rgbOffset = dam_I32(p);
    t.rgbLength = dam_I32(p + 4);
    t.rgbSize = dam_U16(p + 8);
    t.rgbFormat = dam_U16(p + 10);
    t.validityOffset = dam_I32(p + 12);
    t.validityLength = dam_I32(p + 16);
    t.hmapOffset = dam_I32(p + 20);
    t.hmapLength = dam_I32(p + 24);
    t.hmapSize = dam_U16(p + 28);
    t.hmapFormat = dam_U16(p + 30);
    t.hmapMin = dam_F32(p + 32);
    t.hmapMax = dam_F32(p + 36);
    t.kept = dam_I32(p + 40);
    t.shadeOffset = dam_I32(p + 44);
    t.shadeLength = dam_I32(p + 48);
    t.shadeSize = dam_U16(p + 52);
    t.shadeFormat = dam_U16(p + 54);
    return t;
}

// The limits the tile's tables, radii and trees hold.
int32_t checkHeader(const uint8_t* h, int32_t scale)
{
    const int32_t levels = h[kLevels];
    // The scale comes from the dataset: measured against the room the
    // levels leave, never added to them.
    if (levels > DAM_MAX_LEVELS || scale < 0 || scale > DAM_MAX_LEVELS - levels) {
        return DAM_TOO_MANY_LEVELS;
    }
    const int32_t blocks = dam_U16(h + kBlockCounts) + dam_U16(h + kBlockCounts + 2);
    const bool fixed = (h[kBlockFlags] & DAM_FIXED_BLOCKS) != 0;
    // A grid of at least 2 keeps the division by gridSize - 1 valid when the step is worked out.
    // Variable blocks stop at 1023 because their offset table needs one entry more than there are
    // blocks. The block size is held to the cache's because blocks are read straight into cache
    // slots.
    if (dam_U16(h + kGridSize) < 2 || blocks > (fixed ? DAM_MAX_FIXED_BLOCKS : DAM_MAX_VARIABLE_BLOCKS) ||
        h[kStageCount] > DAM_MAX_STAGES || dam_U16(h + kBlockSize) > gBlockCache.blockSize) {
        return DAM_BAD_HEADER;
    }
    for (int c = 0; c < 4; ++c) {
        const int32_t x = dam_I32(h + kCorners + 12 * c), y = dam_I32(h + kCorners + 12 * c + 4);
        if (x < -DAM_MAX_CORNER || x > DAM_MAX_CORNER || y < -DAM_MAX_CORNER || y > DAM_MAX_CORNER) {
            return DAM_BAD_HEADER;
        }
    }
    return DAM_OK;
}

// The header's corners are node coordinates, whole grid cells from the
// tile's origin corner, handed to the trees as they are: the walks' output,
// the point queries and the texture coordinates take them x 8 (1/8 grid
// cell), and the node scale, the tile's grid step, takes them into fixed
// tile units.
void handCornersToTrees(DamTile* tile, const uint8_t* h)
{
    int32_t cx[4], cy[4], cz[4];
    uint16_t attr[4];
    for (int c = 0; c < 4; ++c) {
        cx[c] = dam_I32(h + kCorners + 12 * c);
        cy[c] = dam_I32(h + kCorners + 12 * c + 4);
        cz[c] = Dam_Round8(dam_F32(h + kCorners + 12 * c + 8));
        attr[c] = dam_U16(h + kCornerAttributes + 2 * c);
    }
    // Blocks are numbered across the whole tile, with tree 1's following tree 0's: for counts of
    // 100 and 80, tree 1 starts at block 100.
    const int32_t blocks0 = dam_U16(h + kBlockCounts), blocks1 = dam_U16(h + kBlockCounts + 2);
    for (int t = 0; t < 2; ++t) {
        int32_t x[3], y[3], z[3];
        uint16_t a[3];
        for (int k = 0; k < 3; ++k) {
            // Both trees take corners B and D, the diagonal along which they meet, so a corner's
            // values are the same on either side.
            const int c = kTreeCorners[t][k];
            x[k] = cx[c];
            y[k] = cy[c];
            z[k] = cz[c];
            a[k] = attr[c];
        }
        // The difference runs from the third corner to the second, so it points opposite ways in
        // the two trees. Corners within DAM_MAX_CORNER keep it inside an int32.
        DamTree_SetCorners(tile->trees[t], x, y, z, a, x[1] - x[2], y[1] - y[2], h[kLevels],
                           t == 0 ? blocks0 : blocks1, t == 0 ? 0 : blocks0);
    }
}

DamStageInfo stageOf(const uint8_t* p)
{
    // Aggregate initialization follows declaration order, so reordering the members of
    // DamStageInfo would silently mix up the fields.
    return {dam_I32(p), dam_I32(p + 4), dam_I32(p + 8), dam_I32(p + 12), dam_I32(p + 16), dam_I32(p + 20),
            dam_I32(p + 24)};
}

} // namespace

void DamTile_DamTile(DamTile* tile, int32_t index)
{
    // Clears the object without freeing anything, so it must not be run on a tile that still owns
    // trees or tables.
    std::memset(static_cast<void*>(tile), 0, sizeof *tile);
    tile->index = index;
    tile->gridStep = 8;
    tile->lastUsedStage = -1;
    for (int16_t& slot : tile->blockSlots) {
        // Slot 0 is a real cache slot, so the zeroed array would claim it for every block; a
        // negative value means no slot.
        slot = -1;
    }
    for (int t = 0; t < 2; ++t) {
        tile->trees[t] = new DamTree;
        DamTree_DamTree(tile->trees[t], tile, t);
    }
}

void DamTile_Destructor(DamTile* tile)
{
    // Blocks go first, while the slot table is still there to find them and before the cache's
    // records could be left pointing at a dead tile. The tile's own memory stays with the caller.
    DamTile_DiscardAllBlocks(tile);
    for (DamTree*& tree : tile->trees) {
        if (tree != nullptr) {
            DamTree_Destructor(tree);
            delete tree;
            tree = nullptr;
        }
    }
    DamTile_ReleaseStageInfo(tile);
    std::free(tile->offsetTable);
    tile->offsetTable = nullptr;
    DamTile_ReleaseValidityMap(tile);
}

int32_t DamTile_ReadTileHeader(const char* name, int32_t offset, uint8_t* buffer)
{
    FILE* file = std::fopen(host_Path(name).c_str(), "rb");
    if (file == nullptr) {
        return DAM_FILE_NOT_FOUND;
    }
    const bool read = dam_ReadAt(file, offset, buffer, DAM_TILE_HEADER_BYTES);
    std::fclose(file);
    if (!read) {
        return DAM_BAD_HEADER;
    }
    // Bytes 8 to 55 are rewritten in place; the rest keep the file's byte order and still need
    // decoding.
    for (int i = 0; i < 6; ++i) {
        const double v = dam_F64(buffer + 8 + 8 * i);
        std::memcpy(buffer + 8 + 8 * i, &v, sizeof v);
    }
    return DAM_OK;
}

// Reads and checks the header, then fills the tile, its trees, the stage records, the block table
// and the auxiliary data in that order. A missing file or refused header leaves the tile
// untouched, while a failure further on leaves it partly updated, with the new header fields
// already stored. The info pointer must be valid, since the tile's extent comes from it and not
// from the header.
int32_t DamTile_LoadDamData(DamTile* tile, const char* name, int32_t offset, int32_t scale, TileInfoFix* info)
{
    FILE* file = std::fopen(host_Path(name).c_str(), "rb");
    if (file == nullptr) {
        return DAM_FILE_NOT_FOUND;
    }
    uint8_t h[DAM_TILE_HEADER_BYTES];
    int32_t result = dam_ReadAt(file, offset, h, sizeof h) ? checkHeader(h, scale) : DAM_BAD_HEADER;
    if (result != DAM_OK) {
        std::fclose(file);
        return result;
    }
    tile->gridSize = dam_U16(h + kGridSize);
    tile->x0 = info->x0;
    tile->y0 = info->y0;
    tile->x1 = info->x1;
    tile->y1 = info->y1;
    // The extent is in 1/8 m and the shift makes it whole metres. For 81920 units that is 10240 m,
    // and a grid of 1025 gives a step of 10240 / 1024 = 10 m. The division is between integers, so
    // a fraction is dropped, and the x extent alone decides.
    const int64_t metres = (int64_t{tile->x1} - tile->x0) >> 3;
    const int32_t step = Dam_Round8(static_cast<double>(metres / (tile->gridSize - 1)));
    tile->zMin = Dam_Round8(dam_F64(h + kHeights));
    tile->zMax = Dam_Round8(dam_F64(h + kHeights + 8));
    // The sums are taken in 64 bits, since two int32 coordinates can overflow when added.
    tile->centreX = static_cast<int32_t>((int64_t{tile->x0} + tile->x1) >> 1);
    tile->centreY = static_cast<int32_t>((int64_t{tile->y0} + tile->y1) >> 1);
    tile->centreZ = static_cast<int32_t>((int64_t{tile->zMin} + tile->zMax) >> 1);
    if (h[kLevels] != tile->levelCount || step != tile->gridStep) {
        // Step and level count are stored before the call because DamTile_SetRadii reads both from
        // the tile.
        tile->gridStep = step;
        tile->levelCount = h[kLevels];
        DamTile_SetRadii(tile, scale);
    }
    handCornersToTrees(tile, h);
    tile->flag = h[kFlag] != 0 ? 1 : 0;
    tile->blockSize = dam_U16(h + kBlockSize);
    tile->blockCount = static_cast<uint16_t>(dam_U16(h + kBlockCounts) + dam_U16(h + kBlockCounts + 2));
    tile->blockFlags = h[kBlockFlags];
    tile->textures = texturesOf(h + kTextures);

    const int64_t start = offset;
    DamTile_InitStageInfo(tile, h[kStageCount]);
    const int32_t stageTable = dam_I32(h + kStageTable);
    // An offset of 0 means the tile has no stage table, and the records are left as they are. The
    // first short read ends the loop.
    for (int32_t s = 0; stageTable != 0 && s < tile->stageCount && result == DAM_OK; ++s) {
        uint8_t record[kStageRecordBytes];
        if (dam_ReadAt(file, start + stageTable + int64_t{s} * kStageRecordBytes, record, sizeof record)) {
            tile->stageInfo[s] = stageOf(record);
        } else {
            result = DAM_BAD_HEADER;
        }
    }
    tile->blockTable = dam_I32(h + kBlockTable);
    if (result == DAM_OK && (tile->blockFlags & DAM_FIXED_BLOCKS) != 0) {
        // For fixed blocks the header points to a single word that holds the start of the block
        // area. It replaces the header's value, and block positions then follow by multiplication.
        uint8_t area[4];
        result = dam_ReadAt(file, start + tile->blockTable, area, sizeof area) ? DAM_OK : DAM_BAD_HEADER;
        tile->blockTable = dam_I32(area);
    } else if (result == DAM_OK) {
        if (tile->offsetTable == nullptr) {
            // Allocated once at full size and kept, so loading the tile again with more blocks
            // needs no new table.
            tile->offsetTable = static_cast<int32_t*>(std::malloc(DAM_MAX_FIXED_BLOCKS * sizeof(int32_t)));
        }
        // The extra entry is the end of the last block; a block's length is the difference between
        // its entry and the next.
        const size_t entries = size_t{tile->blockCount} + 1;
        uint8_t bytes[DAM_MAX_FIXED_BLOCKS * 4];
        if (tile->offsetTable == nullptr || !dam_ReadAt(file, start + tile->blockTable, bytes, entries * 4)) {
            result = DAM_BAD_HEADER;
        } else {
            for (size_t i = 0; i < entries; ++i) {
                tile->offsetTable[i] = dam_I32(bytes + 4 * i);
            }
        }
    }
    const int32_t auxiliary = dam_I32(h + kAuxiliary);
    if (result == DAM_OK && auxiliary != 0) {
        result = DamTile_LoadAuxiliaryData(tile, file, start, auxiliary);
    }
    std::fclose(file);
    return result;
}

void DamTile_InitStageInfo(DamTile* tile, int32_t count)
{
    // With an unchanged count the arrays are kept, so the stage states survive a second load of
    // the tile.
    if (count == tile->stageCount && (count == 0 || tile->stageInfo != nullptr)) {
        return;
    }
    DamTile_ReleaseStageInfo(tile);
    if (count > 0) {
        tile->stageInfo = new DamStageInfo[static_cast<size_t>(count)]();
        tile->stageState = new int32_t[static_cast<size_t>(count)];
        // memset fills bytes, so an int becomes 0x01010101, which is DAM_STAGE_NOT_LOADED and
        // differs from both loading and loaded.
        std::memset(tile->stageState, 1, sizeof(int32_t) * static_cast<size_t>(count));
    }
    tile->stageCount = static_cast<uint16_t>(count);
}

void DamTile_ReleaseStageInfo(DamTile* tile)
{
    delete[] tile->stageInfo;
    delete[] tile->stageState;
    tile->stageInfo = nullptr;
    tile->stageState = nullptr;
    // The count falls with the arrays, so the stage range checks refuse an index instead of
    // reaching a null pointer.
    tile->stageCount = 0;
}

void DamTile_ReleaseValidityMap(DamTile* tile)
{
    // The map is freed with free, so whatever fills it must allocate with malloc.
    std::free(tile->validityMap);
    tile->validityMap = nullptr;
}

void DamTile_ReleaseTreeData(DamTile* tile)
{
    for (DamTree* tree : tile->trees) {
        DamTree_ReleaseDamTree(tree);
    }
}

// Fills the radii from the finest level up. The finest starts at half a grid cell's diagonal,
// divided by the square root of 2 once per scale step. Going up, the size grows by the same root
// and the radius of the level below is added, so a level's value includes those beneath it. With
// gridStep 80 (10 m), scale 0 and 2 levels, radii[2] is about 56.6 rounded up and radii[1] about
// 80 plus radii[2].
void DamTile_SetRadii(DamTile* tile, int32_t scale)
{
    constexpr double kRoot2 = 1.4142135381698608;
    for (int32_t& r : tile->radii) {
        r = 0;
    }
    // An index past the table is refused after the clearing, which leaves the radii at zero.
    if (scale < 0 || scale >= DAM_RADII - int32_t{tile->levelCount}) {
        return;
    }
    const int32_t last = tile->levelCount + scale;
    double r = static_cast<float>(tile->gridStep) / 8.0f * 0.70710677f;
    for (int32_t i = 0; i < scale; ++i) {
        r /= kRoot2;
    }
    tile->radii[last] = Dam_RoundUp(r * 8);
    for (int32_t k = last - 1; k >= 1; --k) {
        r *= kRoot2;
        tile->radii[k] = Dam_RoundUp(r * 8 + tile->radii[k + 1]);
    }
}

// The directory is a count followed by 12-byte entries. Types other than water levels are skipped,
// and a count too large for the file ends in DAM_BAD_HEADER at the first entry that cannot be
// read.
int32_t DamTile_LoadAuxiliaryData(DamTile* tile, FILE* file, int64_t tileOffset, int32_t directoryOffset)
{
    uint8_t word[4];
    const int64_t directory = tileOffset + directoryOffset;
    if (!dam_ReadAt(file, directory, word, sizeof word)) {
        return DAM_BAD_HEADER;
    }
    const int32_t count = dam_I32(word);
    for (int32_t i = 0; i < count; ++i) {
        uint8_t entry[kAuxEntryBytes];
        if (!dam_ReadAt(file, directory + 4 + int64_t{i} * kAuxEntryBytes, entry, sizeof entry)) {
            return DAM_BAD_HEADER;
        }
        // The entry's offset counts from the tile's start, not from the directory.
        if (dam_I32(entry) == kWaterLevels &&
            DamTile_LoadCornerWaterLevel(tile, file, tileOffset + dam_I32(entry + 4)) != DAM_OK) {
            return DAM_BAD_HEADER;
        }
    }
    return DAM_OK;
}

int32_t DamTile_LoadCornerWaterLevel(DamTile* tile, FILE* file, int64_t dataOffset)
{
    uint8_t bytes[16];
    if (!dam_ReadAt(file, dataOffset, bytes, sizeof bytes)) {
        return DAM_BAD_HEADER;
    }
    int32_t level[4];
    for (int c = 0; c < 4; ++c) {
        // Stored levels are halved, rounding down: 161 becomes 80 and -3 becomes -2.
        level[c] = dam_I32(bytes + 4 * c) >> 1;
    }
    for (int t = 0; t < 2; ++t) {
        const int32_t water[3] = {level[kTreeCorners[t][0]], level[kTreeCorners[t][1]], level[kTreeCorners[t][2]]};
        DamTree_SetWaterLevels(tile->trees[t], water);
    }
    return DAM_OK;
}

int DamTile_GetHMapMinMax(const DamTile* tile, float* min, float* max)
{
    const DamTextureDescriptors& t = tile->textures;
    // With no height map or an empty range the outputs are not written, so the caller must test
    // the result before using them.
    if (t.hmapOffset == 0 || t.hmapMin == t.hmapMax) {
        return 0;
    }
    *min = t.hmapMin;
    *max = t.hmapMax;
    return 1;
}
