// The pilot book's windows and keys: sections across files with Next,
// Previous and scrolling, books of numbered pages with missing pages, the
// index page and links, refused links, leaving, and the screens.
#include "frontend/psg/tests/psg_pilot_fixture.h"

#include "frontend/core/fe_dialog_calls.h"

#include "ui/graphics.h"

#include <string>
#include <vector>

namespace {

constexpr uint16_t kNavy = 0x0010, kYellow = 0xFFE0, kWhite = 0xFFFF, kBlack = 0x0000;

// A page with a link for each target.
std::string LinkPage(const std::vector<std::string>& targets)
{
    std::string page = "<html><body><p>Links</p>\n";
    for (const std::string& target : targets) {
        page += "<p><a href=\"" + target + "\">away</a></p>\n";
    }
    return page + "</body></html>\n";
}

} // namespace

class PsgPilotWinTest : public PsgPilotTest {
protected:
    // The guide's and the pilot book's windows, as the start-up builds them.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PsgPilotTest::SetUp());
        const std::pair<WD*, const WinInitInfo*> created[] = {
            {&PSG3PortInfoWD, &PSG3PortInfoInfo}, {&PSG3MenuWD, &PSG3MenuInfo},   {&ScrlBarWD, &ScrlBarInfo},
            {&PsgMCatBmpsWD, &PsgMCatBmpsInfo},   {&MessageWD, &MessageInfo},     {&PSG3PilotIdx, &PSG3PilotIdxInfo},
            {&PSG3PilotNxt, &PSG3PilotNxtInfo},   {&PSG3PilotPrv, &PSG3PilotPrvInfo}, {&PSG3PilotGen, &PSG3PilotGenInfo},
            {&PSG3PilotMsg, &PSG3PilotMsgInfo},   {&PSG3PBScrl, &PSG3PBScrlInfo},
            {&PsgSrvTypeScrllWD, &PsgSrvTypeScrllInfo},
        };
        for (const auto& [window, info] : created) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinCreate(window, info)));
        }
        for (const auto& [window, info] : {std::pair{&PSG3PortWD, &PSG3PortInfo}, {&PsgMCatInfoWD, &PsgMCatInfoInfo},
                                           {&PSG3PilotBook, &PSG3PilotBookInfo}}) {
            ASSERT_FALSE(ktx_IsFatal(WN_WinInit(window, info)));
        }
        MenuLocation = 0;
    }
    // The guide opened on the site and moved to "Pilots", which opens the
    // pilot book.
    void Open(const std::vector<std::string>& names)
    {
        ASSERT_NO_FATAL_FAILURE(Find(names));
        db->optEvent.dialogId = psg::kDialogBar;
        ASSERT_EQ(psg_OpenRIDUDAMenu(db, &db->optEvent), KTX_SUCCESS);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kRight), KTX_SUCCESS);
        }
        ASSERT_EQ(MenuLocation, 2);
    }
    void TearDown() override
    {
        if (Shown(PSG3MenuWD)) {
            EXPECT_EQ(psg_CloseRIDUDAMenu(db), KTX_SUCCESS);
        }
        PsgPilotTest::TearDown();
    }
    KtxStatus Key(KtxStatus (*handler)(FrontEndDBase*), int32_t direction)
    {
        db->optEvent.direction = direction;
        return handler(db);
    }
    // The state a button is drawn in, read from its pixels.
    static int32_t State(WD& button)
    {
        const GrContext* ctx = button.windowControl.context;
        int navy = 0, yellow = 0, white = 0;
        for (int row = 3; row < 20; ++row) {
            for (int x = 3; x < 77; ++x) {
                const uint16_t c = gf_GetPixel(ctx, x, row);
                navy += c == kNavy;
                yellow += c == kYellow;
                white += c == kWhite;
            }
        }
        if (yellow > 0) {
            return PSG_BUTTON_FOCUSED;
        }
        return navy > 0 ? PSG_BUTTON_NORMAL : white > 0 ? PSG_BUTTON_UNAVAILABLE : -1;
    }
    std::vector<int32_t> States() { return {State(PSG3PilotIdx), State(PSG3PilotNxt), State(PSG3PilotPrv)}; }
    // Dark pixels of the page window's rows `from`..`to` counted from its top.
    static int Ink(int from, int to)
    {
        const GrContext* ctx = PSG3PilotBook.windowControl.context;
        int n = 0;
        for (int row = from; row <= to; ++row) {
            for (int x = 0; x < PSG_PILOT_VIEW_WIDTH; ++x) {
                n += gf_GetPixel(ctx, x, row) == kBlack;
            }
        }
        return n;
    }
    static std::string Current() { return WalkInfo.pagePath; }
    int32_t Dialog() const { return db->optEvent.dialogId; }
};

