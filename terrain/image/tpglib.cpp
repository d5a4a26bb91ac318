// The TPG decoder: header, prefix and index, tiles and regions at 1/s.
#include "terrain/image/image_status.h"
#include "terrain/image/tpg_bytes.h"
#include "terrain/image/tpginterface.h"
#include "terrain/image/tpgjpgsupport.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Starts a decoder from the file header, checks the grid and index against each other, and then
// decodes single tiles or whole regions at a reduction that is a power of two. A tile's JPEG
// stream is put together in the tile buffer from the shared prefix and the tile's stored data. A
// region takes each tile by the shortest way that fits: directly into the output, or through a
// work image from which the overlap is copied. The tile buffer and the reduction buffer are shared
// by all tiles, so one decoder can't decode two at once.
const uint8_t kBuiltInPrefix[TPG_BUILTIN_PREFIX_BYTES] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46};
const char kLowestMagic[9] = "TPG100a0";

bool readAt(FILE* file, long offset, void* to, size_t count)
{
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(to, 1, count, file) == count;
}

// A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4.
bool powerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// Rounds up, so a part tile counts as a tile: 1000 pixels in tiles of 256 give 1255 / 256 = 4. The
// sum is 64-bit to keep large sizes from overflowing.
int32_t ceilDiv(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b - 1) / b); }

// Clearing the pointers lets this run again, or on a decoder that never started. The file is not
// touched and stays with whoever opened it.
void freeAll(TpgDecomp* d)
{
    std::free(d->index);
    std::free(d->tileBuffer);
    std::free(d->prefix);
    std::free(d->reduced);
    d->index = nullptr;
    d->tileBuffer = nullptr;
    d->prefix = nullptr;
    d->reduced = nullptr;
    d->tileBufferSize = 0;
    d->reducedSize = 0;
}

// The header's grid must hold together: a tile size the buffers can take,
// and as many tiles as cover the image.
bool gridHolds(const TpgDecomp* d)
{
    // The tile size is tested first because ceilDiv divides by it. The last test keeps the index,
    // at 24 bytes a tile, within 31 bits.
    return d->tileSize >= 1 && d->tileSize <= TPG_MAX_TILE_SIZE && d->width >= 1 && d->height >= 1 &&
           d->tilesAcross == ceilDiv(d->width, d->tileSize) && d->tilesDown == ceilDiv(d->height, d->tileSize) &&
           int64_t{d->tilesAcross} * d->tilesDown <= std::numeric_limits<int32_t>::max() / TPG_ENTRY_BYTES;
}

// Every entry must lie where the grid puts its tile.
bool indexHolds(const TpgDecomp* d)
{
    // Tiles at the right and bottom edges are cut to the image: at width 1000 and tile size 256
    // the fourth starts at 768 and is 232 wide. Region decoding relies on this when it places
    // tiles.
    for (int32_t ty = 0; ty < d->tilesDown; ++ty) {
        for (int32_t tx = 0; tx < d->tilesAcross; ++tx) {
            const TpgTileEntry e = Tpg_TileEntry(d, tx, ty);
            const int32_t x = tx * d->tileSize, y = ty * d->tileSize;
            if (e.x != x || e.y != y || e.width != std::min(d->tileSize, d->width - x) ||
                e.height != std::min(d->tileSize, d->height - y)) {
                return false;
            }
        }
    }
    return true;
}

// The tile's JPEG stream, prefix and stored data, into the tile buffer.
int32_t readTile(TpgDecomp* d, const TpgTileEntry& e)
{
    // The sum must fit the buffer, whose size is a 32-bit int; callers rely on that when they cast
    // the length to int32_t.
    if (int64_t{d->prefixLength} + e.length > d->tileBufferSize) {
        return TPG_TILE_REFUSED;
    }
    // Where long has 32 bits, an offset from 2147483648 up would turn negative, so it is refused.
    if (e.offset > static_cast<uint32_t>(std::numeric_limits<long>::max()) ||
        !readAt(d->file, static_cast<long>(e.offset), d->tileBuffer + d->prefixLength, e.length)) {
        return TPG_READ_FAILED;
    }
    // The stored data was read in behind a gap of just this length. With no prefix the pointer is
    // null and there is nothing to copy.
    if (d->prefixLength > 0) {
        std::memcpy(d->tileBuffer, d->prefix, static_cast<size_t>(d->prefixLength));
    }
    return TPG_OK;
}

