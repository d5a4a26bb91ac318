// What the data utility's object queries ask of the road program and its
// router, which the render tests never reach (the avoided roads ask only
// for end points): each call fails the test.
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/datamodel/datamodel_neighbours.h"

#include <gtest/gtest.h>

RVX_MAP_VARIABLES* controller_GetMapVariables()
{
    ADD_FAILURE() << "controller_GetMapVariables called";
    static RVX_MAP_VARIABLES variables;
    return &variables;
}

int32_t controller_getRoadNetworkID()
{
    ADD_FAILURE() << "controller_getRoadNetworkID called";
    return 0;
}

int16_t ROUTERLIB_LocatePoint(int32_t, int32_t, int32_t, int32_t*, POINT*, int32_t*)
{
    ADD_FAILURE() << "ROUTERLIB_LocatePoint called";
    return 0;
}
