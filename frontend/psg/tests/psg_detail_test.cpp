// The guide's service details: the objects of the selected service type
// near the site, their keys, the select key that jumps to one and the
// leave key back to the type list; selecting a service again.
#include "frontend/psg/tests/psg_fixture.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"

#include "chart/ch2_s57.h"

#include <string>
#include <vector>

namespace {

NvMeterPos Offset(NvMeterPos at, int32_t dx, int32_t dy) { return {at.x + dx, at.y + dy}; }

constexpr int32_t kRestaurants = 45, kTaxi = 46, kHotels = 54, kFuelSummary = 0;

} // namespace

class PsgDetailTest : public PsgTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(GuideWindows());
        MenuLocation = 0;
    }
    void TearDown() override
    {
        psg_CloseDetail(db, 0);
        psg_CloseInfoWindows();
        IconCount = -1;
        ServiceObjects.count = 0;
        PsgTest::TearDown();
    }

    // A resort with restaurants, a taxi, hotels and fuel, and these objects
    // in its companion; the guide opened from PLAN on it.
    void Open(const std::vector<PsgObjectPlan>& objects)
    {
        Group("Fuel", {"Diesel"});
        Group("Restaurants-Bars", {"Restaurants-Bars"});
        Group("Taxi", {"Taxi"});
        Group("Hotels", {"Hotels"});
        ASSERT_NO_FATAL_FAILURE(Write(objects));
        ASSERT_NO_FATAL_FAILURE(Spotted(1));
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        db->optEvent.dialogId = psg::kDialogBar;
        ASSERT_EQ(psg_OpenRIDUDAMenu(db, &db->optEvent), KTX_SUCCESS);
        // Left to "Info", down into its icon row.
        ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kLeft), KTX_SUCCESS);
        ASSERT_EQ(MenuLocation, 3);
        ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kDown), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, PSG_DIALOG_ICONS);
    }

    // The type list's line of `type` in the highlighted category selected.
    KtxStatus Select(int32_t type)
    {
        if (db->optEvent.dialogId == PSG_DIALOG_ICONS) {
            EXPECT_EQ(Key(psg_EventsOnServiceBmps, psg::kDown), KTX_SUCCESS);
        }
        for (int guard = 0; LastPos != type && guard < PSG_SERVICE_TYPES; ++guard) {
            EXPECT_EQ(Key(psg_EventsOnServiceTypes, psg::kDown), KTX_SUCCESS);
        }
        EXPECT_EQ(LastPos, type);
        return psg_CheckService(db);
    }
    // The icon row's category with this label.
    void Category(int32_t label)
    {
        for (int guard = 0; CatLangs[CatValue] != label && guard < PSG_CATEGORIES; ++guard) {
            ASSERT_EQ(Key(psg_EventsOnServiceBmps, psg::kRight), KTX_SUCCESS);
        }
        ASSERT_EQ(CatLangs[CatValue], label);
    }

    KtxStatus Key(KtxStatus (*handler)(FrontEndDBase*), int32_t direction)
    {
        db->optEvent.direction = direction;
        return handler(db);
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < psg_GetTotalDetailServices(); ++i) {
            names.push_back(psg_GiveServiceName(i));
        }
        return names;
    }

    // Seven restaurants in the square (one nameless, one with a name past
    // 22 characters), a taxi, a fuel station, a restaurant and a hotel
    // outside it.
    static std::vector<PsgObjectPlan> Objects()
    {
        const NvMeterPos c = Centre();
        std::vector<PsgObjectPlan> objects = {
            {201, Offset(c, 300, 400), 23, "La Chaux", {{"strnam", "Route des Crosets 12"}, {"citynm", "Champery"},
                                                       {"stanam", "Valais"}},
             {{"telnum", "+41 24 479 14 80"}, {"zipcde", "1874"}}},
            {202, Offset(c, -800, 0), 24, "Le Pas de Chavanette"},
            {203, Offset(c, 0, 900), 23, ""},
            {204, Offset(c, 1200, -300), 24, "Chez Coquoz Restaurant Panoramique"},
            {205, Offset(c, -2000, 2000), 23, "Les Portes du Soleil"},
            {206, Offset(c, 40, 40), 24, "Grand Paradis"},
            {207, Offset(c, 3000, -3000), 23, "Planachaux"},
            {208, Offset(c, 500, 500), 6, "Taxi Crosets"},
            {209, Offset(c, -100, -100), 21, "Station"},
            // A batch with objects outside the square ends the reading.
            {210, Offset(c, 60000, 0), 23, "Far Away"},
            {211, Offset(c, 0, -60000), 31, "Hotel Far"},
        };
        return objects;
    }
};

