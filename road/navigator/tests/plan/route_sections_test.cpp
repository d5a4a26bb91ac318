// The route's way descriptions and instruction texts over a computed route
// of 120 links, the router's records given by a script: the paged list in
// windows of 50 links (widened past a window without records, index 0
// again after chunks), failures of the router and of the generator, the
// static list asked once, and the section accessors.
#include "road/navigator/tests/plan/route_plan_fixture.h"

#include <gtest/gtest.h>

namespace {

using Window = std::pair<int16_t, int16_t>;

// A straight road of 130 links of 100 m; the route from the middle of the
// first to the middle of the 120th covers 120 links.
class Sections : public testing::Test {
protected:
    Sections() : fixture(routerlib_Grid(131, 1, 100))
    {
        fixture.Compute({nav_Point(FLAG_START, 50, 0), nav_Point(FLAG_DESTINATION, 11950, 0)});
    }
    void SetUp() override
    {
        ASSERT_EQ(fixture.plan->route.linkCount, 120);
        plan = fixture.plan.get();
    }
    void Script(const std::vector<ROUTESECTION>& records) { nav_Calls().script = records; }
    // The texts of the records, as ParseInstructionText makes them of the
    // test generator's templates.
    static std::vector<MYSTRING> TextsOf(const std::vector<Window>& ranges)
    {
        std::vector<MYSTRING> texts;
        for (const auto& [first, last] : ranges) {
            texts.push_back(std::to_string(first) + "-" + std::to_string(last) + " ");
        }
        return texts;
    }
    int32_t Chunk(std::vector<MYSTRING>& texts, int32_t first, int32_t* next)
    {
        testing::internal::CaptureStdout();
        const int32_t r = plan->GetInstructionChunk(texts, first, next);
        testing::internal::GetCapturedStdout();
        return r;
    }

