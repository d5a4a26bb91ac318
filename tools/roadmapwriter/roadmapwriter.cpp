#include "tools/roadmapwriter/roadmapwriter.h"

#include "tools/roadmapwriter/writer_bytes.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace roadmapwriter {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kNone = std::numeric_limits<size_t>::max();
constexpr int kTrailerSize = 24;

using bytes::fail;
using bytes::get32;
using bytes::put16;
using bytes::put32;
using bytes::put8;
using bytes::set32;

// Index of a coordinate in the grid from 1; a coordinate on an inner grid
// line belongs to the lower block, one on the origin line to the first.
int64_t grid_index(int64_t v, int64_t origin, int64_t size)
{
    const int64_t d = (v - origin) / size;
    const int64_t r = (v - origin) % size;
    return (r <= 0 && d != 0) ? d : d + 1;
}

int64_t ceil_div(int64_t a, int64_t b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}

struct Rect {
    int64_t left;
    int64_t bottom;
    int64_t right;
    int64_t top;
};

Rect block_rect(const Theme& theme, int64_t block)
{
    const int64_t cols = Columns(theme);
    const int64_t s = theme.blockSize;
    const int64_t left = theme.left + (block - 1) % cols * s;
    const int64_t bottom = theme.bottom + (block - 1) / cols * s;
    return {left, bottom, left + s, bottom + s};
}

bool inside(const Rect& r, Point p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

// Whether the segment meets the closed rectangle: the boxes overlap and
// the corners do not all lie strictly on one side of the segment's line.
bool segment_meets(Point a, Point b, const Rect& r)
{
    if (std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right || std::max(a.y, b.y) < r.bottom ||
        std::min(a.y, b.y) > r.top) {
        return false;
    }
    if (inside(r, a) || inside(r, b)) {
        return true;
    }
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    int side = 0;
    const std::pair<int64_t, int64_t> corners[] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.left, r.top}, {r.right, r.top}};
    for (const auto& [cx, cy] : corners) {
        const double c = dx * (static_cast<double>(cy) - a.y) - dy * (static_cast<double>(cx) - a.x);
        const int s = (c > 0) - (c < 0);
        if (s == 0 || (side != 0 && s != side)) {
            return true;
        }
        side = s;
    }
    return false;
}

// Even-odd test over every ring.
bool inside_rings(const std::vector<Part>& rings, double x, double y)
{
    bool in = false;
    for (const Part& ring : rings) {
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const double xi = ring[i].x;
            const double yi = ring[i].y;
            const double xj = ring[j].x;
            const double yj = ring[j].y;
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                in = !in;
            }
        }
    }
    return in;
}

// The blocks whose closed rectangles the object's geometry meets.
std::set<int32_t> blocks_met(const Theme& theme, const Object& object)
{
    const int64_t cols = Columns(theme);
    const int64_t rows = Rows(theme);
    const int64_t s = theme.blockSize;
    std::set<int32_t> met;
    // The blocks whose closed rectangles a box may meet: from the block of
    // its low corner to that of its high corner, and the next block where
    // the high corner lies on a grid line.
    const auto upTo = [&](int64_t v, int64_t origin) {
        return grid_index(v, origin, s) + ((v - origin) % s == 0 && v > origin ? 1 : 0);
    };
    const auto visit = [&](int64_t x0, int64_t y0, int64_t x1, int64_t y1, const auto& meets) {
        const int64_t c0 = std::max<int64_t>(1, grid_index(x0, theme.left, s));
        const int64_t c1 = std::min<int64_t>(cols, upTo(x1, theme.left));
        const int64_t r0 = std::max<int64_t>(1, grid_index(y0, theme.bottom, s));
        const int64_t r1 = std::min<int64_t>(rows, upTo(y1, theme.bottom));
        for (int64_t r = r0; r <= r1; ++r) {
            for (int64_t c = c0; c <= c1; ++c) {
                const int64_t b = c + (r - 1) * cols;
                if (meets(block_rect(theme, b))) {
                    met.insert(static_cast<int32_t>(b));
                }
            }
        }
    };
    std::vector<Point> all;
    for (const Part& part : object.parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    const bool polygon = theme.kind == kPolygons;
    // A line's segments run over all its points; a ring's closes on its first.
    std::vector<std::pair<Point, Point>> segments;
    if (polygon) {
        for (const Part& ring : object.parts) {
            for (size_t i = 0; i < ring.size(); ++i) {
                segments.emplace_back(ring[i], ring[(i + 1) % ring.size()]);
            }
        }
    } else if (all.size() == 1) {
        segments.emplace_back(all[0], all[0]);
    } else {
        for (size_t i = 1; i < all.size(); ++i) {
            segments.emplace_back(all[i - 1], all[i]);
        }
    }
    for (const auto& segment : segments) {
        const Point a = segment.first;
        const Point b = segment.second;
        visit(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
              [&](const Rect& r) { return segment_meets(a, b, r); });
    }
    if (polygon && !all.empty()) {
        int64_t x0 = all[0].x;
        int64_t x1 = all[0].x;
        int64_t y0 = all[0].y;
        int64_t y1 = all[0].y;
        for (const Point& p : all) {
            x0 = std::min<int64_t>(x0, p.x);
            x1 = std::max<int64_t>(x1, p.x);
            y0 = std::min<int64_t>(y0, p.y);
            y1 = std::max<int64_t>(y1, p.y);
        }
        visit(x0, y0, x1, y1, [&](const Rect& r) {
            return inside_rings(object.parts, (static_cast<double>(r.left) + r.right) / 2,
                                (static_cast<double>(r.bottom) + r.top) / 2);
        });
    }
    return met;
}

// Where a code lies: its layer (from 0) and its place in the layer.
struct CodePlace {
    int32_t layer;
    int32_t rank;
};

bool code_places(const Theme& theme, std::map<uint8_t, CodePlace>* places, std::string* error)
{
    for (size_t l = 0; l < theme.layers.size(); ++l) {
        if (theme.layers[l].size() > 255) {
            return fail(error, "a layer holds more than 255 codes");
        }
        for (size_t i = 0; i < theme.layers[l].size(); ++i) {
            if (!places->emplace(theme.layers[l][i], CodePlace{static_cast<int32_t>(l), static_cast<int32_t>(i)})
                     .second) {
                return fail(error, "code " + std::to_string(theme.layers[l][i]) + " lies in two layers");
            }
        }
    }
    return true;
}

bool check_theme(const Theme& theme, std::string* error)
{
    if (theme.kind < kPoints || theme.kind > kPolygons) {
        return fail(error, "the kind is not 1 to 3");
    }
    if (theme.blockSize <= 0) {
        return fail(error, "the block size is not positive");
    }
    if (theme.right < theme.left || theme.top < theme.bottom) {
        return fail(error, "the extent is inverted");
    }
    if (theme.layers.empty() || theme.layers.size() > 255) {
        return fail(error, "the layer count is not 1 to 255");
    }
    if (theme.mode < 1 || theme.mode > (theme.kind == kPolygons ? 5 : 4)) {
        return fail(error, "the coordinate mode is out of range");
    }
    if (theme.scale == 0) {
        return fail(error, "the coordinate scale is 0");
    }
    if (theme.projection.size() > 255) {
        return fail(error, "the projection name is longer than 255 bytes");
    }
    const int64_t cells = Columns(theme) * Rows(theme) * static_cast<int64_t>(theme.layers.size());
    if (cells > 50000000) {
        return fail(error, "the grid has too many cells");
    }
    return true;
}

// The cells of the description: per cell its code groups (codes present,
// in layer order) with their own and extra objects.
struct Group {
    uint8_t code;
    int32_t rank;
    std::vector<size_t> own;
    std::vector<size_t> extra;
};

struct Plan {
    int32_t blocks = 0;
    int32_t layers = 0;
    std::vector<std::vector<Group>> cells;  // cell c at c - 1
    std::vector<int32_t> owner;            // the cell an object's id counts in
};

bool cells_of(const Theme& theme, const std::map<uint8_t, CodePlace>& places, const Object& object,
              int32_t* ownCell, std::vector<int32_t>* extraCells, std::string* error);

Group& group_of(std::vector<Group>& groups, uint8_t code, int32_t rank)
{
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.rank >= rank; });
    if (it == groups.end() || it->rank != rank) {
        it = groups.insert(it, Group{code, rank, {}, {}});
    }
    return *it;
}

