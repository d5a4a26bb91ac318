// The route deviator's own re-route through the router: the new stretch
// from the vehicle, with the rest of the old route appended when it
// rejoins it.
#include "road/navigator/CRouteDeviator.h"

#include "road/datamodel/DataUtilities.h"
#include "road/datamodel/ObjectNames.h"
#include "road/router/RouterLib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A zeroed block of `count` elements; null for none.
template <typename T>
T* block(int32_t count)
{
    // The blocks come from calloc, so they must go back through std::free, as FreeRouteArrays
    // does. The zero fill matters for pointer arrays: entries not yet filled are null and can be
    // freed.
    return count > 0 ? static_cast<T*>(std::calloc(static_cast<size_t>(count), sizeof(T))) : nullptr;
}

// Tells a failed allocation from an empty array, since block gives null for both: a null array is
// a failure only when count is above 0.
template <typename T>
bool missing(const T* array, int32_t count)
{
    return count > 0 && array == nullptr;
}

// The link arrays of `count` links, each item buffer a block of its own;
// false when memory cannot be had (what was had stays in the set).
bool allocateLinks(REROUTESET& set, int32_t count)
{
    // The count is set before any allocation because Free walks the item blocks by it after a
    // partial failure.
    set.count = count;
    set.links = block<int32_t>(count);
    set.lengths = block<int32_t>(count);
    set.times = block<int32_t>(count);
    set.attributes = block<uint8_t>(count);
    set.itemCounts = block<uint8_t>(count);
    set.items = block<int32_t*>(count);
    if (missing(set.links, count) || missing(set.lengths, count) || missing(set.times, count) ||
        missing(set.attributes, count) || missing(set.itemCounts, count) || missing(set.items, count)) {
        return false;
    }
    // If this stops at block i, the later entries are still null from calloc, so releasing the
    // whole array stays valid.
    for (int32_t i = 0; i < count; ++i) {
        set.items[i] = static_cast<int32_t*>(std::calloc(1, DEVIATOR_ITEM_BUFFER_BYTES));
        if (set.items[i] == nullptr) {
            return false;
        }
    }
    return true;
}

// A copy of `count` points (none for 0); false when memory cannot be had.
bool copyPoints(POINT** to, int16_t* toCount, const POINT* from, int16_t count)
{
    *toCount = 0;
    *to = nullptr;
    // A positive count without a source array also gives an empty copy and success; toCount then
    // stays 0.
    if (count <= 0 || from == nullptr) {
        return true;
    }
    *to = block<POINT>(count);
    if (*to == nullptr) {
        return false;
    }
    std::copy_n(from, count, *to);
    *toCount = count;
    return true;
}

// `count` entries of `from` at `at` in `to`; zeros from a missing array.
template <typename T>
void copyEntries(T* to, int32_t at, const T* from, int32_t first, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        to[at + i] = from != nullptr ? from[first + i] : T{};
    }
}

} // namespace

