// The outdoor editions' label of the display setup's icon row: "GPS Icon".
#include "frontend/info/fe_displaysetup.h"

extern const int32_t fe_OwnShipIconText = 749;
