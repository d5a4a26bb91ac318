// Calls up: what the road program's build of the 3D view asks of the road
// program, which defines these (road/mapreader/View3DServices.cpp); the
// road build's tests link definitions of their own.
#pragma once

#include <cstdint>

// The log entry of the view's texts (0, level, 0, text): its first argument.
int32_t log_3d_text(int32_t first, int32_t level, int32_t third, const char* text);
// The factor of the Foreground pause (0, address): its first argument.
int32_t get_3d_pause_factor(int32_t first, float* factor);
// Value 0: posts the application message 423 to the GUI thread.
void frame_ready(int32_t value);
// The text printed in the font, in the colour over the second colour, as
// width x height pixels (at most 240 x 20) narrowed to the capacity.
void text_to_pixels(const char* text, int32_t font, uint16_t colour, uint16_t second, uint16_t* out,
                    int32_t capacity, int32_t* width, int32_t* height);
// The names of the card's datasets, at most 25.
int32_t list_3d_datasets(char* names[], int32_t* count, int32_t maxLength);
