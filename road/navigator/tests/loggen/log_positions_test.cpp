// Positions along a route: the records of whole links and partial shapes,
// the batches of the via form with via points, and the simple form.
#include "road/navigator/tests/loggen/loggen_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>

namespace {

// Along the y axis: a shape through the northings.
Shape north(std::initializer_list<int32_t> ys)
{
    Shape s;
    for (int32_t y : ys) {
        s.push_back({0, y});
    }
    return s;
}

float speedOf(const tagGPSMATCHEDINFO& r) { return std::bit_cast<float>(r.speed); }

// The record as its fields in a line, for comparisons.
struct Rec {
    int32_t id;
    tagVERTEX at;
    tagVERTEX start;
    tagVERTEX end;
    int16_t course;
    int16_t reversed;
    float remaining;
};

void expectRecords(const std::vector<tagGPSMATCHEDINFO>& got, const std::vector<Rec>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        const tagGPSMATCHEDINFO& g = got[i];
        const Rec& w = want[i];
        EXPECT_EQ(g.segmentId, w.id) << what << " " << i;
        EXPECT_EQ((tagVERTEX{g.x, g.y}), w.at) << what << " " << i;
        EXPECT_EQ(g.start, w.start) << what << " " << i;
        EXPECT_EQ(g.end, w.end) << what << " " << i;
        EXPECT_EQ(g.heading, w.course) << what << " " << i;
        EXPECT_EQ(g.bearing, w.course) << what << " " << i;
        EXPECT_EQ(g.reversed, w.reversed) << what << " " << i;
        EXPECT_EQ(g.remaining, w.remaining) << what << " " << i;
        EXPECT_EQ(speedOf(g), 30.0f) << what << " " << i;
    }
}

constexpr int16_t kNorth = 359;
constexpr int16_t kSouth = 179;
constexpr int16_t kEast = 90;

// ---- Records of one polyline ----

class LinkRecords : public LogGeneratorTest {
protected:
    void SetUp() override
    {
        LogGeneratorTest::SetUp();
        g.m_sStep = 8;
        g.m_fSpeed = 30.9f;  // stored truncated
        g.m_pLinkIds = ids;
        g.m_pLinkLengths = lengths;
    }
    CLogGenerator g;
    int32_t ids[2] = {41, 42};
    int32_t lengths[2] = {20, 0x10000 + 30};  // only the low 16 bits count
};

TEST_F(LinkRecords, WholeLink)
{
    // 20 units at step 8: distance left 12, 4, then 0.
    ASSERT_TRUE(g.AddLinkRecords(north({0, 20}), 0, 0));
    expectRecords(g.m_vecMatched,
                  {{41, {0, 0}, {0, 0}, {0, 20}, kNorth, 0, 12}, {41, {0, 8}, {0, 0}, {0, 20}, kNorth, 0, 4},
                   {41, {0, 16}, {0, 0}, {0, 20}, kNorth, 0, 0}},
                  "one segment");
    g.m_vecMatched.clear();
    // Two segments: the end of a piece of 2 units or less repeats the
    // course before it (the end of (0, 0)-(10, 1) would point at 63
    // degrees); the distance left never goes below 0.
    ASSERT_TRUE(g.AddLinkRecords(Shape{{0, 0}, {10, 1}, {10, 30}}, 1, 1));
    expectRecords(g.m_vecMatched,
                  {{42, {0, 0}, {0, 0}, {10, 1}, 84, 1, 22}, {42, {8, 0}, {0, 0}, {10, 1}, 84, 1, 20},
                   {42, {10, 1}, {10, 1}, {10, 30}, kNorth, 1, 12}, {42, {10, 9}, {10, 1}, {10, 30}, kNorth, 1, 4},
                   {42, {10, 17}, {10, 1}, {10, 30}, kNorth, 1, 0}, {42, {10, 25}, {10, 1}, {10, 30}, kNorth, 1, 0}},
                  "two segments");
    // A short end as the batch's first record takes its own course.
    g.m_vecMatched.clear();
    ASSERT_TRUE(g.AddLinkRecords(Shape{{0, 0}, {2, 0}}, 0, 0));
    EXPECT_EQ(g.m_vecMatched.at(0).heading, kEast);
}

