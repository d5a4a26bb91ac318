// The edition's track pages: the block of the track page with the points
// it is registered for, and the track-information page (none in an edition
// without one), defined per edition (fe_trackpages.cpp, replaced by an
// edition's own file at the link).
#pragma once

#include <cstdint>

struct FeTrackPages {
    void* track;
    int32_t points;
    void* info;
};

extern const FeTrackPages fe_TrackPages;
