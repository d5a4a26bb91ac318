// k5_roaduserfiles setup MODE OUTPUT | route OUTPUT X Y [X Y ...] |
//                  routeinfo OUTPUT | samples FOLDER | damaged FOLDER
// Writes a road program user file: the setup file of a fresh device in the
// travel mode (3 car ... 7 cycling), a route text of the points, the sample
// route-information file of a start and a destination, or every sample or
// damaged file into a folder.
#include "tools/roaduserfiles/roaduserfiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

bool write(const std::string& path, const roaduserfiles::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "k5_roaduserfiles: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: k5_roaduserfiles setup MODE OUTPUT | route OUTPUT X Y [X Y ...] | routeinfo OUTPUT | "
                         "samples FOLDER | damaged FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace roaduserfiles;
    if (argc < 3) {
        return usage();
    }
    const std::string kind = argv[1];
    if (kind == "setup" && argc == 4) {
        return write(argv[3], Setup(SampleSetup(std::atoi(argv[2])))) ? 0 : 1;
    }
    if (kind == "route" && argc >= 5 && (argc - 3) % 2 == 0) {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int i = 3; i + 1 < argc; i += 2) {
            points.emplace_back(static_cast<int32_t>(std::strtol(argv[i], nullptr, 10)),
                                static_cast<int32_t>(std::strtol(argv[i + 1], nullptr, 10)));
        }
        const std::string route = Route(points);
        return write(argv[2], Bytes(route.begin(), route.end())) ? 0 : 1;
    }
    if (kind == "routeinfo" && argc == 3) {
        return write(argv[2], RouteInfo(1, SampleRouteInfo())) ? 0 : 1;
    }
    if ((kind == "samples" || kind == "damaged") && argc == 3) {
        for (const NamedFile& file : kind == "samples" ? SampleFiles() : DamagedFiles()) {
            if (!write(std::string(argv[2]) + "/" + file.name, file.bytes)) {
                return 1;
            }
        }
        return 0;
    }
    return usage();
}
