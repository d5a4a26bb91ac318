// The card: directories, status polling, alarms, user-file lists, pages of
// twelve names and default names.
#include "chart/tests/chart_fixture.h"

#include "chart/ch2_record.h"
#include "platform/ktx_task.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

// The polling takes the card as present while this file exists.
const char* kCardFile = "/sys/block/mmcblk0/device/cid";

// Reads only the first count entries, so names left over from an earlier, longer page do not show
// up.
std::vector<std::string> pageNames(const CFViewFileInfoArray& page)
{
    std::vector<std::string> names;
    for (int i = 0; i < page.count; ++i) {
        names.push_back(page.entries[i].name);
    }
    return names;
}

// Both ends are included: 13 to 24 gives twelve names, ROUTE013 to ROUTE024. The zero padding
// makes alphabetical order the same as numerical order.
std::vector<std::string> numbered(const char* prefix, int first, int last)
{
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d", prefix, n);
        names.push_back(name);
    }
    return names;
}

// Fills the global list directly, without reading the card. The copy is unchecked, so each name
// must fit an entry and the names must fit the list.
void setListed(const std::vector<std::string>& names)
{
    CF_FileList.count = static_cast<int32_t>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        std::memset(&CF_FileList.entries[i], 0, sizeof(CFFileInfo));
        std::strcpy(CF_FileList.entries[i].name, names[i].c_str());
        // Starting from the identity order, the numbers found after a sort are positions in the
        // names passed in.
        CF_FileList.order[i] = static_cast<int32_t>(i);
    }
}

} // namespace

class CardTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Pins local time to UTC, so that file dates compare equal to the timegm value in the date
        // test on any machine. tzset makes the C library take up the new zone.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    // Creates empty files "name + extension" in a card directory.
    void MakeFiles(int directory, const char* extension, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            char path[CFA_PATH_CHARS];
            // The path comes from the function under test, so the files land wherever it points;
            // the path table itself is checked against literal paths in
            // PathsFollowTheDirectoryTable.
            cfa_MakeFullPath(name.c_str(), extension, directory, path);
            WriteBytes(path, {});
        }
    }

    // Only the marker file goes. The folders under /mnt/UPDATE stay, so a CFA_NO_CARD afterwards
    // comes from the card check and not from missing files.
    void RemoveCard() { std::filesystem::remove(Path(kCardFile)); }
    // A failed ASSERT returns from this helper only; the calling test carries on.
    void InsertCard() { ASSERT_TRUE(Write(kCardFile, "card\n")); }
};

TEST_F(CardTest, PathsFollowTheDirectoryTable)
{
    struct Case {
        int index;
        const char* name;
        const char* extension;
        const char* path;
    };
    // Pilot books share the charts folder and get PB put before the name, so "book" becomes
    // PBbook. The root entry adds no folder at all.
    const Case cases[] = {
        {CFA_DIR_CHARTS, "ALPS", ".qx2", "/mnt/UPDATE/QUILLARE/CHARTS/ALPS.qx2"},
        {CFA_DIR_ROUTES, "ROUTE001", ".rut", "/mnt/UPDATE/TERVIK/DATA_SKI/ROUTES/ROUTE001.rut"},
        {CFA_DIR_MARKERS, "M", ".mrk", "/mnt/UPDATE/TERVIK/DATA_SKI/MARKERS/M.mrk"},
        {CFA_DIR_TRACKS, "T", ".trk", "/mnt/UPDATE/TERVIK/DATA_SKI/TRACKS/T.trk"},
        {CFA_DIR_PILOT_BOOKS, "book", "", "/mnt/UPDATE/QUILLARE/CHARTS/PBbook"},
        {CFA_DIR_ROOT, "log", "", "/mnt/UPDATE/log"},
        {CFA_DIR_TOPDOWN, "p.jp2", "", "/mnt/UPDATE/QUILLARE/CHARTS/TOPDOWN/p.jp2"},
        {CFA_DIR_DATASETS, "D", ".dds", "/mnt/UPDATE/QUILLARE/CHARTS/D.dds"},
        {CFA_DIR_LOGS, "LOG00001", ".dat", "/mnt/UPDATE/TERVIK/DATA_SKI/LOG/LOG00001.dat"},
    };
    for (const Case& c : cases) {
        char path[CFA_PATH_CHARS];
        EXPECT_EQ(cfa_MakeFullPath(c.name, c.extension, c.index, path), KTX_SUCCESS);
        EXPECT_STREQ(path, c.path);
    }
    char path[CFA_PATH_CHARS];
    cfa_GetPath(CFA_DIR_DATA, path);
    EXPECT_STREQ(path, "/mnt/UPDATE/TERVIK/DATA_SKI");
    cfa_GetPath(CFA_DIR_PRODUCT, path);
    EXPECT_STREQ(path, "/mnt/UPDATE/TERVIK");
    // The buffer still holds the product path here, so the empty string shows that an index out of
    // range clears it.
    cfa_GetPath(-1, path);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(CF_Control.count, CFA_DIRECTORY_COUNT);
}

