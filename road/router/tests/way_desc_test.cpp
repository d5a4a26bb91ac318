// The way-description library: its lifecycle, road names from ".rvn" and
// the callbacks, signpost texts from ".spi" (damaged files among them),
// and the records of small routes: start, turn, via point and end.
#include "road/router/tests/router_test_support.h"
#include "road/router/tests/way_desc_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A road-network model of `links` links numbered 1.. in order, for the
// writer's ".rvn" and ".spi".
roadnet::Network modelOf(int32_t links)
{
    roadnet::Network model;
    model.links.resize(static_cast<size_t>(links));
    return model;
}

std::vector<int32_t> numbersOf(int32_t links)
{
    std::vector<int32_t> numbers;
    for (int32_t k = 1; k <= links; ++k) {
        numbers.push_back(k);
    }
    return numbers;
}

std::vector<int32_t> indexesOf(int32_t links)
{
    std::vector<int32_t> indexes;
    for (int32_t k = 0; k < links; ++k) {
        indexes.push_back(k);
    }
    return indexes;
}

// A library opened on a folder's "Roads" files.
struct Opened {
    Opened() { lib.Open((dir / "Roads").c_str(), &router); }
    void Reopen()
    {
        lib.~CWayDescLib();
        new (&lib) CWayDescLib();
        lib.Open((dir / "Roads").c_str(), &router);
    }
    RouterTempDir dir;
    CWayDescLib lib;
    ShapeRouter router{&lib};
};

