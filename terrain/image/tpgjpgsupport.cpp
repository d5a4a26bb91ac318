// TPG tiles' JPEG decoding and encoding in memory.
#include "terrain/image/tpgjpgsupport.h"

#include <cstring>

namespace {

// Runs the tiles' JPEG work through the shared decode and encode routines, with plans that differ
// in scale, exact size and row stride. Decoding reads from memory, and encoding writes to a fixed
// buffer through the destination set up here.
JpegDecodePlan tilePlan(int numerator, int denominator, bool exactSize, int32_t stride = 0)
{
    return {nullptr, tpg_jpeg_mem_src, exactSize, false, numerator, denominator, stride};
}

} // namespace

int TJpegDecompress(JpegDecodeRecord* record) { return jpeg_DecodeRecord(tilePlan(1, 1, true), record); }

int TJpegDecompressScale(JpegDecodeRecord* record, int numerator, int denominator)
{
    return jpeg_DecodeRecord(tilePlan(numerator, denominator, false), record);
}

// Asks for the exact size, so a tile that doesn't fill its place is refused.
int tpg_DecodeTileInPlace(JpegDecodeRecord* record, int denominator, int32_t stride)
{
    return jpeg_DecodeRecord(tilePlan(1, denominator, true, stride), record);
}

int TJpegGetInfo(JpegDecodeRecord* record)
{
    return jpeg_ReadHeader(tilePlan(1, 1, false), record, &record->width, &record->height, &record->components);
}

void tpg_jpeg_to_mem_dest(j_compress_ptr cinfo, uint8_t* buffer, size_t capacity)
{
    // Allocated once from the permanent pool, so it lasts as long as the compressor and is reused
    // for later images.
    if (cinfo->dest == nullptr) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegMemoryDestination)));
    }
    // The cast relies on the libjpeg part standing first in the record, and on a destination
    // already present being of this type.
    JpegMemoryDestination* dest = reinterpret_cast<JpegMemoryDestination*>(cinfo->dest);
    dest->pub.init_destination = tpg_mem_dest_init;
    dest->pub.empty_output_buffer = tpg_mem_dest_full;
    dest->pub.term_destination = tpg_mem_dest_term;
    dest->buffer = buffer;
    dest->capacity = capacity;
    dest->written = 0;
}

void tpg_mem_dest_init(j_compress_ptr cinfo) { jpeg_MemoryDestinationInit(cinfo); }
boolean tpg_mem_dest_full(j_compress_ptr cinfo) { return jpeg_MemoryDestinationFull(cinfo); }
void tpg_mem_dest_term(j_compress_ptr cinfo) { jpeg_MemoryDestinationTerm(cinfo); }

int TJpegCompress(JpegEncodeRecord* record) { return jpeg_EncodeRecord(record, tpg_jpeg_to_mem_dest); }
