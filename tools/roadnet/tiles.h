// The route tiles' files of a planned network: ".snt" with classes 1 to 5
// and the class-0 table and data that ".snx" or ".sna" hold.
#pragma once

#include "tools/roadnet/bytes.h"
#include "tools/roadnet/roadnet.h"

#include <string>

namespace roadnet {

struct TileFiles {
    Bytes snt;
    std::vector<uint32_t> classZeroTable;  // tileCount + 1 positions in the data
    Bytes classZeroData;
};

// Encodes every tile of the numbered network (the damages of the tile data
// applied); the error, or "" with the files filled.
std::string EncodeTiles(const Network& network, const Layout& layout, Damage damage, TileFiles* out);

}  // namespace roadnet
