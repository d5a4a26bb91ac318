// Queries of the port-services directory: nearest sites on the chart plane,
// sites in an area, by name, in alphabetical pages, secondary sites of a
// main port and sites offering a service.
#include "marine/bp_priv.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr double kEquator = 40076600.0;
constexpr int64_t kHalfEquator = 20038300;
constexpr int64_t kEquatorMetres = 40076600;

// A coordinate record.
struct Coordinate {
    int32_t x;
    int32_t y;
    uint32_t header;
};

KtxStatus readCoordinate(const BPContext* ctx, uint32_t record, Coordinate* c)
{
    BpCursor cursor(ctx->slot, record);
    c->x = cursor.i32();
    c->y = cursor.i32();
    c->header = cursor.u32();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

// The squared plane distance, x wrapping across the 180th meridian.
double planeDistance(int32_t qx, int32_t qy, int32_t x, int32_t y)
{
    int64_t dx = int64_t{qx} - x;
    const int64_t dy = int64_t{qy} - y;
    if (((qx < 0) != (x < 0)) && std::llabs(dx) > kHalfEquator) {
        dx = kEquatorMetres - std::llabs(dx);
    }
    return static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy);
}

// Whether the x distance from qx to x is taken across the 180th meridian.
bool acrossTheMeridian(int32_t qx, int32_t x)
{
    return ((qx < 0) != (x < 0)) && std::llabs(int64_t{qx} - x) > kHalfEquator;
}

// One site of section 8 as a nearest search weighs it.
struct Weighed {
    Coordinate c{};
    PortCode port = 0;
    int32_t qualifier = 0;
    bool considered = false;
    double d = 0.0;
};

// Tests what the rule tests before the distance of the site of coordinate
// record c and, for a considered site, takes its distance.
KtxStatus weigh(const BPContext* ctx, const Coordinate& c, int32_t x, int32_t y, const BpNearestRule& rule,
                Weighed* w)
{
    w->c = c;
    w->port = bp_CodeOfHeader(ctx, c.header);
    w->considered = false;
    KtxStatus status = bp_ReadQualifier(ctx, w->port, &w->qualifier);
    if (status == KTX_SUCCESS) {
        if (rule.byService) {
            status = bp_Offers(ctx, bp_Start(ctx->headers) + w->c.header, rule.kind, rule.code, &w->considered);
        } else {
            w->considered = bp_PassesFilter(ctx, w->qualifier);
        }
    }
    if (status != KTX_SUCCESS || !w->considered) {
        return status;
    }
    if (rule.distance != nullptr) {
        return rule.distance(x, y, w->c.x, w->c.y, &w->d);
    }
    w->d = planeDistance(x, y, w->c.x, w->c.y);
    return KTX_SUCCESS;
}

// The test a site with a place in the list passes before it is put there.
KtxStatus admitted(const BPContext* ctx, const BpNearestRule& rule, const Weighed& w, bool* passes)
{
    if (rule.byService) {
        *passes = bp_PassesFilter(ctx, w.qualifier);
        return KTX_SUCCESS;
    }
    return bp_PassesSelection(ctx, w.port, passes);
}

// The best `count` slots of a nearest search, ordered by distance.
class NearestSlots {
public:
    NearestSlots(int32_t count, double start) : distances_(static_cast<size_t>(std::max(count, 0)), start),
                                                codes_(distances_.size(), 0) {}

    // The first slot strictly farther than d, or -1.
    int32_t slotFor(double d) const
    {
        for (size_t k = 0; k < distances_.size(); ++k) {
            if (distances_[k] > d) {
                return static_cast<int32_t>(k);
            }
        }
        return -1;
    }

    void insert(int32_t k, double d, PortCode code)
    {
        for (size_t j = distances_.size() - 1; j > static_cast<size_t>(k); --j) {
            distances_[j] = distances_[j - 1];
            codes_[j] = codes_[j - 1];
        }
        distances_[static_cast<size_t>(k)] = d;
        codes_[static_cast<size_t>(k)] = code;
        ++insertions_;
    }

    KtxStatus deliver(int32_t* list) const
    {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(distances_.size(), insertions_));
        list[0] = n;
        for (int32_t i = 0; i < n; ++i) {
            list[1 + i] = codes_[static_cast<size_t>(i)];
        }
        return n == 0 ? BP_NO_SITE : KTX_SUCCESS;
    }

