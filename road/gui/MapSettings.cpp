// The map setting of the automatic zoom, apart so that a test that sets
// the flag itself links without it.
#include "road/views/CMapView.h"

// On: the map view zooms to the speed at every few positions; the map
// controller's own tracking switch (m_bAutoZoom) still decides each time.
uint8_t g_bAutoZoom = 1;
