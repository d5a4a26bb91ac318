// A site's object lists (section 15): ten listed objects per call, and the
// objects found in the caller's two charts by id.
#include "marine/bp_priv.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

// A list is a run of groups, each a 6-byte head followed by count entries of 6 bytes, so a group
// of 3 objects takes 24 bytes.
constexpr uint32_t kGroupHead = 6;       // u32 count, u16 code
constexpr uint32_t kObjectEntry = 6;     // u16 file number, u32 object id
constexpr uint32_t kListRecord = 4;
constexpr uint32_t kListTail = 4;        // the last list ends this far before the section's end
constexpr uint32_t kCodeMask = 0xFF;

struct Group {
    uint32_t count;
    uint16_t code;
};

// The fields are filled even when the read fails, so callers check the status before using them.
KtxStatus readGroup(const BPContext* ctx, uint32_t at, Group* group)
{
    BpCursor cursor(ctx->slot, at);
    group->count = cursor.u32();
    group->code = cursor.u16();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

// Computed in 64 bits because count comes from the file and its product with 6 may not fit in 32.
// A group of 3 at 100 ends at 100 + 6 + 18 = 124.
uint64_t groupEnd(uint32_t at, const Group& group) { return uint64_t{at} + kGroupHead + uint64_t{group.count} * kObjectEntry; }

// Moves the cursor's group to the first group at or after it whose code
// matches (any when code is 0); false when the list ends first.
KtxStatus seekGroup(const BPContext* ctx, uint32_t code, BPObjectList* result, bool* found)
{
    *found = false;
    // The whole head must fit; fewer than 6 bytes left over count as the end of the list.
    while (uint64_t{result->group} + kGroupHead <= result->end) {
        Group group;
        const KtxStatus status = readGroup(ctx, result->group, &group);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // Only the low byte of the group's code is compared, so a group coded 0x01D6 matches a
        // request for 0xD6.
        if (code == 0 || (group.code & kCodeMask) == code) {
            *found = true;
            return KTX_SUCCESS;
        }
        // Even a group of no objects moves the cursor on by its head, so the loop always ends. The
        // limit to end also lets the value fit back into 32 bits.
        const uint64_t next = groupEnd(result->group, group);
        result->group = static_cast<uint32_t>(std::min<uint64_t>(next, result->end));
        // Counts the entries already taken from the current group, so it starts again with every
        // new group.
        result->returned = 0;
    }
    return KTX_SUCCESS;
}

// Collects entries from the cursor on, every group (code 0) or those of
// the code, until ten are held or the list ends.
KtxStatus collect(const BPContext* ctx, uint32_t code, BPObjectList* result)
{
    // Only the batch is emptied here; group and returned keep their values, and collection resumes
    // where the last call stopped.
    result->count = 0;
    for (;;) {
        bool found = false;
        KtxStatus status = seekGroup(ctx, code, result, &found);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // A partly filled batch is a success; the end is reported by the next call, which finds
        // nothing.
        if (!found) {
            return result->count == 0 ? BP_END_OF_LIST : KTX_SUCCESS;
        }
        Group group;
        status = readGroup(ctx, result->group, &group);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // A group that claims more objects than its list holds ends with the list.
        const uint64_t end = std::min<uint64_t>(groupEnd(result->group, group), result->end);
        for (;;) {
            // With the group at 100 and two entries returned, the next one starts at 100 + 6 + 12
            // = 118.
            const uint64_t entry = uint64_t{result->group} + kGroupHead + uint64_t{result->returned} * kObjectEntry;
            if (entry + kObjectEntry > end) {
                break;
            }
            // Tested only once a further entry is known to exist, so a list of exactly ten ends
            // with success, not BP_MORE.
            if (result->count == BP_OBJECTS_PER_CALL) {
                return BP_MORE;
            }
            BpCursor cursor(ctx->slot, static_cast<uint32_t>(entry));
            const uint16_t file = cursor.u16();
            const uint32_t id = cursor.u32();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            BPObjectEntry& out = result->entries[result->count];
            status = bp_GetExtFileName(ctx, file, out.file, 0);
            if (status != KTX_SUCCESS) {
                return status;
            }
            out.code = group.code;
            out.id = id;
            // Both counters rise only after the entry is complete, so after a failed read or name
            // lookup the cursor still points at the same entry.
            ++result->count;
            ++result->returned;
            result->position = static_cast<uint32_t>(entry + kObjectEntry);
        }
        result->group = static_cast<uint32_t>(end);
        result->returned = 0;
    }
}

// The chart an entry's code names: the second for 214, else the first.
const Psg3Chart& chartOf(const Psg3Charts* charts, uint32_t code)
{
    return charts->charts[code == BP_OBJECT_SECOND_CHART ? 1 : 0];
}

// The area for a point search; the four limits are read only when restricted is set.
struct View {
    bool restricted;
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

// One listed object at a time.
KtxStatus nextObject(const BPContext* ctx, const View& view, const Psg3Charts* charts, int32_t first,
                     BPObjectList* result, Psg3Object* object)
{
    // Every call but the first steps to the next held entry and fetches a new batch once the old
    // one is used up. After ten, delivered reaches 10 and the list is read on; after a batch of
    // seven it reaches 7 and the list is over without another read.
    KtxStatus status = KTX_SUCCESS;
    if (first == 1) {
        status = bp_GetXF2ServiceData(ctx, charts->port, charts->code, 1, result);
        result->delivered = 0;
    } else if (++result->delivered >= result->count) {
        status = result->count == BP_OBJECTS_PER_CALL
                     ? bp_GetXF2ServiceData(ctx, charts->port, charts->code, 0, result)
                     : BP_END_OF_LIST;
        result->delivered = 0;
    }
    // BP_MORE speaks of the list, not of this object, so it does not stop the delivery.
    if (status != KTX_SUCCESS && status != BP_MORE) {
        return status == BP_END_OF_LIST ? BP_NO_DATA : status;
    }
    if (result->count == 0) {
        return BP_NO_DATA;
    }
    const BPObjectEntry& entry = result->entries[result->delivered];
    const Psg3Chart& chart = chartOf(charts, entry.code);
    // The id is looked up in this chart's directory, so an entry that names another file must not
    // be searched for here.
    if (strcasecmp(entry.file, chart.name) != 0) {
        return BP_BAD_HEADER;
    }
    status = view.restricted ? ch2_FindPointByIDInArea(chart.slot, view.left, view.bottom, view.right, view.top,
                                                       chart.directory, entry.id, &object->map, &object->feature)
                             : ch2_FindPointByID(chart.slot, chart.directory, entry.id, &object->map, &object->feature);
    // The cursor already stands on this entry, so a caller may pass over an object that was not
    // found by calling again with first 0.
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Set after the search has filled the feature, and cut to its low byte: 0x01D6 becomes 0xD6.
    object->feature.code = static_cast<uint8_t>(entry.code);
    // The last entry of a full batch gives BP_MORE without looking ahead, so the call after it may
    // still answer BP_NO_DATA.
    const bool more = result->delivered + 1 < result->count || result->count == BP_OBJECTS_PER_CALL;
    return more ? BP_MORE : KTX_SUCCESS;
}

} // namespace

KtxStatus bp_GetXF2ServiceData(const BPContext* ctx, PortCode port, uint32_t code, int32_t first,
                               BPObjectList* result)
{
    // Port and code are used only when first is 1. That call finds the port's list and stores its
    // limits and code in result, and later calls go on from there, so the caller must keep result
    // unchanged between them.
    return bp_Signed(ctx, [&] {
        result->count = 0;
        if (first == 1) {
            int32_t item = 0;
            uint32_t offset = 0;
            KtxStatus status = bp_GetItemId(ctx, BP_DATA_OBJECTS, &item);
            if (status == KTX_SUCCESS) {
                status = bp_CheckPortDataService(ctx, port, item, &offset);
            }
            if (status == BP_NO_DATA || (status == KTX_SUCCESS && offset == 0)) {
                return BP_NOT_AVAILABLE;
            }
            if (status != KTX_SUCCESS) {
                return status;
            }
            const BPSection& lists = ctx->objects;
            if (!bp_Present(lists)) {
                return BP_NO_SECTION;
            }
            // The offset counts from the section's start and must fall inside the table of 4-byte
            // records behind the header.
            if (offset < BP_SECTION_HEADER || offset >= BP_SECTION_HEADER + uint64_t{kListRecord} * lists.count) {
                return BP_BAD_OFFSET;
            }
            // A list ends where the next record's begins; the last one 4
            // bytes before the section ends. Unsorted records give an empty list.
            const uint64_t last = bp_End(lists) >= kListTail ? bp_End(lists) - kListTail : 0;
            // With 3 records the offsets are header + 0, + 4 and + 8; only the third reaches the
            // table's end when 4 is added.
            const bool lastRecord = offset + kListRecord >= BP_SECTION_HEADER + uint64_t{kListRecord} * lists.count;
            BpCursor cursor(ctx->slot, bp_Start(lists) + offset);
            // Reads the port's own record; the cursor then stands on the following one, which
            // gives next. The two statements must keep this order.
            const uint64_t start = std::min<uint64_t>(uint64_t{bp_Start(lists)} + cursor.u32(), last);
            const uint64_t next = lastRecord ? last : uint64_t{bp_Start(lists)} + cursor.u32();
            if (cursor.failed()) {
                return CH2_READ_FAILED;
            }
            result->group = static_cast<uint32_t>(start);
            // The limit put on start above keeps start <= last, which std::clamp requires of its
            // bounds.
            result->end = static_cast<uint32_t>(std::clamp<uint64_t>(next, start, last));
            result->position = result->group;
            result->returned = 0;
            result->code = code;
            result->delivered = 0;
        }
        const KtxStatus status = result->code == 0 ? bp_getAllS57CodeData(ctx, result)
                                                   : bp_getSpecificS57CodeData(ctx, result->code, result);
        // An empty list is BP_NO_DATA on the first call, while running out later stays
        // BP_END_OF_LIST.
        return status == BP_END_OF_LIST && first == 1 ? BP_NO_DATA : status;
    });
}

KtxStatus bp_getAllS57CodeData(const BPContext* ctx, BPObjectList* result) { return collect(ctx, 0, result); }

KtxStatus bp_getSpecificS57CodeData(const BPContext* ctx, uint32_t code, BPObjectList* result)
{
    return collect(ctx, code, result);
}

KtxStatus psg3tk_GetXF2ObjectsByPort(const BPContext* ctx, const Psg3Charts* charts, int32_t first,
                                     BPObjectList* result, Psg3Object* object)
{
    return nextObject(ctx, {false, 0, 0, 0, 0}, charts, first, result, object);
}

KtxStatus psg3tk_GetXF2ObjectsByPortInView(const BPContext* ctx, int32_t left, int32_t bottom, int32_t right,
                                           int32_t top, const Psg3Charts* charts, int32_t first,
                                           BPObjectList* result, Psg3Object* object)
{
    return nextObject(ctx, {true, left, bottom, right, top}, charts, first, result, object);
}

// Takes a whole batch of listed objects per call and searches for them by chart in one go. It does
// not step delivered, so one result should not be shared in mid-list with the calls that return
// single objects.
KtxStatus psg3tk_GetMultipleXF2ObjectsByPortInView(const BPContext* ctx, int32_t left, int32_t bottom, int32_t right,
                                                   int32_t top, const Psg3Charts* charts, int32_t first,
                                                   BPObjectList* result, Ch2FoundPoints* objects)
{
    // Cleared once, because the searches of both charts add to the same result.
    objects->count = 0;
    const KtxStatus listed = bp_GetXF2ServiceData(ctx, charts->port, charts->code, first, result);
    if (listed != KTX_SUCCESS && listed != BP_MORE) {
        return listed;
    }
    // The ids of each chart's entries, second chart (214) first.
    uint32_t ids[2][BP_OBJECTS_PER_CALL];
    int32_t counts[2] = {0, 0};
    bool missed[2] = {false, false};
    for (uint32_t i = 0; i < result->count; ++i) {
        const BPObjectEntry& entry = result->entries[i];
        // Index 0 stands for the second chart here, the reverse of the charts array, so that chart
        // is searched first; the lookup below turns the index back.
        const int which = entry.code == BP_OBJECT_SECOND_CHART ? 0 : 1;
        const Psg3Chart& chart = chartOf(charts, entry.code);
        if (strcasecmp(entry.file, chart.name) != 0) {
            missed[which] = true;
            continue;
        }
        ids[which][counts[which]++] = entry.id;
    }
    // One chart with a hit is enough for success; a chart without any does not undo it.
    KtxStatus found = CH2_ID_NOT_FOUND;
    for (int which = 0; which < 2; ++which) {
        if (counts[which] == 0) {
            continue;
        }
        const Psg3Chart& chart = charts->charts[which == 0 ? 1 : 0];
        const KtxStatus status = ch2_FindPointByMultipeIDsInArea(chart.slot, left, bottom, right, top,
                                                                 chart.directory, ids[which], counts[which], objects);
        if (status == KTX_SUCCESS) {
            found = KTX_SUCCESS;
        } else if (status != CH2_ID_NOT_FOUND) {
            return status;
        }
    }
    // Entries naming another file are left out, so they are not counted as missing objects below.
    const int32_t asked = counts[0] + counts[1];
    if (asked == 0) {
        if (missed[0] && missed[1]) {
            return BP_BAD_HEADER;
        }
        return missed[0] ? BP_NOT_IN_SECOND_CHART : missed[1] ? BP_NOT_IN_FIRST_CHART : listed;
    }
    if (objects->count == 0) {
        return found;
    }
    // A full result is reported ahead of missing objects and wrong file names.
    if (objects->count == CH2_IDS_PER_BATCH) {
        return BP_OBJECTS_FULL;
    }
    // Seven ids asked and five points found in the area gives this status; the five stay in
    // objects.
    if (objects->count < asked) {
        return BP_OBJECTS_MISSING;
    }
    if (missed[0] || missed[1]) {
        return missed[0] && missed[1] ? BP_BAD_HEADER : missed[0] ? BP_NOT_IN_SECOND_CHART : BP_NOT_IN_FIRST_CHART;
    }
    // Passes BP_MORE through, so the caller knows to ask for the next batch.
    return listed;
}
