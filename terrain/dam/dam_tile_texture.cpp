/*
 * Reads a tile's stored images and validity map from its dataset file. An image read gathers
 * descriptors, file name and offset into a DamTextureSource, loads the stream into gLoadBuffer,
 * closes the file and decodes at the width of the caller's image. The composite decodes two
 * one-byte images behind their streams in that same buffer and blends them through gDamHeightMap.
 * The validity map passes through its own staging buffer, is inflated on first need and then stays
 * with the tile, one bit per cell. gLoadBuffer must exist before any image is read.
 */
#include "terrain/dam/dam_tile_texture.h"

#include "platform/host.h"
#include "terrain/dam/dam_block.h"
#include "terrain/dam/jp2_codec.h"
#include "terrain/dam/jpeg_support.h"
#include "terrain/dam/zipper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

uint8_t gDamHeightMap[DAM_HEIGHT_MAP_BYTES];

namespace {

// Holds the compressed validity map while it is inflated, which leaves gLoadBuffer alone. A stored
// map longer than this is refused.
uint8_t sValidityStaging[DAM_VALIDITY_STAGING_BYTES];

// One shape for the three groups of descriptor fields, so that the readers need not tell the kinds
// apart. The offset counts from the tile's own offset in the file.
struct Stored {
    int32_t offset;
    int32_t length;
    uint16_t size;
    uint16_t format;
};

Stored storedOf(const DamTextureDescriptors& t, int32_t kind)
{
    switch (kind) {
    case DAM_TEXTURE_RGB: return {t.rgbOffset, t.rgbLength, t.rgbSize, t.rgbFormat};
    case DAM_TEXTURE_HEIGHTMAP: return {t.hmapOffset, t.hmapLength, t.hmapSize, t.hmapFormat};
    default: return {t.shadeOffset, t.shadeLength, t.shadeSize, t.shadeFormat};
    }
}

// An empty name counts as no file. The caller closes the handle.
FILE* openTileFile(const DamTextureSource& source)
{
    return source.file[0] != '\0' ? std::fopen(host_Path(source.file).c_str(), "rb") : nullptr;
}

// Reads the stored bytes at the image's offset; a negative offset or a
// length outside 1..room is refused.
bool readAt(FILE* file, const DamTextureSource& source, int32_t offset, int32_t length, uint8_t* to, int64_t room)
{
    if (offset < 0 || length <= 0 || length > room) {
        return false;
    }
    // The sum of the two 32-bit offsets is made in 64 bits, so it cannot wrap. A short read counts
    // as a failure.
    const int64_t at = int64_t{source.offset} + offset;
    return fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0 &&
           std::fread(to, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
}

bool isPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// One stream in memory decoded at width x width; 1 or 0.
int decode(uint16_t format, const uint8_t* stream, int32_t length, int32_t width, int32_t bytesPerPixel,
           uint8_t* to)
{
    // This fits in 32 bits only because destinationOk limits the width to 16384: 16384 x 16384 x 3
    // is 805306368.
    const int32_t capacity = width * width * bytesPerPixel;
    if (format == DAM_FORMAT_JPEG) {
        JpegSupport::JpegRequest r = {};
        r.width = width;
        r.height = width;
        r.components = bytesPerPixel;
        r.source = stream;
        r.sourceLength = length;
        r.destination = to;
        r.capacity = capacity;
        return JpegSupport::JpegDecompress(&r) == 1 ? 1 : 0;
    }
    if (format == DAM_FORMAT_JP2) {
        int32_t w = 0;
        int32_t h = 0;
        // The stream is decoded at its own size first and reduced when the pixels are fetched: a
        // 1024 stream for width 256 is fetched with factor 4. Once decoding has succeeded,
        // Jp2_GetImage must be called on each path, even without a destination, since that call
        // ends the decoder.
        if (Jp2_DecodeImage(stream, length, &w, &h) != 1) {
            return 0;
        }
        // Exactly width x width pixels of the image's components: a square
        // stream a power-of-two multiple of the width.
        const bool fits = w == h && w >= width && w % width == 0 &&
                          isPowerOfTwo(static_cast<uint32_t>(w / width)) && gJp2Output.bytesPerPixel == bytesPerPixel;
        if (!fits) {
            Jp2_GetImage(nullptr, 1, 0);  // ends the decoder
            return 0;
        }
        return Jp2_GetImage(to, w / width, capacity);
    }
    return 0;
}

// Only the width is checked, as the images are square. The pixel buffer must hold width x width x
// bytesPerPixel bytes, which is left to the caller.
bool destinationOk(const DamImage* image, int32_t bytesPerPixel)
{
    return image != nullptr && image->pixels != nullptr && image->bytesPerPixel == bytesPerPixel &&
           image->width > 0 && image->width <= 16384 && gLoadBuffer != nullptr;
}

int readOne(const DamTextureSource& source, int32_t kind, DamImage* image)
{
    const Stored s = storedOf(source.textures, kind);
    const int32_t bytesPerPixel = kind == DAM_TEXTURE_RGB ? 3 : 1;
    if (s.format == DAM_FORMAT_NONE || !destinationOk(image, bytesPerPixel)) {
        return 0;
    }
    FILE* file = openTileFile(source);
    if (file == nullptr) {
        return 0;
    }
    const bool read = readAt(file, source, s.offset, s.length, gLoadBuffer, gLoadBufferSize);
    // The whole stream is in memory by now, so the file need not stay open during decoding.
    std::fclose(file);
    return read ? decode(s.format, gLoadBuffer, s.length, image->width, bytesPerPixel, image->pixels) : 0;
}

int readComposite(const DamTextureSource& source, DamImage* image)
{
    const Stored hm = storedOf(source.textures, DAM_TEXTURE_HEIGHTMAP);
    const Stored sh = storedOf(source.textures, DAM_TEXTURE_SHADING);
    if (hm.format == DAM_FORMAT_NONE || sh.format == DAM_FORMAT_NONE || !destinationOk(image, 3)) {
        return 0;
    }
    FILE* file = openTileFile(source);
    if (file == nullptr) {
        return 0;
    }
    const int64_t w = image->width;
    const int64_t pixels = w * w;
    // The load buffer holds, in this order, the height-map stream, the shading stream, the decoded
    // heights and the decoded shades. Width 256 needs 131072 bytes beyond the two streams. This is
    // checked before anything is read, so the reads below can pass each stream's own length as its
    // room.
    const int64_t need = int64_t{hm.length} + sh.length + 2 * pixels;
    bool read = hm.length > 0 && sh.length > 0 && need <= gLoadBufferSize;
    read = read && readAt(file, source, hm.offset, hm.length, gLoadBuffer, hm.length) &&
           readAt(file, source, sh.offset, sh.length, gLoadBuffer + hm.length, sh.length);
    std::fclose(file);
    if (!read) {
        return 0;
    }
    uint8_t* heights = gLoadBuffer + hm.length + sh.length;
    uint8_t* shades = heights + pixels;
    const int32_t width = image->width;
    // Both images are decoded to the same width even if their stored sizes differ, so one index
    // serves both. The caller's pixels are untouched until both have succeeded.
    if (decode(hm.format, gLoadBuffer, hm.length, width, 1, heights) != 1 ||
        decode(sh.format, gLoadBuffer + hm.length, sh.length, width, 1, shades) != 1) {
        return 0;
    }
    uint8_t* out = image->pixels;
    for (int64_t i = 0; i < pixels; ++i) {
        // The colour map runs backwards: height 255 takes the first three bytes, height 0 the last
        // three.
        const uint8_t* colour = gDamHeightMap + 3 * (255 - heights[i]);
        // Adding 1 makes shade 255 a factor of 256, which keeps the colour exactly. The two shifts
        // divide by 256 with rounding: colour 200 at shade 127 gives 200 x 128 >> 7 = 200, then
        // 201 >> 1 = 100.
        const uint32_t s = shades[i] + 1u;
        for (int c = 0; c < 3; ++c) {
            *out++ = static_cast<uint8_t>((((colour[c] * s) >> 7) + 1) >> 1);
        }
    }
    return 1;
}

} // namespace

int DamTile_GetTextureSource(const DamTile* tile, DamTextureSource* source)
{
    // The descriptors are copied, so a source can be handed to DamTexture_Read later without going
    // back to the tile.
    source->textures = tile->textures;
    source->offset = 0;
    return DatasetMgr_GetTileFileInfo(&gDatasetMgr, tile->index, source->file, &source->offset);
}

// A known kind that the tile does not have still returns 1, with all fields 0; only an unknown
// kind returns 0. Callers must look at the width to learn whether an image exists. The composite
// needs both of its parts and reports the size of the height map.
int DamTextureInfoOf(const DamTextureDescriptors& t, int32_t kind, DamTextureInfo* info)
{
    *info = {};
    switch (kind) {
    case DAM_TEXTURE_RGB:
        if (t.rgbFormat != DAM_FORMAT_NONE) {
            *info = {t.rgbSize, t.rgbSize, 3, 1};
        }
        return 1;
    case DAM_TEXTURE_HEIGHTMAP:
        if (t.hmapFormat != DAM_FORMAT_NONE) {
            *info = {t.hmapSize, t.hmapSize, 1, 1};
        }
        return 1;
    case DAM_TEXTURE_SHADING:
        if (t.shadeFormat != DAM_FORMAT_NONE) {
            *info = {t.shadeSize, t.shadeSize, 1, 1};
        }
        return 1;
    case DAM_TEXTURE_COMPOSITE:
        if (t.hmapFormat != DAM_FORMAT_NONE && t.shadeFormat != DAM_FORMAT_NONE) {
            *info = {t.hmapSize, t.hmapSize, 3, 1};
        }
        return 1;
    default: return 0;
    }
}

int DamTile_GetTextureInfo(const DamTile* tile, int32_t kind, DamTextureInfo* info)
{
    return DamTextureInfoOf(tile->textures, kind, info);
}

int DamTexture_Read(const DamTextureSource& source, int32_t kind, DamImage* image)
{
    switch (kind) {
    case DAM_TEXTURE_RGB:
    case DAM_TEXTURE_HEIGHTMAP:
    case DAM_TEXTURE_SHADING: return readOne(source, kind, image);
    case DAM_TEXTURE_COMPOSITE: return readComposite(source, image);
    default: return 0;
    }
}

namespace {

int readKind(const DamTile* tile, int32_t kind, DamImage* image)
{
    DamTextureSource source;
    return DamTile_GetTextureSource(tile, &source) == 1 ? DamTexture_Read(source, kind, image) : 0;
}

} // namespace

int DamTile_ReadTexture(const DamTile* tile, int32_t kind, DamImage* image)
{
    // An unknown kind is turned away before the dataset is asked for the file.
    return kind >= DAM_TEXTURE_RGB && kind <= DAM_TEXTURE_COMPOSITE ? readKind(tile, kind, image) : 0;
}
int DamTile_ReadRGBTexture(const DamTile* tile, DamImage* image) { return readKind(tile, DAM_TEXTURE_RGB, image); }
int DamTile_ReadHeightMap(const DamTile* tile, DamImage* image)
{
    return readKind(tile, DAM_TEXTURE_HEIGHTMAP, image);
}
int DamTile_ReadShading(const DamTile* tile, DamImage* image) { return readKind(tile, DAM_TEXTURE_SHADING, image); }
int DamTile_ReadCompositeTexture(const DamTile* tile, DamImage* image)
{
    return readKind(tile, DAM_TEXTURE_COMPOSITE, image);
}

int32_t DamTile_ValidityMapBytes(const DamTile* tile)
{
    // The product is made in 64 bits. Grid size 257 gives 65536 cells and 8192 bytes; grid size 4
    // gives 9 cells and 1 byte, so the ninth cell has no bit.
    const int64_t cells = tile->gridSize > 1 ? tile->gridSize - 1 : 0;
    return static_cast<int32_t>((cells * cells) >> 3);
}

int32_t DamTexture_ReadValidityMap(const DamTextureSource& source, int32_t gridSize, uint8_t* map)
{
    const int32_t length = source.textures.validityLength;
    if (length > DAM_VALIDITY_STAGING_BYTES) {
        return DAM_MAP_TOO_LARGE;
    }
    FILE* file = openTileFile(source);
    if (file == nullptr) {
        return DAM_FILE_NOT_FOUND;
    }
    // readAt refuses a length of 0 or less, so such a source ends as DAM_INFLATE_FAILED, the same
    // result as a failed inflation.
    const bool read = readAt(file, source, source.textures.validityOffset, length, sValidityStaging, length);
    std::fclose(file);
    const int64_t cells = gridSize - 1;
    // produced goes into Zipper_DecodeData as the room in map and comes back as the number of
    // bytes written; bytes keeps the full size for clearing the rest.
    uint32_t produced = static_cast<uint32_t>((cells * cells) >> 3);
    const uint32_t bytes = produced;
    if (!read || (produced > 0 && Zipper_DecodeData(sValidityStaging, static_cast<uint32_t>(length), map,
                                                    &produced) != 0)) {
        return DAM_INFLATE_FAILED;
    }
    // Cells a short map does not reach read as not valid.
    std::memset(map + produced, 0, bytes - produced);
    return DAM_OK;
}

// Loads the map once and keeps it. DAM_OK also covers a tile that stores no map, where validityMap
// stays null, so callers test validityOffset before using the pointer.
int32_t DamTile_LoadValidityMap(DamTile* tile)
{
    if (tile->textures.validityOffset == 0 || tile->validityMap != nullptr) {
        return DAM_OK;
    }
    // A stored length that cannot be read fails before the map is made.
    const int32_t length = tile->textures.validityLength;
    if (length > DAM_VALIDITY_STAGING_BYTES) {
        return DAM_MAP_TOO_LARGE;
    }
    if (length <= 0) {
        return DAM_INFLATE_FAILED;
    }
    // Not cleared: a large map that fails early costs no more than its
    // allocation.
    const int32_t bytes = DamTile_ValidityMapBytes(tile);
    // At least one byte is requested, because malloc(0) may return null and would look like a
    // failure.
    auto* map = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes > 0 ? bytes : 1)));
    if (map == nullptr) {
        return DAM_INFLATE_FAILED;
    }
    DamTextureSource source;
    const int32_t result = DamTile_GetTextureSource(tile, &source) == 1
                               ? DamTexture_ReadValidityMap(source, tile->gridSize, map)
                               : DAM_FILE_NOT_FOUND;
    if (result != DAM_OK) {
        std::free(map);
        return result;
    }
    // The tile takes ownership only after full success. After a failure the pointer is still null,
    // so the next call tries again.
    tile->validityMap = map;
    return DAM_OK;
}

