// The kit's callbacks: allocation, reads over the file image or the file,
// and sample writes into the output descriptor.
#include "terrain/image/lw_interface.h"

#include <algorithm>
#include <cstring>

// Serves the decoder kit with memory, input bytes and a place for its samples. The two read
// callbacks share one signature and return the number of bytes they got, from a memory image or
// from a FILE. The write callback spreads one component's run of samples into interleaved pixels.
void* Lw_Malloc(int32_t size, void*) { return size > 0 ? itlMalloc(static_cast<size_t>(size)) : nullptr; }

int32_t Lw_Free(void* pointer, void*)
{
    itlFree(pointer);
    return 0;
}

int32_t Lw_Decomp_MemRead(uint8_t* destination, int32_t offset, int32_t count, void* input)
{
    const LwMemInput* in = static_cast<const LwMemInput*>(input);
    if (in == nullptr || in->data == nullptr || offset < 0 || count <= 0) {
        return 0;
    }
    if (int64_t{offset} + count <= in->length) {
        std::memcpy(destination, in->data + offset, static_cast<size_t>(count));
        return count;
    }
    if (offset >= in->length) {
        return 0;
    }
    // A read across the end is padded with zeros but returns only the real bytes: offset 90, count
    // 20 and length 100 give 10 bytes, then 10 zeros. The fill comes first so that it cannot wipe
    // the copied data.
    std::memset(destination, 0, static_cast<size_t>(count));
    std::memcpy(destination, in->data + offset, static_cast<size_t>(in->length - offset));
    return in->length - offset;
}

int32_t Lw_Decomp_Read(uint8_t* destination, int32_t offset, int32_t count, void* file)
{
    FILE* f = static_cast<FILE*>(file);
    // Seeks on each call, so the kit may ask for offsets in whatever order it likes.
    if (f == nullptr || offset < 0 || count <= 0 || std::fseek(f, offset, SEEK_SET) != 0) {
        return 0;
    }
    return static_cast<int32_t>(std::fread(destination, 1, static_cast<size_t>(count), f));
}

int32_t Lw_Decomp_Write(const uint8_t* samples, int32_t component, int32_t row, int32_t column, int32_t count,
                        void* output)
{
    const LwOutput* out = static_cast<const LwOutput*>(output);
    if (out == nullptr || out->pixels == nullptr) {
        return -3;
    }
    // Samples outside the output (a component or position it does not have)
    // are not written.
    if (component < 0 || component >= out->bytesPerPixel || row < 0 || row >= out->height || column < 0 ||
        column >= out->width) {
        return 0;
    }
    // A run past the right edge is cut there: column 90 with 20 samples in a width of 100 stores
    // 10.
    const int32_t n = std::min(count, out->width - column);
    // Row 2, column 5, component 1 at width 100 and 3 bytes per pixel starts at (200 + 5) x 3 + 1
    // = 616.
    uint8_t* to = out->pixels + (static_cast<size_t>(row) * static_cast<size_t>(out->width) + static_cast<size_t>(column)) *
                                    static_cast<size_t>(out->bytesPerPixel) +
                  component;
    for (int32_t i = 0; i < n; ++i, to += out->bytesPerPixel) {
        to[0] = samples[i];
    }
    return 0;
}