private:
    std::vector<double> distances_;
    std::vector<PortCode> codes_;
    size_t insertions_ = 0;
};

// What the first nearest search over a bound context found of its sites,
// kept by the context's address and the binding it had then (the searches
// take the context as read-only, and the draw and front-end tasks search
// their own contexts).
enum class SiteOrder { kUnchecked, kInOrder, kOutOfOrder };

struct SiteOrderEntry {
    const BPContext* ctx;
    int32_t slot;
    int32_t base;
    BPSection coordinates;
    BPSection headers;
    SiteOrder order;
};

constexpr size_t kSiteOrderEntries = 16;

// Never destroyed: a task may still search while the program ends.
struct SiteOrders {
    std::mutex lock;
    std::vector<SiteOrderEntry> entries;
};

SiteOrders& siteOrders()
{
    static SiteOrders* const kept = new SiteOrders();
    return *kept;
}

bool sameSection(const BPSection& a, const BPSection& b)
{
    return a.start == b.start && a.end == b.end && a.count == b.count && a.size == b.size;
}

bool sameBinding(const SiteOrderEntry& e, const BPContext* ctx)
{
    return e.ctx == ctx && e.slot == ctx->slot && e.base == ctx->base && sameSection(e.coordinates, ctx->coordinates) &&
           sameSection(e.headers, ctx->headers);
}

SiteOrder siteOrderOf(const BPContext* ctx)
{
    const std::lock_guard<std::mutex> hold(siteOrders().lock);
    for (const SiteOrderEntry& e : siteOrders().entries) {
        if (sameBinding(e, ctx)) {
            return e.order;
        }
    }
    return SiteOrder::kUnchecked;
}

void keepSiteOrder(const BPContext* ctx, SiteOrder order)
{
    const std::lock_guard<std::mutex> hold(siteOrders().lock);
    std::vector<SiteOrderEntry>& entries = siteOrders().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [ctx](const SiteOrderEntry& e) { return e.ctx == ctx; }),
                  entries.end());
    if (entries.size() == kSiteOrderEntries) {
        entries.erase(entries.begin());
    }
    entries.push_back({ctx, ctx->slot, ctx->base, ctx->coordinates, ctx->headers, order});
}

// Whether a site read by the scan leaves section 8 searchable from the
// query's x: inside the Mercator plane, not west of the site before, and
// its main-port record readable, as the selection mode reads it.
bool keepsOrder(const BPContext* ctx, const Weighed& w, int32_t i, int32_t previousX)
{
    if (std::llabs(int64_t{w.c.x}) > kHalfEquator || (i > 0 && w.c.x < previousX)) {
        return false;
    }
    BpSite site;
    uint32_t main = 0;
    return bp_ReadSite(ctx, w.port, &site) == KTX_SUCCESS &&
           bp_ReadMainOffset(ctx, site.nameRecord, &main) == KTX_SUCCESS;
}

// Every site in stored order: ties keep the site stored first in front.
// With `inOrder` the scan also finds whether every site is readable and
// section 8 sorted.
KtxStatus scanAll(const BPContext* ctx, int32_t x, int32_t y, const BpNearestRule& rule, int32_t* list,
                  int32_t count, bool* inOrder = nullptr)
{
    NearestSlots slots(count, rule.start);
    int32_t previousX = 0;
    for (int32_t i = 0; i < ctx->coordinates.count; ++i) {
        Coordinate c;
        Weighed w;
        KtxStatus status = readCoordinate(ctx, bp_Record(ctx->coordinates, static_cast<uint32_t>(i)), &c);
        if (status == KTX_SUCCESS) {
            status = weigh(ctx, c, x, y, rule, &w);
        }
        if (status != KTX_SUCCESS) {
            if (inOrder) {
                *inOrder = false;
            }
            return status;
        }
        if (inOrder && *inOrder) {
            *inOrder = keepsOrder(ctx, w, i, previousX);
            previousX = c.x;
        }
        if (!w.considered) {
            continue;
        }
        const int32_t k = slots.slotFor(w.d);
        if (k < 0) {
            continue;
        }
        bool passes = true;
        status = admitted(ctx, rule, w, &passes);
        if (status != KTX_SUCCESS) {
            if (inOrder) {
                *inOrder = false;
            }
            return status;
        }
        if (passes) {
            slots.insert(k, w.d, w.port);
        }
    }
    return slots.deliver(list);
}

