// What the 3D view asks of the road program: icons and texts as RGB565
// pixel blocks for its signs, the signs of the road map, the frame-ready
// message, the image toolkit mutex, the card's datasets, and answers to the
// requests only the outdoor program serves.
#pragma once

#include "road/mapreader/NavSign.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <cstdint>

// The entries that stand for the outdoor program's front end, window toolkit
// and console output: they answer their first argument and do nothing.
int32_t log_3d_text(int32_t first, int32_t level, int32_t third, const char* text);
int32_t get_3d_pause_factor(int32_t first, float* factor);

constexpr int32_t ICON_SIDE = 16;
constexpr int32_t ICON_BYTES = 128;
constexpr int32_t TEXT_AREA_WIDTH = 240;
constexpr int32_t TEXT_AREA_HEIGHT = 20;

// Icon n of the icon table as 16 x 16 pixels, top row first, each pixel two
// bytes (low first); an output byte equal to the transparent value is
// skipped. A capacity below 256 pixels gives width capacity / 16 and draws
// nothing; a start row other than 0 or an icon the table lacks does nothing.
void icon_to_pixels(int32_t start, int32_t icon, uint32_t transparent, uint8_t* out, int32_t capacity,
                    int32_t* width, int32_t* height);
int32_t icon_pixel_count(int32_t first, int32_t second);
// The text printed in the font, in the colour over the second colour, as
// width x height pixels (width the characters' cells, at most 240, height
// the font's, at most 20), narrowed to the capacity.
void text_to_pixels(const char* text, int32_t font, uint16_t colour, uint16_t second, uint16_t* out,
                    int32_t capacity, int32_t* width, int32_t* height);
int32_t text_pixel_count(const char* text, int32_t font);
int32_t fill_signs(const VERTEX_LIST* area, NAV_SIGN* signs, int32_t* count, int32_t* more);
// The 3D view's object query: the road map's signs inside the polygon (4
// corners, Mercator metres) into the table, at most the capacity; the
// count of signs written (0 when the query fails); the fill's result.
int32_t query_3d_sign_objects(const NavSignPoint* polygon, NavSignRecord* table, int32_t capacity,
                              int32_t* count);
// Value 0: posts the 3D view's refresh (type 4, code 423).
void frame_ready(int32_t value);
int16_t* get_safety_contours(int16_t contours[5]);
void image_lock();
void image_unlock();

// The names (without extension) of the card's ".dds" files into the
// buffers, at most 25 and at most the maximum length each; the count.
constexpr int32_t LIST_3D_DATASETS = 25;
int32_t list_3d_datasets(char* names[], int32_t* count, int32_t maxLength);
