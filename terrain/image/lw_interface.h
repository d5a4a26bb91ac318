// JPEG 2000 through the decoder kit: the file held whole at the end of the
// toolkit's load buffer (or read from the file), its properties, and
// regions decoded at a reduction factor into interleaved 8-bit samples.
// 1 on success, 0 on failure (a failed information or decode call has ended
// the decoder).
#pragma once

#include "terrain/image/itl.h"
#include "terrain/image/jp2_kit.h"

#include <cstdint>
#include <cstdio>

struct LwImageInfo {
    int32_t width;
    int32_t height;
    int32_t components;
    int32_t bitsPerSample;
    int32_t isSigned;
    int32_t colourSpace;
    int32_t tiled;
    int32_t tileWidth;
    int32_t tileHeight;
};

// The file image in memory.
struct LwMemInput {
    int32_t length;
    const uint8_t* data;
};

// Where the write callback puts the samples: packed rows, components
// interleaved.
struct LwOutput {
    int32_t width;
    int32_t height;
    int32_t bytesPerPixel;
    uint8_t* pixels;
};

extern JP2_Decomp_Handle gLwHandle;
extern FILE* gDecompInput;
extern LwMemInput gDecompMemInput;

int LwMemOpen(const char* path);
void LwMemClose();
int LwFileOpen(const char* path);
int LwFileClose();
int LwGetInfo(LwImageInfo* info);
int LwCompatible(const LwImageInfo* info);
// Decodes the region (pixels of the image reduced by the factor) into the
// image, whose width and height are the region's.
int LwDecompress(itlImage* image, const itlRect* region, int32_t factor);

void* Lw_Malloc(int32_t size, void* parameter);
int32_t Lw_Free(void* pointer, void* parameter);
int32_t Lw_Decomp_MemRead(uint8_t* destination, int32_t offset, int32_t count, void* input);
int32_t Lw_Decomp_Read(uint8_t* destination, int32_t offset, int32_t count, void* file);
int32_t Lw_Decomp_Write(const uint8_t* samples, int32_t component, int32_t row, int32_t column, int32_t count,
                        void* output);
