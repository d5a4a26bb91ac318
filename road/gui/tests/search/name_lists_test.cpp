// The name lists' trim, marker filters, unique step and sort, the house
// numbers of a street and their place on a segment's shape.
#include "road/gui/NameLists.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Names = std::vector<MYSTRING>;
using Ids = std::vector<int32_t>;

TEST(NameLists, TrimAfterCharRemovesMarkers)
{
    struct Case {
        const char* name;
        const char* trimmed;
        int32_t result;
    };
    const Case cases[] = {
        {"Bormio_r", "Bormio", 1},
        {"Foo_m_r", "Foo_m", 1},           // two markers at the end: the last one goes
        {"San_x Carlo", "San Carlo", 1},   // one inside the name
        {"A_b C_d x", "A C x", 1},         // the last inside, then the first as well
        {"Paris", "Paris", 0},
        {"_", "", 1},                      // shorter than two: the whole name searched
        {"", "", 0},
        {"Oddity_", "Oddity_", 0},         // a last underscore is no marker
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(str_TrimAfterChar(name), c.result) << c.name;
        EXPECT_EQ(name, c.trimmed) << c.name;
    }
}

TEST(NameLists, MarkerFiltersOfTheTravelModes)
{
    const Names cities = {"Bormio_r", "Livigno", "Trail_m", "Oddity_", "Val_r_m", "Lake_r"};
    Names ski = cities;
    EXPECT_TRUE(namelist_KeepContaining(ski, "_r"));
    EXPECT_EQ(ski, (Names{"Bormio_r", "Val_r_m", "Lake_r"}));
    Names hike = cities;
    EXPECT_TRUE(namelist_KeepContaining(hike, "_m"));
    EXPECT_EQ(hike, (Names{"Trail_m", "Val_r_m"}));
    Names walk = cities;
    EXPECT_TRUE(namelist_DropMarked(walk));
    EXPECT_EQ(walk, (Names{"Livigno", "Oddity_"}));
    Names none = {"Livigno"};
    EXPECT_FALSE(namelist_KeepContaining(none, "_r"));
    EXPECT_TRUE(none.empty());
}

TEST(NameLists, UpperBoundAnswersTheFinalLowBound)
{
    const Names sorted = {"a", "c", "C", "e"};
    struct Case {
        uint16_t count;
        const char* name;
        int32_t place;
    };
    const Case cases[] = {
        {2, "b", 1},   // between a and c (the last step moved low)
        {4, "b", 1}, {4, "c", 3}, {4, "A", 1}, {4, "0", 0}, {4, "f", 4}, {4, "d", 3}, {0, "x", 0}, {1, "a", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namelist_UpperBound(sorted, c.count, c.name), c.place) << c.count << " " << c.name;
    }
}

TEST(NameLists, UniqueAndSortIgnoreCaseAndStayStable)
{
    // The order LC_ALL=C sort -f -s gives the same names.
    Names names = {"oak lane",    "Main Street", "birch road", "Oak Lane", "Ash",         "main street", "elm way",
                   "ash",         "Elm Way 2",   "elm way",    "  Birch Road", "10th Avenue", "Zeta",  "alpha"};
    Ids ids;
    for (int32_t i = 0; i < static_cast<int32_t>(names.size()); ++i) {
        ids.push_back(100 + i);
    }
    Names sorted = names;
    Ids sortedIds = ids;
    namelist_SortWithIds(sorted, sortedIds);
    EXPECT_EQ(sorted, (Names{"10th Avenue", "alpha", "Ash", "ash", "birch road", "Birch Road", "elm way", "elm way",
                             "Elm Way 2", "Main Street", "main street", "oak lane", "Oak Lane", "Zeta"}));
    EXPECT_EQ(sortedIds, (Ids{111, 113, 104, 107, 102, 110, 106, 109, 108, 101, 105, 100, 103, 112}));

    // Case variants collapse to the first, with its id.
    names[10] = "Birch Road";
    namelist_UniqueWithIds(names, ids);
    EXPECT_EQ(names, (Names{"oak lane", "Main Street", "birch road", "Ash", "elm way", "Elm Way 2", "10th Avenue",
                            "Zeta", "alpha"}));
    EXPECT_EQ(ids, (Ids{100, 101, 102, 104, 106, 108, 111, 112, 113}));
}

