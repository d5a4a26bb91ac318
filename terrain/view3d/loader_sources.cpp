// The loader's texture sources: the tile's embedded texture, a region of a
// tiled picture container, a JPEG file or the JPEG 2000 file of the same
// name. Every decode stays inside the loader's buffer; the decoded image is
// scaled into the entry's pixels.
#include "terrain/image/iit_lock.h"
#include "terrain/image/itl.h"
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/lw_interface.h"
#include "terrain/image/tpginterface.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/resmgr.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Whole 24-bit pixels the buffer holds: 0x300000 bytes give 1048576, a 1024 x 1024 image. With a
// buffer of 0 bytes the checks built on this refuse any image of one pixel or more.
int64_t BufferPixels() { return gLoaderBufferBytes / 3; }

// The 24-bit image in the loader buffer scaled into the entry.
void CopyIntoEntry(TileTxtCacheEntry* entry, int32_t width, int32_t height)
{
    // The entry's texture is square, so its width alone gives both sides. It holds two bytes a
    // pixel where the source holds three.
    const int32_t size = entry->texture.width;
    itlImage source = {gLoaderBuffer, width, height, 3, width * height * 3};
    itlImage destination = {entry->texture.pixels, size, size, 2, size * size * 2};
    itlCopyImage(&source, &destination, nullptr, nullptr, ITL_BILINEAR);
}

} // namespace

int32_t LoadEmbeddedTxt(TileTxtCacheEntry* entry)
{
    // The texture is read out of the terrain library's tile, so only a tile with status 1 goes on;
    // the other codes tell the caller why there is no picture.
    const int status = GetTileStatus(entry->tile);
    if (status == 0) {
        LoaderPrint(1, "LoadEmbeddedTxt ERR3D_UNLOADED_TILE\n");
        return LOADER_UNLOADED_TILE;
    }
    if (status == -1) {
        LoaderPrint(1, "LoadEmbeddedTxt ERR3D_UNKNOWN_TILE\n");
        return LOADER_UNKNOWN_TILE;
    }
    if (status != 1) {
        LoaderPrint(1, "LoadEmbeddedTxt ERR3D_UNEXPECTED - unexpected\n");
        return LOADER_UNEXPECTED;
    }
    const int32_t kind = gTileResMgr.embeddedTextureMode;
    DamTextureInfo info = {};
    if (!GetTextureInfo(entry->tile, kind, &info)) {
        LoaderPrint(1, "LoadEmbeddedTxt ERR3D_UNKNOWN_TILE - unexpected\n");
        return LOADER_UNKNOWN_TILE;
    }
    if (info.count == 0) {
        LoaderPrint(1, "LoadEmbeddedTxt ERR3D_NO_RGB_TXT - unexpected\n");
        return LOADER_NO_RGB_TXT;
    }
    const int32_t size = entry->texture.width;
    DamImage image = {0, size, size, gLoaderBuffer, 3};
    // The product is taken in 64 bits so that a large size cannot wrap past the test, and the test
    // stands first so that ReadTexture is not called with an image larger than the buffer.
    if (int64_t{size} * size > BufferPixels() || !ReadTexture(entry->tile, kind, &image)) {
        LoaderPrint(1, "LoadEmbeddedTxt ERR3D_CANT_LOAD_TXT - unexpected\n");
        return LOADER_CANT_LOAD_TXT;
    }
    CopyIntoEntry(entry, size, size);
    return 0;
}

int32_t LoadExternalTxt_TPG(TileTxtCacheEntry* entry)
{
    char name[TRM_PATH_SIZE];
    int32_t x = 0, y = 0, w = 0, h = 0;
    if (!TileResMgr_GetTpgFileName(entry->tile, entry->level, name, &x, &y, &w, &h)) {
        return LOADER_CANT_LOAD_TXT;
    }
    // s is the side to decode and d the decimation; halving one while doubling the other keeps s *
    // d near the region's width. An entry 256 wide takes a side of up to 384, so a region 1024
    // wide goes to 512 and then 256, with d = 4. The region is taken as square: h is not used.
    int32_t s = w > 1 ? w : 1;
    int32_t d = 1;
    const int32_t width = entry->texture.width;
    // Decimated to about the entry's size, and further while the region
    // would not fit the buffer.
    while (s > (3 * width) / 2 || int64_t{s} * s > BufferPixels()) {
        s /= 2;
        d *= 2;
    }
    // With an entry width of 0 or an empty buffer the halving runs down to 0, where the loop ends
    // because neither test holds any more.
    if (s < 1) {
        return LOADER_CANT_LOAD_TXT;
    }
    // The TPG calls pass no handle, so they work on whichever file is open; the lock keeps its
    // other holders out from the open to the close.
    std::lock_guard<std::mutex> hold(iit_FileLock());
    if (!TpgOpen(name)) {
        return LOADER_CANT_LOAD_TXT;
    }
    // Cleared first so that pixels the decode leaves unwritten are zero and do not show the image
    // decoded before.
    std::memset(gLoaderBuffer, 0, static_cast<size_t>(s) * s * 3);
    itlImage image = {gLoaderBuffer, s, s, 3, s * s * 3};
    const itlRect region = {x, y, s * d, s * d};
    int32_t hasData = 0;
    // A decode can succeed and still find nothing stored in the region. That counts as a failure
    // too, and the entry's pixels stay as they were.
    if (!TpgDecompress(&image, &region, d, &hasData) || hasData == 0) {
        TpgClose();
        return LOADER_CANT_LOAD_TXT;
    }
    CopyIntoEntry(entry, s, s);
    TpgClose();
    return 0;
}

