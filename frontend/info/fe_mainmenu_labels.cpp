// The main menu's labels: the short labels of items 0-7, then the long ones
// of the highlighted item.
#include "frontend/info/fe_mainmenu_internal.h"

int32_t fe_mainmenu::MainMenuItemStrs[16] = {
    610, 73, 129, 346, 695, 614, 608, 609,  // "Mrk" "Info" "Setup" "Log" "Find" "Near" "Rte" "Trk"
    613, 73, 129, 346, 696, 596, 619, 618,  // "Marker" "Info" "Setup" "Log" "Find" "Nearest" "Route" "Track"
};
