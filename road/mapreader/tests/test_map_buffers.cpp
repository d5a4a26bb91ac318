// Test definitions of the map data's buffers, folder and city calls, until
// the map data reader defines them. Tests whose own neighbours define the
// map data version and projection link this file alone; the others also
// link test_map_data.cpp.
#include "road/mapreader/MapData.h"
#include "road/mapreader/tests/test_map_data.h"

#include <utility>
#include <vector>

namespace {

// A buffer of n bytes, aligned for the 32-bit values the readers keep there.
uint8_t* buffer(size_t n)
{
    static std::vector<std::vector<uint32_t>> buffers;
    buffers.emplace_back((n + 3) / 4);
    return reinterpret_cast<uint8_t*>(buffers.back().data());
}

std::vector<char> folder;
std::vector<TestCityCall> added;
std::vector<TestCityCall> removed;

}  // namespace

uint8_t* MapWorkBuffer1 = buffer(MapWorkBuffer1Size);
uint8_t* MapWorkBuffer2 = buffer(MapWorkBuffer2Size);
uint8_t* MapWorkBuffer3 = buffer(MapWorkBuffer3Size);
uint8_t* MapWorkBuffer4 = buffer(MapWorkBuffer4Size);
uint8_t* MapWorkBuffer5 = buffer(MapWorkBuffer5Size);
uint8_t* MapWorkBuffer6 = buffer(MapWorkBuffer6Size);
uint8_t* MapWorkBuffer7 = buffer(MapWorkBuffer7Size);
char* MapConfigDir = nullptr;

ERRORCODE MAPDATAREADER_AddCities(int32_t useCase, const MYSTRING& themeName, const std::vector<int32_t>& cityIds)
{
    added.push_back({useCase, themeName, cityIds});
    return 1;
}

ERRORCODE MAPDATAREADER_RemoveCities(int32_t useCase, const MYSTRING& themeName, const std::vector<int32_t>& cityIds)
{
    removed.push_back({useCase, themeName, cityIds});
    return 1;
}

void SetTestMapConfigDir(const std::string& path)
{
    folder.assign(path.begin(), path.end());
    folder.push_back('\0');
    MapConfigDir = path.empty() ? nullptr : folder.data();
}

std::vector<TestCityCall> TakeTestAddedCities()
{
    return std::exchange(added, {});
}

std::vector<TestCityCall> TakeTestRemovedCities()
{
    return std::exchange(removed, {});
}
