// The JPEG 2000 decoder kit: a handle started over a read callback, image
// properties asked and set by number, and regions (or the whole image)
// decoded at a reduction factor into 8-bit samples handed row by row to a
// write callback. Built over OpenJPEG; JP2 files and bare code streams are
// read.
#pragma once

#include <cstdint>

using JP2_Error = int32_t;
using JP2_Decomp_Handle = struct JP2_Decoder*;
using JP2_Property_Value = uintptr_t;

// The kit's own buffers come from the allocator callbacks.
using JP2_Callback_Malloc = void* (*)(int32_t size, void* parameter);
using JP2_Callback_Free = int32_t (*)(void* pointer, void* parameter);
// Reads count bytes at offset of the file into destination; the number read
// (fewer, or 0, past the end).
using JP2_Callback_Read = int32_t (*)(uint8_t* destination, int32_t offset, int32_t count, void* parameter);
// Takes count samples of one component for the pixels at (row, column) on,
// relative to the decoded region; 0 to go on.
using JP2_Callback_Write = int32_t (*)(const uint8_t* samples, int32_t component, int32_t row, int32_t column,
                                       int32_t count, void* parameter);

constexpr JP2_Error JP2_ERROR_NONE = 0;
constexpr JP2_Error JP2_ERROR_ARGUMENT = -1;
constexpr JP2_Error JP2_ERROR_MEMORY = -2;
constexpr JP2_Error JP2_ERROR_FORMAT = -3;
constexpr JP2_Error JP2_ERROR_DECODE = -4;
constexpr JP2_Error JP2_ERROR_PROPERTY = -5;
constexpr JP2_Error JP2_ERROR_WRITE = -6;

// Property ids.
constexpr int32_t JP2_PROP_WIDTH = 1;
constexpr int32_t JP2_PROP_HEIGHT = 2;
constexpr int32_t JP2_PROP_COMPONENTS = 3;
constexpr int32_t JP2_PROP_BITS_PER_SAMPLE = 4;
constexpr int32_t JP2_PROP_SIGNED = 5;
constexpr int32_t JP2_PROP_TILE_WIDTH = 6;
constexpr int32_t JP2_PROP_TILE_HEIGHT = 7;
constexpr int32_t JP2_PROP_TILED = 8;
constexpr int32_t JP2_PROP_COLOUR_SPACE = 20;
constexpr int32_t JP2_PROP_REDUCTION_FACTOR = 23;  // a power of two
constexpr int32_t JP2_PROP_WRITE_CALLBACK = 50;
constexpr int32_t JP2_PROP_WRITE_PARAMETER = 51;

// Colour-space codes: sRGB (or unspecified) with 3 components, grey (or
// unspecified) with 1; anything else, subsampled components among them, is
// "other".
constexpr int32_t JP2_COLOUR_OTHER = 0;
constexpr int32_t JP2_COLOUR_GREY = 10;
constexpr int32_t JP2_COLOUR_SRGB = 20;

// Largest area a region decodes at the code stream's reduction, in samples
// of all components (OpenJPEG holds each in 32 bits).
constexpr int64_t JP2_MAX_DECODE_SAMPLES = int64_t{1} << 24;

// Largest tile (the image when untiled) the kit takes: OpenJPEG lays out
// every code block of a tile it decodes.
constexpr int64_t JP2_MAX_TILE_PIXELS = int64_t{1} << 28;

// Reads the file's header; 0 with the handle set, else a failure (the handle
// may then be set and must be ended).
JP2_Error JP2_Decompress_Start(JP2_Decomp_Handle* handle, JP2_Callback_Malloc allocate, void* allocateParameter,
                               JP2_Callback_Free release, void* releaseParameter, JP2_Callback_Read read,
                               void* readParameter);
JP2_Error JP2_Decompress_GetProp(JP2_Decomp_Handle handle, int32_t id, JP2_Property_Value* value, int32_t,
                                 int32_t);
JP2_Error JP2_Decompress_SetProp(JP2_Decomp_Handle handle, int32_t id, JP2_Property_Value value);
// Decodes [left, right) x [top, bottom) in pixels of the image reduced by
// the factor and hands the samples to the write callback; refused before
// decoding when the area passes JP2_MAX_DECODE_SAMPLES.
JP2_Error JP2_Decompress_Region(JP2_Decomp_Handle handle, int32_t left, int32_t right, int32_t top, int32_t bottom);
// Decodes the whole image reduced by the factor, as one region.
JP2_Error JP2_Decompress_Image(JP2_Decomp_Handle handle);
JP2_Error JP2_Decompress_End(JP2_Decomp_Handle handle);
