/*
 * Stands in for the range rounding: counts each call, runs the test's hook, returns the range
 * unchanged.
 */
#include "editions/tests/marine_neighbours.h"

#include "chart/chart_neighbours.h"

MarineNeighbours marineNeighbours;

double fe_RoundActualRange(double range)
{
    MarineNeighbours& n = marineNeighbours;
    ++n.visibilityAsks;
    if (n.onVisibility) {
        n.onVisibility(n.visibilityAsks);
    }
    return range;
}