TEST_F(CardTest, PollingSeesTheCardComeAndGoOnce)
{
    EXPECT_EQ(CF_Status, CFA_STATUS_UNKNOWN);
    // A value no poll is expected to give, so the check below proves that status was written.
    int32_t status = -5;
    // The return value tells of a change and status tells the state. The first poll leaves
    // CFA_STATUS_UNKNOWN and so counts as an insertion; the second finds nothing new and returns
    // KTX_SUCCESS.
    EXPECT_EQ(cfa_CheckStatus(0, &status), CFA_CARD_INSERTED);
    EXPECT_EQ(status, CFA_STATUS_READY);
    EXPECT_EQ(cfa_CheckStatus(0, &status), KTX_SUCCESS);

    const std::string chart = ChartPath("OPEN");
    WriteBytes(chart, {1, 2, 3});
    // One chart file is opened in four slots spread over the table, so the loop after the removal
    // shows that closing reaches beyond the first slots.
    for (ChartSlot slot : {0, 7, 57, 249}) {
        OpenSlot(slot, chart);
    }
    // Set by hand, as nothing here loads charts by name; the removal must reset the count and
    // blank the name to a single space.
    NumOfLoadedCharts = 7;
    std::strcpy(ChartNames[7], "OPEN");

    RemoveCard();
    EXPECT_EQ(cfa_CheckStatus(0, &status), CFA_CARD_REMOVED);
    EXPECT_EQ(status, CFA_STATUS_NO_CARD);
    for (ChartSlot slot = 0; slot < CHA_SLOTS; ++slot) {
        ASSERT_EQ(ChInfo[slot], CHA_CLOSED) << slot;
        ASSERT_EQ(drch_cfFile[slot], CHA_CLOSED) << slot;
    }
    EXPECT_STREQ(ChartNames[7], " ");
    EXPECT_EQ(NumOfLoadedCharts, 0);
    EXPECT_EQ(neighbours.imageCloses, 1);
    EXPECT_EQ(neighbours.chartCode, "DEDAZ");
    // Polling again without a card must not repeat the clean-up, so imageCloses stays at 1.
    EXPECT_EQ(cfa_CheckStatus(0, &status), KTX_SUCCESS);
    EXPECT_EQ(neighbours.imageCloses, 1);

    InsertCard();
    EXPECT_EQ(cfa_CheckStatus(0, &status), CFA_CARD_INSERTED);
    EXPECT_EQ(status, CFA_STATUS_READY);
    // Polling reports changes through its return value alone; neither the removal nor the
    // insertions raised an alarm.
    EXPECT_TRUE(neighbours.alarms.empty());
}