TEST_F(PsgPilotWinTest, SectionsAcrossTwoFilesWithNextPreviousAndScrolling)
{
    Sections("/EAST.htm", {Section(kPort, 30), Section("Other Port", 3), Section(kPort, 12)});
    Sections("/SOUTH.htm", {Section(kPort, 25)});
    ASSERT_NO_FATAL_FAILURE(Open({"/EAST.htm", "/SOUTH.htm"}));
    ASSERT_EQ(HtmlInfo.sectionCount, 3);
    EXPECT_TRUE(Shown(PSG3PilotBook));
    EXPECT_TRUE(Shown(PSG3PBScrl));
    EXPECT_EQ(WalkInfo.section, 0);
    EXPECT_EQ(WalkInfo.pageShown, 1);
    EXPECT_EQ(WalkInfo.scroll.y, WalkInfo.sectionStart.y);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 0, 3}));

    // Into the bar: the ring skips Previous at the first section.
    ASSERT_EQ(psg_RIDUDAPilotProcessEvent(db), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_BAR);
    EXPECT_EQ(States(), (std::vector<int32_t>{1, 0, 3}));
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kRight), KTX_SUCCESS);
    EXPECT_EQ(psg_GetPilotIndex(), PSG_PILOT_NEXT);
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kRight), KTX_SUCCESS);
    EXPECT_EQ(psg_GetPilotIndex(), PSG_PILOT_INDEX);
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kLeft), KTX_SUCCESS);
    EXPECT_EQ(psg_GetPilotIndex(), PSG_PILOT_NEXT);

    // Next: the second section of the first file, both ways open.
    ASSERT_EQ(psg_RIDUDAPilotMenuSelect(db), KTX_SUCCESS);
    EXPECT_EQ(WalkInfo.section, 1);
    EXPECT_EQ(Current(), kGuideDir + "/EAST.htm");
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(psg_PilotBarPosition(), HtmlInfo.sectionHeights[0]);

    // Down on the page scrolls to the section's end, then into the next
    // file's section, shown from its start with the bar's focus on Index.
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kDown), KTX_SUCCESS);
    ASSERT_EQ(Dialog(), PSG_DIALOG_PILOT_PAGE);
    const int32_t step = 5 * (gr_GetFontHeight(8) + WalkInfo.page.settings.lineSpacing);
    const int32_t start = WalkInfo.scroll.y;
    ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kDown), KTX_SUCCESS);
    EXPECT_EQ(WalkInfo.scroll.y, std::min(start + step, WalkInfo.sectionEnd.y - PSG_PILOT_PAGE));
    for (int i = 0; i < 40 && WalkInfo.section == 1; ++i) {
        ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kDown), KTX_SUCCESS);
        ASSERT_LE(WalkInfo.scroll.y, std::max(WalkInfo.sectionEnd.y - PSG_PILOT_PAGE, WalkInfo.sectionStart.y));
    }
    EXPECT_EQ(WalkInfo.section, 2);
    EXPECT_EQ(Current(), kGuideDir + "/SOUTH.htm");
    EXPECT_EQ(WalkInfo.scroll.y, WalkInfo.sectionStart.y);
    EXPECT_EQ(psg_GetPilotIndex(), PSG_PILOT_INDEX);
    EXPECT_EQ(psg_PilotBarPosition(), HtmlInfo.sectionHeights[0] + HtmlInfo.sectionHeights[1]);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 3, 0}));

    // Page down to the end does nothing more at the last section.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kPageDown), KTX_SUCCESS);
    }
    EXPECT_EQ(WalkInfo.section, 2);
    EXPECT_EQ(WalkInfo.scroll.y, WalkInfo.sectionEnd.y - PSG_PILOT_PAGE);

    // Up at the start goes back to the previous file's section at its end.
    for (int i = 0; i < 60 && WalkInfo.section == 2; ++i) {
        ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kPageUp), KTX_SUCCESS);
        ASSERT_GE(WalkInfo.scroll.y, WalkInfo.sectionStart.y);
    }
    EXPECT_EQ(WalkInfo.section, 1);
    EXPECT_EQ(Current(), kGuideDir + "/EAST.htm");
    EXPECT_EQ(WalkInfo.scroll.y, std::max(WalkInfo.sectionStart.y, WalkInfo.sectionEnd.y - PSG_PILOT_PAGE));

    // Back on the bar; Previous to the first section, where the focus goes
    // to Next.
    ASSERT_EQ(psg_PilotBookProcessLeaveEvt(db), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_BAR);
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kLeft), KTX_SUCCESS);
    EXPECT_EQ(psg_GetPilotIndex(), PSG_PILOT_PREVIOUS);
    ASSERT_EQ(psg_RIDUDAPilotMenuSelect(db), KTX_SUCCESS);
    EXPECT_EQ(WalkInfo.section, 0);
    EXPECT_EQ(psg_GetPilotIndex(), PSG_PILOT_NEXT);
    ASSERT_NO_FATAL_FAILURE(Picture("pilot_sections"));

    // Up on the bar returns to the guide's menu.
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kUp), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), psg::kDialogBar);

    ASSERT_EQ(psg_RIDUDAClosePilotWin(), KTX_SUCCESS);
    for (WD* window : {&PSG3PilotBook, &PSG3PBScrl, &PSG3PilotIdx, &PSG3PilotNxt, &PSG3PilotPrv}) {
        EXPECT_FALSE(Shown(*window));
    }
}

