// What the mesh tests share: the terrain camera placed over a tile, the
// requests of the tree walks, and the triangles of plain and indexed
// output.
#pragma once

#include "terrain/dam/tests/dam_fixture.h"

#include "terrain/dam/dam_camera.h"
#include "terrain/dam/dam_refine.h"
#include "terrain/dam/dam_tile_mesh.h"

#include <array>
#include <cstdint>
#include <vector>

// Nine int32: three corners of (x, y, z).
using MeshTriangle = std::array<int32_t, 9>;

inline std::vector<MeshTriangle> TrianglesOf(const int32_t* vertices, int32_t count)
{
    std::vector<MeshTriangle> out;
    for (int32_t i = 0; i + 3 <= count; i += 3) {
        MeshTriangle t;
        std::copy(vertices + 3 * i, vertices + 3 * i + 9, t.begin());
        out.push_back(t);
    }
    return out;
}

inline std::vector<MeshTriangle> TrianglesOf(const int32_t* vertices, const int32_t* indices, int32_t indexCount)
{
    std::vector<MeshTriangle> out;
    for (int32_t i = 0; i + 3 <= indexCount; i += 3) {
        MeshTriangle t;
        for (int k = 0; k < 3; ++k) {
            std::copy(vertices + 3 * indices[i + k], vertices + 3 * indices[i + k] + 3, t.begin() + 3 * k);
        }
        out.push_back(t);
    }
    return out;
}

// Twice the signed area of a triangle's (x, y).
inline int64_t DoubleArea(const MeshTriangle& t)
{
    return (int64_t{t[3]} - t[0]) * (int64_t{t[7]} - t[1]) - (int64_t{t[4]} - t[1]) * (int64_t{t[6]} - t[0]);
}

class MeshTest : public DamTest {
protected:
    void SetUp() override
    {
        DamTest::SetUp();
        DamCamera_DamCamera(&gDamCamera);
        gDamCamera.exaggeration = 8;
    }

    // The camera `back` metres south of the tile's south edge at its middle,
    // `up` metres high, looking north and down by the slope, the screen
    // error in pixels.
    static void Look(const DamTile* tile, double back, double up, float slope, int32_t errorPixels)
    {
        gDamCamera.x = tile->centreX;
        gDamCamera.y = tile->y0 - static_cast<int32_t>(back * 8);
        gDamCamera.z = static_cast<int32_t>(up * 8);
        gDamCamera.screenError = 8 * errorPixels;
        DamCamera_SetViewDirection(&gDamCamera, 0, 1, -slope);
    }

    // The tree walk's request for a sub-square, the camera as the tile
    // layer's fixed forms put it.
    static DamRefineRequest Request(const DamTile* tile, int32_t depth = 0, int32_t x = 0, int32_t y = 0)
    {
        DamCamera& c = gDamCamera;
        c.tileX = c.x - tile->x0;
        c.tileY = c.y - tile->y0;
        c.tileZ = c.z;
        const int32_t k = c.focalFactor * c.exaggeration;
        return {depth, x, y, {c.tileX, c.tileY, c.tileZ}, c.screenError, c.screenError != 0 ? k / c.screenError : k};
    }
};