int DamTile_IsValidPoint(DamTile* tile, int32_t column, int32_t row)
{
    // A tile without a stored map answers 1 for any cell, before the range is looked at.
    if (tile->textures.validityOffset == 0) {
        return 1;
    }
    const int32_t cells = tile->gridSize - 1;
    // The range comes first, so a cell outside the grid never causes a file read. A map that
    // cannot be loaded makes its cells not valid.
    if (column < 0 || row < 0 || column >= cells || row >= cells || DamTile_LoadValidityMap(tile) != DAM_OK) {
        return 0;
    }
    const int64_t k = int64_t{row} * cells + column;
    if ((k >> 3) >= DamTile_ValidityMapBytes(tile)) {
        return 0;
    }
    // Cells run row by row, with the highest bit of a byte first. With 256 cells a side, row 2 and
    // column 5 give k = 517: byte 64, shifted down by 7 - 5 = 2.
    return (tile->validityMap[k >> 3] >> (7 - (k & 7))) & 1;
}

int DamTile_GetValidityMap(DamTile* tile, DamImage* image)
{
    const int32_t cells = tile->gridSize - 1;
    if (tile->textures.validityOffset == 0 || DamTile_LoadValidityMap(tile) != DAM_OK || image->width != cells ||
        image->height != cells) {
        return 0;
    }
    const int32_t bpp = image->bytesPerPixel;
    if (image->pixels == nullptr) {
        return 0;
    }
    // The map is loaded and the size has matched, so other pixel widths report success without
    // writing.
    if (bpp < 1 || bpp > 3) {
        return 1;
    }
    const int32_t bytes = DamTile_ValidityMapBytes(tile);
    uint8_t* out = image->pixels;
    for (int32_t i = 0; i < bytes; ++i) {
        const uint8_t b = tile->validityMap[i];
        // Eight equal cells are filled in one go; the byte, 0 or 0xFF, is itself the pixel value.
        // Output is written without a break between rows, so the image must have no row padding.
        if (b == 0 || b == 0xFF) {
            std::memset(out, b, static_cast<size_t>(8 * bpp));
            out += 8 * bpp;
            continue;
        }
        for (int bit = 7; bit >= 0; --bit) {
            const uint8_t v = ((b >> bit) & 1) != 0 ? 0xFF : 0;
            for (int32_t c = 0; c < bpp; ++c) {
                *out++ = v;
            }
        }
    }
    return 1;
}
