// Memory sources and destinations: one behaviour under each family's names
// (the photo decoder's iit_, the TPG tiles' tpg_, and the terrain tiles').
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/tpgjpgsupport.h"

namespace {

// Supplies libjpeg with callbacks that read from and write to fixed memory blocks. The two source
// functions take a pooled manager and fill it through jpeg_SetMemorySource, and their fill and
// skip callbacks forward to one shared pair. The destination callbacks work on the buffer and
// capacity that must already be set in the JpegMemoryDestination.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// A source manager from libjpeg's pool, made once per decompressor.
jpeg_source_mgr* pooledSource(j_decompress_ptr cinfo)
{
    // The permanent pool lives until the decompressor is destroyed, so nobody frees this manager.
    // The caller must not have installed a source of another kind, as an existing one is reused as
    // it is.
    if (cinfo->src == nullptr) {
        cinfo->src = static_cast<jpeg_source_mgr*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    }
    return cinfo->src;
}

} // namespace

void jpeg_SetMemorySource(j_decompress_ptr cinfo, jpeg_source_mgr* source, const uint8_t* data, size_t length,
                          void (*init)(j_decompress_ptr), boolean (*fill)(j_decompress_ptr),
                          void (*skip)(j_decompress_ptr, long), void (*term)(j_decompress_ptr))
{
    source->init_source = init;
    source->fill_input_buffer = fill;
    source->skip_input_data = skip;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = term;
    source->next_input_byte = data;
    // The data is not copied and must outlive the decode. With a null pointer the first read goes
    // straight to the fill callback.
    source->bytes_in_buffer = data != nullptr ? length : 0;
    cinfo->src = source;
}

boolean jpeg_MemorySourceFill(j_decompress_ptr cinfo)
{
    // Called when the buffer is empty. Returning TRUE means the decoder goes on with these two
    // bytes instead of suspending, and repeated calls hand out the same marker again.
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void jpeg_MemorySourceSkip(j_decompress_ptr cinfo, long count)
{
    if (count <= 0) {
        return;
    }
    jpeg_source_mgr* src = cinfo->src;
    // Clamped to what is left: a skip of 500 with 120 bytes remaining moves 120, and the next read
    // calls for a fill.
    const size_t n = static_cast<unsigned long>(count) < src->bytes_in_buffer ? static_cast<size_t>(count)
                                                                               : src->bytes_in_buffer;
    src->next_input_byte += n;
    src->bytes_in_buffer -= n;
}

void iit_jpeg_mem_src(j_decompress_ptr cinfo, const uint8_t* data, size_t length)
{
    jpeg_SetMemorySource(cinfo, pooledSource(cinfo), data, length, iit_mem_src_init, iit_mem_src_fill,
                         iit_mem_src_skip, iit_mem_src_term);
}
void iit_mem_src_init(j_decompress_ptr) {}
boolean iit_mem_src_fill(j_decompress_ptr cinfo) { return jpeg_MemorySourceFill(cinfo); }
void iit_mem_src_skip(j_decompress_ptr cinfo, long count) { jpeg_MemorySourceSkip(cinfo, count); }
void iit_mem_src_term(j_decompress_ptr) {}

void tpg_jpeg_mem_src(j_decompress_ptr cinfo, const uint8_t* data, size_t length)
{
    jpeg_SetMemorySource(cinfo, pooledSource(cinfo), data, length, tpg_mem_src_init, tpg_mem_src_fill,
                         tpg_mem_src_skip, tpg_mem_src_term);
}
void tpg_mem_src_init(j_decompress_ptr) {}
boolean tpg_mem_src_fill(j_decompress_ptr cinfo) { return jpeg_MemorySourceFill(cinfo); }
void tpg_mem_src_skip(j_decompress_ptr cinfo, long count) { jpeg_MemorySourceSkip(cinfo, count); }
void tpg_mem_src_term(j_decompress_ptr) {}

void jpeg_MemoryDestinationInit(j_compress_ptr cinfo)
{
    JpegMemoryDestination* dest = reinterpret_cast<JpegMemoryDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = dest->capacity;
}

// FALSE tells libjpeg that no room was made, so the encoder stops instead of writing past the end.
boolean jpeg_MemoryDestinationFull(j_compress_ptr) { return FALSE; }

void jpeg_MemoryDestinationTerm(j_compress_ptr cinfo)
{
    JpegMemoryDestination* dest = reinterpret_cast<JpegMemoryDestination*>(cinfo->dest);
    // A capacity of 1000 with 300 bytes still free gives 700 written.
    dest->written = dest->capacity - dest->pub.free_in_buffer;
}
