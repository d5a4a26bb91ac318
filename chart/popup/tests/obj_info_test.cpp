// The object-information and details boxes: their rows (word wrap, the row
// limit, the fits rule, the details of each slot), the keys and the
// highlight, the zoom warning, and how they look.
#include "chart/popup/tests/obj_info_fixture.h"

#include "chart/cha.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_nav.h"
#include "chart/plot/tests/plot_window.h"
#include "chart/popup/obj_info.h"
#include "chart/xp/tests/xp_fixture.h"
#include "chart/xp/xp_info.h"
#include "chart/xp/xp_mlang.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/fonts.h"

#include <algorithm>
#include <cstring>
#include <string>

using xptest::Entry;

TEST_F(ObjInfoTest, NoObjectGivesOneRowOfSystemText2)
{
    Store({});
    QX2MapContext.zoom.zoom = CH2_STORED_PIXEL_SHIFT;
    ASSERT_EQ(Show(), KTX_SUCCESS);
    EXPECT_EQ(ObjectInfoTBox.vertical.list.count, 1);
    EXPECT_EQ(Row(0), "Data not available");
    EXPECT_EQ(ObjectInfoListCtx.legends[0].slots[0].kind, XP_KIND_AREA);
    EXPECT_EQ(infoNeighbours.nextRangeAsks, 1);
    EXPECT_TRUE(neighbours.alarms.empty());
    EXPECT_EQ(ObjectInfoTBox.state, DATBOX_FOCUSED);
}

TEST_F(ObjInfoTest, NoObjectBelowZoom14IsWarning98AndNoBox)
{
    Store({});
    QX2MapContext.zoom.zoom = CH2_STORED_PIXEL_SHIFT - 1;
    ASSERT_EQ(Show(), KTX_SUCCESS);
    EXPECT_EQ(neighbours.alarms, std::vector<int>{OBJINFO_ZOOM_WARNING});
    EXPECT_NE(ObjectInfoTBox.state, DATBOX_FOCUSED);
    EXPECT_EQ(WhichTBox, TBOX_NONE);
}

TEST_F(ObjInfoTest, WordWrapAtSpacesAndHardCuts)
{
    // The columns of the box shown in the 07x13 font: (214 - 26) / 7.
    ObjectInfoTBox.horizontal.list.visible = 26;
    const int32_t c = ObjInfo_GetHorzViewSize();
    struct Case {
        std::string text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"short", {"short"}},
        {"aaaa bbbb cccc dddd eeee ffff gggg", {"aaaa bbbb cccc dddd eeee", "ffff gggg"}},
        // A blank just after the cut.
        {std::string(26, 'x') + " yy", {std::string(26, 'x'), "yy"}},
        // A blank at the end of the row.
        {std::string(25, 'x') + " yy", {std::string(25, 'x') + " ", "yy"}},
        // One word longer than a row: cut at the column count.
        {std::string(30, 'w'), {std::string(26, 'w'), "wwww"}},
        // As long as a row: two rows, the last empty.
        {std::string(26, 'v'), {std::string(26, 'v'), ""}},
    };
    for (const Case& k : cases) {
        int32_t rows = 0;
        if (k.text.size() < static_cast<size_t>(c)) {
            continue;
        }
        ASSERT_EQ(ObjInfo_SplitInWord(k.text.c_str(), 5, 2, 1, &rows), KTX_SUCCESS) << k.text;
        ASSERT_EQ(rows, 5 + static_cast<int32_t>(k.rows.size())) << k.text;
        for (size_t i = 0; i < k.rows.size(); ++i) {
            EXPECT_EQ(Row(5 + static_cast<int>(i)), k.rows[i]) << k.text;
            const RowRecord& r = ObjectInfoTBox.rows[5 + i];
            EXPECT_EQ(r.multiRow, 1);
            EXPECT_EQ(r.extraRows, static_cast<int32_t>(k.rows.size()) - 1);
            EXPECT_EQ(r.objectIndex, 2);
            EXPECT_EQ(r.emphasis, i == 0 ? 1 : 0);
        }
    }
}

