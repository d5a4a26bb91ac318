// The range of a view as the front end names it: the small ranges snapped
// to their ladder steps, the others rounded to a whole number. In a source
// of its own: the chart-draw task calls it for every station it reads.
#include "frontend/core/fe_view.h"

#include <cmath>

double fe_RoundActualRange(double range)
{
    struct Row {
        double value;
        double tolerance;
    };
    static constexpr Row kRows[] = {{0.03125, 0.015625}, {0.0625, 0.03125}, {0.125, 0.0625},
                                    {0.25, 0.0625},      {0.5, 0.0625},     {1.0, 0.0625}};
    for (const Row& row : kRows) {
        if (std::fabs(range - row.value) <= row.tolerance) {
            return row.value;
        }
    }
    return std::floor(range + 0.5);
}
