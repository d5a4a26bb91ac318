// Route, marker-group and track items as the backup blocks and the user
// files hold them: the first byte picks the kind (0 route, 1 markers,
// 2 track), the rest is the item, walked record by record within its bytes
// into an emptied page of the shared size, as the restore and the recall do.
// An item read whole is written back from its page as the backup writes it
// and read again: the second page is the first, byte for byte, and so are
// the track's heights.
#include "backend/bkm_internal.h"
#include "backend/mtf.h"
#include "backend/rtm.h"
#include "fuzz/fuzz_support.h"

#include <vector>

namespace {

constexpr int32_t kRoutePoints = 21;
constexpr int32_t kMarkers = 99;
// The group records take 84 and 40 bytes, though their heads state 20 and 9
// words.
constexpr size_t kMarkerGroupBytes = 84;
constexpr size_t kTrackGroupBytes = 40;

// A page read from an item, with the track's heights; whole when every
// record the item states was read.
struct Read {
    BkmPageCopy copy;
    bool whole = false;
};

Read readRM(const uint8_t* item, size_t size, uint8_t type)
{
    Read read;
    const int32_t bytes = type == MTF_TYPE_ROUTE ? RTM_ROUTE_PAGE_BYTES : RTM_MARKER_PAGE_BYTES;
    std::vector<uint8_t>& page = read.copy.page;
    page.assign(static_cast<size_t>(bytes), 0);
    rtm_InitPage(page.data(), bytes);
    rtm_InitLine(page.data(), type == MTF_TYPE_ROUTE ? RTM_LINE_ROUTE : RTM_LINE_MARKERS);
    if (size < MTF_RM_HEADER_WORDS * 4u) {
        return read;
    }
    uint16_t lengths[2] = {};
    int32_t count = 0;
    MtfMarkerExtras extras[kMarkers] = {};
    KtxStatus status = GetRecordHeaderRM(item, page.data(), lengths, type,
                                         type == MTF_TYPE_ROUTE ? kRoutePoints : kMarkers, &count);
    size_t at = lengths[0] * 4u;
    for (int32_t i = 0; status == KTX_SUCCESS && i < count; ++i) {
        if (at + MTF_RM_POINT_WORDS * 4u > size || lengths[1] > MTF_RM_POINT_WORDS) {
            return read;
        }
        status = GetRecordChildRM(item + at, page.data(), type, lengths[1], extras, kMarkers);
        at += lengths[1] * 4u;
    }
    if (status == KTX_SUCCESS && type == MTF_TYPE_MARKERS && at + kMarkerGroupBytes <= size) {
        MtfGroupInfo group{};
        GetMarkerNewest(item + at, &group);
    }
    read.whole = status == KTX_SUCCESS;
    return read;
}

Read readTrack(const uint8_t* item, size_t size)
{
    Read read;
    std::vector<uint8_t>& page = read.copy.page;
    page.assign(static_cast<size_t>(RTM_TRACK_PAGE_BYTES), 0);
    rtm_InitPage(page.data(), RTM_TRACK_PAGE_BYTES);
    rtm_InitLine(page.data(), RTM_LINE_FIFO_TRACK);
    rtm_TRAK_InitTrack(page.data());
    std::vector<uint32_t>& info = read.copy.info;
    info.assign(RTM_TRACK_INFO_WORDS, RTM_NO_HEIGHT);
    if (size < MTF_TRACK_HEADER_WORDS * 4u) {
        return read;
    }
    MtfTrackExtras extras{info.data(), nullptr, nullptr, nullptr, nullptr, RTM_TRACK_INFO_WORDS};
    uint16_t lengths[3] = {};
    int32_t segments = 0;
    int32_t total = 0;
    KtxStatus status = GetRecordHeaderT(item, page.data(), lengths, &segments, &total);
    size_t at = lengths[0] * 4u;
    std::vector<MtfSegmentEntry> table(MTF_MAX_SEGMENTS);
    for (int32_t s = 0; status == KTX_SUCCESS && s < segments; ++s) {
        if (at + MTF_SEGMENT_WORDS * 4u > size || lengths[2] > MTF_SEGMENT_WORDS) {
            return read;
        }
        int32_t count = 0;
        status = GetRecordHeaderS(item + at, page.data(), s, lengths[2], &count, table.data());
        at += lengths[2] * 4u;
        for (int32_t k = 0; status == KTX_SUCCESS && k < count; ++k) {
            if (at + MTF_TRACK_POINT_WORDS * 4u > size || lengths[1] > MTF_TRACK_POINT_WORDS) {
                return read;
            }
            status = GetRecordHeaderTP(item + at, page.data(), s, k, lengths[1], &extras);
            at += lengths[1] * 4u;
        }
    }
    if (status == KTX_SUCCESS && at + kTrackGroupBytes <= size) {
        MtfGroupInfo group{};
        GetTrackNewest(item + at, &group);
    }
    read.whole = status == KTX_SUCCESS;
    return read;
}

Read readItem(int kind, const std::vector<uint8_t>& item)
{
    switch (kind) {
    case 0: return readRM(item.data(), item.size(), MTF_TYPE_ROUTE);
    case 1: return readRM(item.data(), item.size(), MTF_TYPE_MARKERS);
    default: return readTrack(item.data(), item.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    FuzzInput input;
    // The readers take whole records: copy the item so that a record cut
    // by the end of the input is seen by the sanitizer as a read past it.
    const std::vector<uint8_t> item(data + 1, data + size);
    const int kind = data[0] % 3;
    Read first = readItem(kind, item);
    if (!first.whole) {
        return 0;
    }
    constexpr int kIndexOf[] = {BKM_INDEX_ROUTE, BKM_INDEX_MARKERS, BKM_INDEX_TRACK};
    std::vector<uint8_t> written;
    fuzz_Require(bkm_ItemFromPage(kIndexOf[kind], first.copy, 1u << 20, &written) == KTX_SUCCESS,
                 "a page read from an item does not write");
    const Read second = readItem(kind, written);
    fuzz_Require(second.whole, "an item written from a page does not read");
    fuzz_Require(second.copy.page == first.copy.page, "a page changed through a write and a read");
    fuzz_Require(second.copy.info == first.copy.info, "the heights changed through a write and a read");
    return 0;
}