// The best `count` sites of a search that visits them out of stored order,
// ranked by distance and then by stored place, as the scan over every site
// ranks them.
class RankedSites {
public:
    RankedSites(int32_t count, double start) : count_(static_cast<size_t>(count)), start_(start) {}

    // Whether a site at distance d and stored place i would take a place.
    bool takes(double d, int32_t i) const
    {
        if (d >= start_) {
            return false;
        }
        return entries_.size() < count_ || d < entries_.back().d ||
               (d == entries_.back().d && i < entries_.back().place);
    }

    // Whether no site at distance d or more can take a place any more.
    bool closedFrom(double d) const
    {
        return entries_.size() < count_ ? d >= start_ : d > entries_.back().d;
    }

    void take(double d, int32_t i, PortCode code)
    {
        const Entry e{d, i, code};
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e,
                                         [](const Entry& a, const Entry& b) {
                                             return a.d < b.d || (a.d == b.d && a.place < b.place);
                                         }),
                        e);
        if (entries_.size() > count_) {
            entries_.pop_back();
        }
    }

    KtxStatus deliver(int32_t* list) const
    {
        list[0] = static_cast<int32_t>(entries_.size());
        for (size_t k = 0; k < entries_.size(); ++k) {
            list[1 + k] = entries_[k].code;
        }
        return entries_.empty() ? BP_NO_SITE : KTX_SUCCESS;
    }

private:
    struct Entry {
        double d;
        int32_t place;
        PortCode code;
    };
    size_t count_;
    double start_;
    std::vector<Entry> entries_;
};

// A walk over section 8 from one record in one direction, through the sites
// whose x distance to the query grows on the way: away from the query on its
// side of the meridian (`across` false), or towards the query from an end of
// the section for the sites reached across the meridian (`across` true).
struct Walk {
    int32_t next;
    int32_t step;
    int32_t first;  // the records the walk may visit: first .. last
    int32_t last;
    bool across;
    bool open = true;
    bool held = false;  // `pending` holds record `next`
    Coordinate pending{};
    bool started = false;
    int32_t lastX = 0;
};

// Reads the walk's next record, once; a walk past its records closes.
KtxStatus peek(const BPContext* ctx, Walk* walk)
{
    if (walk->next < walk->first || walk->next > walk->last) {
        walk->open = false;
        return KTX_SUCCESS;
    }
    if (!walk->held) {
        const KtxStatus status =
            readCoordinate(ctx, bp_Record(ctx->coordinates, static_cast<uint32_t>(walk->next)), &walk->pending);
        if (status != KTX_SUCCESS) {
            return status;
        }
        walk->held = true;
    }
    return KTX_SUCCESS;
}

// One step of a peeked walk: the next site weighed and ranked, or the walk
// closed when its sites cannot take a place. An x out of order says the
// section is not sorted.
KtxStatus stepWalk(const BPContext* ctx, int32_t x, int32_t y, const BpNearestRule& rule, RankedSites* ranked,
                   Walk* walk, bool* unsorted)
{
    const Coordinate c = walk->pending;
    if (walk->started && (walk->step > 0 ? c.x < walk->lastX : c.x > walk->lastX)) {
        *unsorted = true;
        return KTX_SUCCESS;
    }
    walk->started = true;
    walk->lastX = c.x;
    if (acrossTheMeridian(x, c.x) != walk->across || ranked->closedFrom(planeDistance(x, 0, c.x, 0))) {
        walk->open = false;
        return KTX_SUCCESS;
    }
    const int32_t i = walk->next;
    walk->next += walk->step;
    walk->held = false;
    Weighed w;
    KtxStatus status = weigh(ctx, c, x, y, rule, &w);
    if (status != KTX_SUCCESS || !w.considered || !ranked->takes(w.d, i)) {
        return status;
    }
    bool passes = true;
    status = admitted(ctx, rule, w, &passes);
    if (status == KTX_SUCCESS && passes) {
        ranked->take(w.d, i, w.port);
    }
    return status;
}

// The first record whose x is at least qx in the x-sorted section.
KtxStatus firstAtOrEastOf(const BPContext* ctx, int32_t qx, int32_t* first)
{
    int32_t lo = 0;
    int32_t hi = ctx->coordinates.count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        Coordinate c;
        const KtxStatus status = readCoordinate(ctx, bp_Record(ctx->coordinates, static_cast<uint32_t>(mid)), &c);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (c.x < qx) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    *first = lo;
    return KTX_SUCCESS;
}

