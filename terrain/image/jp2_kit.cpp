// The JPEG 2000 decoder kit over OpenJPEG. OpenJPEG reads through read,
// skip and seek functions and needs the stream's length: these map onto
// the kit's offset-based read callback, and the length is found through it
// (reads past the end return fewer bytes). A codec is not reused after a
// region decode, so each region gets a fresh codec and stream, the header
// read again.
#include "terrain/image/jp2_kit.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <limits>

// Decodes JPEG 2000 images into rows of 8-bit samples through callbacks the caller supplies.
// Starting a handle measures the file, tells its format from the first bytes and stores the
// header's properties; a write callback must then be set before a region can be decoded. Each
// header read or region decode builds a short-lived Reader, whose Cursor carries the stream
// position, while the handle keeps what must outlast it. A width of zero marks a handle whose
// header was not accepted, and property queries and decodes refuse it.
struct JP2_Decoder {
    JP2_Callback_Malloc allocate;
    void* allocateParameter;
    JP2_Callback_Free release;
    void* releaseParameter;
    JP2_Callback_Read read;
    void* readParameter;
    int64_t length;
    OPJ_CODEC_FORMAT format;
    // The reference grid's image area and the properties.
    uint32_t x0, y0, x1, y1;
    int32_t width, height, components, bits, isSigned, colourSpace, tiled, tileWidth, tileHeight;
    int32_t levels;  // resolution levels the code stream holds
    // Null until set through SetProp, and a region decode is refused while it is.
    JP2_Callback_Write write;
    void* writeParameter;
    int32_t factor;
};

namespace {

// The factor is stored in an int32_t, where 2^30 fits and 2^31 would not.
constexpr int32_t kMaxFactorShift = 30;

// Installed for all three message levels so OpenJPEG's texts are dropped; failures are seen from
// return values instead.
void quiet(const char*, void*) {}

// The stream position OpenJPEG's callbacks move.
struct Cursor {
    JP2_Decoder* decoder;
    int64_t position;
};

OPJ_SIZE_T streamRead(void* buffer, OPJ_SIZE_T count, void* data)
{
    Cursor* cursor = static_cast<Cursor*>(data);
    const int64_t left = cursor->decoder->length - cursor->position;
    if (left <= 0) {
        // OpenJPEG expects -1 cast to its size type, not 0, for the end of the data or a failure.
        return static_cast<OPJ_SIZE_T>(-1);
    }
    // The request is cut to what is left and to what the callback's int32_t count can hold. At
    // position 900 of a 1000-byte file, a request for 4096 becomes 100.
    const int32_t n = static_cast<int32_t>(std::min<int64_t>({static_cast<int64_t>(count), left,
                                                               std::numeric_limits<int32_t>::max()}));
    const int32_t got = cursor->decoder->read(static_cast<uint8_t*>(buffer), static_cast<int32_t>(cursor->position),
                                              n, cursor->decoder->readParameter);
    if (got <= 0) {
        return static_cast<OPJ_SIZE_T>(-1);
    }
    // A callback that reports more than it was asked for is held to n, so the position cannot pass
    // the length.
    cursor->position += std::min(got, n);
    return static_cast<OPJ_SIZE_T>(std::min(got, n));
}

// Moves within the file only and returns the distance really covered: from 900 of 1000, a skip of
// 500 returns 100.
OPJ_OFF_T streamSkip(OPJ_OFF_T count, void* data)
{
    Cursor* cursor = static_cast<Cursor*>(data);
    const int64_t target = std::clamp<int64_t>(cursor->position + count, 0, cursor->decoder->length);
    const int64_t moved = target - cursor->position;
    cursor->position = target;
    return moved;
}

// A target outside the file is refused and leaves the position as it was; the end itself is a
// valid target.
OPJ_BOOL streamSeek(OPJ_OFF_T offset, void* data)
{
    Cursor* cursor = static_cast<Cursor*>(data);
    if (offset < 0 || offset > cursor->decoder->length) {
        return OPJ_FALSE;
    }
    cursor->position = offset;
    return OPJ_TRUE;
}

// Offsets from INT32_MAX up count as outside without a call, since the callback takes an int32_t.
bool byteAt(JP2_Decoder* d, int64_t offset)
{
    uint8_t b;
    return offset < std::numeric_limits<int32_t>::max() &&
           d->read(&b, static_cast<int32_t>(offset), 1, d->readParameter) == 1;
}

// The file's length: the first offset at which a one-byte read fails.
int64_t findLength(JP2_Decoder* d)
{
    // An empty file, or a callback that cannot deliver the first byte, gets length 0, and the
    // start then fails on its signature check.
    if (!byteAt(d, 0)) {
        return 0;
    }
    // Doubling finds a failing offset, then halving closes the gap, with inside always readable
    // and outside not. For 1000 bytes, 512 succeeds and 1024 fails, and the search ends with
    // inside at 999 and outside at 1000.
    int64_t inside = 0, outside = 1;
    while (byteAt(d, outside)) {
        inside = outside;
        // Stops before doubling would leave the int32_t range; a file with a byte at 2^30 gets
        // INT32_MAX instead of a measured length.
        if (outside >= std::numeric_limits<int32_t>::max() / 2) {
            return std::numeric_limits<int32_t>::max();
        }
        outside *= 2;
    }
    while (outside - inside > 1) {
        const int64_t middle = inside + (outside - inside) / 2;
        (byteAt(d, middle) ? inside : outside) = middle;
    }
    return outside;
}

// A codec and stream over the file with the header read.
struct Reader {
    Cursor cursor;
    opj_stream_t* stream = nullptr;
    opj_codec_t* codec = nullptr;
    opj_image_t* image = nullptr;

