// What the marker sources share.
#pragma once

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_route.h"

#include "ui/wn_api.h"

#include <cstdint>

namespace fe_marker {

constexpr int32_t kNameField = 0;   // text field of MarkerWD
constexpr int32_t kTitle = 0;       // language label of MarkerWD
constexpr int32_t kBackupMarkers = 2;
constexpr int32_t kBackupSettings = 0;
constexpr KtxStatus kNotHandled = 0x04000012u;

inline bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}
KtxStatus closeIfShown(WD* window);

// The number of markers, 0 for a page the store refuses.
int32_t count();
// Backs up the markers, then the settings page.
KtxStatus backUpMarkersAndSettings();
// The marker's name (room for RTM_POINT_NAME_CHARS + 1).
KtxStatus nameOf(uint32_t handle, char* name);

} // namespace fe_marker
