// A ".dds" dataset as a card brings it: opened, its bounds read, every
// tile's file name and extents, the supertiles' extents, tiles found at the
// corners and middles of the tiles and the world, listed in rectangles in
// both frames, and the 3D view's tile grid aligned to the world. Every index found is a tile of the dataset that holds the
// point or meets the rectangle; every file name lies in the dataset's
// folder.
#include "fuzz/terrain_fuzz.h"
#include "terrain/view3d/resmgr.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kProbed = 64;

void checkName(int32_t tile)
{
    char name[DAM_PATH_BYTES];
    int32_t offset = -1;
    const int named = DatasetMgr_GetTileFileInfo(&gDatasetMgr, tile, name, &offset);
    const size_t length = strnlen(name, sizeof name);
    fuzz_Require(length < sizeof name, "a file name passes its buffer");
    if (named == 0) {
        fuzz_Require(length == 0, "a refused tile has a file name");
        return;
    }
    const std::string text(name);
    const std::string folder = gDatasetMgr.dataPath;
    fuzz_Require(text.compare(0, folder.size(), folder) == 0, "a tile file lies outside the dataset's folder");
    const std::string stem = text.substr(folder.size());
    fuzz_Require(stem.find('/') == std::string::npos, "a tile file name names a folder");
    fuzz_Require(stem.size() >= 4 && (stem.ends_with(".dam") || stem.ends_with(".tdm")), "a tile file has no extension");
    const std::string base = stem.substr(0, stem.size() - 4);
    fuzz_Require(base != "." && base != "..", "a tile name is . or ..");
}

void probe(double x, double y)
{
    const double at[2] = {x, y};
    const int32_t found = DatasetMgr_FindTileByPos(&gDatasetMgr, at);
    fuzz_Require(found >= -1 && found < gDatasetMgr.tileCount, "a position finds no tile of the dataset");
    if (found >= 0) {
        const DdsTileRecord& r = gDatasetMgr.tiles[found];
        fuzz_Require(r.xMin <= x && x <= r.xMax && r.yMin <= y && y <= r.yMax, "the tile found does not hold the point");
    }
}

void list(const DamRect& rect, int32_t mode, int32_t max)
{
    std::vector<int32_t> out(static_cast<size_t>(std::max(max, 0)) + 1, -7);
    const int32_t n = DatasetMgr_GetTilesInRect(&gDatasetMgr, &rect, mode, out.data(), max);
    fuzz_Require(n >= 0 && n <= std::max(max, 0), "a rectangle lists more tiles than asked");
    fuzz_Require(out[static_cast<size_t>(std::max(max, 0))] == -7, "a rectangle's list passes its room");
    for (int32_t i = 0; i < n; ++i) {
        fuzz_Require(out[static_cast<size_t>(i)] >= 0 && out[static_cast<size_t>(i)] < gDatasetMgr.tileCount,
                     "a rectangle lists no tile of the dataset");
        if (mode == 1) {
            const DdsTileRecord& r = gDatasetMgr.tiles[out[static_cast<size_t>(i)]];
            fuzz_Require(std::max(r.xMin, rect.xMin) < std::min(r.xMax, rect.xMax) &&
                             std::max(r.yMin, rect.yMin) < std::min(r.yMax, rect.yMax),
                         "a listed tile does not meet the rectangle");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    terrain_SetUp(300);
    const std::string path = std::string(kTerrainFolder) + "FUZZ.dds";
    fuzz_WriteFile(path, data, size);
    DamRect bounds = {};
    const int known = DatasetMgr_ReadDatasetBounds(&gDatasetMgr, path.c_str(), &bounds);
    if (DatasetMgr_OpenDataset(&gDatasetMgr, path.c_str()) != 1) {
        fuzz_Require(gDatasetMgr.open == 0, "a refused dataset is open");
        terrain_Close();
        return 0;
    }
    fuzz_Require(known == 1, "an opened dataset has no bounds");
    const DatasetMgr& m = gDatasetMgr;
    fuzz_Require(m.tileCount >= 0 && m.tileCount < MAX_TILENUM && m.supertileCount >= 0 &&
                     m.supertileCount <= DAM_MAX_SUPERTILES,
                 "an opened dataset passes its tables");
    for (int32_t t = 0; t < m.tileCount; ++t) {
        checkName(t);
        DatasetMgr_InitTileInfoFix(&gDatasetMgr, t);
        const int32_t s = DatasetMgr_GetTileSuperTileId(&gDatasetMgr, t);
        fuzz_Require(s >= -1 && s <= 65535, "a supertile index passes its field");
    }
    checkName(m.tileCount);
    checkName(-1);
    for (int32_t s = 0; s < m.supertileCount; ++s) {
        DatasetMgr_InitSupertileInfoFix(&gDatasetMgr, s);
    }
    const DamRect& w = m.header.world;
    const double ox = m.header.originX, oy = m.header.originY;
    probe(w.xMin - ox, w.yMin - oy);
    probe(w.xMax - ox, w.yMax - oy);
    probe((w.xMin + w.xMax) / 2 - ox, (w.yMin + w.yMax) / 2 - oy);
    for (int32_t t = 0; t < std::min(m.tileCount, kProbed); ++t) {
        const DdsTileRecord& r = m.tiles[t];
        probe(r.xMin, r.yMin);
        probe(r.xMax, r.yMax);
        probe((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        list(DamRect{{}, r.xMin, r.yMin, r.xMax, r.yMax}, 1, 8);
    }
    for (int32_t max : {0, 1, 16, MAX_TILENUM}) {
        list(w, 0, max);
        list(DamRect{{}, w.xMin - ox, w.yMin - oy, w.xMax - ox, w.yMax - oy}, 1, max);
    }
    // The 3D view's tile grid aligned to the world's extents (those past
    // the 32-bit range held to its ends).
    const int32_t step = gTileResMgr.tileStep;
    gTileResMgr.tileStep = 1024;
    TileResMgr_AlignToDataset();
    fuzz_Require((gTileResMgr.alignedX == 0 || gTileResMgr.alignedX == 1) &&
                     (gTileResMgr.alignedY == 0 || gTileResMgr.alignedY == 1),
                 "the tile grid's alignment is neither 0 nor 1");
    gTileResMgr.tileStep = step;
    int32_t none[4];
    fuzz_Require(DatasetMgr_GetTilesInRect(&gDatasetMgr, &w, 2, none, 4) == -1, "a rectangle in no frame lists tiles");
    // Tile files are not on the card: no tile comes to be.
    for (int32_t t = 0; t < std::min(m.tileCount, 4); ++t) {
        fuzz_Require(DatasetMgr_LoadTile(&gDatasetMgr, t) == 0, "a tile loads without its file");
    }
    terrain_Close();
    return 0;
}
