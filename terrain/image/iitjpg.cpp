// JPEG photos: decoded whole at full resolution into the load buffer and cut
// into the first cache's tiles, so that later reads of the same photo draw
// from the cache.
#include "terrain/image/iit.h"

#include "terrain/image/image_status.h"
#include "terrain/image/jpeg_interface.h"

int32_t ReadJPGImage(const char* path, itlImage* destination, itlRect* sourceRect, itlRect* destinationRect)
{
    if (gTileCacheArrCount < 1 || sourceRect->width <= 0 || sourceRect->height <= 0) {
        return IIT_OK;
    }
    iitTileCache* cache = &gTileCacheArr[0];
    if (CheckCacheImages(path, sourceRect, cache)) {
        return CopyImageFromCache(cache, path, destination, sourceRect, destinationRect);
    }
    int32_t width = 0, height = 0, components = 0;
    if (!JpegGetFileInfo(path, &width, &height, &components)) {
        return IIT_REGION_FAILED;
    }
    itlImage image = {gIITLoadBuffer, width, height, components, 0};
    if (!itlCheckRects(&image, destination, sourceRect, destinationRect)) {
        return IIT_OK;
    }
    const int64_t size = int64_t{width} * height * components;
    if (size > gIITLoadBufferSize) {
        return IIT_TOO_LARGE;
    }
    image.size = static_cast<int32_t>(size);
    ++gIITDecodeCount;
    JpegDecodeRecord record = {width, height, components, nullptr, 0, gIITLoadBuffer, gIITLoadBufferSize};
    if (!JpegFileDecompress(path, &record)) {
        return IIT_DECODE_FAILED;
    }
    const int32_t result = CopyImageToCache(cache, path, &image);
    itlCopyImage(&image, destination, sourceRect, destinationRect, gIITInterpMethod);
    return result;
}
