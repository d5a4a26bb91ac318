// Composite edges: refused ranges, the single-link request, joining by
// name and kind, via points, signposted links, connector merges, the
// destination record and the chunk's end past its last index.
#include "road/router/tests/router_test_support.h"
#include "road/router/tests/way_desc_test_support.h"

#include <gtest/gtest.h>

namespace {

// The names both callbacks below answer from, by link id. It is shared by all the tests, so each
// one assigns it before its first build and no names carry over from the test before.
std::map<int32_t, std::string> g_names;

// Answers for count links at once: texts points to a pointer to an array of at least count
// strings. A link without an entry gets the empty text, so an empty g_names gives all links the
// same name.
int32_t namesFromTable(int16_t count, int32_t* links, RVXSTRING** texts)
{
    for (int16_t k = 0; k < count; ++k) {
        const auto it = g_names.find(links[k]);
        (*texts)[k].Set(it != g_names.end() ? it->second.c_str() : "");
    }
    return 1;
}

// Passes the single string on as an array of one. The local pointer is needed because the list
// form takes the address of an array pointer.
int32_t oneNameFromTable(int32_t link, RVXSTRING* text)
{
    RVXSTRING* texts = text;
    return namesFromTable(1, &link, &texts);
}

// A builder over a route, names from g_names, signposts from a ".spi" of
// the signposted link ids when given.
struct Edges {
    // The order matters: the ".spi" has to be on disk before lib.Open and before Rebuild, whose
    // first call of files() opens the builder's own set.
    explicit Edges(WayRoute r, const std::vector<int32_t>& signposted = {}) : route(std::move(r))
    {
        if (!signposted.empty()) {
            roadnet::Network model;
            model.links.resize(64);
            for (int32_t link : signposted) {
                // Link ids start at 1 and the model's links at 0, so link 3 goes in as index 2,
                // where the numbers list below holds 3 again. With 64 links in the model, a
                // signposted id may be at most 64.
                model.signposts.push_back({link - 1, {{link - 1, -1, "to " + std::to_string(link)}}});
            }
            std::vector<int32_t> numbers;
            for (int32_t k = 1; k <= 64; ++k) {
                numbers.push_back(k);
            }
            router_WriteFile(dir / "Roads.spi", roadnet::SignpostFile(model, numbers));
        }
        lib.SetNameCallback(namesFromTable);
        lib.SetLinkNameCallback(oneNameFromTable);
        lib.Open((dir / "Roads").c_str(), &router);
        Rebuild();
    }
    // Makes a fresh builder from the route as it stands now. Call it after changing route: the
    // class lists handed over are copies taken here, and Init gets raw pointers into the route's
    // vectors, which a reallocation would leave dangling.
    void Rebuild()
    {
        builder = std::make_unique<CCompositeEdge>(&router);
        classes = route.classes;
        successorClasses = route.successorClasses;
        // Init is given the successor counts but not the successor ids, so the tests can put
        // made-up ids into a junction. Only their number and classes reach the builder.
        builder->Init(&files(), static_cast<int16_t>(route.links.size()), route.links.data(), route.lengths.data(),
                      route.times.data(), route.kinds.data(), route.counts.data());
        builder->SetClassLists(&classes, &successorClasses);
    }
    // Opens the files on the first call only. A later Rebuild gets the same open set, so a ".spi"
    // written after construction would not be picked up.
    CWayDescFiles& files()
    {
        if (!opened) {
            ownFiles.OpenAll((dir / "Roads").c_str());
            opened = true;
        }
        return ownFiles;
    }
    // For ranges that must succeed; refused ones call BuildEdges directly. A failure is only
    // recorded and the list is still returned, so callers check its size before indexing into it.
    std::vector<COMPOSITEEDGE> Build(int16_t f, int16_t l, int16_t* reached)
    {
        std::vector<COMPOSITEEDGE> e;
        EXPECT_EQ(builder->BuildEdges(f, l, e, reached), 1) << f << ".." << l;
        return e;
    }

