// CDatasetMgr: opening a dataset, the tiles' objects and stages, the tile
// file names.
#include "terrain/dam/dataset_mgr.h"

#include "platform/host.h"
#include "terrain/dam/dam_block_files.h"
#include "terrain/dam/dam_bytes.h"
#include "terrain/dam/dam_numeric.h"
#include "terrain/dam/dam_tile.h"

#include <cstdio>
#include <cstring>
#include <new>

DatasetMgr gDatasetMgr;
char gDatasetFilePath[DAM_PATH_BYTES] = "";

namespace {

// Eight characters without a terminator, so it is compared with memcmp and not with string
// functions.
const char kIdentifier[8] = {'D', 'Q', 'X', '2', '0', '0', 'a', '0'};

bool validTile(const DatasetMgr* mgr, int32_t tile) { return tile >= 0 && tile < mgr->tileCount; }

DamTile* objectOf(const DatasetMgr* mgr, int32_t tile) { return validTile(mgr, tile) ? mgr->tileObjects[tile] : nullptr; }

// Tells whether a tile must stay in memory because a load is still under way on one of its stages.
bool stageLoading(const DamTile* tile)
{
    for (int32_t s = 0; s < tile->stageCount; ++s) {
        if (tile->stageState[s] == DAM_STAGE_LOADING) {
            return true;
        }
    }
    return false;
}

// DamTile_Destructor is an ordinary function that delete does not call, so it has to run before
// the memory goes.
void destroy(DamTile* tile)
{
    DamTile_Destructor(tile);
    delete tile;
}

// The release rule: destroyed unless one of its stages is loading.
bool releaseTile(DatasetMgr* mgr, int32_t tile)
{
    // The index is not checked here, so callers pass one inside the object array. An empty slot
    // counts as released, and loadedTiles drops only when an object is really destroyed.
    DamTile* t = mgr->tileObjects[tile];
    if (t == nullptr) {
        return true;
    }
    if (stageLoading(t)) {
        return false;
    }
    destroy(t);
    mgr->tileObjects[tile] = nullptr;
    --mgr->loadedTiles;
    return true;
}

void releaseAll(DatasetMgr* mgr)
{
    // Walks the whole array instead of tileCount, so it does not depend on the count. Tiles that
    // refuse release keep their slot.
    for (int32_t i = 0; i < MAX_TILENUM; ++i) {
        releaseTile(mgr, i);
    }
}

// A field of the file as text: its characters up to the first NUL or the
// field's end.
void textOf(const uint8_t* field, size_t n, char* text)
{
    // The text buffer needs n + 1 bytes, because a field with no NUL fills n characters before the
    // terminator is added.
    size_t i = 0;
    for (; i < n && field[i] != 0; ++i) {
        text[i] = static_cast<char>(field[i]);
    }
    text[i] = '\0';
}

// Takes 40 bytes: 8 carried over unread, then four doubles. The header and the supertile record
// both begin with this layout, so their next field is at 40.
DamRect rectAt(const uint8_t* p)
{
    DamRect r;
    std::memcpy(r.unused, p, sizeof r.unused);
    r.xMin = dam_F64(p + 8);
    r.yMin = dam_F64(p + 16);
    r.xMax = dam_F64(p + 24);
    r.yMax = dam_F64(p + 32);
    return r;
}

// Decodes field by field from fixed offsets, so struct padding plays no part. Bytes 72 to 79 are
// skipped.
DdsHeader headerOf(const uint8_t* p)
{
    DdsHeader h;
    h.world = rectAt(p);
    std::memcpy(h.identifier, p + 40, sizeof h.identifier);
    h.originX = dam_F64(p + 48);
    h.originY = dam_F64(p + 56);
    h.zMin = dam_F32(p + 64);
    h.zMax = dam_F32(p + 68);
    h.resolution = dam_F64(p + 80);
    h.tileCount = dam_I32(p + 88);
    h.formatA = dam_U16(p + 92);
    h.formatB = dam_U16(p + 94);
    h.gridA = dam_U16(p + 96);
    h.gridB = dam_U16(p + 98);
    h.tileTable = dam_I32(p + 100);
    h.locationTable = dam_I32(p + 104);
    h.supertileTable = dam_I32(p + 108);
    return h;
}

// The name is cut at its first NUL, and the doubles begin at byte 24. The last field read ends at
// byte 80.
DdsTileRecord tileRecordOf(const uint8_t* p)
{
    DdsTileRecord r;
    textOf(p, DDS_TILE_NAME_BYTES, r.name);
    r.xMin = dam_F64(p + 24);
    r.yMin = dam_F64(p + 32);
    r.xMax = dam_F64(p + 40);
    r.yMax = dam_F64(p + 48);
    r.zMin = dam_F32(p + 56);
    r.zMax = dam_F32(p + 60);
    r.gridStep = dam_F64(p + 64);
    r.gridSize = dam_U16(p + 72);
    r.stageCount = dam_U16(p + 74);
    r.dataSize = dam_I32(p + 76);
    return r;
}

DdsSupertileRecord supertileRecordOf(const uint8_t* p)
{
    DdsSupertileRecord r;
    r.rect = rectAt(p);
    textOf(p + 40, DDS_SUPERTILE_ID_BYTES, r.id);
    r.zMin = dam_F32(p + 48);
    r.zMax = dam_F32(p + 52);
    r.addend = dam_U16(p + 56);
    r.count = dam_U16(p + 58);
    r.base = dam_I32(p + 60);
    return r;
}

bool identifierAccepted(const char* id)
{
    // The first three characters must match exactly. The whole identifier must then sort at or
    // after kIdentifier, so DQX200a0 and DQX300a0 pass while DQX100a0 does not.
    return std::memcmp(id, kIdentifier, 3) == 0 && std::memcmp(id, kIdentifier, sizeof kIdentifier) >= 0;
}

// Reads from the current position, so it has to be the first read after opening the file.
bool readHeader(FILE* file, DdsHeader* header)
{
    uint8_t bytes[DDS_HEADER_BYTES];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        return false;
    }
    *header = headerOf(bytes);
    return true;
}