// A tile wholly inside the region whose size and place divide by s (s at
// most 8) goes straight to its place in the output, as the copy from the
// work image would put it. 1 done (hasData set), 0 not for this path, or a
// failure code.
int32_t decodeInPlace(TpgDecomp* d, const itlRect& tile, int32_t tx, int32_t ty, const itlRect& region,
                      itlImage* output, int32_t s, int32_t* hasData)
{
    const int32_t dx = tile.x - region.x, dy = tile.y - region.y;
    // At s = 4, a tile 256 pixels into the region lands at 64 and can go straight in. At 254 it
    // would fall between output pixels and is left to the work image.
    if (s > TPG_MAX_JPEG_REDUCTION || dx < 0 || dy < 0 || int64_t{tile.x} + tile.width > int64_t{region.x} + region.width ||
        int64_t{tile.y} + tile.height > int64_t{region.y} + region.height || tile.width % s != 0 ||
        tile.height % s != 0 || dx % s != 0 || dy % s != 0) {
        return 0;
    }
    const TpgTileEntry e = Tpg_TileEntry(d, tx, ty);
    // A tile without data counts as done: its part of the output keeps what it held, and hasData
    // isn't set.
    if (e.length == 0) {
        return 1;
    }
    const int32_t read = readTile(d, e);
    if (read != TPG_OK) {
        return read;
    }
    // Bytes to the tile's first output pixel: row 64, column 64 in an image 250 wide gives (64 *
    // 250 + 64) * 3 = 48192. The capacity passed on shrinks by as much.
    const size_t at = (static_cast<size_t>(dy / s) * output->width + static_cast<size_t>(dx / s)) * 3;
    JpegDecodeRecord record = {tile.width, tile.height, 3, d->tileBuffer,
                               d->prefixLength + static_cast<int32_t>(e.length), static_cast<uint8_t*>(output->pixels) + at,
                               output->size - static_cast<int32_t>(at)};
    if (!tpg_DecodeTileInPlace(&record, s, output->width * 3)) {
        // Not of the tile's size, or damaged: the work image's way decides.
        return 0;
    }
    *hasData = 1;
    return 1;
}

} // namespace

