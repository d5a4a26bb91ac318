// The toolkit's set-up, settings, file types and the read calls.
#include "terrain/image/iit.h"

#include "terrain/image/image_status.h"
#include "terrain/image/iit_lock.h"
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/lw_interface.h"
#include "terrain/image/tpginterface.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

// Sets up the work buffer and tile caches, holds the settings that reads share, and sends each
// photo to the reader for its file extension. A read takes the file lock, checks and copies its
// arguments, then dispatches; the region reader comes back here for the scale plan, which picks
// the reduction, the cache and the tile bounds. iitInitToolkit has to run first, since region
// decodes are refused without gIITLoadBuffer. The lock is not recursive, so iitGetImage leaves the
// locking to iitReadImage.
uint8_t* gIITLoadBuffer = nullptr;
int32_t gIITLoadBufferSize = 0;
int32_t gIITInterpMethod = ITL_NEAREST;
float gIITResamplingThresh = 0.65f;
int32_t gIITDecodeCount = 0;

namespace {

// Keeps the factor at 2^30 or less; one more doubling would overflow int32_t.
constexpr int kMaxLevel = 30;

int32_t readLocked(const char* path, itlImage* destination, const itlRect* sourceRect, const itlRect* destinationRect)
{
    if (path == nullptr || destination == nullptr || sourceRect == nullptr || destinationRect == nullptr) {
        return IIT_BAD_ARGUMENT;
    }
    // Keys are whole path names: a longer one would be cut into another's.
    if (std::strlen(path) >= IIT_NAME_BYTES) {
        return IIT_NOT_OPENED;
    }
    // The readers take the rectangles through mutable pointers, so they work on copies and the
    // caller's stay as they were.
    itlRect s = *sourceRect, d = *destinationRect;
    switch (TypeFromExtension(path)) {
    case IIT_TYPE_JPEG: return ReadJPGImage(path, destination, &s, &d);
    case IIT_TYPE_JP2: return ReadJP2Image(path, destination, &s, &d);
    case IIT_TYPE_TPG: return ReadTpgImage(path, destination, &s, &d);
    default: return IIT_UNKNOWN_TYPE;
    }
}

void planScale(const iitSourceInfo* info, const itlRect* s, const itlRect* d, iitTileCache** cache, iitScale* scale,
               itlRect* bounds)
{
    float sx = 1.0f, sy = 1.0f, e = 1.0f;
    // Reduction needs both sides to shrink. If either keeps its size or grows, e stays 1, which no
    // threshold accepted by the setter exceeds, and the photo is decoded at full resolution.
    if (d->width < s->width && d->height < s->height) {
        sx = static_cast<float>(d->width) / static_cast<float>(s->width);
        sy = static_cast<float>(d->height) / static_cast<float>(s->height);
        e = sx > sy ? sx : sy;
    }
    int32_t level = 0, factor = 1;
    // Halves the decode until the larger remaining scale reaches the threshold. With 0.65, drawing
    // 1000 x 800 into 200 x 200 starts at e = 0.25, passes 0.5 and stops at 1.0: factor 4, level
    // 2, remaining scales 0.8 and 1.0.
    while (e < gIITResamplingThresh && level < kMaxLevel) {
        factor *= 2;
        ++level;
        e *= 2.0f;
    }
    *scale = {factor, level, sx * static_cast<float>(factor), sy * static_cast<float>(factor)};
    *cache = nullptr;
    const int64_t t = info->tileSize;
    if (t > 0) {
        *cache = iit_CacheOfSize(static_cast<int32_t>(t >> (level < 31 ? level : 31)));
    }
    if (*cache != nullptr) {
        // Rounds the start down and the end up to whole tiles, in full-resolution pixels. For t =
        // 256, x = 300 and width 300, x0 is 256 and the width 512, covering 256 to 767. The result
        // may pass the photo's edge; the region reader trims it.
        const int64_t x0 = t * (s->x / t), y0 = t * (s->y / t);
        *bounds = {static_cast<int32_t>(x0), static_cast<int32_t>(y0),
                   static_cast<int32_t>(t + t * ((int64_t{s->x} + s->width - 1) / t) - x0),
                   static_cast<int32_t>(t + t * ((int64_t{s->y} + s->height - 1) / t) - y0)};
    } else {
        *bounds = *s;
    }
}

} // namespace

std::mutex& iit_FileLock()
{
    // A function-local static is built on first use, and thread-safely, so the lock works whatever
    // the order of static initialisation.
    static std::mutex lock;
    return lock;
}

int32_t iitInitToolkit(int32_t loadBufferSize, int32_t cacheCount, const int32_t tileSizes[],
                       const int32_t entryCounts[])
{
    itlInit();
    gIITLoadBuffer = loadBufferSize > 0 ? static_cast<uint8_t*>(itlMalloc(static_cast<size_t>(loadBufferSize))) : nullptr;
    // A size of zero or less ends here as well as a failed allocation; the caches go too, so no
    // half-built toolkit remains.
    if (gIITLoadBuffer == nullptr) {
        gIITLoadBufferSize = 0;
        ReleaseAllTileCaches();
        return IIT_NO_MEMORY;
    }
    gIITLoadBufferSize = loadBufferSize;
    return InitTileCaches(tileSizes, entryCounts, cacheCount);
}

void iitShutdown()
{
    itlFree(gIITLoadBuffer);
    gIITLoadBuffer = nullptr;
    gIITLoadBufferSize = 0;
    ReleaseAllTileCaches();
}

