// Object access through the `.cif` (both index versions) and the searches
// around a point, against a brute force over the writer's source measured
// with the geometry functions.
#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/Geometry.h"
#include "road/mapreader/MapData.h"
#include "road/mapreader/tests/shape_blob_writer.h"
#include "road/mapreader/tests/theme_test_support.h"

#include <fstream>
#include <map>
#include <set>

namespace {

using namespace themetest;

// An object's id with its distance from the query point in whole units.
struct Hit {
    int32_t id;
    int32_t d;
};

// Puts the parts of a source object into the blob form that distance_to_shape reads, so that
// expected distances come from the source and not from the theme file.
std::vector<uint8_t> ShapeOf(const Object& o)
{
    std::vector<shapeblob::Part> parts;
    for (const Part& part : o.parts) {
        shapeblob::Part converted;
        for (const Point& q : part) {
            converted.push_back({q.x, q.y});
        }
        parts.push_back(converted);
    }
    return shapeblob::shape(parts);
}

// A point object keeps its position in the first vertex of its first part and is measured
// directly; other kinds go through a shape blob built anew on each call.
int32_t DistanceTo(const Theme& source, const Object& o, const tagVERTEX& p)
{
    if (source.kind == roadmapwriter::kPoints) {
        return distance(p.x, p.y, o.parts[0][0].x, o.parts[0][0].y);
    }
    return distance_to_shape(&p, ShapeOf(o).data());
}

// The objects whose codes pass the filter within the radius, nearest first.
// Lines measure against their shape blobs, made once.
template <typename Filter>
std::vector<Hit> BruteForce(const Theme& source, const tagVERTEX& p, int32_t radius, Filter take,
                            const std::vector<std::vector<uint8_t>>* shapes = nullptr)
{
    std::vector<Hit> hits;
    for (size_t i = 0; i < source.objects.size(); ++i) {
        const Object& o = source.objects[i];
        // The shapes are picked by the object's index, so they must run parallel to
        // source.objects.
        const int32_t d = shapes != nullptr ? distance_to_shape(&p, (*shapes)[i].data()) : DistanceTo(source, o, p);
        if (take(o.code) && d <= radius) {
            hits.push_back({o.id, d});
        }
    }
    // The sort is stable, so objects at the same distance stay in source order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.d < b.d; });
    return hits;
}

// Drops the ids, for comparisons where objects at the same distance may come in either order.
std::vector<int32_t> DistancesOf(const std::vector<Hit>& hits)
{
    std::vector<int32_t> d;
    for (const Hit& h : hits) {
        d.push_back(h.d);
    }
    return d;
}

// Search results equal the brute force: every id once with its distance
// (an extra object may come twice, at the same distance), sorted.
void ExpectSameHits(const std::vector<int32_t>& ids, const std::vector<int32_t>& distances,
                    const std::vector<Hit>& expected)
{
    ASSERT_EQ(ids.size(), distances.size());
    EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));
    std::map<int32_t, int32_t> found;
    for (size_t i = 0; i < ids.size(); ++i) {
        // emplace keeps the first entry of an id, so a repeated id is checked against the distance
        // seen first.
        const auto [it, first] = found.emplace(ids[i], distances[i]);
        EXPECT_EQ(it->second, distances[i]) << "id " << ids[i] << " at two distances";
    }
    std::map<int32_t, int32_t> wanted;
    for (const Hit& h : expected) {
        wanted[h.id] = h.d;
    }
    // Comparing maps leaves order and repeats aside; a missing id, an id too many or a wrong
    // distance still fails.
    EXPECT_EQ(found, wanted);
}

