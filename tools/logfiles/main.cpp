// k5_logfiles FOLDER: writes a cleared, a sample and the damaged daily-log
// files into the folder.
#include "tools/logfiles/logfiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: k5_logfiles FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    // Makes missing parents too and accepts a folder that exists; a failure throws.
    std::filesystem::create_directories(folder);
    std::vector<LfNamed> files = logfiles_Damaged();
    files.push_back({"cleared.dat", logfiles_File(logfiles_Cleared())});
    files.push_back({"sample.dat", logfiles_File(logfiles_SampleDay())});
    for (const LfNamed& file : files) {
        // Binary mode keeps a byte of value 10 from growing into two on Windows.
        std::ofstream out(folder / file.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        // A failed open also lands here, since writing to a failed stream leaves it failed. Files
        // already written stay.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.name.c_str());
            return 1;
        }
    }
    return 0;
}
