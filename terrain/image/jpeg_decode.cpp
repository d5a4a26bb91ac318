// The decode, header and encode steps every JPEG form shares, under the
// error trap.
#include "terrain/image/jpeg_interface.h"

#include <cstring>

namespace {

// Runs libjpeg for one header read, decode or encode under a setjmp, so that a fatal library error
// comes back as a return of 0. jpeg_TrapErrors puts trapExit into the error manager, and trapExit
// casts the manager's address back to the trap, so `manager` must stay the trap's first member.
// attachSource picks the file or the memory source from the plan. The work calls share one order:
// zero the struct, set the error manager, set the jump, create, work, destroy.
void trapExit(j_common_ptr cinfo)
{
    JpegErrorTrap* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    longjmp(trap->jump, 1);
}

void silent(j_common_ptr) {}

// The record may be null when the plan has a file, as only the memory branch reads it. A null
// pointer or a length of 0 or less is passed as size 0, so a negative length cannot turn into a
// huge size_t.
void attachSource(const JpegDecodePlan& plan, const JpegDecodeRecord* record, j_decompress_ptr cinfo)
{
    if (plan.file != nullptr) {
        jpeg_stdio_src(cinfo, plan.file);
    } else {
        plan.memorySource(cinfo, record->data, record->data != nullptr && record->length > 0
                                                   ? static_cast<size_t>(record->length)
                                                   : 0);
    }
}

} // namespace

jpeg_error_mgr* jpeg_TrapErrors(JpegErrorTrap* trap)
{
    jpeg_error_mgr* manager = jpeg_std_error(&trap->manager);
    // Set after jpeg_std_error, which fills the whole table and would put back the handler that
    // ends the process.
    manager->error_exit = trapExit;
    manager->output_message = silent;
    return manager;
}

int jpeg_ReadHeader(const JpegDecodePlan& plan, const JpegDecodeRecord* record, int32_t* width, int32_t* height,
                    int32_t* components)
{
    jpeg_decompress_struct cinfo;
    // Destroying an object whose memory manager is null does nothing, so the zeroed struct can go
    // through the trap branch even if creation itself fails.
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorTrap trap;
    cinfo.err = jpeg_TrapErrors(&trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    attachSource(plan, record, &cinfo);
    const int header = jpeg_read_header(&cinfo, TRUE);
    // The three outputs are written only here; on failure they keep the caller's values.
    if (header == JPEG_HEADER_OK) {
        *width = static_cast<int32_t>(cinfo.image_width);
        *height = static_cast<int32_t>(cinfo.image_height);
        *components = cinfo.num_components;
    }
    jpeg_destroy_decompress(&cinfo);
    return header == JPEG_HEADER_OK ? 1 : 0;
}

int jpeg_DecodeRecord(const JpegDecodePlan& plan, JpegDecodeRecord* record)
{
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorTrap trap;
    cinfo.err = jpeg_TrapErrors(&trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    attachSource(plan, record, &cinfo);
    // The products are taken in 64 bits: 50000 x 50000 x 3 would overflow an int32_t.
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.num_components != record->components ||
        (plan.exactSize && (static_cast<int64_t>(cinfo.image_width) != record->width ||
                            static_cast<int64_t>(cinfo.image_height) != record->height)) ||
        (plan.toRecordWidth && (record->width <= 0 || record->height <= 0 ||
                                int64_t{record->width} * record->height * record->components > record->capacity))) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    // Settings go in after the header, because jpeg_read_header resets them to the library's
    // defaults.
    cinfo.dct_method = JDCT_IFAST;
    if (plan.photo) {
        cinfo.do_fancy_upsampling = TRUE;
        cinfo.do_block_smoothing = TRUE;
    } else {
        cinfo.dither_mode = JDITHER_NONE;
        cinfo.do_block_smoothing = FALSE;
    }
    // libjpeg rounds the ratio up to one it supports. A 256-wide stream for a record width of 32
    // gives exactly 1/8; for a width of 100 it gives 1/2, so 128 columns, and the check below
    // refuses it.
    cinfo.scale_num = static_cast<unsigned int>(plan.toRecordWidth ? record->width : plan.numerator);
    cinfo.scale_denom = plan.toRecordWidth ? cinfo.image_width : static_cast<unsigned int>(plan.denominator);
    jpeg_calc_output_dimensions(&cinfo);
    if (plan.toRecordWidth && (static_cast<int64_t>(cinfo.output_width) != record->width ||
                               static_cast<int64_t>(cinfo.output_height) > record->height)) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    // The last row needs only its packed bytes: 50 x 50 x 3 at a stride of 768 takes 768 x 49 +
    // 150 = 37782 bytes, not 38400.
    const int64_t packed = int64_t{cinfo.output_width} * cinfo.output_components;
    const int64_t row = plan.stride > 0 ? plan.stride : packed;
    if (record->output == nullptr || record->capacity < 0 || row < packed ||
        row * (cinfo.output_height - 1) + packed > record->capacity) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    // Changed once the checks have passed, so a failure while rows are read leaves the output's
    // size here.
    record->width = static_cast<int32_t>(cinfo.output_width);
    record->height = static_cast<int32_t>(cinfo.output_height);
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = record->output + row * cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, &line, 1) != 1) {
            jpeg_destroy_decompress(&cinfo);
            return 0;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 1;
}

int jpeg_EncodeRecord(JpegEncodeRecord* record, void (*install)(j_compress_ptr, uint8_t*, size_t))
{
    // Cleared first, so that a refused or failed encode reports no bytes.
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
    // The input colour space must be known before jpeg_set_defaults, which derives its settings
    // from it.
    cinfo.in_color_space = record->components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    cinfo.data_precision = 8;
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_default_colorspace(&cinfo);
    jpeg_set_quality(&cinfo, record->quality, TRUE);
    // The destination has to be in place before jpeg_start_compress, which initialises it.
    install(&cinfo, record->output, static_cast<size_t>(record->capacity));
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
    // With optimised Huffman coding the image data is written in this call. A buffer that fills up
    // here is a fatal error and lands in the trap branch.
    jpeg_finish_compress(&cinfo);
    // Read before the destroy, which may free the destination. `install` must have set a
    // JpegMemoryDestination for this cast to hold.
    record->length = static_cast<int32_t>(reinterpret_cast<JpegMemoryDestination*>(cinfo.dest)->written);
    jpeg_destroy_compress(&cinfo);
    return 1;
}