int32_t Tpg_Decompress_Start(TpgDecomp* d)
{
    uint8_t header[TPG_HEADER_BYTES];
    if (d->file == nullptr || !readAt(d->file, 0, header, sizeof header)) {
        return TPG_READ_FAILED;
    }
    // Any magic starting with TPG that doesn't sort below the lowest one is taken: TPG100b0
    // passes, TPG0 and what follows does not.
    if (std::memcmp(header, "TPG", 3) != 0 || std::memcmp(header, kLowestMagic, 8) < 0) {
        return TPG_BAD_MAGIC;
    }
    d->tileSize = tpg_Int(header + 8);
    d->width = tpg_Int(header + 20);
    d->height = tpg_Int(header + 24);
    d->tilesAcross = tpg_Int(header + 28);
    d->tilesDown = tpg_Int(header + 32);
    const uint32_t indexOffset = tpg_Word(header + 36), prefixOffset = tpg_Word(header + 40);
    d->prefixLength = tpg_Int(header + 44);
    // The prefix must fit the tile buffer, and an offset of zero allows only no prefix or the
    // built-in one, since the copy below takes exactly that length.
    if (!gridHolds(d) || d->prefixLength < 0 ||
        int64_t{d->prefixLength} > int64_t{d->tileSize} * d->tileSize * 3 ||
        (prefixOffset == 0 && d->prefixLength != 0 && d->prefixLength != TPG_BUILTIN_PREFIX_BYTES) ||
        indexOffset > static_cast<uint32_t>(std::numeric_limits<long>::max()) ||
        prefixOffset > static_cast<uint32_t>(std::numeric_limits<long>::max())) {
        return TPG_BAD_MAGIC;
    }
    int32_t result = TPG_OK;
    if (d->prefixLength != 0) {
        // The pointers are overwritten without freeing, so a decoder used before has to be ended
        // first.
        d->prefix = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(d->prefixLength)));
        if (d->prefix == nullptr) {
            result = TPG_NO_MEMORY;
        } else if (prefixOffset == 0) {
            std::memcpy(d->prefix, kBuiltInPrefix, sizeof kBuiltInPrefix);
        } else if (!readAt(d->file, static_cast<long>(prefixOffset), d->prefix, static_cast<size_t>(d->prefixLength))) {
            result = TPG_READ_FAILED;
        }
    }
    const size_t indexBytes = static_cast<size_t>(d->tilesAcross) * static_cast<size_t>(d->tilesDown) * TPG_ENTRY_BYTES;
    const int64_t tileBytes = int64_t{d->tileSize} * d->tileSize * 3;
    // Room for a whole tile at 1/8, rounded up as the decoder does: a tile size of 256 needs 32 *
    // 32 * 3 = 3072 bytes.
    const int32_t reducedSide = ceilDiv(d->tileSize, TPG_MAX_JPEG_REDUCTION);
    // The index must lie in the file before it is allocated.
    long length = -1;
    if (result == TPG_OK && std::fseek(d->file, 0, SEEK_END) == 0) {
        length = std::ftell(d->file);
    }
    // A length that couldn't be found stays -1 and fails here too.
    if (result == TPG_OK && (length < 0 || uint64_t{indexOffset} + indexBytes > static_cast<uint64_t>(length))) {
        result = TPG_READ_FAILED;
    }
    if (result == TPG_OK) {
        d->index = static_cast<uint8_t*>(std::malloc(indexBytes));
        d->tileBuffer = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(tileBytes)));
        d->reducedSize = reducedSide * reducedSide * 3;
        d->reduced = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(d->reducedSize)));
        if (d->index == nullptr || d->tileBuffer == nullptr || d->reduced == nullptr) {
            result = TPG_NO_MEMORY;
        } else {
            d->tileBufferSize = static_cast<int32_t>(tileBytes);
            if (!readAt(d->file, static_cast<long>(indexOffset), d->index, indexBytes)) {
                // The index is checked once, here, so later code can use its rectangles without
                // testing them again.
                result = TPG_READ_FAILED;
            } else if (!indexHolds(d)) {
                result = TPG_BAD_MAGIC;
            }
        }
    }
    // Whatever was allocated before the failure is freed, so a null index marks a decoder that
    // isn't ready.
    if (result != TPG_OK) {
        freeAll(d);
    }
    return result;
}

void Tpg_Decompress_End(TpgDecomp* d) { freeAll(d); }

// Entries are stored row by row: with 4 tiles across, tile (2, 1) is entry 6, at byte 144. The
// indices aren't checked here, so callers keep them within the grid.
TpgTileEntry Tpg_TileEntry(const TpgDecomp* d, int32_t tx, int32_t ty)
{
    const uint8_t* e = d->index + (static_cast<size_t>(ty) * d->tilesAcross + tx) * TPG_ENTRY_BYTES;
    return {tpg_Int(e), tpg_Int(e + 4), tpg_Int(e + 8), tpg_Int(e + 12), tpg_Word(e + 16), tpg_Word(e + 20)};
}

int32_t Tpg_GetTileRect(const TpgDecomp* d, int32_t tx, int32_t ty, itlRect* rect)
{
    // The null test catches a decoder that wasn't started or has ended.
    if (d->index == nullptr || tx < 0 || ty < 0 || tx >= d->tilesAcross || ty >= d->tilesDown) {
        return TPG_BAD_ARGUMENT;
    }
    const TpgTileEntry e = Tpg_TileEntry(d, tx, ty);
    *rect = {e.x, e.y, e.width, e.height};
    return TPG_OK;
}

