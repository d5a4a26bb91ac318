// The outdoor editions' 3D display setup: mountain peaks, heights and huts,
// then the photo texture.
#include "frontend/info/fe_setup3d_edition.h"

#include "frontend/core/fe_settings.h"

namespace {

const size_t* const kWords[] = {&PC_3D_PEAKS, &PC_3D_HEIGHTS, &PC_3D_HUTS};
// "Mountain Peaks", "Heights", "Hut", "Photo".
const fe_display::Setup3DLayout kLayout{kWords, 3, {359, 360, 361, 534}, 76};

} // namespace

const fe_display::Setup3DLayout& fe_display::setup3DLayout() { return kLayout; }