TEST_F(PsgDetailTest, ObjectsOfTheServiceListedAndMovedThrough)
{
    ASSERT_NO_FATAL_FAILURE(Open(Objects()));
    EXPECT_EQ(State(kRestaurants), PSG_TYPE_LISTABLE);
    EXPECT_EQ(State(kTaxi), PSG_TYPE_LISTABLE);
    EXPECT_EQ(State(kHotels), PSG_TYPE_OFFERED);   // its only object lies outside the square
    ASSERT_NO_FATAL_FAILURE(Category(502));
    ASSERT_EQ(Select(kRestaurants), KTX_SUCCESS);

    // The guide's windows give way to the details on the first object.
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_DETAIL);
    for (const WD* window : {&PSG3PortInfoWD, &PSG3MenuWD, &PsgMCatBmpsWD, &PsgMCatInfoWD, &PsgSrvTypeScrllWD}) {
        EXPECT_FALSE(Shown(*window));
    }
    EXPECT_TRUE(Shown(PsgDetalWD));
    EXPECT_TRUE(Shown(PsgDetalScrllWD));
    // The object outside the square and those of other codes are not listed;
    // a nameless one has the chart engine's text; names are cut to 22.
    const std::string nameless = ch2_GetResourceTextSystem(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"La Chaux", "Le Pas de Chavanette", nameless,
                                                 "Chez Coquoz Restaurant", "Les Portes du Soleil", "Grand Paradis",
                                                 "Planachaux"}));
    EXPECT_EQ(BufferPos, 0);
    EXPECT_EQ(HighlightPos, 1);
    ASSERT_NO_FATAL_FAILURE(Picture("detail_window"));

    struct Step {
        int32_t direction, repeat;
        int32_t object, row, page;
    };
    const Step steps[] = {
        {psg::kDown, 5, 5, 6, 0},
        {psg::kDown, 1, 6, 1, 1},       // past row 6: the next page
        {psg::kDown, 1, 0, 1, 0},       // past the last object: the first
        {psg::kUp, 1, 6, 1, 1},         // from the first: the last
        {psg::kUp, 1, 5, 6, 0},         // from a page's first row: the page before
        {psg::kPageDown, 1, 6, 1, 1},
        {psg::kPageDown, 1, 0, 1, 0},   // wraps
        {psg::kPageUp, 1, 6, 1, 1},     // wraps back
        {psg::kLeft, 1, 6, 1, 1},       // ignored
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        for (int32_t r = 0; r < steps[i].repeat; ++r) {
            ASSERT_EQ(Key(psg_EventsOnDetail, steps[i].direction), KTX_SUCCESS);
        }
        EXPECT_EQ(BufferPos, steps[i].object);
        EXPECT_EQ(HighlightPos, steps[i].row);
        EXPECT_EQ(DetailPage, steps[i].page);
    }

    // Leave: back to the type list with the guide's windows.
    ASSERT_EQ(psg_CloseDetail(db, 1), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_TYPES);
    EXPECT_FALSE(Shown(PsgDetalWD));
    EXPECT_FALSE(Shown(PsgDetalScrllWD));
    for (const WD* window : {&PSG3PortInfoWD, &PSG3MenuWD, &PsgMCatBmpsWD, &PsgMCatInfoWD}) {
        EXPECT_TRUE(Shown(*window));
    }
    EXPECT_EQ(LastPos, kRestaurants);

    // One object: the keys do nothing.
    ASSERT_EQ(Select(kTaxi), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Taxi Crosets"}));
    for (int32_t direction : {psg::kDown, psg::kUp, psg::kPageDown, psg::kPageUp}) {
        ASSERT_EQ(Key(psg_EventsOnDetail, direction), KTX_SUCCESS);
        EXPECT_EQ(BufferPos, 0);
        EXPECT_EQ(DetailPage, 0);
    }
}