// The plane search over the x-sorted section: outwards from the query's x
// to both sides, always on the side of the smaller x distance, and inwards
// from both ends for the sites across the meridian; a walk ends where the x
// distance alone puts its sites beyond the last place. A section whose ends
// are not in order or lie beyond the meridian, or an x out of order on the
// way, is searched by the scan over every site.
KtxStatus searchSorted(const BPContext* ctx, int32_t x, int32_t y, const BpNearestRule& rule, int32_t* list,
                       int32_t count, bool* unsorted)
{
    const int32_t n = ctx->coordinates.count;
    Coordinate low;
    Coordinate high;
    KtxStatus status = readCoordinate(ctx, bp_Record(ctx->coordinates, 0), &low);
    if (status == KTX_SUCCESS) {
        status = readCoordinate(ctx, bp_Record(ctx->coordinates, static_cast<uint32_t>(n - 1)), &high);
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (low.x > high.x || std::llabs(int64_t{low.x}) > kHalfEquator || std::llabs(int64_t{high.x}) > kHalfEquator) {
        *unsorted = true;
        return KTX_SUCCESS;
    }
    int32_t p = 0;
    status = firstAtOrEastOf(ctx, x, &p);
    if (status != KTX_SUCCESS) {
        return status;
    }
    RankedSites ranked(count, rule.start);
    Walk east{p, 1, p, n - 1, false};
    Walk west{p - 1, -1, 0, p - 1, false};
    while (east.open || west.open) {
        for (Walk* walk : {&east, &west}) {
            if (walk->open && (status = peek(ctx, walk)) != KTX_SUCCESS) {
                return status;
            }
        }
        if (!east.open && !west.open) {
            break;
        }
        // The side whose next site is nearer in x goes first.
        Walk* walk = !west.open || (east.open && planeDistance(x, 0, east.pending.x, 0) <=
                                                     planeDistance(x, 0, west.pending.x, 0))
                         ? &east
                         : &west;
        status = stepWalk(ctx, x, y, rule, &ranked, walk, unsorted);
        if (status != KTX_SUCCESS || *unsorted) {
            return status;
        }
    }
    // Across the meridian: from the east end down to the query's x, and from
    // the west end up to it.
    Walk fromEast{n - 1, -1, p, n - 1, true};
    Walk fromWest{0, 1, 0, p - 1, true};
    for (Walk* walk : {&fromEast, &fromWest}) {
        for (;;) {
            status = peek(ctx, walk);
            if (status != KTX_SUCCESS || !walk->open) {
                break;
            }
            status = stepWalk(ctx, x, y, rule, &ranked, walk, unsorted);
            if (status != KTX_SUCCESS || *unsorted || !walk->open) {
                break;
            }
        }
        if (status != KTX_SUCCESS || *unsorted) {
            return status;
        }
    }
    return ranked.deliver(list);
}

} // namespace

void bp_ForgetSiteOrder(int32_t slot)
{
    const std::lock_guard<std::mutex> hold(siteOrders().lock);
    std::vector<SiteOrderEntry>& entries = siteOrders().entries;
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [slot](const SiteOrderEntry& e) { return e.slot == slot; }),
        entries.end());
}

KtxStatus bp_Nearest(const BPContext* ctx, int32_t x, int32_t y, const BpNearestRule& rule, int32_t* list,
                     int32_t count)
{
    list[0] = 0;
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->coordinates)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        // The plane distance of the nearest sites grows with the x distance,
        // which the sorted section bounds: once the first scan has found every
        // site readable and in order, a search from the query's x answers as
        // the scan does. The service and rhumb-line searches scan.
        const bool planeSites = !rule.byService && rule.distance == nullptr && count > 0;
        const SiteOrder order = planeSites ? siteOrderOf(ctx) : SiteOrder::kOutOfOrder;
        if (order == SiteOrder::kInOrder) {
            bool unsorted = false;
            const KtxStatus status = searchSorted(ctx, x, y, rule, list, count, &unsorted);
            if (!unsorted) {
                return status;
            }
            keepSiteOrder(ctx, SiteOrder::kOutOfOrder);
            list[0] = 0;
        }
        if (order == SiteOrder::kUnchecked) {
            bool inOrder = true;
            const KtxStatus status = scanAll(ctx, x, y, rule, list, count, &inOrder);
            keepSiteOrder(ctx, inOrder ? SiteOrder::kInOrder : SiteOrder::kOutOfOrder);
            return status;
        }
        return scanAll(ctx, x, y, rule, list, count);
    });
}