TEST_F(PsgPilotWinTest, OneShortSectionStopsAtItsEnd)
{
    // Another site's text follows the short section in the same file.
    Sections("/ONE.htm", {Section(kPort, 1), Section("Other Port", 30)});
    ASSERT_NO_FATAL_FAILURE(Open({"/ONE.htm"}));
    ASSERT_EQ(HtmlInfo.sectionCount, 1);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 3, 3}));
    ASSERT_EQ(psg_RIDUDAPilotProcessEvent(db), KTX_SUCCESS);
    for (int32_t direction : {psg::kLeft, psg::kRight}) {
        ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, direction), KTX_SUCCESS);
        EXPECT_EQ(psg_GetPilotIndex(), PSG_PILOT_INDEX);
    }
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kDown), KTX_SUCCESS);
    const HtkPoint scroll = WalkInfo.scroll;
    for (int32_t direction : {psg::kDown, psg::kPageDown, psg::kUp, psg::kPageUp}) {
        ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, direction), KTX_SUCCESS);
        EXPECT_EQ(WalkInfo.scroll.y, scroll.y);
        EXPECT_EQ(WalkInfo.section, 0);
    }
    // Nothing is drawn below the END comment.
    const int end = WalkInfo.sectionEnd.y - WalkInfo.scroll.y;
    ASSERT_LT(end, 200);
    EXPECT_GT(Ink(0, end), 0);
    EXPECT_EQ(Ink(end + 2, PSG_PILOT_VIEW_HEIGHT - 1), 0);
}

TEST_F(PsgPilotWinTest, NumberedBooksPassOverMissingPages)
{
    for (const char* page : {"1", "2", "4"}) {
        Page(std::string("/BOOK/") + page + ".htm", pilotpages::numberedPage(std::atoi(page), 4));
    }
    ASSERT_NO_FATAL_FAILURE(Open({"/BOOK/1.htm"}));
    ASSERT_EQ(HtmlInfo.mode, PSG_PILOT_PAGES_MODE);
    EXPECT_EQ(Current(), kGuideDir + "/BOOK/1.htm");
    EXPECT_EQ(WalkInfo.scroll.y, 1);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 0, 3}));
    ASSERT_EQ(psg_RIDUDAPilotProcessEvent(db), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kRight), KTX_SUCCESS);

    struct Step {
        KtxStatus (*handler)(FrontEndDBase*);
        int32_t direction;
        const char* page;
        int32_t focused;
    };
    const Step steps[] = {
        {psg_RIDUDAPilotMenuSelect, 0, "2", PSG_PILOT_NEXT},
        {psg_RIDUDAPilotMenuSelect, 0, "4", PSG_PILOT_PREVIOUS},   // 3 is missing; the end moves the focus
        {psg_RIDUDAPilotMenuSelect, 0, "2", PSG_PILOT_PREVIOUS},   // and back over it
        {psg_RIDUDAPilotMenuSelect, 0, "1", PSG_PILOT_NEXT},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Key(steps[i].handler, steps[i].direction), KTX_SUCCESS);
        EXPECT_EQ(Current(), kGuideDir + "/BOOK/" + steps[i].page + ".htm");
        EXPECT_EQ(WalkInfo.pageShown, 1);
        EXPECT_EQ(psg_GetPilotIndex(), steps[i].focused);
    }
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 1, 3}));

    // A book whose page exists only as ".pbp" is read in ".pbp" throughout.
    ASSERT_EQ(psg_CloseRIDUDAMenu(db), KTX_SUCCESS);
    Fresh();
    for (const char* page : {"1", "2"}) {
        Page(std::string("/PBP/") + page + ".pbp", pilotpages::numberedPage(std::atoi(page), 2));
    }
    ASSERT_NO_FATAL_FAILURE(Open({"/PBP/1.pbp"}));
    ASSERT_EQ(psg_RIDUDAPilotProcessEvent(db), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kRight), KTX_SUCCESS);
    ASSERT_EQ(psg_RIDUDAPilotMenuSelect(db), KTX_SUCCESS);
    EXPECT_EQ(Current(), kGuideDir + "/PBP/2.pbp");
}

