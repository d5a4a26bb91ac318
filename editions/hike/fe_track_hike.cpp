// The hiking edition's track: points kept closer together, and a finer
// distance axis and elevation rounding in the track graph.
#include "frontend/features/fe_track.h"

const FeTrackFilter fe_TrackFilter = {1852, 1, {2, 6, 16, 40}, {70.0, 35.0, 17.0, 8.0}};
const FeTrackGraphAxis fe_TrackGraphAxis = {5, 35, 0.2, 106, 25.0, 75.0};
