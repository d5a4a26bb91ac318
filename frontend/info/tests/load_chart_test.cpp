// The load-chart list over charts written by the chart writer onto the
// sandbox's card and loaded as the card check loads them: its rows and
// pages, the horizontal scroll, the confirmation, and the chart information
// pages with their source charts.
#include "frontend/info/tests/setup_fixture.h"

#include "frontend/info/wm_ldcha.h"
#include "frontend/info/wm_ldcha_internal.h"

#include "frontend/core/fe_dialog.h"

#include "chart/cfa.h"
#include "chart/cha_load.h"
#include "platform/ktx_sync.h"
#include "tools/chartwriter/chartwriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr uint16_t kTitleId = 20;
constexpr uint16_t kCodeId = 21;
constexpr uint16_t kFirstSourceText = 30;

// One source chart: its identifier, issuing authority and edition.
struct Source {
    std::string identifier;
    std::string authority;
    std::string edition;
};

class LoadChart : public SetupTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetupTest::SetUp());
        // Only the charts of these tests, in the slots the loading gives them.
        ASSERT_NO_FATAL_FAILURE(NoCharts());
        char path[CFA_PATH_CHARS];
        cfa_GetPath(CFA_DIR_CHARTS, path);
        charts_ = Path(path);
        std::filesystem::create_directories(charts_);
    }

    // A card chart of one map with its dates, title, code and sources.
    static chartwriter::ChartPlan Chart(int index, const std::vector<Source>& sources = {}, bool texts = true)
    {
        chartwriter::ChartPlan plan;
        const int32_t x = 100000 + 20000 * index;
        plan.maps.push_back(chartwriter::Map(x, 4000000, x + 16384, 4016384, 4, 4));
        plan.info.firstDate = "20090307";
        plan.info.secondDate = "20100415";
        plan.info.horizontalDatum = static_cast<uint8_t>(index % 4);
        plan.info.titleTextId = kTitleId;
        plan.info.codeTextId = kCodeId;
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> entries = {
            // Chart 3's title takes the title's whole room.
            {kTitleId, chartwriter::Bytes(index == 3 ? "Approaches to Lerici" : "Chart " + std::to_string(index))},
            {kCodeId, chartwriter::Bytes("DB-" + std::to_string(index))}};
        uint16_t id = kFirstSourceText;
        for (const Source& s : sources) {
            chartwriter::SourcePlan source;
            source.texts[0] = id;
            source.texts[1] = static_cast<uint16_t>(id + 1);
            source.texts[2] = static_cast<uint16_t>(id + 2);
            plan.sources.push_back(source);
            entries.push_back({id++, chartwriter::Bytes(s.identifier)});
            entries.push_back({id++, chartwriter::Bytes(s.authority)});
            entries.push_back({id++, chartwriter::Bytes(s.edition)});
        }
        if (texts) {
            plan.languages.push_back(
                chartwriter::Language("EN", 0, {chartwriter::Block(kTitleId, static_cast<uint16_t>(id), entries)}));
        }
        return plan;
    }

    void WriteChart(const std::string& name, const chartwriter::ChartPlan& plan)
    {
        ASSERT_TRUE(chartwriter::WriteCardChart(charts_, {name, plan, false, false, false, false})) << name;
    }

    // The card's charts loaded as the card check loads them.
    void Load(int32_t expected)
    {
        ASSERT_EQ(Obtain_Semaphore(KTX_SEM_CF_SEM, -1), KTX_SUCCESS);
        const KtxStatus loaded = fe_LoadAllCharts(db);
        Release_Semaphore(KTX_SEM_CF_SEM);
        ASSERT_FALSE(ktx_IsFatal(loaded)) << std::hex << loaded;
        ASSERT_EQ(CartInfoArray.count, expected);
    }

    // Seven charts "C00" to "C06", chart 3 with three sources.
    void SevenCharts()
    {
        for (int i = 0; i < 7; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "C%02d", i);
            ASSERT_NO_FATAL_FAILURE(WriteChart(name, Chart(i, i == 3 ? ThreeSources() : std::vector<Source>{})));
        }
        ASSERT_NO_FATAL_FAILURE(Load(7));
    }

    static std::vector<Source> ThreeSources()
    {
        return {
            {"FR 7155", "SERVICE HYDROGRAPHIQUE ET OCEANOGRAPHIQUE DE LA MARINE", "2004 - 12"},
            {"GB 2675", "UNITED KINGDOM HYDROGRAPHIC OFFICE", "2006 - 3"},
            {"IT 912", "ISTITUTO IDROGRAFICO DELLA MARINA", "1999 - 7"},
        };
    }

    // The list opened from the others page (dialog 51).
    void OpenFromSetup()
    {
        ASSERT_NO_FATAL_FAILURE(OpenPage(FE_SETUP_ROW_OTHER, FE_DIALOG_SETUP_OTHER));
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CONFIRM);
        ASSERT_TRUE(Shown(LoDiChartWD));
    }

    static std::string RowText(int32_t index)
    {
        char text[LDCHA_TEXT_CHARS + 1];
        Fe_CopyChartDetailsToText(index, text);
        return text;
    }
    static int32_t Selected() { return LoadContext.page * LDCHA_ROWS + wm_LDCHA_GetSelectedRow(); }

    // The lines of the information page's half shown, as the page lists them.
    static std::vector<std::string> InfoLines()
    {
        std::vector<std::string> lines;
        for (int32_t e = 0; e < ChartInfoEntryCount; ++e) {
            for (const SourceLines* text : {&ChartInfoEntries[e].identifier, &ChartInfoEntries[e].authority,
                                            &ChartInfoEntries[e].edition}) {
                for (int32_t i = 0; i < text->count; ++i) {
                    lines.push_back(text->lines[i]);
                }
            }
        }
        return lines;
    }

    std::string charts_;
};

