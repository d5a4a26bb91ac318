// What the way description asks of the router object that owns it: road
// names, link shapes and the network's coordinate kind.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/RVXSTRING.h"

#include <cstdint>
#include <vector>

class CWayDescRouter {
public:
    virtual ~CWayDescRouter() = default;
    // The name of one link; 1 when the lookup succeeded.
    virtual int32_t GetLinkName(int32_t link, RVXSTRING* name) = 0;
    // The names of count links into element k of the array at *names; 1
    // when the lookup succeeded.
    virtual int32_t GetLinkNames(int16_t count, int32_t* links, RVXSTRING** names) = 0;
    // The link's shape points; 1 when they could be had.
    virtual int32_t GetOwnerLinkShape(int32_t link, std::vector<tagVERTEX>* points) = 0;
    // 1 when the network's coordinates are geographic.
    virtual uint8_t IsGeographic() = 0;
};