// Reads count records of the given size at offset, each through parse;
// the number read whole.
template <typename Record, typename Parse>
int32_t readRecords(FILE* file, int64_t offset, int32_t count, size_t size, Record* records, Parse parse)
{
    if (offset < 0 || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        return 0;
    }
    // One buffer serves every record type, so size must not exceed DDS_TILE_RECORD_BYTES.
    uint8_t bytes[DDS_TILE_RECORD_BYTES];
    for (int32_t i = 0; i < count; ++i) {
        if (std::fread(bytes, 1, size, file) != size) {
            // Records before this one are already stored; the caller decides whether a short table
            // is an error or gets its rest cleared.
            return i;
        }
        records[i] = parse(bytes);
    }
    return count;
}

DdsTileLocation locationOf(const uint8_t* p) { return {dam_U16(p), dam_U16(p + 2), dam_I32(p + 4)}; }

// A name the card gives as one path component.
bool isComponent(const char* name)
{
    // The stem is appended to the data path, so a slash or a dot name would lead to some other
    // directory.
    return std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// A tile's scale: its grid step over the dataset's resolution, rounded
// (held to the 32-bit range, NaN 0).
int32_t scaleOf(const DatasetMgr* mgr, int32_t tile)
{
    // A grid step of 30 at a resolution of 10 gives scale 3.
    return Dam_RoundHalfAway(mgr->tiles[tile].gridStep / mgr->header.resolution);
}

// Every tile's scale is one the radii hold (with no levels of its own).
bool scalesHeld(const DatasetMgr* mgr)
{
    // Runs once while opening, so DatasetMgr_LoadTile can use scaleOf without testing the range
    // again. No tiles at all also passes.
    for (int32_t t = 0; t < mgr->tileCount; ++t) {
        const int32_t scale = scaleOf(mgr, t);
        if (scale < 0 || scale > DAM_MAX_LEVELS) {
            return false;
        }
    }
    return true;
}

void fixOf(const DamRect& r, float zMin, float zMax, TileInfoFix* info)
{
    // Corners and heights go through different conversions, Dam_Trunc8 and Dam_Round8, which
    // should not be interchanged.
    info->x0 = Dam_Trunc8(r.xMin);
    info->y0 = Dam_Trunc8(r.yMin);
    info->x1 = Dam_Trunc8(r.xMax);
    info->y1 = Dam_Trunc8(r.yMax);
    info->zmin = Dam_Round8(zMin);
    info->zmax = Dam_Round8(zMax);
    // DatasetMgr_LoadTile reads this flag to convert a tile's record just once per opened dataset.
    info->initialised = 1;
}

} // namespace

// Has to run before any other call on the manager: the release loop reads every object slot, and
// closing tests the open flag.
void DatasetMgr_DatasetMgr(DatasetMgr* mgr)
{
    mgr->open = 0;
    mgr->dataPath[0] = '\0';
    mgr->tileCount = 0;
    mgr->loadedTiles = 0;
    mgr->supertileCount = 0;
    for (DamTile*& t : mgr->tileObjects) {
        t = nullptr;
    }
    DatasetMgr_InitDatasetInfo(mgr);
}

