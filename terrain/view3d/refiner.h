// The refiner thread and the frame renderer: on a signal the refiner
// meshes every tile of the world into one of two geometry buffers while
// the renderer draws a frame from the other.
#pragma once

#include "terrain/tre/tre_types.h"

#include <semaphore.h>

#include <cstdint>

// The room of each geometry buffer, the build's (geo_buffers_*.cpp):
// 4000 vertices, 12000 indices and 40 tile entries outdoors, 30000, 90000
// and 100 in the road program.
extern const int32_t GEO_MAX_VERTICES;
extern const int32_t GEO_MAX_INDICES;
extern const int32_t GEO_MAX_TILES;

struct GeoTileEntry {
    int32_t* vertices;
    int32_t vertexCount;
    int32_t* texCoords;
    int32_t* indices;
    int32_t indexCount;
    int32_t tile;
};

// A geometry buffer over the build's storage.
struct GeoData {
    int32_t* vertices;      // GEO_MAX_VERTICES x 3
    int32_t vertexCount;
    int32_t* texCoords;     // GEO_MAX_VERTICES x 2
    int32_t* indices;       // GEO_MAX_INDICES
    int32_t indexCount;
    GeoTileEntry* tiles;    // GEO_MAX_TILES
    int32_t tileCount;
};

extern GeoData gGeoData[2];
extern GeoData* gRendererGeoDataPtr;
extern GeoData* gRefinerGeoDataPtr;
extern sem_t gRefinerGoSem;
extern sem_t gRefinerReadySem;

// Creates the semaphores (go 0, ready 1): 0 or -19.
int32_t Refiner_Init();
void* Refiner_ThreadFunc(void* unused);
// One refinement of the world into the refiner buffer (steps 2 to 4 of a
// pass, without the semaphores).
void Refiner_RefineWorld();
void Refiner_DoRefine(const int32_t* tiles, int32_t count, GeoData* buffer);
void Refiner_ValidateReleasingTiles();
void Refiner_ShutDown();
// Empties both buffers (counts 0).
void Refiner_EmptyBuffers();
