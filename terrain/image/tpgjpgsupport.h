// JPEG in memory for the TPG tiles: decoding with the fast integer DCT and
// neither dithering nor block smoothing, header reading, and encoding into a
// fixed buffer. 1 on success, 0 on refusal (a damaged stream, or output
// outgrowing the encoder's buffer, included).
#pragma once

#include "terrain/image/jpeg_interface.h"

#include <cstdint>

// Refuses when the width, height or components differ from the record's or
// the capacity is short.
int TJpegDecompress(JpegDecodeRecord* record);
// At numerator / denominator: refuses when the components differ or the
// scaled image passes the capacity; the record's width and height become the
// scaled output's.
int TJpegDecompressScale(JpegDecodeRecord* record, int numerator, int denominator);
int TJpegGetInfo(JpegDecodeRecord* record);
// A tile of the record's width and height (else refused) decoded at
// 1/denominator straight into its place in a larger image, rows `stride`
// bytes apart; the capacity counts from the record's output on.
int tpg_DecodeTileInPlace(JpegDecodeRecord* record, int denominator, int32_t stride);
int TJpegCompress(JpegEncodeRecord* record);

void tpg_jpeg_mem_src(j_decompress_ptr cinfo, const uint8_t* data, size_t length);
void tpg_mem_src_init(j_decompress_ptr cinfo);
boolean tpg_mem_src_fill(j_decompress_ptr cinfo);
void tpg_mem_src_skip(j_decompress_ptr cinfo, long count);
void tpg_mem_src_term(j_decompress_ptr cinfo);

// Memory destination over a fixed buffer: it never grows; a full buffer
// makes the encode fail.
void tpg_jpeg_to_mem_dest(j_compress_ptr cinfo, uint8_t* buffer, size_t capacity);
void tpg_mem_dest_init(j_compress_ptr cinfo);
boolean tpg_mem_dest_full(j_compress_ptr cinfo);
void tpg_mem_dest_term(j_compress_ptr cinfo);
