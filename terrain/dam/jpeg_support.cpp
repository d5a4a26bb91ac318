// JpegSupport.
#include "terrain/dam/jpeg_support.h"

namespace JpegSupport {

namespace {

// Reads, decodes and encodes JPEG data between memory buffers by copying a JpegRequest into the
// toolkit's records and passing memorySource or memoryDestination as the hook that attaches the
// buffer. Each hook takes its manager from libjpeg's own pool, fills in the buffer fields and
// installs the mem_* callbacks. Those callbacks forward to the toolkit's shared memory routines.
template <typename T, typename Info>
T* pooled(Info cinfo)
{
    // Permanent pool memory lasts until the codec object is destroyed, so nothing here frees it.
    // It is not cleared, so the hooks must set the fields themselves.
    return static_cast<T*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(T)));
}

void memorySource(j_decompress_ptr cinfo, const uint8_t* data, size_t length)
{
    JpegMemSource* source = pooled<JpegMemSource>(cinfo);
    // The fields must be filled before jpeg_mem_src, which reads them.
    source->data = data;
    source->length = length;
    jpeg_mem_src(cinfo, source);
}

void memoryDestination(j_compress_ptr cinfo, uint8_t* buffer, size_t capacity)
{
    JpegMemoryDestination* destination = pooled<JpegMemoryDestination>(cinfo);
    destination->buffer = buffer;
    destination->capacity = capacity;
    destination->written = 0;
    jpeg_to_mem_dest(cinfo, destination);
}

JpegDecodeRecord recordOf(const JpegRequest* r)
{
    // Positional initialisation: the order must follow the fields of JpegDecodeRecord.
    return {r->width, r->height, r->components, r->source, r->sourceLength, r->destination, r->capacity};
}

} // namespace

int JpegDecompress(JpegRequest* request)
{
    // The decode works on a copy, so the request keeps its width, height and components.
    JpegDecodeRecord record = recordOf(request);
    JpegDecodePlan plan = {nullptr, memorySource, false, true, 1, 1, 0};
    plan.toRecordWidth = true;
    return jpeg_DecodeRecord(plan, &record);
}

int JpegGetInfo(JpegRequest* request)
{
    const JpegDecodeRecord record = recordOf(request);
    const JpegDecodePlan plan = {nullptr, memorySource, false, true, 1, 1, 0};
    // The results go straight into the request, which can then serve JpegDecompress once its
    // destination and capacity are set; 64 x 32 with 3 components needs 6144 bytes.
    return jpeg_ReadHeader(plan, &record, &request->width, &request->height, &request->components);
}

int JpegCompress(JpegRequest* request)
{
    JpegEncodeRecord record = {request->width,       request->height, request->components, request->quality,
                               request->source,      request->destination, request->capacity, 0};
    const int result = jpeg_EncodeRecord(&record, memoryDestination);
    // Copied back after a failure too, so test the result before using it.
    request->produced = record.length;
    return result;
}

void jpeg_mem_src(j_decompress_ptr cinfo, JpegMemSource* source)
{
    jpeg_SetMemorySource(cinfo, &source->pub, source->data, source->length, mem_src_init, mem_src_fill, mem_src_skip,
                         mem_src_term);
}

void jpeg_to_mem_dest(j_compress_ptr cinfo, JpegMemoryDestination* destination)
{
    destination->pub.init_destination = mem_dest_init;
    destination->pub.empty_output_buffer = mem_dest_full;
    destination->pub.term_destination = mem_dest_term;
    // Only the pointer is kept, so the destination must outlive the compression. The output
    // pointer and free count are left to init_destination, which libjpeg calls before it writes.
    cinfo->dest = &destination->pub;
}

void mem_src_init(j_decompress_ptr) {}
boolean mem_src_fill(j_decompress_ptr cinfo) { return jpeg_MemorySourceFill(cinfo); }
void mem_src_skip(j_decompress_ptr cinfo, long count) { jpeg_MemorySourceSkip(cinfo, count); }
void mem_src_term(j_decompress_ptr) {}
void mem_dest_init(j_compress_ptr cinfo) { jpeg_MemoryDestinationInit(cinfo); }
boolean mem_dest_full(j_compress_ptr cinfo) { return jpeg_MemoryDestinationFull(cinfo); }
void mem_dest_term(j_compress_ptr cinfo) { jpeg_MemoryDestinationTerm(cinfo); }

} // namespace JpegSupport
