// The region reader JPEG 2000 and TPG photos share: scale planning, tiles
// through the cache of the reduced tile size, or one decode of the reduced
// region when no cache fits.
#pragma once

#include "terrain/image/iit.h"

// The file is open; `type` is IIT_TYPE_JP2 or IIT_TYPE_TPG. The rectangles
// are the caller's copies.
int32_t iit_ReadRegion(int type, const char* path, const iitSourceInfo* info, itlImage* destination,
                       itlRect* sourceRect, itlRect* destinationRect);
// Load-buffer image of width x height x components for a decode; false
// (−17 to report) when it passes the free part of the buffer.
bool iit_LoadImage(int type, int32_t width, int32_t height, int32_t components, itlImage* image);
// Fetch of a tile from the cache, or its decode into a free entry.
int32_t iit_LoadTile(int type, iitTileCache* cache, const char* name, const iitSourceInfo* info,
                     const iitScale* scale, const itlRect* tile, itlImage** image);