// Gives each test the same two opened themes, lines and points, on a grid of 4 by 4 blocks of 1000
// units, with 50 query points. The sources stay in memory beside the opened themes as the
// reference for what the themes return.
class MapSearch : public ThemeTest {
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        // Lines of up to 40 steps of up to 120 units: many cross blocks.
        lines_ = GridTheme(roadmapwriter::kLines, 4, 4, 1000, {{11, 12}, {23}}, 3);
        lines_.scale = 2;
        // The fixed seed makes a failure repeatable: objects and query points are drawn from this
        // one generator, so a draw added in between changes all that follow.
        std::mt19937 rng(2090);
        lines_.objects = RandomLines(rng, lines_, 300, {11, 12, 23}, 40, 2);
        points_ = GridTheme(roadmapwriter::kPoints, 4, 4, 1000, {{5, 6, 7}}, 1);
        points_.compressed = true;
        std::uniform_int_distribution<int> code(5, 7);
        for (int i = 0; i < 400; ++i) {
            // The id 0 is only a start value. NumberObjects below gives the ids, and has to do so
            // before the themes are written.
            points_.objects.push_back(PointObject(0, static_cast<uint8_t>(code(rng)), RandomPoint(rng, points_)));
        }
        std::string error;
        ASSERT_TRUE(roadmapwriter::NumberObjects(lines_, &error)) << error;
        ASSERT_TRUE(roadmapwriter::NumberObjects(points_, &error)) << error;
        Write("lines", lines_);
        Write("points", points_);
        ASSERT_TRUE(lineTheme_.Open("lines"));
        ASSERT_TRUE(pointTheme_.Open("points"));
        // Built in the order of lines_.objects, so that shapes_[i] belongs to lines_.objects[i],
        // as BruteForce needs.
        for (const Object& o : lines_.objects) {
            shapes_.push_back(ShapeOf(o));
        }
        // Query points: random ones and vertices of the source.
        for (int i = 0; i < 25; ++i) {
            const Point q = RandomPoint(rng, lines_);
            queries_.push_back({q.x, q.y});
        }
        // Near the first and the last points of lines: the last often lies
        // in a block that lists the line as an extra object.
        for (int i = 0; i < 25; ++i) {
            // Steps of 7 spread the picks over the lines, up to index 24 * 7 = 168 of 300.
            const Object& o = lines_.objects[static_cast<size_t>(i) * 7];
            const Point v = i % 2 == 0 ? o.parts[0][0] : o.parts.back().back();
            // Moves x by 0 to 3 and y by 0 to -2, so some queries sit exactly on a vertex and
            // others just beside it. For i = 5 the last vertex is moved by (1, -2).
            queries_.push_back({v.x + i % 4, v.y - i % 3});
        }
    }

    Theme lines_;
    Theme points_;
    CMapTheme lineTheme_;
    CMapTheme pointTheme_;
    std::vector<std::vector<uint8_t>> shapes_;
    std::vector<tagVERTEX> queries_;
};

TEST_F(MapSearch, SearchObjectsSortsWhatTheBruteForceFinds)
{
    // Each row pairs a limit with the codes it lets through: -1 takes everything, 0 nothing, any
    // other limit the values below it. Lines go by the last decimal digit of the code, so limit 3
    // admits 11 and 12 but not 23. Points go by the whole code, so limit 7 admits 5 and 6 but not
    // 7.
    struct {
        int8_t limit;
        uint8_t lineSubtypes;  // codes of the line theme up to this sub-type
        uint8_t pointCodes;    // codes of the point theme up to this code
    } const limits[] = {{-1, 9, 255}, {0, 0, 0}, {2, 1, 0}, {3, 2, 0}, {7, 9, 6}, {127, 9, 126}};
    for (const int32_t radius : {30, 150, 700}) {
        for (const auto& l : limits) {
            for (const tagVERTEX& p : queries_) {
                SCOPED_TRACE(testing::Message() << "radius " << radius << " limit " << int{l.limit} << " at " << p.x
                                                << "," << p.y);
                std::vector<int32_t> ids;
                std::vector<int32_t> distances;
                lineTheme_.SearchObjects(0, &p, radius, &ids, l.limit, &distances);
                const bool none = l.limit == 0;
                ExpectSameHits(ids, distances, BruteForce(lines_, p, radius, [&](uint8_t code) {
                                   return !none && (l.limit == -1 || code % 10 <= l.lineSubtypes);
                               }, &shapes_));
                // Emptied between the searches, so that hits of the line theme cannot mix with
                // those of the point theme.
                ids.clear();
                distances.clear();
                pointTheme_.SearchObjects(1, &p, radius, &ids, l.limit, &distances);
                ExpectSameHits(ids, distances, BruteForce(points_, p, radius, [&](uint8_t code) {
                                   return !none && (l.limit == -1 || code <= l.pointCodes);
                               }));
            }
        }
    }
    std::vector<int32_t> ids;
    // Without a point or without a list for the ids the search is refused.
    EXPECT_FALSE(lineTheme_.SearchObjects(0, nullptr, 10, &ids, -1, nullptr));
    EXPECT_FALSE(lineTheme_.SearchObjects(0, &queries_[0], 10, nullptr, -1, nullptr));
}