    explicit Reader(JP2_Decoder* d) : cursor{d, 0} {}
    // Each pointer is tested because open() can stop partway and leave some of them null.
    ~Reader()
    {
        if (image != nullptr) {
            opj_image_destroy(image);
        }
        if (codec != nullptr) {
            opj_destroy_codec(codec);
        }
        if (stream != nullptr) {
            opj_stream_destroy(stream);
        }
    }
    // The stream keeps the address of cursor and the destructor frees the OpenJPEG objects, so a
    // copy would free them twice.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Call it once per Reader: a second call would overwrite the pointers without freeing what
    // they held. After a failure the destructor cleans up.
    bool open()
    {
        JP2_Decoder* d = cursor.decoder;
        stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
        codec = opj_create_decompress(d->format);
        if (stream == nullptr || codec == nullptr) {
            return false;
        }
        // No free function is given because the cursor is a member of this Reader, not a heap
        // block for OpenJPEG to release.
        opj_stream_set_user_data(stream, &cursor, nullptr);
        opj_stream_set_user_data_length(stream, static_cast<OPJ_UINT64>(d->length));
        opj_stream_set_read_function(stream, streamRead);
        opj_stream_set_skip_function(stream, streamSkip);
        opj_stream_set_seek_function(stream, streamSeek);
        opj_set_info_handler(codec, quiet, nullptr);
        opj_set_warning_handler(codec, quiet, nullptr);
        opj_set_error_handler(codec, quiet, nullptr);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        // The decoder must be set up before the header is read; the read creates the image, which
        // the Reader then owns.
        return opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &image) && image != nullptr;
    }
};

int32_t colourSpaceOf(const opj_image_t* image)
{
    for (uint32_t c = 0; c < image->numcomps; ++c) {
        // Subsampling is tested first, so it yields "other" whatever the declared colour space.
        if (image->comps[c].dx != 1 || image->comps[c].dy != 1) {
            return JP2_COLOUR_OTHER;
        }
    }
    const bool open = image->color_space == OPJ_CLRSPC_UNSPECIFIED || image->color_space == OPJ_CLRSPC_UNKNOWN;
    if (image->numcomps == 3 && (open || image->color_space == OPJ_CLRSPC_SRGB)) {
        return JP2_COLOUR_SRGB;
    }
    if (image->numcomps == 1 && (open || image->color_space == OPJ_CLRSPC_GRAY)) {
        return JP2_COLOUR_GREY;
    }
    return JP2_COLOUR_OTHER;
}