TEST_F(ObjInfoTest, ObjectsThatDoNotFitAHundredRowsAreDropped)
{
    // 33 objects of two rows take 66 rows; a 34th of 40 rows does not fit
    // completely.
    ObjectInfoTBox.horizontal.list.visible = 26;
    std::vector<Entry> entries;
    for (int i = 0; i < 50; ++i) {
        entries.push_back(Entry().Object(xptest::WRECKS));
    }
    Store(entries);
    int32_t columns = 0, rows = 0, fits = 0;
    // Descriptions as long as a row take two rows each.
    std::string twoRows = std::string(20, 'a') + " " + std::string(20, 'b');
    int32_t used = 0;
    for (int i = 0; i < 33; ++i) {
        ASSERT_EQ(ObjInfo_SplitInWord(twoRows.c_str(), used, i, 0, &used), KTX_SUCCESS);
    }
    EXPECT_EQ(used, 66);
    std::string long34(34 * 30, 'z');
    EXPECT_EQ(ObjInfo_SplitInWord(long34.c_str(), used, 33, 0, &used), XP_ENTRY_FULL);
    EXPECT_EQ(used, 66);
    // Filling the whole list: 50 short descriptions take a row each.
    ASSERT_EQ(ObjInfo_Fill(&columns, &rows, &fits), KTX_SUCCESS);
    EXPECT_EQ(rows, 50);
    EXPECT_EQ(fits, 0);
}

TEST_F(ObjInfoTest, FitsOnlyForThreeObjectsInFewRows)
{
    struct Case {
        int objects;
        int fits;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 1}, Case{4, 0}}) {
        std::vector<Entry> entries(c.objects, Entry().Object(xptest::WRECKS));
        Store(entries);
        int32_t columns = 0, rows = 0, fits = -1;
        ASSERT_EQ(ObjInfo_Fill(&columns, &rows, &fits), KTX_SUCCESS);
        EXPECT_EQ(fits, c.fits) << c.objects;
        EXPECT_EQ(rows, c.objects);
        EXPECT_EQ(Row(0), "Wreck.");
    }
}

TEST_F(ObjInfoTest, HighlightMovesAndTheKeyTable)
{
    Store({Entry().Object(xptest::WRECKS), Entry().Object(xptest::FOGSIG), Entry().Object(xptest::LIGHTS)});
    ASSERT_EQ(Show(), KTX_SUCCESS);
    ASSERT_EQ(ObjectInfoTBox.state, DATBOX_FOCUSED);
    EXPECT_EQ(ObjectInfoHighlightStatus, 0);
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_UP), KTX_SUCCESS);
    EXPECT_EQ(ObjectInfoHighlightStatus, 0);
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_DOWN), KTX_SUCCESS);
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_DOWN), KTX_SUCCESS);
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_DOWN), KTX_SUCCESS);
    EXPECT_EQ(ObjectInfoHighlightStatus, 2);
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_UP), KTX_SUCCESS);
    EXPECT_EQ(ObjectInfoHighlightStatus, 1);
    for (int32_t key : {4, 5, 11, 12, 13, 14}) {
        EXPECT_EQ(ObjInfo_KeyProcess(0, 0, key), KTX_SUCCESS) << key;
    }
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_10), OBJINFO_NOT_CONSUMED);
    // Select opens the details of the cursor's object; the box loses its focus.
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_SELECT), KTX_SUCCESS);
    EXPECT_EQ(WhichTBox, TBOX_DETAILS);
    EXPECT_EQ(DetailsTBox.state, DATBOX_FOCUSED);
    EXPECT_EQ(ObjectInfoTBox.state, DATBOX_OPEN);
    for (int32_t key : {3, 4, 5, 6, 7, 10, 20}) {
        EXPECT_EQ(ObjInfo_KeyProcess(0, 0, key), OBJINFO_NOT_CONSUMED) << key;
    }
    EXPECT_EQ(Details_KeyProcess(11, 0), KTX_SUCCESS);
    EXPECT_EQ(WhichTBox, TBOX_DETAILS);
    // Any other key closes the details and gives the focus back.
    EXPECT_EQ(Details_KeyProcess(20, 0), KTX_SUCCESS);
    EXPECT_EQ(WhichTBox, TBOX_OBJECT_INFO);
    EXPECT_EQ(ObjectInfoTBox.state, DATBOX_FOCUSED);
    // Another key closes the box.
    EXPECT_EQ(ObjInfo_KeyProcess(0, 0, 20), OBJINFO_CLOSED);
    EXPECT_EQ(WhichTBox, TBOX_NONE);
    EXPECT_EQ(infoNeighbours.arrowRates.back(), std::make_pair(300, 60));
}

