// Test definitions of what the road build of the 3D view calls up into the
// road program: the texts and frame notices are recorded.
#include "terrain/view3d/tests/road_doubles_road.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <algorithm>
#include <cstring>

RoadDoubles gRoadDoubles;

int32_t log_3d_text(int32_t first, int32_t level, int32_t, const char* text)
{
    std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
    gRoadDoubles.texts.emplace_back(level, text);
    return first;
}

int32_t get_3d_pause_factor(int32_t first, float*) { return first; }

void frame_ready(int32_t value)
{
    if (value == 0) {
        std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
        ++gRoadDoubles.framesPosted;
    }
}

int32_t list_3d_datasets(char*[], int32_t* count, int32_t)
{
    *count = 0;
    return 0;
}

bool RoadDoubles::Logged(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& t : texts) {
        if (t.second == text) {
            return true;
        }
    }
    return false;
}

void text_to_pixels(const char* text, int32_t, uint16_t colour, uint16_t, uint16_t* out, int32_t capacity,
                    int32_t* width, int32_t* height)
{
    // A block of the colour, one 6-pixel cell a character, 10 rows.
    const int32_t w = std::min<int32_t>(static_cast<int32_t>(std::strlen(text)) * 6, capacity / 10);
    for (int32_t i = 0; i < w * 10; ++i) {
        out[i] = colour;
    }
    *width = w;
    *height = 10;
}
