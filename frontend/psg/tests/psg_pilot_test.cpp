// Finding the guide's pilot text: tag sections over several files, books
// of numbered pages, paths refused off the card or too long for their
// slots, a damaged directory, and the tables' bounds.
#include "frontend/psg/tests/psg_pilot_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Only EAST.htm and SOUTH/S.htm hold a section for the site, so they fill slots 0 and 1. The
// missing file and WEST.htm take no slot and do not end the search.
TEST_F(PsgPilotTest, SectionsOverSeveralFilesKeepOnlyTheFilesHoldingThem)
{
    // The site's sections have 12, 20 and 30 paragraphs in reading order, so the rising heights
    // checked below also prove the order in which sections are stored.
    Sections("/EAST.htm", {Section(kPort, 12), Section("Other Port", 3), Section(kPort, 20)});
    Sections("/WEST.htm", {Section("Other Port", 3)});
    // The port is in lower case here and the name given to Find uses backslashes. The section must
    // still match, and the stored path must come out with forward slashes.
    Sections("/SOUTH/S.htm", {Section("grand hotel", 30)});
    ASSERT_NO_FATAL_FAILURE(Find({"/EAST.htm", "/MISSING.htm", "/WEST.htm", "\\SOUTH\\S.htm"}));

    EXPECT_STREQ(HtmlInfo.portName, kPort.c_str());
    EXPECT_EQ(HtmlInfo.mode, PSG_PILOT_SECTIONS_MODE);
    ASSERT_EQ(HtmlInfo.fileCount, 2);
    EXPECT_EQ(std::string(HtmlInfo.files[0]), kGuideDir + "/EAST.htm");
    EXPECT_EQ(std::string(HtmlInfo.files[1]), kGuideDir + "/SOUTH/S.htm");
    ASSERT_EQ(HtmlInfo.sectionCount, 3);
    // Longer sections are taller; every height is a positive span.
    EXPECT_GT(HtmlInfo.sectionHeights[0], 0);
    EXPECT_GT(HtmlInfo.sectionHeights[1], HtmlInfo.sectionHeights[0]);
    EXPECT_GT(HtmlInfo.sectionHeights[2], HtmlInfo.sectionHeights[1]);
    // The total is the plain sum only because the sections together fill at least one page; the
    // next test covers the shorter case.
    EXPECT_EQ(HtmlInfo.totalHeight, HeightSum());
    EXPECT_GE(HtmlInfo.totalHeight, PSG_PILOT_PAGE);
    EXPECT_TRUE(psg_IsDataPresent());
}

TEST_F(PsgPilotTest, AShortSectionCountsAsOneView)
{
    Sections("/ONE.htm", {Section(kPort, 1)});
    ASSERT_NO_FATAL_FAILURE(Find({"/ONE.htm"}));
    ASSERT_EQ(HtmlInfo.sectionCount, 1);
    EXPECT_LT(HtmlInfo.sectionHeights[0], PSG_PILOT_PAGE);
    // One paragraph is lower than a page, so the total is raised to a full page and differs from
    // the sum of the heights.
    EXPECT_EQ(HtmlInfo.totalHeight, PSG_PILOT_PAGE);
}