TEST(WayDescriptions, LifecycleAnswersZeroWithoutARouteOrEdges)
{
    Opened o;
    int16_t reached = 5;
    int16_t count = 5;
    EXPECT_EQ(o.lib.GetDescCount(0, 0, &reached, &count), 0);
    EXPECT_EQ(count, 0);
    ROUTESECTION records[4];
    int16_t filled = 9;
    EXPECT_EQ(o.lib.GetDescriptions(records, &filled), 0);
    EXPECT_EQ(filled, 9);

    WayRoute route = WayRoute::Plain(3);
    route.Build(o.lib);
    testing::internal::CaptureStdout();
    ASSERT_EQ(o.lib.GetDescCount(0, 2, &reached, &count), 1);
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(o.lib.GetDescriptions(records, &filled), 1);
    const std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_EQ(dump, " *********** composite edges ************ \n[0] \t 1 \t 2  attribute - 0 \n"
                    "[1] \t 3  attribute - 0 \n *********** composite edges ************ \n");
    // A second call for the same chunk has no edges.
    filled = 9;
    EXPECT_EQ(o.lib.GetDescriptions(records, &filled), 0);
    EXPECT_EQ(filled, 9);

    // A count that is not positive (a route past 32,767 links arrives
    // negative) attaches no route; so does a reset.
    for (int16_t n : {int16_t{0}, static_cast<int16_t>(40000)}) {
        o.lib.Build(n, route.links.data(), route.lengths.data(), route.times.data(), route.kinds.data(),
                    route.successorPointers.data(), route.counts.data(), route.classes.data(),
                    route.classPointers.data());
        EXPECT_EQ(o.lib.GetDescCount(0, 0, &reached, &count), 0) << n;
        EXPECT_EQ(count, 0);
    }
    route.Build(o.lib);
    EXPECT_EQ(o.lib.Reset(), 1);
    EXPECT_EQ(o.lib.GetDescCount(0, 2, &reached, &count), 0);

    // A clear (the router's, with every route calculation) lets go of the
    // caller's arrays: released afterwards, they are never read.
    {
        auto released = std::make_unique<WayRoute>(WayRoute::Plain(3));
        released->Build(o.lib);
        o.lib.Clear();
    }
    EXPECT_EQ(o.lib.GetDescCount(0, 2, &reached, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(o.lib.GetDescriptions(records, &filled), 0);
}

TEST(WayDescriptions, RoadNamesSplitAtTheFirstBracket)
{
    struct Case {
        std::string name, roadName, roadNumber;
    };
    for (const Case& c : {Case{"A7 (E45)", "A7 ", "E45"}, Case{"Main", "Main", ""}, Case{"N (1) (2)", "N ", "1"},
                          Case{"B3 (E5", "B3 ", "E5"}, Case{"(E1)", "", "E1"}, Case{"", "", ""},
                          Case{"x)(y", "x)", "y"}}) {
        std::string name;
        std::string number;
        SplitRoadName(c.name, &name, &number);
        EXPECT_EQ(name, c.roadName) << c.name;
        EXPECT_EQ(number, c.roadNumber) << c.name;
    }
}

int32_t g_calls = 0;
int32_t failingNames(int16_t, int32_t*, RVXSTRING** texts)
{
    ++g_calls;
    (*texts)[0].Set("partial");
    return 0x10000;
}
int32_t failingName(int32_t, RVXSTRING* text)
{
    ++g_calls;
    text->Set("left");
    return 0;
}

TEST(WayDescriptions, RoadNamesFromTheFileAndFromCallbacks)
{
    Opened o;
    roadnet::Network model = modelOf(5);
    model.links[0].name = "A7 (E45)";
    model.links[2].name = "Main";
    model.links[3].name = "x";
    router_WriteFile(o.dir / "Roads.rvn", roadnet::RoadNameFile(model, indexesOf(5)));
    o.Reopen();
    const std::vector<std::string> names = {"A7 (E45)", "", "Main", "x", ""};
    for (int32_t k = 1; k <= 5; ++k) {
        std::string text = "?";
        EXPECT_EQ(o.lib.ReadRoadName(k, &text), names[k - 1].empty() ? 0 : 1) << k;
        RVXSTRING one;
        EXPECT_EQ(o.lib.GetLinkName(k, &one), 1);
        EXPECT_STREQ(one.c_str(), names[k - 1].c_str());
    }
    for (int32_t k : {0, -3, 6, 1 << 30}) {
        std::string text;
        EXPECT_EQ(o.lib.ReadRoadName(k, &text), 0) << k;
    }
    RVXSTRING texts[3];
    RVXSTRING* array = texts;
    int32_t links[3] = {3, 2, 1};
    EXPECT_EQ(o.lib.GetLinkNames(3, links, &array), 1);
    EXPECT_STREQ(texts[0].c_str(), "Main");
    EXPECT_STREQ(texts[1].GetBuffer(), "");
    EXPECT_STREQ(texts[2].c_str(), "A7 (E45)");

    // Callbacks answering 0 in their low 16 bits fail the lookup and keep
    // what they wrote.
    o.lib.SetNameCallback(failingNames);
    o.lib.SetLinkNameCallback(failingName);
    EXPECT_EQ(o.lib.GetLinkNames(1, links, &array), 0);
    EXPECT_STREQ(texts[0].c_str(), "partial");
    RVXSTRING one;
    EXPECT_EQ(o.lib.GetLinkName(1, &one), 0);
    EXPECT_STREQ(one.c_str(), "left");
    EXPECT_EQ(g_calls, 2);

    // Without ".rvn" and without callbacks every name is empty.
    std::filesystem::remove(o.dir / "Roads.rvn");
    o.Reopen();
    std::string text;
    EXPECT_EQ(o.lib.ReadRoadName(1, &text), 0);
    EXPECT_EQ(o.lib.GetLinkName(1, &one), 1);
    EXPECT_STREQ(one.c_str(), "");
}

TEST(WayDescriptions, DamagedRoadNameFilesGiveEmptyNames)
{
    roadnet::Network model = modelOf(6);
    const std::vector<std::string> names = {"Alpha", "Beta (B1)", "", "Gamma", "Delta", "Epsilon"};
    for (size_t k = 0; k < names.size(); ++k) {
        model.links[k].name = names[k];
    }
    for (roadnet::Damage damage : {roadnet::Damage::RvnTruncated, roadnet::Damage::RvnTableCut,
                                   roadnet::Damage::RvnReversed, roadnet::Damage::RvnBeyondEnd,
                                   roadnet::Damage::RvnUnterminated}) {
        Opened o;
        router_WriteFile(o.dir / "Roads.rvn", roadnet::RoadNameFile(model, indexesOf(6), damage));
        o.Reopen();
        std::vector<std::string> read;
        for (int32_t k = 1; k <= 6; ++k) {
            std::string text;
            o.lib.ReadRoadName(k, &text);
            read.push_back(text);
        }
        if (damage == roadnet::Damage::RvnUnterminated) {
            // The text ends at its range's end.
            EXPECT_EQ(read, names);
        } else if (damage == roadnet::Damage::RvnTruncated) {
            // Names inside the file survive, the others are empty.
            EXPECT_EQ(read[0], "Alpha");
            EXPECT_EQ(read[5], "");
        } else {
            EXPECT_EQ(read, std::vector<std::string>(6, "")) << static_cast<int>(damage);
        }
    }
}

// A ".spi" for links 1..8 (writer indexes 0..7): link 2 (signpost index
// 0) and link 6 (index 1) are signposted.
std::vector<uint8_t> signpostFile(const std::vector<roadnet::SignpostText>& atTwo,
                                  roadnet::Damage damage = roadnet::Damage::None)
{
    roadnet::Network model = modelOf(8);
    model.signposts.push_back({5, {{6, -1, "Six"}}});
    model.signposts.push_back({1, atTwo});
    return roadnet::SignpostFile(model, numbersOf(8), damage);
}

std::string signpostOf(Opened& o, int16_t v, int32_t leaving = 3)
{
    std::string text = "?";
    o.lib.GetSignpostText(2, leaving, v, &text);
    return text;
}

TEST(WayDescriptions, SignpostTextForTheRouteBeforeTheLeavingLink)
{
    // The route runs over links 1, 2, 3, 4 (writer indexes 0..3) and
    // leaves the signposted link 2 by link 3; texts name the link they
    // lead onto, then a link of the route they are for.
    struct Case {
        std::vector<roadnet::SignpostText> texts;
        std::string expected;
    };
    const Case cases[] = {
        {{{4, 7, "Off"}, {2, -1, "Leaving"}, {5, 3, "Route"}}, "Route"},
        {{{4, 7, "Off"}, {2, -1, "Leaving"}, {2, 6, "Later"}}, "Leaving"},
        {{{4, 6, "Off"}, {5, -1, "Other"}}, ""},
        {{{6, 0, "ToFirst"}}, "ToFirst"},
    };
    for (const Case& c : cases) {
        Opened o;
        router_WriteFile(o.dir / "Roads.spi", signpostFile(c.texts));
        o.Reopen();
        WayRoute route = WayRoute::Plain(4);
        route.Build(o.lib);
        EXPECT_EQ(signpostOf(o, 0), c.expected);
        EXPECT_EQ(signpostOf(o, 1), "");
        EXPECT_EQ(signpostOf(o, 1, 7), "Six");
        EXPECT_EQ(signpostOf(o, 2), "");
        EXPECT_EQ(signpostOf(o, -1), "");
    }
    // The table: positions from 0; an absent link leaves the index.
    Opened o;
    router_WriteFile(o.dir / "Roads.spi", signpostFile({{2, 2, "T"}}));
    o.Reopen();
    CWayDescFiles files;
    files.OpenAll((o.dir / "Roads").c_str());
    files.OpenAll((o.dir / "Roads").c_str());
    EXPECT_EQ(files.GetOpenResult(WAYDESCFILE_SPI), 1);
    EXPECT_EQ(files.GetOpenResult(WAYDESCFILE_RVN), 0);
    CSignpostReader reader;
    reader.SetFile(files.GetEntry(WAYDESCFILE_SPI));
    int16_t index = 7;
    EXPECT_EQ(reader.Find(6, &index), 1);  // read afresh while nothing is loaded
    EXPECT_EQ(index, 1);
    EXPECT_EQ(reader.Load(), 1);
    EXPECT_EQ(reader.GetEntryCount(), 2u);
    EXPECT_EQ(reader.Find(2, &index), 1);
    EXPECT_EQ(index, 0);
    index = 7;
    EXPECT_EQ(reader.Find(3, &index), 0);
    EXPECT_EQ(index, 7);

    // Without ".spi", or without a route, no text.
    Opened none;
    WayRoute route = WayRoute::Plain(4);
    route.Build(none.lib);
    std::string text = "?";
    EXPECT_EQ(none.lib.GetSignpostText(2, 3, 0, &text), 0);
    EXPECT_EQ(text, "");
    CWayDescLib unbuilt;
    unbuilt.Open((o.dir / "Roads").c_str(), &o.router);
    EXPECT_EQ(unbuilt.GetSignpostText(2, 3, 0, &text), 0);
    CSignpostReader missing;
    EXPECT_EQ(missing.Load(), 0);
    EXPECT_EQ(missing.Find(2, &index), 0);
}

TEST(WayDescriptions, DamagedSignpostFilesGiveEmptyTexts)
{
    const std::vector<roadnet::SignpostText> texts = {{2, 3, "Route"}, {2, -1, "Leaving"}};
    for (const auto& [damage, name] : roadnet::Damages()) {
        if (name.rfind("spi-", 0) != 0) {
            continue;
        }
        Opened o;
        router_WriteFile(o.dir / "Roads.spi", signpostFile(texts, damage));
        o.Reopen();
        WayRoute route = WayRoute::Plain(4);
        route.Build(o.lib);
        const std::string first = signpostOf(o, 0);
        const std::string last = signpostOf(o, 1, 7);
        EXPECT_TRUE(first.empty() || first == "Route") << name;
        EXPECT_TRUE(last.empty() || last == "Six") << name;
        if (damage == roadnet::Damage::SpiIndexShort) {
            // The last signpost's end is not in the index.
            EXPECT_EQ(first, "Route");
            EXPECT_EQ(last, "");
        } else if (damage != roadnet::Damage::SpiTableBadZlib && damage != roadnet::Damage::SpiCountHuge) {
            EXPECT_EQ(last, "") << name;
        }
        // A damaged table holds no entries.
        int16_t index = -1;
        CWayDescFiles files;
        files.OpenAll((o.dir / "Roads").c_str());
        CSignpostReader reader;
        reader.SetFile(files.GetEntry(WAYDESCFILE_SPI));
        reader.Load();
        if (damage == roadnet::Damage::SpiTableBadZlib || damage == roadnet::Damage::SpiCountHuge) {
            EXPECT_EQ(reader.GetEntryCount(), 0u) << name;
            EXPECT_EQ(reader.Find(2, &index), 0) << name;
        }
    }
}

// Link 1 runs north into (0, 0); link 2 east from there, links 3 and 4 go
// on east; link 9 leaves the first junction straight on.
struct TurnRoute {
    TurnRoute()
    {
        o.router.shapes[1] = way_Arriving();
        o.router.shapes[2] = {{0, 0}, {1000, 0}};
        o.router.shapes[3] = {{1000, 0}, {2000, 0}};
        o.router.shapes[4] = {{2000, 0}, {3000, 0}};
        o.router.shapes[9] = way_Ray(180);
        roadnet::Network model = modelOf(4);
        model.links[0].name = "First";
        model.links[1].name = "Second (S2)";
        model.links[2].name = "Third";
        model.links[3].name = "Third";
        router_WriteFile(o.dir / "Roads.rvn", roadnet::RoadNameFile(model, indexesOf(4)));
        o.Reopen();
        for (int16_t k = 0; k < 10; ++k) {
            o.lib.SetDirectionAngle(k, std::array<int16_t, 10>{10, 68, 113, 158, 158, 203, 248, 248, 293, 350}[k]);
        }
    }
    Opened o;
};

TEST(WayDescriptions, StartTurnAndEndRecords)
{
    TurnRoute t;
    WayRoute route = WayRoute::Plain(4);
    route.SetJunction(0, {2, 9});
    route.Build(t.o.lib);
    const std::vector<ROUTESECTION> r = way_Records(way_Describe(t.o.lib, 4, 50));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].firstLinkIndex, 0);
    EXPECT_EQ(r[0].lastLinkIndex, 0);
    EXPECT_EQ(r[0].direction, 0);
    EXPECT_EQ(r[0].dirClass, 2);
    EXPECT_STREQ(r[0].roadName.c_str(), "First");
    EXPECT_STREQ(r[0].signpostText.c_str(), "");
    EXPECT_EQ(r[1].lastLinkIndex, 0);
    EXPECT_EQ(r[1].direction, WAYDIR_TURN_RIGHT);
    EXPECT_EQ(r[1].dirClass, 0);
    EXPECT_EQ(r[1].length, 100);
    EXPECT_STREQ(r[1].roadName.c_str(), "Second ");
    EXPECT_STREQ(r[1].roadNumber.c_str(), "S2");
    EXPECT_EQ(r[2].firstLinkIndex, 1);
    EXPECT_EQ(r[2].lastLinkIndex, 3);
    EXPECT_EQ(r[2].direction, WAYDIR_END);
    EXPECT_EQ(r[2].dirClass, 2);
    EXPECT_EQ(r[2].length, 300);
    EXPECT_EQ(r[2].time, 30);
    EXPECT_STREQ(r[2].roadName.c_str(), "Third");

    // Without a second way out the bend needs no instruction: start, end.
    // (A new route starts from a cleared library, as the router clears it
    // with every route calculation: the merge flag carries over otherwise.)
    route.SetJunction(0, {2});
    t.o.lib.Clear();
    route.Build(t.o.lib);
    const std::vector<ROUTESECTION> bend = way_Records(way_Describe(t.o.lib, 4, 50));
    ASSERT_EQ(bend.size(), 2u);
    EXPECT_EQ(bend[1].firstLinkIndex, 0);
    EXPECT_EQ(bend[1].lastLinkIndex, 3);
    EXPECT_EQ(bend[1].direction, WAYDIR_END);
    EXPECT_EQ(bend[1].length, 400);
}

