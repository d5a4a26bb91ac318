// What the 3D scene asks of the front end (terrain/view3d/view3d_neighbours.h):
// the light-sector setting with which its signs choose the chart symbols,
// and the depth unit and safety depth of its depth contour map
// (the presentation and display modes are fe_record.cpp's).
#include "frontend/core/fe_settings.h"

#include "chart/chart_frontend.h"
#include "terrain/view3d/view3d_neighbours.h"

int32_t fe_GetLightSectorsFromConstDB() { return pc_GetInt(fe_GetFrontendDB()->settings, PC_LIGHT_SECTORS); }
int32_t fe_GetDepthUnitFromConstDB() { return pc_GetInt(fe_GetFrontendDB()->settings, PC_DEPTH_UNIT); }
int32_t fe_GetSafetyDepthFromConstDB() { return fe_GetFrontendDB()->settings[PC_SAFETY_CONTOUR]; }