TEST_F(LoadChart, SevenChartsGiveTwoPagesAndTheMovesWrap)
{
    ASSERT_NO_FATAL_FAILURE(SevenCharts());
    ASSERT_NO_FATAL_FAILURE(OpenFromSetup());
    EXPECT_EQ(LoadContext.pages, 2);
    EXPECT_EQ(LoadContext.rows, 5);
    EXPECT_EQ(Setting(PC_BATTERY_ICON_WORD), 1) << "the battery icon gives way";
    EXPECT_TRUE(Shown(LoadChartHelpWD));
    const struct {
        uint8_t key;
        int32_t selected;
        int32_t rows;
    } moves[] = {
        {kUpKey, 6, 2},    // from the first row: the last page's last row
        {kDownKey, 0, 5},  // from the last row of the last page: the first page
        {kDownKey, 1, 5},  {kDownKey, 2, 5}, {kDownKey, 3, 5}, {kDownKey, 4, 5},
        {kDownKey, 5, 2},  // the next page, row 0
        {kDownKey, 6, 2},  {kDownKey, 0, 5},
        {kZoomOut, 5, 2},  // the paging keys: the previous page, wrapping
        {kZoomIn, 0, 5},   {kZoomIn, 5, 2},
    };
    for (const auto& m : moves) {
        ASSERT_NO_FATAL_FAILURE(Press(m.key));
        EXPECT_EQ(Selected(), m.selected) << int(m.key);
        EXPECT_EQ(LoadContext.rows, m.rows);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CONFIRM);
    }
    // The vertical thumb at the bottom on the last page.
    EXPECT_EQ(ChartListVertInfo.first, 5);
    EXPECT_EQ(ChartListVertInfo.visible, 2);
}

