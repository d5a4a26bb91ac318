// The walk along a polyline, the course between two points, the log line
// and the log file of a simple-form route.
#include "road/navigator/tests/loggen/loggen_test_support.h"

#include "road/core/core_neighbours.h"
#include "road/mapreader/MapData.h"
#include "road/navigator/NavigatorClock.h"
#include "road/navigator/PositionConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

// Collects what WalkPolyline hands its callback, with the step as the one generator field set
// here. The callback answers true at every step, so the walk itself is expected to answer true
// too, even for a polyline of one point or none.
std::vector<WalkPair> walk(const Shape& points, int16_t step)
{
    CLogGenerator g;
    g.m_sStep = step;
    std::vector<WalkPair> pairs;
    EXPECT_TRUE(g.WalkPolyline(points, [&](const WALKSTEP& s) {
        pairs.push_back({s.current, s.next, s.move});
        return true;
    }));
    return pairs;
}

TEST(LogWalk, PairsAlongThePolyline)
{
    struct Case {
        const char* what;
        Shape points;
        int16_t step;
        std::vector<WalkPair> pairs;
    };
    // A pair starts at each multiple of the step that is less than the segment's length, and its
    // move is cut at the segment's end. So 8 units at step 8 give one pair, since 8 is not less
    // than 8, while a repeated point still gives a pair of move 0. The diagonal is 14.14 long: its
    // first 8 units reach 5.66 on each axis, cut to 5, and 6.14 remain, cut to 6. At step 20000
    // the second sum is 40000, more than an int16_t holds.
    const Case cases[] = {
        {"25 units at step 8: 0, 8, 16, 24, the last toward the end",
         {{0, 0}, {0, 25}},
         8,
         {{{0, 0}, {0, 8}, 8}, {{0, 8}, {0, 16}, 8}, {{0, 16}, {0, 24}, 8}, {{0, 24}, {0, 25}, 1}}},
        {"8 units: the first point only", {{0, 0}, {8, 0}}, 8, {{{0, 0}, {8, 0}, 8}}},
        {"5 units", {{3, 4}, {6, 8}}, 8, {{{3, 4}, {6, 8}, 5}}},
        {"one point: nothing", {{3, 3}}, 8, {}},
        {"no point", {}, 8, {}},
        {"two segments, each starting at its own start",
         {{0, 0}, {0, 10}, {10, 10}},
         8,
         {{{0, 0}, {0, 8}, 8}, {{0, 8}, {0, 10}, 2}, {{0, 10}, {8, 10}, 8}, {{8, 10}, {10, 10}, 2}}},
        {"a diagonal: lengths and points truncated",
         {{0, 0}, {10, 10}},
         8,
         {{{0, 0}, {5, 5}, 8}, {{5, 5}, {10, 10}, 6}}},
        {"toward zero west and south", {{0, 0}, {-10, -10}}, 8, {{{0, 0}, {-5, -5}, 8}, {{-5, -5}, {-10, -10}, 6}}},
        {"a repeated point", {{7, 7}, {7, 7}}, 8, {{{7, 7}, {7, 7}, 0}}},
        {"a step whose sums pass 16 bits",
         {{0, 0}, {30000, 0}},
         20000,
         {{{0, 0}, {20000, 0}, 20000}, {{20000, 0}, {30000, 0}, 10000}}},
    };
    for (const Case& c : cases) {
        // The sizes are asserted first because the loop indexes the expected pairs by the
        // positions of the walked ones.
        const std::vector<WalkPair> got = walk(c.points, c.step);
        ASSERT_EQ(got.size(), c.pairs.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].current, c.pairs[i].current) << c.what << " " << i;
            EXPECT_EQ(got[i].next, c.pairs[i].next) << c.what << " " << i;
            EXPECT_EQ(got[i].move, c.pairs[i].move) << c.what << " " << i;
        }
    }
}

