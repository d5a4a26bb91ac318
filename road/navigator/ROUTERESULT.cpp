/*
 * Allocates and frees the arrays of a route record and checks its doubled via links. The order
 * matters: route_AllocateLegCounts comes first, the caller fills in the counts, and route_Allocate
 * then sizes each leg's lines from them. Allocation reports failure by null instead of throwing,
 * and the link and via counts kept in the record tell route_Release how many inner blocks to free.
 */
#include "road/navigator/ROUTERESULT.h"

#include <algorithm>
#include <new>

namespace {

template <typename T>
T* zeroed(size_t count)
{
    // The trailing parentheses zero the elements. A count of 0 still gives a non-null pointer, so
    // null means only that memory ran out.
    return new (std::nothrow) T[count]();
}

template <typename T>
void release(T*& array)
{
    // Deleting null does nothing and the pointer is cleared afterwards, so releasing twice does no
    // harm.
    delete[] array;
    array = nullptr;
}

// The legs' lines and the pointer array holding them.
void releaseLines(POINT**& lines, int32_t legs)
{
    if (lines != nullptr) {
        // After a partly failed allocation the entries not reached are still null from zeroing,
        // and deleting them does nothing.
        for (int32_t j = 0; j < legs; ++j) {
            delete[] lines[j];
        }
    }
    release(lines);
}

// The per-link blocks and the pointer array holding them.
template <typename T>
void releaseBlocks(T**& blocks, int32_t links)
{
    if (blocks != nullptr) {
        for (int32_t i = 0; i < links; ++i) {
            delete[] blocks[i];
        }
    }
    release(blocks);
}

}  // namespace

bool route_AllocateLegCounts(ROUTERESULT& route, int32_t legs)
{
    const size_t n = static_cast<size_t>(std::max(legs, 1));
    release(route.startPointCounts);
    release(route.endPointCounts);
    route.startPointCounts = zeroed<int16_t>(n);
    route.endPointCounts = zeroed<int16_t>(n);
    return route.startPointCounts != nullptr && route.endPointCounts != nullptr;
}

bool route_Allocate(ROUTERESULT& route, int16_t viaCount, int32_t linkCount)
{
    // Checked before anything is changed. The count arrays must hold at least viaCount + 1
    // entries, as the leg loop below reads that many.
    if (route.startPointCounts == nullptr || route.endPointCounts == nullptr || viaCount < 0 || linkCount < 0) {
        return false;
    }
    // Set before the allocations, so that route_Release can walk the pointer arrays after a
    // failure. The array pointers below are overwritten without being freed, so an earlier route
    // must be released first.
    route.viaCount = viaCount;
    route.linkCount = linkCount;
    const size_t n = static_cast<size_t>(linkCount);
    const size_t legs = static_cast<size_t>(viaCount) + 1;
    route.linkIds = zeroed<int32_t>(n);
    route.linkLengths = zeroed<int32_t>(n);
    route.linkTimes = zeroed<int32_t>(n);
    route.startPoints = zeroed<POINT*>(legs);
    route.endPoints = zeroed<POINT*>(legs);
    bool complete = route.linkIds != nullptr && route.linkLengths != nullptr && route.linkTimes != nullptr &&
                    route.startPoints != nullptr && route.endPoints != nullptr;
    // The test of complete stops at the first failure and keeps the loop from indexing a pointer
    // array that is null.
    for (size_t j = 0; complete && j < legs; ++j) {
        // A negative count is taken as 0 and gives an empty line.
        route.startPoints[j] = zeroed<POINT>(static_cast<size_t>(std::max<int16_t>(route.startPointCounts[j], 0)));
        route.endPoints[j] = zeroed<POINT>(static_cast<size_t>(std::max<int16_t>(route.endPointCounts[j], 0)));
        complete = route.startPoints[j] != nullptr && route.endPoints[j] != nullptr;
    }
    route.successorLinks = zeroed<int32_t*>(n);
    route.roadClasses = zeroed<uint8_t>(n);
    route.successorCounts = zeroed<uint8_t>(n);
    route.linkKinds = zeroed<uint8_t>(n);
    route.successorClasses = zeroed<uint8_t*>(n);
    complete = complete && route.successorLinks != nullptr && route.roadClasses != nullptr &&
               route.successorCounts != nullptr && route.linkKinds != nullptr && route.successorClasses != nullptr;
    for (size_t i = 0; complete && i < n; ++i) {
        route.successorLinks[i] = zeroed<int32_t>(ROUTE_SUCCESSOR_BLOCK);
        route.successorClasses[i] = zeroed<uint8_t>(ROUTE_SUCCESSOR_BLOCK);
        complete = route.successorLinks[i] != nullptr && route.successorClasses[i] != nullptr;
    }
    return complete;
}

void route_ReleaseWayDescriptions(ROUTERESULT& route)
{
    release(route.wayDescs);
    route.wayDescCount = 0;
}

void route_Release(ROUTERESULT& route)
{
    // Read before viaCount is reset below, since the lines are freed by leg.
    const int32_t legs = route.viaCount + 1;
    releaseLines(route.startPoints, legs);
    releaseLines(route.endPoints, legs);
    releaseBlocks(route.successorLinks, route.linkCount);
    releaseBlocks(route.successorClasses, route.linkCount);
    release(route.startPointCounts);
    release(route.endPointCounts);
    release(route.linkIds);
    release(route.linkLengths);
    release(route.linkTimes);
    release(route.linkKinds);
    release(route.successorCounts);
    release(route.roadClasses);
    route_ReleaseWayDescriptions(route);
    route.viaCount = 0;
    route.linkCount = 0;
    route.totalLength = 0;
}

void route_Free(ROUTERESULT& route)
{
    if (route.linkCount == 0 && route.totalLength == 0) {
        return;
    }
    route_Release(route);
}

bool route_ViaLinksPass(const ROUTERESULT& route, size_t pointCount)
{
    if (pointCount == 2) {
        return true;
    }
    size_t doubled = 0;
    for (int32_t i = 0; i + 1 < route.linkCount; ++i) {
        // Links 5, 7, 7, 9 give one doubled link, which fits 3 points: start, one via point and
        // end. The same link three times in a row counts as two.
        doubled += route.linkIds[i] == route.linkIds[i + 1] ? 1 : 0;
    }
    return pointCount == doubled + 2;
}