    RouterTempDir dir;
    WayRoute route;
    CWayDescLib lib;
    ShapeRouter router{&lib};
    CWayDescFiles ownFiles;
    bool opened = false;
    std::vector<uint8_t> classes;
    std::vector<std::vector<uint8_t>> successorClasses;
    // Declared last and so destroyed first, while the router, files, class lists and route arrays
    // it was given pointers to still exist.
    std::unique_ptr<CCompositeEdge> builder;
};

std::vector<std::vector<int32_t>> linksOf(const std::vector<COMPOSITEEDGE>& e)
{
    std::vector<std::vector<int32_t>> out;
    for (const COMPOSITEEDGE& x : e) {
        out.push_back(x.links);
    }
    return out;
}

using Links = std::vector<std::vector<int32_t>>;

TEST(CompositeEdges, RefusedRangesAndTheSingleLinkRequest)
{
    g_names = {{1, "Main"}};
    Edges t(WayRoute::Plain(5));
    // With five links the valid indices are 0 to 4. The pairs are a last index one too high, a
    // reversed range, a negative first, a negative last, and a valid first with a last far
    // outside.
    for (const auto& [f, l] : {std::pair{0, 5}, {3, 2}, {-1, 2}, {0, -1}, {4, 9}}) {
        std::vector<COMPOSITEEDGE> e;
        // Starts at a value other than 0, so that the check below shows a refused call resets it.
        int16_t r = 7;
        EXPECT_EQ(t.builder->BuildEdges(static_cast<int16_t>(f), static_cast<int16_t>(l), e, &r), 0) << f << " " << l;
        EXPECT_TRUE(e.empty());
        EXPECT_EQ(r, 0);
    }
    int16_t r = 0;
    const std::vector<COMPOSITEEDGE> e = t.Build(0, 0, &r);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].links, std::vector<int32_t>{1});
    EXPECT_EQ(e[0].name, "Main");
    EXPECT_EQ(e[0].kind, 0);
    EXPECT_EQ(e[0].lastIndex, 0);
    EXPECT_EQ(e[0].signpostIndex, -1);
    EXPECT_EQ(r, 1);

    // A builder without a route answers -7 and builds nothing.
    CCompositeEdge empty(&t.router);
    // The arrays are valid here; the link count of 0 alone brings the -7.
    EXPECT_EQ(empty.Init(&t.files(), 0, t.route.links.data(), t.route.lengths.data(), t.route.times.data(),
                         t.route.kinds.data(), t.route.counts.data()),
              -7);
    std::vector<COMPOSITEEDGE> none;
    EXPECT_EQ(empty.BuildEdges(0, 0, none, &r), 0);
}

TEST(CompositeEdges, LinksJoinByNameAndShortLinksTakeTheCurrentName)
{
    g_names = {{1, "A"}, {2, "A"}, {3, "X"}, {4, "B"}, {5, "B"}, {6, "C"}};
    WayRoute route = WayRoute::Plain(6);
    // Link 3 is only 1 long, so its own name X is passed over and it stays in the edge of A.
    route.lengths[2] = 1;
    Edges t(route);
    int16_t r = 0;
    const std::vector<COMPOSITEEDGE> e = t.Build(0, 5, &r);
    EXPECT_EQ(linksOf(e), (Links{{1, 2, 3}, {4, 5}, {6}}));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].name, "A");
    // 100 + 100 + 1: the short link counts with its length, and with its full time of 10 in the 30
    // below.
    EXPECT_EQ(e[0].length, 201);
    EXPECT_EQ(e[0].time, 30);
    EXPECT_EQ(e[0].lastIndex, 2);
    EXPECT_EQ(e[1].name, "B");
    EXPECT_EQ(e[2].name, "C");
    EXPECT_EQ(r, 6);

    // A junction that branches splits equal names.
    t.route.SetJunction(0, {2, 9});
    // The new successor classes reach the builder only through the copies made here. Link 1 now
    // has two successors and ends its edge, while 2 and 3 still join as before.
    t.Rebuild();
    EXPECT_EQ(linksOf(t.Build(0, 5, &r)), (Links{{1}, {2, 3}, {4, 5}, {6}}));
}

