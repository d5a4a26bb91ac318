// Test scenes of the rasterizer: meshes, textures and pictures for the
// reference images and the benchmark.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>
#include <vector>

namespace tre_scene {

struct Mesh {
    std::vector<TreVertex> vertices;
    std::vector<TreTexCoord> texCoords;
    std::vector<TreVertex> normals;
    std::vector<int> indices;
};

// The boat icon's dart: 12 vertices (one triangle each three) in world
// units, nose along +x, with the flat normals of its four triangles.
Mesh Dart();

// A terrain tile of n x n vertices over size x size world units from
// (x0, z0), heights from a few sines, texture coordinates across the tile
// and vertex normals (512 = 1.0); triangles face up.
Mesh TerrainTile(int x0, int z0, int size, int n);

// A size x size texture of checks with a colour ramp (row stride = size).
std::vector<uint16_t> CheckTexture(int size, int check);

// A w x h picture: a red arrow pointing up and right, outlined in light
// yellow, on the key colour 0.
std::vector<uint16_t> ArrowPicture(int w, int h);

}  // namespace tre_scene
