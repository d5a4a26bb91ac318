// The activity log's answers to the map matcher: which chart features are
// trails and of what class, the segment numbers offered, the shapes, the
// one-way rules and the wanted types.
#include "frontend/info/tests/autolog_fixture.h"

#include "mapmatch/mapmatch_neighbours.h"
#include "mapmatch/mm_result.h"

namespace autolog_test {
namespace {

// Each test loads its own trails, lets Search fill gAutoLogObject.segments, and then either reads
// that table or calls the matcher's callbacks directly. The segment numbers passed to the
// callbacks are indices into this table, so they hold only until the next search.
class AutoLogTrailsTest : public AutoLogTest {
protected:
    // Two fixes at the centre moving north: the second prepares the search
    // square, and the matcher's query fills the segment table.
    void Search(int32_t currentClass = AL_NO_MM)
    {
        AutoLog_Reset();
        ASSERT_EQ(Step(0, -5, 5.0), KTX_SUCCESS);
        // Set after the reset and before the second step, because that step's classing falls back
        // on the current class when a run has no difficulty of its own.
        gAutoLogObject.currentClass = currentClass;
        ASSERT_EQ(Step(0, 0, 5.0), KTX_SUCCESS);
    }
    // A straight trail through the centre, 600 m long.
    static std::vector<std::pair<int, int>> Through() { return Densified({{0, -300}, {0, 300}}, 20); }
};

TEST_F(AutoLogTrailsTest, TrailClassesByTheirAttributes)
{
    // Uses and difficulties are lists paired by position, and the difficulty beside a skiing use
    // counts. With uses (12, 1) and difficulties (3, 8) the use 1 stands second, so 8 is taken and
    // the run is black. With uses (12, 20) and the single difficulty 7, the 7 belongs to 12; 20
    // has none and the run takes the current class, here a lift, instead of red.
    struct Case {
        const char* name;
        Trail trail;
        int32_t currentClass;
        int32_t expected;   // -1: not taken
    } cases[] = {
        {"blue run", SkiRun("1", "6", Through()), AL_NO_MM, AL_BLUE},
        {"uses (1, 12), difficulties (6, 3)", SkiRun("1,12", "6,3", Through()), AL_NO_MM, AL_BLUE},
        {"uses (12, 1), difficulties (3, 8)", SkiRun("12,1", "3,8", Through()), AL_NO_MM, AL_BLACK},
        {"snowboard nursery", SkiRun("20", "10", Through()), AL_NO_MM, AL_GREEN},
        {"green", SkiRun("1", "5", Through()), AL_NO_MM, AL_GREEN},
        {"red", SkiRun("1", "7", Through()), AL_NO_MM, AL_RED},
        {"black diamond", SkiRun("1", "11", Through()), AL_NO_MM, AL_RED},
        {"double black diamond", SkiRun("1", "12", Through()), AL_NO_MM, AL_BLACK},
        {"triple black diamond", SkiRun("1", "13", Through()), AL_NO_MM, AL_BLACK},
        {"another difficulty", SkiRun("1", "9", Through()), AL_NO_MM, -1},
        {"uses (12) only", SkiRun("12", "8", Through()), AL_NO_MM, -1},
        {"no difficulties, current class red", SkiRun("1", "", Through()), AL_RED, AL_RED},
        {"no difficulties, current class a road", SkiRun("1", "", Through()), AL_ROAD, AL_ROAD},
        {"no difficulties, current class NO_MM", SkiRun("1", "", Through()), AL_NO_MM, -1},
        {"difficulties shorter than the uses", SkiRun("12,20", "7", Through()), AL_LIFT, AL_LIFT},
        {"a road of another category", Trail{"roaedg", {{"catroa", "3"}, {"lvxtrt", "1"}, {"lvxtry", "6"}}, Through()},
         AL_NO_MM, -1},
        {"chair lift", Lift(3, Through()), AL_NO_MM, AL_LIFT},
        {"ski lift", Lift(4, Through()), AL_NO_MM, AL_LIFT},
        {"train", Lift(9, Through()), AL_NO_MM, AL_LIFT},
        {"aerial cableway", Lift(1, Through()), AL_NO_MM, -1},
        {"belt conveyor", Lift(2, Through()), AL_NO_MM, -1},
        {"other conveyor", Lift(10, Through()), AL_NO_MM, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT inside a helper only leaves that helper; the wrapper makes the test stop as
        // well, so it does not go on with a chart that failed to load.
        ASSERT_NO_FATAL_FAILURE(LoadTrails({c.trail}));
        ASSERT_NO_FATAL_FAILURE(Search(c.currentClass));
        if (c.expected < 0) {
            // A feature that is not taken leaves no entry at all, so the matcher is never offered
            // a segment without a class.
            EXPECT_EQ(gAutoLogObject.segmentCount, 0u);
        } else {
            ASSERT_EQ(gAutoLogObject.segmentCount, 1u);
            EXPECT_EQ(gAutoLogObject.segments[0].trailClass, c.expected);
            EXPECT_EQ(gAutoLogObject.segments[0].number, 0);
        }
    }
}

TEST_F(AutoLogTrailsTest, TheTableKeeps200EntriesAndOffersWhatTheArrayHolds)
{
    for (int features : {150, 250}) {
        SCOPED_TRACE(features);
        std::vector<Trail> trails;
        for (int i = 0; i < features; ++i) {
            // The runs share fifty columns from x = -100 to -51, so however many there are, all of
            // them lie inside the search square and only the size of the table limits the count.
            trails.push_back(SkiRun("1", "6", {{-100 + i % 50, -100}, {-100 + i % 50, 100}}));
        }
        ASSERT_NO_FATAL_FAILURE(LoadTrails(trails));
        ASSERT_NO_FATAL_FAILURE(Search());
        const uint32_t kept = static_cast<uint32_t>(std::min(features, AL_SEGMENTS));
        EXPECT_EQ(gAutoLogObject.segmentCount, kept);
        // On the way in the count is the room in the caller's array, on the way out the number
        // written. Room for 300 yields the 150 or 200 entries kept, room for 100 is filled
        // completely, and a negative capacity is treated as none. The answer is 1 in each of these
        // cases, even when nothing is written.
        const struct {
            int16_t capacity;
            int16_t written;
        } arrays[] = {{100, 100}, {300, static_cast<int16_t>(kept)}, {1, 1}, {0, 0}, {-3, 0}};
        for (const auto& array : arrays) {
            uint32_t ids[300];
            // The marker shows a write past the end: the element after the last number must still
            // hold it. The largest count is 200, so ids[count] stays within the 300 elements.
            std::fill(std::begin(ids), std::end(ids), 0xDEADu);
            int16_t count = array.capacity;
            EXPECT_EQ(C_SegInRectFuncPtr(0, 0, gAutoLogEdition.searchRadius, &count, ids), 1);
            ASSERT_EQ(count, array.written) << array.capacity;
            for (int16_t i = 0; i < count; ++i) {
                EXPECT_EQ(ids[i], static_cast<uint32_t>(i));
            }
            EXPECT_EQ(ids[count], 0xDEADu);
        }
        // Another radius: no answer, the table as it was.
        gAutoLogObject.segments[0].trailClass = AL_RED;
        // The runs are blue in the chart, so the red set by hand would be lost if the refused
        // query had filled the table again. The caller's count keeps its 100 too, unlike in an
        // accepted query.
        int16_t count = 100;
        uint32_t ids[100] = {};
        EXPECT_EQ(C_SegInRectFuncPtr(0, 0, gAutoLogEdition.searchRadius - 1, &count, ids), 0);
        EXPECT_EQ(count, 100);
        EXPECT_EQ(gAutoLogObject.segmentCount, kept);
        EXPECT_EQ(gAutoLogObject.segments[0].trailClass, AL_RED);
    }
}

TEST_F(AutoLogTrailsTest, AShapeIsGivenInChartMetresWhenAnEdgeTouchesTheSearchSquare)
{
    // The third line bends round the square: its bounding box covers the square, which is enough
    // for an entry in the table, but neither of its edges reaches it, so the shape is refused. The
    // limit itself belongs to the square: an edge at 120 m is given, while one at 121 m does not
    // even enter the table.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> points;
        bool given;
    } cases[] = {
        {"through the square", Through(), true},
        {"an edge on its northern side", {{-300, 120}, {300, 120}}, true},
        {"around the square", {{-300, -300}, {-300, 300}, {300, 300}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadTrails({SkiRun("1", "6", c.points)}));
        ASSERT_NO_FATAL_FAILURE(Search());
        ASSERT_EQ(gAutoLogObject.segmentCount, 1u);
        // Starts at -1 so that the 0 expected after a refusal must have been written by the
        // callback.
        int16_t count = -1;
        tagVERTEX* vertices = nullptr;
        EXPECT_EQ(C_ShapeFuncPtr(0, &count, &vertices), c.given ? 1 : 0);
        if (!c.given) {
            EXPECT_EQ(count, 0);
            continue;
        }
        ASSERT_EQ(count, static_cast<int16_t>(c.points.size()));
        // The caller receives a pointer to the shared gVertices array and not a copy of its own,
        // so it has nothing to free.
        ASSERT_EQ(vertices, gVertices);
        for (size_t i = 0; i < c.points.size(); ++i) {
            // The trails are given relative to the centre, while the shape comes back in absolute
            // chart metres, hence the origin added to each point.
            EXPECT_EQ(vertices[i].x, kOriginX + c.points[i].first) << i;
            EXPECT_EQ(vertices[i].y, kOriginY + c.points[i].second) << i;
        }
        // Read again: the entry keeps its place in the chart.
        count = 0;
        EXPECT_EQ(C_ShapeFuncPtr(0, &count, &vertices), 1);
        EXPECT_EQ(count, static_cast<int16_t>(c.points.size()));
    }
    // A metre beyond the square: not even in the table.
    ASSERT_NO_FATAL_FAILURE(LoadTrails({SkiRun("1", "6", {{-300, 121}, {300, 121}})}));
    ASSERT_NO_FATAL_FAILURE(Search());
    EXPECT_EQ(gAutoLogObject.segmentCount, 0u);
    // The table is empty after this search, so 1 lies beyond its count; -1 lies before the first
    // slot and AL_SEGMENTS just behind the last. The count must go from 7 to 0, so that a caller
    // who ignores the answer reads no points.
    for (int32_t rejected : {1, -1, AL_SEGMENTS}) {
        int16_t count = 7;
        tagVERTEX* vertices = nullptr;
        EXPECT_EQ(C_ShapeFuncPtr(rejected, &count, &vertices), 0);
        EXPECT_EQ(count, 0);
    }
}

TEST_F(AutoLogTrailsTest, OneWayRulesAndWantedTypes)
{
    // The order matters: the segment numbers used below are the positions in this list, from the
    // plain run as 0 to the lift as 4.
    ASSERT_NO_FATAL_FAILURE(LoadTrails({
        SkiRun("1", "6", Through()),
        Trail{"roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}, {"TRAFIC", "3"}}, Through()},
        Trail{"roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}, {"TRAFIC", "4"}}, Through()},
        Trail{"roaedg", {{"catroa", "8"}, {"lvxtrt", "1"}, {"lvxtry", "7"}, {"TRAFIC", "2"}}, Through()},
        Lift(4, Through()),
    }));
    ASSERT_NO_FATAL_FAILURE(Search());
    ASSERT_EQ(gAutoLogObject.segmentCount, 5u);
    // An answer of 1 with the 9 left in place means that the segment is known but has no rule of
    // its own. An answer of 0 means that the number is not in the table, as with 5 and -1. The
    // limit for lifts is met at exactly 30.0, and a run at the same speed keeps its direction.
    const struct {
        int32_t segment;
        double maxSpeed;
        int16_t answer;
        int16_t direction;   // the caller's 9 where it is left alone
    } cases[] = {
        {0, 0.0, 1, MM_ONEWAY_FORWARD},   // a run without traffic flow
        {1, 0.0, 1, MM_ONEWAY_FORWARD},   // one-way
        {2, 0.0, 1, MM_ONEWAY_BOTH},      // two-way
        {3, 0.0, 1, 9},                   // another flow
        {4, 29.9, 1, 9},                  // a lift: no traffic flow
        {4, 30.0, 1, MM_ONEWAY_CLOSED},   // nobody rides a lift that fast
        {0, 30.0, 1, MM_ONEWAY_FORWARD},
        {5, 0.0, 0, 9},
        {-1, 0.0, 0, 9},
    };
    for (const auto& c : cases) {
        // The top speed is read at the moment of the call, so it can change between questions
        // without a new search.
        gAutoLogObject.maxSpeed = c.maxSpeed;
        int16_t direction = 9;
        EXPECT_EQ(C_OneWayFuncPtr(c.segment, &direction), c.answer) << c.segment << " " << c.maxSpeed;
        EXPECT_EQ(direction, c.direction) << c.segment << " " << c.maxSpeed;
    }

    // Segment -1 asks about the current class instead of a table entry: a lift or a black run is
    // wanted, a road or no match is not. Other numbers outside the table, here 5 and -2, are
    // refused and the caller's 9 stays.
    const struct {
        int32_t segment;
        int32_t currentClass;
        int16_t answer;
        int16_t wanted;
    } types[] = {{0, AL_NO_MM, 1, 1}, {4, AL_NO_MM, 1, 1}, {-1, AL_LIFT, 1, 1}, {-1, AL_BLACK, 1, 1},
                 {-1, AL_ROAD, 1, 0}, {-1, AL_NO_MM, 1, 0}, {5, AL_GREEN, 0, 9}, {-2, AL_GREEN, 0, 9}};
    for (const auto& t : types) {
        gAutoLogObject.currentClass = t.currentClass;
        int16_t wanted = 9;
        EXPECT_EQ(C_TypeRoadFuncPtr(t.segment, &wanted), t.answer) << t.segment;
        EXPECT_EQ(wanted, t.wanted) << t.segment << " " << t.currentClass;
    }
    // The current class is still green from the last case, so the 0 expected here must come from
    // the entry's own class.
    gAutoLogObject.segments[0].trailClass = AL_ROAD;
    int16_t wanted = 9;
    EXPECT_EQ(C_TypeRoadFuncPtr(0, &wanted), 1);
    EXPECT_EQ(wanted, 0);
}

} // namespace
} // namespace autolog_test