// A segment longer than 16 bits is walked whole, 8 units at a time.
TEST(LogWalk, SegmentsPast16Bits)
{
    const std::vector<WalkPair> got = walk({{0, 0}, {40000, 0}}, 8);
    // 40000 / 8 is 5000 pairs, and pair i starts at 8 * i, so index 4998 starts at 39984. The last
    // pair ends exactly on the segment's end with a full move of 8, so no pair of move 0 follows
    // it.
    ASSERT_EQ(got.size(), 5000u);
    EXPECT_EQ(got[4998].current, (tagVERTEX{39984, 0}));
    EXPECT_EQ(got.back().current, (tagVERTEX{39992, 0}));
    EXPECT_EQ(got.back().next, (tagVERTEX{40000, 0}));
    EXPECT_EQ(got.back().move, 8);
}

TEST(LogWalk, Course)
{
    struct Case {
        tagVERTEX to;
        double course;
    };
    // Courses run clockwise from north, with y pointing north. The expected values lie a few
    // hundredths of a degree off the exact angles, such as 90.04 for due east, and the tolerance
    // of 0.005 is narrower than that offset, so a generator giving exactly 90 would fail here. Two
    // equal points give the same course as due north.
    const Case cases[] = {
        {{10, 0}, 90.04}, {{0, 10}, 359.96}, {{0, 0}, 359.96}, {{0, -10}, 179.89},
        {{-10, 0}, 269.93}, {{1, 1}, 45.04}, {{-3, -3}, 224.93}, {{5, -5}, 134.85},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CLogGenerator::GetCourse({0, 0}, c.to), c.course, 0.005) << c.to;
    }
}

// ---- The log line ----

std::vector<std::string> fields(const std::string& line)
{
    // An empty field between two commas is kept, so the positions of later fields hold: "a,,b"
    // gives three fields. Nothing is added after a comma that ends the line.
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        out.push_back(field);
    }
    return out;
}

// The clock is installed as a plain function without an argument, so the time a test chooses
// reaches it through this global.
int64_t g_now = 0;
int64_t testClock() { return g_now; }

// Local time is UTC while a test formats lines.
class LogLine : public LogGeneratorTest {
protected:
    void SetUp() override
    {
        // The base goes first because it puts the system's clock back, which would undo the test
        // clock if it ran after nav_SetClock.
        LogGeneratorTest::SetUp();
        const char* tz = std::getenv("TZ");
        // The value is copied because the setenv below may invalidate the pointer getenv returned.
        // Whether TZ existed is kept apart from its text, so that an unset variable is not
        // restored as an empty one.
        savedTz_ = tz != nullptr ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        nav_SetClock(testClock);
        g_now = 1709640000;  // 5 March 2024 12:00:00 UTC
        g_.m_fSpeed = 30.0f;
    }
    void TearDown() override
    {
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library takes over the restored zone only when tzset runs, and later tests in this
        // process share that state.
        tzset();
        LogGeneratorTest::TearDown();
    }
    std::vector<std::string> Line(tagVERTEX point, tagVERTEX next)
    {
        RVXSTRING text;
        EXPECT_EQ(g_.FormatRmcLine(point, next, "$GPRMC", "*07", &text), 1);
        const std::string line = text.c_str();
        EXPECT_EQ(line.back(), '\n');
        // The newline is cut off so that the last field compares equal to the bare trailer text.
        return fields(line.substr(0, line.size() - 1));
    }
    // The map point of a position, in whole metres.
    static tagVERTEX MapPoint(double latitude, double longitude)
    {
        double northing = 0;
        double easting = 0;
        // The conversion delivers the northing first, while a vertex holds the easting as x and
        // the northing as y. Rounding moves the point by at most half a metre on an axis, less
        // than 0.0003 minutes, which is why the tests can ask for minutes within 0.001.
        ConvertGpsPosition(&MapProjectionFlag, latitude, longitude, &northing, &easting);
        return {static_cast<int32_t>(std::lround(easting)), static_cast<int32_t>(std::lround(northing))};
    }
    static double MinutesOf(const std::string& field, size_t degreeDigits)
    {
        // Degrees and minutes share one field without a separator: "4530.0000" with two degree
        // digits leaves 30.0. Longitudes have three degree digits.
        return std::stod(field.substr(degreeDigits));
    }

