/*
 * Builds the byte strings that the terrain targets start from and hands each one, under its name,
 * to the sink. Ordinary content comes from the writer; the variants change fields before writing,
 * or overwrite or cut bytes afterwards. Tile and texture inputs then get a prefix, which must
 * follow the order in which their target reads it, or the file behind it starts at the wrong byte.
 */
#include "fuzz/terrain_seeds.h"

#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <cstring>
#include <map>

using namespace terrainwriter;

namespace {

// The flags byte of the tile target.
constexpr uint8_t kPacked = 0x01;
constexpr uint8_t kSmallCache = 0x02;
// A field of two bits: 1 to 3 are the grid step itself, while 0 makes the target use a step of
// 0.25.
constexpr uint8_t kScaleShift = 2;
// Announces eight more bytes between the flags and the tile, so withResolution sets it together
// with them.
constexpr uint8_t kResolution = 0x10;

// Fits flags without kPacked or kResolution, since either bit makes the target read more bytes
// before the file.
Bytes withFlags(uint8_t flags, const Bytes& tile)
{
    Bytes input = {flags};
    input.insert(input.end(), tile.begin(), tile.end());
    return input;
}

// The tile of a dataset whose resolution the input gives.
Bytes withResolution(uint8_t flags, double resolution, const Bytes& tile)
{
    Bytes input(1 + sizeof resolution);
    input[0] = static_cast<uint8_t>(flags | kResolution);
    std::memcpy(input.data() + 1, &resolution, sizeof resolution);
    input.insert(input.end(), tile.begin(), tile.end());
    return input;
}

// A supertile's ".tdm" with the offsets of its tiles.
Bytes packed(const TerrainPlan& plan, uint8_t flags)
{
    std::vector<std::pair<std::string, Bytes>> files;
    const Terrain terrain = PlanTerrain(plan, &files);
    const std::map<std::string, Bytes> byName(files.begin(), files.end());
    const DatasetSupertile& s = terrain.dataset.supertiles.at(0);
    // The target reads the count as 1 + byte % 3, so three tiles are stored as 2; four would be
    // stored as 3 and read back as one tile.
    Bytes input = {static_cast<uint8_t>(flags | kPacked), static_cast<uint8_t>(s.count - 1)};
    for (int32_t i = 0; i < s.count; ++i) {
        const int32_t offset = terrain.dataset.tiles.at(static_cast<size_t>(s.base + s.addend + i)).offset;
        for (int k = 0; k < 4; ++k) {
            input.push_back(static_cast<uint8_t>(static_cast<uint32_t>(offset) >> (8 * k)));
        }
    }
    const Bytes& pack = byName.at(s.id + ".tdm");
    input.insert(input.end(), pack.begin(), pack.end());
    return input;
}

} // namespace

void terrainDatasetSeeds(const TerrainSeedSink& add)
{
    TerrainPlan plan;
    plan.across = 4;
    plan.down = 3;
    plan.gridSize = 9;
    const DatasetContent tiles = PlanTerrain(plan, nullptr).dataset;
    add("tiles.dds", WriteDataset(tiles));
    plan.supertileAcross = 2;
    plan.supertileDown = 2;
    const DatasetContent packedSet = PlanTerrain(plan, nullptr).dataset;
    add("supertiles.dds", WriteDataset(packedSet));

    DatasetContent names = tiles;
    names.identifier = "DQX271r0";
    names.tiles[0].name = std::string(24, 'N');
    names.tiles[1].name = "../escape";
    names.tiles[2].name = "..";
    names.tiles[3].name = "";
    add("names.dds", WriteDataset(names));

    DatasetContent ranges = packedSet;
    // Indexing up to supertiles[3] needs a plan that yields at least four supertiles. 65535 is the
    // largest value of 16 bits.
    ranges.tiles[0].supertile = 65535;
    ranges.tiles[1].supertile = 4;
    ranges.supertiles[1].count = 60000;
    ranges.supertiles[2].base = -70000;
    ranges.supertiles[3].addend = 65535;
    add("supertile-ranges.dds", WriteDataset(ranges));

    DatasetContent count = tiles;
    count.tileCount = -1;
    add("negative-count.dds", WriteDataset(count));
    count.tileCount = 16384;
    add("count-16384.dds", WriteDataset(count));
    DatasetContent grid = packedSet;
    grid.gridA = 65;
    grid.gridB = 64;
    add("grid-4160.dds", WriteDataset(grid));
    DatasetContent identifier = tiles;
    // The backquote comes directly before the letter a in ASCII, which puts this character just
    // below the lowercase letters.
    identifier.identifier = "DQX200`9";
    add("identifier-below.dds", WriteDataset(identifier));

    // Shared edges, a tile outside the world, an origin off the float grid.
    DatasetContent edges = tiles;
    edges.originX += 0.3;
    edges.world[2] -= 10;
    edges.tiles.push_back(edges.tiles[0]);
    edges.tiles.back().rect = {-50, -50, 1e300, 5};
    add("edges.dds", WriteDataset(edges));

    Bytes cut = WriteDataset(tiles);
    // Leaves five whole tile records and seven bytes of the sixth, while the header still states
    // the full count.
    cut.resize(dds::kHeader + 5 * dds::kTileRecord + 7);
    add("short-table.dds", cut);
    Bytes offsets = WriteDataset(packedSet);
    SetI32(offsets, dds::kLocationTable, -8);
    SetI32(offsets, dds::kSupertileTable, 1 << 30);
    add("table-offsets.dds", offsets);
}

