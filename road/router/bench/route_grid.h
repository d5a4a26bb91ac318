// The route benchmarks' grid written once per variant with its engine and
// the checks' reference search over the writer's model, and the router's
// lines caught while a route runs.
#pragma once

#include "road/router/CRestrictions.h"
#include "road/router/CRouteEngine.h"
#include "road/router/CRoadNetwork.h"
#include "road/router/bench/bench_support.h"
#include "road/router/utilities.h"
#include "tools/roadnet/reference.h"
#include "tools/roadnet/roadnet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The route grid, written once per variant, with its engine and the
// reference search over the writer's model.
struct RouteGrid {
    explicit RouteGrid(bool hierarchy)
    {
        model = bench_StreetGrid(hierarchy);
        base = dir.path + (hierarchy ? "/classes" : "/zero");
        roadnet::Write(model, base, &layout);
        network = AcquireNetwork(base.c_str(), 4);
        restrictions.AttachNetwork(network);
        engine.Init(network, &restrictions, nullptr);
        engine.SetTravelMode(3);
        engine.SetRouteType(ROUTETYPE_FASTEST);
        engine.SetRouteLevel(2);
        engine.SetHeading(-1);
        reference = std::make_unique<roadnet::RouteReference>(model, layout, roadnet::RouteRules{3, 2, 2, {}});
        std::mt19937 random(17);
        while (pairs.size() < 200) {
            const auto middle = [&] {
                const roadnet::Link& l = model.links[random() % model.links.size()];
                return POINT{(l.shape.front().x + l.shape.back().x) / 2, (l.shape.front().y + l.shape.back().y) / 2};
            };
            const POINT p = middle();
            const POINT q = middle();
            const int32_t d = PointDistance(p, q, 0);
            if (d >= 5000 && d <= 60000) {
                pairs.push_back({p, q});
            }
        }
    }
    ~RouteGrid() { ReleaseNetwork(base.c_str()); }

    BenchDir dir;
    roadnet::Network model;
    roadnet::Layout layout;
    std::string base;
    CRoadNetwork* network = nullptr;
    CRestrictions restrictions;
    CRouteEngine engine;
    std::unique_ptr<roadnet::RouteReference> reference;
    std::vector<std::pair<POINT, POINT>> pairs;
};

// The router's lines go into a file of their own while a route runs; the
// last count of analysed links is read back from it.
class RouterLines {
public:
    RouterLines() : m_path(std::filesystem::temp_directory_path() / ("k5_router_lines_" + std::to_string(getpid()))) {}
    ~RouterLines() { std::filesystem::remove(m_path); }
    void Begin()
    {
        std::fflush(stdout);
        m_saved = dup(1);
        const int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        close(fd);
    }
    // The analysed count of the last search, -1 when none was written.
    int64_t End()
    {
        std::fflush(stdout);
        dup2(m_saved, 1);
        close(m_saved);
        std::ifstream in(m_path);
        std::string line;
        int64_t analysed = -1;
        const std::string mark = " Total analysed links = ";
        while (std::getline(in, line)) {
            if (line.rfind(mark, 0) == 0) {
                analysed = std::stoll(line.substr(mark.size()));
            }
        }
        return analysed;
    }

private:
    std::filesystem::path m_path;
    int m_saved = -1;
};
