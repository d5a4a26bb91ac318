// The MAPDE_ interface: the one engine, its load count, and a forwarder per
// operation with its answer while no engine exists.
#include "road/render/MAPDE.h"

#include "road/mapreader/MapDataReader.h"
#include "road/render/CMapDisplayEngine.h"

CMapDisplayEngine* g_pMapDisplayEngine = nullptr;
int32_t g_nMapDisplayEngineRefs = 0;

int32_t MAPDE_Load(MYSTRING path)
{
    if (g_pMapDisplayEngine) {
        ++g_nMapDisplayEngineRefs;
        return 1;
    }
    if (MAPDATAREADER_Initialise(path) == 0) {
        return 0;
    }
    int32_t useCase = -1;
    MAPDATAREADER_RegisterUseCase(&useCase);
    CIniFile* settings = MAPDATAREADER_GetMapHandle();
    g_pMapDisplayEngine = new CMapDisplayEngine(settings);
    g_nMapDisplayEngineRefs = 1;
    g_pMapDisplayEngine->SetUseCase(useCase);
    return 1;
}

int32_t MAPDE_Unload()
{
    --g_nMapDisplayEngineRefs;
    if (g_nMapDisplayEngineRefs > 0 || !g_pMapDisplayEngine) {
        return 1;
    }
    // The map data closes first: the engine's destruction must not need it.
    const int32_t result = MAPDATAREADER_UnInitialise();
    delete g_pMapDisplayEngine;
    g_pMapDisplayEngine = nullptr;
    return result;
}

int32_t MAPDE_DrawMap(GrContext* gc, const tagMAPRECT* screen, tagMAPRECT* map, int32_t overlayMode,
                      int32_t showProgress, int32_t newPicture, int32_t cursorX, int32_t cursorY)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->DrawMap(gc, screen, map, overlayMode, showProgress, newPicture, cursorX, cursorY) : 1;
}

int32_t MAPDE_SetPolyLineForDynSeg(uint8_t routeId, DYNSEGPOLYLINE* polyline)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetPolyLineForDynSeg(routeId, polyline) : 0;
}

int32_t MAPDE_SetCallback(MAPDE_CALLBACK callback)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetCallback(callback) : 0;
}

int32_t MAPDE_GetVisibleLayerCount(const MYSTRING& theme, uint8_t* count)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetVisibleLayerCount(MYSTRING(theme), count) : 0;
}

uint8_t MAPDE_IsLayerCodeVisible(int32_t position, const MYSTRING* theme)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine && theme ? engine->IsLayerCodeVisible(position, MYSTRING(*theme)) : 0;
}

int32_t MAPDE_SetThemeSymbols(MYSTRING theme, const std::vector<int32_t>* symbols)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetThemeSymbols(theme, symbols) : 0;
}

int32_t MAPDE_SetRotationAngle(int32_t angle)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetRotationAngle(angle) : 1;
}

int32_t MAPDE_DrawRotationIndicator(GrContext* gc, const POINT* position)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->DrawRotationIndicator(gc, *position) : 1;
}

int32_t MAPDE_MapToScreen(int32_t* x, int32_t* y)
{
    if (CMapDisplayEngine* engine = g_pMapDisplayEngine) {
        engine->MapToScr(*x, *y);
    }
    return 1;
}

int32_t MAPDE_ScreenToMap(int32_t* x, int32_t* y, bool undoRotation)
{
    if (CMapDisplayEngine* engine = g_pMapDisplayEngine) {
        engine->ScrToMap(*x, *y, undoRotation);
    }
    return 1;
}

int32_t MAPDE_GetDistance(POINT first, POINT second, int32_t* distance)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetDistance(first, second, distance) : 1;
}

int32_t MAPDE_GetViewSettings(VIEWSETTINGS* settings)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetViewSettings(settings) : 1;
}

int32_t MAPDE_GetMapExtents(tagMAPRECT* extents)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    if (!engine) {
        return 0;
    }
    VIEWSETTINGS settings;
    engine->GetViewSettings(&settings);
    *extents = settings.m_rcExtents;
    return 1;
}

int32_t MAPDE_GetScale(int32_t* scale)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetScale(scale) : 0;
}

int32_t MAPDE_GetScaleFactor(int32_t* factor)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetScaleFactor(factor) : 0;
}

std::vector<int32_t> MAPDE_GetZoomScaleFactors()
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetZoomScaleFactors() : std::vector<int32_t>();
}

std::vector<int32_t> MAPDE_GetZoomScales()
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetZoomScales() : std::vector<int32_t>();
}

int32_t MAPDE_SetSnapToNearest(uint8_t value)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    if (!engine) {
        return 0;
    }
    engine->SetSnapToNearest(value);
    return 1;
}

int32_t MAPDE_GetViewRect(tagMAPRECT* rect)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    if (!engine) {
        return 0;
    }
    engine->GetViewRect(rect);
    return 1;
}

uint8_t MAPDE_IsLayerEnabled(const MYSTRING& theme, int32_t code)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? static_cast<uint8_t>(engine->IsLayerEnabled(MYSTRING(theme), code)) : 1;
}
