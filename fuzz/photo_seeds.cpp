/*
 * Encodes small pictures made in memory and hands each file's bytes to the caller's sink under a
 * name, one function per format. Where an options object is carried on from seed to seed, a
 * setting stays in force until a later line changes it. The order of those lines therefore
 * matters.
 */
#include "fuzz/photo_seeds.h"

#include "tools/imagewriter/imagewriter.h"

using namespace imagewriter;

void photoJpegSeeds(const PhotoSeedSink& add)
{
    add("aerial.jpg", EncodeJpeg(Aerial(77, 51, 3), 75));
    add("harbour.jpg", EncodeJpeg(Harbour(64, 48), 90));
    add("grey.jpg", EncodeJpeg(Picture{40, 24, 1, Bytes(40 * 24, 0x70)}, 80));
    add("one-pixel.jpg", EncodeJpeg(Picture{1, 1, 3, Bytes{10, 200, 30}}, 50));
    const Bytes good = EncodeJpeg(Aerial(48, 40, 5), 60);
    // The first half of a sound file's bytes, so the data stops before the image's end.
    add("truncated.jpg", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)));
}

void photoJp2Seeds(const PhotoSeedSink& add)
{
    add("untiled.jp2", EncodeJp2(Aerial(64, 48, 2)));
    Jp2Options tiled;
    tiled.tileSize = 32;
    tiled.levels = 3;
    add("tiled.jp2", EncodeJp2(Aerial(96, 64, 3), tiled));
    tiled.codeStream = true;
    add("codestream.j2k.jp2", EncodeJp2(Harbour(64, 64), tiled));
    add("grey.jp2", EncodeJp2(Picture{32, 32, 1, Bytes(32 * 32, 0x40)}));
    Jp2Options deep;
    deep.bits = 16;
    deep.isSigned = true;
    add("signed16.jp2", EncodeJp2(Aerial(32, 32, 4), deep));
    Jp2Options shifted;
    shifted.tileSize = 16;
    shifted.levels = 3;
    shifted.originX = 5;
    shifted.originY = 3;
    shifted.tileOriginX = 1;
    shifted.tileOriginY = 2;
    add("shifted.jp2", EncodeJp2(Aerial(40, 30, 6), shifted));
}

void photoTpgSeeds(const PhotoSeedSink& add)
{
    TpgOptions options;
    options.tileSize = 32;
    options.quality = 60;
    const Picture aerial = Aerial(80, 56, 7);
    add("shared.tpg", WriteTpg(aerial, options));
    options.prefix = Prefix::BuiltIn;
    add("builtin.tpg", WriteTpg(aerial, options));
    options.prefix = Prefix::None;
    // At 32 pixels a tile, 80 by 56 needs 3 by 2 tiles; this is true for (0,0), (2,0) and (1,1).
    options.empty = [](int32_t tx, int32_t ty) { return (tx + ty) % 2 == 0; };
    // The second and third numbers multiply to the value's length in bytes: 8 * 2 = 16, 2 * 1 = 2,
    // 1 * 5 = 5.
    options.metadata = {{1, 8, 2, Bytes(16, 0x3F)}, {2, 2, 1, Bytes{1, 2}}, {7, 1, 5, Bytes{'Q', 'u', 'a', 'y', 0}}};
    add("empty-tiles-metadata.tpg", WriteTpg(aerial, options));
    TpgOptions one;
    one.tileSize = 64;
    add("one-tile.tpg", WriteTpg(Harbour(64, 64), one));
    Bytes damaged = WriteTpg(aerial, {});
    // Zeroed after writing, so the rest of the file still describes sound tiles.
    SetWord(damaged, kTpgTileSize, 0);
    add("tile-size-0.tpg", damaged);
}