TEST(CompositeEdges, ViaPointEndsTheChunkAtTheRepeatedLink)
{
    g_names = {};
    WayRoute route = WayRoute::Plain(6);
    // Link 3 stands at indices 2 and 3; the repetition marks the via point. The first one closes
    // the chunk as an edge of kind 4, and reached is 3, the index of the second, where the next
    // chunk starts.
    route.links = {1, 2, 3, 3, 4, 5};
    Edges t(route);
    int16_t r = 0;
    const std::vector<COMPOSITEEDGE> e = t.Build(0, 5, &r);
    EXPECT_EQ(linksOf(e), (Links{{1, 2}, {3}}));
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].kind, 4);
    EXPECT_EQ(e[1].lastIndex, 2);
    EXPECT_EQ(r, 3);
    // The next chunk starts with the repeated link and reaches the end.
    const std::vector<COMPOSITEEDGE> rest = t.Build(3, 5, &r);
    EXPECT_EQ(linksOf(rest), (Links{{3, 4}, {5}}));
    EXPECT_EQ(r, 6);
}

TEST(CompositeEdges, SignpostedLinksBreakAndLendTheirIndex)
{
    g_names = {};
    WayRoute route = WayRoute::Plain(6);
    route.kinds = {0, 0, 17, 0, 0, 17};
    // Link 40 is not on the route; it shows that the entry count covers the whole table. Link 3 is
    // entry 0, the index expected for its own edge and for the edge after it.
    Edges t(route, {3, 6, 40});
    int16_t r = 0;
    const std::vector<COMPOSITEEDGE> e = t.Build(0, 5, &r);
    EXPECT_EQ(linksOf(e), (Links{{1, 2}, {3}, {4, 5}, {6}}));
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[1].kind, 20);
    EXPECT_EQ(e[0].signpostIndex, -1);
    EXPECT_EQ(e[1].signpostIndex, 0);
    EXPECT_EQ(e[2].signpostIndex, 0);
    // The destination has none, though its link is in the table.
    EXPECT_EQ(e[3].signpostIndex, -1);
    EXPECT_EQ(t.builder->GetSignpostReader().GetEntryCount(), 3u);

    // Without ".spi" no link gets kind 20.
    std::filesystem::remove(t.dir / "Roads.spi");
    // Built without signposted ids, so the constructor writes no ".spi". The links of kind 17 are
    // then treated as plain.
    Edges plain(route);
    for (const COMPOSITEEDGE& x : plain.Build(0, 5, &r)) {
        EXPECT_NE(x.kind, 20);
        EXPECT_EQ(x.signpostIndex, -1);
    }
}

TEST(CompositeEdges, ConnectorLinksMergeTheFollowingRecord)
{
    g_names = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}};
    struct Case {
        std::vector<uint8_t> kinds;
        Links links;
        std::vector<uint8_t> edgeKinds;
    };
    const Case cases[] = {
        // A ramp (kind 8) takes the next record in: kind 6, its name.
        {{0, 8, 0, 0, 0}, {{1}, {2, 3}, {4}, {5}}, {0, 6, 0, 0}},
        // Never into the second record, nor the last one.
        {{8, 0, 0, 0, 0}, {{1}, {2}, {3}, {4}, {5}}, {0, 0, 0, 0, 0}},
        {{0, 0, 0, 11, 0}, {{1}, {2}, {3}, {4}, {5}}, {0, 0, 0, 13, 0}},
        // The second-to-last link of kind 8 is plain.
        {{0, 0, 0, 8, 0}, {{1}, {2}, {3}, {4}, {5}}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WayRoute route = WayRoute::Plain(5);
        route.kinds = c.kinds;
        Edges t(route);
        int16_t r = 0;
        const std::vector<COMPOSITEEDGE> e = t.Build(0, 4, &r);
        EXPECT_EQ(linksOf(e), c.links);
        std::vector<uint8_t> kinds;
        for (const COMPOSITEEDGE& x : e) {
            kinds.push_back(x.kind);
        }
        EXPECT_EQ(kinds, c.edgeKinds);
        if (c.edgeKinds[1] == 6) {
            // The merge adds link 3 to the list and its length to the sum (100 + 100), but
            // linkCount stays 1. Here linkCount is therefore not the size of links.
            EXPECT_EQ(e[1].linkCount, 1);
            EXPECT_EQ(e[1].name, "C");
            EXPECT_EQ(e[1].length, 200);
        }
    }
    // At a via point the second record merges too and keeps its name.
    WayRoute route = WayRoute::Plain(5);
    route.links = {1, 2, 3, 3, 4};
    // Kind 8 on the first link merged nothing in the second case above. Here the via point at link
    // 3 follows, so links 1 and 2 do merge, and the edge keeps the name A instead of taking B.
    route.kinds = {8, 0, 0, 0, 0};
    Edges t(route);
    int16_t r = 0;
    const std::vector<COMPOSITEEDGE> e = t.Build(0, 4, &r);
    EXPECT_EQ(linksOf(e), (Links{{1, 2}, {3}}));
    EXPECT_EQ(e[0].kind, 6);
    EXPECT_EQ(e[0].name, "A");
    EXPECT_EQ(e[0].linkCount, 1);
    EXPECT_EQ(r, 3);
}