TEST_F(PsgDetailTest, SelectedServiceSearchedOnceUnlessASummary)
{
    ASSERT_NO_FATAL_FAILURE(Open(Objects()));
    ASSERT_NO_FATAL_FAILURE(Category(502));
    ASSERT_EQ(Select(kRestaurants), KTX_SUCCESS);
    ASSERT_EQ(psg_GetTotalDetailServices(), 7);
    ASSERT_EQ(psg_CloseDetail(db, 1), KTX_SUCCESS);
    // A site that can no longer be placed would find nothing: the same
    // service opens its list again without a search.
    const PortCode site = PortInfo.code;
    PortInfo.code = 999;
    ASSERT_EQ(psg_CheckService(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_DETAIL);
    EXPECT_EQ(psg_GetTotalDetailServices(), 7);
    ASSERT_EQ(psg_CloseDetail(db, 1), KTX_SUCCESS);
    // Another service is searched: nothing found, the type list stays.
    ASSERT_EQ(Select(kTaxi), KTX_SUCCESS);
    EXPECT_EQ(psg_GetTotalDetailServices(), 0);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_TYPES);
    EXPECT_TRUE(Shown(PsgMCatInfoWD));
    EXPECT_FALSE(Shown(PsgDetalWD));
    PortInfo.code = site;

    // The fuel summary is searched each time.
    ASSERT_EQ(Key(psg_EventsOnServiceTypes, psg::kUp), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_EventsOnServiceTypes, psg::kUp), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, PSG_DIALOG_ICONS);
    ASSERT_NO_FATAL_FAILURE(Category(510));
    ASSERT_EQ(Select(kFuelSummary), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Station"}));
    ASSERT_EQ(psg_CloseDetail(db, 1), KTX_SUCCESS);
    PortInfo.code = 999;
    ASSERT_EQ(psg_CheckService(db), KTX_SUCCESS);
    EXPECT_EQ(psg_GetTotalDetailServices(), 0);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_TYPES);
    PortInfo.code = site;

    // A type without chart objects does not react.
    Services_buff[kFuelSummary].state = PSG_TYPE_OFFERED;
    ASSERT_EQ(psg_CheckService(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_TYPES);
}

TEST_F(PsgDetailTest, ServiceWithEveryObjectOutsideTheSquareKeepsTheList)
{
    ASSERT_NO_FATAL_FAILURE(Open(Objects()));
    // Listable as if an object lay near; its only one lies far away.
    Services_buff[kHotels].state = PSG_TYPE_LISTABLE;
    ASSERT_NO_FATAL_FAILURE(Category(502));
    ASSERT_EQ(Select(kHotels), KTX_SUCCESS);
    EXPECT_EQ(psg_GetTotalDetailServices(), 0);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_TYPES);
    EXPECT_TRUE(Shown(PsgMCatInfoWD));
    EXPECT_TRUE(Shown(PSG3MenuWD));
    EXPECT_FALSE(Shown(PsgDetalWD));
}

TEST_F(PsgDetailTest, SelectingAnObjectLeavesTheGuideAndJumpsToIt)
{
    ASSERT_NO_FATAL_FAILURE(Open(Objects()));
    ASSERT_NO_FATAL_FAILURE(Category(502));
    ASSERT_EQ(Select(kRestaurants), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_EventsOnDetail, psg::kDown), KTX_SUCCESS);
    const NvMeterPos expected = Offset(Centre(), -800, 0);
    ASSERT_EQ(psg_GotoRIDUDASelectedService(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PsgDetalWD));
    EXPECT_FALSE(Shown(PsgDetalScrllWD));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_EQ(db->cursor.x, expected.x);
    EXPECT_EQ(db->cursor.y, expected.y);
    EXPECT_EQ(MenuLocation, 0);
}

// Charts that change under the details (a card taken out, charts loaded):
// the details and the guide under them close, the chart gets its whole
// area back and PLAN comes back, as the chart-mode window or the load-chart
// window then expects to return to.
TEST_F(PsgDetailTest, AChartChangeClosesTheDetailsAndTheGuideUnderThem)
{
    ASSERT_NO_FATAL_FAILURE(Open(Objects()));
    ASSERT_NO_FATAL_FAILURE(Category(502));
    ASSERT_EQ(Select(kRestaurants), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, PSG_DIALOG_DETAIL);
    ASSERT_EQ(fe_CloseDialogForChartEvent(db), KTX_SUCCESS);
    for (const WD* window : {&PsgDetalWD, &PsgDetalScrllWD, &PSG3PortInfoWD, &PSG3MenuWD}) {
        EXPECT_FALSE(Shown(*window));
    }
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(MenuLocation, 0);
}

TEST_F(PsgDetailTest, NoFixMessageHidesAndReopensTheDetails)
{
    ASSERT_NO_FATAL_FAILURE(Open(Objects()));
    ASSERT_NO_FATAL_FAILURE(Category(502));
    ASSERT_EQ(Select(kRestaurants), KTX_SUCCESS);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(Key(psg_EventsOnDetail, psg::kDown), KTX_SUCCESS);
    }
    ASSERT_EQ(psg_MenuCloseforNoFix(), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PsgDetalWD));
    EXPECT_FALSE(Shown(PsgDetalScrllWD));
    // Back on the same object, the type list still hidden behind it.
    ASSERT_EQ(psg_MenuOpenforNoFix(), KTX_SUCCESS);
    EXPECT_TRUE(Shown(PsgDetalWD));
    EXPECT_TRUE(Shown(PsgDetalScrllWD));
    EXPECT_FALSE(Shown(PsgMCatInfoWD));
    EXPECT_EQ(BufferPos, 6);
    EXPECT_EQ(DetailPage, 1);
    EXPECT_EQ(db->optEvent.dialogId, PSG_DIALOG_DETAIL);
}
