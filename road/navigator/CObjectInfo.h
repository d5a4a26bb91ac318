// The map objects near a point, for the object-information view.
#pragma once

#include "road/datamodel/PoiInfo.h"

#include <cstdint>
#include <vector>

class CObjectInfo {
public:
    CObjectInfo();
    ~CObjectInfo();

    void Clear();
    // Replaces the list by the objects within 13 pixels (at most 15000 map
    // units) of the position: 1 when the search succeeded, else 0.
    int32_t Fill(int32_t x, int32_t y);
    const std::vector<OBJECTINFO>& GetRange() const { return m_objects; }

private:
    std::vector<OBJECTINFO> m_objects;
};