TEST_F(MapSearch, FindNearestObjectWithinFiveUnits)
{
    for (const tagVERTEX& p : queries_) {
        for (CMapTheme* theme : {&lineTheme_, &pointTheme_}) {
            const Theme& source = theme == &lineTheme_ ? lines_ : points_;
            // The 77 has to be gone afterwards: the result replaces the list's content, also when
            // nothing is near.
            std::vector<int32_t> ids = {77};
            theme->FindNearestObject(0, &p, &ids, -1);
            const std::vector<Hit> hits =
                BruteForce(source, p, 5, [](uint8_t) { return true; }, theme == &lineTheme_ ? &shapes_ : nullptr);
            if (hits.empty()) {
                EXPECT_TRUE(ids.empty());
                continue;
            }
            ASSERT_EQ(ids.size(), 1u);
            const auto it = std::find_if(source.objects.begin(), source.objects.end(),
                                         [&](const Object& o) { return o.id == ids[0]; });
            ASSERT_NE(it, source.objects.end());
            // Only the distance is compared, since several objects may be equally near.
            EXPECT_EQ(DistanceTo(source, *it, p), hits[0].d);
        }
    }

    // At 5 units found, at 6 not; of two at the same distance the earlier.
    Theme t = GridTheme(roadmapwriter::kPoints, 2, 1, 1000, {{5, 6}}, 3);
    // Seen from (100, 100), object 1 is off by 3 and 4 and so at distance 5, while object 3 lies
    // straight below at 6.
    t.objects = {PointObject(1, 5, {103, 104}), PointObject(2, 5, {96, 104}), PointObject(3, 6, {100, 94}),
                 PointObject(4, 5, {1500, 500}), PointObject(5, 6, {1506, 500})};
    Write("near", t);
    Theme roads = GridTheme(roadmapwriter::kLines, 2, 1, 1000, {{11}}, 3);
    roads.objects = {LineObject(1, 11, {{{50, 105}, {150, 105}}}), LineObject(2, 11, {{{1450, 506}, {1550, 506}}})};
    Write("roads", roads);
    CMapTheme near;
    CMapTheme lines;
    ASSERT_TRUE(near.Open("near"));
    ASSERT_TRUE(lines.Open("roads"));
    // From (100, 99) object 1 is sqrt(9 + 25) = 5.83 away, which counts as 5 and ties with object
    // 3 at exactly 5, so object 1 wins. (1503, 500) lies 3 from both 4 and 5. Object 5 is 5 away
    // from x = 1511 and 6 away from 1512, where nothing is found. The lines show the same bound: y
    // = 105 is reached from 100 but not from 99.
    struct {
        CMapTheme* theme;
        tagVERTEX p;
        int8_t limit;
        std::vector<int32_t> found;
    } const cases[] = {
        {&near, {100, 100}, -1, {1}}, {&near, {100, 100}, 6, {1}}, {&near, {100, 101}, -1, {1}},
        {&near, {100, 99}, -1, {1}},  {&near, {1500, 500}, -1, {4}}, {&near, {1503, 500}, -1, {4}},
        {&near, {1511, 500}, -1, {5}}, {&near, {1512, 500}, -1, {}}, {&near, {100, 100}, 0, {}},
        {&lines, {100, 100}, -1, {1}}, {&lines, {100, 99}, -1, {}}, {&lines, {1500, 500}, -1, {}},
        {&lines, {1500, 501}, -1, {2}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> ids;
        c.theme->FindNearestObject(0, &c.p, &ids, c.limit);
        EXPECT_EQ(ids, c.found) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(near.FindNearestObject(0, &cases[0].p, nullptr, -1));
}

TEST_F(MapSearch, SearchObjectsInRadiusNearestFirst)
{
    // Widens the search in steps of 1000 and stops at the first step with more than count hits,
    // cut to count; otherwise the full radius decides. A radius of 2500 tries 1000, 2000 and then
    // 2500. Whatever lies outside a step is farther away than all within it, so stopping early
    // still gives the nearest ones.
    const auto expected = [&](const tagVERTEX& p, int32_t radius, int32_t count) {
        const auto all = [](uint8_t) { return true; };
        if (radius >= 1000) {
            for (int32_t r = 1000; r <= radius; r += 1000) {
                std::vector<Hit> hits = BruteForce(points_, p, r, all);
                if (static_cast<int32_t>(hits.size()) > count) {
                    hits.resize(static_cast<size_t>(count));
                    return hits;
                }
            }
        }
        std::vector<Hit> hits = BruteForce(points_, p, radius, all);
        hits.resize(std::min(hits.size(), static_cast<size_t>(count)));
        return hits;
    };
    // The search returns ids without distances, so these are measured again from the source object
    // of each id.
    std::map<int32_t, Object> byId;
    for (const Object& o : points_.objects) {
        byId[o.id] = o;
    }
    for (const tagVERTEX& p : queries_) {
        for (const int32_t radius : {500, 2500}) {
            for (const int32_t count : {1, 5, 1000}) {
                SCOPED_TRACE(testing::Message() << radius << " " << count << " at " << p.x << "," << p.y);
                std::vector<int32_t> ids = {99};
                pointTheme_.SearchObjectsInRadius(0, &p, count, -1, radius, &ids);
                std::vector<Hit> got;
                for (const int32_t id : ids) {
                    got.push_back({id, DistanceTo(points_, byId.at(id), p)});
                }
                // Distances are compared instead of ids, because objects equally far away may
                // change places or, at the cut to count, stand in for each other.
                EXPECT_EQ(DistancesOf(got), DistancesOf(expected(p, radius, count)));
            }
        }
    }

    // Four within 500 with a maximum of 10: all four. Three within 1000
    // with a maximum of 2 at radius 2500: the two nearest, without
    // searching further (the cells 2000 away are not held).
    Theme t = GridTheme(roadmapwriter::kPoints, 20, 10, 1000, {{5}}, 3);
    // The second value ranks the points by nearness: 1 to 5 lie 20, 180, 200, 400 and 700 from
    // (5500, 5500), 6 to 10 lie 200, 700, 900, 1900 and 2200 from (15500, 5500). They are listed
    // out of that order, so that a result in source order would not pass for a sorted one.
    const std::vector<std::pair<Point, int32_t>> layout = {
        {{5300, 5500}, 3}, {{5500, 5100}, 4}, {{5500, 5680}, 2}, {{5520, 5500}, 1}, {{6200, 5500}, 5},
        {{15500, 6400}, 8}, {{15500, 5300}, 6}, {{14800, 5500}, 7}, {{17400, 5500}, 9}, {{15500, 7700}, 10},
    };
    for (const auto& [p, id] : layout) {
        t.objects.push_back(PointObject(id, 5, p));
    }
    std::string error;
    ASSERT_TRUE(roadmapwriter::NumberObjects(t, &error)) << error;
    std::map<int32_t, int32_t> idOf;
    // The ids in use are those after NumberObjects, so each rank is tied to its final id through
    // the position in the list.
    for (size_t i = 0; i < layout.size(); ++i) {
        idOf[layout[i].second] = t.objects[i].id;
    }
    Write("few", t);
    CMapTheme few;
    ASSERT_TRUE(few.Open("few"));
    const tagVERTEX a = {5500, 5500};
    std::vector<int32_t> ids;
    // Rank 5 is 700 away and so outside the radius of 500.
    EXPECT_TRUE(few.SearchObjectsInRadius(0, &a, 10, -1, 500, &ids));
    EXPECT_EQ(ids, (std::vector<int32_t>{idOf[1], idOf[2], idOf[3], idOf[4]}));
    const tagVERTEX b = {15500, 5500};
    // The first 1000 units hold ranks 6, 7 and 8, one more than asked for, so the search ends
    // there and rank 8 is cut. The list still has the ids of the search before, which must be
    // replaced.
    EXPECT_TRUE(few.SearchObjectsInRadius(0, &b, 2, -1, 2500, &ids));
    EXPECT_EQ(ids, (std::vector<int32_t>{idOf[6], idOf[7]}));
    // The first 1000 units around x = 15500 end at 16500, short of the block from 17000 on that
    // holds rank 9. A loaded cell there would mean that the search went on to 2000.
    EXPECT_EQ(few.FindCell(few.BlockOfPoint(17400, 5500)), nullptr);
    EXPECT_NE(few.FindCell(few.BlockOfPoint(15500, 6400)), nullptr);
    // The 6 does not work like a limit of SearchObjects, which would admit code 5, the only code
    // of this theme. Finding nothing still counts as success and empties the list.
    EXPECT_TRUE(few.SearchObjectsInRadius(0, &b, 2, 6, 2500, &ids));
    EXPECT_TRUE(ids.empty());

    // Line themes do not answer.
    ids = {1};
    // A refused search leaves the list as it was.
    EXPECT_FALSE(lineTheme_.SearchObjectsInRadius(0, &a, 5, -1, 500, &ids));
    EXPECT_EQ(ids, std::vector<int32_t>{1});
    EXPECT_FALSE(few.SearchObjectsInRadius(0, nullptr, 5, -1, 500, &ids));
}

TEST_F(MapSearch, NearPointSearchesOfEveryGroupTestOnlyTheQueryBox)
{
    // The diagonal's box meets the query box at its corner, 127 units away.
    Theme t = GridTheme(roadmapwriter::kLines, 1, 1, 1000, {{11}}, 3);
    t.objects = {LineObject(1, 11, {{{0, 200}, {50, 150}, {100, 100}, {150, 50}, {200, 0}}}),
                 LineObject(2, 11, {{{600, 600}, {700, 700}}})};
    Write("diagonal", t);
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("diagonal"));
    const tagVERTEX p = {190, 190};
    std::vector<int32_t> ids;
    std::vector<int32_t> distances;
    // With -1 a line is taken as soon as its box, 0 to 200 both ways, overlaps the query box, 170
    // to 210, however far the line itself is. The distance reported is still the real one: (190 +
    // 190 - 200) / sqrt(2) = 127.28, given as 127.
    EXPECT_TRUE(theme.GetObjectsNearPoint(0, &p, 20, -1, &ids, &distances));
    EXPECT_EQ(ids, std::vector<int32_t>{1});
    EXPECT_EQ(distances, std::vector<int32_t>{127});
    ids.clear();
    distances.clear();
    // With a code named, the distance itself has to be within the radius: 127 fails for 20 and
    // passes for 130.
    EXPECT_TRUE(theme.GetObjectsNearPoint(0, &p, 20, 11, &ids, &distances));
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(theme.GetObjectsNearPoint(0, &p, 130, 11, &ids, &distances));
    EXPECT_EQ(ids, std::vector<int32_t>{1});
    EXPECT_FALSE(theme.GetObjectsNearPoint(0, nullptr, 130, 11, &ids, &distances));
}

TEST_F(MapSearch, ObjectsByIdThroughTheCellIndex)
{
    // Entries (10, 10, 20): id 10 lies in cell 1, 11 in cell 3, 21 in none.
    Theme t = GridTheme(roadmapwriter::kLines, 3, 1, 1000, {{11}}, 3);
    Write("three", t);
    {
        // Replaces the index that Write made; the inner block closes the stream before the theme
        // is opened.
        std::ofstream cif(PathOf("three", ".cif"), std::ios::binary | std::ios::trunc);
        // Three 32-bit entries, low byte first, and one stray byte that does not make a whole
        // entry and must not count as a cell.
        const uint8_t entries[] = {10, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 7};
        cif.write(reinterpret_cast<const char*>(entries), sizeof entries);
    }
    CMapTheme three;
    ASSERT_TRUE(three.Open("three"));
    // An id belongs to the first cell, counted from 1, whose entry is not below it. Cell 2 repeats
    // the entry of cell 1 and so owns no ids: 10 stays in cell 1 and 11 goes on to cell 3. An id
    // below all entries, such as -5, ends in cell 1.
    const std::pair<int32_t, int32_t> cells[] = {{1, 1}, {10, 1}, {11, 3}, {20, 3}, {21, 0}, {-5, 1}};
    for (const auto& [id, cell] : cells) {
        EXPECT_EQ(three.CellOfObject(id), cell) << id;
    }

    // Without a `.cif` every id gives cell 0 and no record; the file is
    // looked for again at the next call.
    std::filesystem::remove(PathOf("lines", ".cif"));
    CMapTheme theme;
    ASSERT_TRUE(theme.Open("lines"));
    const Object& o = lines_.objects[17];
    uint8_t kind = 9;
    const uint8_t* record = nullptr;
    // The failed lookup reports the id and the theme's name, and sets the kind to 0 instead of
    // leaving the 9.
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(theme.GetObjectById(0, o.id, &kind, &record)); }),
              "Can not get the shape for " + std::to_string(o.id) + " of lines\n");
    EXPECT_EQ(kind, 0);
    // Only the file comes back; the theme object stays open, so the next call has to find the
    // index without a new Open.
    Write("lines", lines_);
    EXPECT_TRUE(theme.GetObjectById(0, o.id, &kind, &record));
    EXPECT_EQ(kind, roadmapwriter::kLines);
    ExpectLineRecord(record, o);

    // A `.cif` shorter or longer than the cells: ids past its entries and
    // cells past the theme find nothing.
    const Object& last = *std::max_element(lines_.objects.begin(), lines_.objects.end(),
                                           [](const Object& a, const Object& b) { return a.id < b.id; });
    const int32_t highest = last.id;
    int32_t lastCell = 0;
    std::vector<int32_t> extra;
    // The writer's own cell for the highest id decides below whether an index of 31 entries still
    // covers it.
    roadmapwriter::CellsOf(lines_, last, &lastCell, &extra, nullptr);
    // 4 * 4 blocks in 2 layers make 32 cells. 31 entries leave the last cell without one, 52 add
    // 20 entries with no cell behind them.
    for (const int64_t entries : {31, 32 + 20}) {
        Write("lines", lines_, {{DamageKind::CifEntries, entries}});
        CMapTheme damaged;
        ASSERT_TRUE(damaged.Open("lines"));
        for (const int32_t id : {highest, highest + 5, highest + 15, highest + 1000}) {
            // The highest id is lost only when the index is short and the id lives in cell 32. The
            // larger ids are never found, whether they get no cell or one past the theme.
            const bool kept = id == highest && (entries > 32 || lastCell < 32);
            EXPECT_EQ(damaged.GetObjectById(0, id, &kind, &record), kept) << entries << " " << id;
            EXPECT_EQ(damaged.FindCell(damaged.CellOfObject(id)) != nullptr, kept);
        }
    }
}