namespace {

bool passesBoth(const BPContext* ctx, PortCode port, KtxStatus* status)
{
    bool passes = false;
    *status = bp_PassesBoth(ctx, port, &passes);
    return passes;
}

// Name records.
struct NameRecord {
    uint32_t name;     // absolute
    uint32_t main;     // from the start of section 10, 0 for a main port
    uint32_t own;
};

KtxStatus readNameRecord(const BPContext* ctx, uint32_t record, NameRecord* r)
{
    BpCursor cursor(ctx->slot, record);
    r->name = bp_Start(ctx->nameRecords) + cursor.u32();
    r->main = cursor.u32();
    r->own = cursor.u32();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

// Compares the first n characters of the record's name with the key
// without regard to case: <0 when the key is smaller.
KtxStatus compareName(const BPContext* ctx, uint32_t record, const char* key, size_t n, int* order)
{
    NameRecord r;
    KtxStatus status = readNameRecord(ctx, record, &r);
    if (status != KTX_SUCCESS) {
        return status;
    }
    char name[BP_NAME_KEY_CHARS + 1];
    status = bp_ReadString(ctx->slot, r.name, bp_End(ctx->nameRecords), name, static_cast<int32_t>(n + 1));
    if (status != KTX_SUCCESS) {
        return status;
    }
    *order = 0;
    for (size_t i = 0; i < n && *order == 0; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(key[i]));
        const int b = std::tolower(static_cast<unsigned char>(name[i]));
        *order = a - b;
    }
    return KTX_SUCCESS;
}

uint32_t recordSize(const BPSection& section) { return static_cast<uint32_t>(section.size); }

int32_t indexOf(const BPSection& section, uint32_t record)
{
    const uint32_t size = recordSize(section) == 0 ? 1 : recordSize(section);
    return static_cast<int32_t>((record - bp_Start(section) - BP_SECTION_HEADER) / size);
}

BPRange wholeSection(const BPSection& section)
{
    return {static_cast<int32_t>(bp_Record(section, 0)),
            static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(std::max(section.count, 1) - 1)))};
}

// Whether a record offset lies on a record of the section.
bool onRecord(const BPSection& section, int64_t record)
{
    return section.count > 0 && record >= bp_Record(section, 0) &&
           record <= bp_Record(section, static_cast<uint32_t>(section.count - 1));
}

// Walks the records of a range, first to last; visit(record, &port)
// names the site a record adds (0 for none). A full list moves the range's
// first record past the last one read and gives BP_MORE; an empty one
// gives `none`.
template <typename Visit>
KtxStatus walkRange(const BPSection& section, BPRange* range, int32_t* list, int32_t capacity, KtxStatus none,
                    Visit visit)
{
    int32_t n = 0;
    list[0] = 0;
    const uint32_t size = recordSize(section);
    for (int64_t record = static_cast<uint32_t>(range->first);
         record <= static_cast<uint32_t>(range->last) && onRecord(section, record); record += size) {
        PortCode port = 0;
        const KtxStatus status = visit(static_cast<uint32_t>(record), &port);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (port != 0) {
            list[0] = ++n;
            list[n] = port;
            if (n == capacity) {
                range->first = static_cast<int32_t>(record + size);
                return BP_MORE;
            }
        }
        if (size == 0) {
            break;
        }
    }
    return n == 0 ? none : KTX_SUCCESS;
}

} // namespace

KtxStatus bp_SmartGetClosestPortCodes(const BPContext* ctx, int32_t x, int32_t y, int32_t* list, int32_t count)
{
    return bp_Nearest(ctx, x, y, {false, 0, 0, kEquator * kEquator, nullptr}, list, count);
}

KtxStatus bp_SmartGetPortCodesByService(const BPContext* ctx, int32_t x, int32_t y, int32_t kind, int32_t code,
                                        int32_t* list, int32_t count)
{
    return bp_Nearest(ctx, x, y, {true, kind, code, kEquator * kEquator, nullptr}, list, count);
}

