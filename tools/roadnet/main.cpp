// k5_roadnet FOLDER NAME [DESCRIPTION] [--list]: writes the road network
// FOLDER/networkdata/NAME.net and its companions (".sxt", ".sti", ".pts",
// ".slc", ".snt", ".snx" or ".sna"), where the navigator looks for them, from a description file or,
// without one, the sample network. --list prints every link's number,
// tile and cell code.
#include "tools/roadnet/roadnet.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    std::string folder;
    std::string name;
    std::string description;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--list") {
            list = true;
        } else if (folder.empty()) {
            folder = argument;
        } else if (name.empty()) {
            name = argument;
        } else if (description.empty()) {
            description = argument;
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty() || name.empty()) {
        std::fprintf(stderr, "usage: k5_roadnet FOLDER NAME [DESCRIPTION] [--list]\n");
        return 2;
    }
    roadnet::Network network = roadnet::SampleNetwork({});
    roadnet::Damage damage = roadnet::Damage::None;
    if (!description.empty()) {
        std::ifstream in(description);
        if (!in) {
            std::fprintf(stderr, "k5_roadnet: cannot read %s\n", description.c_str());
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        network = roadnet::Network();
        if (std::string error = roadnet::ParseDescription(text.str(), &network, &damage); !error.empty()) {
            std::fprintf(stderr, "k5_roadnet: %s: %s\n", description.c_str(), error.c_str());
            return 1;
        }
    }
    const std::string base = folder + "/networkdata/" + name;
    roadnet::Layout layout;
    if (std::string error = roadnet::Write(network, base, &layout, damage); !error.empty()) {
        std::fprintf(stderr, "k5_roadnet: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s.net: %zu links, %d x %d tiles of %d\n", base.c_str(), layout.linkNumbers.size(),
                layout.grid.columns, layout.grid.rows, layout.grid.tileSize);
    if (list) {
        for (size_t i = 0; i < layout.linkNumbers.size(); ++i) {
            std::printf("link %zu number %d tile %d code %d\n", i, layout.linkNumbers[i], layout.tileOfLink[i],
                        layout.cellCodes[i]);
        }
    }
    return 0;
}
