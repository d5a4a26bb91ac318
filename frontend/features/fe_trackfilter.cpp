// The ski edition's track distance filter (alone in this file, so that
// another edition's filter takes its place at the link).
#include "frontend/features/fe_track.h"

const FeTrackFilter fe_TrackFilter = {1852, 1, {4, 8, 24, 80}, {70.0, 35.0, 17.0, 8.0}};
