// Tiles of JPEG 2000 and TPG photos drawn through the caches.
#include "terrain/image/iit_region.h"

#include "terrain/image/image_status.h"
#include "terrain/image/lw_interface.h"
#include "terrain/image/tpginterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The region decoded into the load-buffer image: JPEG 2000 at the reduced
// scale, TPG from full-resolution pixels. 1 with data, 0 without, −1 failed.
int decodeInto(int type, itlImage* image, const itlRect* reduced, const iitScale* scale)
{
    // Counts attempts, including those that fail or find no data.
    ++gIITDecodeCount;
    if (type == IIT_TYPE_JP2) {
        return LwDecompress(image, reduced, scale->factor) ? 1 : -1;
    }
    const int32_t s = scale->factor;
    // TPG wants the rectangle in full-resolution pixels: at factor 4, a reduced tile at x = 64, 64
    // wide, becomes x = 256, 256 wide.
    const itlRect full = {reduced->x * s, reduced->y * s, reduced->width * s, reduced->height * s};
    int32_t hasData = 0;
    if (!TpgDecompress(image, &full, s, &hasData)) {
        return -1;
    }
    return hasData != 0 ? 1 : 0;
}

// Destination span of source span [i, i + n) at factor f with offset o.
void span(float f, float o, int32_t i, int32_t n, int32_t sourceOrigin, int32_t destinationOrigin, int32_t limit,
          int32_t* start, int32_t* length)
{
    // Both ends are rounded from source positions, not the length, so neighbouring tiles meet
    // without gap or overlap. With f = 0.4 and o = 0, source 0 to 256 gives 0 to 102 and 256 to
    // 512 gives 102 to 205. The end is cut at the destination's size.
    if (f != 1.0f) {
        const int32_t a = static_cast<int32_t>(o + 0.5f + f * static_cast<float>(i));
        const int32_t b = static_cast<int32_t>(o + 0.5f + f * static_cast<float>(i + n));
        *start = a;
        *length = b > limit ? limit - a : b - a;
    } else {
        *start = i + destinationOrigin - sourceOrigin;
        *length = n;
    }
}

} // namespace

bool iit_LoadImage(int type, int32_t width, int32_t height, int32_t components, itlImage* image)
{
    // Computed in 64 bits so that large dimensions cannot wrap round and pass the size test.
    const int64_t need = int64_t{width} * height * components;
    // For JPEG 2000 the input's length is set aside from the buffer, leaving less room for pixels.
    const int64_t free = type == IIT_TYPE_JP2 ? int64_t{gIITLoadBufferSize} - gDecompMemInput.length
                                              : int64_t{gIITLoadBufferSize};
    if (need > free || gIITLoadBuffer == nullptr) {
        return false;
    }
    *image = {gIITLoadBuffer, width, height, components, static_cast<int32_t>(need)};
    // The image borrows the start of the shared buffer: the next load overwrites it, and it must
    // not be freed.
    return true;
}

int32_t iit_LoadTile(int type, iitTileCache* cache, const char* name, const iitSourceInfo* info,
                     const iitScale* scale, const itlRect* tile, itlImage** image)
{
    *image = nullptr;
    // The key holds no level. None is needed, because another reduction of the same photo has
    // another tile size and so another cache.
    iitCacheEntry* e = iit_FindEntry(cache, name, tile->x, tile->y);
    if (e != nullptr) {
        // A hit moves to the front, keeping the list in order of use.
        iit_Unlink(e);
        iit_PushFront(cache, e);
        *image = &e->image;
        return IIT_OK;
    }
    // The entry is now out of the list, so each path below has to push it back or the cache would
    // lose it.
    e = iit_TakeLeastRecent(cache);
    if (e == nullptr) {
        return IIT_DECODE_FAILED;
    }
    itlImage loaded;
    const int32_t components = type == IIT_TYPE_JP2 ? info->components : 3;
    if (!iit_LoadImage(type, tile->width, tile->height, components, &loaded)) {
        // The entry still has its old name and pixels, so a tile that fails to load does not cost
        // the one already cached.
        iit_PushBack(cache, e);
        return IIT_TOO_LARGE;
    }
    const int decoded = decodeInto(type, &loaded, tile, scale);
    // A tile without data returns IIT_OK with a null image, and is not cached.
    if (decoded <= 0) {
        iit_PushBack(cache, e);
        return decoded < 0 ? IIT_DECODE_FAILED : IIT_OK;
    }
    // Edge tiles fill only a corner of the square, and the rest would otherwise show the previous
    // tile. A photo 600 wide with 256 tiles at level 2 leaves 88 >> 2 = 22 of 64 columns.
    std::memset(e->image.pixels, 0, static_cast<size_t>(e->image.size));
    std::snprintf(e->name, sizeof e->name, "%s", name);
    e->tileX = tile->x;
    e->tileY = tile->y;
    const itlRect corner = {0, 0, tile->width, tile->height};
    itlCopyImage(&loaded, &e->image, nullptr, &corner, gIITInterpMethod);
    iit_PushFront(cache, e);
    *image = &e->image;
    return IIT_OK;
}

