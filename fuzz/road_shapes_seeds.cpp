/*
 * Builds the fuzz inputs and hands each to the sink under a name. A sample network is written out,
 * drive() lays a route over its links with the numbers and lengths from that same layout, and
 * input() packs the route in front of the shape bytes in the order the target reads them. The
 * layout is filled by the build, so the build has to come before the route. Six sound samples come
 * first; the damaged files then share one route, so that only their shape bytes differ.
 */
#include "fuzz/road_shapes_seeds.h"

#include "tools/roadnet/roadnet.h"

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;
using Points = std::vector<roadnet::Point>;

// ids and lengths run in parallel, and so do starts and ends. A link split by a via point stands
// twice in a row in ids, which is how the target counts legs: one more than the equal neighbours.
struct ShapeRoute {
    std::vector<int32_t> ids;
    std::vector<int32_t> lengths;
    std::vector<Points> starts, ends;  // per leg
};

void put(Bytes& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void putShape(Bytes& out, const Points& shape)
{
    out.push_back(static_cast<uint8_t>(shape.size()));
    for (const roadnet::Point& p : shape) {
        put(out, static_cast<uint32_t>(p.x), 4);
        put(out, static_cast<uint32_t>(p.y), 4);
    }
}

// The target reduces the counts it reads (links modulo 41, legs modulo 9, points modulo 17), so a
// route must stay within 40 entries, 8 legs and 16 points a shape, or the bytes after a count are
// read out of step. The largest sample asks for 30 links and 2 vias: at most 32 entries and 3
// legs.
Bytes input(uint8_t head, const ShapeRoute& r, const Bytes& pts)
{
    Bytes out = {head, static_cast<uint8_t>(r.ids.size())};
    for (size_t i = 0; i < r.ids.size(); ++i) {
        put(out, static_cast<uint32_t>(r.ids[i]), 4);
        // Two bytes hold a length, so only its low 16 bits survive: 70000 would read back as 4464.
        put(out, static_cast<uint32_t>(r.lengths[i]), 2);
    }
    out.push_back(static_cast<uint8_t>(r.starts.size()));
    for (size_t k = 0; k < r.starts.size(); ++k) {
        putShape(out, r.starts[k]);
        putShape(out, r.ends[k]);
    }
    out.insert(out.end(), pts.begin(), pts.end());
    return out;
}

roadnet::Point middle(const roadnet::Point& a, const roadnet::Point& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A drive of up to `links` links from the network's first one, each next
// one a link not yet driven that meets the end reached, with a via point in
// the middle of the first segment of each link listed in `vias` (positions
// in the drive); the route's ends in the middle of its first and last
// link's first segment.
ShapeRoute drive(const roadnet::Network& network, const roadnet::Layout& layout, size_t links,
                 const std::vector<size_t>& vias)
{
    // driven[i] is the shape of link order[i], already turned into the direction of travel.
    std::vector<Points> driven;
    std::vector<size_t> order;
    std::vector<bool> used(network.links.size(), false);
    Points shape = network.links[0].shape;
    size_t at = 0;
    while (order.size() < links) {
        used[at] = true;
        order.push_back(at);
        driven.push_back(shape);
        const roadnet::Point end = shape.back();
        bool found = false;
        // The lowest-numbered unused link that meets the end wins, without looking ahead, so the
        // drive can run into a dead end and come out shorter than asked.
        for (size_t j = 0; j < network.links.size() && !found; ++j) {
            const Points& s = network.links[j].shape;
            if (!used[j] && (s.front() == end || s.back() == end)) {
                at = j;
                shape = s;
                // A link met at its far end is driven backwards; turning its shape keeps
                // shape.back() the end that the next search starts from.
                if (s.back() == end) {
                    std::reverse(shape.begin(), shape.end());
                }
                found = true;
            }
        }
        if (!found) {
            break;
        }
    }
    ShapeRoute r;
    Points start = driven.front();
    start.front() = middle(driven.front()[0], driven.front()[1]);
    r.starts.push_back(start);
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t id = layout.linkNumbers[order[i]];
        const int32_t length = layout.lengths[order[i]];
        r.ids.push_back(id);
        r.lengths.push_back(length);
        // The via splits link i: the leg ends on {d[0], via}, the next starts with via, d[1] and
        // the rest, and the id is pushed again. With a via at 5, ids[5] and ids[6] are the same
        // link. A via on the last link or past the end of a short drive is dropped, so starts and
        // ends stay equal in number.
        if (std::find(vias.begin(), vias.end(), i) != vias.end() && i + 1 < order.size()) {
            const Points& d = driven[i];
            const roadnet::Point via = middle(d[0], d[1]);
            r.ends.push_back({d[0], via});
            Points from(d.begin() + 1, d.end());
            from.insert(from.begin(), via);
            r.starts.push_back(from);
            r.ids.push_back(id);
            r.lengths.push_back(length);
        }
    }
    const Points& last = driven.back();
    r.ends.push_back({last[0], middle(last[0], last[1])});
    return r;
}

uint32_t get32(const Bytes& b, size_t at)
{
    // Each byte is widened before its shift, since a plain uint8_t would become a signed int and a
    // top byte of 128 or more would reach its sign bit.
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void set32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

}  // namespace

void roadShapesSeeds(const RoadShapesSeedSink& add)
{
    roadnet::SampleOptions planar;
    roadnet::SampleOptions dense;
    dense.columns = 20;
    dense.rows = 12;
    dense.step = 200;
    dense.tileSize = 700;
    roadnet::SampleOptions degrees;
    degrees.geographic = true;
    degrees.x0 = 10000000;
    degrees.y0 = 45000000;
    degrees.step = 3000;
    degrees.tileSize = 10000;
    struct Sample {
        const char* name;
        roadnet::SampleOptions options;
        size_t links;
        std::vector<size_t> vias;
        uint8_t head;  // the step
    };
    // The head carries the step above bit 0: 100 << 1 is 200, which the target shifts back to 100.
    // A head of 0 selects its default of 8.
    const Sample samples[] = {
        {"planar-route", planar, 12, {}, 0},
        {"planar-via", planar, 12, {5}, 0},
        {"planar-one-link", planar, 1, {}, 0},
        {"planar-step-100", planar, 7, {2}, 100 << 1},
        {"dense-two-vias", dense, 30, {4, 17}, 3 << 1},
        {"degrees-via", degrees, 9, {3}, 0},
    };
    for (const Sample& s : samples) {
        const roadnet::Network network = roadnet::SampleNetwork(s.options);
        roadnet::Files files;
        roadnet::Layout layout;
        if (!roadnet::Build(network, &files, &layout).empty()) {
            continue;
        }
        add(std::string(s.name) + ".pts", input(s.head, drive(network, layout, s.links, s.vias), files.pts));
    }

    // The via route over damaged files: the writer's damage, a file cut
    // inside its table, and counts past 16 bits (65539, 3 when cut).
    const roadnet::Network network = roadnet::SampleNetwork(planar);
    roadnet::Layout layout;
    roadnet::Files sound;
    roadnet::Build(network, &sound, &layout);
    const ShapeRoute route = drive(network, layout, 12, {5});
    for (const auto& [damage, name] : roadnet::Damages()) {
        if (name.rfind("pts-", 0) != 0) {
            continue;
        }
        // No layout is asked for here; the route keeps the link numbers of the sound build.
        roadnet::Files files;
        if (roadnet::Build(network, &files, nullptr, damage).empty()) {
            add(name + ".pts", input(0, route, files.pts));
        }
    }
    // Ten bytes are two whole table words and half of the third.
    add("pts-table-cut.pts", input(0, route, Bytes(sound.pts.begin(), sound.pts.begin() + 10)));
    Bytes huge = sound.pts;
    // The first word is taken as the table's length in bytes, hence a quarter of it as the number
    // of words.
    const size_t entries = get32(huge, 0) / 4;
    for (size_t k = 2; k < entries; ++k) {
        // From word 1 on, neighbours lie 8 * 65539 = 524312 bytes apart, that is 65539 points of 8
        // bytes. Word 2 becomes word 1 + 524312 and word 3 word 1 + 1048624; the file itself does
        // not grow.
        set32(huge, 4 * k, get32(huge, 4) + static_cast<uint32_t>(8 * 65539 * (k - 1)));
    }
    add("pts-count-huge.pts", input(0, route, huge));
    add("empty.pts", input(0, route, {}));
}
