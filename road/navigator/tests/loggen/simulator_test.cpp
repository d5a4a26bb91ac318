// The route simulator over the log generator, paced by a test sleeper.
#include "road/navigator/tests/loggen/loggen_test_support.h"

#include "road/mapreader/MapDataReader.h"
#include "road/navigator/CRoutePlan.h"
#include "road/navigator/CSimulator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

std::vector<useconds_t> g_pauses;

int recordPause(useconds_t microseconds)
{
    g_pauses.push_back(microseconds);
    return 0;
}

// A route of three links along y, shapes from the test callback.
class Simulator : public LogGeneratorTest {
protected:
    void SetUp() override
    {
        LogGeneratorTest::SetUp();
        g_pauses.clear();
        loggen_Shapes() = {{1, {{0, 0}, {0, 40}}}, {2, {{0, 40}, {0, 80}}}, {3, {{0, 80}, {0, 120}}}};
        sim.SetSleeper(recordPause);
    }
    int32_t Prepare()
    {
        starts = {{{0, 20}, {0, 40}}};
        ends = {{{0, 80}, {0, 90}}};
        startPointers = {starts[0].data()};
        endPointers = {ends[0].data()};
        const int32_t result = sim.PrepareRoute(ids, lengths, 3, startPointers.data(), startCounts,
                                                endPointers.data(), endCounts, path.c_str());
        sim.SetShapeProvider(loggen_ShapeCallback);
        return result;
    }
    // A fresh step as the navigator prepares it.
    int16_t Next(tagGPSMATCHEDINFO* matched, GPSSIGNAL* signal)
    {
        *matched = {};
        matched->x = -1;
        matched->y = -1;
        std::memset(signal, 0, sizeof *signal);
        return sim.NextPoint(matched, signal);
    }

    CSimulator sim;
    int32_t ids[3] = {1, 2, 3};
    int32_t lengths[3] = {40, 40, 40};
    std::vector<Shape> starts, ends;
    std::vector<const tagVERTEX*> startPointers, endPointers;
    int16_t startCounts[1] = {2};
    int16_t endCounts[1] = {2};
    std::string path = "/mnt/SD/networkdata/Roads.net";
};