TEST(WayDescriptions, ViaPointRecordTakesTheStraightRecordBeforeIt)
{
    TurnRoute t;
    t.o.router.shapes[1] = {{-1000, 0}, {0, 0}};
    WayRoute route = WayRoute::Plain(5);
    route.links = {1, 2, 3, 3, 4};
    route.Build(t.o.lib);
    const std::vector<WayChunk> chunks = way_Describe(t.o.lib, 5, 50);
    ASSERT_EQ(chunks.size(), 2u);
    ASSERT_EQ(chunks[0].records.size(), 2u);
    const ROUTESECTION& via = chunks[0].records[1];
    EXPECT_EQ(via.manoeuvre, WAYMAN_VIA_POINT);
    EXPECT_EQ(via.direction, 1);
    EXPECT_EQ(via.dirClass, 2);
    EXPECT_EQ(via.lastLinkIndex, 2);
    EXPECT_EQ(via.length, 300);
    EXPECT_STREQ(via.roadName.c_str(), "Third");
    EXPECT_EQ(t.o.lib.GetViaCounter(), 1);
    ASSERT_EQ(chunks[1].records.size(), 1u);
    EXPECT_EQ(chunks[1].records[0].firstLinkIndex, 3);
    EXPECT_EQ(chunks[1].records[0].lastLinkIndex, 4);
    EXPECT_EQ(chunks[1].records[0].direction, WAYDIR_END);
}

TEST(WayDescriptions, ConnectorEdgeAtTheRoutesEndHasNoDirection)
{
    // A kind-6 edge whose link count reaches past the route: no shape
    // beyond the route, so no direction and no read past its arrays.
    TurnRoute t;
    WayRoute route = WayRoute::Plain(4);
    route.Build(t.o.lib);
    int16_t reached = 0;
    int16_t count = 0;
    testing::internal::CaptureStdout();
    ASSERT_EQ(t.o.lib.GetDescCount(0, 3, &reached, &count), 1);
    std::vector<COMPOSITEEDGE>& e = t.o.lib.GetEdges();
    ASSERT_GE(e.size(), 2u);
    e[1].kind = 6;
    testing::internal::GetCapturedStdout();
    for (uint8_t links : {uint8_t{3}, uint8_t{200}}) {
        e[1].linkCount = links;
        uint8_t cls = 42;
        EXPECT_EQ(t.o.lib.GetDirection(0, &cls), WAYDIR_NONE) << int(links);
        EXPECT_EQ(cls, 42);
    }
}

}  // namespace