TEST_F(LinkRecords, PartialShape)
{
    // The first segment starts at the reference start, the last ends at the
    // reference end; an end 2 units or less from the next point is left out.
    ASSERT_TRUE(g.AddPartialLinkRecords(north({15, 20, 30, 37}), {0, 10}, {0, 40}, 1, 0));
    expectRecords(g.m_vecMatched,
                  {{41, {0, 15}, {0, 10}, {0, 20}, kNorth, 1, 0}, {41, {0, 20}, {0, 20}, {0, 30}, kNorth, 1, 0},
                   {41, {0, 30}, {0, 30}, {0, 40}, kNorth, 1, 0}},
                  "three segments");
    g.m_vecMatched.clear();
    // One segment: both ends replaced; interpolated points take the
    // course of the replaced segment, the end its own toward the real end.
    ASSERT_TRUE(g.AddPartialLinkRecords(Shape{{0, 0}, {0, 20}}, {-100, -100}, {-100, 100}, 0, 1));
    expectRecords(g.m_vecMatched,
                  {{42, {0, 0}, {-100, -100}, {-100, 100}, kNorth, 0, 0},
                   {42, {0, 8}, {-100, -100}, {-100, 100}, kNorth, 0, 0},
                   {42, {0, 16}, {-100, -100}, {-100, 100}, kNorth, 0, 0}},
                  "one segment");
    g.m_vecMatched.clear();
    ASSERT_TRUE(g.AddPartialLinkRecords(Shape{{0, 0}, {20, 4}}, {-20, 0}, {0, 100}, 0, 1));
    EXPECT_EQ(g.m_vecMatched.at(0).heading, 11) << "toward (0, 100) from (-20, 0)";
    EXPECT_EQ(g.m_vecMatched.at(2).heading, 75) << "from the point toward (20, 4)";
}

// A batch holds at most 65535 records: the index of the next one is 16 bits.
TEST_F(LinkRecords, BatchLimit)
{
    EXPECT_TRUE(g.AddLinkRecords(Shape{{0, 0}, {0, 8 * 65535}}, 0, 0));
    EXPECT_EQ(g.m_vecMatched.size(), 65535u);
    EXPECT_FALSE(g.AddLinkRecords(Shape{{0, 0}, {0, 20}}, 0, 0));
    EXPECT_EQ(g.m_vecMatched.size(), 65535u);
}

// ---- The via form ----

// Links of 40 units along y, link k from 40 (k - 1) to 40 k, except those
// stored the other way.
Shape straight(int32_t k, bool reversed = false)
{
    Shape s = north({40 * (k - 1), 40 * k});
    if (reversed) {
        std::swap(s[0], s[1]);
    }
    return s;
}

ViaRoute straightRoute(int32_t links)
{
    ViaRoute route;
    for (int32_t k = 1; k <= links; ++k) {
        route.ids.push_back(k);
        route.lengths.push_back(40);
        loggen_Shapes()[k] = straight(k);
    }
    route.starts = {north({20, 40})};
    route.ends = {north({40 * (links - 1), 40 * (links - 1) + 20})};
    return route;
}

// The records of a whole straight link k walked north: 40 units at step 8.
std::vector<Rec> wholeLink(int32_t k, int16_t reversed)
{
    std::vector<Rec> out;
    const int32_t y0 = 40 * (k - 1);
    for (int32_t d = 0; d < 40; d += 8) {
        out.push_back({k, {0, y0 + d}, {0, y0}, {0, y0 + 40}, kNorth, reversed, static_cast<float>(32 - d)});
    }
    return out;
}

template <typename... Lists>
std::vector<Rec> joined(const Lists&... lists)
{
    std::vector<Rec> out;
    (out.insert(out.end(), lists.begin(), lists.end()), ...);
    return out;
}

const std::vector<Rec> kStartOf1 = {
    {1, {0, 20}, {0, 0}, {0, 40}, kNorth, 0, 0}, {1, {0, 28}, {0, 0}, {0, 40}, kNorth, 0, 0},
    {1, {0, 36}, {0, 0}, {0, 40}, kNorth, 0, 0}};

// The end shape from the last link's start, 20 units: walked as a whole
// link with that link's length.
std::vector<Rec> endOf(int32_t k)
{
    const int32_t y0 = 40 * (k - 1);
    return {{k, {0, y0}, {0, y0}, {0, y0 + 20}, kNorth, 0, 32},
            {k, {0, y0 + 8}, {0, y0}, {0, y0 + 20}, kNorth, 0, 24},
            {k, {0, y0 + 16}, {0, y0}, {0, y0 + 20}, kNorth, 0, 20}};
}

