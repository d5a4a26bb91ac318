// k5_tpgwriter: writes a synthetic aerial photo as TPG, JPEG or JPEG 2000.
//
//   k5_tpgwriter tpg|jpeg|jp2 WIDTH HEIGHT OUTPUT [--tile T] [--quality Q]
//                [--prefix shared|builtin|none] [--seed S] [--levels L]
#include "tools/imagewriter/imagewriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

using namespace imagewriter;

namespace {

// Returns the exit code 2 for a bad command line, which keeps it apart from the 1 that main
// returns when encoding or writing fails.
int usage()
{
    std::fprintf(stderr, "usage: k5_tpgwriter tpg|jpeg|jp2 WIDTH HEIGHT OUTPUT [--tile T] [--quality Q] "
                         "[--prefix shared|builtin|none] [--seed S] [--levels L]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        return usage();
    }
    const std::string kind = argv[1];
    // atoi gives 0 for text that is not a number, and the range check after the options turns that
    // into the usage message.
    const int32_t width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const std::string output = argv[4];
    TpgOptions tpg;
    Jp2Options jp2;
    uint32_t seed = 1;
    // Options come as name and value pairs, so the loop needs both i and i + 1 to exist.
    for (int i = 5; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--tile") {
            // One option serves both formats. Without it TPG keeps its default of 256 while JPEG
            // 2000 stays untiled at 0.
            tpg.tileSize = jp2.tileSize = std::atoi(value.c_str());
        } else if (option == "--quality") {
            tpg.quality = std::atoi(value.c_str());
        } else if (option == "--prefix") {
            // A value other than builtin or none selects the shared prefix.
            tpg.prefix = value == "builtin" ? Prefix::BuiltIn : value == "none" ? Prefix::None : Prefix::Shared;
        } else if (option == "--seed") {
            seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--levels") {
            jp2.levels = std::atoi(value.c_str());
        } else {
            return usage();
        }
    }
    // The tile size is checked for every kind of output; WriteTpg divides by it.
    if (width <= 0 || height <= 0 || tpg.tileSize <= 0) {
        return usage();
    }
    try {
        Bytes bytes;
        if (kind == "tpg") {
            // Tiles are drawn one at a time from their position, so the whole photo is never held
            // in memory, unlike in the two branches below.
            bytes = WriteTpg(
                width, height,
                [seed, width, height](int32_t x, int32_t y, int32_t w, int32_t h) {
                    return AerialPart(width, height, x, y, w, h, seed);
                },
                tpg);
        } else if (kind == "jpeg") {
            bytes = EncodeJpeg(Aerial(width, height, seed), tpg.quality);
        } else if (kind == "jp2") {
            bytes = EncodeJp2(Aerial(width, height, seed), jp2);
        } else {
            return usage();
        }
        if (!WriteFile(output, bytes)) {
            std::fprintf(stderr, "k5_tpgwriter: cannot write %s\n", output.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        // EncodeJp2 reports its failures by throwing, and they end up here with exit code 1.
        std::fprintf(stderr, "k5_tpgwriter: %s\n", e.what());
        return 1;
    }
    return 0;
}