TEST_F(LoadChart, TheRowsShowTheChartsAndMarkTheOneInUse)
{
    ASSERT_NO_FATAL_FAILURE(SevenCharts());
    std::memcpy(db->settings + PC_CARD_IDENTITY, "C05\0\0\0\0\0", 9);
    ASSERT_NO_FATAL_FAILURE(OpenFromSetup());
    EXPECT_EQ(Selected(), 5) << "the chart in use selected";
    EXPECT_EQ(LoadContext.page, 1);
    // Marker, name to column 24, code to 34, edition date to 45, current
    // date to 56, datum.
    EXPECT_EQ(RowText(5), "*Chart 5                C05       07/03/09   15/04/10   Local");
    EXPECT_EQ(RowText(4), " Chart 4                C04       07/03/09   15/04/10   -----");
    EXPECT_EQ(RowText(6), " Chart 6                C06       07/03/09   15/04/10   WGS84");
    EXPECT_EQ(RowText(3), " Approaches to Lerici   C03       07/03/09   15/04/10   NAD27");
    // A blank at the edition date's sixth character shows as "0".
    std::strcpy(CartInfoArray.entries[6].firstDate, "07/03 9");
    EXPECT_EQ(RowText(6).substr(34, 7), "07/0309");
    // Right five times shows the datum column; a sixth does nothing.
    for (int i = 1; i <= 6; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        EXPECT_EQ(NrScroll, std::min(i, 5));
        EXPECT_EQ(ChartListHorzInfo.first, 11 * std::min(i, 5));
    }
    EXPECT_EQ(RowText(5), "09   15/04/10   Local");
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(NrScroll, 4);
    EXPECT_EQ(RowText(5), "  07/03/09   15/04/10   Local");
    // A page key resets the scroll.
    ASSERT_NO_FATAL_FAILURE(Press(kZoomIn));
    EXPECT_EQ(NrScroll, 0);
    EXPECT_EQ(ChartListHorzInfo.first, 0);
}

TEST_F(LoadChart, ConfirmingRebuildsTheChartTablesAndLeavingAbortsBackToTheOthersPage)
{
    ASSERT_NO_FATAL_FAILURE(SevenCharts());
    ASSERT_NO_FATAL_FAILURE(OpenFromSetup());
    wm_ldcha::NewChartFlag = 0;
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // No key of the dialog status selects here: the event itself.
    ASSERT_NO_FATAL_FAILURE(Run(EV_SELECT));
    EXPECT_EQ(wm_ldcha::NewChartFlag, 1);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHER);
    EXPECT_FALSE(Shown(LoDiChartWD));
    EXPECT_FALSE(Shown(LoadChartHelpWD));
    EXPECT_EQ(Setting(PC_BATTERY_ICON_WORD), 0);
    EXPECT_EQ(wm_LDCHA_GetStatus(), 0);
    EXPECT_EQ(wm_LDCHA_Window.autoConfirm, 0);
    // Again, left with the leave key: the others page on "Chart Info".
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CONFIRM);
    wm_ldcha::NewChartFlag = 0;
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHER);
    EXPECT_EQ(Row(&SetupOthersMainWD), 1);
    EXPECT_EQ(wm_ldcha::NewChartFlag, 0);
    EXPECT_FALSE(Shown(LoDiChartWD));
    // A second opening while open only clears the status: the list stays.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_EQ(wm_LDCHA_Open(db), LDCHA_ALREADY_OPEN);
    ASSERT_EQ(fe_LodiChartSet(db), KTX_SUCCESS);
    EXPECT_EQ(wm_LDCHA_GetStatus(), 0);
    EXPECT_TRUE(Shown(LoDiChartWD));
}

TEST_F(LoadChart, WithoutACardOrChartsTheListRefuses)
{
    ASSERT_EQ(wm_LDCHA_Open(db), LDCHA_NO_CHARTS);
    ASSERT_NO_FATAL_FAILURE(SevenCharts());
    std::filesystem::remove(Path("/sys/block/mmcblk0/device/cid"));
    int32_t card = 0;
    cfa_CheckStatus(0, &card);
    EXPECT_EQ(wm_LDCHA_Open(db), LDCHA_NO_CARD);
    EXPECT_EQ(wm_LDCHA_Close(db), LDCHA_ALREADY_OPEN) << "closing a list that is not open";
}