// When no named file holds a section for the site, the last name is taken as a page of a book, and
// its directory is listed for the other pages.
TEST_F(PsgPilotTest, TheLastFileWithoutSectionsOpensANumberedBook)
{
    for (const char* page : {"1", "2", "4"}) {
        Page(std::string("/BOOK/") + page + ".htm", pilotpages::numberedPage(std::atoi(page), 4));
    }
    // A name that is not a number must not affect the lowest or highest page.
    Page("/BOOK/notes.htm", "<p>Not a page.</p>");
    Sections("/EAST.htm", {Section("Other Port", 3)});
    ASSERT_NO_FATAL_FAILURE(Find({"/EAST.htm", "/BOOK/2.htm"}));

    EXPECT_EQ(HtmlInfo.mode, PSG_PILOT_PAGES_MODE);
    // The requested page is kept in slot 0 while the count stays 0, so code reading the slot in
    // this mode cannot rely on the file count.
    EXPECT_EQ(HtmlInfo.fileCount, 0);
    EXPECT_EQ(std::string(HtmlInfo.files[0]), kGuideDir + "/BOOK/2.htm");
    EXPECT_EQ(std::string(HtmlInfo.bookDirectory), kGuideDir + "/BOOK");
    EXPECT_STREQ(WalkInfo.extension, ".htm");
    EXPECT_EQ(WalkInfo.pageNumber, 2);
    EXPECT_EQ(std::string(WalkInfo.pagePath), kGuideDir + "/BOOK/2.htm");
    EXPECT_EQ(WalkInfo.lowestPage, 1);
    EXPECT_EQ(WalkInfo.highestPage, 4);
    // The count follows the highest number, not the files present: pages 1, 2 and 4 give 4.
    EXPECT_EQ(HtmlInfo.pageCount, 4);
    EXPECT_EQ(WalkInfo.indexPresent, 0);
    EXPECT_TRUE(psg_IsDataPresent());
}

TEST_F(PsgPilotTest, BooksFixTheirExtensionAndCountTheIndexPage)
{
    for (const char* page : {"1", "3"}) {
        Page(std::string("/PBP/") + page + ".pbp", pilotpages::numberedPage(std::atoi(page), 3));
    }
    Page("/PBP/2.htm", pilotpages::numberedPage(2, 3));
    for (const char* page : {"1", "2", "index"}) {
        Page(std::string("/IDX/") + page + ".htm", pilotpages::indexPage(2));
    }
    const std::string guide = kGuideDir;
    struct Case {
        std::string name;
        int32_t found;
        const char* extension;
        int16_t lowest, highest, count;
        int32_t index;
    };
    // Neither 3.htm nor 1.HTM exists in that spelling, so the page is found as .pbp and the book
    // is pages 1 to 3. 2.htm does exist, so only .htm files are listed: lowest and highest are
    // both 2, and the count is still 2.
    const Case cases[] = {
        {"3.htm", 1, ".pbp", 1, 3, 3, 0},
        {"1.HTM", 1, ".pbp", 1, 3, 3, 0},
        {"2.htm", 1, ".htm", 2, 2, 2, 0},   // the requested page's extension lists the book
        {"7.htm", 0, "", 0, 0, 0, 0},
    };
    // Nothing is reset between the cases, so the failing last one also shows that the extension
    // left by the case before it is cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t found = psg_InitSequentialMode((guide + "/PBP").c_str(), c.name.c_str());
        EXPECT_EQ(found, c.found);
        EXPECT_STREQ(WalkInfo.extension, c.extension);
        if (found == 1) {
            EXPECT_EQ(WalkInfo.lowestPage, c.lowest);
            EXPECT_EQ(WalkInfo.highestPage, c.highest);
            EXPECT_EQ(HtmlInfo.pageCount, c.count);
        } else {
            // A page that is not found still leaves its requested path behind. The name is fixed
            // to the one failing case, so another such case needs its own expected path.
            EXPECT_EQ(std::string(WalkInfo.pagePath), guide + "/PBP/7.htm");
            EXPECT_EQ(WalkInfo.pageShown, 0);
        }
    }
    // Which page is current after the listing depends on the directory's
    // order when an index page exists: only the book's figures are checked.
    ASSERT_EQ(psg_InitSequentialMode((guide + "/IDX").c_str(), "2.htm"), 1);
    EXPECT_EQ(WalkInfo.indexPresent, 1);
    // The index page counts as the lowest page and adds one to the count: highest page 2 plus the
    // index gives 3.
    EXPECT_EQ(WalkInfo.lowestPage, PSG_PILOT_INDEX_PAGE);
    EXPECT_EQ(WalkInfo.highestPage, 2);
    EXPECT_EQ(HtmlInfo.pageCount, 3);
}

