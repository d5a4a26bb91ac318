// The tooltip and the object list over fakes of the data utility's object
// searches, which record what they are asked.
#include "road/navigator/CObjectInfo.h"
#include "road/navigator/CToolTipInfo.h"

#include "road/datamodel/CursorSelection.h"
#include "road/datamodel/ObjectInfo.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/wm_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs CToolTipInfo and CObjectInfo against fakes that are linked in place of the search functions
// they call. Each fake takes its answer from the one global g_searches and writes back the radius,
// themes or call count it was given. A test sets the answers first, calls Fill, then compares both
// the resulting texts or objects and the recorded questions. Because the record is global, the
// fixture renews it before each test; inside a test the records add up unless cleared.
struct Searches {
    int32_t unitsPerPixel = 10;
    int32_t travelMode = 3;
    int32_t found = 1;
    FOUND_OBJECT object;
    int32_t areaResult = 1;
    int32_t areaObjects = 2;
    // What was asked.
    std::vector<int32_t> radii;
    // One entry per tooltip search, so the size shows how often it was asked and back() gives the
    // latest themes.
    std::vector<std::vector<MYSTRING>> themes;
    // Counts the lookups of city and country, which the tooltip needs only when the object has no
    // city of its own.
    int summaries = 0;
};
Searches g_searches;

} // namespace

// A plain scale, so the expected radii can be worked out by hand: at 10 units per pixel, 6 pixels
// give 60 units and 13 give 130.
int32_t ScreenToMapDistance(int16_t pixels) { return pixels * g_searches.unitsPerPixel; }

// The mode checks sit in the fake, so they hold for each tooltip search in these tests. The object
// is written only with the result 1; otherwise the caller's record stays as it was.
int32_t BuildObjectInfo(uint8_t filterMode, int32_t, int32_t, const std::vector<MYSTRING>& themes, int32_t radius,
                        FOUND_OBJECT* found, uint8_t nearestMode)
{
    EXPECT_EQ(filterMode, FILTER_DRAWN);
    EXPECT_EQ(nearestMode, SEARCH_NEAREST);
    g_searches.radii.push_back(radius);
    g_searches.themes.push_back(themes);
    if (g_searches.found == 1) {
        *found = g_searches.object;
    }
    return g_searches.found;
}

void GetCityAndCountryAt(int32_t, int32_t, MYSTRING* country, MYSTRING* city)
{
    ++g_searches.summaries;
    *country = "Italia";
    *city = "Castelnuovo";
}

// Appends like a search that does not clear first, and numbers on from the current size. A list
// that was not emptied beforehand would therefore show both in its size and in its first id. The
// objects are added even when the result is 0.
int32_t FillObjectsInfoForArea(int32_t, int32_t, int32_t radius, std::vector<OBJECTINFO>* infos)
{
    g_searches.radii.push_back(radius);
    for (int32_t i = 0; i < g_searches.areaObjects; ++i) {
        OBJECTINFO info;
        info.objectId = static_cast<int32_t>(infos->size()) + 100;
        infos->push_back(info);
    }
    return g_searches.areaResult;
}

int32_t wm_GetSetupMode() { return g_searches.travelMode; }

namespace {

class NearObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_searches = Searches();
        g_searches.object.id = 7;
        g_searches.object.name = "Rifugio Alto";
        g_searches.object.theme = "POI";
        g_searches.object.category = "Hut";
        g_searches.object.city = "";
    }
    // Reads the four texts back through CopyStringQuad, in the order theme, category, city, name.
    // An empty tooltip equals four default strings.
    static std::vector<MYSTRING> Texts(const CToolTipInfo& tip)
    {
        std::vector<MYSTRING> texts(4);
        CopyStringQuad(tip, texts[0], texts[1], texts[2], texts[3]);
        return texts;
    }
};

