// Items of the backup blocks and user files: pages written as meta-records
// and read back, on copies of the pages taken under their locks.
#include "backend/bkm_internal.h"
#include "backend/mtf.h"
#include "backend/rtm.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <algorithm>
#include <cstring>

namespace {

// The position in this table is the backup index. It must agree with the BKM_INDEX_ constants,
// because an index found here by bkm_IndexOfItem is compared with them in the page functions.
constexpr int32_t kItemOfIndex[BKM_ITEMS] = {BKM_ITEM_SETTINGS, BKM_ITEM_ROUTE, BKM_ITEM_MARKERS, BKM_ITEM_TRACK,
                                             BKM_ITEM_EXTRA};
// The properties a track item gives its first segment when the segment has
// none of its own.
constexpr int16_t kFirstSegmentProperties = static_cast<int16_t>(0xD000);
// A track page is formatted with 4 bytes a point and these.
constexpr int32_t kTrackPageExtraBytes = 204;

// The page of a backup index: the settings and extra pages lie where the
// edition's page table has them.
int pageIndexOf(int index)
{
    switch (index) {
    case BKM_INDEX_SETTINGS:
        return KTX_PAGE_CONST;
    case BKM_INDEX_ROUTE:
        return KTX_PAGE_RTM_ROUTE;
    case BKM_INDEX_MARKERS:
        return KTX_PAGE_RTM_MARKER;
    case BKM_INDEX_TRACK:
        return KTX_PAGE_RTM_TRACK;
    // Any index not named above ends here too, so callers must pass a valid one.
    default:
        return KTX_PAGE_EXTRA;
    }
}

KtxPage& pageOf(int index) { return KTX_Pages_Table[pageIndexOf(index)]; }

// The track item marks a first segment without properties; any properties
// a segment has are stored as they are, so that they come back as they
// went. A track read from an item is marked the same way, and the next
// backup writes it unchanged.
void markFirstSegment(void* page)
{
    int16_t properties = 0;
    // Only properties of exactly 0 are replaced. When the getter fails, the page is left alone.
    if (rtm_TKSD_GetPenDownProps(page, 0, &properties) == KTX_SUCCESS && properties == 0) {
        rtm_TKSD_SetPenDownProps(page, 0, kFirstSegmentProperties);
    }
}

// The track-information page, null in an edition without one.
KtxPage* infoPage()
{
    return KTX_PAGE_RTM_TRACK_INFO == KTX_NO_PAGE ? nullptr : &KTX_Pages_Table[KTX_PAGE_RTM_TRACK_INFO];
}

// Raw pages are copied byte for byte, without meta-records and without taking the page lock.
bool isRaw(int index) { return index == BKM_INDEX_SETTINGS || index == BKM_INDEX_EXTRA; }

// The group records the backup writes.
MtfGroupInfo markerGroup()
{
    MtfGroupInfo group{};
    group.editPhase = 1;
    group.colour = 13;
    group.property = 0;
    group.third = 13;
    group.shape = 7;
    group.shape2 = 7;
    group.home = RTM_NO_HANDLE;
    group.gotoCount = 0;
    group.date[0] = group.date[1] = group.time[0] = group.time[1] = MTF_NOT_SET_WORD;
    return group;
}

MtfGroupInfo trackGroup()
{
    MtfGroupInfo group{};
    group.gotoCount = 0;
    return group;
}

// An item under construction, never past its room.
struct ItemWriter {
    std::vector<uint8_t>* item;
    uint32_t room;

