// The outdoor editions' window layout: satellites, trip and 3D windows.
#include "frontend/info/fe_setupwindows_edition.h"

#include "frontend/core/fe_settings.h"

#include <iterator>

namespace {

const fe_setup::WindowLayoutRow kRows[] = {{&PC_SATELLITE_WINDOW, 0}, {&PC_TRIP_WINDOW, 4}, {&PC_3D_WINDOW, 5}};
const fe_setup::WindowLayout kLayout{kRows, static_cast<int32_t>(std::size(kRows))};

} // namespace

const fe_setup::WindowLayout& fe_setup::windowLayout() { return kLayout; }
