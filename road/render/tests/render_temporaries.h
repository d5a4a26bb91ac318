// The engine's temporary drawing of what lies over the themes, as the tests
// define it in place of the library's: each call is appended to a trace
// and handed to a hook the test may set (to look at the picture at that
// moment, or to clear the drawing flag). The refresh still sends its three
// events.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct GrContext;

// "vehicle", "refresh", "routes", "schematic", "favourites", "overlays",
// "entities", "navigator route".
std::vector<std::string>& render_Trace();
std::function<void(const std::string& call, GrContext* gc)>& render_TraceHook();
