// The front-end tests' stand-in of the 3D view's run and navigation window.
#pragma once

#include <cstdint>
#include <vector>

// The arguments of the navigation window's activations, in order.
extern std::vector<int32_t> gStandInNavWinActivations;
