// JPEG 2000 tile textures in memory (CJp2Codec_LW), over the decoder kit:
// one input record, one output record and one decoder handle of the
// module's own, so one decode runs at a time.
#pragma once

#include "terrain/image/jp2_kit.h"
#include "terrain/image/lw_interface.h"

#include <cstdint>

// The stream (length, data) and the destination (the decoded image's
// width and height, components, pixels).
extern LwMemInput gJp2Input;
extern LwOutput gJp2Output;
// Open from Jp2_DecodeImage until Jp2_GetImage ends it.
extern JP2_Decomp_Handle gJp2Handle;

// Starts the decoder over the stream and gives its width and height; 1
// with the decoder left open, 0 with it ended.
int Jp2_DecodeImage(const uint8_t* data, int32_t length, int32_t* width, int32_t* height);
// Decodes the whole image reduced by the factor (a power of two) into the
// buffer, rows as long as the reduced width; samples beyond the capacity
// (bytes) are dropped. Always ends the decoder; 1 or 0.
int Jp2_GetImage(uint8_t* buffer, int32_t reduction, int32_t capacity);

void* Lura_Malloc(int32_t size, void* parameter);
int32_t Lura_Free(void* pointer, void* parameter);
// Reads within the stream; past its end the rest of the destination is
// zeroed and the bytes that remain are counted.
int32_t Lura_Decomp_Read(uint8_t* destination, int32_t offset, int32_t length, void* input);
// Stores one component's samples from (column, row) on; samples outside
// the output record are dropped. -3 with no record.
int32_t Lura_Decomp_Write(const uint8_t* samples, int32_t component, int32_t row, int32_t column, int32_t count,
                          void* output);