TEST_F(Simulator, DrivesTheRoute)
{
    tagGPSMATCHEDINFO m{};
    GPSSIGNAL s{};
    // Not started: nothing, no pause, records untouched.
    m.x = 77;
    s.easting = 5.0f;
    EXPECT_EQ(sim.NextPoint(&m, &s), SIMULATOR_NO_POINT);
    EXPECT_EQ(m.x, 77);
    EXPECT_EQ(s.easting, 5.0f);
    EXPECT_TRUE(g_pauses.empty());

    ASSERT_EQ(Prepare(), 1);
    EXPECT_FALSE(sim.IsActive());
    // The generator's parameters: step 8, the default speed, the texts.
    ASSERT_NE(g_pLogGenerator, nullptr);
    EXPECT_EQ(g_pLogGenerator->m_sStep, 8);
    EXPECT_EQ(g_pLogGenerator->m_fSpeed, 30.0f);
    EXPECT_EQ(g_pLogGenerator->m_sParam1 | g_pLogGenerator->m_sParam2 | g_pLogGenerator->m_sParam3, 0);
    EXPECT_STREQ(g_pLogGenerator->m_pszSentence, "$GPRMC");
    EXPECT_STREQ(g_pLogGenerator->m_pszTrailer, "*07");
    EXPECT_EQ(g_pLogGenerator->m_pszNetworkPath, path.c_str());
    EXPECT_EQ(Next(&m, &s), SIMULATOR_NO_POINT);

    sim.Start();
    EXPECT_TRUE(sim.IsActive());
    // Start shape 3 records, link 2 five, the end shape two.
    std::vector<int16_t> answers;
    std::vector<float> northings;
    for (int i = 0; i < 11; ++i) {
        answers.push_back(Next(&m, &s));
        northings.push_back(s.northing);
        if (answers.back() == SIMULATOR_POINT) {
            EXPECT_EQ(s.easting, static_cast<float>(m.x));
            EXPECT_EQ(s.northing, static_cast<float>(m.y));
            EXPECT_EQ(s.speed, 30.0f);
            EXPECT_EQ(std::bit_cast<int32_t>(s.speed), m.speed);
            EXPECT_EQ(s.course, 359.0f);
        }
    }
    EXPECT_EQ(answers, (std::vector<int16_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(northings, (std::vector<float>{20, 28, 36, 40, 48, 56, 64, 72, 80, 88, -1}));
    // The end leaves the record as the navigator prepared it, and the
    // signal is filled from it all the same.
    EXPECT_EQ(m.segmentId, 0);
    EXPECT_EQ(s.easting, -1.0f);
    EXPECT_EQ(g_pauses, std::vector<useconds_t>(11, SIMULATOR_PAUSE));
    EXPECT_EQ(Next(&m, &s), SIMULATOR_ROUTE_END);
}

TEST_F(Simulator, ConfiguredSpeedAndANewRoute)
{
    const int16_t speed = 50;
    sim.m_pSpeed = &speed;
    ASSERT_EQ(Prepare(), 1);
    sim.Start();
    tagGPSMATCHEDINFO m{};
    GPSSIGNAL s{};
    ASSERT_EQ(Next(&m, &s), SIMULATOR_POINT);
    EXPECT_EQ(s.speed, 50.0f);
    // Guidance set up again: inactive until started, then from the start.
    ASSERT_EQ(Prepare(), 1);
    EXPECT_FALSE(sim.IsActive());
    EXPECT_EQ(Next(&m, &s), SIMULATOR_NO_POINT);
    sim.Start();
    ASSERT_EQ(Next(&m, &s), SIMULATOR_POINT);
    EXPECT_EQ(m.y, 20);
    // Without a generator the parameters cannot be set.
    LOGGEN_Destroy();
    EXPECT_EQ(sim.SetShapeProvider(loggen_ShapeCallback), 0);
}

// A position on link id 0 fills the signal but counts as none; a broken
// route gives none either.
TEST_F(Simulator, PositionsThatAreNone)
{
    ids[0] = 0;
    loggen_Shapes()[0] = loggen_Shapes()[1];
    ASSERT_EQ(Prepare(), 1);
    sim.Start();
    tagGPSMATCHEDINFO m{};
    GPSSIGNAL s{};
    EXPECT_EQ(Next(&m, &s), SIMULATOR_NO_POINT);
    EXPECT_EQ(s.northing, 20.0f);
    EXPECT_EQ(s.speed, 30.0f);

    ids[0] = 1;
    loggen_Shapes()[2] = {{5, 5}, {6, 6}};
    ASSERT_EQ(Prepare(), 1);
    sim.Start();
    EXPECT_EQ(Next(&m, &s), SIMULATOR_NO_POINT);
    EXPECT_EQ(Next(&m, &s), SIMULATOR_NO_POINT);
    EXPECT_EQ(m.x, -1);
}

// Stopping resets the generator and releases the route plan's shape use
// case, so that the shape function registers a new one.
TEST_F(Simulator, Stop)
{
    ASSERT_EQ(Prepare(), 1);
    sim.Start();
    int32_t before = 0;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&before), 1);
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&g_callbackUseCase), 1);
    const int32_t useCase = g_callbackUseCase;
    ASSERT_NE(useCase, 0);
    g_callbackRequests = 51;
    tagGPSMATCHEDINFO m{};
    GPSSIGNAL s{};
    ASSERT_EQ(Next(&m, &s), SIMULATOR_POINT);

    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_FALSE(sim.IsActive());
    EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(useCase), 0);
    EXPECT_EQ(g_callbackUseCase, 0);
    EXPECT_EQ(g_callbackRequests, 0);
    EXPECT_EQ(Next(&m, &s), SIMULATOR_NO_POINT);
    // The generator lives on, reset: its route is gone.
    ASSERT_NE(g_pLogGenerator, nullptr);
    EXPECT_EQ(LOGGEN_GetNextMatchedPosition(&m), LOGGEN_ROUTE_FINISHED);
    sim.Start();
    EXPECT_EQ(Next(&m, &s), SIMULATOR_ROUTE_END);
}

// Stopped while the callbacks hold no use case (0), as after a stop or
// before their first request, the simulator releases none: the reader's id
// 0 belongs to the display engine, which registers first, and without it
// the map is drawn empty after an arrival.
TEST_F(Simulator, StopWithoutAUseCaseLeavesTheOthers)
{
    int32_t engine = -1;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&engine), 1);
    g_callbackUseCase = 0;
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(engine), 1) << "use case " << engine;
    EXPECT_EQ(g_callbackUseCase, 0);
    MAPDATAREADER_UnRegisterUseCase(engine);
}

}  // namespace