// Every check comes before the first write to d, so a rejected header leaves the width at zero,
// the mark the other calls test.
JP2_Error readProperties(JP2_Decoder* d)
{
    Reader reader(d);
    if (!reader.open()) {
        return JP2_ERROR_FORMAT;
    }
    const opj_image_t* image = reader.image;
    // The order matters: the unsigned differences are taken only once x1 > x0 and y1 > y0 are
    // known, so they cannot wrap.
    if (image->numcomps == 0 || image->x1 <= image->x0 || image->y1 <= image->y0 ||
        image->x1 - image->x0 > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ||
        image->y1 - image->y0 > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        return JP2_ERROR_FORMAT;
    }
    opj_codestream_info_v2_t* info = opj_get_cstr_info(reader.codec);
    if (info == nullptr) {
        return JP2_ERROR_FORMAT;
    }
    // A declared tile may be larger than the image, so it is cut to the image's size before its
    // area is judged. An untiled 4000 x 3000 image counts as 12,000,000 pixels, well under the
    // limit of 268,435,456.
    const int64_t tileWidth = std::min<int64_t>(info->tdx, image->x1 - image->x0);
    const int64_t tileHeight = std::min<int64_t>(info->tdy, image->y1 - image->y0);
    if (tileWidth * tileHeight > JP2_MAX_TILE_PIXELS) {
        opj_destroy_cstr_info(&info);
        return JP2_ERROR_FORMAT;
    }
    d->x0 = image->x0;
    d->y0 = image->y0;
    d->x1 = image->x1;
    d->y1 = image->y1;
    d->width = static_cast<int32_t>(image->x1 - image->x0);
    d->height = static_cast<int32_t>(image->y1 - image->y0);
    d->components = static_cast<int32_t>(image->numcomps);
    d->bits = static_cast<int32_t>(image->comps[0].prec);
    d->isSigned = static_cast<int32_t>(image->comps[0].sgnd);
    d->colourSpace = colourSpaceOf(image);
    // The component with the fewest resolutions sets the limit, since a reduction applies to all
    // of them. INT32_MAX serves as "none seen" and becomes 1 below, which means no reduction in
    // the code stream.
    d->levels = std::numeric_limits<int32_t>::max();
    for (uint32_t c = 0; c < info->nbcomps && info->m_default_tile_info.tccp_info != nullptr; ++c) {
        d->levels = std::min(d->levels, static_cast<int32_t>(info->m_default_tile_info.tccp_info[c].numresolutions));
    }
    if (d->levels == std::numeric_limits<int32_t>::max() || d->levels < 1) {
        d->levels = 1;
    }
    // A tile grid that does not start at the image origin, or one tile,
    // counts as untiled.
    const bool grid = info->tx0 == image->x0 && info->ty0 == image->y0 && uint64_t{info->tw} * info->th > 1;
    d->tiled = grid ? 1 : 0;
    // The size is reported as declared, not cut to the image, and is 0 when untiled.
    d->tileWidth = grid ? static_cast<int32_t>(std::min<uint32_t>(info->tdx, std::numeric_limits<int32_t>::max())) : 0;
    d->tileHeight = grid ? static_cast<int32_t>(std::min<uint32_t>(info->tdy, std::numeric_limits<int32_t>::max())) : 0;
    opj_destroy_cstr_info(&info);
    return JP2_ERROR_NONE;
}

// Rounds up, for a not negative and b positive: ceilDiv(1001, 4) is 251. Reduced JPEG 2000
// coordinates are rounded this way.
int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// Samples to bytes: higher precisions shifted down, signed ones offset,
// clamped.
struct ByteScale {
    // Half the range for signed samples, which moves their lowest value to 0: in 12 bits, -2048
    // becomes 0, and 0 becomes 2048, then 128 after the shift by 4.
    int64_t offset;
    // Precisions up to 8 bits are not stretched, so a 4-bit 15 stays 15.
    int shift;

