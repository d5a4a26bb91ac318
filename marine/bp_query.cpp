// Queries of the port-services directory: nearest sites on the chart plane,
// sites in an area, by name, in alphabetical pages, secondary sites of a
// main port and sites offering a service.
#include "marine/bp_priv.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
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

} // namespace

KtxStatus bp_Nearest(const BPContext* ctx, int32_t x, int32_t y, const BpNearestRule& rule, int32_t* list,
                     int32_t count)
{
    const bool byService = rule.byService;
    const int32_t kind = rule.kind;
    const int32_t code = rule.code;
    list[0] = 0;
    if (!bp_Present(ctx->headers) || !bp_Present(ctx->coordinates)) {
        return BP_NOT_BOUND;
    }
    return bp_Signed(ctx, [&] {
        NearestSlots slots(count, rule.start);
        for (int32_t i = 0; i < ctx->coordinates.count; ++i) {
            Coordinate c;
            KtxStatus status = readCoordinate(ctx, bp_Record(ctx->coordinates, static_cast<uint32_t>(i)), &c);
            const PortCode port = bp_CodeOfHeader(ctx, c.header);
            int32_t qualifier = 0;
            if (status == KTX_SUCCESS) {
                status = bp_ReadQualifier(ctx, port, &qualifier);
            }
            bool considered = false;
            if (status == KTX_SUCCESS) {
                if (byService) {
                    status = bp_Offers(ctx, bp_Start(ctx->headers) + c.header, kind, code, &considered);
                } else {
                    considered = bp_PassesFilter(ctx, qualifier);
                }
            }
            if (status != KTX_SUCCESS) {
                return status;
            }
            if (!considered) {
                continue;
            }
            double d = 0.0;
            if (rule.distance != nullptr) {
                status = rule.distance(x, y, c.x, c.y, &d);
                if (status != KTX_SUCCESS) {
                    return status;
                }
            } else {
                d = planeDistance(x, y, c.x, c.y);
            }
            const int32_t k = slots.slotFor(d);
            if (k < 0) {
                continue;
            }
            bool passes = true;
            if (byService) {
                passes = bp_PassesFilter(ctx, qualifier);
            } else {
                status = bp_PassesSelection(ctx, port, &passes);
                if (status != KTX_SUCCESS) {
                    return status;
                }
            }
            if (passes) {
                slots.insert(k, d, port);
            }
        }
        return slots.deliver(list);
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
