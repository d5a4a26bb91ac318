// The outdoor editions' contour map: from the front end's safety settings.
#include "terrain/view3d/i3d_hmap.h"
#include "terrain/view3d/view3d_neighbours.h"

void BuildContourHmap()
{
    BuildContourHmapFrom(fe_GetDepthUnitFromConstDB(), fe_GetSafetyDepthFromConstDB(), fe_GetDispModeFromConstDB());
}