    explicit ByteScale(const opj_image_comp_t& comp)
        : offset(comp.sgnd && comp.prec >= 1 && comp.prec <= 32 ? int64_t{1} << (comp.prec - 1) : 0),
          shift(comp.prec > 8 && comp.prec <= 40 ? static_cast<int>(comp.prec) - 8 : 0)
    {
    }
    // The sum is 64-bit, and the clamp catches decoded values that overshoot the nominal range.
    uint8_t operator()(int32_t v) const { return static_cast<uint8_t>(std::clamp<int64_t>((v + offset) >> shift, 0, 255)); }
};

// One row of `count` samples from `line` (w samples) at first, first +
// step, ...: positions before the line take its first sample, those past it
// its last.
void sampleRow(const OPJ_INT32* line, int64_t w, int64_t first, int64_t step, int32_t count, const ByteScale& scale,
               uint8_t* row)
{
    // One index runs through three stretches, before, inside and after the line, so each output
    // byte is written exactly once.
    int32_t i = 0;
    for (; i < count && first + i * step < 0; ++i) {
        row[i] = scale(line[0]);
    }
    const int64_t last = w - 1 - first;
    // Counts the positions up to the last sample: with w = 10, first = 1 and step = 4, last is 8
    // and 8 / 4 + 1 = 3, for positions 1, 5 and 9. If the line ends before first, everything falls
    // to the final loop.
    const int64_t inside = last < 0 ? i : std::min<int64_t>(count, std::max<int64_t>(i, last / step + 1));
    if (i < inside) {
        // The pointer is formed only when at least one position lies inside the line.
        const OPJ_INT32* at = line + (first + i * step);
        if (step == 1) {
            for (; i < inside; ++i) {
                row[i] = scale(*at++);
            }
        } else {
            for (; i < inside; ++i, at += step) {
                row[i] = scale(*at);
            }
        }
    }
    for (; i < count; ++i) {
        row[i] = scale(line[w - 1]);
    }
}

} // namespace