void terrainTileSeeds(const TerrainSeedSink& add)
{
    const Grid rough = Rough(17, 5, 6400, 2400);
    add("fixed.in", withFlags(1 << kScaleShift, WriteTile(BuildTile(rough, {}))));
    // A step of 1 m over a resolution of 1/8 m: scale 8.
    add("scale-8.in", withResolution(1 << kScaleShift, 0.125, WriteTile(BuildTile(rough, {}))));
    TileOptions options;
    options.mode = Blocks::Raw;
    options.layouts = Layouts::Mixed;
    options.blockSize = 64;
    options.stages = 3;
    add("raw-mixed-stages.in", withFlags(0, WriteTile(BuildTile(rough, options))));
    add("raw-small-cache.in", withFlags(kSmallCache, WriteTile(BuildTile(rough, options))));

    Grid lake = Rough(17, 4, 400, 800);
    lake.water.resize(lake.heights.size());
    lake.attributes.resize(lake.heights.size());
    for (size_t i = 0; i < lake.heights.size(); ++i) {
        // Columns 0 to 8 hold level water at 700; the others rise by 8 a row from 300. Point 44 is
        // column 10 of row 2, so it gets 316.
        lake.water[i] = i % 17 < 9 ? 700 : 300 + static_cast<int32_t>(i / 17) * 8;
        // Wraps at 16 bits, which spreads the values: point 68 gives 66436 and is stored as 900.
        lake.attributes[i] = static_cast<uint16_t>(i * 977);
    }
    options = {};
    options.mode = Blocks::Zlib;
    options.blockSize = 128;
    options.attributes = true;
    options.otherAuxEntries = 2;
    options.scale = Scale::Alternate;
    add("zlib-water-attributes.in", withFlags(2 << kScaleShift, WriteTile(BuildTile(lake, options))));

    options = {};
    options.prune = true;
    options.layouts = Layouts::Mixed;
    options.blockSize = 96;
    options.mode = Blocks::Raw;
    options.wideFields = true;
    add("every-layout.in", withFlags(0, WriteTile(BuildTile(Bumps(33, 11), options))));

    const std::pair<const char*, StreamDamage> damages[] = {
        {"offset-past-end.in", StreamDamage::OffsetPastEnd}, {"block-past-count.in", StreamDamage::BlockPastCount},
        {"node-runs-out.in", StreamDamage::NodeRunsOut},     {"length-runs-out.in", StreamDamage::LengthRunsOut},
        {"deep-chain.in", StreamDamage::DeepChain},          {"self-reference.in", StreamDamage::SelfReference},
    };
    // Flags of 0 mean a plain ".dam", the large cache and a grid step of 0.25, the same for each
    // damage.
    for (const auto& [name, damage] : damages) {
        add(name, withFlags(0, WriteTile(DamagedStreamTile(damage))));
    }
    Bytes cut = WriteTile(BuildTile(rough, {}));
    cut.resize(150);
    add("cut-header.in", withFlags(0, cut));

    TerrainPlan plan;
    plan.across = 3;
    plan.down = 1;
    plan.gridSize = 17;
    plan.supertileAcross = 3;
    plan.supertileDown = 1;
    plan.tile.mode = Blocks::Zlib;
    plan.tile.blockSize = 256;
    plan.tile.stages = 2;
    add("three-packed.in", packed(plan, 1 << kScaleShift));
}

namespace {

// The length goes low byte first, so 768 is stored as 0 and 3. The target takes it modulo 1025: a
// map over 1024 bytes would be read short and its remainder taken for the tile.
Bytes textureInput(uint8_t flags, const Bytes& map, const Bytes& tile)
{
    Bytes input = {flags, static_cast<uint8_t>(map.size()), static_cast<uint8_t>(map.size() >> 8)};
    input.insert(input.end(), map.begin(), map.end());
    input.insert(input.end(), tile.begin(), tile.end());
    return input;
}

imagewriter::Picture grey(int32_t size, int32_t a, int32_t b)
{
    imagewriter::Picture p{size, size, 1, Bytes(static_cast<size_t>(size) * size)};
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            p.pixels[static_cast<size_t>(y) * size + x] = static_cast<uint8_t>(x * a + y * b);
        }
    }
    return p;
}

} // namespace

