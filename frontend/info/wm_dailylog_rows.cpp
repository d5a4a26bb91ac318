// The ski edition's daily-log rows (alone in this file, so that another
// edition's rows take their place at the link): the runs from the hardest,
// off the network with other paths, the total, and the lifts.
#include "frontend/info/autolog.h"
#include "frontend/info/wm_dailylog.h"

namespace {

constexpr uint32_t row(int32_t trailClass) { return 1u << trailClass; }

} // namespace

const uint32_t wm_DailyLogRowClasses[wm_dailylog::kRows] = {
    row(AL_BLACK), row(AL_RED), row(AL_BLUE), row(AL_GREEN), row(AL_NO_MM) | row(AL_ROAD),
    row(AL_GREEN) | row(AL_BLUE) | row(AL_RED) | row(AL_BLACK) | row(AL_NO_MM) | row(AL_ROAD), row(AL_LIFT)};