TEST_F(ObjInfoTest, DetailsRowsOfEachSlot)
{
    Entry e;
    e.Object(xptest::BOYLAT).List(xptest::COLOUR, {3, 1}).Enum(xptest::BOYSHP, 2).TextId(xptest::ABRCHR, 11);
    e.Object(xptest::LIGHTS).Real(xptest::SIGPER, 4.0).Enum(xptest::LITCHR, 200);
    int32_t columns = 0, rows = 0;
    ASSERT_EQ(Details_Fill(e.get(), &columns, &rows), KTX_SUCCESS);
    std::vector<std::string> got;
    for (int i = 0; i < rows; ++i) {
        got.push_back(DetailsTBox.text[i]);
        EXPECT_EQ(DetailsTBox.rows[i].objectIndex, i);
    }
    // One row per colour, no row for the abbreviation, none for a value
    // without a text.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], "Lateral buoy");
    EXPECT_EQ(got[1].find(" Colour: Red"), 0u) << got[1];
    EXPECT_EQ(got[2].find(" Colour: White"), 0u) << got[2];
    EXPECT_NE(got[3].find(": "), std::string::npos) << got[3];
    EXPECT_EQ(got[4], "Light");
    EXPECT_NE(got[5].find(": 4"), std::string::npos) << got[5];
    EXPECT_EQ(columns, static_cast<int32_t>(std::max_element(got.begin(), got.end(),
                                                              [](auto& a, auto& b) { return a.size() < b.size(); })
                                                ->size()));
    // A recreation track heads with the route name; a port-guide entry's
    // service has no name in front.
    Entry track;
    track.Object(115);
    ASSERT_EQ(Details_Fill(track.get(), &columns, &rows), KTX_SUCCESS);
    ASSERT_EQ(rows, 1);
    EXPECT_EQ(std::string(DetailsTBox.text[0]), xptest::Counted(xp_GetLangAttributeString(245)));
}

// ---- How the boxes look ----

class ObjInfoPictures : public ObjInfoTest {
protected:
    void SetUp() override
    {
        ObjInfoTest::SetUp();
        ASSERT_EQ(plt_InitWL(&ChRotWin, 0, nullptr, 12, 1), KTX_SUCCESS);
        plotting::InstallColourTable();
    }

