// JPEG decoding through libjpeg, from files and from memory, at full size or
// scaled, into tightly packed 8-bit samples; the memory source; the error
// trap every call decodes under. Each call returns 1 on success and 0 on any
// refusal or failure (a damaged stream included); a file form closes its file
// before it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

// A decode: the expected width, height and components; the compressed data
// and its length (memory forms); the output pixels and their capacity in
// bytes. The scaled forms give back the output's width and height. The TPG
// tiles decode through the same record.
struct JpegDecodeRecord {
    int32_t width;
    int32_t height;
    int32_t components;
    const uint8_t* data;
    int32_t length;
    uint8_t* output;
    int32_t capacity;
};

// The JPEG file being decoded (set only while a file form runs).
extern FILE* gJpgFileStream;

int JpegGetFileInfo(const char* path, int32_t* width, int32_t* height, int32_t* components);
int JpegFileDecompress(const char* path, JpegDecodeRecord* record);
// Refuses when the components differ or the scaled image passes the
// capacity; the record's width and height become the scaled output's.
int JpegFileDecompressScale(const char* path, JpegDecodeRecord* record, int numerator, int denominator);
int JpegMemGetInfo(const JpegDecodeRecord* record, int32_t* width, int32_t* height, int32_t* components);
int JpegMemDecompress(JpegDecodeRecord* record);
int JpegMemDecompressScale(JpegDecodeRecord* record, int numerator, int denominator);

// Memory source: a stream that runs out ends with an inserted end-of-image
// marker (FF D9); a skip past the end leaves nothing. Every family's
// memory source (the photos', the TPG tiles', the terrain tiles') behaves
// so: jpeg_SetMemorySource puts the data and the family's callbacks on a
// source manager, whose fill and skip callbacks end in
// jpeg_MemorySourceFill and jpeg_MemorySourceSkip.
void jpeg_SetMemorySource(j_decompress_ptr cinfo, jpeg_source_mgr* source, const uint8_t* data, size_t length,
                          void (*init)(j_decompress_ptr), boolean (*fill)(j_decompress_ptr),
                          void (*skip)(j_decompress_ptr, long), void (*term)(j_decompress_ptr));
boolean jpeg_MemorySourceFill(j_decompress_ptr cinfo);
void jpeg_MemorySourceSkip(j_decompress_ptr cinfo, long count);
void iit_jpeg_mem_src(j_decompress_ptr cinfo, const uint8_t* data, size_t length);
void iit_mem_src_init(j_decompress_ptr cinfo);
boolean iit_mem_src_fill(j_decompress_ptr cinfo);
void iit_mem_src_skip(j_decompress_ptr cinfo, long count);
void iit_mem_src_term(j_decompress_ptr cinfo);

// The error trap: libjpeg's standard error manager whose fatal errors jump
// back into the call that set `jump` (instead of ending the process) and
// whose messages are silenced.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    jmp_buf jump;
};
jpeg_error_mgr* jpeg_TrapErrors(JpegErrorTrap* trap);

// How one decode runs: its source (a file, or memory through a source
// function), its checks and settings.
struct JpegDecodePlan {
    FILE* file;
    void (*memorySource)(j_decompress_ptr, const uint8_t*, size_t);
    bool exactSize;  // the record's width and height must match the header
    bool photo;      // fancy upsampling and block smoothing (else neither, no dithering)
    int numerator;
    int denominator;
    int32_t stride;  // bytes from one output row to the next; 0: rows packed
    // Scaled to the record's width (numerator the record's width, denominator
    // the stream's): refused when width x height x components passes the
    // capacity, and when the scaled output (in eighths) is not the record's
    // width or is higher than the record.
    bool toRecordWidth = false;
};
// Reads the header of the record's source into width, height, components;
// 1, or 0 when it cannot be read.
int jpeg_ReadHeader(const JpegDecodePlan& plan, const JpegDecodeRecord* record, int32_t* width, int32_t* height,
                    int32_t* components);
// Decodes as planned into the record's output; 1 or 0.
int jpeg_DecodeRecord(const JpegDecodePlan& plan, JpegDecodeRecord* record);

// Memory destination over a fixed buffer: it never grows; a full buffer
// makes the encode fail. `written` is set when the encode finishes.
struct JpegMemoryDestination {
    jpeg_destination_mgr pub;
    uint8_t* buffer;
    size_t capacity;
    size_t written;
};
void jpeg_MemoryDestinationInit(j_compress_ptr cinfo);
boolean jpeg_MemoryDestinationFull(j_compress_ptr cinfo);
void jpeg_MemoryDestinationTerm(j_compress_ptr cinfo);

// An encode: width, height, components (1 or 3), quality, the input rows
// (packed), the output buffer and its capacity; the length written is set
// on return.
struct JpegEncodeRecord {
    int32_t width;
    int32_t height;
    int32_t components;
    int32_t quality;
    const uint8_t* input;
    uint8_t* output;
    int32_t capacity;
    int32_t length;
};
// Encodes the record (libjpeg's defaults, 8-bit samples, RGB or grey
// input, the quality with baseline tables, optimised Huffman coding, the
// floating-point DCT) into the JpegMemoryDestination that `install` puts on
// the compressor over the record's output; 1, or 0 on refusal.
int jpeg_EncodeRecord(JpegEncodeRecord* record, void (*install)(j_compress_ptr, uint8_t*, size_t));
