// What the router interface's tests share: a network of the writer opened
// through ROUTERLIB_Open and closed again, grids of streets, and routes
// asked through the interface with every result copied out.
#pragma once

#include "road/router/RouterLib.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// columns x rows crossings `step` apart from (x0, y0), a link between
// each two neighbours (horizontal ones first, row by row, then the
// vertical ones column by column), each with a middle shape point; road
// type 2 at 10 m/s, class 0. Numbered by the writer.
roadnet::Network routerlib_Grid(int32_t columns, int32_t rows, int32_t step = 1000, bool geographic = false,
                                int32_t x0 = 0, int32_t y0 = 0);

// A network written into a folder of its own (base path
// FOLDER/networkdata/NAME) and opened through the interface, with travel
// mode 3, fastest routes and route level 2; closed at the end.
class RouterLibNetwork {
public:
    explicit RouterLibNetwork(const roadnet::Network& network, const std::string& name = "Roads",
                              roadnet::Damage damage = roadnet::Damage::None);
    ~RouterLibNetwork();
    RouterLibNetwork(const RouterLibNetwork&) = delete;
    RouterLibNetwork& operator=(const RouterLibNetwork&) = delete;

    const std::string& base() const { return base_; }
    std::string netPath() const { return base_ + ".net"; }
    const roadnet::Layout& layout() const { return layout_; }
    int16_t opened = 0;
    int32_t handle = 0;
    int32_t linkCount = 0;
    int32_t geographic = 0;

private:
    RouterTempDir dir_;
    std::string base_;
    roadnet::Layout layout_;
};

// A route asked through the interface and copied out whole.
struct RouterLibRoute {
    int16_t result = 0;
    int32_t length = 0;
    int32_t time = 0;
    int32_t linkCount = 0;
    std::vector<int16_t> startCounts;
    std::vector<int16_t> endCounts;
    int16_t copied = 0;
    std::vector<int32_t> links, lengths, times;
    std::vector<POLYLINE> startShapes, endShapes;
    std::vector<uint8_t> kinds, counts, classes;
    std::vector<std::vector<int32_t>> successors;
    std::vector<std::vector<uint8_t>> successorClasses;
};

// ROUTERLIB_CalculateRoute and ROUTERLIB_GetRouteResult (one leg's end
// pieces), the printed lines captured into *lines when given.
RouterLibRoute routerlib_Single(int32_t handle, const std::vector<POINT>& points, int16_t heading = -1,
                                std::string* lines = nullptr);
// ROUTERLIB_CalculateCombRoute and ROUTERLIB_GetCombRouteResult.
RouterLibRoute routerlib_Combined(int32_t handle, const std::vector<POINT>& points, int16_t heading = -1,
                                  int32_t legOption = 0);
