// TPG photos read by region through the caches of the reduced tile size.
#include "terrain/image/iit.h"

#include "terrain/image/iit_region.h"
#include "terrain/image/image_status.h"
#include "terrain/image/tpginterface.h"

// Reads a region of a TPG photo: ReadTpgImage opens the file, describes it in an iitSourceInfo and
// leaves the reading to iit_ReadRegion, while LoadTpgTile forwards single tiles to iit_LoadTile
// under the TPG type.
int32_t LoadTpgTile(iitTileCache* cache, const char* name, const iitSourceInfo* info, const iitScale* scale,
                    const itlRect* tile, itlImage** image)
{
    return iit_LoadTile(IIT_TYPE_TPG, cache, name, info, scale, tile, image);
}

int32_t ReadTpgImage(const char* path, itlImage* destination, itlRect* sourceRect, itlRect* destinationRect)
{
    if (!TpgOpen(path)) {
        return IIT_NOT_OPENED;
    }
    iitImageInfo tpg;
    if (!TpgGetInfo(&tpg)) {
        TpgClose();
        return IIT_UNKNOWN_TYPE;
    }
    // Components are fixed at 3; the JPEG 2000 reader passes the file's own count.
    const iitSourceInfo info = {tpg.width, tpg.height, 3, tpg.tileSize};
    const int32_t result = iit_ReadRegion(IIT_TYPE_TPG, path, &info, destination, sourceRect, destinationRect);
    TpgClose();
    return result;
}