TEST_F(LoadChart, TheInformationPagesShowTheSourcesInHalves)
{
    ASSERT_NO_FATAL_FAILURE(SevenCharts());
    ASSERT_NO_FATAL_FAILURE(OpenFromSetup());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    }
    ASSERT_EQ(Selected(), 3);
    // ENTER and INFO (the GOTO key) both open the chart information.
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CHART_INFO);
    EXPECT_TRUE(Shown(ChartInfoWD));
    EXPECT_EQ(fe_GetLoadChartInfoStatus(), 1);
    EXPECT_FALSE(Shown(OperationInProgressWin.frame)) << "the busy box closed again";
    // The page of the first two sources: eleven lines, shown in halves.
    const std::vector<std::string> first = {"ID.: Fr 7155",
                                            "ISSUING AUTHORITY:",
                                            "Service Hydrographique Et",
                                            "Oceanographique De La",
                                            "Marine",
                                            "EDI.DATE - NUM.: 2004 -",
                                            "12",
                                            "ID.: Gb 2675",
                                            "ISSUING AUTHORITY: United",
                                            "Kingdom Hydrographic",
                                            "Office",
                                            "EDI.DATE - NUM.: 2006 - 3"};
    EXPECT_EQ(InfoLines(), first);
    EXPECT_EQ(CurrPageInfo.twoHalves, 1);
    EXPECT_EQ(CurrPageInfo.half, 1);
    ASSERT_NO_FATAL_FAILURE(PictureOf("chart_info", {&ChartInfoWD}));
    const struct {
        uint8_t key;
        int32_t page;
        int32_t half;
    } steps[] = {
        {kDownKey, 0, 2},   // the second half first
        {kDownKey, 1, 1},   // the next page: the third source
        {kDownKey, 0, 1},   // after the last page the first
        {kUpKey, 0, 1},     // up stops at the first page
        {kDownKey, 0, 2},   {kDownKey, 1, 1},
        {kUpKey, 0, 2},     // arriving from below: the second half
        {kUpKey, 0, 1},
        {kEnterKey, 0, 1},  // select has no use here
    };
    for (const auto& s : steps) {
        ASSERT_NO_FATAL_FAILURE(Press(s.key));
        EXPECT_EQ(SourceDataCtxInfo.page, s.page) << int(s.key);
        EXPECT_EQ(CurrPageInfo.half, s.half) << int(s.key);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CHART_INFO);
    }
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ID.: It 912", "ISSUING AUTHORITY:", "Istituto Idrografico",
                                                     "Della Marina", "EDI.DATE - NUM.: 1999 - 7"}));
    EXPECT_EQ(CurrPageInfo.twoHalves, 0);
    // Leaving gives the keys back to the list of the setup path.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CONFIRM);
    EXPECT_FALSE(Shown(ChartInfoWD));
    EXPECT_TRUE(Shown(LoDiChartWD));
    EXPECT_EQ(Selected(), 3);
}