bool make_plan(const Theme& theme, Plan* plan, std::string* error)
{
    std::map<uint8_t, CodePlace> places;
    if (!check_theme(theme, error) || !code_places(theme, &places, error)) {
        return false;
    }
    plan->blocks = static_cast<int32_t>(Columns(theme) * Rows(theme));
    plan->layers = static_cast<int32_t>(theme.layers.size());
    plan->cells.assign(static_cast<size_t>(plan->blocks) * plan->layers, {});
    plan->owner.assign(theme.objects.size(), 0);
    for (size_t i = 0; i < theme.objects.size(); ++i) {
        const Object& object = theme.objects[i];
        const auto place = places.find(object.code);
        if (place == places.end()) {
            return fail(error, "object " + std::to_string(object.id) + ": code " + std::to_string(object.code) +
                                   " lies in no layer");
        }
        int32_t own = 0;
        std::vector<int32_t> extra;
        if (!cells_of(theme, places, object, &own, &extra, error)) {
            return false;
        }
        plan->owner[i] = own;
        const int32_t rank = place->second.rank;
        if (theme.kind != kPolygons) {
            group_of(plan->cells[own - 1], object.code, rank).own.push_back(i);
        }
        for (const int32_t c : extra) {
            group_of(plan->cells[c - 1], object.code, rank).extra.push_back(i);
        }
    }
    const auto byId = [&](size_t a, size_t b) { return theme.objects[a].id < theme.objects[b].id; };
    for (std::vector<Group>& groups : plan->cells) {
        for (Group& g : groups) {
            std::stable_sort(g.own.begin(), g.own.end(), byId);
            std::stable_sort(g.extra.begin(), g.extra.end(), byId);
        }
    }
    return true;
}

// Roads with a link class are numbered as the road network numbers its
// links: block by block, within a block by link class (then by code, which
// the cell ranges order).
bool check_roads(const Theme& theme, const Plan& plan, std::string* error)
{
    std::vector<size_t> roads;
    for (size_t i = 0; i < theme.objects.size(); ++i) {
        if (theme.objects[i].linkClass >= 0) {
            roads.push_back(i);
        }
    }
    std::sort(roads.begin(), roads.end(),
              [&](size_t a, size_t b) { return theme.objects[a].id < theme.objects[b].id; });
    const auto blockOf = [&](size_t i) { return (plan.owner[i] - 1) / plan.layers; };
    for (size_t k = 1; k < roads.size(); ++k) {
        const size_t a = roads[k - 1];
        const size_t b = roads[k];
        if (blockOf(a) == blockOf(b) && theme.objects[a].linkClass > theme.objects[b].linkClass) {
            return fail(error, "road " + std::to_string(theme.objects[b].id) + " of link class " +
                                   std::to_string(theme.objects[b].linkClass) + " follows one of class " +
                                   std::to_string(theme.objects[a].linkClass) + " in its block");
        }
    }
    return true;
}