TEST_F(PsgPilotWinTest, IndexPageAndLinksIntoPB)
{
    const std::string book = "/HARBOUR";
    for (int n = 1; n <= 2; ++n) {
        Page(book + "/PB/" + std::to_string(n) + ".htm", pilotpages::numberedPage(n, 2));
    }
    Page(book + "/index.htm", pilotpages::indexPage(2));
    ASSERT_NO_FATAL_FAILURE(Open({book + "/PB/1.htm"}));
    ASSERT_EQ(psg_RIDUDAPilotProcessEvent(db), KTX_SUCCESS);
    ASSERT_EQ(Dialog(), PSG_DIALOG_PILOT_BAR);

    // Index: the index page from the directory above, the buttons out of use.
    ASSERT_EQ(psg_RIDUDAPilotMenuSelect(db), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_INDEX);
    EXPECT_EQ(Current(), kGuideDir + book + "/index.htm");
    EXPECT_TRUE(Shown(PSG3PilotGen));
    EXPECT_FALSE(Shown(PSG3PilotIdx));
    EXPECT_EQ(State(PSG3PilotGen), PSG_BUTTON_NORMAL);
    EXPECT_EQ(State(PSG3PilotNxt), PSG_BUTTON_UNAVAILABLE);
    EXPECT_EQ(State(PSG3PilotPrv), PSG_BUTTON_UNAVAILABLE);
    ASSERT_NO_FATAL_FAILURE(Picture("pilot_index"));

    // Leaving the index restores the page.
    ASSERT_EQ(psg_PilotIndexLeave(db), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_BAR);
    EXPECT_EQ(Current(), kGuideDir + book + "/PB/1.htm");
    EXPECT_FALSE(Shown(PSG3PilotGen));
    EXPECT_TRUE(Shown(PSG3PilotIdx));
    EXPECT_EQ(WalkInfo.mode, PSG_PILOT_PAGES_MODE);

    // From the index the second chapter's link opens its page inside "PB":
    // Index is then out of use and leaving the page goes to the guide menu.
    ASSERT_EQ(psg_RIDUDAPilotMenuSelect(db), KTX_SUCCESS);
    ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kRight), KTX_SUCCESS);
    EXPECT_EQ(std::string(WalkInfo.link.target), "PB/2.htm");
    ASSERT_EQ(psg_PilotIndexItemSelect(db), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_PAGE);
    EXPECT_EQ(Current(), kGuideDir + book + "/PB/2.htm");
    EXPECT_EQ(NextIndexStatus, 0);
    EXPECT_FALSE(Shown(PSG3PilotGen));
    EXPECT_EQ(States(), (std::vector<int32_t>{3, 3, 0}));
    ASSERT_EQ(psg_PilotBookProcessLeaveEvt(db), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), psg::kDialogBar);
    // Entering again goes straight to the page.
    ASSERT_EQ(psg_RIDUDAPilotProcessEvent(db), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_PAGE);

    // A link to a book outside "PB" makes Index usable again.
    Page("/OTHER/1.htm", pilotpages::numberedPage(1, 1));
    Page(book + "/PB/3.htm", LinkPage({"../../OTHER/1.htm"}));
    WalkInfo.pageNumber = 3;
    ASSERT_EQ(psg_DisplayPage(HTK_FIRST), KTX_SUCCESS);
    ASSERT_EQ(psg_GotoSelectedHyperLink(db), KTX_SUCCESS);
    EXPECT_EQ(Current(), kGuideDir + "/OTHER/1.htm");
    EXPECT_EQ(NextIndexStatus, 1);
}

