// The MAPDE_ interface: the one engine, its load count, and a forwarder per
// operation with its answer while no engine exists.
#include "road/render/MAPDE.h"

#include "road/mapreader/MapDataReader.h"
#include "road/render/CMapDisplayEngine.h"

// Made by the first MAPDE_Load and deleted by the last MAPDE_Unload. It is null outside that span,
// which is why each forwarder tests it before use.
CMapDisplayEngine* g_pMapDisplayEngine = nullptr;
// Loads not yet matched by an unload while the engine exists.
int32_t g_nMapDisplayEngineRefs = 0;

// Only the load that creates the engine uses the path; later ones just raise the count. A failed
// initialisation returns 0 with no engine made and the count unchanged, so it needs no matching
// unload.
int32_t MAPDE_Load(MYSTRING path)
{
    if (g_pMapDisplayEngine) {
        ++g_nMapDisplayEngineRefs;
        return 1;
    }
    if (MAPDATAREADER_Initialise(path) == 0) {
        return 0;
    }
    // Starts at -1 so that MAPDE_Unload, which gives back only use cases from 0 up, can tell when
    // none was registered.
    int32_t useCase = -1;
    MAPDATAREADER_RegisterUseCase(&useCase);
    // The settings come from the map data reader, so it has to be initialised before the engine
    // can be built.
    CIniFile* settings = MAPDATAREADER_GetMapHandle();
    g_pMapDisplayEngine = new CMapDisplayEngine(settings);
    // Set to 1 rather than raised: an unload without an engine still lowers the count, and a raise
    // from -1 would end at 0 with a live engine.
    g_nMapDisplayEngineRefs = 1;
    g_pMapDisplayEngine->SetUseCase(useCase);
    return 1;
}

// After two loads the first unload only lowers the count to 1 and answers 1; the second closes the
// map data and deletes the engine. Only that last one passes on the answer of
// MAPDATAREADER_UnInitialise.
int32_t MAPDE_Unload()
{
    --g_nMapDisplayEngineRefs;
    if (g_nMapDisplayEngineRefs > 0 || !g_pMapDisplayEngine) {
        return 1;
    }
    // The engine's use case goes back while the map data is open, with the
    // cells cached for it; then the map data closes: the engine's
    // destruction must not need it.
    if (g_pMapDisplayEngine->m_lUseCase >= 0) {
        MAPDATAREADER_UnRegisterUseCase(g_pMapDisplayEngine->m_lUseCase);
    }
    const int32_t result = MAPDATAREADER_UnInitialise();
    delete g_pMapDisplayEngine;
    // Back to null, so that the forwarders give their no-engine answers again and a later
    // MAPDE_Load builds a new engine.
    g_pMapDisplayEngine = nullptr;
    return result;
}

// The answer without an engine is 1, the same as for a finished picture, so a caller that repeats
// the call on 0 does not keep trying.
int32_t MAPDE_DrawMap(GrContext* gc, const tagMAPRECT* screen, tagMAPRECT* map, int32_t overlayMode,
                      int32_t showProgress, int32_t newPicture, int32_t cursorX, int32_t cursorY)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->DrawMap(gc, screen, map, overlayMode, showProgress, newPicture, cursorX, cursorY) : 1;
}

// Answers 0 without an engine, unlike the route calls below, which answer 1.
int32_t MAPDE_SetPolyLineForDynSeg(uint8_t routeId, DYNSEGPOLYLINE* polyline)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetPolyLineForDynSeg(routeId, polyline) : 0;
}

int32_t MAPDE_SetRouteFlags(GrContext* gc, uint8_t kind, POINT* position, uint8_t* routeId)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetRouteFlags(gc, kind, position, routeId) : 1;
}

int32_t MAPDE_HighlightRoute(GrContext* gc, uint8_t routeId, int32_t count, int32_t* ids)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->HighlightRoute(gc, routeId, count, ids) : 1;
}

int32_t MAPDE_RemoveRouteFlag(uint8_t routeId, uint8_t kind)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->RemoveRouteFlag(routeId, kind) : 1;
}

int32_t MAPDE_ClearRoute(uint8_t routeId)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->ClearRoute(routeId) : 1;
}

int32_t MAPDE_ClearAllRoutes()
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->ClearAllRoutes() : 1;
}

int32_t MAPDE_ShowSchJunInfo(std::vector<SCHJUNINFO>* junctions)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetSchJunInfo(junctions) : 1;
}

int32_t MAPDE_SetCallback(MAPDE_CALLBACK callback)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetCallback(callback) : 0;
}

// Without an engine the answer is 0 and *count keeps its value, so the caller has to look at the
// answer before using the count.
int32_t MAPDE_GetVisibleLayerCount(const MYSTRING& theme, uint8_t* count)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetVisibleLayerCount(MYSTRING(theme), count) : 0;
}

// A null theme counts as not visible; the test must come first because the name is copied from the
// pointer.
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

// With an engine present the position is read through the pointer, so it must not be null; without
// one it is not touched.
int32_t MAPDE_DrawRotationIndicator(GrContext* gc, const POINT* position)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->DrawRotationIndicator(gc, *position) : 1;
}

