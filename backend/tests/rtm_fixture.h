// RTM pages for the point-store tests: a buffer of exactly the page's size
// (so the sanitizer sees every byte written past it), filled with a pattern
// unless a test wants zeros, and the stored records read back as bytes.
#pragma once

#include "backend/rtm.h"
#include "backend/rtm_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

inline bool operator==(const NvMeterPos& a, const NvMeterPos& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const NvMeterPos& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

struct RtmTestPage {
    std::vector<uint8_t> bytes;

    explicit RtmTestPage(int32_t size, uint8_t fill = 0xA5) : bytes(static_cast<size_t>(size), fill) {}

    void* data() { return bytes.data(); }

    template <class T>
    T at(uint32_t offset) const
    {
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
    template <class T>
    void put(uint32_t offset, const T& value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }

    RtmPageHeader header() const { return at<RtmPageHeader>(0); }
    TrackHeader track() const { return at<TrackHeader>(header().first); }
};

// A formatted page with an empty line of the type; tracks get their header.
inline RtmTestPage linePage(int32_t size, int32_t type)
{
    RtmTestPage page(size);
    EXPECT_EQ(rtm_InitPage(page.data(), size), KTX_SUCCESS);
    EXPECT_EQ(rtm_InitLine(page.data(), type), KTX_SUCCESS);
    if (type == RTM_LINE_TRACK || type == RTM_LINE_FIFO_TRACK) {
        EXPECT_EQ(rtm_TRAK_InitTrack(page.data()), KTX_SUCCESS);
    }
    return page;
}

// The size of a track page with room for a pen-down and `points` more.
constexpr int32_t trackPageBytes(int32_t points)
{
    return RTM_HEADER_BYTES + RTM_TRACK_HEADER_BYTES + RTM_SEGMENT_BYTES + RTM_DISPLACEMENT_BYTES * points;
}

// Nothing in the system freezes a segment; the tests set the state word.
inline void freezeNewest(RtmTestPage& page)
{
    TrackSegment segment = page.at<TrackSegment>(page.header().last);
    segment.state = RTM_SEGMENT_STATE_FROZEN;
    page.put(page.header().last, segment);
}
