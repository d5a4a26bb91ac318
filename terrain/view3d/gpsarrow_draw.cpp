// The outdoor editions' boat: the dart, red with a fix and grey without,
// shaded under an ambient light of 0.4.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/gpsarrow.h"

void BarcaDraw(int32_t fixValid)
{
    BarcaDrawDart(fixValid ? Tre_RgbToColor(255, 0, 0) : Tre_RgbToColor(210, 210, 210), 0.4f);
}
