/*
 * Computes flat triangle normals from the cross product of two edges, scales them to length 1,
 * then converts them to fixed point. The dart's first triangle has the cross product (-1620, 5700,
 * -3915), which ends as about (-117, 411, -282).
 */
#include "terrain/view3d/gpsarrow.h"

#include "terrain/view3d/v3d_math.h"

#include <cmath>

int GpsIconNormalCalculate(int triangleCount, const int* indices, const float vertices[][3], float normalsOut[][3],
                           int32_t normalsOutFixed[][3], int)
{
    int highest = -1;
    for (int t = 0; t < triangleCount; ++t) {
        const int* i = indices + 3 * t;
        const float* v0 = vertices[i[0]];
        const float* v1 = vertices[i[1]];
        const float* v2 = vertices[i[2]];
        const float a[3] = {v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]};
        const float b[3] = {v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]};
        float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& c : n) {
            // A triangle without area has length 0 and gets a zero normal instead of a division by
            // zero.
            c = length > 0.0f ? c / length : 0.0f;
        }
        // A vertex shared by several triangles keeps the last one's.
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 3; ++c) {
                normalsOut[i[k]][c] = n[c];
            }
            highest = i[k] > highest ? i[k] : highest;
        }
    }
    // Converts each slot up to the highest index, even one that no triangle uses; an empty list
    // leaves -1 and writes nothing.
    for (int v = 0; v <= highest; ++v) {
        for (int c = 0; c < 3; ++c) {
            normalsOutFixed[v][c] = v3d_NearestF(normalsOut[v][c] * 512.0f);
        }
    }
    return highest;
}
