// k5_pilotpages FOLDER: writes the sample pilot-book pages into the folder.
#include "tools/pilotpages/pilotpages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: k5_pilotpages FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : pilotpages::samplePages()) {
        // Binary mode keeps line ends and the bytes above 0x7F exactly as the page holds them.
        std::ofstream out(folder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file that failed to open is caught here too, since writing to it leaves the stream in
        // its failed state.
        if (!out) {
            std::fprintf(stderr, "k5_pilotpages: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
