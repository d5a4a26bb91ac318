// Test definitions of the map data version and projection flag, until the
// map data reader defines them (the buffers, folder and city calls are in
// test_map_buffers.cpp).
#include "road/mapreader/MapData.h"
#include "road/mapreader/tests/test_map_data.h"

#include <atomic>

namespace {

std::atomic<uint8_t> version{3};

}  // namespace

int32_t MapProjectionFlag = 0;

uint8_t MAPDATAREADER_GetMapDataVersion()
{
    return version.load();
}

void SetTestMapDataVersion(uint8_t v)
{
    version.store(v);
}
