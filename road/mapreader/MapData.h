// The map data's items that every map file reader shares: the folder of the
// map files, the work buffers allocated when the map data opens (CMapData),
// the projection flag the themes set, the version of the open map data, and
// the two calls by which the themes keep the name index's cities in step
// with their cached cells. The map data reader (MapDataReader.h) defines
// them.
#pragma once

#include "road/core/MYSTRING.h"

#include <cstdint>
#include <vector>

// Result of the map data reader's operations: 1 success, 0 failure.
using ERRORCODE = int32_t;

// The map files' folder with its trailing '/' (NUL-terminated); null when
// the project path gave none, and the readers then use the bare names.
extern char* MapConfigDir;

// Sizes of the work buffers; each is null while the map data is closed and
// its content is valid until the buffer's next use.
constexpr uint32_t MapWorkBuffer1Size = 1048576;  // a stored record as read
constexpr uint32_t MapWorkBuffer2Size = 3145728;  // inflated records, index blocks, drawing
constexpr uint32_t MapWorkBuffer3Size = 524288;   // polygon unpacked-size table of a cell load
constexpr uint32_t MapWorkBuffer4Size = 524288;   // polygon offset table of a cell load
constexpr uint32_t MapWorkBuffer5Size = 3145728;  // the cell decoder's rebuilt record
constexpr uint32_t MapWorkBuffer6Size = 1048576;  // the polygon decoder's rebuilt record
constexpr uint32_t MapWorkBuffer7Size = 2000000;  // a theme's requested cell numbers

extern uint8_t* MapWorkBuffer1;
extern uint8_t* MapWorkBuffer2;
extern uint8_t* MapWorkBuffer3;
extern uint8_t* MapWorkBuffer4;
extern uint8_t* MapWorkBuffer5;
extern uint8_t* MapWorkBuffer6;
extern uint8_t* MapWorkBuffer7;

// 0 when the themes use the projection "NAV_MERCATOR", 1 otherwise; the
// theme opened last sets it.
extern int32_t MapProjectionFlag;

// The version byte of the open map data; 0 while it is closed. Takes no lock.
uint8_t MAPDATAREADER_GetMapDataVersion();

// Make each listed city present in (AddCities) or release it from
// (RemoveCities; -99 releases all) the name index of the theme. The themes
// pass use case 1 and call these while they run under the reader's mutex:
// a thread that holds it goes on without it, any other takes it (the
// address windows release cities while the 3D view's queries run). The id
// list is copied first. 0 while the map data is closed, else 1.
ERRORCODE MAPDATAREADER_AddCities(int32_t useCase, const MYSTRING& themeName, const std::vector<int32_t>& cityIds);
ERRORCODE MAPDATAREADER_RemoveCities(int32_t useCase, const MYSTRING& themeName,
                                     const std::vector<int32_t>& cityIds);