TEST(CompositeEdges, EdgeKindsOfLinkKinds)
{
    g_names = {};
    struct Case {
        uint8_t linkKind;
        uint8_t successors;  // at route link 1
        uint8_t kind;
    };
    // Link kinds 2, 6, 9 and 13 keep a kind of their own with two successors and become 0 with
    // one; kind 2 is also 0 with 13 successors. The others with one successor, kind 17 apart, map
    // without a branching.
    const Case cases[] = {{0, 2, 0},   {2, 2, 2},   {2, 1, 0},   {2, 13, 0},  {3, 1, 3},   {4, 1, 5},
                          {5, 1, 10},  {6, 2, 7},   {6, 1, 0},   {7, 1, 8},   {8, 1, 6},   {9, 2, 11},
                          {9, 1, 0},   {10, 1, 12}, {11, 1, 13}, {12, 1, 14}, {13, 2, 15}, {13, 1, 0},
                          {14, 1, 16}, {16, 1, 17}, {17, 1, 0},  {15, 1, 18}, {1, 2, 0}};
    for (const Case& c : cases) {
        WayRoute route = WayRoute::Plain(4);
        std::vector<int32_t> junction;
        for (int32_t k = 0; k < c.successors; ++k) {
            junction.push_back(10 + k);
        }
        // The successors get class 5 while the link has class 3, so kind 1 gives 0 here even with
        // two successors. With class 1 throughout, as below, it gives 1.
        route.SetJunction(1, junction, 5);
        Edges t(route);
        EXPECT_EQ(t.builder->MapLinkKind(2, c.linkKind, 1), c.kind) << int(c.linkKind) << " " << int(c.successors);
    }
    // Kind 1 at a major road's branching; kind 15 branching, or at the end.
    WayRoute route = WayRoute::Plain(4);
    route.classes = {1, 1, 1, 1};
    route.SetJunction(1, {10, 11}, 1);
    Edges t(route);
    EXPECT_EQ(t.builder->MapLinkKind(2, 1, 1), 1);
    EXPECT_EQ(t.builder->MapLinkKind(2, 15, 1), 21);
    EXPECT_EQ(t.builder->MapLinkKind(4, 15, 3), 18);
    // Kind 15 joins what follows it as 18.
    EXPECT_EQ(t.builder->JoinByKind(18, 21, 1, 0), 1);
    // Equal kinds alone do not decide: 19 with 19 is refused, 5 with 5 joins. For 7 and 17 the
    // third argument tips the result, 2 joining and 1 not.
    EXPECT_EQ(t.builder->JoinByKind(19, 19, 1, 1), 0);
    EXPECT_EQ(t.builder->JoinByKind(7, 17, 2, 0), 1);
    EXPECT_EQ(t.builder->JoinByKind(7, 17, 1, 0), 0);
    EXPECT_EQ(t.builder->JoinByKind(0, 3, 1, 1), 1);
    EXPECT_EQ(t.builder->JoinByKind(5, 5, 1, 0), 1);
}

