// k5_terrainwriter: writes a terrain dataset of rough landscape tiles.
//
//   k5_terrainwriter FOLDER NAME [--tiles AxD] [--grid N] [--step M]
//                    [--supertiles AxD] [--blocks fixed|raw|zlib]
//                    [--stages S] [--layouts compact|mixed] [--seed S]
#include "tools/terrainwriter/terrainwriter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

using namespace terrainwriter;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: k5_terrainwriter FOLDER NAME [--tiles AxD] [--grid N] [--step M] [--supertiles AxD] "
                         "[--blocks fixed|raw|zlib] [--stages S] [--layouts compact|mixed] [--seed S]\n");
    return 2;
}

// Both numbers must parse and be zero or more, so "3x2" gives 3 and 2 while "3" and "-1x2" are
// refused. Zero gets through: for the supertiles it means none are used, and for the tiles
// PlanTerrain throws on it later.
bool pair(const std::string& text, int32_t* a, int32_t* b)
{
    return std::sscanf(text.c_str(), "%dx%d", a, b) == 2 && *a >= 0 && *b >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return usage();
    }
    TerrainPlan plan;
    plan.name = argv[2];
    // Options come as name and value, so the index moves two at a time from the first argument
    // after FOLDER and NAME.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        bool ok = true;
        if (option == "--tiles") {
            ok = pair(value, &plan.across, &plan.down);
        } else if (option == "--grid") {
            // Text without a number gives 0 here; the check in emptyGrid turns that into an
            // exception, reported below.
            plan.gridSize = std::atoi(value.c_str());
        } else if (option == "--step") {
            plan.gridStepMetres = std::atoi(value.c_str());
        } else if (option == "--supertiles") {
            ok = pair(value, &plan.supertileAcross, &plan.supertileDown);
        } else if (option == "--blocks") {
            ok = value == "fixed" || value == "raw" || value == "zlib";
            // A refused value also lands on Fixed, which has no effect because ok is then false
            // and the plan is dropped.
            plan.tile.mode = value == "raw" ? Blocks::Raw : value == "zlib" ? Blocks::Zlib : Blocks::Fixed;
        } else if (option == "--stages") {
            plan.tile.stages = std::atoi(value.c_str());
        } else if (option == "--layouts") {
            ok = value == "compact" || value == "mixed";
            plan.tile.layouts = value == "mixed" ? Layouts::Mixed : Layouts::Compact;
        } else if (option == "--seed") {
            plan.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else {
            ok = false;
        }
        if (!ok) {
            return usage();
        }
    }
    // Bad plans and failed writes both arrive here as exceptions. Exit status 1 keeps them apart
    // from the 2 of a wrong command line.
    try {
        WriteTerrain(argv[1], plan);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "k5_terrainwriter: %s\n", e.what());
        return 1;
    }
    return 0;
}