JP2_Error JP2_Decompress_Start(JP2_Decomp_Handle* handle, JP2_Callback_Malloc allocate, void* allocateParameter,
                               JP2_Callback_Free release, void* releaseParameter, JP2_Callback_Read read,
                               void* readParameter)
{
    if (handle == nullptr || allocate == nullptr || release == nullptr || read == nullptr) {
        return JP2_ERROR_ARGUMENT;
    }
    *handle = nullptr;
    JP2_Decoder* d = static_cast<JP2_Decoder*>(allocate(sizeof(JP2_Decoder), allocateParameter));
    if (d == nullptr) {
        return JP2_ERROR_MEMORY;
    }
    // Zeroing stands in for a constructor: the width of 0 makes other calls refuse the handle
    // until the header has been read.
    std::memset(d, 0, sizeof *d);
    *handle = d;
    d->allocate = allocate;
    d->allocateParameter = allocateParameter;
    d->release = release;
    d->releaseParameter = releaseParameter;
    d->read = read;
    d->readParameter = readParameter;
    // Full size by default; it must not be zero, because the region code divides by it.
    d->factor = 1;
    // Needs read and readParameter, so it has to follow their assignment.
    d->length = findLength(d);
    uint8_t signature[12] = {};
    if (d->length < 12 || read(signature, 0, 12, readParameter) != 12) {
        return JP2_ERROR_FORMAT;
    }
    static const uint8_t kJp2[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    static const uint8_t kCodeStream[4] = {0xFF, 0x4F, 0xFF, 0x51};
    if (std::memcmp(signature, kJp2, sizeof kJp2) == 0) {
        d->format = OPJ_CODEC_JP2;
    } else if (std::memcmp(signature, kCodeStream, sizeof kCodeStream) == 0) {
        d->format = OPJ_CODEC_J2K;
    } else {
        return JP2_ERROR_FORMAT;
    }
    return readProperties(d);
}

// The last two arguments are ignored. Bits and sign describe the first component only, and an
// unknown id leaves *value untouched.
JP2_Error JP2_Decompress_GetProp(JP2_Decomp_Handle d, int32_t id, JP2_Property_Value* value, int32_t, int32_t)
{
    if (d == nullptr || value == nullptr || d->width == 0) {
        return JP2_ERROR_ARGUMENT;
    }
    int32_t v = 0;
    switch (id) {
    case JP2_PROP_WIDTH: v = d->width; break;
    case JP2_PROP_HEIGHT: v = d->height; break;
    case JP2_PROP_COMPONENTS: v = d->components; break;
    case JP2_PROP_BITS_PER_SAMPLE: v = d->bits; break;
    case JP2_PROP_SIGNED: v = d->isSigned; break;
    case JP2_PROP_TILE_WIDTH: v = d->tileWidth; break;
    case JP2_PROP_TILE_HEIGHT: v = d->tileHeight; break;
    case JP2_PROP_TILED: v = d->tiled; break;
    case JP2_PROP_COLOUR_SPACE: v = d->colourSpace; break;
    case JP2_PROP_REDUCTION_FACTOR: v = d->factor; break;
    default: return JP2_ERROR_PROPERTY;
    }
    *value = static_cast<JP2_Property_Value>(v);
    return JP2_ERROR_NONE;
}

JP2_Error JP2_Decompress_SetProp(JP2_Decomp_Handle d, int32_t id, JP2_Property_Value value)
{
    if (d == nullptr) {
        return JP2_ERROR_ARGUMENT;
    }
    switch (id) {
    // The function pointer travels as an integer; setting 0 removes the callback.
    case JP2_PROP_WRITE_CALLBACK: d->write = reinterpret_cast<JP2_Callback_Write>(value); return JP2_ERROR_NONE;
    case JP2_PROP_WRITE_PARAMETER: d->writeParameter = reinterpret_cast<void*>(value); return JP2_ERROR_NONE;
    // value & (value - 1) clears the lowest set bit, so 8 & 7 = 0 passes while 6 & 5 = 4 is
    // refused. The range test precedes the narrowing cast.
    case JP2_PROP_REDUCTION_FACTOR:
        // A power of two.
        if (value == 0 || (value & (value - 1)) != 0 || value > (JP2_Property_Value{1} << kMaxFactorShift)) {
            return JP2_ERROR_PROPERTY;
        }
        d->factor = static_cast<int32_t>(value);
        return JP2_ERROR_NONE;
    default: return JP2_ERROR_PROPERTY;
    }
}

// Splits the factor between decoder and sampling, checks the region, maps it to full-resolution
// coordinates, decodes it, then hands out all rows of one component before starting the next.
JP2_Error JP2_Decompress_Region(JP2_Decomp_Handle d, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    if (d == nullptr || d->width == 0 || d->write == nullptr) {
        return JP2_ERROR_ARGUMENT;
    }
    const int64_t f = d->factor;
    int32_t shift = 0;
    while ((int64_t{1} << shift) < f) {
        ++shift;
    }
    // The code stream reduces by up to levels - 1; the rest is sampling.
    const int32_t reduce = std::min(shift, d->levels - 1);
    // With factor 32 and 4 levels, shift is 5 and reduce is 3, so the decoder delivers an eighth
    // of the size and every fourth sample is kept.
    const int64_t step = int64_t{1} << (shift - reduce);
    // Both edges are rounded before subtracting: x0 = 5, x1 = 21 and f = 4 give 2 and 6, a width
    // of 4.
    const int64_t rx0 = ceilDiv(d->x0, f), ry0 = ceilDiv(d->y0, f);
    const int64_t reducedWidth = ceilDiv(d->x1, f) - rx0, reducedHeight = ceilDiv(d->y1, f) - ry0;
    if (left < 0 || top < 0 || right <= left || bottom <= top || right > reducedWidth || bottom > reducedHeight) {
        return JP2_ERROR_ARGUMENT;
    }
    // The region on the full-resolution reference grid.
    const int64_t gx0 = std::max<int64_t>(d->x0, (rx0 + left) * f), gx1 = std::min<int64_t>(d->x1, (rx0 + right) * f);
    // Rounding up can carry an edge past the image, as 6 * 4 = 24 does for an end at 21, so both
    // ends are held to the image area.
    const int64_t gy0 = std::max<int64_t>(d->y0, (ry0 + top) * f), gy1 = std::min<int64_t>(d->y1, (ry0 + bottom) * f);
    const int64_t unit = int64_t{1} << reduce;
    if ((gx1 - gx0 + unit - 1) / unit * ((gy1 - gy0 + unit - 1) / unit) * d->components > JP2_MAX_DECODE_SAMPLES) {
        return JP2_ERROR_ARGUMENT;
    }

    Reader reader(d);
    // OpenJPEG needs this order: header, resolution factor, area, then decoding. The area is given
    // in full-resolution coordinates even when a reduction is set.
    if (!reader.open() || !opj_set_decoded_resolution_factor(reader.codec, static_cast<OPJ_UINT32>(reduce)) ||
        !opj_set_decode_area(reader.codec, reader.image, static_cast<OPJ_INT32>(gx0), static_cast<OPJ_INT32>(gy0),
                             static_cast<OPJ_INT32>(gx1), static_cast<OPJ_INT32>(gy1)) ||
        !opj_decode(reader.codec, reader.stream, reader.image) || !opj_end_decompress(reader.codec, reader.stream)) {
        return JP2_ERROR_DECODE;
    }
    const int32_t count = right - left;
    // One buffer serves every row, so the write callback must use or copy the samples before it
    // returns.
    uint8_t* row = static_cast<uint8_t*>(d->allocate(count, d->allocateParameter));
    if (row == nullptr) {
        return JP2_ERROR_MEMORY;
    }
    // The decoded area's origin at the code stream's reduction: sample k of
    // the region is the reduced grid's point (origin + left + k) * step.
    const int64_t ax = ceilDiv(gx0, unit), ay = ceilDiv(gy0, unit);
    JP2_Error result = JP2_ERROR_NONE;
    const opj_image_t* image = reader.image;
    for (uint32_t c = 0; c < image->numcomps && result == JP2_ERROR_NONE; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        const ByteScale scale(comp);
        if (comp.data == nullptr || comp.w == 0 || comp.h == 0) {
            // Leaves by way of result instead of returning, so that row is still released below.
            result = JP2_ERROR_DECODE;
            break;
        }
        for (int32_t j = 0; j < bottom - top && result == JP2_ERROR_NONE; ++j) {
            const int64_t y = std::clamp<int64_t>((ry0 + top + j) * step - ay, 0, int64_t{comp.h} - 1);
            sampleRow(comp.data + y * comp.w, comp.w, (rx0 + left) * step - ax, step, count, scale, row);
            // Any nonzero answer ends both loops; rows already handed over are not taken back.
            if (d->write(row, static_cast<int32_t>(c), j, 0, count, d->writeParameter) != 0) {
                result = JP2_ERROR_WRITE;
            }
        }
    }
    d->release(row, d->releaseParameter);
    return result;
}

JP2_Error JP2_Decompress_Image(JP2_Decomp_Handle d)
{
    if (d == nullptr || d->width == 0) {
        return JP2_ERROR_ARGUMENT;
    }
    const int64_t f = d->factor;
    // Uses the same rounding as the region check, so the bounds match exactly. The sample limit
    // still applies: 10000 x 10000 with 3 components is refused at factor 1.
    return JP2_Decompress_Region(d, 0, static_cast<int32_t>(ceilDiv(d->x1, f) - ceilDiv(d->x0, f)), 0,
                                 static_cast<int32_t>(ceilDiv(d->y1, f) - ceilDiv(d->y0, f)));
}

JP2_Error JP2_Decompress_End(JP2_Decomp_Handle d)
{
    if (d == nullptr) {
        return JP2_ERROR_ARGUMENT;
    }
    // Both values live in the block about to be released, so they are copied out first.
    JP2_Callback_Free release = d->release;
    void* parameter = d->releaseParameter;
    release(d, parameter);
    return JP2_ERROR_NONE;
}
