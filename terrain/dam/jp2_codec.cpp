// CJp2Codec_LW. The read and write callbacks behave as the photo decoder's
// over its file image and output descriptor, so they are those.
#include "terrain/dam/jp2_codec.h"

#include <algorithm>
#include <cstdlib>

// Decodes a JPEG 2000 stream from memory in two calls that share these globals. Jp2_DecodeImage
// opens the decoder over gJp2Input and leaves the image's size and component count in gJp2Output;
// Jp2_GetImage works out the reduced size from them, turns the same record into the destination
// and runs the decode. The input record holds only a pointer, so the caller's bytes must stay
// valid until Jp2_GetImage has returned.
LwMemInput gJp2Input = {0, nullptr};
LwOutput gJp2Output = {0, 0, 0, nullptr};
JP2_Decomp_Handle gJp2Handle = nullptr;

namespace {

void endDecoder()
{
    // Clearing the handle after the end makes a repeated call harmless.
    if (gJp2Handle != nullptr) {
        JP2_Decompress_End(gJp2Handle);
        gJp2Handle = nullptr;
    }
}

bool property(int32_t id, int32_t* value)
{
    JP2_Property_Value v = 0;
    if (JP2_Decompress_GetProp(gJp2Handle, id, &v, 0, 0) != JP2_ERROR_NONE) {
        return false;
    }
    *value = static_cast<int32_t>(v);
    return true;
}

} // namespace

// A size of zero or less gives null; a negative one would otherwise convert to a huge size_t.
void* Lura_Malloc(int32_t size, void*) { return size > 0 ? std::malloc(static_cast<size_t>(size)) : nullptr; }

int32_t Lura_Free(void* pointer, void*)
{
    std::free(pointer);
    return 0;
}

int32_t Lura_Decomp_Read(uint8_t* destination, int32_t offset, int32_t length, void* input)
{
    return Lw_Decomp_MemRead(destination, offset, length, input);
}

int32_t Lura_Decomp_Write(const uint8_t* samples, int32_t component, int32_t row, int32_t column, int32_t count,
                          void* output)
{
    return Lw_Decomp_Write(samples, component, row, column, count, output);
}

int Jp2_DecodeImage(const uint8_t* data, int32_t length, int32_t* width, int32_t* height)
{
    // A decoder left open by an earlier call without Jp2_GetImage is ended here, before its handle
    // is overwritten.
    endDecoder();
    gJp2Input = {length, data};
    JP2_Decomp_Handle handle = nullptr;
    const JP2_Error started =
        JP2_Decompress_Start(&handle, Lura_Malloc, nullptr, Lura_Free, nullptr, Lura_Decomp_Read, &gJp2Input);
    // Stored before the result is checked, so that endDecoder also releases a handle that came
    // with a failed start.
    gJp2Handle = handle;
    if (started != JP2_ERROR_NONE || !property(JP2_PROP_COMPONENTS, &gJp2Output.bytesPerPixel) ||
        !property(JP2_PROP_HEIGHT, &gJp2Output.height) || !property(JP2_PROP_WIDTH, &gJp2Output.width)) {
        endDecoder();
        return 0;
    }
    *width = gJp2Output.width;
    *height = gJp2Output.height;
    return 1;
}

int Jp2_GetImage(uint8_t* buffer, int32_t reduction, int32_t capacity)
{
    if (gJp2Handle == nullptr) {
        return 0;
    }
    // A factor of 1 skips the property call, and the check for at least 1 keeps the divisions
    // below from dividing by zero.
    bool ok = buffer != nullptr && reduction >= 1 && capacity > 0 && gJp2Output.bytesPerPixel > 0 &&
              (reduction == 1 || JP2_Decompress_SetProp(gJp2Handle, JP2_PROP_REDUCTION_FACTOR,
                                                        static_cast<JP2_Property_Value>(reduction)) == JP2_ERROR_NONE);
    if (ok) {
        // The decoded image's size at the reduction; rows past the capacity
        // are not written.
        const int32_t width = static_cast<int32_t>((int64_t{gJp2Output.width} + reduction - 1) / reduction);
        const int64_t rowBytes = int64_t{width} * gJp2Output.bytesPerPixel;
        const int64_t height = (int64_t{gJp2Output.height} + reduction - 1) / reduction;
        // Only whole rows that fit are kept. An image of 100 x 60 with 3 components, reduction 4
        // and capacity 1000 gives width 25, 75 bytes a row and height 15, cut to 1000 / 75 = 13
        // rows.
        gJp2Output = {width, static_cast<int32_t>(std::min<int64_t>(height, capacity / rowBytes)),
                      gJp2Output.bytesPerPixel, buffer};
        // The record and the callback must be set before JP2_Decompress_Image, which delivers its
        // samples through them.
        ok = JP2_Decompress_SetProp(gJp2Handle, JP2_PROP_WRITE_PARAMETER,
                                    reinterpret_cast<JP2_Property_Value>(&gJp2Output)) == JP2_ERROR_NONE &&
             JP2_Decompress_SetProp(gJp2Handle, JP2_PROP_WRITE_CALLBACK,
                                    reinterpret_cast<JP2_Property_Value>(Lura_Decomp_Write)) == JP2_ERROR_NONE &&
             JP2_Decompress_Image(gJp2Handle) == JP2_ERROR_NONE;
    }
    // Refused arguments end the decoder as well, so another try has to begin with Jp2_DecodeImage.
    endDecoder();
    return ok ? 1 : 0;
}
