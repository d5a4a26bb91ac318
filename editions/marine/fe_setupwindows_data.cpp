// The marine window layout: satellites, position ("General Info"), general
// information ("Tide Info"), runway, trip and 3D windows, pictures 0-5.
#include "frontend/info/fe_setupwindows_edition.h"

#include "frontend/core/fe_settings.h"

#include <iterator>

namespace {

const fe_setup::WindowLayoutRow kRows[] = {{&PC_SATELLITE_WINDOW, 0}, {&PC_POSITION_WINDOW, 1},
                                           {&PC_GENERAL_INFO_WINDOW, 2}, {&PC_RUNWAY_WINDOW, 3},
                                           {&PC_TRIP_WINDOW, 4},         {&PC_3D_WINDOW, 5}};
const fe_setup::WindowLayout kLayout{kRows, static_cast<int32_t>(std::size(kRows))};

} // namespace

const fe_setup::WindowLayout& fe_setup::windowLayout() { return kLayout; }
