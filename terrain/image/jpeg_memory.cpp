// Memory sources of the photo decoder (iit_) and of the TPG tiles (tpg_):
// one behaviour under the two families' names.
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/tpgjpgsupport.h"

namespace {

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void attach(j_decompress_ptr cinfo, const uint8_t* data, size_t length, void (*init)(j_decompress_ptr),
            boolean (*fill)(j_decompress_ptr), void (*skip)(j_decompress_ptr, long), void (*term)(j_decompress_ptr))
{
    if (cinfo->src == nullptr) {
        cinfo->src = static_cast<jpeg_source_mgr*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    }
    jpeg_source_mgr* src = cinfo->src;
    src->init_source = init;
    src->fill_input_buffer = fill;
    src->skip_input_data = skip;
    src->resync_to_restart = jpeg_resync_to_restart;
    src->term_source = term;
    src->next_input_byte = data;
    src->bytes_in_buffer = data != nullptr ? length : 0;
}

boolean fillEnd(j_decompress_ptr cinfo)
{
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void skipWithin(j_decompress_ptr cinfo, long count)
{
    if (count <= 0) {
        return;
    }
    jpeg_source_mgr* src = cinfo->src;
    const size_t n = static_cast<unsigned long>(count) < src->bytes_in_buffer ? static_cast<size_t>(count)
                                                                               : src->bytes_in_buffer;
    src->next_input_byte += n;
    src->bytes_in_buffer -= n;
}

} // namespace

void iit_jpeg_mem_src(j_decompress_ptr cinfo, const uint8_t* data, size_t length)
{
    attach(cinfo, data, length, iit_mem_src_init, iit_mem_src_fill, iit_mem_src_skip, iit_mem_src_term);
}
void iit_mem_src_init(j_decompress_ptr) {}
boolean iit_mem_src_fill(j_decompress_ptr cinfo) { return fillEnd(cinfo); }
void iit_mem_src_skip(j_decompress_ptr cinfo, long count) { skipWithin(cinfo, count); }
void iit_mem_src_term(j_decompress_ptr) {}

void tpg_jpeg_mem_src(j_decompress_ptr cinfo, const uint8_t* data, size_t length)
{
    attach(cinfo, data, length, tpg_mem_src_init, tpg_mem_src_fill, tpg_mem_src_skip, tpg_mem_src_term);
}
void tpg_mem_src_init(j_decompress_ptr) {}
boolean tpg_mem_src_fill(j_decompress_ptr cinfo) { return fillEnd(cinfo); }
void tpg_mem_src_skip(j_decompress_ptr cinfo, long count) { skipWithin(cinfo, count); }
void tpg_mem_src_term(j_decompress_ptr) {}