    PlanOnNetwork fixture;
    CRoutePlan* plan = nullptr;
};

TEST_F(Sections, PagedInWindowsOfFifty)
{
    Script({nav_Section(0, 0), nav_Section(1, 9), nav_Section(10, 29, 0, "blank"), nav_Section(30, 49),
            nav_Section(50, 74, 3), nav_Section(75, 104), nav_Section(105, 119)});
    std::vector<MYSTRING> texts;
    int32_t next = 0;
    // The first window, links 0 to 50, ends with its last record.
    EXPECT_EQ(Chunk(texts, 0, &next), 1);
    EXPECT_EQ(next, 50);
    EXPECT_EQ(nav_Calls().windows, (std::vector<Window>{{0, 50}}));
    EXPECT_EQ(nav_Calls().builds, 1);
    EXPECT_EQ(nav_Calls().builtLinkCount, 120);
    EXPECT_EQ(texts, TextsOf({{0, 0}, {1, 9}, {30, 49}}));
    EXPECT_EQ(plan->GetSectionCount(), 4);

    // From 50: one record in 50..100, none in 75..100, the window widened
    // to the route's last link.
    texts.clear();
    EXPECT_EQ(Chunk(texts, next, &next), 1);
    EXPECT_EQ(next, 120);
    EXPECT_EQ(nav_Calls().windows, (std::vector<Window>{{0, 50}, {50, 100}, {75, 100}, {75, 119}}));
    EXPECT_EQ(texts, TextsOf({{50, 74}, {75, 104}, {105, 119}}));
    EXPECT_EQ(plan->GetSectionCount(), 7);
    EXPECT_EQ(nav_Calls().builds, 1);

    // The end: nothing more.
    texts.clear();
    EXPECT_EQ(Chunk(texts, next, &next), 0);
    EXPECT_EQ(next, -1);
    EXPECT_TRUE(texts.empty());

    // From 0 again: every section's text, without asking the router; the
    // next index is the last record's last link index.
    const size_t asked = nav_Calls().windows.size();
    EXPECT_EQ(Chunk(texts, 0, &next), 1);
    EXPECT_EQ(next, 119);
    EXPECT_EQ(nav_Calls().windows.size(), asked);
    EXPECT_EQ(texts, TextsOf({{0, 0}, {1, 9}, {30, 49}, {50, 74}, {75, 104}, {105, 119}}));

    // The section accessors.
    const int32_t* ids = plan->route.linkIds;
    std::vector<int32_t> links;
    int32_t last = -5;
    plan->GetSectionLinks(4, links, &last);
    EXPECT_EQ(links, (std::vector<int32_t>{ids[50], ids[51], ids[52]}));
    EXPECT_EQ(last, ids[53]);
    links.clear();
    plan->GetSectionLinks(40, links, &last);
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(last, ids[105]);
    int32_t a = -5;
    int32_t b = -5;
    plan->GetSectionEndLinks(40, &a, &b);
    plan->GetSectionEndLinks(-1, &a, &b);
    EXPECT_EQ(a, -5);
    plan->GetSectionEndLinks(2, &a, &b);
    EXPECT_EQ(a, ids[10]);
    EXPECT_EQ(b, ids[29]);
}

TEST_F(Sections, AWindowWithoutRecordsToTheEnd)
{
    Script({nav_Section(0, 0), nav_Section(1, 9)});
    std::vector<MYSTRING> texts;
    int32_t next = 0;
    EXPECT_EQ(Chunk(texts, 0, &next), 1);
    EXPECT_EQ(nav_Calls().windows, (std::vector<Window>{{0, 50}, {10, 50}, {10, 100}, {10, 119}}));
    // The router's own next position of the last request.
    EXPECT_EQ(next, 120);
    EXPECT_EQ(texts, TextsOf({{0, 0}, {1, 9}}));
    // From 10 nothing comes in any window: 0.
    texts.clear();
    EXPECT_EQ(Chunk(texts, 10, &next), 0);
    EXPECT_EQ(next, -1);
    EXPECT_EQ(plan->GetSectionCount(), 2);
}

TEST_F(Sections, FailuresKeepWhatEarlierChunksCollected)
{
    Script({nav_Section(0, 0), nav_Section(1, 49), nav_Section(50, 60), nav_Section(61, 119)});
    std::vector<MYSTRING> texts;
    int32_t next = 0;
    ASSERT_EQ(Chunk(texts, 0, &next), 1);
    ASSERT_EQ(plan->GetSectionCount(), 2);
    // The router fails on the second request of the chunk: nothing of it
    // is kept.
    nav_Calls().failRequest = nav_Calls().requests + 2;
    texts.clear();
    EXPECT_EQ(Chunk(texts, 50, &next), 0);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(plan->GetSectionCount(), 2);
    // The generator fails: the chunk's records stay in the sections.
    nav_Calls().failRequest = 0;
    nav_Calls().generatorFails = true;
    EXPECT_EQ(Chunk(texts, 50, &next), 0);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(plan->GetSectionCount(), 4);

    // No route, or a negative index: -1.
    EXPECT_EQ(Chunk(texts, -1, &next), -1);
    EXPECT_EQ(next, -1);
    CRoutePlan empty;
    EXPECT_EQ(empty.GetInstructionChunk(texts, 0, &next), -1);
    std::vector<int32_t> links;
    int32_t last = -5;
    empty.GetSectionLinks(0, links, &last);
    EXPECT_EQ(last, -5);
}

// The static list: described once for the whole route, the records kept
// in the route's block; a generator failure gives no texts.
TEST_F(Sections, StaticListAskedOnce)
{
    Script({nav_Section(0, 0), nav_Section(1, 49, 0, "blank"), nav_Section(50, 119)});
    std::vector<MYSTRING> texts = {"old"};
    plan->GetInstructionTexts(texts);
    EXPECT_EQ(texts, TextsOf({{0, 0}, {50, 119}}));
    EXPECT_EQ(nav_Calls().windows, (std::vector<Window>{{0, 119}}));
    EXPECT_EQ(nav_Calls().builds, 1);
    EXPECT_EQ(plan->route.wayDescCount, 3);
    EXPECT_EQ(plan->wayDescBuilt, 1);
    plan->GetInstructionTexts(texts);
    EXPECT_EQ(texts, TextsOf({{0, 0}, {50, 119}}));
    EXPECT_EQ(nav_Calls().windows.size(), 1u);
    EXPECT_EQ(nav_Calls().builds, 1);

    nav_Calls().generatorFails = true;
    plan->GetInstructionTexts(texts);
    EXPECT_TRUE(texts.empty());

    // A router failure while describing leaves no records.
    nav_Calls().generatorFails = false;
    plan->ClearWayDescriptions();
    nav_Calls().failRequest = nav_Calls().requests + 1;
    plan->GetInstructionTexts(texts);
    EXPECT_EQ(plan->route.wayDescCount, 0);
    EXPECT_EQ(plan->route.wayDescs, nullptr);
    EXPECT_TRUE(texts.empty());
    // Texts of given records are appended.
    std::vector<MYSTRING> appended = {"kept"};
    EXPECT_EQ(plan->MakeInstructionTexts({nav_Section(3, 4)}, appended), 1);
    EXPECT_EQ(appended, (std::vector<MYSTRING>{"kept", "3-4 "}));
}

// A route computed again describes itself afresh: nothing of the earlier
// route's sections is handed out.
TEST_F(Sections, AComputedRouteIsDescribedAfresh)
{
    Script({nav_Section(0, 0), nav_Section(1, 49), nav_Section(50, 119)});
    std::vector<MYSTRING> texts;
    int32_t next = 0;
    ASSERT_EQ(Chunk(texts, 0, &next), 1);
    ASSERT_EQ(plan->GetSectionCount(), 2);
    testing::internal::CaptureStdout();
    plan->UpdateRoutePoint(1, nav_Point(FLAG_DESTINATION, 5950, 0));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(plan->route.linkCount, 60);
    EXPECT_EQ(plan->GetSectionCount(), 0);
    EXPECT_EQ(plan->wayDescBuilt, 0);
    Script({nav_Section(0, 0), nav_Section(1, 59)});
    texts.clear();
    EXPECT_EQ(Chunk(texts, 0, &next), 1);
    EXPECT_EQ(nav_Calls().builds, 2);
    EXPECT_EQ(nav_Calls().builtLinkCount, 60);
    EXPECT_EQ(texts, TextsOf({{0, 0}, {1, 59}}));
}

}  // namespace