// A stored length of zero marks a tile without data; a tile outside the grid also gives 0.
int Tpg_TileContainsData(const TpgDecomp* d, int32_t tx, int32_t ty)
{
    if (d->index == nullptr || tx < 0 || ty < 0 || tx >= d->tilesAcross || ty >= d->tilesDown) {
        return 0;
    }
    return Tpg_TileEntry(d, tx, ty).length != 0 ? 1 : 0;
}

int32_t Tpg_DecodeTile(TpgDecomp* d, int32_t tx, int32_t ty, uint8_t* output, int32_t capacity, int32_t factor,
                       int32_t* hasData, int32_t* width, int32_t* height)
{
    *hasData = 0;
    if (d->index == nullptr || tx < 0 || ty < 0 || tx >= d->tilesAcross || ty >= d->tilesDown || !powerOfTwo(factor)) {
        return TPG_BAD_ARGUMENT;
    }
    const TpgTileEntry e = Tpg_TileEntry(d, tx, ty);
    // Success without data: the output, width and height are left untouched, so callers look at
    // hasData first.
    if (e.length == 0) {
        return TPG_OK;
    }
    const int32_t read = readTile(d, e);
    if (read != TPG_OK) {
        return read;
    }
    // libjpeg reduces by up to 8; the rest is sampling.
    const int32_t jpegFactor = std::min(factor, TPG_MAX_JPEG_REDUCTION);
    // A factor of 32 is decoded at 1/8 and then sampled with step 4; up to 8 the step is 1 and the
    // decoder writes straight to the output.
    const int32_t step = factor / jpegFactor;
    JpegDecodeRecord record = {0, 0, 3, d->tileBuffer, d->prefixLength + static_cast<int32_t>(e.length),
                               step == 1 ? output : d->reduced, step == 1 ? capacity : d->reducedSize};
    if (!TJpegDecompressScale(&record, 1, jpegFactor)) {
        return TPG_TILE_REFUSED;
    }
    if (step > 1) {
        // A 256-pixel tile at 1/32 comes from the decoder 32 wide and leaves here 8 wide. Rounding
        // up keeps a pixel for a part step at the edge.
        const int32_t w = ceilDiv(record.width, step), h = ceilDiv(record.height, step);
        if (int64_t{w} * h * 3 > capacity) {
            return TPG_TILE_REFUSED;
        }
        for (int32_t j = 0; j < h; ++j) {
            for (int32_t i = 0; i < w; ++i) {
                // Takes the top left pixel of each step by step block, without averaging. The
                // source rows are packed at the decoded width, the output rows at the sampled one.
                std::memcpy(output + (static_cast<size_t>(j) * w + i) * 3,
                            d->reduced + (static_cast<size_t>(j) * step * record.width + static_cast<size_t>(i) * step) * 3, 3);
            }
        }
        record.width = w;
        record.height = h;
    }
    *width = record.width;
    *height = record.height;
    *hasData = 1;
    return TPG_OK;
}