TEST_F(PsgPilotTest, LinksAreJoinedToTheirDirectoryAndKeptOnTheCard)
{
    Page("/OTHER/1.htm", pilotpages::numberedPage(1, 1));
    // The test does not create BOOK/SUB, so the parent steps must be worked out on the text of the
    // path. Two steps up lead from PB/BOOK/SUB to PB, then down into OTHER.
    const std::string book = kGuideDir + "/BOOK/SUB";
    ASSERT_EQ(psg_InitSequentialMode(book.c_str(), "../../OTHER/1.htm"), 1);
    EXPECT_EQ(std::string(HtmlInfo.bookDirectory), kGuideDir + "/OTHER");
    ASSERT_EQ(psg_InitSequentialMode(book.c_str(), "./../../OTHER//1.htm"), 1);

    // A book off the card is never opened, even where such files exist.
    std::filesystem::create_directories(Path("/etc"));
    std::ofstream(Path("/etc/1.htm")) << pilotpages::numberedPage(1, 1);
    for (const std::string& link : {std::string("../../../../../etc/1.htm"), std::string("/etc/1.htm"),
                                    std::string("../../../../../../../../../etc/1.htm"),
                                    std::string(300, 'a') + "/1.htm"}) {
        SCOPED_TRACE(link.substr(0, 40));
        EXPECT_EQ(psg_InitSequentialMode(book.c_str(), link.c_str()), 0);
        // The successful opens above left a page count, so zero shows that a failed open clears
        // the earlier book's figures.
        EXPECT_EQ(HtmlInfo.pageCount, 0);
    }
}

