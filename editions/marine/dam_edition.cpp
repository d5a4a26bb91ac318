// The marine overlay icons: ports and search results with their corner at
// their own pixel, popup entries at the icon plus 12, found within 11
// pixels; no outdoor marks (resorts, parks, huts).
#include "chart/dam_edition.h"

extern const DamEditionIcons dam_EditionIcons = {
    .iconShift = 0,
    .popupCentre = 12,
    .popupReach = 11,
    .markKinds = 0,
    .marks = {},
};
