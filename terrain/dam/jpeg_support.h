// JPEG in memory for the tile textures (JpegSupport), over the image
// toolkit's decode and encode steps, memory source and error trap. The
// module lives in its own namespace so that its jpeg_mem_src stays apart
// from the one libjpeg itself exports.
#pragma once

#include "terrain/image/jpeg_interface.h"

#include <cstdint>

namespace JpegSupport {

// Width, height and components; quality (compression); the source and its
// length; the destination and its capacity; the bytes a compression
// produced.
struct JpegRequest {
    int32_t width;
    int32_t height;
    int32_t components;
    int32_t quality;
    const uint8_t* source;
    int32_t sourceLength;
    uint8_t* destination;
    int32_t capacity;
    int32_t produced;
};

// Decodes scaled by width / (stream width), the fast integer DCT, fancy
// upsampling and block smoothing; 1, or 0 when the components differ, the
// capacity is below width x height x components, the scaled output is not
// the request's width or is higher than the request, or the stream is
// damaged.
int JpegDecompress(JpegRequest* request);
// The stream's width, height and components; 1, or 0 when its header
// cannot be read.
int JpegGetInfo(JpegRequest* request);
// 0 when width, height or components is 0 (or components other than 1
// and 3, or the destination full); else 1 with the bytes produced.
int JpegCompress(JpegRequest* request);

// A caller-provided source manager: the bytes and their count.
struct JpegMemSource {
    jpeg_source_mgr pub;
    const uint8_t* data;
    size_t length;
};
void jpeg_mem_src(j_decompress_ptr cinfo, JpegMemSource* source);
void jpeg_to_mem_dest(j_compress_ptr cinfo, JpegMemoryDestination* destination);

void mem_src_init(j_decompress_ptr cinfo);
boolean mem_src_fill(j_decompress_ptr cinfo);
void mem_src_skip(j_decompress_ptr cinfo, long count);
void mem_src_term(j_decompress_ptr cinfo);
void mem_dest_init(j_compress_ptr cinfo);
boolean mem_dest_full(j_compress_ptr cinfo);
void mem_dest_term(j_compress_ptr cinfo);

} // namespace JpegSupport
