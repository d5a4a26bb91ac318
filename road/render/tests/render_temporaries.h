// The engine's drawing of what lies over the themes (routes, the navigator
// route, the schematic junction, favourites, overlays and entities)
// wrapped: each call is appended to a trace and handed to a
// hook the test may set (to look at the picture at that moment, or to
// clear the drawing flag). The refresh of a refresh theme is
// traced from its last event (the map window's calls, render_calls.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct GrContext;

// "refresh", "routes", "schematic", "favourites", "overlays", "entities",
// "navigator route".
std::vector<std::string>& render_Trace();
std::function<void(const std::string& call, GrContext* gc)>& render_TraceHook();
// Appends the call to the trace and hands it to the hook.
void render_Traced(const std::string& call, GrContext* gc);