// Converts the two coordinates in place, so a caller that still needs the map position must keep a
// copy. The answer is 1 without an engine too, with x and y unchanged.
int32_t MAPDE_MapToScreen(int32_t* x, int32_t* y)
{
    if (CMapDisplayEngine* engine = g_pMapDisplayEngine) {
        engine->MapToScr(*x, *y);
    }
    return 1;
}

// The counterpart of MAPDE_MapToScreen, also in place and also answering 1 when there is no engine
// to convert; undoRotation goes to the engine as given.
int32_t MAPDE_ScreenToMap(int32_t* x, int32_t* y, bool undoRotation)
{
    if (CMapDisplayEngine* engine = g_pMapDisplayEngine) {
        engine->ScrToMap(*x, *y, undoRotation);
    }
    return 1;
}

// Without an engine the answer is 1 but *distance is not written, so the caller should give it a
// starting value.
int32_t MAPDE_GetDistance(POINT first, POINT second, int32_t* distance)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetDistance(first, second, distance) : 1;
}

// As with the distance, an answer of 1 without an engine leaves *settings unwritten.
int32_t MAPDE_GetViewSettings(VIEWSETTINGS* settings)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->GetViewSettings(settings) : 1;
}

// Takes the whole settings record to hand out its extents alone. Here a missing engine gives 0, so
// 1 means that *extents was written.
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

// Without an engine the list is empty, so callers must check its size before taking an element;
// the same holds for MAPDE_GetZoomScales.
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

// The answer tells only whether there was an engine to take the value.
int32_t MAPDE_SetSnapToNearest(uint8_t value)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    if (!engine) {
        return 0;
    }
    engine->SetSnapToNearest(value);
    return 1;
}

// *rect is written only when the answer is 1.
int32_t MAPDE_GetViewRect(tagMAPRECT* rect)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    if (!engine) {
        return 0;
    }
    engine->GetViewRect(rect);
    return 1;
}

// Without an engine a layer counts as enabled, while MAPDE_IsLayerCodeVisible answers 0 in that
// state. The engine's answer is cut to its low eight bits.
uint8_t MAPDE_IsLayerEnabled(const MYSTRING& theme, int32_t code)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? static_cast<uint8_t>(engine->IsLayerEnabled(MYSTRING(theme), code)) : 1;
}

int32_t MAPDE_SetVehicleHeading(int32_t heading)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetVehicleHeading(heading) : 1;
}

uint32_t MAPDE_SetVehiclePos(GrContext* gc, int32_t x, int32_t y)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetVehiclePos(gc, x, y) : 1;
}

int32_t MAPDE_MarkPosition(GrContext* gc, int32_t x, int32_t y)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->MarkPosition(gc, x, y) : 1;
}

// Any nonzero answer of the engine becomes true, and a missing engine gives true as well, so true
// does not prove that something was cleared.
bool MAPDE_ClearEntitiesOnTop(const MYSTRING& name, int32_t id)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->ClearEntitiesOnTop(MYSTRING(name), id) != 0 : true;
}

bool MAPDE_ShowEntitiesOnTop(const MYSTRING& name, std::vector<int32_t>* ids)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->ShowEntitiesOnTop(MYSTRING(name), ids) != 0 : true;
}

int32_t MAPDE_AddOverlayObjects(MYSTRING name, std::vector<int32_t>* ids, std::vector<uint8_t>* colours,
                                std::vector<uint8_t>* patterns)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->AddOverlayObjects(name, ids, colours, patterns) : 1;
}

int32_t MAPDE_RemoveOverlayObject(MYSTRING name, int32_t id)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->RemoveOverlayObject(name, id) : 1;
}

// Answers 0 without an engine, as the other two favourite calls do; the overlay calls above answer
// 1.
int32_t MAPDE_ShowFavouriteList(std::vector<FAVOURITE>* favourites)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->AddFavourites(favourites) : 0;
}

// The engine takes the favourite itself, not a pointer, so null is turned away here with 0.
int32_t MAPDE_RemoveFavourite(FAVOURITE* favourite)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine && favourite ? engine->RemoveFavourite(*favourite) : 0;
}

// Both favourites must be given; if either is null nothing is changed and the answer is 0.
int32_t MAPDE_EditFavourite(FAVOURITE* previous, FAVOURITE* replacement)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine && previous && replacement ? engine->EditFavourite(*previous, *replacement) : 0;
}

int32_t MAPDE_SwitchPresentation(CIniFile* settings)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SwitchPresentation(settings) : 1;
}

// The engine takes a number, so night becomes 1 and day 0.
int32_t MAPDE_ShowMapMode(bool night)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->SetNightView(night ? 1 : 0) : 1;
}

int32_t MAPDE_ShowTheme(MYSTRING theme, uint8_t value)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->ShowTheme(theme, value) : 1;
}

// Goes to the engine's ShowThemeNames, not to ShowTheme, so it is a switch apart from
// MAPDE_ShowTheme. Without an engine the answer is 1 and the setting is not kept for a later load.
int32_t MAPDE_ShowRoadNames(MYSTRING theme, uint8_t on)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    return engine ? engine->ShowThemeNames(theme, on) : 1;
}