    // A red lateral buoy with a flashing red light and a topmark, with the
    // symbols the navaid and light rules give.
    void StoreBuoy()
    {
        Entry e;
        e.Object(xptest::BOYLAT).Enum(xptest::BOYSHP, 2).List(xptest::COLOUR, {3});
        e.Object(xptest::LIGHTS).Enum(xptest::LITCHR, 2).List(xptest::COLOUR, {3}).Real(xptest::SIGPER, 4.0);
        e.Object(xptest::TOPMAR).Enum(xptest::TOPSHP, 3).List(xptest::COLOUR, {3});
        e.get()->master = 1;
        e.get()->slaveCount = 2;
        e.get()->lightPresent = 1;
        e.get()->topmarkPresent = 1;
        Entry wreck;
        wreck.Object(xptest::WRECKS).Enum(42, 2);
        Store({e, wreck});
        NavaidGroup buoy = {};
        buoy.colours[0] = 3;
        buoy.colourCount = 1;
        buoy.boyshp = 2;
        buoy.topshp = 3;
        LightGroup light = {};
        light.colours[0] = 3;
        const PlSymbol symbols[2] = {pl_ProcessNavaidBitmaps(&QX2MapContext, xptest::BOYLAT, &buoy, 2, 1),
                                     pl_ProcessLightBitmaps(&QX2MapContext, PL_ON_NAVAID, &light, 2, 1, 1)};
        ObjectLegend& legend = ObjectInfoListCtx.legends[0];
        legend.lastSymbol = 1;
        for (int i = 0; i < 2; ++i) {
            ObjectLegendSlot& slot = legend.slots[i];
            slot.classCode = i == 0 ? xptest::BOYLAT : xptest::LIGHTS;
            slot.kind = XP_KIND_POINT;
            slot.icon = xp_LegendIcon(symbols[i].table, symbols[i].index);
            pl_TablePivot(symbols[i].table, symbols[i].index, &slot.xOffset, &slot.yOffset);
        }
    }
};

TEST_F(ObjInfoPictures, InformationBoxOfABuoyWithItsLightInEnglishAndGerman)
{
    StoreBuoy();
    ASSERT_EQ(Show(), KTX_SUCCESS);
    Screenshot("object_info_en");
    ObjInfo_Close();
    xp_SetLanguage(XP_LANG_GERMAN);
    ASSERT_EQ(Show(), KTX_SUCCESS);
    Screenshot("object_info_de");
    // The highlight moved down: the buoy's block scrolls out of the three rows.
    ASSERT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_DOWN), KTX_SUCCESS);
    EXPECT_EQ(ObjectInfoHighlightStatus, 1);
    Screenshot("object_info_de_second");
}

TEST_F(ObjInfoPictures, DetailsBoxOfTheBuoyInEnglish)
{
    StoreBuoy();
    ASSERT_EQ(Show(), KTX_SUCCESS);
    ASSERT_EQ(ObjInfo_KeyProcess(0, 0, OBJINFO_KEY_SELECT), KTX_SUCCESS);
    ASSERT_EQ(Details_KeyProcess(OBJINFO_KEY_DOWN, 0), KTX_SUCCESS);
    Screenshot("object_details_en");
}

TEST_F(ObjInfoTest, OpeningHoldsTheCardAndRefreshesTheAlarms)
{
    QX2MapContext.zoom.zoom = CH2_STORED_PIXEL_SHIFT;
    ObjectInfoTBox.state = DATBOX_READY;
    ASSERT_EQ(ObjInfo_Open(1000, 2000), KTX_SUCCESS);
    EXPECT_EQ(WhichTBox, TBOX_OBJECT_INFO);
    EXPECT_EQ(ObjectInfoTBox.state, DATBOX_FOCUSED);
    EXPECT_EQ(metPos.x, 1000);
    EXPECT_EQ(metPos.y, 2000);
    EXPECT_EQ(infoNeighbours.batteryChecks, 1);
    EXPECT_EQ(infoNeighbours.arrowRates, (std::vector<std::pair<int32_t, int32_t>>{{300, 200}}));
    const int refreshes = loadingNeighbours.alarmRefreshes;
    EXPECT_GE(refreshes, 1);
    // The card is free again.
    EXPECT_EQ(Obtain_Semaphore(KTX_SEM_CF_SEM, 0), KTX_SUCCESS);
    Release_Semaphore(KTX_SEM_CF_SEM);
    // A second open while the box is open does nothing but the refresh.
    ASSERT_EQ(ObjInfo_Open(1000, 2000), KTX_SUCCESS);
    EXPECT_EQ(infoNeighbours.batteryChecks, 1);
    EXPECT_EQ(loadingNeighbours.alarmRefreshes, refreshes + 1);
}
