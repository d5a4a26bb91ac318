// The outdoor editions' overlay icons: ports and search results drawn 10
// pixels up and left of their point, popup entries at the icon plus 10,
// found within 9 pixels; resorts, parks and huts as coloured marks. The
// marine edition links its own.
#include "chart/dam_edition.h"

#include "chart/dam_icons.h"

extern const DamEditionIcons dam_EditionIcons = {
    .iconShift = -10,
    .popupCentre = 10,
    .popupReach = 9,
    .markKinds = 3,
    .marks = {{DAM_SEARCH_KIND_A, 2, 11}, {DAM_SEARCH_KIND_B, 9, 1}, {DAM_SEARCH_KIND_C, 12, 4}},
};