int iitForceFileClose()
{
    // Waits for a read in progress to finish before any file is closed.
    std::lock_guard<std::mutex> hold(iit_FileLock());
    TpgClose();
    LwFileClose();
    LwMemClose();
    int result = 0;
    if (gJpgFileStream != nullptr) {
        // Only the JPEG stream's close is reported; the result is 0 when none was open.
        result = std::fclose(gJpgFileStream);
        gJpgFileStream = nullptr;
    }
    return result;
}

int32_t iitEmptyCache(int32_t tileSize)
{
    iitTileCache* cache = iit_CacheOfSize(tileSize);
    if (cache == nullptr) {
        return IIT_BAD_ARGUMENT;
    }
    EmptyCache(cache);
    return IIT_OK;
}

int32_t iitResizeCache(int32_t tileSize, int32_t entryCount)
{
    iitTileCache* cache = iit_CacheOfSize(tileSize);
    return cache == nullptr ? IIT_BAD_ARGUMENT : ResizeCache(cache, entryCount);
}

float iitSetResamplingThreshold(float threshold)
{
    // Written as a negated range so that NaN is refused too. A refusal leaves the setting alone.
    if (!(threshold >= 1.0f && threshold <= 2.0f)) {
        return -1.0f;
    }
    const float previous = gIITResamplingThresh;
    // Stored halved: 1.3 becomes 0.65. The previous value is doubled again on return, so a caller
    // can pass it back to restore it.
    gIITResamplingThresh = threshold / 2.0f;
    return previous * 2.0f;
}

int32_t iitSetInterpolationMethod(int32_t method)
{
    const int32_t previous = gIITInterpMethod;
    gIITInterpMethod = method;
    return previous;
}

int TypeFromExtension(const char* name)
{
    // A null name gives the unknown type, which lets callers pass a path on before checking it.
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr) {
        return IIT_TYPE_UNKNOWN;
    }
    const char* extension = dot + 1;
    if (strcasecmp(extension, "g1") == 0 || strcasecmp(extension, "jpeg") == 0 || strcasecmp(extension, "jpg") == 0) {
        return IIT_TYPE_JPEG;
    }
    if (strcasecmp(extension, "g2") == 0 || strcasecmp(extension, "jp2") == 0) {
        return IIT_TYPE_JP2;
    }
    if (strcasecmp(extension, "tpg") == 0) {
        return IIT_TYPE_TPG;
    }
    return IIT_TYPE_UNKNOWN;
}

int32_t iitReadImage(const char* path, itlImage* destination, const itlRect* sourceRect,
                     const itlRect* destinationRect)
{
    std::lock_guard<std::mutex> hold(iit_FileLock());
    return readLocked(path, destination, sourceRect, destinationRect);
}

int32_t iitGetImageInfo(const char* path, iitImageInfo* info)
{
    std::lock_guard<std::mutex> hold(iit_FileLock());
    // Filled locally, so the caller's structure is untouched on failure.
    iitImageInfo v = {};
    switch (TypeFromExtension(path)) {
    case IIT_TYPE_JPEG:
        if (!JpegGetFileInfo(path, &v.width, &v.height, &v.bytesPerPixel)) {
            return IIT_NOT_OPENED;
        }
        break;
    case IIT_TYPE_JP2: {
        if (!LwMemOpen(path)) {
            return IIT_NOT_OPENED;
        }
        LwImageInfo lw;
        const bool ok = LwGetInfo(&lw) && LwCompatible(&lw);
        // Closed before the outcome is tested, so a refused photo does not stay open.
        LwMemClose();
        if (!ok) {
            return IIT_DECODE_FAILED;
        }
        v.width = lw.width;
        v.height = lw.height;
        v.bytesPerPixel = lw.components;
        break;
    }
    case IIT_TYPE_TPG: {
        // ReadTpgInfo: open, information, close.
        const bool ok = TpgOpen(path) && TpgGetInfo(&v);
        TpgClose();
        if (!ok) {
            return IIT_DECODE_FAILED;
        }
        break;
    }
    default: return IIT_UNKNOWN_TYPE;
    }
    info->width = v.width;
    info->height = v.height;
    info->bytesPerPixel = v.bytesPerPixel;
    return IIT_OK;
}

itlImage* iitGetImage(const char* path, const itlRect* sourceRect, int32_t width, int32_t height,
                      int32_t bytesPerPixel)
{
    if (TypeFromExtension(path) == IIT_TYPE_UNKNOWN) {
        return nullptr;
    }
    itlImage* image = static_cast<itlImage*>(itlMalloc(sizeof(itlImage)));
    if (image == nullptr) {
        return nullptr;
    }
    if (!itlAllocateImage(image, width, height, bytesPerPixel, 1)) {
        itlFree(image);
        return nullptr;
    }
    const itlRect whole = {0, 0, width, height};
    // The source rectangle is scaled to fill the whole new image. On failure the pixels are
    // released before the structure that points to them; on success the caller owns both.
    if (iitReadImage(path, image, sourceRect, &whole) < 0) {
        itlDeallocateImage(image);
        itlFree(image);
        return nullptr;
    }
    return image;
}

// Used for JPEG 2000. The TPG variant below shares planScale, so a change there affects both
// types.
void GetCacheAndBounds(const iitSourceInfo* info, const itlRect* sourceRect, const itlRect* destinationRect,
                       iitTileCache** cache, iitScale* scale, itlRect* bounds)
{
    planScale(info, sourceRect, destinationRect, cache, scale, bounds);
}

void Tpg_GetCacheAndBounds(const iitSourceInfo* info, const itlRect* sourceRect, const itlRect* destinationRect,
                           iitTileCache** cache, iitScale* scale, itlRect* bounds)
{
    planScale(info, sourceRect, destinationRect, cache, scale, bounds);
}
