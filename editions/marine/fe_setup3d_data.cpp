// The marine 3D display setup: names and navigation aids (the 3D display
// statuses 0 and 1), then the photo texture.
#include "frontend/info/fe_setup3d_edition.h"

#include "frontend/core/fe_settings.h"

namespace {

const size_t* const kWords[] = {&PC_3D_DISPLAY_STATUS0, &PC_3D_DISPLAY_STATUS1};
// "Names", "Navaids", "Photo".
const fe_display::Setup3DLayout kLayout{kWords, 2, {117, 466, 534}, 56};

} // namespace

const fe_display::Setup3DLayout& fe_display::setup3DLayout() { return kLayout; }
