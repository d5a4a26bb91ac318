/*
 * Builds the meshes and RGB565 pictures that the rasterizer's reference tests draw. Everything
 * comes from fixed tables and formulas, without random input or kept state, so equal arguments
 * give equal data. The references are compared pixel by pixel, so a changed constant here can
 * change the rendered scenes. Mesh positions are rounded to whole units, and normals are about 512
 * long.
 */
#include "tre_scene.h"

#include <cmath>
#include <cstdlib>

namespace tre_scene {

namespace {

// The cast cuts towards zero, so half is added away from zero first: 2.5 gives 3 and -2.5 gives
// -3.
int Nearest(double v) { return static_cast<int>(v > 0 ? v + 0.5 : v - 0.5); }

// Stays between -600 and 2000, as the waves add at most 1300 either way to 700.
double Height(double x, double z)
{
    return 900.0 * std::sin(x / 2300.0) * std::cos(z / 3100.0) + 400.0 * std::sin((x + z) / 1300.0) + 700.0;
}

}  // namespace

// Corners are moved by -30 in x, then scaled by 5, so the tip at x 95 lands on 325. No texture
// coordinates are filled in.
Mesh Dart()
{
    // The dart's corners as floats, one triangle each row.
    static const float corners[12][3] = {
        {0, 3, 0},   {-50, 30, 60},  {95, 30, 0}, {95, 30, 0},   {-50, 30, -60}, {0, 3, 0},
        {0, 3, 0},   {-50, 30, -60}, {-20, 30, 0}, {-20, 30, 0}, {-50, 30, 60},  {0, 3, 0},
    };
    static const TreVertex normals[4] = {{-117, 411, -282}, {-117, 411, 282}, {382, 283, -191}, {382, 283, 191}};
    Mesh m;
    for (int i = 0; i < 12; ++i) {
        m.vertices.push_back({Nearest((corners[i][0] - 30.0) * 5.0), Nearest(corners[i][1] * 5.0),
                              Nearest(corners[i][2] * 5.0)});
        // Corners are not shared between triangles, so all three carry their face's normal and the
        // face is shaded flat.
        m.normals.push_back(normals[i / 3]);
        m.indices.push_back(i);
    }
    return m;
}

// The grid is n by n vertices, row by row; n must be at least 2 because n - 1 divides. With n = 12
// that is 144 vertices and 242 triangles.
Mesh TerrainTile(int x0, int z0, int size, int n)
{
    Mesh m;
    const double step = static_cast<double>(size) / (n - 1);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const double x = x0 + col * step;
            const double z = z0 + row * step;
            m.vertices.push_back({Nearest(x), Nearest(Height(x, z)), Nearest(z)});
            // Multiplying before dividing keeps the fraction and puts the last column and row at
            // exactly 65535.
            m.texCoords.push_back({col * 65535 / (n - 1), row * 65535 / (n - 1)});
            // The normal of the height field: (-dh/dx, 1, -dh/dz).
            const double e = 10.0;
            // Slopes come from the unrounded height function, not the grid, so they do not depend
            // on n.
            const double dx = (Height(x + e, z) - Height(x - e, z)) / (2 * e);
            const double dz = (Height(x, z + e) - Height(x, z - e)) / (2 * e);
            const double len = std::sqrt(dx * dx + 1 + dz * dz);
            m.normals.push_back({Nearest(-dx / len * 512), Nearest(1 / len * 512), Nearest(-dz / len * 512)});
        }
    }
    for (int row = 0; row + 1 < n; ++row) {
        for (int col = 0; col + 1 < n; ++col) {
            // For n = 12 the first cell is 0, 1, 12, 13; its two triangles share the diagonal from
            // b to c.
            const int a = row * n + col;
            const int b = a + 1;
            const int c = a + n;
            const int d = c + 1;
            // Counter-clockwise seen from above (x east, z south).
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

// Red grows with x and green with y, so a mirrored or swapped mapping changes the colours, not
// just the checks.
std::vector<uint16_t> CheckTexture(int size, int check)
{
    std::vector<uint16_t> t(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / check) + (y / check)) % 2 == 1;
            const int r = 31 * x / size;
            const int g = 63 * y / size;
            const int b = dark ? 6 : 28;
            t[static_cast<size_t>(x + y * size)] =
                static_cast<uint16_t>(((dark ? r / 2 : r) << 11) | ((dark ? g / 2 : g) << 5) | b);
        }
    }
    return t;
}

std::vector<uint16_t> ArrowPicture(int w, int h)
{
    std::vector<uint16_t> p(static_cast<size_t>(w * h), 0);
    // Inside the arrow: a head towards the top right and a shaft to the bottom left.
    auto inside = [w, h](int x, int y) {
        // Pixel centres relative to the middle, with v pointing up, then turned by 45 degrees so
        // that the arrow's axis is along.
        const double u = (x + 0.5) / w - 0.5;
        const double v = 0.5 - (y + 0.5) / h;
        const double along = (u + v) / std::sqrt(2.0);
        const double across = (u - v) / std::sqrt(2.0);
        if (along > 0.05 && along < 0.42) {
            return std::fabs(across) < (0.42 - along) * 0.9;
        }
        return along > -0.42 && along <= 0.05 && std::fabs(across) < 0.09;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inside(x, y)) {
                // The shape is a formula, so asking about neighbours outside the picture reads no
                // memory.
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                p[static_cast<size_t>(x + y * w)] = edge ? 0xFFF0 : 0xF800;
            }
        }
    }
    return p;
}

}  // namespace tre_scene