TEST_F(PsgPilotTest, CardPaths)
{
    struct Case {
        const char* path;
        const char* resolved;   // nullptr: refused
    };
    // The resolved path is what counts: leaving the card's root and coming back is accepted. The
    // root alone is refused, and UPDATEX shows that the root must match as a whole directory name,
    // not as a prefix.
    const Case cases[] = {
        {"/mnt/UPDATE/A/B.htm", "/mnt/UPDATE/A/B.htm"},
        {"/mnt/UPDATE\\A\\.\\B.htm", "/mnt/UPDATE/A/B.htm"},
        {"/mnt/UPDATE/A/../C//D.htm", "/mnt/UPDATE/C/D.htm"},
        {"/mnt/UPDATE/../UPDATE/E.htm", "/mnt/UPDATE/E.htm"},
        {"/mnt/UPDATE/../etc/passwd", nullptr},
        {"/mnt/UPDATE/../../../../etc/passwd", nullptr},
        {"/mnt/UPDATE", nullptr},
        {"/mnt/UPDATEX/A.htm", nullptr},
        {"A/B.htm", nullptr},
    };
    char out[PSG_PILOT_PATH_CHARS];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(psg_CardPath(c.path, out, sizeof out), c.resolved != nullptr);
        // The buffer is shared by the cases, so a refusal must empty it rather than leave the
        // previous result.
        EXPECT_STREQ(out, c.resolved ? c.resolved : "");
    }
    // A path that does not fit is refused, never cut.
    const std::string fitting = "/mnt/UPDATE/" + std::string(PSG_PILOT_PATH_CHARS - 13, 'a');
    // The prefix has 12 characters, and PSG_PILOT_PATH_CHARS - 13 more leave exactly one place for
    // the terminator. One further character is refused.
    EXPECT_TRUE(psg_CardPath(fitting.c_str(), out, sizeof out));
    EXPECT_FALSE(psg_CardPath((fitting + "b").c_str(), out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST_F(PsgPilotTest, FilesOffTheCardOrTooLongAreMissing)
{
    // Both hold the site's section where they would be read.
    std::filesystem::create_directories(Path("/etc"));
    std::ofstream(Path("/etc/passwd")) << pilotpages::sectionedPage("x", {Section(kPort, 2)});
    // The name has 125 characters, fewer than the 128-character name the directory refuses in the
    // next test. Behind the 30-character guide directory the path reaches 155.
    const std::string longName = "/" + std::string(120, 'L') + ".htm";
    Sections(longName, {Section(kPort, 2)});
    ASSERT_NO_FATAL_FAILURE(Find({"/../../../../etc/passwd", longName}));
    EXPECT_EQ(HtmlInfo.fileCount, 0);
    // The last name cannot be resolved either, so the search does not fall back to a numbered
    // book.
    EXPECT_EQ(HtmlInfo.mode, PSG_PILOT_NONE);
    EXPECT_FALSE(psg_IsDataPresent());
}

TEST_F(PsgPilotTest, ADamagedDirectoryEndsTheSearchWithWhatWasFound)
{
    Sections("/EAST.htm", {Section(kPort, 4)});
    Sections("/WEST.htm", {Section(kPort, 4)});
    // The directory refuses a 128-character name: the files after it are not asked.
    ASSERT_NO_FATAL_FAILURE(Find({"/EAST.htm", std::string(128, 'm'), "/WEST.htm"}));
    EXPECT_EQ(HtmlInfo.fileCount, 1);
    EXPECT_EQ(HtmlInfo.sectionCount, 1);
    EXPECT_TRUE(psg_IsDataPresent());

    // A site type outside the directory's table: nothing is found.
    Fresh();
    // The type must be set before Find, which writes the directory. Find also expects
    // pag_InitPilotMenu to succeed, so a damaged directory means no text, not an error.
    site_.siteType = 3;
    ASSERT_NO_FATAL_FAILURE(Find({"/EAST.htm"}));
    EXPECT_EQ(HtmlInfo.fileCount, 0);
    EXPECT_FALSE(psg_IsDataPresent());
}

TEST_F(PsgPilotTest, TablesAreBounded)
{
    // The first file offers 25 sections and the 119 others one each, 144 in all from 120 files.
    std::vector<pilotpages::Section> many;
    for (int i = 0; i < 25; ++i) {
        many.push_back(Section(kPort, 1));
    }
    Sections("/MANY.htm", many);
    std::vector<std::string> names = {"/MANY.htm"};
    for (int i = 1; i < 120; ++i) {
        const std::string name = "/F" + std::to_string(i) + ".htm";
        Sections(name, {Section(kPort, 1)});
        names.push_back(name);
    }
    ASSERT_NO_FATAL_FAILURE(Find(names));
    EXPECT_EQ(HtmlInfo.fileCount, PSG_PILOT_FILES);
    // MANY.htm takes slot 0, so file Fn lands in slot n and F99 is the last one kept.
    EXPECT_EQ(std::string(HtmlInfo.files[PSG_PILOT_FILES - 1]), kGuideDir + "/F99.htm");
    EXPECT_EQ(HtmlInfo.sectionCount, PSG_PILOT_SECTIONS);
    // Sections that found no place in the table must not add to the total height.
    EXPECT_EQ(HtmlInfo.totalHeight, HeightSum());
}

TEST_F(PsgPilotTest, ToolkitFonts)
{
    // One font for each level, shared by the first two styles; the remaining styles have font 0.
    // The values were set by psg_InitHTMLToolkit in the fixture's SetUp, before any page is
    // opened.
    const int32_t fonts[HTK_FONT_LEVELS] = {8, 8, 8, 9, 10, 11};
    EXPECT_EQ(wrap_type, HTK_WRAP_ALL);
    for (int level = 0; level < HTK_FONT_LEVELS; ++level) {
        for (int style = 0; style < HTK_FONT_STYLES; ++style) {
            EXPECT_EQ(font_details[level][style].font, style < 2 ? fonts[level] : 0) << level << " " << style;
            EXPECT_EQ(font_details[level][style].zoom, 0x0101u);
        }
    }
}