// Routes from the vehicle through the pending vias to a rejoin point or the destination, then
// builds one combined set and hands it to the caller. On entry linkCount and the array pointers
// must describe the caller's present route in malloc-family blocks, because success frees them.
// Failures return before that exchange, though the totals are passed straight to the router and
// may have changed by then.
int32_t CRouteDeviator::Reroute(int32_t routerHandle, int32_t* totalLength, int32_t* totalTime, int32_t* linkCount,
                                int32_t** links, int32_t** lengths, int32_t** times, int16_t* startConnCount,
                                int16_t* endConnCount, POINT** startConn, POINT** endConn, uint8_t** attributes,
                                int32_t*** items, uint8_t** itemCounts, std::vector<tagVERTEX>* points)
{
    if (!m_bActive) {
        return DEVIATOR_NOT_NOW;
    }
    // Forgets the index of an earlier call; the destination branch or FindRejoinPoint below sets
    // it anew.
    m_nRejoinIndex = -1;
    if (m_nRefLink == -1 || m_nOffRouteLink == -1 || m_nLastRouteLink == -1) {
        return DEVIATOR_NOTHING_TO_REROUTE;
    }
    points->clear();
    m_nRefDistance = 0;
    std::vector<tagVERTEX> through{m_ptCurrent};
    for (const ROUTEPOINT& via : m_vecPendingVias) {
        through.push_back(tagVERTEX{via.x, via.y});
    }
    // Close to the destination, or too far from the reference point, the new stretch runs all the
    // way to the destination. Otherwise it runs only to where the old route can be picked up
    // again.
    if (Distance(m_ptCurrent.x, m_ptCurrent.y, m_ptDest.x, m_ptDest.y) <= m_nMinStitchDistance ||
        Distance(m_ptCurrent.x, m_ptCurrent.y, m_ptRef.x, m_ptRef.y) > m_nMaxDeviationDistance) {
        through.push_back(m_ptDest);
        m_nRejoinIndex = m_nLinkCount;  // nothing of the old route is kept
    } else {
        tagVERTEX rejoin{};
        tagVERTEX other{};
        if (!FindRejoinPoint(&rejoin, &other)) {
            return DEVIATOR_NO_REJOIN_POINT;
        }
        through.push_back(rejoin);
    }
    *points = through;

    std::vector<POINT> request;
    for (const tagVERTEX& p : through) {
        request.push_back(POINT{p.x, p.y});
    }
    int32_t reserved = 0;
    int32_t n = 0;
    int16_t startCount = 0;
    int16_t endCount = 0;
    if (ROUTERLIB_CalculateRoute(routerHandle, request.data(), static_cast<int32_t>(request.size()), totalLength,
                                 totalTime, &reserved, &n, 0, &startCount, &endCount, m_sLastHeading, 0) != 1) {
        return DEVIATOR_NO_ROUTE_FOUND;
    }

    REROUTESET fresh;
    fresh.startCount = std::max<int16_t>(startCount, 0);
    fresh.endCount = std::max<int16_t>(endCount, 0);
    fresh.start = block<POINT>(fresh.startCount);
    fresh.end = block<POINT>(fresh.endCount);
    // The order in this condition matters: the router writes into these buffers, so it is asked
    // for the result only once all of them exist in the sizes it reported.
    if (!allocateLinks(fresh, std::max(n, 0)) || missing(fresh.start, fresh.startCount) ||
        missing(fresh.end, fresh.endCount) ||
        ROUTERLIB_GetRouteResult(routerHandle, fresh.links, fresh.lengths, fresh.times, fresh.start, fresh.end,
                                 fresh.attributes, fresh.items, fresh.itemCounts) != 1) {
        fresh.Free();
        return DEVIATOR_NO_RESULT;
    }
    if (m_nRejoinIndex < 0) {
        fresh.Free();
        return DEVIATOR_NO_REJOIN_INDEX;
    }

    // With 10 old links and the reference link at index 3, the rejoin index is 4 and the tail is 6
    // links; a new stretch of 5 then gives 11. When routed to the destination, the index is 10 and
    // the tail 0.
    const int32_t tail = m_nLinkCount - m_nRejoinIndex;
    const int32_t combinedCount = fresh.count + tail;
    if (combinedCount <= 0 && fresh.startCount <= 0) {
        fresh.Free();
        return DEVIATOR_NOT_NOW;
    }
    REROUTESET combined;
    const bool keepsTail = tail > 0;
    // With a tail the route still ends as the old one did, so it takes the old end points; without
    // one it ends with the new stretch's own. The start points are the new stretch's in both
    // cases.
    const bool had = allocateLinks(combined, std::max(combinedCount, 0)) &&
                     copyPoints(&combined.start, &combined.startCount, fresh.start, fresh.startCount) &&
                     (keepsTail ? copyPoints(&combined.end, &combined.endCount, m_pEndConn, m_sEndConnCount)
                                : copyPoints(&combined.end, &combined.endCount, fresh.end, fresh.endCount));
    if (!had) {
        combined.Free();
        fresh.Free();
        return DEVIATOR_NO_RESULT;
    }
    const int32_t n0 = fresh.count;
    copyEntries(combined.links, 0, fresh.links, 0, n0);
    copyEntries(combined.lengths, 0, fresh.lengths, 0, n0);
    copyEntries(combined.times, 0, fresh.times, 0, n0);
    copyEntries(combined.attributes, 0, fresh.attributes, 0, n0);
    copyEntries(combined.itemCounts, 0, fresh.itemCounts, 0, n0);
    // The contents are copied, not the pointers, so each set owns its item blocks and both can be
    // freed independently.
    for (int32_t i = 0; i < n0; ++i) {
        std::memcpy(combined.items[i], fresh.items[i], DEVIATOR_ITEM_BUFFER_BYTES);
    }
    if (keepsTail) {
        copyEntries(combined.links, n0, m_pLinks, m_nRejoinIndex, tail);
        copyEntries(combined.lengths, n0, m_pLinkLengths, m_nRejoinIndex, tail);
        copyEntries(combined.times, n0, m_pLinkTimes, m_nRejoinIndex, tail);
        copyEntries(combined.attributes, n0, m_pLinkAttr, m_nRejoinIndex, tail);
        copyEntries(combined.itemCounts, n0, m_pLinkItemCounts, m_nRejoinIndex, tail);
        for (int32_t i = 0; i < tail; ++i) {
            const int32_t* from = m_pLinkItems != nullptr ? m_pLinkItems[m_nRejoinIndex + i] : nullptr;
            // A link without an old item block keeps the zeroed one from allocateLinks.
            if (from != nullptr) {
                std::memcpy(combined.items[n0 + i], from, DEVIATOR_ITEM_BUFFER_BYTES);
            }
        }
    }
    // The router's totals cover the new stretch only, so both are summed again over the combined
    // links, tail included.
    int64_t length = 0;
    int64_t time = 0;
    for (int32_t i = 0; i < combined.count; ++i) {
        length += combined.lengths[i];
        time += combined.times[i];
    }

    // The exchange waits until nothing can fail any more. linkCount must still hold the old count
    // here, as it says how many item blocks to free. Afterwards the caller owns combined's arrays,
    // so combined is not freed.
    FreeRouteArrays(*linkCount, links, lengths, times, startConn, endConn, attributes, items, itemCounts);
    *linkCount = combined.count;
    *links = combined.links;
    *lengths = combined.lengths;
    *times = combined.times;
    *startConnCount = combined.startCount;
    *endConnCount = combined.endCount;
    *startConn = combined.start;
    *endConn = combined.end;
    *attributes = combined.attributes;
    *items = combined.items;
    *itemCounts = combined.itemCounts;
    *totalLength = static_cast<int32_t>(length);
    *totalTime = static_cast<int32_t>(time);
    // Reset comes after the last use of the rejoin index and the old route's arrays.
    Reset();
    fresh.Free();
    return DEVIATOR_DONE;
}