TEST(CompositeEdges, DestinationRecordKeepsKindsFiveAndEighteen)
{
    g_names = {};
    // Link kind 3 gives edge kind 3 elsewhere on the route, but 0 on the destination; kinds 4 and
    // 15 keep their 5 and 18 there.
    for (const auto& [linkKind, kind] : {std::pair{4, 5}, {15, 18}, {3, 0}, {0, 0}}) {
        WayRoute route = WayRoute::Plain(3);
        route.kinds[2] = static_cast<uint8_t>(linkKind);
        Edges t(route);
        int16_t r = 0;
        const std::vector<COMPOSITEEDGE> e = t.Build(0, 2, &r);
        ASSERT_FALSE(e.empty());
        // The destination link stays a record of its own, even though all names are empty and
        // would otherwise join.
        EXPECT_EQ(e.back().links, std::vector<int32_t>{3});
        EXPECT_EQ(e.back().kind, kind) << linkKind;
        EXPECT_EQ(r, 3);
    }
}

TEST(CompositeEdges, StraightContinuationAngles)
{
    g_names = {};
    Edges t(WayRoute::Plain(3));
    t.router.shapes[1] = way_Arriving();
    std::vector<COMPOSITEEDGE> work(2);
    work[0].links = {1};
    work[1].links = {2};
    // Straight ahead is 180, as angles count from the way back along the arriving link. The pairs
    // 158/159 and 190/191 pin both ends of the accepted range, 159 to 190.
    for (const auto& [angle, straight] : {std::pair{158, 0}, {159, 1}, {180, 1}, {190, 1}, {191, 0}, {90, 0}}) {
        t.router.shapes[2] = way_Ray(angle);
        EXPECT_EQ(t.builder->IsStraightContinuation(work), straight) << angle;
    }
    // Links of at most 1 m, apart or missing: no continuation.
    t.router.shapes[2] = {{0, 0}, {0, 1}};
    EXPECT_EQ(t.builder->IsStraightContinuation(work), 0);
    t.router.shapes[2] = {{50, 50}, {50, 1050}};
    EXPECT_EQ(t.builder->IsStraightContinuation(work), 0);
    t.router.shapes.erase(2);
    EXPECT_EQ(t.builder->IsStraightContinuation(work), 0);
    // A single edge has no predecessor to continue, so the answer is 0.
    EXPECT_EQ(t.builder->IsStraightContinuation({work[0]}), 0);
}

TEST(CompositeEdges, PastTheLastIndexTheChunkRunsToATurn)
{
    g_names = {};
    // Ten different names keep links from joining, so each edge below is one link and the edge
    // count shows how far the chunk ran.
    for (int32_t k = 1; k <= 10; ++k) {
        g_names[k] = "R" + std::to_string(k);
    }
    WayRoute route = WayRoute::Plain(10);
    Edges t(route);
    int16_t r = 0;
    // Without shapes nothing is straight: the chunk ends after the first
    // new plain edge past link index 3.
    EXPECT_EQ(linksOf(t.Build(0, 3, &r)), (Links{{1}, {2}, {3}, {4}}));
    EXPECT_EQ(r, 3);
    // Straight east to link 6, then north.
    for (int32_t k = 1; k <= 6; ++k) {
        t.router.shapes[k] = {{(k - 1) * 100, 0}, {k * 100, 0}};
    }
    // Link 6 ends at (600, 0) and link 7 leaves there northward, a right-angle turn. Links 5 and 6
    // go straight on, so the chunk requested up to index 3 runs through them and closes with link
    // 7, whose index 6 is returned as reached.
    for (int32_t k = 7; k <= 10; ++k) {
        t.router.shapes[k] = {{600, (k - 7) * 100}, {600, (k - 6) * 100}};
    }
    // No Rebuild is needed here: the shapes belong to the router, and the same builder sees the
    // new ones on its next call.
    EXPECT_EQ(linksOf(t.Build(0, 3, &r)), (Links{{1}, {2}, {3}, {4}, {5}, {6}, {7}}));
    EXPECT_EQ(r, 6);
}

}  // namespace