void terrainTextureSeeds(const TerrainSeedSink& add)
{
    const Bytes tile = WriteTile(BuildTile(Rough(17, 3, 800, 400), {}));
    Bytes map(768);
    for (size_t i = 0; i < map.size(); ++i) {
        map[i] = static_cast<uint8_t>(i * 7);
    }
    imagewriter::Jp2Options small;
    small.levels = 3;
    TileImages images;
    images.rgb = {imagewriter::EncodeJpeg(imagewriter::Aerial(64, 64), 60), 64, 2};
    images.heightMap = {imagewriter::EncodeJp2(grey(64, 2, 1), small), 64, 1};
    images.shading = {imagewriter::EncodeJpeg(grey(32, 1, 3), 60), 32, 2};
    images.heightMapMin = -5;
    images.heightMapMax = 120;
    std::vector<bool> cells(256);
    for (size_t k = 0; k < cells.size(); ++k) {
        // 256 cells are the 16 by 16 squares between 17 points a side. Every fifth is invalid, and
        // as 5 does not divide 16, the gaps shift from row to row.
        cells[k] = k % 5 != 0;
    }
    images.validity = ValidityStream(17, cells);
    Bytes full = tile;
    AddTileImages(full, images);
    add("jpeg-jp2-validity.in", textureInput(0, map, full));

    TileImages swapped;
    swapped.rgb = {imagewriter::EncodeJp2(imagewriter::Aerial(32, 32), small), 32, 1};
    swapped.heightMap = {imagewriter::EncodeJpeg(grey(32, 3, 0), 60), 32, 2};
    swapped.shading = {imagewriter::EncodeJp2(grey(64, 0, 2), small), 64, 1};
    Bytes other = tile;
    AddTileImages(other, swapped);
    // 0x31 gives a grid step of 2 from its low bits and a read at width 24 + 3 = 27 from its high
    // ones; the map's 100 bytes leave the rest of the table to be checked as white.
    add("jp2-rgb-short-map.in", textureInput(0x31, Bytes(map.begin(), map.begin() + 100), other));

    // Damaged: a negative length, a negative offset, a stream cut short, a
    // map too long for the staging buffer and a garbled map.
    Bytes damaged = full;
    SetI32(damaged, tile::kRgb + 4, -40);
    SetI32(damaged, tile::kShading, -192);
    SetI32(damaged, tile::kValidity + 4, 40000);
    add("negative-lengths.in", textureInput(1, map, damaged));
    Bytes cut = full;
    // Relies on the validity map standing last with the shading before it: the map goes entirely,
    // and half the shading with it.
    cut.resize(cut.size() - images.validity.size() - images.shading.stream.size() / 2);
    add("cut-streams.in", textureInput(2, map, cut));
    Bytes garbled = full;
    for (size_t i = garbled.size() - images.validity.size() + 2; i < garbled.size(); ++i) {
        garbled[i] = static_cast<uint8_t>(garbled[i] * 31 + 7);
    }
    // States a side of 48 for a height map whose picture was coded at 64.
    SetU16(garbled, tile::kHeightMap + 8, 48);
    add("garbled-map-odd-size.in", textureInput(3, map, garbled));
}

void terrainLinkSeeds(const TerrainSeedSink& add)
{
    TextureLinks links;
    links.tiles = 4;
    for (int32_t k = 0; k < 3; ++k) {
        std::vector<TextureLink> table;
        for (int32_t t = 0; t < 4; ++t) {
            table.push_back({"TOPDOWN" + std::to_string(k), 256 * t, 128 * k, 256 >> k, 256 >> k});
        }
        links.links.push_back(table);
    }
    // Sixteen characters fill the entry's name field and leave no room for a terminator.
    links.links[1][2].name = "SIXTEEN_LETTERS_";
    links.links[2][3] = {};
    add("three-resolutions.d2t", WriteTextureLinks(links));
    TextureLinks six = links;
    six.resolutionCount = 6;
    add("six-resolutions.d2t", WriteTextureLinks(six));
    TextureLinks offsets = links;
    // One offset lies before the file and one past its end; 28 is the header's length, where the
    // first table is written, so the third resolution reads that table.
    offsets.tableOffsets = std::array<int32_t, 5>{-32, 1 << 30, 28, 0, 0};
    add("table-offsets.d2t", WriteTextureLinks(offsets));
    Bytes cut = WriteTextureLinks(links);
    cut.resize(28 + 3 * 32 + 5);
    add("cut.d2t", cut);
    TextureLinks many = links;
    many.tiles = 0x7FFFFFF;
    // 0x7FFFFFF entries of 32 bytes come to 4294967264, which is -32 as a signed 32-bit number. No
    // table is written to back the count.
    add("tile-count-huge.d2t", WriteTextureLinks(TextureLinks{many.tiles, {}, std::nullopt, 1}));
}