TEST_F(CardTest, WarningsMapToFrontEndAlarms)
{
    // Several codes share an alarm: 107, 118 and 119 all give 42. Even KTX_SUCCESS raises one, 41,
    // so a caller has to leave out successful results itself.
    const std::pair<KtxStatus, int> cases[] = {
        {CFA_NO_CARD, 39},  {CFA_SHORT_WRITE, 40},   {CFA_CODE_107, 42}, {CFA_CODE_118, 42},
        {CFA_CODE_119, 42}, {CFA_CODE_11A, 45},      {CFA_CHART_REFUSED, 44}, {CFA_NO_CHART, 46},
        {CFA_NOT_OPENED, 41}, {KTX_SUCCESS, 41},
    };
    for (const auto& [code, alarm] : cases) {
        // Cleared for each case, so the comparison demands exactly one alarm per warning.
        neighbours.alarms.clear();
        EXPECT_EQ(cfa_WarningManager(code), KTX_SUCCESS);
        EXPECT_EQ(neighbours.alarms, std::vector<int>{alarm}) << std::hex << code;
    }
}

TEST_F(CardTest, ListingCutsNamesToEightCharacters)
{
    MakeFiles(CFA_DIR_ROUTES, ".rut", {"LONGROUTE1", "r1"});
    // Lies in the routes folder with a track's extension, so the count of 2 shows that the listing
    // filters by extension as well as by folder.
    MakeFiles(CFA_DIR_ROUTES, ".trk", {"NOTROUTE"});
    ASSERT_EQ(cfa_GetDataListFile(CFA_KIND_ROUTES), KTX_SUCCESS);
    ASSERT_EQ(CF_FileList.count, 2);
    std::vector<std::string> names;
    for (int i = 0; i < CF_FileList.count; ++i) {
        names.push_back(CF_FileList.entries[i].name);
        EXPECT_EQ(CF_FileList.order[i], i);
    }
    // Directory reading promises no order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LONGROUT", "r1"}));
}

TEST_F(CardTest, ListingKeepsSizeAndFileDateInSeconds)
{
    char path[CFA_PATH_CHARS];
    cfa_MakeFullPath("T1", ".trk", CFA_DIR_TRACKS, path);
    WriteBytes(path, {1, 2, 3, 4, 5});
    // 7 March 2009 13:45:31; FAT times keep even seconds.
    struct tm when = {};
    // struct tm counts years from 1900 and months from 0, so 109 and 2 mean March 2009.
    when.tm_year = 109;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 31;
    const time_t seconds = timegm(&when);
    // utimes takes the access time first and the modification time second.
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimes(Path(path).c_str(), times), 0);

    ASSERT_EQ(cfa_GetDataListFile(CFA_KIND_TRACKS), KTX_SUCCESS);
    ASSERT_EQ(CF_FileList.count, 1);
    EXPECT_STREQ(CF_FileList.entries[0].name, "T1");
    EXPECT_EQ(CF_FileList.entries[0].size, 5u);
    // The odd second 31 comes back as 30, one less than was set.
    EXPECT_EQ(CF_FileList.entries[0].time, static_cast<uint32_t>(seconds - 1));
}

TEST_F(CardTest, ListingFailures)
{
    EXPECT_EQ(cfa_GetDataListFile(CFA_KIND_TRACKS), CFA_NO_FILE);
    EXPECT_EQ(cfa_GetDataListFile(0), CFA_BAD_KIND);
    EXPECT_EQ(cfa_GetDataListFile(6), CFA_BAD_KIND);
    MakeFiles(CFA_DIR_TRACKS, ".trk", {"TRK00001"});
    // The track file is still in its folder, so the answer changes from a listing to CFA_NO_CARD
    // through the card check alone.
    RemoveCard();
    EXPECT_EQ(cfa_GetDataListFile(CFA_KIND_TRACKS), CFA_NO_CARD);
    EXPECT_EQ(CF_FileList.count, 0);
}