int32_t Loader_LoadJpgTexture(const char* path, DamImage* image)
{
    std::lock_guard<std::mutex> hold(iit_FileLock());
    int32_t w = 0, h = 0, components = 0;
    if (!JpegGetFileInfo(path, &w, &h, &components) || w <= 0) {
        LoaderPrint(1, "Loader_LoadJpgTexture ERR3D_CANT_LOAD_TXT %s\n", path);
        return LOADER_CANT_LOAD_TXT;
    }
    // The record starts with the wanted width on both sides and carries the buffer's size in
    // bytes. After the decode its width and height are read back as the real size.
    JpegDecodeRecord record = {image->width, image->width, 3, nullptr, 0, image->pixels, gLoaderBufferBytes};
    if (!JpegFileDecompressScale(path, &record, image->width, w)) {
        return LOADER_CANT_LOAD_TXT;
    }
    image->width = record.width;
    image->height = record.height;
    return 0;
}

int32_t Loader_LoadJp2Texture(const char* path, DamImage* image)
{
    std::lock_guard<std::mutex> hold(iit_FileLock());
    if (!LwMemOpen(path)) {
        return LOADER_CANT_LOAD_TXT;
    }
    LwImageInfo info = {};
    // Once the open has succeeded, each way out below closes the stream again while the file lock
    // is still held.
    if (!LwGetInfo(&info) || info.width <= 0 || info.height <= 0) {
        LwMemClose();
        return LOADER_CANT_LOAD_TXT;
    }
    // The smallest whole factor that brings the width within image->width: 1000 for a room of 256
    // gives (1000 + 255) / 256 = 4 and a decoded width of 250. A narrower stream keeps factor 1
    // and is not enlarged here.
    int32_t factor = 1;
    if (info.width >= image->width) {
        factor = (info.width + image->width - 1) / image->width;
    }
    const int32_t w = (info.width + factor - 1) / factor;
    const int32_t h = (info.height + factor - 1) / factor;
    // A stream taller than the buffer holds at that width is refused.
    if (int64_t{w} * h > BufferPixels()) {
        LwMemClose();
        return LOADER_CANT_LOAD_TXT;
    }
    itlImage decoded = {image->pixels, w, h, 3, w * h * 3};
    const itlRect region = {0, 0, w, h};
    const int ok = LwDecompress(&decoded, &region, factor);
    LwMemClose();
    if (!ok) {
        return LOADER_CANT_LOAD_TXT;
    }
    image->width = w;
    image->height = h;
    return 0;
}

int32_t LoadExternalTxt_JPX(TileTxtCacheEntry* entry)
{
    char name[TRM_PATH_SIZE];
    if (!TileResMgr_GetTextureFileName(entry->tile, entry->level, name)) {
        LoaderPrint(1, "LoadExternalTxt ERR3D_CANT_LOAD_TXT - TileResMgr_GetTextureFileName\n");
        return LOADER_CANT_LOAD_TXT;
    }
    DamImage image = {0, entry->texture.width, entry->texture.width, gLoaderBuffer, 3};
    if (Loader_LoadJpgTexture(name, &image) == 0) {
        CopyIntoEntry(entry, image.width, image.height);
        return 0;
    }
    // Three characters are overwritten in place without a terminator, so the name keeps its length
    // and needs no more room: one ending in ".ab" then ends in ".g2".
    const size_t length = std::strlen(name);
    if (length >= 3) {
        std::memcpy(name + length - 3, ".g2", 3);
    }
    image = {0, entry->texture.width, entry->texture.width, gLoaderBuffer, 3};
    const int32_t result = Loader_LoadJp2Texture(name, &image);
    if (result == 0) {
        CopyIntoEntry(entry, image.width, image.height);
        return 0;
    }
    LoaderPrint(1, "LoadExternalTxt ERR3D_CANT_LOAD_TXT - %s\n", name);
    return result;
}

int32_t LoadExternalTxt(TileTxtCacheEntry* entry)
{
    return gTileResMgr.useTpg ? LoadExternalTxt_TPG(entry) : LoadExternalTxt_JPX(entry);
}

// Draws a one-pixel frame and, from the middle row down, as many centred bars as the entry's
// level; level 0 gives the frame alone.
void MarkTexture(TileTxtCacheEntry* entry, uint16_t colour)
{
    const int32_t size = entry->texture.width;
    uint16_t* p = entry->texture.pixels;
    for (int32_t i = 0; i < size; ++i) {
        p[i] = p[static_cast<size_t>(size - 1) * size + i] = colour;
        p[static_cast<size_t>(i) * size] = p[static_cast<size_t>(i) * size + size - 1] = colour;
    }
    const int32_t level = entry->level;
    // The bars grow with the level: level 2 gives 15 rows and a width of 120, with tops 45 rows
    // apart, so at size 256 they start at rows 128 and 173. The tests on x and y cut off what runs
    // past an edge.
    const int32_t rows = 5 * level + 5, width = 40 * level + 40;
    for (int32_t block = 0; block < level; ++block) {
        const int32_t top = size / 2 + block * 3 * rows;
        for (int32_t y = top; y < top + rows && y < size; ++y) {
            for (int32_t x = (size - width) / 2; x < (size + width) / 2; ++x) {
                if (x >= 0 && x < size) {
                    p[static_cast<size_t>(y) * size + x] = colour;
                }
            }
        }
    }
}
