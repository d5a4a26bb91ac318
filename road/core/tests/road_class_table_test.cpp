// The road class table: the default categories of both tables, classes
// always allowed, classes beyond the tables, the kinds, and old map data,
// over the test definitions of the map data version and the setup answers.
#include "road/core/CRoadClassTable.h"
#include "road/core/tests/core_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kAlways = 6;

// The categories as the table's description lists them, class by class.
std::vector<int> expectedRoadClasses()
{
    std::vector<int> categories(32);
    const struct {
        int first, last, category;
    } runs[] = {{0, 8, 4},   {9, 9, kAlways}, {10, 10, 3},      {11, 15, 5}, {16, 18, 3},
                {19, 21, 4}, {22, 23, 3},     {24, 27, kAlways}, {28, 30, 3}, {31, 31, 5}};
    for (const auto& run : runs) {
        std::fill(categories.begin() + run.first, categories.begin() + run.last + 1, run.category);
    }
    return categories;
}

std::vector<int> expectedPoiClasses()
{
    std::vector<int> categories(78, 2);
    std::fill(categories.begin() + 58, categories.end(), 1);
    return categories;
}

// Each category answers a value of its own above a byte: the table hands
// out the low byte, 10 + category, so the answer names the category asked.
class RoadClassTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int c = 0; c < 6; ++c) {
            core_TestSetupAnswers[c] = 0x300 + 10 + c;
        }
        core_TestSetupQueries.clear();
        core_TestMapDataVersion = 4;
    }
    void TearDown() override
    {
        std::fill(std::begin(core_TestSetupAnswers), std::end(core_TestSetupAnswers), 1);
        core_TestSetupQueries.clear();
        core_TestMapDataVersion = 4;
    }
    // The category a class maps to as its answer shows it, kAlways when
    // the class was allowed without asking.
    int CategoryOf(int kind, unsigned int index)
    {
        core_TestSetupQueries.clear();
        const int value = table_.GetValue(kind, index);
        if (core_TestSetupQueries.empty()) {
            EXPECT_EQ(value, 1) << kind << "/" << index;
            return kAlways;
        }
        EXPECT_EQ(core_TestSetupQueries.size(), 1u);
        EXPECT_EQ(value, 10 + core_TestSetupQueries.front()) << kind << "/" << index;
        return core_TestSetupQueries.front();
    }

    CRoadClassTable table_;
};

TEST_F(RoadClassTable, DefaultCategoriesOfBothTables)
{
    std::vector<int> road;
    for (unsigned int i = 0; i < 32; ++i) {
        road.push_back(CategoryOf(CRoadClassTable::kRoadClass, i));
    }
    EXPECT_EQ(road, expectedRoadClasses());
    std::vector<int> poi;
    for (unsigned int i = 0; i < 78; ++i) {
        poi.push_back(CategoryOf(CRoadClassTable::kPoiClass, i));
    }
    EXPECT_EQ(poi, expectedPoiClasses());
}

TEST_F(RoadClassTable, KindsAndClassesBeyondTheTables)
{
    const struct {
        int kind;
        unsigned int index;
        int category;
    } cases[] = {
        {1, 9, kAlways},  {1, 24, kAlways},     {1, 27, kAlways},       {1, 32, kAlways},
        {1, 31, 5},       {1, UINT_MAX, kAlways}, {2, 60, 1},           {2, 10, 2},
        {2, 57, 2},       {2, 58, 1},           {2, 77, 1},             {2, 78, kAlways},
        {2, UINT_MAX, kAlways}, {3, 0, 0},      {3, 500, 0},            {5, 0, kAlways},
        {0, 0, kAlways},  {-1, 0, kAlways},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CategoryOf(c.kind, c.index), c.category) << c.kind << "/" << c.index;
    }

    // An answer of 0 forbids the class.
    core_TestSetupAnswers[1] = 0;
    EXPECT_EQ(table_.GetValue(CRoadClassTable::kPoiClass, 60), 0);
}

TEST_F(RoadClassTable, OldMapDataAllowsEveryClass)
{
    std::fill(std::begin(core_TestSetupAnswers), std::end(core_TestSetupAnswers), 0);
    for (uint8_t version : {0, 3}) {
        core_TestMapDataVersion = version;
        for (int kind : {1, 2, 3, 5}) {
            for (unsigned int index : {0u, 10u, 60u, 100u}) {
                EXPECT_EQ(table_.GetValue(kind, index), 1) << int(version) << ": " << kind << "/" << index;
            }
        }
    }
    EXPECT_TRUE(core_TestSetupQueries.empty());
    core_TestMapDataVersion = 4;
    EXPECT_EQ(table_.GetValue(CRoadClassTable::kContours, 0), 0);
}

} // namespace