TEST_F(MapSearch, FeatureCodesCellsAndAttributesOfIds)
{
    std::set<int32_t> known;
    for (const Object& o : lines_.objects) {
        int32_t cell = -1;
        EXPECT_EQ(lineTheme_.GetObjectFeatureCode(0, o.id, &cell), o.code);
        int32_t own = 0;
        std::vector<int32_t> extra;
        roadmapwriter::CellsOf(lines_, o, &own, &extra, nullptr);
        // The cell given is the one that owns the line, not one that merely lists it as an extra
        // object.
        EXPECT_EQ(cell, own);
        known.insert(o.id);
    }
    // Taken well above the highest id, so that no cell's entry reaches it.
    const int32_t unknown = *known.rbegin() + 100;
    int32_t cell = 5;
    EXPECT_EQ(lineTheme_.GetObjectFeatureCode(0, unknown, &cell), -1);
    // The 5 is overwritten with 0, which stands for no cell.
    EXPECT_EQ(cell, 0);
    EXPECT_EQ(lineTheme_.GetObjectFeatureCode(0, lines_.objects[0].id, nullptr), lines_.objects[0].code);

    // Attributes are appended, 0 for an id without a cell; the result is
    // that of the last lookup made.
    CMapTheme fresh;
    ASSERT_TRUE(fresh.Open("lines"));
    std::vector<uint8_t> attributes = {9};
    std::vector<int32_t> ids;
    std::vector<uint8_t> expected = {9};
    for (size_t i = 0; i < lines_.objects.size(); i += 13) {
        ids.push_back(lines_.objects[i].id);
        expected.push_back(lines_.objects[i].attribute);
    }
    ids.push_back(unknown);
    expected.push_back(0);
    // The unknown id comes last and the call is still true, as an id without a cell brings no
    // lookup of its own. Alone in the list, as in the next call, it leaves no lookup at all and
    // the result is false.
    EXPECT_TRUE(fresh.GetLineAttributes(4, ids, &attributes));
    EXPECT_EQ(attributes, expected);
    EXPECT_FALSE(fresh.GetLineAttributes(4, {unknown}, &attributes));
    EXPECT_EQ(attributes.back(), 0);
    EXPECT_FALSE(fresh.GetLineAttributes(4, ids, nullptr));
    // This theme object loaded its cells under use case 4 alone, so after the release none is
    // held.
    fresh.ReleaseUseCase(4);
    EXPECT_EQ(fresh.FindCell(1), nullptr);
}