int32_t iit_ReadRegion(int type, const char* path, const iitSourceInfo* info, itlImage* destination,
                       itlRect* sourceRect, itlRect* destinationRect)
{
    // Carries only the photo's dimensions, for the rectangle check; it has no pixels.
    const itlImage source = {nullptr, info->width, info->height, info->components, 0};
    if (!itlCheckRects(&source, destination, sourceRect, destinationRect)) {
        return IIT_OK;
    }
    const itlRect& s = *sourceRect;
    const itlRect& d = *destinationRect;
    iitTileCache* cache = nullptr;
    iitScale scale;
    itlRect bounds;
    if (type == IIT_TYPE_TPG) {
        Tpg_GetCacheAndBounds(info, &s, &d, &cache, &scale, &bounds);
    } else {
        GetCacheAndBounds(info, &s, &d, &cache, &scale, &bounds);
    }
    const int32_t level = scale.level;
    if (cache == nullptr) {
        // One decode of the region the reduced one covers.
        const itlRect reduced = {s.x >> level, s.y >> level, s.width >> level, s.height >> level};
        // A region narrower or lower than the factor shrinks to nothing, as 3 >> 2 is 0, and
        // nothing is drawn.
        if (reduced.width <= 0 || reduced.height <= 0) {
            return IIT_OK;
        }
        itlImage loaded;
        if (!iit_LoadImage(type, reduced.width, reduced.height, type == IIT_TYPE_JP2 ? info->components : 3, &loaded)) {
            return IIT_TOO_LARGE;
        }
        const int decoded = decodeInto(type, &loaded, &reduced, &scale);
        if (decoded < 0) {
            return type == IIT_TYPE_TPG ? IIT_REGION_FAILED : IIT_OK;
        }
        if (decoded > 0) {
            itlCopyImage(&loaded, destination, nullptr, &d, gIITInterpMethod);
        }
        return IIT_OK;
    }
    const int32_t t = info->tileSize;
    // Equal sizes give exactly 1, which sends span down its integer path with no rounding.
    const float fx = s.width == d.width ? 1.0f : static_cast<float>(d.width) / static_cast<float>(s.width);
    const float fy = s.height == d.height ? 1.0f : static_cast<float>(d.height) / static_cast<float>(s.height);
    // Chosen so that s.x lands on d.x. With s.x = 100, width 200, d.x = 10 and width 100, fx is
    // 0.5 and ox is -40: source 100 maps to 10 and 300 to 110.
    const float ox = static_cast<float>(d.x) - fx * static_cast<float>(s.x);
    const float oy = static_cast<float>(d.y) - fy * static_cast<float>(s.y);
    int32_t result = IIT_OK;
    // The loops run in 64 bits because bounds widened to whole tiles, plus one more step, could
    // pass the int32_t range.
    const int64_t bottom = int64_t{bounds.y} + bounds.height, right = int64_t{bounds.x} + bounds.width;
    for (int64_t ty = bounds.y; ty < bottom; ty += t) {
        for (int64_t tx = bounds.x; tx < right; tx += t) {
            const int32_t x = static_cast<int32_t>(tx), y = static_cast<int32_t>(ty);
            // Trims the last column and row to the photo, which the widened bounds may overrun.
            const int32_t w = std::min(t, info->width - x), h = std::min(t, info->height - y);
            const itlRect tile = {x >> level, y >> level, w >> level, h >> level};
            itlImage* image = nullptr;
            const int32_t loaded = iit_LoadTile(type, cache, path, info, &scale, &tile, &image);
            if (loaded != IIT_OK) {
                // A TPG failure ends the read at once; tiles already drawn stay in the
                // destination.
                if (type == IIT_TYPE_TPG) {
                    return loaded;
                }
                // A JPEG 2000 tile that cannot be had ends its row.
                result = IIT_DECODE_FAILED;
                break;
            }
            result = loaded;
            // A tile without data leaves its part of the destination as it was.
            if (image == nullptr) {
                continue;
            }
            const itlRect square = {x, y, t, t};
            itlRect in;
            if (!itlRectIntersect(&square, &s, &in)) {
                continue;
            }
            itlRect to;
            span(fx, ox, in.x, in.width, s.x, d.x, destination->width, &to.x, &to.width);
            span(fy, oy, in.y, in.height, s.y, d.y, destination->height, &to.y, &to.height);
            // Moves the overlap into the cached tile's reduced pixels: at level 2, a tile at x =
            // 256 with an overlap from 300, 212 wide, is read from column 11 for 53 columns.
            const itlRect from = {(in.x - x) >> level, (in.y - y) >> level, in.width >> level, in.height >> level};
            itlCopyImage(image, destination, &from, &to, gIITInterpMethod);
        }
    }
    return result;
}