TEST_F(NearObjects, TheTooltipsTextsAndTheSummaryByTravelMode)
{
    struct Case {
        int32_t mode;
        const char* city;
        const char* name;
        std::vector<MYSTRING> texts;
    } cases[] = {
        {3, "", "Rifugio Alto", {"POI", "Hut", "Castelnuovo", "Rifugio Alto"}},
        {4, "", "Rifugio Alto", {"POI", "Hut", "Castelnuovo", "Rifugio Alto"}},
        {5, "", "Rifugio Alto", {"POI", "Hut", "", "Rifugio Alto"}},
        {3, "Bosco", "", {"POI", "Hut", "Bosco", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        g_searches.travelMode = c.mode;
        g_searches.object.city = c.city;
        g_searches.object.name = c.name;
        CToolTipInfo tip;
        EXPECT_EQ(tip.Fill(10, 20, {"Roads", "POI"}), 1);
        EXPECT_EQ(Texts(tip), c.texts);
    }
    // Only the first two cases ask: mode 5 leaves the city blank, and the last case brings its own
    // city, Bosco.
    EXPECT_EQ(g_searches.summaries, 2);
    EXPECT_EQ(g_searches.themes.back(), (std::vector<MYSTRING>{"Roads", "POI"}));
}

TEST_F(NearObjects, NothingFoundOrNoThemesLeavesTheTooltipEmpty)
{
    CToolTipInfo tip;
    // Fills the tooltip first, so that the empty texts below prove that the failed search cleared
    // them.
    ASSERT_EQ(tip.Fill(10, 20, {"POI"}), 1);
    g_searches.found = 0;
    EXPECT_EQ(tip.Fill(10, 20, {"POI"}), 0);
    EXPECT_EQ(Texts(tip), std::vector<MYSTRING>(4));

    g_searches.found = 1;
    ASSERT_EQ(tip.Fill(10, 20, {"POI"}), 1);
    const size_t searches = g_searches.radii.size();
    EXPECT_EQ(tip.Fill(10, 20, {}), 0);
    EXPECT_EQ(Texts(tip), std::vector<MYSTRING>(4));
    EXPECT_EQ(g_searches.radii.size(), searches);  // no search without themes
}

TEST_F(NearObjects, SearchesCoverTheirPixelsUpTo15000Units)
{
    struct Case {
        int32_t unitsPerPixel;
        int32_t tooltip;
        int32_t list;
    } cases[] = {{10, 60, 130}, {1000, 6000, 13000}, {2000, 12000, 15000}, {5000, 15000, 15000}};
    for (const Case& c : cases) {
        // Both searches record into the same vector, so it is emptied for each scale and then
        // holds the tooltip's radius first, the list's second.
        g_searches.radii.clear();
        g_searches.unitsPerPixel = c.unitsPerPixel;
        CToolTipInfo tip;
        tip.Fill(0, 0, {"POI"});
        CObjectInfo list;
        list.Fill(0, 0);
        // At 2000 units per pixel the tooltip's 6 pixels give 12000, while the list's 13 would
        // give 26000 and are held at 15000.
        EXPECT_EQ(g_searches.radii, (std::vector<int32_t>{c.tooltip, c.list})) << c.unitsPerPixel;
    }
}

TEST_F(NearObjects, ASecondListReplacesTheFirst)
{
    CObjectInfo list;
    g_searches.areaObjects = 3;
    EXPECT_EQ(list.Fill(0, 0), 1);
    ASSERT_EQ(list.GetRange().size(), 3u);
    g_searches.areaObjects = 2;
    g_searches.areaResult = 0;
    // A failed search keeps what it listed.
    EXPECT_EQ(list.Fill(0, 0), 0);
    ASSERT_EQ(list.GetRange().size(), 2u);
    // Id 100 means the vector was empty when the second search began; after the first list's three
    // objects it would have gone on at 103.
    EXPECT_EQ(list.GetRange()[0].objectId, 100);
    list.Clear();
    EXPECT_TRUE(list.GetRange().empty());
}

} // namespace
