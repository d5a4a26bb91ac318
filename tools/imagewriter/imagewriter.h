// Photo fixture writers: JPEG through libjpeg, JPEG 2000 through OpenJPEG's
// encoder, and TPG files (tiled JPEG with the shared prefix split off, the
// built-in prefix or none, empty tiles, metadata), damaged ones too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imagewriter {

using Bytes = std::vector<uint8_t>;

// Packed R, G, B (or grey) pixels.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 3;
    Bytes pixels;
};

// A synthetic aerial photo: fields, roads, a river and houses, the same for
// the same seed.
Picture Aerial(int32_t width, int32_t height, uint32_t seed = 1);
// The part (x, y, w, h) of the aerial photo of width x height, drawn alone.
Picture AerialPart(int32_t width, int32_t height, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t seed = 1);
// A harbour view: sky, hills, water, quays and boats.
Picture Harbour(int32_t width, int32_t height);
// The part (x, y, w, h) of a picture.
Picture Crop(const Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height);

// Baseline JPEG at the quality (libjpeg's defaults otherwise: JFIF, standard
// Huffman tables).
Bytes EncodeJpeg(const Picture& picture, int quality = 90);

struct Jp2Options {
    bool codeStream = false;   // a bare code stream instead of a JP2 file
    int32_t tileSize = 0;      // square tiles; 0 untiled
    int32_t levels = 6;        // resolution levels
    int32_t bits = 8;          // 8 or 16 bits a sample
    bool isSigned = false;
    int32_t subsampling = 1;   // of the second and third components
    float rate = 20.0f;        // compression ratio; 0 lossless
    int32_t originX = 0;       // image origin on the reference grid
    int32_t originY = 0;
    int32_t tileOriginX = 0;   // tile grid origin
    int32_t tileOriginY = 0;
};
Bytes EncodeJp2(const Picture& picture, const Jp2Options& options = {});

enum class Prefix { Shared, BuiltIn, None };

struct MetadataKey {
    int32_t id;
    int32_t elementSize;
    int32_t count;
    Bytes value;
};

struct TpgOptions {
    int32_t tileSize = 256;
    int quality = 85;
    Prefix prefix = Prefix::Shared;
    std::string magic = "TPG100a0";
    std::function<bool(int32_t tx, int32_t ty)> empty;  // tiles without data
    std::vector<MetadataKey> metadata;                   // none: no section
};

// The tile at (x, y, w, h) of the image: packed RGB.
using TileSource = std::function<Picture(int32_t x, int32_t y, int32_t width, int32_t height)>;

Bytes WriteTpg(const Picture& picture, const TpgOptions& options = {});
Bytes WriteTpg(int32_t width, int32_t height, const TileSource& tiles, const TpgOptions& options = {});

// Header and index offsets of the format, for damaged forms.
constexpr size_t kTpgHeaderBytes = 52;
constexpr size_t kTpgTileSize = 8;
constexpr size_t kTpgWidth = 20;
constexpr size_t kTpgHeight = 24;
constexpr size_t kTpgAcross = 28;
constexpr size_t kTpgDown = 32;
constexpr size_t kTpgIndex = 36;
constexpr size_t kTpgPrefixOffset = 40;
constexpr size_t kTpgPrefixLength = 44;
constexpr size_t kTpgMetadata = 48;
constexpr size_t kTpgEntryBytes = 24;

uint32_t Word(const Bytes& bytes, size_t offset);
void SetWord(Bytes& bytes, size_t offset, uint32_t value);

bool WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

} // namespace imagewriter
