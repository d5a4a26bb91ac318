// Test definitions of what the road build of the 3D view calls up into the
// road program: the texts and frame notices are recorded.
#include "terrain/view3d/tests/road_doubles_road.h"
#include "terrain/view3d/view3d_road_neighbours.h"

#include <algorithm>
#include <cstring>

// Holds what the calls below record and what tests want them to answer. Texts and the frame count
// are guarded by its mutex; datasets, signs and the last query's details are not, so a test should
// set and read those while no other thread is making these calls.
RoadDoubles gRoadDoubles;

int32_t log_3d_text(int32_t first, int32_t level, int32_t, const char* text)
{
    std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
    gRoadDoubles.texts.emplace_back(level, text);
    return first;
}

// The float is left unwritten, so the caller keeps whatever it had there.
int32_t get_3d_pause_factor(int32_t first, float*) { return first; }

void frame_ready(int32_t value)
{
    if (value == 0) {
        std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
        ++gRoadDoubles.framesPosted;
    }
}

int32_t list_3d_datasets(char* names[], int32_t* count, int32_t maxLength)
{
    // As the road program's: at most 25, longer names skipped.
    *count = 0;
    for (const std::string& name : gRoadDoubles.datasets) {
        if (*count == 25) {
            break;
        }
        // A name of exactly maxLength characters is accepted, so each buffer needs room for one
        // more byte, the terminator. A skipped name takes no slot.
        if (static_cast<int32_t>(name.size()) > maxLength) {
            continue;
        }
        std::memcpy(names[*count], name.c_str(), name.size() + 1);
        ++*count;
    }
    return 0;
}

bool RoadDoubles::Logged(const std::string& text)
{
    // The mutex is not recursive, so the caller must not already hold it.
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

int32_t query_3d_sign_objects(const NavSignPoint* polygon, NavSignRecord* table, int32_t capacity, int32_t* count)
{
    RoadDoubles& d = gRoadDoubles;
    ++d.queries;
    std::copy(polygon, polygon + 4, d.polygon.begin());
    d.capacity = capacity;
    // A negative capacity is raised to 0 before the cast, which would otherwise turn it into a
    // huge count.
    const auto n = std::min<size_t>(d.signs.size(), static_cast<size_t>(std::max(capacity, 0)));
    std::copy_n(d.signs.begin(), n, table);
    *count = static_cast<int32_t>(n);
    return 1;
}

void icon_to_pixels(int32_t start, int32_t icon, uint32_t transparent, uint8_t* out, int32_t capacity,
                    int32_t* width, int32_t* height)
{
    if (start != 0) {
        return;
    }
    *width = 16;
    *height = 16;
    // Capacity counts 16-bit pixels: 16 x 16 is 256, hence 512 bytes written. On refusal the size
    // is already reported but the buffer is untouched.
    if (capacity < 256 || icon < 0 || icon >= ROAD_DOUBLE_ICONS) {
        return;
    }
    const uint16_t colour = RoadIconColour(icon);
    const uint8_t bytes[2] = {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>(colour >> 8)};
    for (int32_t i = 0; i < 512; ++i) {
        // The test is made on single bytes, low byte first. With transparent 0, a colour of 0xF800
        // writes only its high byte and leaves the low one as the buffer had it.
        if (bytes[i % 2] != transparent) {
            out[i] = bytes[i % 2];
        }
    }
}