TEST_F(LoadChart, LongTextsKeepTheirRoomAndAChartWithoutTextsShowsNone)
{
    // Words of 13 letters: one a line, eight lines for five of room.
    std::string longAuthority;
    for (char c = 'A'; c < 'H'; ++c) {
        longAuthority += std::string(longAuthority.empty() ? "" : " ") + std::string(13, c);
    }
    WriteChart("LONG", Chart(0, {{"VERYLONGIDENTIFIERWITHOUTANYBLANKATALLFORTHIRTYCHARACTERS", longAuthority,
                                  "EDITION NUMBER 17 OF"}}));
    WriteChart("NOTEXT", Chart(1, ThreeSources(), false));
    ASSERT_NO_FATAL_FAILURE(Load(2));
    ASSERT_NO_FATAL_FAILURE(OpenFromSetup());
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    ASSERT_EQ(ChartInfoEntryCount, 1);
    const SourceEntryLines& entry = ChartInfoEntries[0];
    // The line ends at the blank before a word; a word longer than a line
    // is cut hard.
    EXPECT_EQ(entry.identifier.count, 4);
    EXPECT_STREQ(entry.identifier.lines[0], "ID.:");
    EXPECT_STREQ(entry.identifier.lines[1], "Verylongidentifierwithout");
    EXPECT_STREQ(entry.identifier.lines[3], "racters");
    // Five lines of room: the rest of the authority is dropped.
    EXPECT_EQ(entry.authority.count, CHINFO_AUTHORITY_LINES);
    EXPECT_STREQ(entry.authority.lines[0], "ISSUING AUTHORITY:");
    EXPECT_STREQ(entry.authority.lines[4], "Ddddddddddddd");
    // The edition's 19 characters in its two lines.
    EXPECT_EQ(entry.edition.count, CHINFO_EDITION_LINES);
    EXPECT_STREQ(entry.edition.lines[0], "EDI.DATE - NUM.: Edition");
    EXPECT_STREQ(entry.edition.lines[1], "Number 17 O");
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    // The chart without a language directory: the page opens, no sources.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CHART_INFO);
    EXPECT_EQ(ChartInfoEntryCount, 0);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(SourceDataCtxInfo.page, 0);
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CONFIRM);
}

TEST_F(LoadChart, AtMostTwoHundredPagesAreReached)
{
    std::vector<Source> many;
    for (int i = 0; i < 404; ++i) {
        many.push_back({"S" + std::to_string(i), "A", "1"});
    }
    WriteChart("MANY", Chart(0, many));
    ASSERT_NO_FATAL_FAILURE(Load(1));
    ASSERT_NO_FATAL_FAILURE(OpenFromSetup());
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    for (int page = 1; page < CHINFO_MAX_PAGES; ++page) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        ASSERT_EQ(SourceDataCtxInfo.page, page);
    }
    EXPECT_EQ(InfoLines().front(), "ID.: S398");
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    EXPECT_EQ(SourceDataCtxInfo.page, 0) << "no page beyond the 200th";
    EXPECT_EQ(InfoLines().front(), "ID.: S0");
    // Paging back restarts the reading from the page's cursor.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    EXPECT_EQ(InfoLines().front(), "ID.: S2");
}

TEST_F(LoadChart, InfoFromTheListWithoutSetupGivesItsKeysBack)
{
    ASSERT_NO_FATAL_FAILURE(SevenCharts());
    db->previousStatus = db->status;
    db->status = FE_ST_DIALOG;
    ASSERT_EQ(wm_LDCHA_OpenNoSetup(db), KTX_SUCCESS);
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CHART);
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CHART_INFO);
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CHART) << "the list's own dialog, not the setup's";
    EXPECT_TRUE(Shown(LoDiChartWD));
    // Its leave closes the list and goes back to the chart.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_FALSE(Shown(LoDiChartWD));
}

TEST_F(LoadChart, PicturesOfTheListAtTwoScrollPositions)
{
    ASSERT_NO_FATAL_FAILURE(SevenCharts());
    std::memcpy(db->settings + PC_CARD_IDENTITY, "C01\0\0\0\0\0", 9);
    ASSERT_NO_FATAL_FAILURE(OpenFromSetup());
    ASSERT_NO_FATAL_FAILURE(PictureOf("load_chart", {&LoDiChartWD, &LoadChartHelpWD}));
    for (int i = 0; i < 5; ++i) {
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    }
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(PictureOf("load_chart_scrolled", {&LoDiChartWD, &LoadChartHelpWD}));
}

} // namespace