KtxStatus bp_FindRangeAddrForLon(const BPContext* ctx, const BPRect* rect, BPRange* range)
{
    const bool wrap = rect->right < rect->left;
    const auto wrapped = [wrap](int32_t x) { return wrap ? nv_AllAround(x) : x; };
    const int32_t left = wrapped(rect->left);
    const int32_t right = wrapped(rect->right);
    const BPSection& section = ctx->coordinates;
    const auto xAt = [&](int32_t i, int32_t* x) {
        Coordinate c;
        const KtxStatus status = readCoordinate(ctx, bp_Record(section, static_cast<uint32_t>(i)), &c);
        *x = wrapped(c.x);
        return status;
    };
    int32_t lo = 0;
    int32_t hi = section.count - 1;
    int32_t hit = -1;
    while (lo <= hi) {
        const int32_t mid = static_cast<int32_t>((int64_t{lo} + hi + 1) / 2);
        int32_t x = 0;
        const KtxStatus status = xAt(mid, &x);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (x >= left && x <= right) {
            hit = mid;
            break;
        }
        if (x < left) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (hit < 0) {
        return BP_NO_LONGITUDE;
    }
    int32_t first = hit;
    int32_t last = hit;
    for (int32_t x = 0; first > 0; --first) {
        const KtxStatus status = xAt(first - 1, &x);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (x < left) {
            break;
        }
    }
    for (int32_t x = 0; last + 1 < section.count; ++last) {
        const KtxStatus status = xAt(last + 1, &x);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (x > right) {
            break;
        }
    }
    range->first = static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(first)));
    range->last = static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(last)));
    return KTX_SUCCESS;
}

KtxStatus bp_ReadPortsForLat(const BPContext* ctx, const BPRect* rect, BPRange* range, int32_t* list,
                             int32_t capacity)
{
    return walkRange(ctx->coordinates, range, list, capacity, BP_NO_SITE_IN_AREA, [&](uint32_t record, PortCode* port) {
        Coordinate c;
        KtxStatus status = readCoordinate(ctx, record, &c);
        if (status != KTX_SUCCESS || c.y < rect->bottom || c.y > rect->top) {
            return status;
        }
        const PortCode code = bp_CodeOfHeader(ctx, c.header);
        *port = passesBoth(ctx, code, &status) ? code : 0;
        return status;
    });
}

KtxStatus bp_GetPortCodesByArea(const BPContext* ctx, const BPRect* rect, int32_t isNew, BPRange* range,
                                int32_t* list, int32_t capacity)
{
    list[0] = 0;
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->coordinates)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        if (isNew == 1) {
            const KtxStatus status = bp_FindRangeAddrForLon(ctx, rect, range);
            if (status != KTX_SUCCESS) {
                return status;
            }
        }
        return bp_ReadPortsForLat(ctx, rect, range, list, capacity);
    });
}

KtxStatus bp_ReadPortsForName(const BPContext* ctx, const char* key, int32_t mode, int32_t backward, BPRange* range,
                              int32_t* found, int32_t* list, int32_t capacity)
{
    list[0] = 0;
    const size_t n = std::strlen(key);
    if (n > BP_NAME_KEY_CHARS) {
        return BP_NO_NAME;
    }
    const BPSection& section = ctx->nameRecords;
    if (section.count <= 0 || !onRecord(section, static_cast<uint32_t>(range->first)) ||
        !onRecord(section, static_cast<uint32_t>(range->last))) {
        return BP_NO_NAME;
    }
    const int32_t lower = indexOf(section, static_cast<uint32_t>(range->first));
    const int32_t upper = indexOf(section, static_cast<uint32_t>(range->last));
    const auto order = [&](int32_t i, int* o) {
        return compareName(ctx, bp_Record(section, static_cast<uint32_t>(i)), key, n, o);
    };
    int32_t start = backward != 0 ? upper : lower;
    if (n > 0) {
        int32_t lo = lower;
        int32_t hi = upper;
        int32_t hit = -1;
        while (lo <= hi) {
            const int32_t mid = static_cast<int32_t>((int64_t{lo} + hi + 1) / 2);
            int o = 0;
            const KtxStatus status = order(mid, &o);
            if (status != KTX_SUCCESS) {
                return status;
            }
            if (o == 0) {
                hit = mid;
                break;
            }
            if (o < 0) {
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        if (hit < 0) {
            return BP_NO_NAME;
        }
        // To the first (or, collecting backward, the last) record that
        // begins with the key.
        const int32_t step = backward != 0 ? 1 : -1;
        start = hit;
        for (int o = 0; start + step >= lower && start + step <= upper; start += step) {
            const KtxStatus status = order(start + step, &o);
            if (status != KTX_SUCCESS) {
                return status;
            }
            if (o != 0) {
                break;
            }
        }
    }
    const int32_t step = backward != 0 ? -1 : 1;
    std::vector<PortCode> collected;
    int32_t i = start;
    for (; i >= lower && i <= upper; i += step) {
        int o = 0;
        KtxStatus status = order(i, &o);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (o != 0) {
            break;
        }
        NameRecord r;
        status = readNameRecord(ctx, bp_Record(section, static_cast<uint32_t>(i)), &r);
        if (status != KTX_SUCCESS) {
            return status;
        }
        const PortCode port = bp_CodeOfHeader(ctx, r.own);
        const bool passes = passesBoth(ctx, port, &status);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (passes) {
            if (collected.empty()) {
                *found = static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(i)));
            }
            collected.push_back(port);
        }
        if (static_cast<int32_t>(collected.size()) == capacity || mode == 1) {
            i += step;
            break;
        }
    }
    if (backward != 0) {
        std::reverse(collected.begin(), collected.end());
    }
    list[0] = static_cast<int32_t>(collected.size());
    std::copy(collected.begin(), collected.end(), list + 1);
    if (collected.empty()) {
        return BP_FILTERED;
    }
    if (static_cast<int32_t>(collected.size()) == capacity && mode != 1) {
        if (backward != 0) {
            range->last = static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(i)));
        } else {
            range->first = static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(i)));
        }
        return BP_MORE;
    }
    return KTX_SUCCESS;
}

