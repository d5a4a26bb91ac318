// The boat's dart: four triangles, nose along +x, and what BarcaInit makes
// of it.
#include "terrain/view3d/gpsarrow.h"

const float arrowVertf[BARCA_VERTICES][3] = {
    {0, 3, 0},   {-50, 30, 60},  {95, 30, 0},  {95, 30, 0},  {-50, 30, -60}, {0, 3, 0},
    {0, 3, 0},   {-50, 30, -60}, {-20, 30, 0}, {-20, 30, 0}, {-50, 30, 60},  {0, 3, 0},
};
const int arrowIdx[BARCA_VERTICES] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
TreVertex arrowVert[BARCA_VERTICES];
float arrowNormf[BARCA_VERTICES][3];
int32_t arrowNorm[BARCA_VERTICES][3];
