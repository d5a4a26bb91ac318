// The map data's items that every map file reader shares: the work buffers
// allocated when the map data opens and the version of the open map data.
#pragma once

#include <cstdint>

// Size of MapWorkBuffer2, the buffer compressed map records inflate into.
constexpr uint32_t MapWorkBuffer2Size = 3145728;

// 3 MiB scratch buffer: inflated records, blocks of the city and name
// indexes, the renderer's drawing. Null while the map data is closed; its
// content is valid until the buffer's next use.
extern uint8_t* MapWorkBuffer2;

// The version byte of the open map data; 0 while it is closed. Takes no lock.
uint8_t MAPDATAREADER_GetMapDataVersion();