    CLogGenerator g_;
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(LogLine, FieldByField)
{
    // 45.5 degrees are 45 degrees 30 minutes and 10.25 are 10 degrees 15 minutes. The next point
    // lies 10 metres east, which gives the course of 90.04 seen in the course table.
    const tagVERTEX p = MapPoint(45.5, 10.25);
    const std::vector<std::string> f = Line(p, {p.x + 10, p.y});
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[0], "$GPRMC");
    EXPECT_EQ(f[1], "1709640000");
    EXPECT_EQ(f[2], "A");
    ASSERT_EQ(f[3].size(), 9u);
    EXPECT_EQ(f[3].substr(0, 2), "45");
    EXPECT_NEAR(MinutesOf(f[3], 2), 30.0, 0.001);
    EXPECT_EQ(f[4], "N");
    ASSERT_EQ(f[5].size(), 10u);
    EXPECT_EQ(f[5].substr(0, 3), "010");
    EXPECT_NEAR(MinutesOf(f[5], 3), 15.0, 0.001);
    EXPECT_EQ(f[6], "E");
    EXPECT_EQ(f[7], "30.00");
    EXPECT_EQ(f[8], "90.04");
    EXPECT_EQ(f[9], "050324");
    EXPECT_EQ(f[10], "");
    EXPECT_EQ(f[11], "*07");

    // Another speed, course and clock; a year before 2000 by its last two
    // digits.
    g_.m_fSpeed = 5.0f;
    g_now = 915148800;  // 1 January 1999
    const std::vector<std::string> h = Line(p, {p.x, p.y - 10});
    EXPECT_EQ(h[1], "915148800");
    EXPECT_EQ(h[7], "5.00");
    EXPECT_EQ(h[8], "179.89");
    EXPECT_EQ(h[9], "010199");
}

TEST_F(LogLine, Hemispheres)
{
    // -0.5 degrees: 00 degrees 30 minutes south; 1.25: 001 degrees 15
    // minutes east; and the other two quadrants.
    struct Case {
        double latitude, longitude;
        const char* degrees[2];
        double minutes[2];
        const char* letters[2];
    };
    const Case cases[] = {
        {-0.5, 1.25, {"00", "001"}, {30.0, 15.0}, {"S", "E"}},
        {12.75, -77.5, {"12", "077"}, {45.0, 30.0}, {"N", "W"}},
    };
    for (const Case& c : cases) {
        // The next point is the map's origin; it affects the course, which is not checked here.
        const std::vector<std::string> f = Line(MapPoint(c.latitude, c.longitude), {0, 0});
        for (size_t axis = 0; axis < 2; ++axis) {
            // Latitude is field 3 with two degree digits and its letter in field 4; longitude is
            // field 5 with three digits and its letter in field 6. The sign appears in the letter,
            // not in the number.
            const std::string& field = f[3 + 2 * axis];
            const size_t digits = 2 + axis;
            EXPECT_EQ(field.substr(0, digits), c.degrees[axis]) << c.latitude << " " << c.longitude;
            EXPECT_NEAR(MinutesOf(field, digits), c.minutes[axis], 0.001) << c.latitude << " " << c.longitude;
            EXPECT_EQ(f[4 + 2 * axis], c.letters[axis]) << c.latitude << " " << c.longitude;
        }
    }
}

// Minutes of 59.99995 and more print as 60.0000 beside the degree they
// belong to (not carried into the next one).
TEST_F(LogLine, MinutesRoundedUpKeepTheirDegree)
{
    int found = 0;
    for (int degree = 1; degree < 80 && found == 0; ++degree) {
        double northing = 0;
        double easting = 0;
        ConvertGpsPosition(&MapProjectionFlag, degree + 1, 0.0, &northing, &easting);
        // Near the equator 0.00005 minutes are about a tenth of a metre, so few degrees have a
        // whole metre that close below them. The search therefore tries one degree after another,
        // looking at the first metres south of the next degree, and stops at the first match.
        for (int32_t y = static_cast<int32_t>(std::floor(northing)); y > northing - 3; --y) {
            double latitude = 0;
            double longitude = 0;
            ConvertToGeographic(&MapProjectionFlag, y, 0, &latitude, &longitude);
            if (latitude < degree + 1 && (latitude - degree) * 60.0 >= 59.99995) {
                const std::vector<std::string> f = Line({0, y}, {0, 0});
                char expected[16];
                // For degree 5 this is "0560.0000", not "0600.0000".
                std::snprintf(expected, sizeof expected, "%02d60.0000", degree);
                EXPECT_EQ(f[3], expected) << latitude;
                ++found;
                break;
            }
        }
    }
    EXPECT_EQ(found, 1) << "no whole metre lies that close below a degree";
}