StreetSegment Segment(int16_t aFirst, int16_t aLast, int32_t aScheme, int16_t bFirst, int16_t bLast, int32_t bScheme)
{
    StreetSegment segment;
    segment.firstSideFirst = aFirst;
    segment.firstSideLast = aLast;
    segment.firstSideScheme = aScheme;
    segment.secondSideFirst = bFirst;
    segment.secondSideLast = bLast;
    segment.secondSideScheme = bScheme;
    return segment;
}

TEST(HouseNumbers, ListsAsTextsInByteOrder)
{
    struct Case {
        std::vector<StreetSegment> segments;
        Names expected;
    };
    const Case cases[] = {
        {{Segment(1, 9, 1, 2, 10, 0)}, {"1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {{Segment(0, 0, 2, 0, 0, 3)}, {}},
        {{Segment(1, 3, 2, 0, 0, 4), Segment(3, 1, 2, 2, 2, 2)}, {"1", "1", "2", "2", "3", "3"}},   // repeats stay
        {{Segment(3, 7, 3, 0, 0, 4)}, {"3", "5", "7"}},
        {{Segment(1, 4, 3, 9, 1, 1)}, {"1", "2", "3", "4", "5", "7", "9"}},   // side B adds what side A lacks
        {{Segment(1, 9, 4, 1, 9, 7)}, {}},                                      // schemes 4 and unknown: none
        {{Segment(0, 4, 0, 0, 0, 4)}, {"2", "4"}},                              // zeros dropped from the front
    };
    for (const Case& c : cases) {
        Ids ids(c.segments.size(), 7);
        Names names = {"stale"};
        EXPECT_EQ(housenum_BuildList(ids, c.segments, names), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(names, c.expected);
    }
}

TEST(HouseNumbers, FractionInRange)
{
    struct Case {
        const char* target;
        const char* first;
        const char* last;
        int32_t scheme;
        double fraction;
    };
    const Case cases[] = {
        {"19", "20", "10", 0, 9.5 / 11},   // descending: from the lower number
        {"18", "20", "10", 2, 8.5 / 11},
        {"11", "10", "20", 3, -1.0},       // both bounds even
        {"11", "10", "20", 2, -1.0},       // schemes 2 and 3 keep the same parity rule
        {"11", "10", "20", 0, 1.5 / 11},   // parity only for schemes 2 and 3
        {"11", "10", "21", 2, 1.5 / 12},
        {"10a", "10", "12", 2, 0.5 / 3},
        {"12A", "10", "12", 2, -1.0},      // sorts above 12
        {"9", "10", "12", 2, -1.0},
        {"10", "10", "10", 2, 0.5},
        {"10B", "10A", "10C", 2, 0.5},
        {"10A", "10A", "10C", 2, 0.0},
        {"10C", "10A", "10D", 2, 0.0 + 2.5 / 4},
        {"10D", "10A", "10D", 2, 1.0},
    };
    for (const Case& c : cases) {
        const double fraction = HouseNumber::FractionInRange(HouseNumber::Parse(c.target), HouseNumber::Parse(c.first),
                                                             HouseNumber::Parse(c.last), c.scheme);
        EXPECT_NEAR(fraction, c.fraction, 1e-12) << c.target << " in " << c.first << "-" << c.last;
    }
    const HouseNumber parsed = HouseNumber::Parse("12-b");
    EXPECT_EQ(parsed.number, 12);
    EXPECT_EQ(parsed.letter, 'B');
    EXPECT_EQ(HouseNumber::Parse("A").number, 0);
}

TEST(HouseNumbers, FindSegmentSideBFirst)
{
    const std::vector<StreetSegment> segments = {Segment(0, 0, 4, 10, 12, 2), Segment(0, 0, 4, 14, 20, 0),
                                                 Segment(1, 99, 2, 0, 0, 5), Segment(30, 40, 1, 0, 0, 2)};
    const Ids ids = {21, 22, 23, 24};
    struct Case {
        const char* text;
        int32_t id;
        bool found;
    };
    const Case cases[] = {
        {"10A", 21, true},
        {"12", 21, true},
        {"12A", 24, false},   // not found: the last segment's id
        {"11", 24, false},    // 10-12 keeps the bounds' even parity
        {"16", 22, true},
        {"15", 24, false},    // 14-20 with scheme 0 (reduced to 3): even only
        {"5", 24, false},     // side B's scheme 5 rejects before side A is read
        {"36", 24, true},     // side A of the last segment (scheme 1 reduced to 2)
        {"35", 24, false},
        {"", 24, false},
        {"0", 24, false},
    };
    for (const Case& c : cases) {
        HouseNumberMatch match;
        EXPECT_EQ(housenum_FindSegment(match, ids, segments, c.text), c.id) << c.text;
        EXPECT_EQ(match.found != 0, c.found) << c.text;
    }
    HouseNumberMatch match;
    EXPECT_EQ(housenum_FindSegment(match, {}, {}, "1"), -1);
}

TEST(HouseNumbers, PointFromRanges)
{
    const tagVERTEX line[] = {{0, 0}, {110, 0}};
    HouseNumberMatch match;
    match.sideBScheme = 2;
    match.sideBFirst = HouseNumber::Parse("20");
    match.sideBLast = HouseNumber::Parse("10");
    match.sideAScheme = 3;
    match.sideAFirst = HouseNumber::Parse("31");
    match.sideALast = HouseNumber::Parse("41");
    struct Case {
        const char* text;
        int32_t x;
    };
    for (const Case& c : {Case{"18", 85}, Case{"19", 55}, Case{"33", 25}, Case{"", 55}, Case{"25", 55}}) {
        const tagVERTEX point = housenum_PointFromRanges(match, c.text, line, 2);
        EXPECT_EQ(point.x, c.x) << c.text;
        EXPECT_EQ(point.y, 0);
    }
    match.sideAScheme = 5;
    EXPECT_EQ(housenum_PointFromRanges(match, "18", line, 2).x, 55) << "both sides must keep a parity scheme";
}

TEST(Shapes, PointAtFraction)
{
    struct Case {
        std::vector<tagVERTEX> points;
        double fraction;
        tagVERTEX expected;
    };
    const Case cases[] = {
        {{}, 0.5, {0, 0}},
        {{{7, -3}}, 0.5, {7, -3}},
        {{{5, 5}, {5, 5}}, 0.5, {5, 5}},                 // no length: the first point
        {{{0, 0}, {10, 0}}, 0.5, {5, 0}},
        {{{0, 0}, {0, 0}, {0, 10}}, 0.25, {0, 3}},       // a zero-length piece adds nothing
        {{{0, 0}, {0, 10}, {10, 10}}, 0.75, {5, 10}},
        {{{0, 0}, {10, 0}}, 1.0, {10, 0}},
        {{{0, 0}, {10, 0}}, 0.0, {0, 0}},
        {{{-10, 0}, {0, 0}}, 0.5, {-4, 0}},              // plus 0.5, truncated toward zero
        {{{2000000000, 0}, {-2000000000, 0}}, 0.25, {1000000000, 0}},   // lengths in double
    };
    for (const Case& c : cases) {
        const tagVERTEX point = shape_PointAtFraction(c.points.data(), static_cast<int32_t>(c.points.size()), c.fraction);
        EXPECT_EQ(point.x, c.expected.x) << c.points.size() << " points at " << c.fraction;
        EXPECT_EQ(point.y, c.expected.y) << c.points.size() << " points at " << c.fraction;
    }
    const tagVERTEX line[] = {{0, 0}, {0, 8}};
    EXPECT_EQ(shape_MiddlePoint(line, 2).y, 4);
}

}  // namespace
