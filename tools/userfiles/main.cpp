// k5_userfiles FOLDER: writes sample and damaged user files into the folder.
#include "tools/userfiles/userfiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

// Gathers the files from userfiles_Damaged, adds one regular route, marker and track file, and
// writes them all through one loop. The regular files hold 21, 99 and 3998 points, one fewer than
// the oversized ones in the damaged set. The first failed write ends the run with 1.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: k5_userfiles FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    // Creates missing parent folders too, and accepts a folder that already exists.
    std::filesystem::create_directories(folder);
    std::vector<UfDamaged> files = userfiles_Damaged();
    files.push_back({"sample.rut", userfiles_Route(userfiles_SampleLine(21))});
    files.push_back({"sample.mrk", userfiles_Markers(userfiles_SampleLine(99))});
    files.push_back({"sample.trk", userfiles_Track(userfiles_SampleTrack(3998))});
    for (const UfDamaged& file : files) {
        std::ofstream out(folder / file.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.name.c_str());
            return 1;
        }
    }
    return 0;
}
