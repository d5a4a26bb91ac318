// A tile's embedded images and validity map, and a height colour map, as a
// card brings them: a flags byte, the colour map's length (16 bits) and
// bytes, then the tile's ".dam". The colour map is loaded from its file;
// the tile is loaded through a dataset of its own, each texture kind read
// through the library at the size it reports, at half and a quarter of it
// and at a size it does not have, each validity cell tested (the corners
// only of a map that does not load) and the map expanded at 1 to 4 bytes a
// pixel. Nothing is written past a
// destination.
#include "fuzz/terrain_fuzz.h"
#include "terrain/dam/dam_lib.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <vector>

namespace {

constexpr size_t kGuard = 32;
constexpr int32_t kLargest = 1024;  // destinations above this are not asked for

// Reads into width x width x bpp bytes followed by a guard band.
void readInto(int32_t kind, int32_t width, int32_t bpp)
{
    if (width < 1 || width > kLargest) {
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * width * bpp + kGuard, 0x5A);
    DamImage image{0, width, width, bytes.data(), static_cast<uint8_t>(bpp)};
    const int read = ReadTexture(0, kind, &image);
    fuzz_Require(read == 0 || read == 1, "a texture read gives no flag");
    for (size_t i = bytes.size() - kGuard; i < bytes.size(); ++i) {
        fuzz_Require(bytes[i] == 0x5A, "a texture read writes past its image");
    }
}

void validity(const DamTile* tile)
{
    const int32_t cells = tile->gridSize - 1;
    for (int32_t bpp = 1; bpp <= 4; ++bpp) {
        for (int32_t side : {cells, cells + 1}) {
            if (side < 1 || side > kLargest) {
                continue;
            }
            std::vector<uint8_t> bytes(static_cast<size_t>(side) * side * bpp + kGuard, 0x5A);
            DamImage image{0, side, side, bytes.data(), static_cast<uint8_t>(bpp)};
            const int expanded = GetValidityMap(0, &image);
            fuzz_Require(expanded == 0 || side == cells, "a map expands into the wrong size");
            for (size_t i = bytes.size() - kGuard; i < bytes.size(); ++i) {
                fuzz_Require(bytes[i] == 0x5A, "a validity map writes past its image");
            }
        }
    }
    DamTile* t = gDatasetMgr.tileObjects[0];
    // A map that does not load is loaded again by each test: the grid's
    // corners then, not every cell.
    const bool loaded = t->textures.validityOffset == 0 || DamTile_LoadValidityMap(t) == DAM_OK;
    std::vector<int32_t> lines;
    for (int32_t k = -1; k <= cells && k < 64; ++k) {
        if (loaded || k <= 0 || k >= cells - 1) {
            lines.push_back(k);
        }
    }
    for (const int32_t row : lines) {
        for (const int32_t column : lines) {
            const int valid = DamTile_IsValidPoint(t, column, row);
            fuzz_Require(valid == 0 || valid == 1, "a cell is neither valid nor not");
            fuzz_Require(valid == 0 || t->textures.validityOffset == 0 ||
                             (column >= 0 && row >= 0 && column < cells && row < cells),
                         "a cell outside the grid is valid");
            fuzz_Require(loaded || valid == 0, "a cell of a map that does not load is valid");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    FuzzBytes in(data, size);
    fuzz_Sandbox();
    static bool started = false;
    if (!started) {
        fuzz_Require(InitDamLib(786432, nullptr, 300, 4096, nullptr) == 1, "the library does not start");
        started = true;
    }
    const uint8_t flags = in.u8();
    const uint16_t mapLength = static_cast<uint16_t>(in.u8() | (in.u8() << 8));
    const std::vector<uint8_t> map = in.take(mapLength % 1025);
    const std::string mapPath = std::string(kTerrainFolder) + "hmap.raw";
    fuzz_WriteFile(mapPath, map.data(), map.size());
    fuzz_Require(LoadHeightMap(mapPath.c_str()) == 1, "the colour map does not load");
    for (size_t i = map.size(); i < DAM_HEIGHT_MAP_BYTES; ++i) {
        fuzz_Require(gDamHeightMap[i] == 255, "a short colour map is not white after it");
    }

    const std::vector<uint8_t> tile = in.take(size);
    fuzz_WriteFile(std::string(kTerrainFolder) + "FUZZ.dam", tile.data(), tile.size());
    terrainwriter::DatasetContent d;
    d.world = {0, 0, 64, 64};
    terrainwriter::DatasetTile t;
    t.name = "FUZZ";
    t.rect = {0, 0, 64, 64};
    t.gridSize = 17;
    t.gridStep = 1 + (flags & 3);
    d.tiles = {t};
    const terrainwriter::Bytes dds = terrainwriter::WriteDataset(d);
    const std::string path = std::string(kTerrainFolder) + "FUZZ.dds";
    fuzz_WriteFile(path, dds.data(), dds.size());
    fuzz_Require(OpenDataset(path.c_str()) == 1, "the tile's dataset does not open");
    if (LoadTile(0) == 1) {
        for (int32_t kind = 0; kind <= 4; ++kind) {
            DamTextureInfo info = {};
            const int known = GetTextureInfo(0, kind, &info);
            fuzz_Require(known == (kind <= 3 ? 1 : 0), "a texture kind is misreported");
            const int32_t bpp = kind == 0 || kind == 3 ? 3 : 1;
            readInto(kind, info.width, bpp);
            readInto(kind, info.width / 2, bpp);
            readInto(kind, info.width / 4, bpp);
            readInto(kind, 24 + (flags >> 4), bpp);
            readInto(kind, info.width, 4 - bpp);
        }
        validity(gDatasetMgr.tileObjects[0]);
    }
    CloseDataset();
    return 0;
}
