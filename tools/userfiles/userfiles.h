// Writers of the user files .rut, .mrk and .trk (and the backup items they
// copy), laid out from the meta-record tables: little-endian words, names of
// 8 bytes without terminator, 'N' bytes for dates not set. Damaged forms for
// the error tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using UfBytes = std::vector<uint8_t>;

constexpr uint32_t UF_NOT_SET = 0x004E4E4Eu;

// A route point or marker: date word year | month << 8 | day << 16, time
// word seconds | minutes << 8 | hours << 16.
struct UfPoint {
    int32_t x = 0;
    int32_t y = 0;
    uint16_t properties = 0;
    uint8_t symbol = 0;
    uint32_t date = UF_NOT_SET;
    uint32_t time = UF_NOT_SET;
    std::string name;
    int32_t water1 = -1;     // markers
    int16_t water2 = 30000;  // markers: none
};

struct UfLine {
    std::string name;
    uint16_t properties = 0;
    std::vector<UfPoint> points;
    std::optional<int32_t> statedCount;  // the header's count, else the number of points
};

struct UfTrackPoint {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t info = 0xFFFF;  // the point's word of the track information page
};

struct UfSegment {
    std::vector<UfTrackPoint> points;  // the first is the pen-down
    uint16_t properties = 0;
    uint32_t start = 0;         // seconds since 1970 of the first segment, 0 none
    std::optional<int32_t> statedCount;  // else the number of points
};

struct UfTrack {
    uint8_t type = 5;
    std::string name;
    std::vector<UfSegment> segments;
    std::optional<int32_t> statedSegments;  // else the number of segments
    std::optional<int32_t> statedTotal;     // else the sum of the points
};

UfBytes userfiles_Route(const UfLine& route);
UfBytes userfiles_Markers(const UfLine& markers);
UfBytes userfiles_Track(const UfTrack& track);

// Sample content: a route of n points, a marker group of n, a track of n
// points in one segment (with its page-11 words), all inside the bounds.
UfLine userfiles_SampleLine(int points);
UfTrack userfiles_SampleTrack(int points);

// Tracks whose points lie off the point store's 5 m grid, as files written
// elsewhere hold them: diagonal steps, steps of 1-4 m, a long straight over
// the whole track page, legs across the 180th meridian both ways, steps up
// and down within 8 m of the northern and southern bound; their segments
// with properties of their own or none.
struct UfNamedTrack {
    std::string name;
    UfTrack track;
};
std::vector<UfNamedTrack> userfiles_OffGridTracks();

// A named damaged file: its extension says the kind.
struct UfDamaged {
    std::string name;
    UfBytes bytes;
};
// Truncated files, counts too large (22 route points, 100 markers, 3999
// track points, two segments, 2501 segments), positions beyond the bounds
// (y = 15433199 or x = 20038301 in a route point, a segment and a track
// point), a bad record type, a date out of range, a route of one point.
std::vector<UfDamaged> userfiles_Damaged();
