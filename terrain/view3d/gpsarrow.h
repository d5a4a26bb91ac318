// The boat icon of the 3D view (gpsarrow): a shaded dart on the terrain
// that moves and turns with the position and course, a flat arrow picture
// over everything when the camera is far from it, and a red "NOFIX" beside
// it while there is no fix. World units (1/8 m, x east, y up, z south).
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

constexpr float BARCA_NO_HEADING = 268435456.0f;   // no real heading: the first update sets the rotation
constexpr int32_t BARCA_NO_DEPTH = 0x0FFFFFFF;
constexpr int32_t BARCA_FAR = 20000;               // |dx| + |dy| + |dz| from the camera
constexpr int BARCA_LABEL_WIDTH = 64;
constexpr int BARCA_LABEL_HEIGHT = 16;
constexpr int BARCA_DEPTH_LABEL_WIDTH = 128;

// The stopwatch: milliseconds of the 3D view's clock.
struct Stopwatch {
    int64_t start;
    int64_t accumulated;
    int32_t running;
};

struct BarcaState {
    TreVertex position;
    float heading;                  // degrees clockwise from north, as last given
    TreTransformRecord transform;   // position and the turn about the vertical
    int32_t heightValid;            // handed to the camera motion with the transform
    int32_t depthMark;              // BARCA_NO_DEPTH: no depth known
    Stopwatch stopwatch;
    float waterDepth;
    TreTexture label;               // "NOFIX"
    uint16_t labelPixels[BARCA_LABEL_WIDTH * BARCA_LABEL_HEIGHT];
    TreTexture depthLabel;          // the water depth, where a build shows it
    uint16_t depthLabelPixels[BARCA_DEPTH_LABEL_WIDTH * BARCA_LABEL_HEIGHT];
};

extern BarcaState gBarca;

// What moved: the change of position (world units) of the last update.
struct BarcaChange {
    int32_t dx;
    int32_t dy;
    int32_t dz;
};

constexpr int BARCA_VERTICES = 12;
constexpr int BARCA_TRIANGLES = 4;

void BarcaInit();
// Moves and turns the icon with a fix; the change record is written only
// when the position changes. 0.
int32_t BarcaUpdatePos(int32_t x, int32_t y, int32_t z, float heading, int32_t fixValid, BarcaChange* change);
void BarcaDraw(int32_t fixValid);
// The far boat picture (after the depth buffer was cleared).
void GpsIconPostClearZBufferDraw();
// "NOFIX" beside a boat near the camera without a fix.
void GpsHeightInfo(int32_t fixValid);
// What the frame draws at the boat after the depth buffer was cleared (the
// far picture and "NOFIX" in the outdoor and road builds).
void BarcaOverlayDraw(int32_t fixValid);
// The pass's look at the water under the boat, where a build has one; the
// outdoor and road boats keep the height of their start.
void BarcaDepthStep(int32_t fixValid);
void BarcaSetUnit(int32_t unit);
void BarcaSetSafetyInCurrentUnit(int32_t safety);
void BarcaResetTimer();
// What the builds' boat icons share: the stopwatch started, the label
// textures laid out (not drawn), the icon at the origin unturned with no
// depth; the dart and its normals with that state; the dart drawn in a
// colour under an ambient light; the distance |dx| + |dy| + |dz| of the
// boat from the camera; the far arrow picture at the boat.
void BarcaInitState();
void BarcaInitModel();
void BarcaDrawDart(uint16_t colour, float ambient);
int64_t BarcaDistanceFromCamera();
void BarcaDrawFarPicture();

// The normals of a triangle list (smoothing 0: each triangle's own normal
// on its three vertices), floats and 512 = 1.0; the highest index met.
int GpsIconNormalCalculate(int triangleCount, const int* indices, const float vertices[][3], float normalsOut[][3],
                           int32_t normalsOutFixed[][3], int smoothing);

// The safety depth in metres and the depth unit the settings gave.
extern int32_t sDepthUnit;
extern float sSafetyInMeters;

// The dart: its float design, the world-unit model made by BarcaInit and
// its normals.
extern const float arrowVertf[BARCA_VERTICES][3];
extern const int arrowIdx[BARCA_VERTICES];
extern TreVertex arrowVert[BARCA_VERTICES];
extern float arrowNormf[BARCA_VERTICES][3];
extern int32_t arrowNorm[BARCA_VERTICES][3];
