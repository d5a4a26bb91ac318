// JPEG, JPEG 2000 and TPG writers, written from the formats.
#include "tools/imagewriter/imagewriter.h"

#include <cstdio>
#include <jpeglib.h>
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace imagewriter {

// Takes the lowest byte first, so the bytes 34 12 00 00 give 0x1234 on a host of either byte
// order. at() checks each index: an offset with fewer than four bytes behind it throws
// std::out_of_range.
uint32_t Word(const Bytes& bytes, size_t offset)
{
    return uint32_t{bytes.at(offset)} | (uint32_t{bytes.at(offset + 1)} << 8) | (uint32_t{bytes.at(offset + 2)} << 16) |
           (uint32_t{bytes.at(offset + 3)} << 24);
}

// Stores the lowest byte first, as Word reads it. A vector that ends before offset + 4 grows with
// zero bytes, so passing the current size as the offset appends a word; a word inside the vector
// is overwritten in place.
void SetWord(Bytes& bytes, size_t offset, uint32_t value)
{
    if (bytes.size() < offset + 4) {
        bytes.resize(offset + 4);
    }
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// A path that cannot be opened puts the stream in a failed state, the write then does nothing and
// the result is false.
bool WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file that cannot be opened gives empty Bytes, the same result as an empty file.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- JPEG ----

Bytes EncodeJpeg(const Picture& picture, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which already reports its
    // errors through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // Given a null buffer and a zero length, libjpeg allocates the output and enlarges it as
    // needed. Both variables hold their final values only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = picture.components;
    cinfo.in_color_space = picture.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults choose the colour space of the file from in_color_space, so that is set first.
    // They also set a quality of their own, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t row = static_cast<size_t>(picture.width) * picture.components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = const_cast<JSAMPROW>(&picture.pixels[row * cinfo.next_scanline]);
        // Each call advances next_scanline, which both picks the next row and ends the loop.
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The copy comes before the free: the buffer belongs to the caller, and jpeg_destroy_compress
    // does not release it.
    Bytes out(buffer, buffer + length);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// ---- JPEG 2000 ----

namespace {

// Output file in memory for OpenJPEG's stream callbacks. The callbacks grow bytes with zeros
// whenever position moves past its end, so position never stays beyond the size.
struct Sink {
    Bytes bytes;
    size_t position = 0;
};

// Overwrites from position and grows the vector only when the data runs past its end, so a seek
// back to fill in an earlier length field keeps what follows it.
OPJ_SIZE_T sinkWrite(void* buffer, OPJ_SIZE_T count, void* data)
{
    Sink* s = static_cast<Sink*>(data);
    if (s->bytes.size() < s->position + count) {
        s->bytes.resize(s->position + count);
    }
    std::memcpy(&s->bytes[s->position], buffer, count);
    s->position += count;
    return count;
}

OPJ_OFF_T sinkSkip(OPJ_OFF_T count, void* data)
{
    Sink* s = static_cast<Sink*>(data);
    s->position += static_cast<size_t>(count);
    if (s->bytes.size() < s->position) {
        s->bytes.resize(s->position);
    }
    return count;
}

// The offset counts from the start of the output, while sinkSkip moves relative to the current
// position.
OPJ_BOOL sinkSeek(OPJ_OFF_T offset, void* data)
{
    Sink* s = static_cast<Sink*>(data);
    s->position = static_cast<size_t>(offset);
    if (s->bytes.size() < s->position) {
        s->bytes.resize(s->position);
    }
    return OPJ_TRUE;
}

// Drops the codec's messages; EncodeJp2 learns of a failure from the return values instead.
void quiet(const char*, void*) {}

} // namespace

// Spreads the packed pixels over one plane per component, then runs the codec into a Sink. The
// parameter array holds three entries, so components must not exceed 3. Failure to create the
// image or to encode throws std::runtime_error.
Bytes EncodeJp2(const Picture& picture, const Jp2Options& options)
{
    const int n = picture.components;
    opj_image_cmptparm_t parameters[3];
    std::memset(parameters, 0, sizeof parameters);
    for (int c = 0; c < n; ++c) {
        const uint32_t sub = c == 0 ? 1u : static_cast<uint32_t>(options.subsampling);
        parameters[c].dx = sub;
        parameters[c].dy = sub;
        parameters[c].x0 = static_cast<OPJ_UINT32>(options.originX);
        parameters[c].y0 = static_cast<OPJ_UINT32>(options.originY);
        // Rounds up so that a partly covered last sample is kept: width 5 with a subsampling of 2
        // gives 3 samples, taken from columns 0, 2 and 4.
        parameters[c].w = static_cast<OPJ_UINT32>((picture.width + sub - 1) / sub);
        parameters[c].h = static_cast<OPJ_UINT32>((picture.height + sub - 1) / sub);
        parameters[c].prec = static_cast<OPJ_UINT32>(options.bits);
        parameters[c].sgnd = options.isSigned ? 1 : 0;
    }
    opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(n), parameters,
                                          n == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    if (image == nullptr) {
        throw std::runtime_error("opj_image_create failed");
    }
    image->x0 = static_cast<OPJ_UINT32>(options.originX);
    image->y0 = static_cast<OPJ_UINT32>(options.originY);
    image->x1 = image->x0 + static_cast<OPJ_UINT32>(picture.width);
    image->y1 = image->y0 + static_cast<OPJ_UINT32>(picture.height);
    // Widens 8-bit samples to the chosen depth, so bits must be at least 8. With 16 signed bits a
    // sample of 200 becomes 200 << 8 = 51200, less 32768 = 18432; with 8 unsigned bits it stays
    // 200.
    const int shift = options.bits - 8;
    const int offset = options.isSigned ? 1 << (options.bits - 1) : 0;
    for (int c = 0; c < n; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        for (uint32_t y = 0; y < comp.h; ++y) {
            for (uint32_t x = 0; x < comp.w; ++x) {
                // Subsampled planes take the nearest pixel up and to the left, without averaging.
                const size_t i = (static_cast<size_t>(y * comp.dy) * picture.width + x * comp.dx) * n + c;
                comp.data[y * comp.w + x] = (int{picture.pixels[i]} << shift) - offset;
            }
        }
    }
    opj_cparameters_t cp;
    opj_set_default_encoder_parameters(&cp);
    cp.tcp_numlayers = 1;
    cp.tcp_rates[0] = options.rate;
    cp.cp_disto_alloc = 1;
    // Rate 0 asks for lossless output, which only the reversible wavelet can give.
    cp.irreversible = options.rate > 0 ? 1 : 0;
    cp.numresolution = options.levels;
    cp.tcp_mct = n == 3 ? 1 : 0;
    cp.image_offset_x0 = options.originX;
    cp.image_offset_y0 = options.originY;
    if (options.tileSize > 0) {
        cp.tile_size_on = OPJ_TRUE;
        cp.cp_tdx = options.tileSize;
        cp.cp_tdy = options.tileSize;
        cp.cp_tx0 = options.tileOriginX;
        cp.cp_ty0 = options.tileOriginY;
    }
    opj_codec_t* codec = opj_create_compress(options.codeStream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    opj_set_info_handler(codec, quiet, nullptr);
    opj_set_warning_handler(codec, quiet, nullptr);
    opj_set_error_handler(codec, quiet, nullptr);
    Sink sink;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    // The null free function leaves the ownership of sink with this function, where it outlives
    // the stream.
    opj_stream_set_user_data(stream, &sink, nullptr);
    opj_stream_set_write_function(stream, sinkWrite);
    opj_stream_set_skip_function(stream, sinkSkip);
    opj_stream_set_seek_function(stream, sinkSeek);
    // The steps depend on each other in this order, and the first one to fail skips the rest.
    const bool ok = opj_setup_encoder(codec, &cp, image) && opj_start_compress(codec, image, stream) &&
                    opj_encode(codec, stream) && opj_end_compress(codec, stream);
    // Everything is released before the result is looked at, so the throw below leaks nothing.
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok) {
        throw std::runtime_error("JPEG 2000 encoding failed");
    }
    return sink.bytes;
}

// ---- TPG ----

namespace {

// WriteTpg cuts this many bytes from the front of each encoded tile without comparing them, so
// they must match the start of what EncodeJpeg produces.
constexpr uint8_t kBuiltInPrefix[10] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46};

void append(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

void appendWord(Bytes& out, uint32_t value) { SetWord(out, out.size(), value); }

// Lays out a tag, the key count, a 16-byte entry per key and then all values in the same order.
// Value offsets count from the start of the section: two keys put the first value at 8 + 2 * 16 =
// 40, and if it takes 6 bytes the second is at 46. The step is the byte length of the value, not
// count times elementSize.
Bytes metadataSection(const std::vector<MetadataKey>& keys)
{
    Bytes section = {'0', '1', '0', '0'};
    appendWord(section, static_cast<uint32_t>(keys.size()));
    uint32_t value = static_cast<uint32_t>(8 + 16 * keys.size());
    for (const MetadataKey& k : keys) {
        appendWord(section, static_cast<uint32_t>(k.id));
        appendWord(section, static_cast<uint32_t>(k.elementSize));
        appendWord(section, value);
        appendWord(section, static_cast<uint32_t>(k.count));
        value += static_cast<uint32_t>(k.value.size());
    }
    for (const MetadataKey& k : keys) {
        append(section, k.value);
    }
    return section;
}

} // namespace

// The lambda may hold the picture by reference because the tiles are all fetched before the call
// returns.
Bytes WriteTpg(const Picture& picture, const TpgOptions& options)
{
    return WriteTpg(
        picture.width, picture.height,
        [&picture](int32_t x, int32_t y, int32_t w, int32_t h) { return Crop(picture, x, y, w, h); }, options);
}

// Works in two passes: all tiles are encoded and kept first, since the shared prefix is known only
// once every stream exists, and then the header, prefix, index, tile data and metadata are written
// in that order. tileSize must be above zero, as it divides. Offsets in the file are 32-bit words,
// so the output has to stay below 4 GiB.
Bytes WriteTpg(int32_t width, int32_t height, const TileSource& tiles, const TpgOptions& options)
{
    const int32_t t = options.tileSize;
    // Rounds up so that partial tiles count: 100 x 70 with tiles of 32 gives 131 / 32 = 4 across
    // and 101 / 32 = 3 down.
    const int32_t across = (width + t - 1) / t, down = (height + t - 1) / t;
    std::vector<Bytes> streams(static_cast<size_t>(across) * down);
    for (int32_t ty = 0; ty < down; ++ty) {
        for (int32_t tx = 0; tx < across; ++tx) {
            // A skipped tile leaves its stream empty, and that emptiness marks it in the steps
            // below.
            if (options.empty && options.empty(tx, ty)) {
                continue;
            }
            // Tiles at the right and bottom edges are cut to the image and not padded: at width
            // 100 the fourth tile of 32 is 100 - 96 = 4 wide.
            const int32_t w = std::min(t, width - tx * t), h = std::min(t, height - ty * t);
            streams[static_cast<size_t>(ty) * across + tx] = EncodeJpeg(tiles(tx * t, ty * t, w, h), options.quality);
        }
    }
    // The prefix: the longest beginning all tiles share, the built-in 10
    // bytes, or none.
    Bytes prefix;
    if (options.prefix == Prefix::BuiltIn) {
        prefix.assign(kBuiltInPrefix, kBuiltInPrefix + sizeof kBuiltInPrefix);
    } else if (options.prefix == Prefix::Shared) {
        bool first = true;
        for (const Bytes& s : streams) {
            if (s.empty()) {
                continue;
            }
            if (first) {
                prefix = s;
                first = false;
            } else {
                // The prefix only ever shrinks, so it stays a beginning of the streams already
                // compared.
                const size_t n = std::mismatch(prefix.begin(), prefix.end(), s.begin(), s.end()).first - prefix.begin();
                prefix.resize(n);
            }
        }
        // Each tile keeps at least its scan.
        for (const Bytes& s : streams) {
            // A prefix as long as a whole stream would leave that tile a stored length of 0, which
            // is how an empty tile looks. With a single tile of 900 bytes the prefix starts as all
            // 900 and is cut to 898, leaving 2 to store.
            if (!s.empty() && prefix.size() >= s.size()) {
                prefix.resize(s.size() - 2);
            }
        }
    }

    // Starting from zeros makes the words not set below, such as the prefix or metadata offset,
    // read as 0 for absent.
    Bytes out(kTpgHeaderBytes, 0);
    std::memcpy(out.data(), options.magic.data(), std::min<size_t>(8, options.magic.size()));
    SetWord(out, kTpgTileSize, static_cast<uint32_t>(t));
    SetWord(out, 12, static_cast<uint32_t>(options.quality));
    SetWord(out, kTpgWidth, static_cast<uint32_t>(width));
    SetWord(out, kTpgHeight, static_cast<uint32_t>(height));
    SetWord(out, kTpgAcross, static_cast<uint32_t>(across));
    SetWord(out, kTpgDown, static_cast<uint32_t>(down));
    // The length is written for the built-in prefix too, whose offset stays 0 because its bytes
    // are not in the file.
    SetWord(out, kTpgPrefixLength, static_cast<uint32_t>(prefix.size()));
    if (options.prefix == Prefix::Shared && !prefix.empty()) {
        SetWord(out, kTpgPrefixOffset, static_cast<uint32_t>(out.size()));
        append(out, prefix);
    }
    const size_t index = out.size();
    SetWord(out, kTpgIndex, static_cast<uint32_t>(index));
    // Reserves the index as zeros before any tile data is appended, so the entry of an empty tile
    // keeps offset 0 and length 0.
    out.resize(index + streams.size() * kTpgEntryBytes);
    for (int32_t ty = 0; ty < down; ++ty) {
        for (int32_t tx = 0; tx < across; ++tx) {
            const size_t i = static_cast<size_t>(ty) * across + tx;
            const size_t entry = index + i * kTpgEntryBytes;
            SetWord(out, entry, static_cast<uint32_t>(tx * t));
            SetWord(out, entry + 4, static_cast<uint32_t>(ty * t));
            SetWord(out, entry + 8, static_cast<uint32_t>(std::min(t, width - tx * t)));
            SetWord(out, entry + 12, static_cast<uint32_t>(std::min(t, height - ty * t)));
            const Bytes& s = streams[i];
            if (s.empty()) {
                continue;
            }
            // The offset is the current end of the file, so it has to be taken before the data is
            // appended. The length leaves out the prefix, which a reader puts in front again.
            SetWord(out, entry + 16, static_cast<uint32_t>(out.size()));
            SetWord(out, entry + 20, static_cast<uint32_t>(s.size() - prefix.size()));
            out.insert(out.end(), s.begin() + static_cast<std::ptrdiff_t>(prefix.size()), s.end());
        }
    }
    if (!options.metadata.empty()) {
        SetWord(out, kTpgMetadata, static_cast<uint32_t>(out.size()));
        append(out, metadataSection(options.metadata));
    }
    return out;
}

} // namespace imagewriter