KtxStatus bp_GetPortCodesByName(const BPContext* ctx, const char* key, int32_t mode, BPRange* range, int32_t isNew,
                                int32_t* list, int32_t capacity)
{
    list[0] = 0;
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->nameRecords)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        if (isNew == 1) {
            *range = wholeSection(ctx->nameRecords);
        }
        int32_t found = 0;
        return bp_ReadPortsForName(ctx, key, mode, 0, range, &found, list, capacity);
    });
}

KtxStatus bp_GetSiteCodesByName(const BPContext* ctx, const char* key, int32_t mode, BPNameCursor* cursor,
                                int32_t scan, int32_t* list, int32_t capacity)
{
    list[0] = 0;
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->nameRecords)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        const BPSection& section = ctx->nameRecords;
        const bool backward = scan == 1 || scan == 3;
        int32_t lower = cursor->first;
        int32_t upper = cursor->last;
        if (scan == 2) {
            lower = cursor->next;
        } else if (scan == 3) {
            upper = cursor->previous;
        }
        if (lower < 0 || upper < lower || upper >= section.count) {
            return BP_NO_NAME;
        }
        BPRange range = {static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(lower))),
                         static_cast<int32_t>(bp_Record(section, static_cast<uint32_t>(upper)))};
        int32_t found = 0;
        const KtxStatus status = bp_ReadPortsForName(ctx, key, mode, backward ? 1 : 0, &range, &found, list,
                                                     capacity);
        if (status == KTX_SUCCESS || status == BP_MORE) {
            const int32_t at = indexOf(section, static_cast<uint32_t>(found));
            if (backward) {
                cursor->next = at + 1;
                cursor->previous = indexOf(section, static_cast<uint32_t>(range.last));
            } else {
                cursor->previous = at;
                cursor->next = indexOf(section, static_cast<uint32_t>(range.first));
            }
        }
        return status;
    });
}

KtxStatus bp_GetSiteCodesByNameIdx(BPContext* ctx, int32_t scan, int32_t* list, int32_t capacity)
{
    return bp_GetAllPortCodesByService(ctx, scan, -1, 0, list, capacity);
}

KtxStatus bp_GetAllPortCodesByService(BPContext* ctx, int32_t scan, int32_t kind, int32_t code, int32_t* list,
                                      int32_t capacity)
{
    list[0] = 0;
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->nameRecords)) {
        return BP_NOT_BOUND;
    }
    if (scan >= 4 || scan < 0) {
        return KTX_SUCCESS;
    }
    const bool byService = kind >= 0;
    return bp_Signed(ctx, [&] {
        BPNameCursor& names = ctx->names;
        KtxStatus status = KTX_SUCCESS;
        if (scan == 0 || scan == 1) {
            names.next = names.first;
            names.previous = names.last;
        } else if (scan == 2) {
            status = bp_SetNamePrevIdx(ctx, &names, names.next, &names.previous);
        } else {
            status = bp_SetNameNextIdx(ctx, &names, names.previous, &names.next);
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
        const bool backward = scan == 1 || scan == 3;
        if (byService) {
            return backward ? bp_ScanNamesBackwardByService(ctx, kind, code, list, capacity)
                            : bp_ScanNamesForwardByService(ctx, kind, code, list, capacity);
        }
        return backward ? bp_ScanNamesBackward(ctx, list, capacity) : bp_ScanNamesForward(ctx, list, capacity);
    });
}