    // Appends bytes zeroed bytes and returns their start, or null with the item unchanged. With 36
    // bytes used and a room of 100, grow(48) returns offset 36 and leaves 84; another grow(48)
    // would need 132 and gives null. Growing may move the vector, so pointers from earlier calls
    // must not be used afterwards.
    uint8_t* grow(uint32_t bytes)
    {
        if (item->size() + bytes > room) {
            return nullptr;
        }
        item->resize(item->size() + bytes);
        return item->data() + item->size() - bytes;
    }
};

// Walks the line by its handles and appends one record per point. Three points make 36 + 3 x 48 =
// 180 bytes for a route; a marker group adds its group record of 84 and comes to 264.
KtxStatus routeOrMarkers(void* page, bool markers, ItemWriter& out)
{
    uint8_t* header = out.grow(BKM_RM_HEADER_BYTES);
    if (header == nullptr) {
        return BKM_ERR_FLASH;
    }
    int32_t words = 0;
    KtxStatus status = SetRecordHeaderRM(header, page, 0, 1, &words);
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint32_t handle = RTM_NO_HANDLE;
    status = rtm_GetFirstOfLine(page, &handle);
    // An empty line is no error: the loop is skipped and the item has a header without points.
    if (status == RTM_EMPTY) {
        handle = RTM_NO_HANDLE;
        status = KTX_SUCCESS;
    }
    for (int32_t slot = 0; status == KTX_SUCCESS && handle != RTM_NO_HANDLE; ++slot) {
        if (out.grow(BKM_RM_POINT_BYTES) == nullptr) {
            return BKM_ERR_FLASH;
        }
        // The child setters get the start of the item and a slot number. The start is fetched anew
        // each time, since the grow above may have moved it.
        status = markers ? SetRecordChildM(out.item->data(), page, handle, slot, nullptr, 0)
                         : SetRecordChildR(out.item->data(), page, handle, slot);
        if (status == KTX_SUCCESS) {
            status = rtm_SHPH_GetNext(page, handle, &handle);
        }
    }
    if (status != KTX_SUCCESS || !markers) {
        return status;
    }
    uint8_t* group = out.grow(BKM_MARKER_GROUP_BYTES);
    if (group == nullptr) {
        return BKM_ERR_FLASH;
    }
    const MtfGroupInfo info = markerGroup();
    return SetMarkerNewest(group, page, &info);
}

// The order is header, then each segment record followed by its own points, then the group record.
// One segment of 10 points takes 24 + 60 + 10 x 28 + 40 = 404 bytes. readTrack expects the same
// order.
KtxStatus track(void* page, std::vector<uint32_t>& info, ItemWriter& out)
{
    uint8_t* header = out.grow(BKM_TRACK_HEADER_BYTES);
    if (header == nullptr) {
        return BKM_ERR_FLASH;
    }
    int32_t segments = 0;
    KtxStatus status = SetRecordHeaderT(header, page, &segments);
    MtfTrackExtras extras{};
    // The extras point into the caller's altitude vector, which must not be resized while the
    // points are written.
    extras.info = info.data();
    extras.capacity = static_cast<int32_t>(info.size());
    for (int32_t s = 0; status == KTX_SUCCESS && s < segments; ++s) {
        uint8_t* segment = out.grow(BKM_SEGMENT_BYTES);
        if (segment == nullptr) {
            return BKM_ERR_FLASH;
        }
        int32_t count = 0;
        status = SetRecordSeg(segment, page, s, &count, nullptr);
        for (int32_t k = 0; status == KTX_SUCCESS && k < count; ++k) {
            uint8_t* point = out.grow(BKM_TRACK_POINT_BYTES);
            if (point == nullptr) {
                return BKM_ERR_FLASH;
            }
            status = SetRecordTpoint(point, page, s, k, &extras);
        }
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    uint8_t* group = out.grow(BKM_TRACK_GROUP_BYTES);
    if (group == nullptr) {
        return BKM_ERR_FLASH;
    }
    const MtfGroupInfo groupInfo = trackGroup();
    return SetTrackNewest(group, &groupInfo);
}

// A walk over an item that never reads past its length.
struct ItemReader {
    const uint8_t* item;
    uint32_t length;
    uint32_t at;

    // Returns the next bytes and steps past them, or null without moving. With a length of 100 and
    // at 36, take(48) returns offset 36 and moves to 84; a second take(48) finds 16 left and
    // fails.
    const uint8_t* take(uint32_t bytes)
    {
        // Comparing with what is left avoids the wrap that at + bytes could have. It needs at to
        // be no greater than length, so code that sets at directly must check that.
        if (bytes > length - at) {
            return nullptr;
        }
        at += bytes;
        return item + at - bytes;
    }
};

KtxStatus readRouteOrMarkers(int index, ItemReader& in, bool checkGroup, void* page)
{
    const bool markers = index == BKM_INDEX_MARKERS;
    const uint8_t type = markers ? MTF_TYPE_MARKERS : MTF_TYPE_ROUTE;
    const uint8_t* header = in.take(BKM_RM_HEADER_BYTES);
    if (header == nullptr) {
        return BKM_FILE_SHORT;
    }
    // Lengths are in words of 4 bytes: first the header's, then that of one point record. The
    // backup's own records of 36 and 48 bytes are 9 and 12 words.
    uint16_t lengths[2] = {};
    int32_t count = 0;
    KtxStatus status = GetRecordHeaderRM(header, page, lengths, type, bkm_PageCapacity(pageIndexOf(index)), &count);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The header may state more words than the 9 it is read with.
    if (lengths[0] * 4u > BKM_RM_HEADER_BYTES && in.take(lengths[0] * 4u - BKM_RM_HEADER_BYTES) == nullptr) {
        return BKM_FILE_SHORT;
    }
    if (in.at < lengths[0] * 4u) {
        in.at = lengths[0] * 4u;  // a shorter header: the points follow it
    }
    // A route needs two points: one of a single point reads as no route,
    // without the name and properties of one.
    if (!markers && count < 2) {
        return MTF_ERR_NO_POINTS;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The step is the length the header states, not BKM_RM_POINT_BYTES, so the walk stays
        // aligned with records of another size.
        const uint8_t* record = in.take(lengths[1] * 4u);
        if (record == nullptr) {
            return BKM_FILE_SHORT;
        }
        status = GetRecordChildRM(record, page, type, lengths[1], nullptr, 0);
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    // A route carries no group record, so it is done here even when the group is to be checked.
    if (!markers || !checkGroup) {
        return KTX_SUCCESS;
    }
    const uint8_t* group = in.take(BKM_MARKER_GROUP_BYTES);
    if (group == nullptr) {
        return BKM_FILE_SHORT;
    }
    // The group's values are read into a local and dropped; only whether the record can be read
    // matters.
    MtfGroupInfo info{};
    return GetMarkerNewest(group, &info);
}

KtxStatus readTrack(ItemReader& in, bool checkGroup, void* page, std::vector<uint32_t>& info)
{
    const uint8_t* header = in.take(BKM_TRACK_HEADER_BYTES);
    if (header == nullptr) {
        return BKM_FILE_SHORT;
    }
    // In words, and not in the order of the item: header, point record, segment record.
    uint16_t lengths[3] = {};
    int32_t segments = 0;
    int32_t total = 0;
    KtxStatus status = GetRecordHeaderT(header, page, lengths, &segments, &total);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The position is set from the stated header length, which may differ from the 24 bytes read.
    // The test below restores what take relies on, a position within the item.
    in.at = lengths[0] * 4u;
    if (in.at > in.length) {
        return BKM_FILE_SHORT;
    }
    MtfTrackExtras extras{};
    extras.info = info.data();
    extras.capacity = static_cast<int32_t>(info.size());
    for (int32_t s = 0; s < segments; ++s) {
        const uint8_t* segment = in.take(lengths[2] * 4u);
        if (segment == nullptr) {
            return BKM_FILE_SHORT;
        }
        int32_t count = 0;
        status = GetRecordHeaderS(segment, page, s, lengths[2], &count, nullptr);
        // A segment record that fails skips its points, and the test after the loop then returns
        // its status.
        for (int32_t k = 0; status == KTX_SUCCESS && k < count; ++k) {
            const uint8_t* point = in.take(lengths[1] * 4u);
            if (point == nullptr) {
                return BKM_FILE_SHORT;
            }
            status = GetRecordHeaderTP(point, page, s, k, lengths[1], &extras);
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
    }
    if (!checkGroup) {
        return KTX_SUCCESS;
    }
    const uint8_t* group = in.take(BKM_TRACK_GROUP_BYTES);
    if (group == nullptr) {
        return BKM_FILE_SHORT;
    }
    MtfGroupInfo groupInfo{};
    return GetTrackNewest(group, &groupInfo);
}

}  // namespace

uint32_t bkm_RawPageBytes(int index)
{
    const KtxPage& page = pageOf(index);
    // A page without data or with no positive size counts as 0 bytes, so nothing is copied from or
    // to it.
    return page.data != nullptr && page.size > 0 ? static_cast<uint32_t>(page.size) : 0;
}

int32_t bkm_PageCapacity(int pageIndex)
{
    const KtxPage& page = KTX_Pages_Table[pageIndex];
    // A capacity of 0 makes the count check of a user file refuse any file that has points.
    return page.data != nullptr && page.count > 0 ? page.count : 0;
}

// Computed from the capacity, not taken from the page's size field. A track page of capacity 1000
// has 4 x 1000 + 204 = 4204 bytes, a route page of capacity 50 has 44 x 50 + 60 = 2260.
int32_t bkm_PageBytes(int pageIndex)
{
    const int32_t capacity = bkm_PageCapacity(pageIndex);
    if (pageIndex == KTX_PAGE_RTM_TRACK) {
        return RTM_DISPLACEMENT_BYTES * capacity + kTrackPageExtraBytes;
    }
    return RTM_POINT_BYTES * capacity + RTM_HEADER_BYTES;
}

int32_t bkm_TrackPagePoints()
{
    const int32_t room = bkm_PageBytes(KTX_PAGE_RTM_TRACK) - RTM_HEADER_BYTES - RTM_TRACK_HEADER_BYTES - RTM_SEGMENT_BYTES;
    // One point more than there are displacements, as one point needs none: 40 bytes of room give
    // 40 / 4 + 1 = 11. Negative room is caught first so that the added 1 cannot promise a point.
    return room < 0 ? 0 : room / RTM_DISPLACEMENT_BYTES + 1;
}

int32_t bkm_TrackInfoWords()
{
    const KtxPage* page = infoPage();
    if (page == nullptr || page->data == nullptr) {
        return 0;
    }
    // A page registered without a size counts as a full one; a larger one is cut to
    // RTM_TRACK_INFO_WORDS.
    const int32_t words = page->size > 0 ? page->size / 4 : RTM_TRACK_INFO_WORDS;
    return std::min(words, RTM_TRACK_INFO_WORDS);
}

int32_t bkm_TrackEntries() { return bkm_PageCapacity(KTX_PAGE_RTM_TRACK); }

int32_t bkm_ItemOfIndex(int index) { return index >= 0 && index < BKM_ITEMS ? kItemOfIndex[index] : 0; }

// Gives -1 for an unknown item, which must be tested before the result is used as an array index.
int bkm_IndexOfItem(int32_t item)
{
    for (int index = 0; index < BKM_ITEMS; ++index) {
        if (kItemOfIndex[index] == item) {
            return index;
        }
    }
    return -1;
}

KtxStatus bkm_CopyPage(int index, BkmPageCopy* copy)
{
    copy->page.clear();
    copy->info.clear();
    KtxPage& page = pageOf(index);
    if (isRaw(index)) {
        const uint32_t bytes = bkm_RawPageBytes(index);
        if (bytes > 0) {
            const auto* data = static_cast<const uint8_t*>(page.data);
            copy->page.assign(data, data + bytes);
        }
        // A raw page that is absent gives an empty copy and success, whereas a missing route,
        // marker or track page is an error.
        return KTX_SUCCESS;
    }
    if (page.data == nullptr) {
        return KTX_ERR_NULL;
    }
    const bool isTrack = index == BKM_INDEX_TRACK;
    // The altitudes come from the track-information page; an edition
    // without one gives every point none.
    KtxPage* info = isTrack ? infoPage() : nullptr;
    // The track page is locked before its information page, here and in bkm_PutPage. Taking them
    // in opposite orders could leave two tasks waiting for each other.
    KtxStatus status = ktx_LockPage(&page);
    if (ktx_IsFatal(status)) {
        return status;
    }
    if (info != nullptr) {
        status = ktx_LockPage(info);
        if (ktx_IsFatal(status)) {
            ktx_UnlockPage(&page);
            return status;
        }
    }
    if (isTrack) {
        markFirstSegment(page.data);
        // Each entry starts as no height and the page's words are laid over them. With 1000
        // entries and 600 words the last 400 keep RTM_NO_HEIGHT.
        copy->info.assign(static_cast<size_t>(bkm_TrackEntries()), RTM_NO_HEIGHT);
        if (info != nullptr && info->data != nullptr) {
            const size_t words = std::min(copy->info.size(), static_cast<size_t>(bkm_TrackInfoWords()));
            std::memcpy(copy->info.data(), info->data, words * 4u);
        }
    }
    const auto* data = static_cast<const uint8_t*>(page.data);
    copy->page.assign(data, data + bkm_PageBytes(pageIndexOf(index)));
    if (info != nullptr) {
        ktx_UnlockPage(info);
    }
    return ktx_UnlockPage(&page);
}

KtxStatus bkm_PutPage(int index, const BkmPageCopy& copy)
{
    KtxPage& page = pageOf(index);
    if (page.data == nullptr) {
        return KTX_SUCCESS;  // a page this edition does not have
    }
    if (isRaw(index)) {
        // Bounded by both sizes: a raw copy that is empty changes nothing, and a longer one cannot
        // run past the page.
        std::memcpy(page.data, copy.page.data(), std::min<size_t>(copy.page.size(), bkm_RawPageBytes(index)));
        return KTX_SUCCESS;
    }
    KtxStatus status = ktx_LockPage(&page);
    if (ktx_IsFatal(status)) {
        return status;
    }
    // The size of the copy is not checked against the page. It must have been made for the same
    // index, by bkm_CopyPage or bkm_EmptyPage, which both size it with bkm_PageBytes.
    std::memcpy(page.data, copy.page.data(), copy.page.size());
    KtxPage* info = index == BKM_INDEX_TRACK ? infoPage() : nullptr;
    if (info != nullptr) {
        status = ktx_LockPage(info);
        if (!ktx_IsFatal(status) && info->data != nullptr) {
            std::memcpy(info->data, copy.info.data(),
                        std::min<size_t>(copy.info.size(), static_cast<size_t>(bkm_TrackInfoWords())) * 4u);
            status = ktx_UnlockPage(info);
        }
    }
    // The track page is given back even if the information page could not be locked. That failure
    // is the one reported, and the track page already has its new contents by then.
    const KtxStatus unlocked = ktx_UnlockPage(&page);
    return ktx_IsFatal(status) ? status : unlocked;
}

// On failure item may hold a part of the records, so its contents count only with KTX_SUCCESS.
KtxStatus bkm_ItemFromPage(int index, BkmPageCopy& copy, uint32_t room, std::vector<uint8_t>* item)
{
    item->clear();
    if (isRaw(index)) {
        if (copy.page.size() > room) {
            return BKM_ERR_FLASH;
        }
        *item = copy.page;
        return KTX_SUCCESS;
    }
    ItemWriter out{item, room};
    if (index == BKM_INDEX_TRACK) {
        return track(copy.page.data(), copy.info, out);
    }
    return routeOrMarkers(copy.page.data(), index == BKM_INDEX_MARKERS, out);
}

// A raw copy is left untouched. For the others the page is zeroed, then the page, the line and,
// for a track, the track header are set up in that order, each only if the step before succeeded.
KtxStatus bkm_EmptyPage(int index, BkmPageCopy* copy)
{
    if (isRaw(index)) {
        return KTX_SUCCESS;
    }
    const int pageIndex = pageIndexOf(index);
    const int32_t bytes = bkm_PageBytes(pageIndex);
    copy->page.assign(static_cast<size_t>(bytes), 0);
    KtxStatus status = rtm_InitPage(copy->page.data(), bytes);
    if (index == BKM_INDEX_TRACK) {
        // The altitudes are reset with the page; otherwise an emptied track would put back those
        // of the old one.
        copy->info.assign(static_cast<size_t>(bkm_TrackEntries()), RTM_NO_HEIGHT);
        if (status == KTX_SUCCESS) {
            status = rtm_InitLine(copy->page.data(), RTM_LINE_FIFO_TRACK);
        }
        if (status == KTX_SUCCESS) {
            status = rtm_TRAK_InitTrack(copy->page.data());
        }
        return status;
    }
    if (status == KTX_SUCCESS) {
        status = rtm_InitLine(copy->page.data(), index == BKM_INDEX_MARKERS ? RTM_LINE_MARKERS : RTM_LINE_ROUTE);
    }
    return status;
}

KtxStatus bkm_PageFromItem(int index, const uint8_t* item, uint32_t length, bool checkGroup, BkmPageCopy* copy)
{
    if (isRaw(index)) {
        const uint32_t bytes = bkm_RawPageBytes(index);
        if (length < bytes) {
            return BKM_FILE_SHORT;
        }
        // Only the page's own size is taken; further bytes of a longer item are ignored.
        copy->page.assign(item, item + bytes);
        return KTX_SUCCESS;
    }
    ItemReader in{item, length, 0};
    // An erased item, or one whose header says it is not of its kind, leaves
    // the page as it was.
    uint8_t type = 0;
    // The length is tested first because mtf_GetType is not told how much it may read.
    if (length < 4 || mtf_GetType(item, &type) != KTX_SUCCESS) {
        return MTF_ERR_TYPE;
    }
    const bool isTrack = index == BKM_INDEX_TRACK;
    // A track item may carry either of two types, a route or marker item exactly one.
    if (isTrack ? (type != MTF_TYPE_TRACK && type != MTF_TYPE_FIFO_TRACK)
                : type != (index == BKM_INDEX_MARKERS ? MTF_TYPE_MARKERS : MTF_TYPE_ROUTE)) {
        return MTF_ERR_TYPE;
    }
    KtxStatus status = bkm_EmptyPage(index, copy);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (isTrack) {
        status = readTrack(in, checkGroup, copy->page.data(), copy->info);
        if (status == KTX_SUCCESS) {
            markFirstSegment(copy->page.data());
        }
        return status;
    }
    status = readRouteOrMarkers(index, in, checkGroup, copy->page.data());
    if (status == MTF_ERR_NO_POINTS) {
        // The page is formatted again because the header was already read into it. The caller
        // still gets MTF_ERR_NO_POINTS, unless the formatting itself fails.
        const KtxStatus emptied = bkm_EmptyPage(index, copy);
        return emptied == KTX_SUCCESS ? status : emptied;
    }
    // After any other failure the copy may hold part of the item, so it should be put back only on
    // success.
    return status;
}
