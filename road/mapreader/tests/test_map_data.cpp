// Test definitions of the map data's items, until the map data reader
// defines them.
#include "road/mapreader/MapData.h"
#include "road/mapreader/tests/test_map_data.h"

#include <atomic>
#include <vector>

namespace {

std::vector<uint8_t> workBuffer2(MapWorkBuffer2Size);
std::atomic<uint8_t> version{3};

}  // namespace

uint8_t* MapWorkBuffer2 = workBuffer2.data();

uint8_t MAPDATAREADER_GetMapDataVersion()
{
    return version.load();
}

void SetTestMapDataVersion(uint8_t v)
{
    version.store(v);
}