TEST_F(MapSearch, TheOlderIndexWalksTheLayersCodes)
{
    // Layers {11} and {12, 23}; entries 10, 20, ... 60: entry p holds ids
    // up to 10 (p + 1).
    struct {
        uint8_t kind;
        int32_t id;
        int32_t cell;
        int32_t code;
    } const cases[] = {
        {roadmapwriter::kLines, 5, 1, -1},  {roadmapwriter::kLines, 20, 2, 23},
        {roadmapwriter::kLines, 25, 2, 11}, {roadmapwriter::kLines, 40, 3, -1},
        {roadmapwriter::kLines, 61, 0, -1}, {roadmapwriter::kPoints, 1, 1, 11},
        {roadmapwriter::kPoints, 20, 1, -1}, {roadmapwriter::kPoints, 30, 2, 23},
        {roadmapwriter::kPoints, 31, 3, 11}, {roadmapwriter::kPoints, 60, 4, 23},
    };
    for (const uint8_t kind : {roadmapwriter::kLines, roadmapwriter::kPoints}) {
        Theme t = GridTheme(kind, 3, 1, 1000, {{11}, {12, 23}}, 3);
        t.indexVersion = 1;
        Write("old", t);
        {
            std::ofstream cif(PathOf("old", ".cif"), std::ios::binary | std::ios::trunc);
            // Each value fits the low byte of a 32-bit entry, the other three being 0. The loop
            // ends at 70, well before the uint8_t could wrap.
            for (uint8_t v = 10; v <= 60; v = static_cast<uint8_t>(v + 10)) {
                const uint8_t entry[] = {v, 0, 0, 0};
                cif.write(reinterpret_cast<const char*>(entry), sizeof entry);
            }
        }
        CMapTheme theme;
        ASSERT_TRUE(theme.Open("old"));
        for (const auto& c : cases) {
            if (c.kind != kind) {
                continue;
            }
            // The 77 must be overwritten in each case, also where no code or no cell is found.
            int32_t cell = 77;
            EXPECT_EQ(theme.GetObjectFeatureCode(0, c.id, &cell), c.code) << int{kind} << " " << c.id;
            EXPECT_EQ(cell, c.cell) << int{kind} << " " << c.id;
            EXPECT_EQ(theme.CellOfObject(c.id), c.cell);
        }
        // Without a place for the cell this index version gives no code, not even for line id 20
        // with its code 23. The newer version answers such a call, as the test of feature codes
        // shows.
        EXPECT_EQ(theme.GetObjectFeatureCode(0, 20, nullptr), -1);
    }
}

