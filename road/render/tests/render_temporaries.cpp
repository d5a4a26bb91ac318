/*
 * Records the order of the engine's drawing steps and lets a test step in between them. Each
 * wrapped member passes its name to render_Traced, which appends it to the shared trace and calls
 * the hook, and only then does the real member draw. A hook therefore sees the picture as it was
 * before that step. Trace and hook last as long as the process, and nothing here resets them
 * between tests.
 */
#include "road/render/tests/render_temporaries.h"

#include "road/render/CMapDisplayEngine.h"

std::vector<std::string>& render_Trace()
{
    static std::vector<std::string> trace;
    return trace;
}

std::function<void(const std::string&, GrContext*)>& render_TraceHook()
{
    static std::function<void(const std::string&, GrContext*)> hook;
    return hook;
}

void render_Traced(const std::string& call, GrContext* gc)
{
    // Appended first, so a hook that reads the trace finds its own call as the last entry.
    render_Trace().push_back(call);
    // An empty std::function throws when called, hence the test before it.
    if (render_TraceHook()) {
        render_TraceHook()(call, gc);
    }
}

// The library's route, navigator route, schematic junction, favourite,
// overlay and entity drawing, traced through the linker's wrap of the
// members.
extern "C" {
// The linker's wrap option sends references to a symbol to its __wrap_ name and resolves __real_
// to the original. These names must match the mangled member exactly, so a changed parameter list
// needs new names here; extern "C" keeps them from being mangled a second time. The object comes
// as an explicit first argument, where the member expects its this pointer.
void __real__ZN17CMapDisplayEngine14DrawSchJunInfoEP9GrContext(CMapDisplayEngine* engine, GrContext* gc);
void __wrap__ZN17CMapDisplayEngine14DrawSchJunInfoEP9GrContext(CMapDisplayEngine* engine, GrContext* gc)
{
    render_Traced("schematic", gc);
    __real__ZN17CMapDisplayEngine14DrawSchJunInfoEP9GrContext(engine, gc);
}
void __real__ZN17CMapDisplayEngine10DrawRoutesEP9GrContext(CMapDisplayEngine* engine, GrContext* gc);
int32_t __real__ZN14CMapRouteLayer18DrawNavigatorRouteEP9GrContextP17CMapDisplayEnginei(CMapRouteLayer* route,
                                                                                      GrContext* gc,
                                                                                      CMapDisplayEngine* engine,
                                                                                      int32_t scale);
void __real__ZN17CMapDisplayEngine14DrawFavouritesEP9GrContextPSt6vectorI5POINTSaIS3_EES6_(
    CMapDisplayEngine* engine, GrContext* gc, std::vector<POINT>* starts, std::vector<POINT>* ends);
void __real__ZN17CMapDisplayEngine18DrawOverlayObjectsEP9GrContext(CMapDisplayEngine* engine, GrContext* gc);
void __real__ZN17CMapDisplayEngine17DrawEntitiesOnTopEP9GrContext(CMapDisplayEngine* engine, GrContext* gc);

void __wrap__ZN17CMapDisplayEngine14DrawFavouritesEP9GrContextPSt6vectorI5POINTSaIS3_EES6_(
    CMapDisplayEngine* engine, GrContext* gc, std::vector<POINT>* starts, std::vector<POINT>* ends)
{
    render_Traced("favourites", gc);
    __real__ZN17CMapDisplayEngine14DrawFavouritesEP9GrContextPSt6vectorI5POINTSaIS3_EES6_(engine, gc, starts, ends);
}
void __wrap__ZN17CMapDisplayEngine18DrawOverlayObjectsEP9GrContext(CMapDisplayEngine* engine, GrContext* gc)
{
    render_Traced("overlays", gc);
    __real__ZN17CMapDisplayEngine18DrawOverlayObjectsEP9GrContext(engine, gc);
}
void __wrap__ZN17CMapDisplayEngine17DrawEntitiesOnTopEP9GrContext(CMapDisplayEngine* engine, GrContext* gc)
{
    render_Traced("entities", gc);
    __real__ZN17CMapDisplayEngine17DrawEntitiesOnTopEP9GrContext(engine, gc);
}
void __wrap__ZN17CMapDisplayEngine10DrawRoutesEP9GrContext(CMapDisplayEngine* engine, GrContext* gc)
{
    render_Traced("routes", gc);
    __real__ZN17CMapDisplayEngine10DrawRoutesEP9GrContext(engine, gc);
}
// Here the first argument is the route layer, not the engine, and the real member's result has to
// be handed back because callers of this one receive an int.
int32_t __wrap__ZN14CMapRouteLayer18DrawNavigatorRouteEP9GrContextP17CMapDisplayEnginei(CMapRouteLayer* route,
                                                                                      GrContext* gc,
                                                                                      CMapDisplayEngine* engine,
                                                                                      int32_t scale)
{
    render_Traced("navigator route", gc);
    return __real__ZN14CMapRouteLayer18DrawNavigatorRouteEP9GrContextP17CMapDisplayEnginei(route, gc, engine,
                                                                                         scale);
}
}
