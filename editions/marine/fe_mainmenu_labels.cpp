// The marine main menu's labels: the short labels of items 0-7, then the
// long ones of the highlighted item.
#include "frontend/info/fe_mainmenu_internal.h"

int32_t fe_mainmenu::MainMenuItemStrs[16] = {
    610, 73, 129, 161, 127, 614, 608, 609,  // "Mrk" "Info" "Setup" "L/L" "Port" "Near" "Rte" "Trk"
    613, 73, 129, 597, 127, 596, 619, 618,  // "Marker" "Info" "Setup" "Lat/Long" "Port" "Nearest" "Route" "Track"
};