TEST_F(MapSearch, CellListingsAndTheThemesCodes)
{
    std::vector<int32_t> cells;
    // The rectangle spans 4000 units each way and so takes in the whole grid.
    ASSERT_TRUE(lineTheme_.GetCellObjects(0, {0, 4000, 4000, 0}, -1, &cells, 0));
    // Keyed by cell and code. A line is entered under the cell that owns it and, in the second
    // loop, under each cell that lists it as an extra object, since the listing returns both
    // sorts.
    std::map<std::pair<int32_t, uint8_t>, std::vector<int32_t>> expected;
    for (const Object& o : lines_.objects) {
        int32_t own = 0;
        std::vector<int32_t> extra;
        roadmapwriter::CellsOf(lines_, o, &own, &extra, nullptr);
        expected[{own, o.code}].push_back(o.id);
    }
    for (const Object& o : lines_.objects) {
        int32_t own = 0;
        std::vector<int32_t> extra;
        roadmapwriter::CellsOf(lines_, o, &own, &extra, nullptr);
        for (const int32_t c : extra) {
            expected[{c, o.code}].push_back(o.id);
        }
    }
    for (const int32_t c : cells) {
        for (const uint8_t code : {11, 12, 23}) {
            // The call is given no size for the array, so it has to be large enough beforehand;
            // 2000 is far more than the 300 lines of the theme.
            std::vector<int32_t> ids(2000);
            int32_t count = -1;
            const bool found = lineTheme_.GetCellCodeObjectIds(c, code, &count, ids.data());
            const auto it = expected.find({c, code});
            if (it == expected.end()) {
                // A code without objects in the cell gives false, not an empty success.
                EXPECT_FALSE(found) << c << " " << int{code};
                continue;
            }
            ASSERT_TRUE(found) << c << " " << int{code};
            // Cuts off the unused zeros, which would otherwise be sorted in among the ids.
            ids.resize(static_cast<size_t>(count));
            std::vector<int32_t> own(it->second);
            std::sort(ids.begin(), ids.end());
            std::sort(own.begin(), own.end());
            EXPECT_EQ(ids, own) << c << " " << int{code};
        }
    }
    int32_t count = 0;
    int32_t ids[4] = {};
    // The theme ends at cell 32, so cell 40 does not exist.
    EXPECT_FALSE(lineTheme_.GetCellCodeObjectIds(40, 11, &count, ids));
    const uint8_t* records[1] = {};
    uint8_t kind = 9;
    EXPECT_FALSE(lineTheme_.GetCellObjectRecords(40, &kind, 1, ids, records));
    EXPECT_EQ(kind, 0);

    std::vector<uint8_t> codes = {1};
    EXPECT_TRUE(lineTheme_.GetLayerCodes(&kind, &codes));
    // The codes of both layers come as one list, in place of the 1 it held before.
    EXPECT_EQ(codes, (std::vector<uint8_t>{11, 12, 23}));
    EXPECT_EQ(kind, roadmapwriter::kLines);
    int32_t objects = 0;
    EXPECT_TRUE(pointTheme_.GetObjectCount(&objects));
    EXPECT_EQ(objects, 400);
    EXPECT_FALSE(pointTheme_.GetObjectCount(nullptr));
}

}  // namespace