// Ids the format can hold: one contiguous range per code in each cell, the
// codes in layer order, ranges ascending with the cell number; polygons 1
// to their count, ascending with the cell their id counts in.
bool check_ids(const Theme& theme, const Plan& plan, std::string* error)
{
    std::set<int32_t> seen;
    for (const Object& object : theme.objects) {
        if (object.id < 1 || !seen.insert(object.id).second) {
            return fail(error, "object id " + std::to_string(object.id) + " is below 1 or repeated");
        }
    }
    if (theme.kind == kPolygons && !theme.objects.empty() &&
        *seen.rbegin() != static_cast<int32_t>(theme.objects.size())) {
        return fail(error, "polygon ids do not run from 1 to the polygon count");
    }
    std::vector<std::vector<int32_t>> idsOfCell(plan.cells.size());
    for (size_t i = 0; i < theme.objects.size(); ++i) {
        idsOfCell[plan.owner[i] - 1].push_back(theme.objects[i].id);
    }
    int32_t highest = 0;
    for (size_t c = 0; c < plan.cells.size(); ++c) {
        std::vector<int32_t>& ids = idsOfCell[c];
        if (ids.empty()) {
            continue;
        }
        std::sort(ids.begin(), ids.end());
        if (ids.front() <= highest) {
            return fail(error, "cell " + std::to_string(c + 1) + " holds id " + std::to_string(ids.front()) +
                                   " below an id of an earlier cell");
        }
        highest = ids.back();
        if (theme.kind == kPolygons) {
            continue;
        }
        int32_t next = ids.front();
        for (const Group& g : plan.cells[c]) {
            for (const size_t i : g.own) {
                if (theme.objects[i].id != next++) {
                    return fail(error, "cell " + std::to_string(c + 1) + ": the ids of code " +
                                           std::to_string(g.code) + " are not one range in layer order");
                }
            }
        }
    }
    return check_roads(theme, plan, error);
}

bool scaled_value(int64_t v, const Theme& theme, int64_t low, int64_t high, int64_t* out, std::string* error)
{
    if (v % theme.scale != 0) {
        return fail(error, "coordinate " + std::to_string(v) + " is not a multiple of the scale");
    }
    *out = v / theme.scale;
    if (*out < low || *out > high) {
        return fail(error, "coordinate " + std::to_string(v) + " does not fit its stored field");
    }
    return true;
}

// A full-width point: s16 in modes 1 and 2, else s32; scaled, from the
// origin in modes 1 and 2 (polygons pass no origin and a scale of 1).
bool put_full_point(Bytes& out, const Theme& theme, Point p, int64_t ox, int64_t oy, bool scale, std::string* error)
{
    Theme unit;
    unit.scale = 1;
    const Theme& by = scale ? theme : unit;
    const bool narrow = theme.mode == 1 || theme.mode == 2;
    const int64_t low = narrow ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
    const int64_t high = narrow ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
    int64_t x = 0;
    int64_t y = 0;
    if (!scaled_value(p.x - ox, by, low, high, &x, error) || !scaled_value(p.y - oy, by, low, high, &y, error)) {
        return false;
    }
    if (narrow) {
        put16(out, x);
        put16(out, y);
    } else {
        put32(out, x);
        put32(out, y);
    }
    return true;
}

// A delta of modes 1 to 4: two s8 (modes 1, 3) or one byte with dx in bits
// 0-2, its sign in bit 7, dy in bits 4-6, its sign in bit 3 (modes 2, 4).
bool put_delta(Bytes& out, const Theme& theme, Point from, Point to, std::string* error)
{
    const bool nibble = theme.mode == 2 || theme.mode == 4;
    const int64_t limit = nibble ? 7 : 127;
    int64_t dx = 0;
    int64_t dy = 0;
    if (!scaled_value(static_cast<int64_t>(to.x) - from.x, theme, nibble ? -7 : -128, limit, &dx, error) ||
        !scaled_value(static_cast<int64_t>(to.y) - from.y, theme, nibble ? -7 : -128, limit, &dy, error)) {
        return false;
    }
    if (nibble) {
        put8(out, std::llabs(dx) | (dx < 0 ? 0x80 : 0) | std::llabs(dy) << 4 | (dy < 0 ? 0x08 : 0));
    } else {
        put8(out, dx);
        put8(out, dy);
    }
    return true;
}

// A plain record and the places the damages patch.
struct Record {
    Bytes bytes;
    size_t lastCountAt = kNone;
    size_t firstRangeAt = kNone;
    size_t lastRangeAt = kNone;
    size_t firstExtraAt = kNone;
    size_t firstPartLengthAt = kNone;
    size_t partCountAt = kNone;
};

bool encode_line(Bytes& out, const Theme& theme, const Object& object, const Rect& block, Record* record,
                 std::string* error)
{
    if (object.parts.empty() || object.parts.size() > 255) {
        return fail(error, "line " + std::to_string(object.id) + " has no parts or more than 255");
    }
    put8(out, static_cast<int64_t>(object.parts.size()));
    std::vector<Point> all;
    for (const Part& part : object.parts) {
        if (part.empty()) {
            return fail(error, "line " + std::to_string(object.id) + " has an empty part");
        }
        if (record->firstPartLengthAt == kNone) {
            record->firstPartLengthAt = out.size();
        }
        put32(out, static_cast<int64_t>(part.size()));
        all.insert(all.end(), part.begin(), part.end());
    }
    const bool origin = theme.mode == 1 || theme.mode == 2;
    if (!put_full_point(out, theme, all[0], origin ? block.left : 0, origin ? block.bottom : 0, true, error)) {
        return false;
    }
    for (size_t i = 1; i < all.size(); ++i) {
        if (!put_delta(out, theme, all[i - 1], all[i], error)) {
            return false;
        }
    }
    return true;
}

