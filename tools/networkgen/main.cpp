// k5_networkgen: writes the map matcher's test network, or a trace along
// one of its paths, as text.
//
//   k5_networkgen network [--negative]
//   k5_networkgen trace PATH SPEED SIGMA SEED [--negative]
//
// A network is a segment a line ("id class oneway x,y x,y ..."), a trace a
// fix a line ("x y heading speed segment reversed"); SPEED is in units a
// second, SIGMA the position noise in units (the heading noise is a tenth
// of it in degrees, at least 1).
#include "tools/networkgen/networkgen.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const bool negative = argc > 1 && std::strcmp(argv[argc - 1], "--negative") == 0;
    const int args = negative ? argc - 1 : argc;
    const networkgen::TestNetwork fixture = networkgen::MakeTestNetwork(negative);
    if (args == 2 && std::strcmp(argv[1], "network") == 0) {
        std::cout << networkgen::NetworkText(fixture.network);
        return 0;
    }
    if (args == 6 && std::strcmp(argv[1], "trace") == 0) {
        const auto path = fixture.paths.find(argv[2]);
        if (path == fixture.paths.end()) {
            std::cerr << "k5_networkgen: no path " << argv[2] << "\n";
            return 1;
        }
        networkgen::TraceOptions options;
        options.speed = std::stod(argv[3]);
        options.positionSigma = std::stod(argv[4]);
        options.headingSigma = std::max(1.0, options.positionSigma / 10.0);
        options.seed = static_cast<uint32_t>(std::stoul(argv[5]));
        std::cout << networkgen::TraceText(networkgen::MakeTrace(fixture.network, path->second, options));
        return 0;
    }
    std::cerr << "usage: k5_networkgen network [--negative]\n"
                 "       k5_networkgen trace PATH SPEED SIGMA SEED [--negative]\n";
    return 2;
}