KtxStatus bp_ReadPortsForMainPortCode(const BPContext* ctx, PortCode main, BPRange* range, int32_t* list,
                                      int32_t capacity)
{
    return walkRange(ctx->nameRecords, range, list, capacity, BP_NO_SITE, [&](uint32_t record, PortCode* port) {
        NameRecord r;
        KtxStatus status = readNameRecord(ctx, record, &r);
        if (status != KTX_SUCCESS || r.main == 0 || bp_CodeOfHeader(ctx, r.main) != main) {
            return status;
        }
        const PortCode code = bp_CodeOfHeader(ctx, r.own);
        bool passes = false;
        status = bp_PassesSiteFilter(ctx, code, &passes);
        *port = passes ? code : 0;
        return status;
    });
}

KtxStatus bp_GetSecondaryPortCodesByMainPortCode(const BPContext* ctx, PortCode main, BPRange* range, int32_t isNew,
                                                 int32_t* list, int32_t capacity)
{
    list[0] = 0;
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->nameRecords)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        if (isNew == 1) {
            *range = wholeSection(ctx->nameRecords);
        }
        return bp_ReadPortsForMainPortCode(ctx, main, range, list, capacity);
    });
}

KtxStatus bp_CheckSitesForService(const BPContext* ctx, int32_t kind, int32_t code)
{
    if (!bp_Present(ctx->headers)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        for (PortCode port = 1; port <= ctx->headers.count; ++port) {
            bool passes = false;
            KtxStatus status = bp_PassesSiteFilter(ctx, port, &passes);
            if (status == KTX_SUCCESS && passes) {
                BpSite site;
                status = bp_ReadSite(ctx, port, &site);
                if (status == KTX_SUCCESS) {
                    status = bp_Offers(ctx, site.header, kind, code, &passes);
                }
            }
            if (status != KTX_SUCCESS) {
                return status;
            }
            if (passes) {
                return KTX_SUCCESS;
            }
        }
        return BP_NO_SITE;
    });
}

namespace {

// Walks a site's service entries until match(item) says so.
template <typename Match>
KtxStatus walkEntries(const BPContext* ctx, int32_t header, bool* found, Match match)
{
    *found = false;
    BpCursor cursor(ctx->slot, static_cast<uint32_t>(header));
    const uint32_t block = bp_Start(ctx->headers) + cursor.u32();
    if (cursor.failed()) {
        return CH2_READ_FAILED;
    }
    uint32_t first = 0;
    uint32_t count = 0;
    KtxStatus status = bp_ReadServiceEntries(ctx, block, &first, &count);
    for (uint32_t i = 0; status == KTX_SUCCESS && i < count && !*found; ++i) {
        cursor.at(first + i * BP_SERVICE_ENTRY);
        const uint16_t item = cursor.u16();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        status = match(item, found);
    }
    return status;
}

} // namespace

KtxStatus bp_Offers(const BPContext* ctx, uint32_t header, int32_t kind, int32_t code, bool* found)
{
    return kind == BP_KIND_ITEM ? bp_PortSupportItem(ctx, static_cast<int32_t>(header), code, found)
                                : bp_PortSupportGroup(ctx, static_cast<int32_t>(header), code, found);
}

KtxStatus bp_PortSupportItem(const BPContext* ctx, int32_t header, int32_t item, bool* found)
{
    return walkEntries(ctx, header, found, [&](uint16_t entry, bool* hit) {
        *hit = entry == item;
        return KTX_SUCCESS;
    });
}

KtxStatus bp_PortSupportGroup(const BPContext* ctx, int32_t header, int32_t group, bool* found)
{
    return walkEntries(ctx, header, found, [&](uint16_t entry, bool* hit) {
        BpService service;
        const KtxStatus status = bp_ReadService(ctx, BP_KIND_ITEM, entry, &service);
        if (status == BP_NUMBER_RANGE) {
            return KTX_SUCCESS;
        }
        *hit = status == KTX_SUCCESS && service.parent == group;
        return status;
    });
}