TEST_F(CardTest, ACardLaidOutInAnotherCaseIsReadAsOnTheDevice)
{
    // The card's folders in the case another writer gave them; the engine
    // names them in capitals, and the card's file system ignores case.
    WriteBytes("/mnt/UPDATE/tervik/Data_Ski/routes/R1.rut", {});
    WriteBytes("/mnt/UPDATE/tervik/Data_Ski/routes/Alps.rut", {});
    ASSERT_EQ(cfa_GetDataListFile(CFA_KIND_ROUTES), KTX_SUCCESS);
    ASSERT_EQ(CF_FileList.count, 2);
    std::vector<std::string> names = {CF_FileList.entries[0].name, CF_FileList.entries[1].name};
    std::sort(names.begin(), names.end());
    // Folder case is ignored, but listed names keep the case they have on the card: "Alps" is not
    // turned into capitals.
    EXPECT_EQ(names, (std::vector<std::string>{"Alps", "R1"}));

    chartwriter::ChartPlan plan;
    plan.info.titleTextId = 0x1234;
    WriteBytes("/mnt/UPDATE/quillare/charts/lower.qx2", chartwriter::BuildChart(plan));
    // Asks for LOWER while the file is lower.qx2. The title id read back proves that the slot
    // opened this very chart.
    OpenSlot(2, ChartPath("LOWER"));
    ChartInfo info = {};
    ASSERT_EQ(ch2_ChartInfo(2, &info), KTX_SUCCESS);
    EXPECT_EQ(info.titleTextId, 0x1234);
}

TEST_F(CardTest, SortingIgnoresCaseAndKeepsEqualNamesInListingOrder)
{
    const std::vector<std::string> names = {"b", "A", "c", "a", "B"};
    setListed(names);
    cfa_SortFilesByName(1);
    // Ascending gives A, a, b, B, c, which are positions 1, 3, 0, 4, 2: "A" was listed before "a",
    // and "b" before "B".
    EXPECT_EQ(std::vector<int32_t>(CF_FileList.order, CF_FileList.order + 5), (std::vector<int32_t>{1, 3, 0, 4, 2}));
    setListed(names);
    cfa_SortFilesByName(0);
    // Descending is not the ascending order reversed. Equal names still keep their listing order,
    // so b (0) precedes B (4) and A (1) precedes a (3).
    EXPECT_EQ(std::vector<int32_t>(CF_FileList.order, CF_FileList.order + 5), (std::vector<int32_t>{2, 0, 4, 1, 3}));
}

TEST_F(CardTest, PagesOfTwelveStayAlignedToTheListStart)
{
    // Twenty-five files make pages of 1 to 12, 13 to 24 and a last page with 25 alone.
    MakeFiles(CFA_DIR_ROUTES, ".rut", numbered("ROUTE", 1, 25));
    CFViewFileInfoArray page = {};
    FileListCursor cursor = {};

    // Going backward starts on the last page, which holds only ROUTE025 because pages are counted
    // from the start of the list, not from its end.
    EXPECT_EQ(cfa_GetIniObjects(&page, &cursor, CFA_BACKWARD, 0, CFA_KIND_ROUTES, 1, 1), KTX_SUCCESS);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 25, 25));
    // CFA_LIST_FULL marks a page with all twelve places used; the short last page returns
    // KTX_SUCCESS.
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_BACKWARD_2), CFA_LIST_FULL);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 13, 24));
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_BACKWARD), CFA_LIST_FULL);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 1, 12));
    // Stepping back from the first page wraps round to the last one.
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_BACKWARD), KTX_SUCCESS);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 25, 25));

    // The first request returns KTX_SUCCESS even for a full page, whereas cfa_GetSeqObjects
    // returns CFA_LIST_FULL for these same twelve names.
    EXPECT_EQ(cfa_GetIniObjects(&page, &cursor, CFA_FORWARD, 0, CFA_KIND_ROUTES, 1, 1), KTX_SUCCESS);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 1, 12));
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_BACKWARD), KTX_SUCCESS);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 25, 25));
    // Stepping forward from the last page wraps to the first. The _2 direction moves by one page
    // here, like the plain one.
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_FORWARD_2), CFA_LIST_FULL);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 1, 12));
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_FORWARD), CFA_LIST_FULL);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 13, 24));
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_BACKWARD), CFA_LIST_FULL);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 1, 12));
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_FORWARD), CFA_LIST_FULL);
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_FORWARD), KTX_SUCCESS);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 25, 25));
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, CFA_FORWARD), CFA_LIST_FULL);
    EXPECT_EQ(pageNames(page), numbered("ROUTE", 1, 12));

    // An unknown direction empties the page but still returns KTX_SUCCESS, so a caller must look
    // at the count.
    EXPECT_EQ(cfa_GetSeqObjects(&page, &cursor, 4), KTX_SUCCESS);
    EXPECT_EQ(page.count, 0);
}

