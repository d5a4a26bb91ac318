// Seeds of the terrain fuzz targets, from the terrain writer: datasets with
// and without supertiles, tiles in every block form and packing, and their
// damaged forms.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TerrainSeedSink = std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>;

// ".dds" files.
void terrainDatasetSeeds(const TerrainSeedSink& add);
// Inputs of the tile target: a flags byte, then a ".dam", or a count and
// the offsets of the tiles of a ".tdm" before it (fuzz/terrain_tile_fuzz.cpp).
void terrainTileSeeds(const TerrainSeedSink& add);
// Inputs of the texture target: a flags byte, a colour map's length (16
// bits) and bytes, then a ".dam" with images and a validity map
// (fuzz/terrain_texture_fuzz.cpp).
void terrainTextureSeeds(const TerrainSeedSink& add);
// ".d2t" texture link files, damaged ones too (fuzz/terrain_links_fuzz.cpp).
void terrainLinkSeeds(const TerrainSeedSink& add);
