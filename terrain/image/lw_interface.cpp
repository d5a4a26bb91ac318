// JPEG 2000 files opened whole into the load buffer or read from the file,
// their properties and region decodes through the kit.
#include "terrain/image/lw_interface.h"

#include "platform/host.h"
#include "terrain/image/iit.h"

#include <cstring>

// Keeps one JPEG 2000 decoder open at a time, fed from memory or from a file. An open call sets up
// the input and starts the kit; LwGetInfo and LwDecompress then work on the shared handle until a
// close. The input must outlive the decoder, so the close calls end the decoder first. A failure
// in the information or decode call ends the decoder as well, and the image must be opened again.
JP2_Decomp_Handle gLwHandle = nullptr;
FILE* gDecompInput = nullptr;
LwMemInput gDecompMemInput = {0, nullptr};

namespace {

// The descriptor the write callback fills while a region decodes.
LwOutput gLwOutput;

// Clearing the handle makes a second call harmless, and the open, close and failure paths rely on
// that.
void endDecoder()
{
    if (gLwHandle != nullptr) {
        JP2_Decompress_End(gLwHandle);
        gLwHandle = nullptr;
    }
}

int start(JP2_Callback_Read read, void* input)
{
    JP2_Decomp_Handle handle = nullptr;
    // A failed start may still hand back a handle, so it is stored and ended like a working one.
    if (JP2_Decompress_Start(&handle, Lw_Malloc, nullptr, Lw_Free, nullptr, read, input) != JP2_ERROR_NONE) {
        gLwHandle = handle;
        endDecoder();
        return 0;
    }
    gLwHandle = handle;
    return 1;
}

bool property(int32_t id, int32_t* value)
{
    JP2_Property_Value v = 0;
    if (JP2_Decompress_GetProp(gLwHandle, id, &v, 0, 0) != JP2_ERROR_NONE) {
        return false;
    }
    *value = static_cast<int32_t>(v);
    return true;
}

} // namespace

int LwMemOpen(const char* path)
{
    gDecompMemInput = {0, nullptr};
    // The old decoder goes before the load buffer is overwritten, since its image may lie there.
    endDecoder();
    FILE* file = std::fopen(host_Path(path).c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0 || gIITLoadBuffer == nullptr ||
        length > gIITLoadBufferSize) {
        std::fclose(file);
        return 0;
    }
    // In a buffer of 3145728 bytes a file of 1000000 starts at 2145728, which leaves the front
    // free.
    uint8_t* image = gIITLoadBuffer + (gIITLoadBufferSize - length);
    const size_t got = std::fread(image, 1, static_cast<size_t>(length), file);
    std::fclose(file);
    if (got != static_cast<size_t>(length)) {
        return 0;
    }
    // The kit gets the address of this global, not of a local, because it reads through it long
    // after this call returns.
    gDecompMemInput = {static_cast<int32_t>(length), image};
    if (!start(Lw_Decomp_MemRead, &gDecompMemInput)) {
        gDecompMemInput = {0, nullptr};
        return 0;
    }
    return 1;
}

void LwMemClose()
{
    endDecoder();
    gDecompMemInput = {0, nullptr};
}

int LwFileOpen(const char* path)
{
    LwFileClose();
    gDecompInput = std::fopen(host_Path(path).c_str(), "rb");
    if (gDecompInput == nullptr) {
        return 0;
    }
    if (!start(Lw_Decomp_Read, gDecompInput)) {
        LwFileClose();
        return 0;
    }
    return 1;
}

// Returns fclose's result, so 0 means success or nothing open, unlike the other calls here.
int LwFileClose()
{
    endDecoder();
    int result = 0;
    if (gDecompInput != nullptr) {
        result = std::fclose(gDecompInput);
        gDecompInput = nullptr;
    }
    return result;
}

int LwGetInfo(LwImageInfo* info)
{
    // Collected in a local, so the caller's struct stays as it was when a property fails.
    LwImageInfo v = {};
    if (gLwHandle == nullptr || !property(JP2_PROP_WIDTH, &v.width) || !property(JP2_PROP_HEIGHT, &v.height) ||
        !property(JP2_PROP_COMPONENTS, &v.components) || !property(JP2_PROP_BITS_PER_SAMPLE, &v.bitsPerSample) ||
        !property(JP2_PROP_SIGNED, &v.isSigned) || !property(JP2_PROP_COLOUR_SPACE, &v.colourSpace) ||
        !property(JP2_PROP_TILED, &v.tiled)) {
        endDecoder();
        return 0;
    }
    if (v.tiled == 0) {
        // One tile of the image's size.
        v.tiled = 1;
        // Callers can then treat both kinds alike: an untiled 1024 x 768 image reports one tile of
        // 1024 x 768.
        v.tileWidth = v.width;
        v.tileHeight = v.height;
    } else {
        property(JP2_PROP_TILE_WIDTH, &v.tileWidth);
        if (!property(JP2_PROP_TILE_HEIGHT, &v.tileHeight)) {
            endDecoder();
            return 0;
        }
    }
    *info = v;
    return 1;
}

int LwCompatible(const LwImageInfo* info)
{
    // Lw_Decomp_Write stores one unsigned byte per sample, which is why other depths and signed
    // samples are turned down.
    return info->bitsPerSample == 8 && info->isSigned != 1 &&
                   (info->colourSpace == JP2_COLOUR_GREY || info->colourSpace == JP2_COLOUR_SRGB)
               ? 1
               : 0;
}

int LwDecompress(itlImage* image, const itlRect* region, int32_t factor)
{
    if (gLwHandle == nullptr) {
        return 0;
    }
    // Held in a global because the kit is given its address as the write parameter.
    gLwOutput = {image->width, image->height, image->bytesPerPixel, static_cast<uint8_t*>(image->pixels)};
    // The size checks stand before the kit calls in the chain, so no sample is written into an
    // image that is too small. A 240 x 320 image of 3 bytes per pixel needs 230400 bytes.
    if (image->pixels == nullptr || region->width != image->width || region->height != image->height ||
        int64_t{image->width} * image->height * image->bytesPerPixel > image->size ||
        int64_t{image->width} * image->height * image->bytesPerPixel > gIITLoadBufferSize ||
        JP2_Decompress_SetProp(gLwHandle, JP2_PROP_WRITE_PARAMETER, reinterpret_cast<JP2_Property_Value>(&gLwOutput)) !=
            JP2_ERROR_NONE ||
        JP2_Decompress_SetProp(gLwHandle, JP2_PROP_WRITE_CALLBACK, reinterpret_cast<JP2_Property_Value>(Lw_Decomp_Write)) !=
            JP2_ERROR_NONE ||
        JP2_Decompress_SetProp(gLwHandle, JP2_PROP_REDUCTION_FACTOR, static_cast<JP2_Property_Value>(factor)) !=
            JP2_ERROR_NONE ||
        JP2_Decompress_Region(gLwHandle, region->x, region->x + region->width, region->y,
                              region->y + region->height) != JP2_ERROR_NONE) {
        endDecoder();
        return 0;
    }
    return 1;
}
