// The refiner thread and the frame renderer: on a signal the refiner
// meshes every tile of the world into one of two geometry buffers while
// the renderer draws a frame from the other.
#pragma once

#include "terrain/tre/tre_types.h"

#include <semaphore.h>

#include <cstdint>

constexpr int32_t GEO_MAX_VERTICES = 4000;
constexpr int32_t GEO_MAX_INDICES = 12000;
constexpr int32_t GEO_MAX_TILES = 40;

struct GeoTileEntry {
    int32_t* vertices;
    int32_t vertexCount;
    int32_t* texCoords;
    int32_t* indices;
    int32_t indexCount;
    int32_t tile;
};

struct GeoData {
    int32_t vertices[GEO_MAX_VERTICES * 3];
    int32_t vertexCount;
    int32_t texCoords[GEO_MAX_VERTICES * 2];
    int32_t indices[GEO_MAX_INDICES];
    int32_t indexCount;
    GeoTileEntry tiles[GEO_MAX_TILES];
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
