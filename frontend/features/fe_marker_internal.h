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
// Goto from the current markers list up to the marker's position: the
// searches restarted, the highlighted (or stored) marker chosen and made
// the newest recently visited one, its position read; *marker is
// RTM_NO_HANDLE when the row holds none.
KtxStatus visitCurrentListMarker(FrontEndDBase* db, uint32_t* marker, NvMeterPos* at);
// After the goto: the route-edit graphic state 1 unless it is 2, and the
// markers and the settings backed up.
KtxStatus afterMarkerGoto(FrontEndDBase* db);
// The marker's name (room for RTM_POINT_NAME_CHARS + 1).
KtxStatus nameOf(uint32_t handle, char* name);

} // namespace fe_marker
