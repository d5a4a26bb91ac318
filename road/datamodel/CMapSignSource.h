// The signs of the road map for the 3D view: the point-of-interest theme's
// objects of layers 58, 59 and 62 inside the view's ground square as symbol
// and label signs (FillSignsFromRoadMap, road/mapreader/NavSign.h). One
// instance, made by the first fill, remembers the area and its cells, the
// theme's layer codes and the scan position.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NavSign.h"

#include <cstdint>
#include <vector>

class CMapSignSource {
public:
    CMapSignSource();

    // Keeps an unchanged area (and theme) and its layer codes, else starts
    // afresh with it; either way lists the cells that cover it under the
    // current use case and scans from the start. 0 when the cells or the
    // layer codes cannot be listed.
    int32_t SetArea(int32_t minX, int32_t maxY, int32_t maxX, int32_t minY);
    // Writes signs from the scan position on into the array of capacity
    // *count: *count the signs written when the scan completed, *more 1 when
    // the array filled (1 then).
    int32_t FetchSigns(NAV_SIGN* signs, int32_t* count, int32_t* more);
    void Reset();

    MYSTRING themeName;
    int32_t useCase = -1;

private:
    int32_t area[4];   // min x, max y, max x, min y
    MYSTRING areaTheme;
    std::vector<int32_t> cells;
    std::vector<uint8_t> layerCodes;
    std::vector<MYSTRING> names;
    uint8_t themeKind;
    int32_t layerIndex;
    int32_t cellIndex;
    int32_t objectIndex;
    int32_t objectCount;
    int32_t objectIds[kMostCellObjects];
    const uint8_t* objectRecords[kMostCellObjects];
};
