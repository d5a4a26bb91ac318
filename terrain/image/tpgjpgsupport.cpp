// TPG tiles' JPEG decoding and encoding in memory.
#include "terrain/image/tpgjpgsupport.h"

#include <cstring>

namespace {

JpegDecodePlan tilePlan(int numerator, int denominator, bool exactSize, int32_t stride = 0)
{
    return {nullptr, tpg_jpeg_mem_src, exactSize, false, numerator, denominator, stride};
}

// The destination with its capacity, so that termination can tell what was
// written.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    uint8_t* buffer;
    size_t capacity;
    size_t written;
};

} // namespace

int TJpegDecompress(JpegDecodeRecord* record) { return jpeg_DecodeRecord(tilePlan(1, 1, true), record); }

int TJpegDecompressScale(JpegDecodeRecord* record, int numerator, int denominator)
{
    return jpeg_DecodeRecord(tilePlan(numerator, denominator, false), record);
}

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
    if (cinfo->dest == nullptr) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemoryDestination)));
    }
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    dest->pub.init_destination = tpg_mem_dest_init;
    dest->pub.empty_output_buffer = tpg_mem_dest_full;
    dest->pub.term_destination = tpg_mem_dest_term;
    dest->buffer = buffer;
    dest->capacity = capacity;
    dest->written = 0;
}

void tpg_mem_dest_init(j_compress_ptr cinfo)
{
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = dest->capacity;
}

boolean tpg_mem_dest_full(j_compress_ptr) { return FALSE; }

void tpg_mem_dest_term(j_compress_ptr cinfo)
{
    MemoryDestination* dest = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    dest->written = dest->capacity - dest->pub.free_in_buffer;
}

int TJpegCompress(JpegEncodeRecord* record)
{
    record->length = 0;
    if (record->width <= 0 || record->height <= 0 || (record->components != 1 && record->components != 3) ||
        record->input == nullptr || record->output == nullptr || record->capacity <= 0) {
        return 0;
    }
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorTrap trap;
    cinfo.err = jpeg_TrapErrors(&trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    cinfo.image_width = static_cast<JDIMENSION>(record->width);
    cinfo.image_height = static_cast<JDIMENSION>(record->height);
    cinfo.input_components = record->components;
    cinfo.in_color_space = record->components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    cinfo.data_precision = 8;
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_default_colorspace(&cinfo);
    jpeg_set_quality(&cinfo, record->quality, TRUE);
    tpg_jpeg_to_mem_dest(&cinfo, record->output, static_cast<size_t>(record->capacity));
    jpeg_start_compress(&cinfo, TRUE);
    const size_t row = static_cast<size_t>(record->width) * static_cast<size_t>(record->components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = const_cast<JSAMPROW>(record->input + row * cinfo.next_scanline);
        // A full buffer suspends the compressor: no row is taken.
        if (jpeg_write_scanlines(&cinfo, &line, 1) != 1) {
            jpeg_destroy_compress(&cinfo);
            return 0;
        }
    }
    jpeg_finish_compress(&cinfo);
    record->length = static_cast<int32_t>(reinterpret_cast<MemoryDestination*>(cinfo.dest)->written);
    jpeg_destroy_compress(&cinfo);
    return 1;
}