void REROUTESET::Free()
{
    CRouteDeviator::FreeRouteArrays(count, &links, &lengths, &times, &start, &end, &attributes, &items, &itemCounts);
}

// Looks up the reference link in the old route and takes the point it shares with the next link,
// so the kept tail begins at that next link. Fails when the reference link is not on the route, is
// its last link, or has no common point with its successor.
bool CRouteDeviator::FindRejoinPoint(tagVERTEX* rejoin, tagVERTEX* other)
{
    const int k = find_long_in_array(m_pLinks, m_nRefLink, m_nLinkCount);
    if (k < 0) {
        return false;
    }
    // Set before the last-link check, so a false return can still leave an index behind; Reroute
    // stops on false and does not use it.
    m_nRejoinIndex = k + 1;
    if (k == m_nLinkCount - 1) {
        return false;
    }
    return GetCommonPoint(m_strTheme, m_pLinks[k], m_pLinks[k + 1], rejoin, other) != 0;
}

void CRouteDeviator::FreeRouteArrays(int32_t count, int32_t** links, int32_t** lengths, int32_t** times,
                                     POINT** startConn, POINT** endConn, uint8_t** attributes, int32_t*** items,
                                     uint8_t** itemCounts)
{
    // Nulling each pointer makes a second call harmless, since std::free ignores null.
    const auto release = [](auto** array) {
        std::free(*array);
        *array = nullptr;
    };
    release(links);
    release(lengths);
    release(times);
    release(startConn);
    release(endConn);
    release(attributes);
    // The item blocks go first, as their addresses are held only in the outer array; count must be
    // the number it was allocated with.
    if (*items != nullptr) {
        for (int32_t i = 0; i < count; ++i) {
            std::free((*items)[i]);
            (*items)[i] = nullptr;
        }
    }
    release(items);
    release(itemCounts);
}
