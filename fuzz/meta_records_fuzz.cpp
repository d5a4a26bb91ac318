// Route, marker-group and track items as the backup blocks and the user
// files hold them: the first byte picks the kind (0 route, 1 markers,
// 2 track), the rest is the item, walked record by record within its bytes
// into an emptied page of the shared size, as the restore and the recall do.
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

void readRM(const uint8_t* item, size_t size, uint8_t type)
{
    const int32_t bytes = type == MTF_TYPE_ROUTE ? RTM_ROUTE_PAGE_BYTES : RTM_MARKER_PAGE_BYTES;
    std::vector<uint8_t> page(static_cast<size_t>(bytes));
    rtm_InitPage(page.data(), bytes);
    rtm_InitLine(page.data(), type == MTF_TYPE_ROUTE ? RTM_LINE_ROUTE : RTM_LINE_MARKERS);
    if (size < MTF_RM_HEADER_WORDS * 4u) {
        return;
    }
    uint16_t lengths[2] = {};
    int32_t count = 0;
    MtfMarkerExtras extras[kMarkers] = {};
    KtxStatus status = GetRecordHeaderRM(item, page.data(), lengths, type,
                                         type == MTF_TYPE_ROUTE ? kRoutePoints : kMarkers, &count);
    size_t at = lengths[0] * 4u;
    for (int32_t i = 0; status == KTX_SUCCESS && i < count; ++i) {
        if (at + MTF_RM_POINT_WORDS * 4u > size || lengths[1] > MTF_RM_POINT_WORDS) {
            return;
        }
        status = GetRecordChildRM(item + at, page.data(), type, lengths[1], extras, kMarkers);
        at += lengths[1] * 4u;
    }
    if (status == KTX_SUCCESS && type == MTF_TYPE_MARKERS && at + kMarkerGroupBytes <= size) {
        MtfGroupInfo group{};
        GetMarkerNewest(item + at, &group);
    }
}

void readTrack(const uint8_t* item, size_t size)
{
    std::vector<uint8_t> page(static_cast<size_t>(RTM_TRACK_PAGE_BYTES));
    rtm_InitPage(page.data(), RTM_TRACK_PAGE_BYTES);
    rtm_InitLine(page.data(), RTM_LINE_FIFO_TRACK);
    rtm_TRAK_InitTrack(page.data());
    if (size < MTF_TRACK_HEADER_WORDS * 4u) {
        return;
    }
    std::vector<uint32_t> info(RTM_TRACK_INFO_WORDS);
    MtfTrackExtras extras{info.data(), nullptr, nullptr, nullptr, nullptr, RTM_TRACK_INFO_WORDS};
    uint16_t lengths[3] = {};
    int32_t segments = 0;
    int32_t total = 0;
    KtxStatus status = GetRecordHeaderT(item, page.data(), lengths, &segments, &total);
    size_t at = lengths[0] * 4u;
    std::vector<MtfSegmentEntry> table(MTF_MAX_SEGMENTS);
    for (int32_t s = 0; status == KTX_SUCCESS && s < segments; ++s) {
        if (at + MTF_SEGMENT_WORDS * 4u > size || lengths[2] > MTF_SEGMENT_WORDS) {
            return;
        }
        int32_t count = 0;
        status = GetRecordHeaderS(item + at, page.data(), s, lengths[2], &count, table.data());
        at += lengths[2] * 4u;
        for (int32_t k = 0; status == KTX_SUCCESS && k < count; ++k) {
            if (at + MTF_TRACK_POINT_WORDS * 4u > size || lengths[1] > MTF_TRACK_POINT_WORDS) {
                return;
            }
            status = GetRecordHeaderTP(item + at, page.data(), s, k, lengths[1], &extras);
            at += lengths[1] * 4u;
        }
    }
    if (status == KTX_SUCCESS && at + kTrackGroupBytes <= size) {
        MtfGroupInfo group{};
        GetTrackNewest(item + at, &group);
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
    switch (data[0] % 3) {
    case 0: readRM(item.data(), item.size(), MTF_TYPE_ROUTE); break;
    case 1: readRM(item.data(), item.size(), MTF_TYPE_MARKERS); break;
    default: readTrack(item.data(), item.size()); break;
    }
    return 0;
}