TEST_F(CardTest, LineInMemoryIsListedFirstAsCurrent)
{
    // The route and marker pages' data, as the point store is asked for them.
    char routePage = 0;
    char markerPage = 0;
    // The page table is global, so its pointers are saved and put back at the end. An ASSERT added
    // in between could leave the test early, with the table pointing at dead local variables.
    void* const saved[] = {KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data, KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data};
    KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data = &routePage;
    KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data = &markerPage;
    struct Case {
        int kind;
        int directory;
        const char* extension;
        std::vector<void*> pages;
    };
    // Routes and markers ask the point store for their own page once. Tracks ask for none, hence
    // the empty list.
    const Case cases[] = {
        {CFA_KIND_ROUTES, CFA_DIR_ROUTES, ".rut", {&routePage}},
        {CFA_KIND_MARKERS, CFA_DIR_MARKERS, ".mrk", {&markerPage}},
        {CFA_KIND_TRACKS, CFA_DIR_TRACKS, ".trk", {}},
    };
    for (const Case& c : cases) {
        MakeFiles(c.directory, c.extension, {"B", "A"});
        neighbours.linePages.clear();
        neighbours.lineInMemory = neighbours.trackInMemory = true;
        CFViewFileInfoArray page = {};
        FileListCursor cursor = {};
        EXPECT_EQ(cfa_GetIniObjects(&page, &cursor, CFA_FORWARD, CFA_PURPOSE_WITH_CURRENT, c.kind, 1, 1),
                  KTX_SUCCESS);
        // The line in memory is placed outside the sort: alphabetically "CURRENT " would come
        // after A and B.
        EXPECT_EQ(pageNames(page), (std::vector<std::string>{"CURRENT ", "A", "B"})) << c.kind;
        EXPECT_EQ(neighbours.linePages, c.pages);
        EXPECT_EQ(cursor.last, 2);
        // The line in memory has no file behind it, so its entry carries a time of 0.
        EXPECT_EQ(CF_FileList.entries[0].time, 0u);

        // With another purpose the line is left out although it is still in memory. The last
        // argument 0 turns the sort to descending.
        cfa_GetIniObjects(&page, &cursor, CFA_FORWARD, 1, c.kind, 1, 0);
        EXPECT_EQ(pageNames(page), (std::vector<std::string>{"B", "A"}));
        // The opposite case: the purpose asks for the current line, but nothing is in memory.
        neighbours.lineInMemory = neighbours.trackInMemory = false;
        cfa_GetIniObjects(&page, &cursor, CFA_FORWARD, CFA_PURPOSE_WITH_CURRENT, c.kind, 1, 1);
        EXPECT_EQ(pageNames(page), (std::vector<std::string>{"A", "B"}));
    }

    // No file yet, but a track in memory: the page holds the track alone.
    neighbours.trackInMemory = true;
    CFViewFileInfoArray page = {};
    FileListCursor cursor = {};
    // A track in memory belongs to the tracks list only, so the logs page stays empty.
    EXPECT_EQ(cfa_GetIniObjects(&page, &cursor, CFA_BACKWARD, CFA_PURPOSE_WITH_CURRENT, CFA_KIND_LOGS, 1, 1),
              CFA_NO_FILE);
    EXPECT_EQ(page.count, 0);
    // The loop above left A and B in this folder; it has to go for the tracks to count as having
    // no file.
    std::filesystem::remove_all(Path("/mnt/UPDATE/TERVIK/DATA_SKI/TRACKS"));
    // CFA_NO_FILE does not mean an empty page here: the track in memory is still listed.
    EXPECT_EQ(cfa_GetIniObjects(&page, &cursor, CFA_BACKWARD, CFA_PURPOSE_WITH_CURRENT, CFA_KIND_TRACKS, 1, 1),
              CFA_NO_FILE);
    EXPECT_EQ(pageNames(page), std::vector<std::string>{"CURRENT "});

    // A point store failure is passed on unchanged, even with purpose 0, which does not ask for
    // the current line.
    neighbours.pointStoreResult = 0x00000777u;
    EXPECT_EQ(cfa_GetIniObjects(&page, &cursor, CFA_FORWARD, 0, CFA_KIND_ROUTES, 1, 1), 0x00000777u);
    // The point store is still set to fail, so CFA_NO_CARD shows that the card check comes first.
    RemoveCard();
    EXPECT_EQ(cfa_GetIniObjects(&page, &cursor, CFA_FORWARD, 0, CFA_KIND_ROUTES, 1, 1), CFA_NO_CARD);
    KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data = saved[0];
    KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data = saved[1];
}

