// Calls up: what the road program's build of the 3D view asks of the road
// program, which defines these (road/mapreader/View3DServices.cpp); the
// road build's tests link definitions of their own.
#pragma once

#include "terrain/view3d/navsign_record.h"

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
// Icon n of the road program's icon table (the picture's start row 0) as
// width x height pixels of two bytes, low first, into the capacity (in
// pixels); output bytes equal to the transparent value are left alone.
void icon_to_pixels(int32_t start, int32_t icon, uint32_t transparent, uint8_t* out, int32_t capacity,
                    int32_t* width, int32_t* height);
// A corner of the signs' square, Mercator metres.
struct NavSignPoint {
    int32_t x;
    int32_t y;
};
// The road program's object query: the signs of the objects inside the
// polygon (4 corners) into the table, at most the capacity; count out.
int32_t query_3d_sign_objects(const NavSignPoint* polygon, NavSignRecord* table, int32_t capacity,
                              int32_t* count);