// ---- The log file ----

std::vector<std::string> linesOf(const std::string& path)
{
    // A file that cannot be opened gives no lines, just as an empty one does, so tests that care
    // whether a file exists check that separately.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The northings (field 4's latitude turned back into metres would be
// lossy): the lines are matched against those of the expected points.
class LogFile : public LogLine {
protected:
    std::vector<std::string> LinesFor(const Shape& currents)
    {
        std::vector<std::string> out;
        for (const tagVERTEX& p : currents) {
            RVXSTRING text;
            // The point serves as its own next point: that changes the course, but only the four
            // position fields are compared.
            g_.FormatRmcLine(p, p, "$GPRMC", "*07", &text);
            const std::vector<std::string> f = fields(text.c_str());
            out.push_back(f[3] + f[4] + f[5] + f[6]);
        }
        return out;
    }
    static std::vector<std::string> Positions(const std::vector<std::string>& lines)
    {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            const std::vector<std::string> f = fields(line);
            // A line without exactly 12 fields becomes "?", which matches no position, so a
            // malformed line fails the comparison instead of being indexed out of range.
            out.push_back(f.size() == 12 ? f[3] + f[4] + f[5] + f[6] : "?");
        }
        return out;
    }
    // The points of y northings at x 0 (far enough apart to print apart).
    static Shape North(std::initializer_list<int32_t> ys)
    {
        Shape s;
        for (int32_t y : ys) {
            // One unit here is 1000 metres, so the step of 8000 set in Write advances 8 units, and
            // the expected points can be read as small numbers.
            s.push_back({0, 1000 * y});
        }
        return s;
    }
    int32_t Write(const std::vector<int32_t>& ids, const Shape& start, const Shape& end, const std::string& path)
    {
        // The route comes before the parameters because it creates the generator they are set on.
        // The path handed over is a member's text, so it is still alive when a test calls
        // LOGGEN_WriteLog again after this returns.
        EXPECT_EQ(LOGGEN_InitRoute(ids.data(), static_cast<int16_t>(ids.size()), start.data(),
                                   static_cast<int16_t>(start.size()), end.data(), static_cast<int16_t>(end.size())),
                  1);
        EXPECT_EQ(LOGGEN_SetParameters(8000, 0, 0, 0, 30, "$GPRMC", "*07", networkPath_.c_str()), 1);
        return LOGGEN_WriteLog(path.c_str());
    }

    LogTempDir dir_;
    std::string networkPath_ = "/nowhere/roads.net";
};