void DatasetMgr_CloseDataset(DatasetMgr* mgr)
{
    if (mgr->open != 0) {
        // The block files are closed before the tiles go. A manager that is not open is left as it
        // is, so closing twice does no harm.
        DamBlockFiles_CloseAll();
        releaseAll(mgr);
        gDatasetFilePath[0] = '\0';
        mgr->open = 0;
    }
}

void DatasetMgr_Destructor(DatasetMgr* mgr) { DatasetMgr_CloseDataset(mgr); }

void DatasetMgr_ReleaseAllTileInfo(DatasetMgr* mgr) { releaseAll(mgr); }

// Clears the header, the origin and the converted supertile data. The tile tables are not touched
// here; DatasetMgr_OpenDataset refills them.
void DatasetMgr_InitDatasetInfo(DatasetMgr* mgr)
{
    std::memset(&mgr->header, 0, sizeof mgr->header);
    mgr->originX = 0;
    mgr->originY = 0;
    std::memset(mgr->supertileInfo, 0, sizeof mgr->supertileInfo);
}

// Closes the current dataset before trying the new one, so a failed open leaves none open. The
// header is checked first, then the counts, then the tables, and the open flag is set last.
int DatasetMgr_OpenDataset(DatasetMgr* mgr, const char* path)
{
    DatasetMgr_CloseDataset(mgr);
    DatasetMgr_InitDatasetInfo(mgr);
    const size_t length = std::strlen(path);
    // Checked before any copy: the path with its terminator must fit gDatasetFilePath, and the
    // directory part, which is no longer, must fit dataPath.
    if (length >= static_cast<size_t>(DAM_PATH_BYTES)) {
        return 0;
    }
    FILE* file = std::fopen(host_Path(path).c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    const char* slash = std::strrchr(path, '/');
    // Keeps the slash, so file names can be appended directly. For maps/a.dds the length is 5 and
    // dataPath becomes maps/; a path without a slash gives an empty dataPath.
    const size_t directory = slash != nullptr ? static_cast<size_t>(slash - path) + 1 : 0;
    std::memcpy(mgr->dataPath, path, directory);
    mgr->dataPath[directory] = '\0';

    DdsHeader& h = mgr->header;
    if (!readHeader(file, &h) || !identifierAccepted(h.identifier)) {
        std::fclose(file);
        return 0;
    }
    mgr->tileCount = h.tileCount;
    mgr->originX = Dam_Round8(h.originX);
    mgr->originY = Dam_Round8(h.originY);
    if (h.tileCount >= MAX_TILENUM) {
        std::printf("Error: dataset tile number=%ld exceeding MAX_TILENUM=%ld\n", static_cast<long>(h.tileCount),
                    static_cast<long>(MAX_TILENUM));
    }
    // Widened first, because the product of two 16-bit counts can pass the 32-bit range: 65535 *
    // 65535 is 4294836225.
    const int64_t supertiles = int64_t{h.gridA} * h.gridB;
    if (h.tileCount < 0 || h.tileCount >= MAX_TILENUM || supertiles > DAM_MAX_SUPERTILES) {
        // A tile count of 0 makes validTile refuse every index after the failure. A count equal to
        // MAX_TILENUM is refused as well.
        mgr->tileCount = 0;
        std::fclose(file);
        return 0;
    }
    const int32_t n = h.tileCount;
    for (DamTile*& t : mgr->tileObjects) {
        t = nullptr;
    }
    mgr->loadedTiles = 0;
    // Zeroing clears the initialised flags, so bounds converted for an earlier dataset are not
    // reused for a tile with the same index.
    std::memset(mgr->tileInfo, 0, sizeof(TileInfoFix) * static_cast<size_t>(n));
    // Every tile record is required, unlike the two tables read after it, where a short read is
    // filled with zeros.
    if (readRecords(file, h.tileTable, n, DDS_TILE_RECORD_BYTES, mgr->tiles, tileRecordOf) != n ||
        !scalesHeld(mgr)) {
        mgr->tileCount = 0;
        std::fclose(file);
        return 0;
    }
    // Entries a short table leaves unread are empty, never another
    // dataset's.
    const int32_t located = readRecords(file, h.locationTable, n, DDS_LOCATION_BYTES, mgr->locations, locationOf);
    std::memset(mgr->locations + located, 0, sizeof(DdsTileLocation) * static_cast<size_t>(n - located));
    mgr->supertileCount = static_cast<int32_t>(supertiles);
    const int32_t read = readRecords(file, h.supertileTable, mgr->supertileCount, DDS_SUPERTILE_RECORD_BYTES,
                                     mgr->supertiles, supertileRecordOf);
    std::memset(mgr->supertiles + read, 0, sizeof(DdsSupertileRecord) * static_cast<size_t>(mgr->supertileCount - read));

    mgr->open = 1;
    std::memcpy(gDatasetFilePath, path, length + 1);
    std::fclose(file);
    return 1;
}

// Leaves the manager and its open dataset alone, and writes the rectangle only on success.
int DatasetMgr_ReadDatasetBounds(DatasetMgr*, const char* path, DamRect* out)
{
    FILE* file = std::fopen(host_Path(path).c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    DdsHeader h;
    const bool ok = readHeader(file, &h) && identifierAccepted(h.identifier);
    std::fclose(file);
    if (ok) {
        *out = h.world;
    }
    return ok ? 1 : 0;
}

// Returns 1 at once for a tile already loaded. The new object enters tileObjects only after its
// data has loaded, since the other functions take a non-null slot as a loaded tile.
int DatasetMgr_LoadTile(DatasetMgr* mgr, int32_t tile)
{
    if (!validTile(mgr, tile)) {
        return 0;
    }
    if (mgr->tileObjects[tile] != nullptr) {
        return 1;
    }
    DamTile* t = new (std::nothrow) DamTile;
    if (t == nullptr) {
        return 0;
    }
    // Must come before any path that reaches destroy, which runs the matching destructor.
    DamTile_DamTile(t, tile);
    char name[DAM_PATH_BYTES];
    int32_t offset = 0;
    const bool named = DatasetMgr_GetTileFileInfo(mgr, tile, name, &offset) == 1;
    // The converted bounds have to be ready here, because DamTile_LoadDamData receives them.
    if (mgr->tileInfo[tile].initialised == 0) {
        DatasetMgr_InitTileInfoFix(mgr, tile);
    }
    if (!named || DamTile_LoadDamData(t, name, offset, scaleOf(mgr, tile), &mgr->tileInfo[tile]) != DAM_OK) {
        destroy(t);
        return 0;
    }
    mgr->tileObjects[tile] = t;
    ++mgr->loadedTiles;
    return 1;
}

// Loads a tile and its stages from 0 up to the given one; a negative stage loads the tile alone. A
// tile that already has an object gives 0. If a stage fails, the tile and the stages before it
// stay loaded.
int DatasetMgr_LoadTileStage(DatasetMgr* mgr, int32_t tile, int32_t stage)
{
    if (objectOf(mgr, tile) != nullptr) {
        return 0;
    }
    if (DatasetMgr_LoadTile(mgr, tile) == 0) {
        return 0;
    }
    if (stage < 0) {
        return 1;
    }
    const DamTile* t = mgr->tileObjects[tile];
    for (int32_t i = 0; i <= stage; ++i) {
        // The index test comes first so that stageState is not read past the tile's stage count.
        // DoLoadStage reports success with 0.
        if ((i >= t->stageCount || t->stageState[i] != DAM_STAGE_LOADED) && DoLoadStage(tile, i) != 0) {
            return 0;
        }
    }
    return 1;
}

int DatasetMgr_ReleaseTile(DatasetMgr* mgr, int32_t tile)
{
    // An index outside the dataset counts as released, so 0 means that a stage is still loading.
    return !validTile(mgr, tile) || releaseTile(mgr, tile) ? 1 : 0;
}

int DatasetMgr_ReleaseTileStage(DatasetMgr* mgr, int32_t tile, int32_t stage)
{
    DamTile* t = objectOf(mgr, tile);
    return t != nullptr ? DamTile_ReleaseStage(t, stage) : 0;
}

int32_t DatasetMgr_GetTileLoadedStages(DatasetMgr* mgr, int32_t tile)
{
    const DamTile* t = objectOf(mgr, tile);
    if (t == nullptr) {
        return -1;
    }
    // Counts the unbroken run from stage 0. With stages 0, 1 and 3 loaded the result is 1; with
    // stage 0 not loaded it is -1, the same as for a tile without an object.
    int32_t s = 0;
    while (s < t->stageCount && t->stageState[s] == DAM_STAGE_LOADED) {
        ++s;
    }
    return s - 1;
}

int32_t DatasetMgr_GetTileLoadedSize(DatasetMgr* mgr, int32_t tile)
{
    const DamTile* t = objectOf(mgr, tile);
    int64_t size = 0;
    // Adds up both trees for every loaded stage, including those after a gap. The sum is 64-bit
    // and is clamped to 32 bits at the end.
    for (int32_t s = 0; t != nullptr && s < t->stageCount; ++s) {
        if (t->stageState[s] == DAM_STAGE_LOADED) {
            size += int64_t{t->trees[0]->stageSize[s]} + t->trees[1]->stageSize[s];
        }
    }
    return ch2_Clamp32(size);
}

int32_t DatasetMgr_GetTileLastUsedStage(DatasetMgr* mgr, int32_t tile)
{
    const DamTile* t = objectOf(mgr, tile);
    // -1 stands for a tile without an object, while the two block counts below give 0.
    return t != nullptr ? t->lastUsedStage : -1;
}

int32_t DatasetMgr_GetTileLoadedBlocks(DatasetMgr* mgr, int32_t tile)
{
    const DamTile* t = objectOf(mgr, tile);
    return t != nullptr ? t->cachedBlocks : 0;
}

int32_t DatasetMgr_GetTileBlocks(DatasetMgr* mgr, int32_t tile)
{
    const DamTile* t = objectOf(mgr, tile);
    return t != nullptr ? t->blockCount : 0;
}

int32_t DatasetMgr_DiscardAllTileBlocks(DatasetMgr* mgr, int32_t tile)
{
    DamTile* t = objectOf(mgr, tile);
    if (t != nullptr) {
        DamTile_DiscardAllBlocks(t);
    }
    // The result is 0 whether or not there was anything to discard.
    return 0;
}

// Builds the path of the file holding the tile and the tile's offset in it. On failure the name is
// empty and the offset 0. The name buffer must hold DAM_PATH_BYTES.
int DatasetMgr_GetTileFileInfo(DatasetMgr* mgr, int32_t tile, char* name, int32_t* offset)
{
    name[0] = '\0';
    *offset = 0;
    if (!validTile(mgr, tile)) {
        return 0;
    }
    const char* stem = mgr->tiles[tile].name;
    const char* extension = ".dam";
    int32_t at = 0;
    // With supertiles, several tiles can share one .tdm file, each at its own offset. Without them
    // a tile has its own .dam file read from offset 0, such as maps/t01.dam for data path maps/
    // and name t01.
    if (mgr->supertileCount > 0) {
        const DdsTileLocation& location = mgr->locations[tile];
        // The number is read as unsigned 16-bit, so the upper bound is the one to test.
        if (location.supertile >= mgr->supertileCount) {
            return 0;
        }
        stem = mgr->supertiles[location.supertile].id;
        extension = ".tdm";
        at = location.offset;
    }
    const size_t path = std::strlen(mgr->dataPath), n = std::strlen(stem), e = std::strlen(extension);
    // Using >= keeps one byte for the terminator, which the last copy brings along with e + 1.
    if (!isComponent(stem) || path + n + e >= static_cast<size_t>(DAM_PATH_BYTES)) {
        return 0;
    }
    // "%s%s.dam" (or ".tdm") of the data path and the stem.
    std::memcpy(name, mgr->dataPath, path);
    std::memcpy(name + path, stem, n);
    std::memcpy(name + path + n, extension, e + 1);
    *offset = at;
    return 1;
}

int32_t DatasetMgr_GetTileSuperTileId(DatasetMgr* mgr, int32_t tile)
{
    // The stored number is returned without comparing it to supertileCount, so a caller that uses
    // it as an index has to check it.
    return mgr->supertileCount > 0 && validTile(mgr, tile) ? mgr->locations[tile].supertile : -1;
}

int DatasetMgr_GetHMapMinMax(DatasetMgr* mgr, int32_t tile, float* min, float* max)
{
    const DamTile* t = objectOf(mgr, tile);
    // Without a tile object the result is 0 and min and max are not written.
    return t != nullptr ? DamTile_GetHMapMinMax(t, min, max) : 0;
}

void DatasetMgr_InitTileInfoFix(DatasetMgr* mgr, int32_t tile)
{
    // The index is not checked, and the records must already have been read by
    // DatasetMgr_OpenDataset.
    const DdsTileRecord& r = mgr->tiles[tile];
    const DamRect rect = {{}, r.xMin, r.yMin, r.xMax, r.yMax};
    fixOf(rect, r.zMin, r.zMax, &mgr->tileInfo[tile]);
}

void DatasetMgr_InitSupertileInfoFix(DatasetMgr* mgr, int32_t supertile)
{
    // Expects an index below supertileCount. The supertile record already holds a DamRect, so it
    // goes to fixOf directly.
    const DdsSupertileRecord& r = mgr->supertiles[supertile];
    fixOf(r.rect, r.zMin, r.zMax, &mgr->supertileInfo[supertile]);
}
