// The ski edition's track-graph distance axis (alone in this file, so that
// another edition's axis takes its place at the link).
#include "frontend/features/fe_track.h"

const FeTrackGraphAxis fe_TrackGraphAxis = {6, 30, 1.0, 96, 50.0, 150.0};
