// The road-class restriction: a class value and a switch, stored for the
// router's callers; nothing defines what it would exclude, so a leg's
// preparation leaves the corridor as it is.
#pragma once

#include <cstdint>

class CRoadNetwork;

class CRoadClassRestrictions {
public:
    virtual ~CRoadClassRestrictions();

    // Changes nothing; 1.
    int32_t Prepare();

    CRoadNetwork* network = nullptr;
    uint8_t classValue = 0;
    int32_t enabled = 1;
};