// Six links, one more than a batch: one batch with the end shape once; then
// the route is finished, and stays so.
TEST_F(LogGeneratorTest, ViaFormSixLinks)
{
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    EXPECT_EQ(LOGGEN_GetNextMatchedPosition(nullptr), 0) << "no generator";
    ViaRoute route = straightRoute(6);
    loggen_Shapes()[3] = straight(3, true);
    route.Init();
    ASSERT_EQ(LOGGEN_SetShapeProvider(loggen_ShapeCallback), 1);
    int16_t last = 0;
    const std::vector<tagGPSMATCHEDINFO> got = loggen_Drain(&last);
    EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
    expectRecords(got, joined(kStartOf1, wholeLink(2, 0), wholeLink(3, 1), wholeLink(4, 0), wholeLink(5, 0), endOf(6)),
                  "six links");
    EXPECT_EQ(loggen_ShapeRequests(), (std::vector<int32_t>{1, 2, 3, 4, 5})) << "one batch";
    tagGPSMATCHEDINFO untouched{};
    untouched.x = -1;
    EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&untouched), LOGGEN_ROUTE_FINISHED);
    EXPECT_EQ(untouched.x, -1);
    EXPECT_EQ(untouched.segmentId, 0);
}

// Seven links: a batch of links 1-5, then the last whole link with the end;
// no shape is read ahead of the batch handed out.
TEST_F(LogGeneratorTest, ViaFormBatches)
{
    ViaRoute route = straightRoute(7);
    route.Init();
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    tagGPSMATCHEDINFO r{};
    ASSERT_EQ(LOGGEN_GetNextMatchedPosition(&r), 1);
    EXPECT_EQ(loggen_ShapeRequests(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(g_pLogGenerator->m_sNextLink, 5);
    int16_t last = 0;
    std::vector<tagGPSMATCHEDINFO> got = loggen_Drain(&last);
    got.insert(got.begin(), r);
    EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
    EXPECT_EQ(loggen_ShapeRequests(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    expectRecords(got,
                  joined(kStartOf1, wholeLink(2, 0), wholeLink(3, 0), wholeLink(4, 0), wholeLink(5, 0), wholeLink(6, 0),
                         endOf(7)),
                  "seven links");
}

// Shapes read from the network's ".pts" when no callback is set.
TEST_F(LogGeneratorTest, ViaFormFromTheShapeFile)
{
    ViaRoute route = straightRoute(6);
    std::vector<Shape> links;
    for (int32_t k = 1; k <= 6; ++k) {
        links.push_back(straight(k, k == 3));
    }
    const ShapeFile file(links);
    route.Init(file.netPath());
    int16_t last = 0;
    expectRecords(loggen_Drain(&last),
                  joined(kStartOf1, wholeLink(2, 0), wholeLink(3, 1), wholeLink(4, 0), wholeLink(5, 0), endOf(6)),
                  "from the file");
    EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
    // Without a network path, or with one too short to name the file.
    for (const char* path : {"ab", static_cast<const char*>(nullptr)}) {
        route.Init(file.netPath());
        LOGGEN_SetParameters(8, 0, 0, 0, 30, "$GPRMC", "*07", path);
        tagGPSMATCHEDINFO r{};
        EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&r), 0) << (path != nullptr ? path : "no path");
    }
}

// A via point between two legs: the first leg's end shape on the via link,
// then the second leg's start shape on it; reference ends by rule; either
// of the first two links may be stored the other way.
TEST_F(LogGeneratorTest, ViaPoint)
{
    for (int reversedLinks = 0; reversedLinks < 4; ++reversedLinks) {
        const bool first = (reversedLinks & 1) != 0;
        const bool via = (reversedLinks & 2) != 0;
        LOGGEN_Destroy();
        Shape link1 = north({0, 40});
        Shape link2 = north({40, 50, 60, 80});
        if (first) {
            std::reverse(link1.begin(), link1.end());
        }
        if (via) {
            std::reverse(link2.begin(), link2.end());
        }
        loggen_Shapes() = {{1, link1}, {2, link2}, {3, north({80, 120})}};
        ViaRoute route;
        route.ids = {1, 2, 2, 3};
        route.lengths = {40, 40, 40, 40};
        route.starts = {north({10, 40}), north({55, 60, 80})};
        route.ends = {north({40, 50, 55}), north({80, 100})};
        route.Init();
        LOGGEN_SetShapeProvider(loggen_ShapeCallback);
        int16_t last = 0;
        const std::vector<tagGPSMATCHEDINFO> got = loggen_Drain(&last);
        const int16_t f = first ? 1 : 0;
        const int16_t v = via ? 1 : 0;
        expectRecords(got,
                      {{1, {0, 10}, {0, 0}, {0, 40}, kNorth, f, 0}, {1, {0, 18}, {0, 0}, {0, 40}, kNorth, f, 0},
                       {1, {0, 26}, {0, 0}, {0, 40}, kNorth, f, 0}, {1, {0, 34}, {0, 0}, {0, 40}, kNorth, f, 0},
                       // To the via point: the end at 48 is 2 units short of 50.
                       {2, {0, 40}, {0, 40}, {0, 50}, kNorth, v, 0}, {2, {0, 50}, {0, 50}, {0, 60}, kNorth, v, 0},
                       // From it.
                       {2, {0, 55}, {0, 50}, {0, 60}, kNorth, v, 0}, {2, {0, 60}, {0, 60}, {0, 80}, kNorth, v, 0},
                       {2, {0, 68}, {0, 60}, {0, 80}, kNorth, v, 0}, {2, {0, 76}, {0, 60}, {0, 80}, kNorth, v, 0},
                       {3, {0, 80}, {0, 80}, {0, 100}, kNorth, 0, 32}, {3, {0, 88}, {0, 80}, {0, 100}, kNorth, 0, 24},
                       {3, {0, 96}, {0, 80}, {0, 100}, kNorth, 0, 20}},
                      via ? "via link reversed" : first ? "first link reversed" : "stored order");
        EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
    }
}

// A via point whose leg has no end shape: the via link walked whole, the
// leg index advanced all the same.
TEST_F(LogGeneratorTest, ViaArrivalWithoutEndShape)
{
    loggen_Shapes() = {{1, north({0, 40})}, {2, north({80, 40})}, {3, north({80, 120})}};
    ViaRoute route;
    route.ids = {1, 2, 2, 3};
    route.lengths = {40, 40, 40, 40};
    route.starts = {north({30, 40}), north({60, 80})};
    route.ends = {{}, north({80, 90})};
    route.Init();
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    tagGPSMATCHEDINFO first{};
    ASSERT_EQ(LOGGEN_GetNextMatchedPosition(&first), 1);
    EXPECT_EQ(g_pLogGenerator->m_sLegIndex, 1);
    int16_t last = 0;
    std::vector<tagGPSMATCHEDINFO> got = loggen_Drain(&last);
    got.insert(got.begin(), first);
    EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
    // Link and northing; the start's end 2 units before its link's end
    // gives no record.
    std::vector<int32_t> at;
    std::vector<int16_t> reversed;
    for (const tagGPSMATCHEDINFO& r : got) {
        at.push_back(r.segmentId * 100 + r.y);
        reversed.push_back(r.reversed);
    }
    EXPECT_EQ(at, (std::vector<int32_t>{130, 240, 248, 256, 264, 272, 260, 268, 276, 380, 388}));
    EXPECT_EQ(reversed, (std::vector<int16_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
}

// A route broken after a via point fails again and again at the same link,
// with the leg and the last point as before the batch and no records.
TEST_F(LogGeneratorTest, BrokenRouteRetried)
{
    loggen_Shapes() = {{1, north({0, 40})}, {2, north({40, 80})}, {3, north({500, 600})}, {4, north({600, 640})}};
    ViaRoute route;
    route.ids = {1, 2, 2, 3, 4};
    route.lengths = {40, 40, 40, 100, 40};
    route.starts = {north({20, 40}), north({60, 80})};
    route.ends = {north({40, 60}), north({600, 620})};
    route.Init();
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    for (int attempt = 0; attempt < 3; ++attempt) {
        tagGPSMATCHEDINFO r{};
        r.x = -1;
        EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&r), 0) << attempt;
        EXPECT_EQ(r.x, -1);
        EXPECT_EQ(g_pLogGenerator->m_sLegIndex, 0) << attempt;
        EXPECT_EQ(g_pLogGenerator->m_ptLast, (tagVERTEX{-1, -1})) << attempt;
        EXPECT_TRUE(g_pLogGenerator->m_vecMatched.empty()) << attempt;
        EXPECT_EQ(g_pLogGenerator->m_sNextLink, 0) << attempt;
    }
    // Mended, the same route runs to its end.
    loggen_Shapes()[3] = north({80, 600});
    int16_t last = 0;
    EXPECT_EQ(loggen_Drain(&last).size(), 3u + 3u + 3u + 65u + 3u);
    EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
}

// Batches that cannot be walked: no shape, a partial shape of one point,
// the end shape away from the last point, a one-link route without start.
TEST_F(LogGeneratorTest, BatchFailures)
{
    struct Case {
        const char* what;
        std::vector<int32_t> ids;
        std::vector<Shape> starts, ends;
    };
    loggen_Shapes() = {{1, north({0, 40})}, {2, north({40, 80})}, {3, north({80, 120})}};
    const Case cases[] = {
        {"a link without shape", {1, 9, 3}, {north({20, 40})}, {north({80, 90})}},
        {"a start shape of one point", {1, 2, 3}, {north({40})}, {north({80, 90})}},
        {"a via arrival shape of one point", {1, 2, 2, 3}, {north({20, 40}), north({60, 80})},
         {north({50}), north({80, 90})}},
        {"a via departure without shape", {1, 2, 2, 3}, {north({20, 40}), {}}, {north({40, 50}), north({80, 90})}},
        {"an end shape away from the route", {1, 2, 3}, {north({20, 40})}, {north({81, 90})}},
        {"an end shape of one point", {1, 2, 3}, {north({20, 40})}, {north({80})}},
        {"one link without start shape", {1}, {{}}, {north({0, 20})}},
        {"one link with a start shape of one point", {1}, {north({10})}, {north({0, 20})}},
    };
    for (const Case& c : cases) {
        ViaRoute route;
        route.ids = c.ids;
        route.lengths.assign(c.ids.size(), 40);
        route.starts = c.starts;
        route.ends = c.ends;
        route.Init();
        LOGGEN_SetShapeProvider(loggen_ShapeCallback);
        tagGPSMATCHEDINFO r{};
        EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&r), 0) << c.what;
        EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&r), 0) << c.what;
    }
    // A one-link route walks its start shape.
    ViaRoute one;
    one.ids = {1};
    one.lengths = {40};
    one.starts = {north({10, 30})};
    one.ends = {north({0, 30})};
    one.Init();
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    int16_t last = 0;
    expectRecords(loggen_Drain(&last),
                  {{1, {0, 10}, {0, 10}, {0, 30}, kNorth, 0, 32}, {1, {0, 18}, {0, 10}, {0, 30}, kNorth, 0, 24},
                   {1, {0, 26}, {0, 10}, {0, 30}, kNorth, 0, 20}},
                  "one link");
    EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
}

