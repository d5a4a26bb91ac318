// The marine 3D view's sailing boat: six parts in model units (x from stern
// to bow, y up, z across, the mast at x = 30), each a triangle list with its
// unit normals, made into world-scale integers once; the depth line and its
// label under the boat.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

struct BoatPart {
    const double (*vertf)[3];
    const double (*normf)[3];
    const int* idx;
    TreVertex* vert;       // (x - 30) x 10, y x 10, z x 10
    TreVertex* norm;       // x 512
    TreVertex* transVert;  // the frame's copies
    TreVertex* transNorm;
    int32_t count;         // vertices, three a triangle
    uint8_t rgb[3];        // with a fix
    float ambient;
};

constexpr int BOAT_PARTS = 6;
// Hull, deck, mast, jib, mainsail, heading arrow: the drawing order.
extern const BoatPart gBoatParts[BOAT_PARTS];

extern const double barcaVertf[42][3], tamVertf[21][3], albVertf[12][3], fioVertf[18][3], velaVertf[6][3],
    frecciaVertf[9][3];
extern const double barcaNormf[42][3], tamNormf[21][3], albNormf[12][3], fioNormf[18][3], velaNormf[6][3],
    frecciaNormf[9][3];
extern const int barcaIdx[42], tamIdx[21], albIdx[12], fioIdx[18], velaIdx[6], frecciaIdx[9];
extern TreVertex barcaVert[42], tamVert[21], albVert[12], fioVert[18], velaVert[6], frecciaVert[9];
extern TreVertex barcaNorm[42], tamNorm[21], albNorm[12], fioNorm[18], velaNorm[6], frecciaNorm[9];

constexpr int32_t BOAT_LINE_FAR = 23999;       // |dx| + |dy| + |dz| from the camera beyond which nothing is drawn
constexpr int64_t BOAT_DEPTH_PERIOD_MS = 3000;
constexpr float BOAT_DEEPEST = 1000.0f;         // metres of water with a line
constexpr int32_t BOAT_LABEL_LOWEST = -600;

void BarcaDepthLine(int32_t fixValid);
// At most every 3 s: the boat's height, the depth line and its label from
// the water under the boat. 1 when the line's length or the unit changed.
int32_t BarcaGetDepthValue(int32_t fixValid);
