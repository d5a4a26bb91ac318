// The activity log in both outdoor editions: the trail classes of a chart's
// features, the matcher's search radius and wanted types, and the pause
// and waiting times.
#include "editions/tests/outdoor_edition.h"

#include "frontend/info/tests/autolog_fixture.h"

#include "mapmatch/mapmatch_neighbours.h"
#include "tools/sandbox/region.h"

#include <set>

namespace autolog_test {
namespace {

class EditionAutoLog : public AutoLogTest {
protected:
    void Search()
    {
        AutoLog_Reset();
        ASSERT_EQ(Step(0, -5, 5.0), KTX_SUCCESS);
        ASSERT_EQ(Step(0, 0, 5.0), KTX_SUCCESS);
    }
    static std::vector<std::pair<int, int>> Through() { return Densified({{0, -300}, {0, 300}}, 20); }
    static Trail Road(const std::string& category) { return Trail{"roaedg", {{"catroa", category}}, Through()}; }
};

// The hiking chart keeps its cableways on the road layer, the only one the
// hiking log reads; the ski chart keeps its lifts on the conveyor layer.
TEST_F(EditionAutoLog, TrailClassesOfTheChartsFeatures)
{
    struct Case {
        const char* name;
        Trail trail;
        int32_t expected[2];   // ski, hiking; -1: not taken
    } cases[] = {
        {"cableway of category 3", Lift(3, Through()), {AL_LIFT, AL_LIFT}},
        {"ski lift (category 4)", Lift(4, Through()), {AL_LIFT, -1}},
        {"cableway of category 5", Lift(5, Through()), {AL_LIFT, AL_LIFT}},
        {"train (category 9)", Lift(9, Through()), {AL_LIFT, AL_LIFT}},
        {"aerial cableway (category 1)", Lift(1, Through()), {-1, -1}},
        {"a road of category 3", Road("3"), {-1, AL_ROAD}},
        {"a trail without uses", Road("8"), {-1, AL_ROAD}},
        {"hiking (6) of difficulty 2", SkiRun("6", "2", Through()), {-1, AL_BLUE}},
        {"uses (1, 6), difficulties (5, 1)", SkiRun("1,6", "5,1", Through()), {AL_GREEN, AL_GREEN}},
        {"uses (3, 18), difficulties (1, 4)", SkiRun("3,18", "1,4", Through()), {-1, AL_BLACK}},
        {"uses (1, 20): no hiking kind", SkiRun("1,20", "6,6", Through()), {AL_BLUE, AL_ROAD}},
        {"hiking without difficulties", SkiRun("6", "", Through()), {-1, AL_ROAD}},
        {"uses (1, 6) with one difficulty", SkiRun("1,6", "6", Through()), {AL_BLUE, AL_ROAD}},
        {"hiking of difficulty 5", SkiRun("6", "5", Through()), {-1, -1}},
        {"uses (3)", SkiRun("3", "1", Through()), {-1, AL_ROAD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadTrails({c.trail}, true, kHiking));
        ASSERT_NO_FATAL_FAILURE(Search());
        const int32_t expected = Edition(c.expected[0], c.expected[1]);
        if (expected < 0) {
            EXPECT_EQ(gAutoLogObject.segmentCount, 0u);
        } else {
            ASSERT_EQ(gAutoLogObject.segmentCount, 1u);
            EXPECT_EQ(gAutoLogObject.segments[0].trailClass, expected);
        }
    }
}

// The sandbox card's trails near the test feeds' position are read by the
// log on the map it chooses around a fix there: every hiking class, the
// cableway and other paths.
TEST_F(EditionAutoLog, TheSandboxCardsTrailsGiveEveryClass)
{
    ASSERT_NO_FATAL_FAILURE(NoCharts());
    ASSERT_NO_FATAL_FAILURE(Open(1, sandbox_RegionChart()));
    ASSERT_EQ(cdt_loadMapDir(1), KTX_SUCCESS);
    const NvGeoPos feed = {45.5, 10.25};
    NvMeterPos at = {};
    ASSERT_EQ(nv_DegrToMeter(&feed, &at), KTX_SUCCESS);
    AutoLog_Reset();
    ASSERT_EQ(Step(at.x - kOriginX, at.y - kOriginY - 5, 3.0), KTX_SUCCESS);
    ASSERT_EQ(Step(at.x - kOriginX, at.y - kOriginY, 3.0), KTX_SUCCESS);
    MapContext* map = &gAutoLogObject.working;
    std::set<int32_t> classes;
    LayerInfo layer{};
    for (KtxStatus got = ch2_GetLayer(map, &layer, 1); got == KTX_SUCCESS; got = ch2_GetLayer(map, &layer, 0)) {
        FeatureInfo feature{};
        feature.newRecord = 1;
        while (layer.code == AL_ROAD_LAYER && ch2_GetFeature(map, &layer, &feature, 0) == KTX_SUCCESS) {
            classes.insert(al_ClassifyFeature(map, &feature));
        }
    }
    EXPECT_EQ(classes, Edition(std::set<int32_t>{-1, AL_LIFT},
                               std::set<int32_t>{AL_GREEN, AL_BLUE, AL_RED, AL_BLACK, AL_LIFT, AL_ROAD}));
}

TEST_F(EditionAutoLog, TheMatcherIsAnsweredForTheEditionsRadiusAndWantedTypes)
{
    ASSERT_NO_FATAL_FAILURE(LoadTrails({SkiRun("1,6", "6,2", Through())}, true, kHiking));
    ASSERT_NO_FATAL_FAILURE(Search());
    ASSERT_EQ(gAutoLogObject.segmentCount, 1u);
    for (uint32_t radius : {80u, 120u}) {
        SCOPED_TRACE(radius);
        int16_t count = 10;
        uint32_t ids[10] = {};
        const int16_t answered = C_SegInRectFuncPtr(0, 0, radius, &count, ids);
        EXPECT_EQ(answered, radius == Edition(120u, 80u) ? 1 : 0);
        EXPECT_EQ(count, answered ? 1 : 10);
    }
    // Lifts are wanted by the ski log only; other paths by neither.
    const struct {
        int32_t currentClass;
        int16_t wanted[2];
    } types[] = {{AL_GREEN, {1, 1}}, {AL_BLACK, {1, 1}}, {AL_LIFT, {1, 0}}, {AL_ROAD, {0, 0}}, {AL_NO_MM, {0, 0}}};
    for (const auto& t : types) {
        gAutoLogObject.currentClass = t.currentClass;
        int16_t wanted = -1;
        EXPECT_EQ(C_TypeRoadFuncPtr(-1, &wanted), 1);
        EXPECT_EQ(wanted, Edition(t.wanted[0], t.wanted[1])) << t.currentClass;
    }
}

TEST_F(EditionAutoLog, WaitingAndPauseTimes)
{
    // 45 s without a usable HDOP: the ski log waits from 30 s, the hiking
    // log from 60 s.
    db->hdop = 1.0;
    ASSERT_EQ(Step(0, 0, 1.0), KTX_SUCCESS);
    gAutoLogObject.state = AL_STATE_MATCHED;
    gAutoLogObject.noMatchCounter = 5;
    for (int second = 1; second <= 45; ++second) {
        ASSERT_EQ(Step(0, 0, 1.0), KTX_SUCCESS);
    }
    EXPECT_EQ(gAutoLogObject.state, Edition(AL_STATE_WAITING, AL_STATE_MATCHED));
    EXPECT_EQ(gAutoLogObject.noMatchCounter, Edition(0, 5));
    for (int second = 46; second <= 61; ++second) {
        ASSERT_EQ(Step(0, 0, 1.0), KTX_SUCCESS);
    }
    EXPECT_EQ(gAutoLogObject.state, AL_STATE_WAITING);
    // Stopped after 120 s (ski) or 240 s (hiking), with the match counter
    // the edition starts again from.
    for (int second = 62; second <= 121; ++second) {
        ASSERT_EQ(Step(0, 0, 1.0), KTX_SUCCESS);
    }
    EXPECT_EQ(Seconds(AL_STOP) > 0, !kHiking);
    for (int second = 122; second <= 241; ++second) {
        ASSERT_EQ(Step(0, 0, 1.0), KTX_SUCCESS);
    }
    EXPECT_EQ(gAutoLogObject.state, AL_STATE_STOPPED);
    EXPECT_EQ(gAutoLogObject.matchCounter, Edition(-2, 0));

    // A gap of 350 s between two logged steps is a pause in the ski log
    // only.
    AutoLog_Reset();
    fe_SUB_InitLogData(Log());
    db->hdop = 1.5;
    ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
    Tick(349);
    ASSERT_EQ(Step(0, 0, 0.0), KTX_SUCCESS);
    EXPECT_EQ(Seconds(AL_NOFIX), Edition(350, 0));
}

} // namespace
} // namespace autolog_test