// A new route given in the middle of one starts afresh.
TEST_F(LogGeneratorTest, ReinitialisedMidRoute)
{
    ViaRoute first = straightRoute(7);
    first.Init();
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    tagGPSMATCHEDINFO r{};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(LOGGEN_GetNextMatchedPosition(&r), 1);
    }
    // Going south from 600 over links 20, 21 (stored the other way), via a
    // point on 21 between two legs.
    loggen_Shapes()[20] = north({640, 600});
    loggen_Shapes()[21] = north({560, 600});
    ViaRoute second;
    second.ids = {20, 21, 21};
    second.lengths = {40, 40, 40};
    second.starts = {north({620, 600}), north({570, 560})};
    second.ends = {north({600, 580, 570}), {}};
    second.Init();
    EXPECT_EQ(g_pLogGenerator->m_sNextLink, 0);
    EXPECT_EQ(g_pLogGenerator->m_sLegIndex, 0);
    EXPECT_EQ(g_pLogGenerator->m_ptLast, (tagVERTEX{-1, -1}));
    EXPECT_EQ(g_pLogGenerator->m_sLegCount, 2);
    int16_t last = 0;
    const std::vector<tagGPSMATCHEDINFO> got = loggen_Drain(&last);
    EXPECT_EQ(last, LOGGEN_ROUTE_FINISHED);
    // Link 20's start shape (3 records), the first leg's end on link 21 (4)
    // and, with no end shape of its own, the last leg's start shape (2).
    ASSERT_EQ(got.size(), 3u + 4u + 2u);
    EXPECT_EQ(got[0].segmentId, 20);
    EXPECT_EQ(got[0].y, 620);
    EXPECT_EQ(got[0].heading, kSouth);
    EXPECT_EQ(got[0].reversed, 0);
    EXPECT_EQ(got[3].segmentId, 21);
    EXPECT_EQ(got[3].y, 600);
    EXPECT_EQ(got[3].reversed, 1);
    EXPECT_EQ(got.back().segmentId, 21);
    EXPECT_EQ(got.back().y, 562);
    EXPECT_EQ(got.back().reversed, 0);
}

