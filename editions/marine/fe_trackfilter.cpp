// The marine edition's track distance filter, for a boat: scale 9260 and a
// minimum step of 5 m, points 20, 70, 930 and 9260 m apart kept unless the
// course turns by at most 180, 40, 10 and 3 degrees.
#include "frontend/features/fe_track.h"

const FeTrackFilter fe_TrackFilter = {9260, 5, {20, 70, 930, 9260}, {180.0, 40.0, 10.0, 3.0}};
