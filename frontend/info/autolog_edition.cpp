// The ski edition's activity log (alone in this file, so that another
// edition's takes its place at the link): runs and lifts on the road and
// conveyor layers, matched from 1.4 kn within 120 m.
#include "frontend/info/autolog_internal.h"

const AutoLogEdition gAutoLogEdition = {
    300, 30, 120, 60, -2, 1.4, 120, {0.7, 1.4, 3.0, 5.6}, {5, 9, 0}, {AL_ROAD_LAYER, AL_CONVEYOR_LAYER}, 2, AL_LIFT,
};
