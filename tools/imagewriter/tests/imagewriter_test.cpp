// The photo writers: TPG files laid out as the format gives (header, shared
// prefix, index, tiles, metadata), JPEG and JPEG 2000 signatures.
#include "tools/imagewriter/imagewriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace imagewriter;

namespace {

// A 100 x 70 picture with tiles of 32 gives a 4 x 3 grid whose last column is 4 wide and last row
// 6 high, so cut tiles are covered as well as the empty one at (1, 1).
TEST(ImageWriter, TpgHeaderIndexAndTilesFollowTheFormat)
{
    const Picture p = Aerial(100, 70, 3);
    TpgOptions options;
    options.tileSize = 32;
    options.empty = [](int32_t tx, int32_t ty) { return tx == 1 && ty == 1; };
    const Bytes tpg = WriteTpg(p, options);
    EXPECT_EQ(std::memcmp(tpg.data(), "TPG100a0", 8), 0);
    EXPECT_EQ(Word(tpg, kTpgTileSize), 32u);
    EXPECT_EQ(Word(tpg, kTpgWidth), 100u);
    EXPECT_EQ(Word(tpg, kTpgHeight), 70u);
    EXPECT_EQ(Word(tpg, kTpgAcross), 4u);
    EXPECT_EQ(Word(tpg, kTpgDown), 3u);
    EXPECT_EQ(Word(tpg, kTpgMetadata), 0u);
    const uint32_t prefixAt = Word(tpg, kTpgPrefixOffset), prefixLength = Word(tpg, kTpgPrefixLength);
    // A shared prefix comes straight after the fixed header, ahead of the index.
    EXPECT_EQ(prefixAt, kTpgHeaderBytes);
    EXPECT_GT(prefixLength, 100u);  // the tables at least
    const uint32_t index = Word(tpg, kTpgIndex);
    for (int32_t ty = 0; ty < 3; ++ty) {
        for (int32_t tx = 0; tx < 4; ++tx) {
            // Entries run row by row: tile (2, 1) is number 1 * 4 + 2 = 6 and starts 6 * 24 = 144
            // bytes into the index.
            const size_t e = index + (static_cast<size_t>(ty) * 4 + tx) * kTpgEntryBytes;
            EXPECT_EQ(Word(tpg, e), static_cast<uint32_t>(tx * 32));
            EXPECT_EQ(Word(tpg, e + 4), static_cast<uint32_t>(ty * 32));
            EXPECT_EQ(Word(tpg, e + 8), static_cast<uint32_t>(std::min(32, 100 - tx * 32)));
            EXPECT_EQ(Word(tpg, e + 12), static_cast<uint32_t>(std::min(32, 70 - ty * 32)));
            const uint32_t at = Word(tpg, e + 16), length = Word(tpg, e + 20);
            if (tx == 1 && ty == 1) {
                EXPECT_EQ(length, 0u);
                continue;
            }
            // Prefix and stored data make the tile's JPEG stream.
            Bytes stream(tpg.begin() + prefixAt, tpg.begin() + prefixAt + prefixLength);
            stream.insert(stream.end(), tpg.begin() + at, tpg.begin() + at + length);
            // Encoding the same crop again must give identical bytes. The 85 repeats the default
            // quality of TpgOptions, so a change of that default has to be made here too.
            EXPECT_EQ(stream, EncodeJpeg(Crop(p, tx * 32, ty * 32, std::min(32, 100 - tx * 32), std::min(32, 70 - ty * 32)), 85));
        }
    }
}

// The tile is as large as the picture, so the single stored tile can be compared with the JPEG of
// the whole picture.
TEST(ImageWriter, TpgPrefixKinds)
{
    const Picture p = Aerial(40, 40, 1);
    TpgOptions options;
    options.tileSize = 40;
    options.prefix = Prefix::BuiltIn;
    Bytes tpg = WriteTpg(p, options);
    // The built-in prefix is not stored in the file: its offset is 0 although its length is given.
    EXPECT_EQ(Word(tpg, kTpgPrefixOffset), 0u);
    EXPECT_EQ(Word(tpg, kTpgPrefixLength), 10u);
    const Bytes whole = EncodeJpeg(p, 85);
    // Word 16 of the first index entry holds the offset of the tile data.
    const uint32_t at = Word(tpg, Word(tpg, kTpgIndex) + 16);
    EXPECT_TRUE(std::equal(whole.begin() + 10, whole.end(), tpg.begin() + at));
    options.prefix = Prefix::None;
    tpg = WriteTpg(p, options);
    EXPECT_EQ(Word(tpg, kTpgPrefixLength), 0u);
    // Without a prefix the stored length, at 20 in the entry, is that of the complete JPEG stream.
    EXPECT_EQ(Word(tpg, Word(tpg, kTpgIndex) + 20), whole.size());
}

// Two keys with values of different length, 6 bytes and 1 byte, show that the second offset
// follows from the size of the first value.
TEST(ImageWriter, TpgMetadataSection)
{
    TpgOptions options;
    options.metadata = {{5, 2, 3, Bytes{1, 0, 2, 0, 3, 0}}, {6, 1, 1, Bytes{9}}};
    const Bytes tpg = WriteTpg(Aerial(16, 16, 1), options);
    const uint32_t at = Word(tpg, kTpgMetadata);
    ASSERT_GT(at, 0u);
    EXPECT_EQ(std::memcmp(&tpg[at], "0100", 4), 0);
    EXPECT_EQ(Word(tpg, at + 4), 2u);
    EXPECT_EQ(Word(tpg, at + 8), 5u);
    EXPECT_EQ(Word(tpg, at + 12), 2u);
    // Value offsets count from the start of the section: 8 bytes of tag and count plus two entries
    // of 16.
    EXPECT_EQ(Word(tpg, at + 16), 8u + 32u);
    EXPECT_EQ(Word(tpg, at + 20), 3u);
    // The second entry starts at 8 + 16 = 24 and has its value offset 8 bytes in; the value
    // follows the 6 bytes of the first, at 46.
    EXPECT_EQ(Word(tpg, at + 24 + 8), 8u + 32u + 6u);
    EXPECT_EQ(tpg[at + 8 + 32 + 6], 9);
    // The metadata section is the last thing in the file, so its 40 + 7 bytes end it.
    EXPECT_EQ(tpg.size(), at + 8 + 32 + 7);
}

// Checks the fixed bytes that open and close each format, and that a part of the aerial photo does
// not depend on being drawn alone.
TEST(ImageWriter, EncodersWriteTheirSignatures)
{
    const Picture p = Harbour(48, 32);
    const Bytes jpeg = EncodeJpeg(p);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    const Bytes jp2 = EncodeJp2(p);
    // A JP2 file opens with a box whose first four bytes are its length, so the type is found at
    // 4. The bare code stream below starts with its marker at 0.
    EXPECT_EQ(std::memcmp(&jp2[4], "jP  ", 4), 0);
    Jp2Options stream;
    stream.codeStream = true;
    const Bytes j2k = EncodeJp2(p, stream);
    EXPECT_EQ(j2k[0], 0xFF);
    EXPECT_EQ(j2k[1], 0x4F);
    // A picture's part drawn alone is the part of the whole.
    EXPECT_EQ(AerialPart(300, 200, 50, 60, 30, 20, 2).pixels, Crop(Aerial(300, 200, 2), 50, 60, 30, 20).pixels);
}

} // namespace
