// The JPEG file and memory forms and the memory source.
#include "terrain/image/jpeg_interface.h"

#include "platform/host.h"

#include <climits>

// Turns each public JPEG call into a JpegDecodePlan and hands it to jpeg_ReadHeader or
// jpeg_DecodeRecord. File forms open the path into one shared stream and close it before they
// return, so two of them must not overlap. Memory forms pass a null file, which selects the memory
// source. Full-size calls ask for an exact match with the header; scaled calls leave the size to
// the decoder.
FILE* gJpgFileStream = nullptr;

namespace {

// Photos: fast integer DCT, fancy upsampling and block smoothing.
JpegDecodePlan photoPlan(FILE* file, int numerator, int denominator, bool exactSize)
{
    return {file, iit_jpeg_mem_src, exactSize, true, numerator, denominator, 0};
}

FILE* openStream(const char* path)
{
    gJpgFileStream = std::fopen(host_Path(path).c_str(), "rb");
    return gJpgFileStream;
}

// Needs an open stream; the callers return early when the open fails.
void closeStream()
{
    std::fclose(gJpgFileStream);
    gJpgFileStream = nullptr;
}

int decodeFile(const char* path, JpegDecodeRecord* record, int numerator, int denominator, bool exactSize)
{
    FILE* file = openStream(path);
    if (file == nullptr) {
        return 0;
    }
    const int result = jpeg_DecodeRecord(photoPlan(file, numerator, denominator, exactSize), record);
    closeStream();
    return result;
}

} // namespace

int JpegGetFileInfo(const char* path, int32_t* width, int32_t* height, int32_t* components)
{
    FILE* file = openStream(path);
    if (file == nullptr) {
        return 0;
    }
    // The null record is allowed because the plan has a file, so the source is never taken from
    // the record.
    const int result = jpeg_ReadHeader(photoPlan(file, 1, 1, false), nullptr, width, height, components);
    closeStream();
    return result;
}

int JpegFileDecompress(const char* path, JpegDecodeRecord* record)
{
    return decodeFile(path, record, 1, 1, true);
}

int JpegFileDecompressScale(const char* path, JpegDecodeRecord* record, int numerator, int denominator)
{
    // The record's incoming width and height are not compared here: a 1200 x 1000 file at 1/4 sets
    // them to 300 x 250.
    return decodeFile(path, record, numerator, denominator, false);
}

int JpegMemGetInfo(const JpegDecodeRecord* record, int32_t* width, int32_t* height, int32_t* components)
{
    return jpeg_ReadHeader(photoPlan(nullptr, 1, 1, false), record, width, height, components);
}

int JpegMemDecompress(JpegDecodeRecord* record) { return jpeg_DecodeRecord(photoPlan(nullptr, 1, 1, true), record); }

int JpegMemDecompressScale(JpegDecodeRecord* record, int numerator, int denominator)
{
    return jpeg_DecodeRecord(photoPlan(nullptr, numerator, denominator, false), record);
}