// ---- The simple form ----

TEST_F(LogGeneratorTest, SimpleForm)
{
    LOGPOSITION p{};
    EXPECT_EQ(LOGGEN_GetNextPosition(&p), 0) << "no generator";
    loggen_Shapes() = {{1, north({0, 40})}, {2, north({60, 40})}, {3, north({60, 100})}};
    const int32_t ids[] = {1, 2, 2, 3};
    const Shape start = north({30, 40});
    const Shape end = north({60, 70});
    ASSERT_EQ(LOGGEN_InitRoute(ids, 4, start.data(), 2, end.data(), 2), 1);
    ASSERT_EQ(LOGGEN_SetParameters(8, 0, 0, 0, 50, "$GPRMC", "*07", "/n.net"), 1);
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    // Link 2 is walked against its order, so its second pass starts where
    // the walk stands and is passed over.
    std::vector<std::array<int32_t, 3>> got;
    int16_t answer = 0;
    while ((answer = LOGGEN_GetNextPosition(&p)) == 1) {
        got.push_back({p.y, p.course, p.speed});
    }
    EXPECT_EQ(answer, LOGGEN_ROUTE_FINISHED);
    EXPECT_EQ(got, (std::vector<std::array<int32_t, 3>>{
                       {30, kNorth, 50}, {38, kNorth, 50}, {40, kNorth, 50}, {48, kNorth, 50}, {56, kNorth, 50},
                       {60, kNorth, 50}, {68, kNorth, 50}}));
    // Broken: a link meeting neither end.
    loggen_Shapes()[2] = north({61, 41});
    LOGGEN_InitRoute(ids, 4, start.data(), 2, end.data(), 2);
    EXPECT_EQ(LOGGEN_GetNextPosition(&p), 0);
    EXPECT_TRUE(g_pLogGenerator->m_vecPositions.empty());
    EXPECT_EQ(g_pLogGenerator->m_ptLast, (tagVERTEX{-1, -1}));
}

