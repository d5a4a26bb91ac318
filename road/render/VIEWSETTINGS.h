// The map display engine's view settings and view state, copied out as one
// record (MAPDE_GetViewSettings). A default-constructed record holds the
// values of an engine built without settings.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

struct VIEWSETTINGS {
    // [View Settings] "MapExtents": x min, y max, x max, y min, map units;
    // the zoom-level table is built from them.
    tagMAPRECT m_rcExtents{-1, -1, -1, -1};
    // Whole degrees used by the conversions, copied from the rotation angle
    // by every map draw.
    int32_t m_nRotation = 0;
    int32_t m_nVehicleHeading = 0;
    // 1: the settings readers take the night variants of colour keys.
    int32_t m_nNight = 0;
    // RGB565 colours: "BackGroundColor" and "VehicleColor".
    int32_t m_nBackGroundColor = 3;
    // "ThicknessScales": the scales between the four thickness bands.
    int32_t m_lThicknessScales[3] = {50000, 15000, 5000};
    int32_t m_nVehicleColor = 2;
    // "MaxDisplayScale": the smallest scale value a view may reach.
    int32_t m_nMaxDisplayScale = 3000;
    // "FavouriteDisplayScale": favourites are drawn below it.
    int32_t m_nFavouriteDisplayScale = 25000;
    int32_t m_nPixelsPerInch = 113;
    // Between the map widths of neighbouring zoom levels; 0.5 once the view
    // settings are read.
    float m_fZoomFactor = 0.0f;
};

static_assert(sizeof(VIEWSETTINGS) == 64);
