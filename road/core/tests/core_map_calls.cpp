// The map data's version and projection as the road core's tests, benchmark
// and fuzz targets set them, in place of the map data reader's.
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"

uint8_t core_TestMapDataVersion = 4;

uint8_t MAPDATAREADER_GetMapDataVersion() { return core_TestMapDataVersion; }

int32_t MapProjectionFlag = 0;