TEST_F(PsgPilotWinTest, LinksOffTheCardOrTooLongAreNotOpened)
{
    // Both exist where the link would lead if it were followed blindly.
    std::filesystem::create_directories(Path("/etc"));
    std::ofstream(Path("/etc/passwd")) << "<p>secret</p>";
    const std::string longName = std::string(300, 'a') + ".htm";
    Page("/BOOK/1.htm", LinkPage({"../../../../../../etc/passwd", "../../../../../../etc/1.htm", longName}));
    ASSERT_NO_FATAL_FAILURE(Open({"/BOOK/1.htm"}));
    for (int link = 0; link < 3; ++link) {
        SCOPED_TRACE(link);
        ASSERT_EQ(psg_RIDUDAClosePilotWin(), KTX_SUCCESS);
        ASSERT_EQ(psg_RIDUDAOpenPilotWin(db), KTX_SUCCESS);
        ASSERT_EQ(WalkInfo.pageShown, 1);
        for (int i = 0; i < link; ++i) {
            ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kRight), KTX_SUCCESS);
        }
        ASSERT_EQ(psg_GotoSelectedHyperLink(db), KTX_SUCCESS);
        EXPECT_EQ(WalkInfo.pageShown, 0) << "Unable to Open file";
        EXPECT_EQ(Current().find("/etc"), std::string::npos);
        // Page keys do nothing until another page is shown.
        const HtkPoint scroll = WalkInfo.scroll;
        ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kDown), KTX_SUCCESS);
        EXPECT_EQ(WalkInfo.scroll.y, scroll.y);
        // The bar does not enter a page that is not shown.
        db->optEvent.dialogId = PSG_DIALOG_PILOT_BAR;
        ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kDown), KTX_SUCCESS);
        EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_BAR);
    }
    ASSERT_NO_FATAL_FAILURE(Picture("pilot_unable_to_open"));
}

TEST_F(PsgPilotWinTest, LinksOutsideTheSectionAreNotFocused)
{
    pilotpages::Section inside = Section(kPort, 2);
    inside.paragraphs.push_back("<a href=\"IN/1.htm\">inside</a>");
    pilotpages::Section outside = Section("Other Port", 2);
    outside.paragraphs.push_back("<a href=\"OUT/1.htm\">outside</a>");
    Sections("/LINKS.htm", {inside, outside});
    ASSERT_NO_FATAL_FAILURE(Open({"/LINKS.htm"}));
    ASSERT_EQ(WalkInfo.page.linkCount, 2);
    EXPECT_EQ(std::string(WalkInfo.link.target), "IN/1.htm");
    ASSERT_EQ(Key(psg_RIDUDAPilotBookMoveEvt, psg::kRight), KTX_SUCCESS);
    EXPECT_EQ(WalkInfo.page.settings.focusedLink, 0);
    EXPECT_EQ(std::string(WalkInfo.link.target), "IN/1.htm");
}

TEST_F(PsgPilotWinTest, NoTextShowsTheMessageAndAChartEventClosesTheGuide)
{
    ASSERT_NO_FATAL_FAILURE(Open({"/NOTHING.htm"}));
    ASSERT_FALSE(psg_IsDataPresent());
    EXPECT_TRUE(Shown(PSG3PilotMsg));
    EXPECT_FALSE(Shown(PSG3PilotBook));
    ASSERT_NO_FATAL_FAILURE(Picture("pilot_no_guidebooks"));
    // Down does not enter an empty pilot book.
    ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kDown), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), psg::kDialogBar);
    ASSERT_EQ(psg_CloseRIDUDAMenu(db), KTX_SUCCESS);
    EXPECT_FALSE(Shown(PSG3PilotMsg));

    // "Pilots" entered on a site with pilot text, and a chart event on the
    // page: every window closes, back to the chart.
    Fresh();
    Sections("/EAST.htm", {Section(kPort, 4)});
    ASSERT_NO_FATAL_FAILURE(Open({"/EAST.htm"}));
    EXPECT_TRUE(Shown(PSG3PilotBook));
    ASSERT_EQ(Key(psg_RIDUDAMenuMove, psg::kDown), KTX_SUCCESS);
    EXPECT_EQ(Dialog(), PSG_DIALOG_PILOT_BAR);
    ASSERT_EQ(Key(psg_RIDUDAPilotMoveEvt, psg::kDown), KTX_SUCCESS);
    ASSERT_EQ(Dialog(), PSG_DIALOG_PILOT_PAGE);
    ASSERT_EQ(psg_PilotSubDlgProcessLeave(db), KTX_SUCCESS);
    for (WD* window : {&PSG3PilotBook, &PSG3PBScrl, &PSG3PilotIdx, &PSG3PilotNxt, &PSG3PilotPrv, &PSG3MenuWD,
                       &PSG3PortInfoWD}) {
        EXPECT_FALSE(Shown(*window));
    }
    EXPECT_EQ(db->status, FE_ST_PLAN);
}