bool encode_cell(const Theme& theme, const Plan& plan, int32_t cell, Record* record, std::string* error)
{
    const std::vector<Group>& groups = plan.cells[cell - 1];
    Bytes& out = record->bytes;
    out.clear();
    if (groups.empty()) {
        return true;
    }
    const Rect block = block_rect(theme, (cell - 1) / plan.layers + 1);
    put8(out, static_cast<int64_t>(groups.size()));
    for (const Group& g : groups) {
        put8(out, g.code);
    }
    std::vector<size_t> own;
    std::vector<size_t> extra;
    for (const Group& g : groups) {
        own.insert(own.end(), g.own.begin(), g.own.end());
        extra.insert(extra.end(), g.extra.begin(), g.extra.end());
    }
    if (theme.kind != kPolygons) {
        int64_t bound = own.empty() ? 0 : theme.objects[own[0]].id;
        record->firstRangeAt = out.size();
        put32(out, bound);
        for (const Group& g : groups) {
            bound += static_cast<int64_t>(g.own.size());
            record->lastRangeAt = out.size();
            put32(out, bound);
        }
    }
    if (extra.size() > 65535) {
        return fail(error, "cell " + std::to_string(cell) + " has more than 65535 extra objects");
    }
    int64_t count = 0;
    for (const Group& g : groups) {
        count += static_cast<int64_t>(g.extra.size());
        record->lastCountAt = out.size();
        put16(out, count);
    }
    for (size_t i = 0; i < extra.size(); ++i) {
        if (i == 0) {
            record->firstExtraAt = out.size();
        }
        put32(out, theme.objects[extra[i]].id);
    }
    if (theme.kind == kLines && !own.empty()) {
        Bytes bits(2 * own.size() / 8 + 1, 0);
        for (size_t j = 0; j < own.size(); ++j) {
            // The attribute (bit 2j set ? 0 : 1) + (bit 2j + 1 set ? 0 : 2).
            const uint8_t a = theme.objects[own[j]].attribute;
            if (a > 3) {
                return fail(error, "line " + std::to_string(theme.objects[own[j]].id) + " has attribute above 3");
            }
            for (const size_t bit : {2 * j, 2 * j + 1}) {
                if ((a & (bit == 2 * j ? 1 : 2)) == 0) {
                    bits[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
                }
            }
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
    const bool origin = theme.mode == 1 || theme.mode == 2;
    if (theme.kind == kPoints) {
        for (const size_t i : own) {
            const Object& object = theme.objects[i];
            if (object.parts.size() != 1 || object.parts[0].size() != 1) {
                return fail(error, "point " + std::to_string(object.id) + " is not one part of one point");
            }
            put8(out, object.type);
            if (!put_full_point(out, theme, object.parts[0][0], origin ? block.left : 0, origin ? block.bottom : 0,
                                true, error)) {
                return false;
            }
        }
        // The record after the last object's, of no object: type and
        // position 0.
        out.resize(out.size() + 1 + (origin ? 4 : 8), 0);
    } else if (theme.kind == kLines) {
        for (const std::vector<size_t>* list : {&own, &extra}) {
            for (const size_t i : *list) {
                if (!encode_line(out, theme, theme.objects[i], block, record, error)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool encode_polygon(const Theme& theme, const Object& object, Record* record, std::string* error)
{
    Bytes& out = record->bytes;
    const std::string name = "polygon " + std::to_string(object.id);
    if (object.parts.empty()) {
        return fail(error, name + " has no rings");
    }
    if (!object.closed && theme.mode != 5) {
        return fail(error, name + ": an open polygon needs coordinate mode 5");
    }
    put8(out, object.closed ? 1 : 0);
    record->partCountAt = out.size();
    put32(out, static_cast<int64_t>(object.parts.size()));
    int64_t x0 = std::numeric_limits<int64_t>::max();
    int64_t y0 = x0;
    int64_t x1 = std::numeric_limits<int64_t>::min();
    int64_t y1 = x1;
    for (const Part& ring : object.parts) {
        if (ring.empty()) {
            return fail(error, name + " has an empty ring");
        }
        if (record->firstPartLengthAt == kNone) {
            record->firstPartLengthAt = out.size();
        }
        put32(out, static_cast<int64_t>(ring.size()) + (object.closed ? 1 : 0));
        for (const Point& p : ring) {
            x0 = std::min<int64_t>(x0, p.x);
            y0 = std::min<int64_t>(y0, p.y);
            x1 = std::max<int64_t>(x1, p.x);
            y1 = std::max<int64_t>(y1, p.y);
        }
    }
    for (const int64_t v : {x0, y0, x1, y1}) {
        put32(out, v);
    }
    for (const Part& ring : object.parts) {
        if (!put_full_point(out, theme, ring[0], 0, 0, false, error)) {
            return false;
        }
        for (size_t i = 1; i < ring.size(); ++i) {
            if (theme.mode == 5) {
                put32(out, ring[i].x);
                put32(out, ring[i].y);
            } else if (!put_delta(out, theme, ring[i - 1], ring[i], error)) {
                return false;
            }
        }
    }
    return true;
}

using bytes::Deflater;

const Damage* find_damage(const std::vector<Damage>& damages, DamageKind kind)
{
    for (const Damage& d : damages) {
        if (d.kind == kind) {
            return &d;
        }
    }
    return nullptr;
}

// The record's patches of the damages aimed at it.
void damage_record(const std::vector<Damage>& damages, bool polygon, int32_t target, int32_t number, Record* r)
{
    for (const Damage& d : damages) {
        const int32_t aim = d.target != 0 ? d.target : target;
        if (d.polygon != polygon || aim != number) {
            continue;
        }
        Bytes& b = r->bytes;
        switch (d.kind) {
        case DamageKind::EmptyRecord:
            b = {0};
            break;
        case DamageKind::ExtraCount:
            if (r->lastCountAt != kNone) {
                b[r->lastCountAt] = static_cast<uint8_t>(d.value);
                b[r->lastCountAt + 1] = static_cast<uint8_t>(d.value >> 8);
            }
            break;
        case DamageKind::RangeEnd:
            if (r->lastRangeAt != kNone) {
                set32(b, r->lastRangeAt, get32(b, r->lastRangeAt) + d.value);
            }
            break;
        case DamageKind::RangeDecreasing:
            if (r->lastRangeAt != kNone) {
                set32(b, r->firstRangeAt + 4, get32(b, r->firstRangeAt) - 1);
            }
            break;
        case DamageKind::PartLength:
            if (r->firstPartLengthAt != kNone) {
                set32(b, r->firstPartLengthAt, d.value);
            }
            break;
        case DamageKind::PartCount:
            if (r->partCountAt != kNone) {
                set32(b, r->partCountAt, d.value);
            }
            break;
        case DamageKind::PolygonId:
            if (r->firstExtraAt != kNone) {
                set32(b, r->firstExtraAt, d.value);
            }
            break;
        default:
            break;
        }
    }
    // A cut comes after the other patches.
    for (const Damage& d : damages) {
        const int32_t aim = d.target != 0 ? d.target : target;
        if (d.kind == DamageKind::Truncate && d.polygon == polygon && aim == number &&
            static_cast<size_t>(std::max<int64_t>(d.value, 0)) < r->bytes.size()) {
            r->bytes.resize(static_cast<size_t>(std::max<int64_t>(d.value, 0)));
        }
    }
}

// The stored form of a plain record and its damages: compressed or not,
// its check value broken, padded.
Bytes stored_record(const std::vector<Damage>& damages, bool polygon, int32_t target, int32_t number,
                    const Bytes& plain, bool compress, Deflater& deflated)
{
    Bytes stored = compress && !plain.empty() ? deflated(plain) : plain;
    for (const Damage& d : damages) {
        const int32_t aim = d.target != 0 ? d.target : target;
        if (d.polygon != polygon || aim != number) {
            continue;
        }
        if (d.kind == DamageKind::BadZlib && !stored.empty()) {
            stored.back() ^= 0x5A;
        } else if (d.kind == DamageKind::StoredSize && d.value > static_cast<int64_t>(stored.size())) {
            stored.resize(static_cast<size_t>(d.value), 0);
        }
    }
    return stored;
}

int32_t damage_target(const std::vector<Damage>& damages, DamageKind kind, int32_t otherwise)
{
    const Damage* d = find_damage(damages, kind);
    return d != nullptr && d->target != 0 ? d->target : otherwise;
}

}  // namespace

int64_t Columns(const Theme& theme)
{
    const int64_t width = static_cast<int64_t>(theme.right) - theme.left;
    return width == 0 ? 1 : ceil_div(width, theme.blockSize);
}

int64_t Rows(const Theme& theme)
{
    const int64_t height = static_cast<int64_t>(theme.top) - theme.bottom;
    return height == 0 ? 1 : ceil_div(height, theme.blockSize);
}

int32_t BlockOf(const Theme& theme, Point p)
{
    // Inside the extent, widened by a block where it has no width or height.
    if (theme.blockSize <= 0) {
        return 0;
    }
    const int64_t right = theme.right == theme.left ? static_cast<int64_t>(theme.left) + theme.blockSize : theme.right;
    const int64_t top = theme.top == theme.bottom ? static_cast<int64_t>(theme.bottom) + theme.blockSize : theme.top;
    if (p.x < theme.left || p.x > right || p.y < theme.bottom || p.y > top) {
        return 0;
    }
    const int64_t gx = grid_index(p.x, theme.left, theme.blockSize);
    const int64_t gy = grid_index(p.y, theme.bottom, theme.blockSize);
    if (gx < 1 || gx > Columns(theme) || gy < 1 || gy > Rows(theme)) {
        return 0;
    }
    return static_cast<int32_t>(gx + (gy - 1) * Columns(theme));
}

bool CellsOf(const Theme& theme, const Object& object, int32_t* ownCell, std::vector<int32_t>* extraCells,
             std::string* error)
{
    std::map<uint8_t, CodePlace> places;
    return check_theme(theme, error) && code_places(theme, &places, error) &&
           cells_of(theme, places, object, ownCell, extraCells, error);
}

namespace {

bool cells_of(const Theme& theme, const std::map<uint8_t, CodePlace>& places, const Object& object,
              int32_t* ownCell, std::vector<int32_t>* extraCells, std::string* error)
{
    const auto place = places.find(object.code);
    if (place == places.end()) {
        return fail(error, "code " + std::to_string(object.code) + " lies in no layer");
    }
    if (object.parts.empty() || object.parts[0].empty()) {
        return fail(error, "object " + std::to_string(object.id) + " has no points");
    }
    const int32_t block = BlockOf(theme, object.parts[0][0]);
    if (block == 0) {
        return fail(error, "object " + std::to_string(object.id) + " starts outside the extent");
    }
    const auto layers = static_cast<int32_t>(theme.layers.size());
    const auto cellOf = [&](int32_t b) { return (b - 1) * layers + place->second.layer + 1; };
    *ownCell = cellOf(block);
    extraCells->clear();
    if (theme.kind == kPoints) {
        return true;
    }
    for (const int32_t b : blocks_met(theme, object)) {
        if (theme.kind == kPolygons || b != block) {
            extraCells->push_back(cellOf(b));
        }
    }
    return true;
}

}  // namespace

bool NumberObjects(Theme& theme, std::string* error)
{
    Plan plan;
    if (!make_plan(theme, &plan, error)) {
        return false;
    }
    std::map<uint8_t, CodePlace> places;
    code_places(theme, &places, error);
    std::vector<size_t> order(theme.objects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int32_t ra = places.at(theme.objects[a].code).rank;
        const int32_t rb = places.at(theme.objects[b].code).rank;
        if (plan.owner[a] != plan.owner[b]) {
            return plan.owner[a] < plan.owner[b];
        }
        return ra != rb ? ra < rb : theme.objects[a].linkClass < theme.objects[b].linkClass;
    });
    int32_t id = 1;
    for (const size_t i : order) {
        theme.objects[i].id = id++;
    }
    return true;
}

bool BuildFiles(const Theme& theme, const std::vector<Damage>& damages, Files* files, std::string* error)
{
    Plan plan;
    if (files == nullptr || !make_plan(theme, &plan, error) || !check_ids(theme, plan, error)) {
        return false;
    }
    const int32_t cellCount = plan.blocks * plan.layers;
    const bool polygons = theme.kind == kPolygons;
    const bool cellsCompressed = theme.compressed && !polygons;

    // The plain cell records, then their stored forms.
    std::vector<Record> cells(static_cast<size_t>(cellCount));
    int32_t firstCell = 0;
    for (int32_t c = 1; c <= cellCount; ++c) {
        if (!encode_cell(theme, plan, c, &cells[c - 1], error)) {
            return false;
        }
        if (firstCell == 0 && !cells[c - 1].bytes.empty()) {
            firstCell = c;
        }
    }
    std::vector<Record> polygonRecords;
    if (polygons) {
        polygonRecords.resize(theme.objects.size());
        for (const Object& object : theme.objects) {
            if (!encode_polygon(theme, object, &polygonRecords[object.id - 1], error)) {
                return false;
            }
        }
    }
    Deflater deflater;
    std::vector<Bytes> cellStored(cells.size());
    std::vector<uint32_t> cellUnpacked(cells.size(), 0);
    for (int32_t c = 1; c <= cellCount; ++c) {
        damage_record(damages, false, firstCell, c, &cells[c - 1]);
        cellStored[c - 1] = stored_record(damages, false, firstCell, c, cells[c - 1].bytes, cellsCompressed, deflater);
        cellUnpacked[c - 1] = cellsCompressed ? static_cast<uint32_t>(cells[c - 1].bytes.size()) : 0;
    }
    std::vector<Bytes> polygonStored(polygonRecords.size());
    std::vector<uint32_t> polygonUnpacked(polygonRecords.size(), 0);
    for (size_t p = 0; p < polygonRecords.size(); ++p) {
        const auto id = static_cast<int32_t>(p + 1);
        damage_record(damages, true, 1, id, &polygonRecords[p]);
        polygonStored[p] = stored_record(damages, true, 1, id, polygonRecords[p].bytes, theme.compressed, deflater);
        polygonUnpacked[p] = theme.compressed ? static_cast<uint32_t>(polygonRecords[p].bytes.size()) : 0;
    }
    for (const Damage& d : damages) {
        if (d.kind == DamageKind::UnpackedSize) {
            const int32_t aim = d.target != 0 ? d.target : (d.polygon ? 1 : firstCell);
            std::vector<uint32_t>& table = d.polygon ? polygonUnpacked : cellUnpacked;
            if (aim >= 1 && static_cast<size_t>(aim) <= table.size()) {
                table[aim - 1] = static_cast<uint32_t>(d.value);
            }
        }
    }

    // Header, layer lists, index, records, trailer.
    Bytes img;
    const auto n = static_cast<uint8_t>(theme.projection.size());
    put8(img, theme.indexVersion);
    const size_t dataEndAt = img.size();
    put32(img, 0);
    put32(img, theme.blockSize);
    put8(img, theme.compressed ? 1 : 0);
    put8(img, theme.kind);
    for (const int32_t v : {theme.left, theme.bottom, theme.right, theme.top}) {
        put32(img, v);
    }
    put32(img, plan.blocks);
    put8(img, plan.layers);
    put32(img, static_cast<int64_t>(theme.objects.size()));
    put8(img, n);
    img.insert(img.end(), theme.projection.begin(), theme.projection.end());
    put8(img, theme.mode);
    put8(img, theme.scale);
    const size_t headerLength = img.size();
    for (const std::vector<uint8_t>& layer : theme.layers) {
        put8(img, static_cast<int64_t>(layer.size()));
        img.insert(img.end(), layer.begin(), layer.end());
    }
    const size_t cellOffsetsAt = img.size();
    img.resize(img.size() + 4 * static_cast<size_t>(cellCount));
    if (cellsCompressed) {
        for (const uint32_t size : cellUnpacked) {
            put32(img, size);
        }
    }
    if (polygons && theme.compressed) {
        for (const uint32_t size : polygonUnpacked) {
            put32(img, size);
        }
    }
    const size_t polygonOffsetsAt = img.size();
    if (polygons) {
        img.resize(img.size() + 4 * polygonStored.size());
    }
    std::vector<int64_t> cellOffsets(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
        cellOffsets[c] = static_cast<int64_t>(img.size());
        img.insert(img.end(), cellStored[c].begin(), cellStored[c].end());
    }
    std::vector<int64_t> polygonOffsets(polygonStored.size());
    for (size_t p = 0; p < polygonStored.size(); ++p) {
        polygonOffsets[p] = static_cast<int64_t>(img.size());
        img.insert(img.end(), polygonStored[p].begin(), polygonStored[p].end());
    }
    int64_t dataEnd = static_cast<int64_t>(img.size());
    Bytes trailer(kTrailerSize, 0);
    set32(trailer, 4, static_cast<int64_t>(headerLength));
    img.insert(img.end(), trailer.begin(), trailer.end());
    if (img.size() > std::numeric_limits<int32_t>::max()) {
        return fail(error, "the theme does not fit 2 GiB");
    }
    const auto fileSize = static_cast<int64_t>(img.size());

    // The target record and the ones after it move past the file with
    // their sizes, and the data end with them.
    const auto movePast = [&](std::vector<int64_t>& offsets, int32_t target) {
        if (target < 1 || static_cast<size_t>(target) > offsets.size()) {
            return;
        }
        const int64_t shift = fileSize + 64 - offsets[target - 1];
        for (size_t i = static_cast<size_t>(target) - 1; i < offsets.size(); ++i) {
            offsets[i] += shift;
        }
        dataEnd += shift;
    };
    if (find_damage(damages, DamageKind::CellOffsetPastFile) != nullptr) {
        movePast(cellOffsets, damage_target(damages, DamageKind::CellOffsetPastFile, firstCell));
    }
    if (find_damage(damages, DamageKind::PolygonOffsetPastFile) != nullptr) {
        movePast(polygonOffsets, damage_target(damages, DamageKind::PolygonOffsetPastFile, 1));
    }
    for (size_t c = 0; c < cellOffsets.size(); ++c) {
        set32(img, cellOffsetsAt + 4 * c, cellOffsets[c]);
    }
    for (size_t p = 0; p < polygonOffsets.size(); ++p) {
        set32(img, polygonOffsetsAt + 4 * p, polygonOffsets[p]);
    }
    set32(img, dataEndAt, dataEnd);
    for (const Damage& d : damages) {
        switch (d.kind) {
        case DamageKind::HeaderLength:
            set32(img, img.size() - kTrailerSize + 4, d.value);
            break;
        case DamageKind::BlockSize:
            set32(img, 5, d.value);
            break;
        case DamageKind::LayerCount:
            img[31] = static_cast<uint8_t>(d.value);
            break;
        case DamageKind::BlockCount:
            set32(img, 27, d.value);
            break;
        case DamageKind::Kind:
            img[10] = static_cast<uint8_t>(d.value);
            break;
        case DamageKind::Mode:
            img[37 + n] = static_cast<uint8_t>(d.value);
            break;
        case DamageKind::DataEnd:
            set32(img, dataEndAt, fileSize + d.value);
            break;
        default:
            break;
        }
    }

    // The `.cif`: the largest id so far at each cell, or at each code of
    // every cell in layer order for the older index.
    std::vector<std::map<uint8_t, int32_t>> highest(static_cast<size_t>(cellCount));
    for (size_t i = 0; i < theme.objects.size(); ++i) {
        int32_t& h = highest[plan.owner[i] - 1][theme.objects[i].code];
        h = std::max(h, theme.objects[i].id);
    }
    Bytes cif;
    int64_t running = 0;
    for (int32_t c = 1; c <= cellCount; ++c) {
        const std::map<uint8_t, int32_t>& codes = highest[c - 1];
        if (theme.indexVersion >= 2) {
            for (const auto& [code, h] : codes) {
                running = std::max<int64_t>(running, h);
            }
            put32(cif, running);
            continue;
        }
        for (const uint8_t code : theme.layers[(c - 1) % plan.layers]) {
            const auto it = codes.find(code);
            running = std::max<int64_t>(running, it != codes.end() ? it->second : 0);
            put32(cif, running);
        }
    }
    if (const Damage* d = find_damage(damages, DamageKind::CifEntries)) {
        const auto entries = static_cast<size_t>(std::max<int64_t>(d->value, 0));
        int64_t last = cif.empty() ? 0 : get32(cif, cif.size() - 4);
        if (entries < cif.size() / 4) {
            cif.resize(4 * entries);
        }
        while (cif.size() / 4 < entries) {
            last += 10;
            put32(cif, last);
        }
    }

    // The `.cwt`: the cities of every object a block's cells list.
    std::vector<std::set<uint16_t>> cities(static_cast<size_t>(plan.blocks));
    for (int32_t c = 1; c <= cellCount; ++c) {
        for (const Group& g : plan.cells[c - 1]) {
            for (const std::vector<size_t>* list : {&g.own, &g.extra}) {
                for (const size_t i : *list) {
                    cities[(c - 1) / plan.layers].insert(theme.objects[i].cities.begin(),
                                                          theme.objects[i].cities.end());
                }
            }
        }
    }
    Bytes cwt;
    put8(cwt, 0);
    put32(cwt, plan.blocks + 1);
    const size_t entriesAt = cwt.size();
    cwt.resize(cwt.size() + 4 * (static_cast<size_t>(plan.blocks) + 1));
    for (int32_t b = 1; b <= plan.blocks; ++b) {
        set32(cwt, entriesAt + 4 * static_cast<size_t>(b), static_cast<int64_t>(cwt.size()));
        if (b == 1) {
            set32(cwt, entriesAt, static_cast<int64_t>(cwt.size()));
        }
        for (const uint16_t city : cities[b - 1]) {
            put16(cwt, city);
        }
    }
    for (const Damage& d : damages) {
        if (d.kind == DamageKind::CwtEntryPastFile) {
            const int32_t b = d.target != 0 ? d.target : 1;
            if (b >= 0 && b <= plan.blocks) {
                set32(cwt, entriesAt + 4 * static_cast<size_t>(b), static_cast<int64_t>(cwt.size()) + d.value);
            }
        } else if (d.kind == DamageKind::CwtCount) {
            set32(cwt, 1, d.value);
        }
    }
    files->img = std::move(img);
    files->cif = std::move(cif);
    files->cwt = std::move(cwt);
    return true;
}

bool WriteFiles(const Files& files, const std::string& folder, const std::string& name, std::string* error)
{
    const std::pair<const char*, const Bytes*> parts[] = {{".img", &files.img}, {".cif", &files.cif},
                                                          {".cwt", &files.cwt}};
    for (const auto& [extension, bytes] : parts) {
        const std::string path = folder + "/" + name + extension;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            return fail(error, "cannot write " + path);
        }
    }
    return true;
}

namespace {

const std::map<std::string, DamageKind>& damage_names()
{
    static const std::map<std::string, DamageKind> names = {
        {"HeaderLength", DamageKind::HeaderLength},
        {"BlockSize", DamageKind::BlockSize},
        {"LayerCount", DamageKind::LayerCount},
        {"BlockCount", DamageKind::BlockCount},
        {"Kind", DamageKind::Kind},
        {"Mode", DamageKind::Mode},
        {"DataEnd", DamageKind::DataEnd},
        {"CellOffsetPastFile", DamageKind::CellOffsetPastFile},
        {"PolygonOffsetPastFile", DamageKind::PolygonOffsetPastFile},
        {"StoredSize", DamageKind::StoredSize},
        {"UnpackedSize", DamageKind::UnpackedSize},
        {"BadZlib", DamageKind::BadZlib},
        {"Truncate", DamageKind::Truncate},
        {"EmptyRecord", DamageKind::EmptyRecord},
        {"ExtraCount", DamageKind::ExtraCount},
        {"RangeEnd", DamageKind::RangeEnd},
        {"RangeDecreasing", DamageKind::RangeDecreasing},
        {"PartLength", DamageKind::PartLength},
        {"PartCount", DamageKind::PartCount},
        {"PolygonId", DamageKind::PolygonId},
        {"CifEntries", DamageKind::CifEntries},
        {"CwtEntryPastFile", DamageKind::CwtEntryPastFile},
        {"CwtCount", DamageKind::CwtCount},
    };
    return names;
}

bool parse_number(const std::string& word, int64_t* value)
{
    if (word.empty()) {
        return false;
    }
    size_t used = 0;
    try {
        *value = std::stoll(word, &used, 0);
    } catch (...) {
        return false;
    }
    return used == word.size();
}

bool parse_point(const std::string& word, Point* p)
{
    const size_t comma = word.find(',');
    int64_t x = 0;
    int64_t y = 0;
    if (comma == std::string::npos || !parse_number(word.substr(0, comma), &x) ||
        !parse_number(word.substr(comma + 1), &y) || x < std::numeric_limits<int32_t>::min() ||
        x > std::numeric_limits<int32_t>::max() || y < std::numeric_limits<int32_t>::min() ||
        y > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    *p = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    return true;
}

bool parse_object(std::istringstream& in, Object* object, std::string* why)
{
    int64_t id = 0;
    int64_t code = 0;
    std::string word;
    if (!(in >> word) || !parse_number(word, &id) || !(in >> word) || !parse_number(word, &code) || code < 0 ||
        code > 255) {
        return fail(why, "object: an id and a code 0 to 255 come first");
    }
    object->id = static_cast<int32_t>(id);
    object->code = static_cast<uint8_t>(code);
    while (in >> word && word != ":") {
        int64_t v = 0;
        if (word == "open") {
            object->closed = false;
        } else if (word.rfind("type=", 0) == 0 && parse_number(word.substr(5), &v)) {
            object->type = static_cast<uint8_t>(v);
        } else if (word.rfind("attribute=", 0) == 0 && parse_number(word.substr(10), &v)) {
            object->attribute = static_cast<uint8_t>(v);
        } else if (word.rfind("class=", 0) == 0 && parse_number(word.substr(6), &v) && v >= 0 && v <= 5) {
            object->linkClass = static_cast<int8_t>(v);
        } else if (word.rfind("cities=", 0) == 0) {
            std::istringstream list(word.substr(7));
            std::string city;
            while (std::getline(list, city, ',')) {
                if (!parse_number(city, &v) || v < 0 || v > 65535) {
                    return fail(why, "object: a city id is not 0 to 65535");
                }
                object->cities.push_back(static_cast<uint16_t>(v));
            }
        } else {
            return fail(why, "object: unknown word " + word);
        }
    }
    object->parts.emplace_back();
    while (in >> word) {
        Point p = {};
        if (word == "|") {
            object->parts.emplace_back();
        } else if (parse_point(word, &p)) {
            object->parts.back().push_back(p);
        } else {
            return fail(why, "object: " + word + " is not a point X,Y");
        }
    }
    return true;
}

}  // namespace

bool ParseDescription(const std::string& text, Theme* theme, std::vector<Damage>* damages, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string item;
        if (!(in >> item)) {
            continue;
        }
        std::vector<int64_t> values;
        std::string why;
        bool good = true;
        const auto numbers = [&](size_t count) {
            int64_t v = 0;
            std::string word;
            while (values.size() < count && in >> word && parse_number(word, &v)) {
                values.push_back(v);
            }
            return values.size() == count;
        };
        if (item == "kind" || item == "blocksize" || item == "mode" || item == "scale" || item == "compressed" ||
            item == "index") {
            good = numbers(1);
            const int64_t v = good ? values[0] : 0;
            if (item == "kind") {
                theme->kind = static_cast<uint8_t>(v);
            } else if (item == "blocksize") {
                theme->blockSize = static_cast<int32_t>(v);
            } else if (item == "mode") {
                theme->mode = static_cast<uint8_t>(v);
            } else if (item == "scale") {
                theme->scale = static_cast<uint8_t>(v);
            } else if (item == "compressed") {
                theme->compressed = v != 0;
            } else {
                theme->indexVersion = static_cast<uint8_t>(v);
            }
        } else if (item == "extent") {
            good = numbers(4);
            if (good) {
                theme->left = static_cast<int32_t>(values[0]);
                theme->bottom = static_cast<int32_t>(values[1]);
                theme->right = static_cast<int32_t>(values[2]);
                theme->top = static_cast<int32_t>(values[3]);
            }
        } else if (item == "layer") {
            std::vector<uint8_t> codes;
            std::string word;
            int64_t v = 0;
            while (good && in >> word) {
                good = parse_number(word, &v) && v >= 0 && v <= 255;
                codes.push_back(static_cast<uint8_t>(v));
            }
            theme->layers.push_back(codes);
        } else if (item == "projection") {
            good = static_cast<bool>(in >> theme->projection);
        } else if (item == "object") {
            Object object;
            good = parse_object(in, &object, &why);
            theme->objects.push_back(object);
        } else if (item == "damage") {
            std::string name;
            std::string word;
            in >> name;
            const auto kind = damage_names().find(name);
            good = kind != damage_names().end();
            Damage damage{good ? kind->second : DamageKind::HeaderLength};
            int64_t v = 0;
            if (good && in >> word) {
                good = parse_number(word, &v);
                damage.value = v;
                if (good && in >> word) {
                    good = parse_number(word, &v);
                    damage.target = static_cast<int32_t>(v);
                    if (good && in >> word) {
                        good = word == "polygon";
                        damage.polygon = true;
                    }
                }
            }
            if (damages != nullptr) {
                damages->push_back(damage);
            }
        } else {
            good = false;
            why = "unknown item " + item;
        }
        if (!good) {
            return fail(error, "line " + std::to_string(number) + ": " + (why.empty() ? "bad " + item : why));
        }
    }
    return true;
}

}  // namespace roadmapwriter