TEST_F(CardTest, DefaultNamesAreFreeNamesOfEightCharacters)
{
    struct Case {
        int kind;
        int directory;
        const char* extension;
        std::vector<std::string> existing;
        const char* name;
    };
    // Files stay between cases, so the empty routes case must come first. "route002" blocks
    // ROUTE002 despite its case, giving ROUTE003, and the gap between TRK00001 and TRK00003 is
    // filled before counting on.
    const Case cases[] = {
        {CFA_KIND_ROUTES, CFA_DIR_ROUTES, ".rut", {}, "ROUTE001"},
        {CFA_KIND_ROUTES, CFA_DIR_ROUTES, ".rut", {"ROUTE001", "route002"}, "ROUTE003"},
        {CFA_KIND_TRACKS, CFA_DIR_TRACKS, ".trk", {"TRK00001", "TRK00003"}, "TRK00002"},
        {CFA_KIND_MARKERS, CFA_DIR_MARKERS, ".mrk", {}, "MRKGRP01"},
        {CFA_KIND_LOGS, CFA_DIR_LOGS, ".dat", {"LOG00001"}, "LOG00002"},
    };
    for (const Case& c : cases) {
        MakeFiles(c.directory, c.extension, c.existing);
        char name[CFA_NAME_BYTES] = {};
        EXPECT_EQ(cfa_GetDefaultName(name, c.kind), KTX_SUCCESS);
        EXPECT_STREQ(name, c.name);
    }
    char name[CFA_NAME_BYTES] = {};
    // Data sets can be listed but have no default name.
    EXPECT_EQ(cfa_GetDefaultName(name, CFA_KIND_DATASETS), CFA_BAD_KIND);
    RemoveCard();
    EXPECT_EQ(cfa_GetDefaultName(name, CFA_KIND_ROUTES), CFA_NO_CARD);
}

// MRKGRP100.mrk is listed as "MRKGRP10", so a nine-character candidate can
// never be told free: proposing it would overwrite the file.
TEST_F(CardTest, NoDefaultNameWhenEveryShortCandidateIsTaken)
{
    std::vector<std::string> markers;
    for (int n = 1; n <= 100; ++n) {
        char marker[16];
        // The width is a minimum, so 1 to 99 take up every two-digit name and 100 prints as the
        // nine-character MRKGRP100.
        std::snprintf(marker, sizeof marker, "MRKGRP%02d", n);
        markers.push_back(marker);
    }
    MakeFiles(CFA_DIR_MARKERS, ".mrk", markers);
    char name[CFA_NAME_BYTES] = {};
    EXPECT_EQ(cfa_GetDefaultName(name, CFA_KIND_MARKERS), CFA_TOO_MANY_FILES);
    // On failure no half-made candidate is left in the buffer.
    EXPECT_STREQ(name, "");

    std::vector<std::string> logs;
    for (int n = 1; n <= CFA_MAX_FILES; ++n) {
        char log[16];
        // These names never match a LOG candidate, so LOG00001 is free on the card. The request is
        // refused all the same because the list is full, and a full list cannot show whether
        // further files exist.
        std::snprintf(log, sizeof log, "L%04d", n);
        logs.push_back(log);
    }
    MakeFiles(CFA_DIR_LOGS, ".dat", logs);
    EXPECT_EQ(cfa_GetDataListFile(CFA_KIND_LOGS), CFA_LIST_FULL);
    EXPECT_EQ(cfa_GetDefaultName(name, CFA_KIND_LOGS), CFA_TOO_MANY_FILES);
}