// Before any route every function fails but LOGGEN_Destroy; a step below 1
// is refused; a reset route reports its end.
TEST_F(LogGeneratorTest, Lifecycle)
{
    tagGPSMATCHEDINFO r{};
    LOGPOSITION p{};
    EXPECT_EQ(LOGGEN_Reset(), 0);
    EXPECT_EQ(LOGGEN_SetParameters(8, 0, 0, 0, 30, "", "", ""), 0);
    EXPECT_EQ(LOGGEN_SetShapeProvider(loggen_ShapeCallback), 0);
    EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&r), 0);
    EXPECT_EQ(LOGGEN_GetNextPosition(&p), 0);
    EXPECT_EQ(LOGGEN_WriteLog("/nowhere"), 0);
    EXPECT_EQ(LOGGEN_Destroy(), 1);
    EXPECT_EQ(LOGGEN_Destroy(), 1);

    ViaRoute route = straightRoute(3);
    route.Init();
    EXPECT_EQ(g_pLogGenerator->m_sStep, 8);
    EXPECT_EQ(g_pLogGenerator->m_fSpeed, 30.0f);
    for (int16_t step : {0, -1, -32768}) {
        EXPECT_EQ(LOGGEN_SetParameters(step, 1, 2, 3, 99, "x", "y", "z"), 0) << step;
    }
    EXPECT_EQ(g_pLogGenerator->m_sStep, 8);
    EXPECT_EQ(g_pLogGenerator->m_fSpeed, 30.0f);
    EXPECT_EQ(LOGGEN_SetParameters(1, 4, 5, 6, 12, "x", "y", "z"), 1);
    EXPECT_EQ(g_pLogGenerator->m_sParam3, 6);

    ASSERT_EQ(LOGGEN_Reset(), 1);
    EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&r), LOGGEN_ROUTE_FINISHED);
    EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&r), LOGGEN_ROUTE_FINISHED);
    EXPECT_EQ(LOGGEN_GetNextPosition(&p), LOGGEN_ROUTE_FINISHED);
    // After a reset and a new route, a fresh batch from link 1.
    route.Init();
    LOGGEN_SetShapeProvider(loggen_ShapeCallback);
    ASSERT_EQ(LOGGEN_GetNextMatchedPosition(&r), 1);
    EXPECT_EQ(r.segmentId, 1);
    EXPECT_EQ(r.y, 20);
}

}  // namespace