int32_t Tpg_DecodeRegion(TpgDecomp* d, const itlRect* region, itlImage* output, int32_t factor, int32_t* hasData)
{
    if (d->file == nullptr || d->index == nullptr) {
        return TPG_NOT_OPEN;
    }
    const int32_t x = region->x, y = region->y, w = region->width, h = region->height, s = factor;
    // The region must lie inside the image and be exactly s times the output: 512 x 256 pixels at
    // s = 4 need an output of 128 x 64. This also rules out sizes that s doesn't divide.
    if (!powerOfTwo(s) || x < 0 || y < 0 || w <= 0 || h <= 0 || int64_t{x} + w > d->width ||
        int64_t{y} + h > d->height || int64_t{w} != int64_t{s} * output->width ||
        int64_t{h} != int64_t{s} * output->height || output->bytesPerPixel != 3 || output->pixels == nullptr ||
        int64_t{output->width} * output->height * 3 > output->size) {
        return TPG_BAD_ARGUMENT;
    }
    const int32_t t = d->tileSize;
    // The last tile is found from the last pixel, not the one after it: x = 100 with w = 300 ends
    // at pixel 399, which is tile 1 at a tile size of 256.
    const int32_t tx0 = x / t, ty0 = y / t, tx1 = (x + w - 1) / t, ty1 = (y + h - 1) / t;
    *hasData = 0;
    // A region of full tile size that stays within one tile must start at that tile's corner, so
    // nothing needs cutting.
    if (tx0 == tx1 && ty0 == ty1 && w == t && h == t && t % s == 0) {
        // One whole tile: straight into the output.
        int32_t dw = 0, dh = 0;
        const int32_t result =
            Tpg_DecodeTile(d, tx0, ty0, static_cast<uint8_t*>(output->pixels), output->size, s, hasData, &dw, &dh);
        // The rows are packed at the decoded width, so a stream of another size would leave the
        // output skewed or partly filled.
        if (result == TPG_OK && *hasData != 0 && (dw != output->width || dh != output->height)) {
            return TPG_TILE_REFUSED;
        }
        return result;
    }
    // One work image serves all tiles, sized for a full tile at 1/s.
    const int32_t side = s < 2 ? t : ceilDiv(t, s);
    itlImage work;
    if (!itlAllocateImage(&work, side, side, 3, 0)) {
        return TPG_NO_MEMORY;
    }
    const int32_t capacity = work.size;
    for (int32_t ty = ty0; ty <= ty1; ++ty) {
        for (int32_t tx = tx0; tx <= tx1; ++tx) {
            itlRect tile;
            // Can't fail here, as a region inside the image touches only tiles of the grid.
            Tpg_GetTileRect(d, tx, ty, &tile);
            const int32_t placed = decodeInPlace(d, tile, tx, ty, *region, output, s, hasData);
            // Failures are told from the results 0 and 1 by their sign, so this relies on the
            // codes being negative.
            if (placed < 0) {
                itlDeallocateImage(&work);
                return placed;
            }
            if (placed == 1) {
                continue;
            }
            int32_t data = 0, dw = 0, dh = 0;
            const int32_t result =
                Tpg_DecodeTile(d, tx, ty, static_cast<uint8_t*>(work.pixels), capacity, s, &data, &dw, &dh);
            // One failed tile ends the whole region; tiles placed before it stay in the output.
            if (result != TPG_OK) {
                itlDeallocateImage(&work);
                return result;
            }
            *hasData |= data;
            if (data == 0) {
                continue;
            }
            itlRect in;
            if (!itlRectIntersect(&tile, region, &in)) {
                continue;
            }
            // The decoder's size, rows packed at its width.
            work.width = dw;
            // The copy must step through the work image by the decoded size, which is smaller for
            // edge tiles.
            work.height = dh;
            // The same overlap seen twice: from the tile's corner for the source, and from the
            // region's corner for the target.
            itlRect from = {in.x - tile.x, in.y - tile.y, in.width, in.height};
            itlRect to = {in.x - x, in.y - y, in.width, in.height};
            if (s >= 2) {
                // Both are then brought to the reduced scale: a region starting at x = 128 takes
                // from the first 256-pixel tile at s = 4 the columns from 32 on, 32 wide, and puts
                // them at 0.
                from = {from.x / s, from.y / s, from.width / s, from.height / s};
                to = {to.x / s, to.y / s, to.width / s, to.height / s};
            }
            itlCopyImage(&work, output, &from, &to, ITL_PLAIN);
            // Gives the work image its allocated size back before the next tile or its release.
            work.width = side;
            work.height = side;
        }
    }
    itlDeallocateImage(&work);
    return TPG_OK;
}
