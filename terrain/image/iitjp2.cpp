// JPEG 2000 photos: the file held at the end of the load buffer, read by
// region through the caches.
#include "terrain/image/iit.h"

#include "terrain/image/iit_region.h"
#include "terrain/image/image_status.h"
#include "terrain/image/lw_interface.h"

int32_t LoadJP2Tile(iitTileCache* cache, const char* name, const iitSourceInfo* info, const iitScale* scale,
                    const itlRect* tile, itlImage** image)
{
    return iit_LoadTile(IIT_TYPE_JP2, cache, name, info, scale, tile, image);
}

int32_t ReadJP2Image(const char* path, itlImage* destination, itlRect* sourceRect, itlRect* destinationRect)
{
    if (!LwMemOpen(path)) {
        return IIT_UNKNOWN_TYPE;
    }
    LwImageInfo lw;
    if (!LwGetInfo(&lw) || !LwCompatible(&lw)) {
        LwMemClose();
        return IIT_UNKNOWN_TYPE;
    }
    // Square tiles are cached; the untiled image counts as one tile.
    const iitSourceInfo info = {lw.width, lw.height, lw.components,
                                lw.tiled != 0 && lw.tileWidth == lw.tileHeight ? lw.tileWidth : 0};
    const int32_t result = iit_ReadRegion(IIT_TYPE_JP2, path, &info, destination, sourceRect, destinationRect);
    LwMemClose();
    return result;
}