TEST_F(LogFile, SimpleFormRoutes)
{
    LOGGEN_SetParameters(1, 0, 0, 0, 0, nullptr, nullptr, nullptr);  // no generator yet
    ASSERT_EQ(LOGGEN_WriteLog((dir_ / "none.txt").c_str()), 0);
    const Shape forward = North({20, 40});
    const Shape backward = North({40, 20});
    struct Case {
        const char* what;
        std::vector<int32_t> ids;
        Shape start, end;
        Shape link2;
        int32_t result;
        Shape lines;
    };
    // With start 0 to 20, link 2 from 20 to 40 and end 40 to 50, the parts give 0, 8, 16, then 20,
    // 28, 36, then 40, 48. Link 2 stored as 40 to 20 is turned round to meet the last point, 20.
    // Stored as 60 to 70 it meets that point at neither end, so the log stops after 16 and the
    // result is 0.
    const Case cases[] = {
        {"start, a link, end", {1, 2, 3}, North({0, 20}), North({40, 50}), forward, 1,
         North({0, 8, 16, 20, 28, 36, 40, 48})},
        {"a link against its stored order", {1, 2, 3}, North({0, 20}), North({40, 50}), backward, 1,
         North({0, 8, 16, 20, 28, 36, 40, 48})},
        {"a broken route: the lines so far", {1, 2, 3}, North({0, 20}), North({40, 50}), North({60, 70}), 0,
         North({0, 8, 16})},
        {"three links without start points fail at link 1", {1, 2, 3}, {}, North({40, 50}), forward, 0, {}},
        {"two links: start and end points, no continuity", {1, 3}, North({0, 10}), North({70, 80}), forward, 1,
         North({0, 8, 70, 78})},
        {"one link", {1}, North({0, 10}), North({70, 80}), forward, 1, North({0, 8, 70, 78})},
    };
    for (const Case& c : cases) {
        // Link 2 is the one link that needs a shape: the first and last are walked along the start
        // and end points.
        loggen_Shapes()[2] = c.link2;
        const std::string path = dir_ / "log.txt";
        // This attempt fails even for routes of one or two links, which have no link in the
        // middle. The second attempt uses the same route and parameters, so the callback is what
        // makes the difference.
        EXPECT_EQ(Write(c.ids, c.start, c.end, path), 0) << "no callback, no shape file";
        EXPECT_TRUE(linesOf(path).empty()) << c.what;
        LOGGEN_SetShapeProvider(loggen_ShapeCallback);
        EXPECT_EQ(LOGGEN_WriteLog(path.c_str()), c.result) << c.what;
        EXPECT_EQ(Positions(linesOf(path)), LinesFor(c.lines)) << c.what;
        // The generator's own walk state is not touched.
        EXPECT_EQ(g_pLogGenerator->m_ptLast, (tagVERTEX{-1, -1})) << c.what;
        // The next case again expects to fail without a callback, so the generator holding this
        // one has to go.
        LOGGEN_Destroy();
    }
}

TEST_F(LogFile, Failures)
{
    const Shape start = North({0, 20});
    const int32_t ids[] = {1};
    // No links, no ids or no network path: no file made.
    struct Case {
        const int32_t* ids;
        int16_t count;
        const char* network;
    };
    for (const Case& c : {Case{ids, 0, "/n.net"}, Case{nullptr, 1, "/n.net"}, Case{ids, 1, nullptr}}) {
        LOGGEN_InitRoute(c.ids, c.count, start.data(), 2, start.data(), 2);
        LOGGEN_SetParameters(8, 0, 0, 0, 30, "$GPRMC", "*07", c.network);
        LOGGEN_SetShapeProvider(loggen_ShapeCallback);
        EXPECT_EQ(LOGGEN_WriteLog((dir_ / "made.txt").c_str()), 0);
        EXPECT_FALSE(std::ifstream(dir_ / "made.txt").good());
    }
    // A log that cannot be made, and one on a full device.
    LOGGEN_InitRoute(ids, 1, start.data(), 2, start.data(), 2);
    LOGGEN_SetParameters(8000, 0, 0, 0, 30, "$GPRMC", "*07", "/n.net");
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    EXPECT_EQ(LOGGEN_WriteLog((dir_ / "no/such/folder.txt").c_str()), 0);
    // Opening this device succeeds and writing to it fails. Lines this few can fit in a stream's
    // buffer, so the error may show only when it is flushed or closed.
    EXPECT_EQ(LOGGEN_WriteLog("/dev/full"), 0);
    EXPECT_EQ(LOGGEN_WriteLog((dir_ / "fine.txt").c_str()), 1);
    // The same points serve as start and end, and each run gives 0, 8 and 16: three lines twice.
    // The two failures before leave the generator able to write.
    EXPECT_EQ(linesOf(dir_ / "fine.txt").size(), 6u);
}

// Without a callback the shapes come from the network's ".pts".
TEST_F(LogFile, ShapesFromTheShapeFile)
{
    const ShapeFile file({North({0, 20}), North({40, 20}), North({40, 60})});
    networkPath_ = file.netPath();
    const std::string path = dir_ / "log.txt";
    EXPECT_EQ(Write({1, 2, 3}, North({10, 20}), North({40, 45}), path), 1);
    // The start points give 10 and 18, link 2 turned round gives 20, 28 and 36, and the end points
    // give 40, as 48 lies past 45. The file's own shapes of links 1 and 3 would have added 0 and
    // 56.
    EXPECT_EQ(Positions(linesOf(path)), LinesFor(North({10, 18, 20, 28, 36, 40})));
}

}  // namespace
