// libjpeg and OpenJPEG called directly, with the settings the toolkit's
// decoders use: what the tests compare the decoders with and what the
// benchmarks time beside them.
#pragma once

#include <jpeglib.h>
#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

struct DirectImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // empty when decoded into the caller's buffer
};

// libjpeg with its own memory source at 1/denominator: the photos'
// settings (fancy upsampling, block smoothing) or the TPG tiles' (neither,
// no dithering), fast integer DCT. Into `into` when given.
inline DirectImage direct_Jpeg(const uint8_t* data, size_t size, unsigned denominator, bool photo,
                               uint8_t* into = nullptr)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.dct_method = JDCT_IFAST;
    if (photo) {
        cinfo.do_fancy_upsampling = TRUE;
        cinfo.do_block_smoothing = TRUE;
    } else {
        cinfo.dither_mode = JDITHER_NONE;
        cinfo.do_block_smoothing = FALSE;
    }
    cinfo.scale_num = 1;
    cinfo.scale_denom = denominator;
    jpeg_start_decompress(&cinfo);
    DirectImage out;
    out.width = static_cast<int32_t>(cinfo.output_width);
    out.height = static_cast<int32_t>(cinfo.output_height);
    const size_t row = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
    if (into == nullptr) {
        out.pixels.resize(row * cinfo.output_height);
        into = out.pixels.data();
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = into + row * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

namespace direct_detail {

struct Cursor {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

inline OPJ_SIZE_T read(void* buffer, OPJ_SIZE_T count, void* data)
{
    Cursor* c = static_cast<Cursor*>(data);
    if (c->at >= c->bytes->size()) {
        return static_cast<OPJ_SIZE_T>(-1);
    }
    const size_t n = std::min(count, c->bytes->size() - c->at);
    std::memcpy(buffer, c->bytes->data() + c->at, n);
    c->at += n;
    return n;
}

inline OPJ_OFF_T skip(OPJ_OFF_T count, void* data)
{
    static_cast<Cursor*>(data)->at += static_cast<size_t>(count);
    return count;
}

inline OPJ_BOOL seek(OPJ_OFF_T offset, void* data)
{
    static_cast<Cursor*>(data)->at = static_cast<size_t>(offset);
    return OPJ_TRUE;
}

} // namespace direct_detail

// OpenJPEG on a JP2 file in memory: the area (full-resolution grid) at the
// reduction, as interleaved bytes (8-bit unsigned samples). Into `into`
// when given.
inline DirectImage direct_OpenJpeg(const std::vector<uint8_t>& file, int reduce, int x0, int y0, int x1, int y1,
                                   uint8_t* into = nullptr)
{
    direct_detail::Cursor cursor = {&file, 0};
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_stream_set_user_data(stream, &cursor, nullptr);
    opj_stream_set_user_data_length(stream, file.size());
    opj_stream_set_read_function(stream, direct_detail::read);
    opj_stream_set_skip_function(stream, direct_detail::skip);
    opj_stream_set_seek_function(stream, direct_detail::seek);
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t p;
    opj_set_default_decoder_parameters(&p);
    opj_setup_decoder(codec, &p);
    opj_image_t* image = nullptr;
    DirectImage out;
    if (opj_read_header(stream, codec, &image) && opj_set_decoded_resolution_factor(codec, static_cast<OPJ_UINT32>(reduce)) &&
        opj_set_decode_area(codec, image, x0, y0, x1, y1) && opj_decode(codec, stream, image)) {
        opj_end_decompress(codec, stream);
        out.width = static_cast<int32_t>(image->comps[0].w);
        out.height = static_cast<int32_t>(image->comps[0].h);
        const size_t n = static_cast<size_t>(out.width) * out.height;
        if (into == nullptr) {
            out.pixels.resize(n * image->numcomps);
            into = out.pixels.data();
        }
        for (uint32_t c = 0; c < image->numcomps; ++c) {
            for (size_t i = 0; i < n; ++i) {
                into[i * image->numcomps + c] = static_cast<uint8_t>(image->comps[c].data[i]);
            }
        }
    }
    if (image != nullptr) {
        opj_image_destroy(image);
    }
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    return out;
}
