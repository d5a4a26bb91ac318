// The marine label of the display setup's icon row: "Own Ship Icon".
#include "frontend/info/fe_displaysetup.h"

extern const int32_t fe_OwnShipIconText = 468;
