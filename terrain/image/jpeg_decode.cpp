// The decode and header steps every JPEG form shares, under the error trap.
#include "terrain/image/jpeg_interface.h"

#include <cstring>

namespace {

void trapExit(j_common_ptr cinfo)
{
    JpegErrorTrap* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    longjmp(trap->jump, 1);
}

void silent(j_common_ptr) {}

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
    manager->error_exit = trapExit;
    manager->output_message = silent;
    return manager;
}

int jpeg_ReadHeader(const JpegDecodePlan& plan, const JpegDecodeRecord* record, int32_t* width, int32_t* height,
                    int32_t* components)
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
    const int header = jpeg_read_header(&cinfo, TRUE);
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
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.num_components != record->components ||
        (plan.exactSize && (static_cast<int64_t>(cinfo.image_width) != record->width ||
                            static_cast<int64_t>(cinfo.image_height) != record->height))) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    cinfo.dct_method = JDCT_IFAST;
    if (plan.photo) {
        cinfo.do_fancy_upsampling = TRUE;
        cinfo.do_block_smoothing = TRUE;
    } else {
        cinfo.dither_mode = JDITHER_NONE;
        cinfo.do_block_smoothing = FALSE;
    }
    cinfo.scale_num = static_cast<unsigned int>(plan.numerator);
    cinfo.scale_denom = static_cast<unsigned int>(plan.denominator);
    jpeg_calc_output_dimensions(&cinfo);
    const int64_t packed = int64_t{cinfo.output_width} * cinfo.output_components;
    const int64_t row = plan.stride > 0 ? plan.stride : packed;
    if (record->output == nullptr || record->capacity < 0 || row < packed ||
        row * (cinfo.output_height - 1) + packed > record->capacity) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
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
