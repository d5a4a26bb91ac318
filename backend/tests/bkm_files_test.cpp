// User files on a sandbox card: store, recall and delete of routes, marker
// groups and tracks, and the files a recall refuses.
#include "backend/mtf.h"
#include "backend/tests/bkm_fixture.h"
#include "tools/userfiles/userfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace bkm_test {
namespace {

class UserFiles : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
    }

    int Newest() const
    {
        int block = -1;
        EXPECT_EQ(bkm_FlashRestoreBlock(&block), KTX_SUCCESS);
        return block;
    }
};

const struct Kind {
    int32_t item;
    int index;
    const char* name;
} kKinds[] = {{BKM_ITEM_ROUTE, BKM_INDEX_ROUTE, "WALK.rut"},
              {BKM_ITEM_MARKERS, BKM_INDEX_MARKERS, "LAKES.mrk"},
              {BKM_ITEM_TRACK, BKM_INDEX_TRACK, "RIDGE.trk"}};

// The page's edits reach the file though no pass stored them, the file is a
// byte copy of the newest block's item, complete (1 at byte 3), and clear
// empties the page and the newest backup.
TEST_F(UserFiles, StoreRecallAndDeleteEachKind)
{
    for (const Kind& k : kKinds) {
        FillAll(20, 21, 99, 3998);
        ASSERT_EQ(FullPass(), KTX_SUCCESS);
        FillAll(21, 17, 60, 2500);  // not backed up yet
        const Content edited = Pages();
        ASSERT_EQ(bkm_Store(k.item, kDirectory, k.name, 0), KTX_SUCCESS) << k.name;
        std::vector<uint8_t> file = Bytes(CardPath(k.name));
        ASSERT_EQ(file.size(), edited[k.index].size()) << k.name;
        EXPECT_EQ(file[3], 1);
        std::vector<uint8_t> item = Item(Newest(), k.index);
        item.resize(file.size());
        item[3] = 1;
        EXPECT_EQ(file, item) << k.name;
        file[3] = 0;
        EXPECT_EQ(file, edited[k.index]) << k.name;

        // Clear: the page is empty, and so is its item in the newest block.
        ASSERT_EQ(bkm_Store(k.item, kDirectory, k.name, 1), KTX_SUCCESS);
        const Content afterStore = Pages();
        DefaultPages();
        const Content empty = Pages();
        EXPECT_EQ(afterStore[k.index], empty[k.index]) << k.name;
        const Content afterClear = Restart();
        EXPECT_EQ(afterClear[k.index], empty[k.index]) << k.name;

        // Recall brings the file back into the page and into a new block,
        // with the file's 1 at byte 3.
        const int before = Newest();
        ASSERT_EQ(bkm_Recall(k.item, kDirectory, k.name), KTX_SUCCESS) << k.name;
        EXPECT_NE(Newest(), before);
        EXPECT_EQ(Pages()[k.index], edited[k.index]) << k.name;
        EXPECT_EQ(Item(Newest(), k.index)[3], 1);
        EXPECT_EQ(Restart()[k.index], edited[k.index]) << k.name;

        ASSERT_EQ(bkm_Delete(0, kDirectory, k.name), KTX_SUCCESS);
        EXPECT_FALSE(std::filesystem::exists(CardPath(k.name)));
        EXPECT_EQ(bkm_Delete(0, kDirectory, k.name), BKM_FILE_ERROR);
        EXPECT_EQ(bkm_Recall(k.item, kDirectory, k.name), BKM_FILE_ERROR);
    }
}

TEST_F(UserFiles, AShorterFileReplacesALongerOne)
{
    FillRoute(21, 30);
    ASSERT_EQ(bkm_Store(BKM_ITEM_ROUTE, kDirectory, "R.rut", 0), KTX_SUCCESS);
    ASSERT_EQ(Bytes(CardPath("R.rut")).size(), 36u + 48 * 21);
    FillRoute(3, 31);
    ASSERT_EQ(bkm_Store(BKM_ITEM_ROUTE, kDirectory, "R.rut", 0), KTX_SUCCESS);
    EXPECT_EQ(Bytes(CardPath("R.rut")).size(), 36u + 48 * 3);
    const Content stored = Pages();
    FillRoute(5, 32);
    ASSERT_EQ(bkm_Recall(BKM_ITEM_ROUTE, kDirectory, "R.rut"), KTX_SUCCESS);
    EXPECT_EQ(Pages()[BKM_INDEX_ROUTE], stored[BKM_INDEX_ROUTE]);
}

TEST_F(UserFiles, TheDirectoryIsCreatedWhenMissing)
{
    FillMarkers(3, 33);
    const char* deep = "/mnt/UPDATE/NEW/DEEPER/STILL";
    ASSERT_EQ(bkm_Store(BKM_ITEM_MARKERS, deep, "M.mrk", 0), KTX_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(Path(std::string(deep) + "/M.mrk")));
    EXPECT_EQ(bkm_CreateDir(deep), KTX_SUCCESS);
    EXPECT_EQ(bkm_CreateDir("relative/path"), BKM_FILE_ERROR);
}

TEST_F(UserFiles, AFullCardWritesNothing)
{
    FillTrack(3998, 34);
    cut_.freeBytes = 124 + 28 * 3998 - 1;
    EXPECT_EQ(bkm_Store(BKM_ITEM_TRACK, kDirectory, "T.trk", 0), BKM_CARD_FULL);
    EXPECT_FALSE(std::filesystem::exists(CardPath("T.trk")));
    cut_.freeBytes = 124 + 28 * 3998;
    EXPECT_EQ(bkm_Store(BKM_ITEM_TRACK, kDirectory, "T.trk", 0), KTX_SUCCESS);
    // pc_free saturates at 0xFFFFFFFF: a large card is compared unsigned.
    cut_.freeBytes = 0xFFFFFFFFu;
    EXPECT_EQ(bkm_Store(BKM_ITEM_TRACK, kDirectory, "T.trk", 0), KTX_SUCCESS);
    EXPECT_EQ(bkm_Store(BKM_ITEM_SETTINGS, kDirectory, "S.set", 0), BKM_FILE_REFUSED);
}

// Files written by the fixture writer from the record tables read into
// their pages as the writer laid them out.
TEST_F(UserFiles, FilesOfTheFixtureWriterRecall)
{
    std::filesystem::create_directories(Path(kDirectory));
    const UfLine line = userfiles_SampleLine(21);
    Put(CardPath("S.rut"), userfiles_Route(line));
    ASSERT_EQ(bkm_Recall(BKM_ITEM_ROUTE, kDirectory, "S.rut"), KTX_SUCCESS);
    int16_t count = 0;
    rtm_GetCountOfLine(routePage, &count);
    ASSERT_EQ(count, 21);
    for (int i = 0; i < 21; ++i) {
        NvMeterPos position{};
        rtm_SHSI_GetPosition(routePage, i, &position);
        EXPECT_EQ(position.x, line.points[i].x);
        EXPECT_EQ(position.y, line.points[i].y);
        char name[RTM_POINT_NAME_CHARS + 1] = {};
        rtm_SHSI_GetComment(routePage, i, name);
        EXPECT_EQ(std::string(name), line.points[i].name);
    }
    Put(CardPath("S.mrk"), userfiles_Markers(userfiles_SampleLine(99)));
    ASSERT_EQ(bkm_Recall(BKM_ITEM_MARKERS, kDirectory, "S.mrk"), KTX_SUCCESS);
    rtm_GetCountOfLine(markerPage, &count);
    EXPECT_EQ(count, 99);
    const UfTrack track = userfiles_SampleTrack(3998);
    Put(CardPath("S.trk"), userfiles_Track(track));
    ASSERT_EQ(bkm_Recall(BKM_ITEM_TRACK, kDirectory, "S.trk"), KTX_SUCCESS);
    rtm_GetCountOfLine(trackPage, &count);
    EXPECT_EQ(count, 3998);
    for (int i = 0; i < 3998; i += 97) {
        NvMeterPos position{};
        rtm_TKSI_GetTrkPointPos(trackPage, i, &position);
        EXPECT_EQ(position.x, track.segments[0].points[i].x);
        EXPECT_EQ(position.y, track.segments[0].points[i].y);
        EXPECT_EQ(infoPage[i], track.segments[0].points[i].info);
    }
    uint8_t time[3] = {};
    uint8_t date[3] = {};
    rtm_TKSD_GetPenDownTimeDate(trackPage, 0, time, date);
    EXPECT_EQ(date[0], 29);  // 29 February 2040, 12:00, past the signed seconds
    EXPECT_EQ(date[1], 2);
    EXPECT_EQ(date[2], 40);
    EXPECT_EQ(time[0], 12);
}

// The track page and its heights as they are now.
struct TrackNow {
    std::vector<uint8_t> page{std::begin(trackPage), std::end(trackPage)};
    std::vector<uint32_t> info{std::begin(infoPage), std::end(infoPage)};
};

// The offset of the first byte where two pages differ, -1 when they agree.
template <class T>
long FirstDifference(const std::vector<T>& a, const std::vector<T>& b)
{
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return at.first == a.end() && at.second == b.end() ? -1 : static_cast<long>((at.first - a.begin()) * sizeof(T));
}

// A track recalled, stored and recalled again, and carried through two
// backups and restarts, is the first recall's page byte for byte, its points
// on the 5 m grid or off it: the points, the segment length and the track
// header. Segment properties of its own come back as they went; a segment
// without them carries the backup's mark. A file in the layout the backup
// writes is stored back as it was.
TEST_F(UserFiles, TracksComeBackByteForByte)
{
    std::filesystem::create_directories(Path(kDirectory));
    std::vector<UfNamedTrack> tracks = userfiles_OffGridTracks();
    tracks.push_back({"on-grid.trk", userfiles_SampleTrack(500)});
    for (const UfNamedTrack& t : tracks) {
        const UfSegment& segment = t.track.segments[0];
        const std::vector<uint8_t> file = userfiles_Track(t.track);
        Put(CardPath(t.name), file);
        ASSERT_EQ(bkm_Recall(BKM_ITEM_TRACK, kDirectory, t.name.c_str()), KTX_SUCCESS) << t.name;
        const TrackNow first;
        int16_t count = 0;
        rtm_GetCountOfLine(trackPage, &count);
        ASSERT_EQ(static_cast<size_t>(count), segment.points.size()) << t.name;
        for (int i = 0; i < count; ++i) {
            NvMeterPos p{};
            ASSERT_EQ(rtm_TKSI_GetTrkPointPos(trackPage, i, &p), KTX_SUCCESS);
            const int64_t dx = std::llabs(static_cast<int64_t>(p.x) - segment.points[i].x);
            EXPECT_LE(std::min<int64_t>(dx, 40076600 - dx), 4) << t.name << " " << i;
            EXPECT_LE(std::abs(p.y - segment.points[i].y), 4) << t.name << " " << i;
        }
        int16_t properties = 0;
        rtm_TKSD_GetPenDownProps(trackPage, 0, &properties);
        EXPECT_EQ(static_cast<uint16_t>(properties), segment.properties != 0 ? segment.properties : 0xD000u) << t.name;

        ASSERT_EQ(bkm_Store(BKM_ITEM_TRACK, kDirectory, "AGAIN.trk", 0), KTX_SUCCESS) << t.name;
        ASSERT_EQ(bkm_Recall(BKM_ITEM_TRACK, kDirectory, "AGAIN.trk"), KTX_SUCCESS) << t.name;
        EXPECT_EQ(FirstDifference(TrackNow().page, first.page), -1) << t.name;
        EXPECT_EQ(FirstDifference(TrackNow().info, first.info), -1) << t.name;
        for (int round = 1; round <= 2; ++round) {
            ASSERT_EQ(FullPass(), KTX_SUCCESS);
            Restart();
            EXPECT_EQ(FirstDifference(TrackNow().page, first.page), -1) << t.name << ", restart " << round;
            EXPECT_EQ(FirstDifference(TrackNow().info, first.info), -1) << t.name << ", restart " << round;
        }
        if (t.name == "on-grid.trk") {
            std::vector<uint8_t> complete = file;
            complete[3] = 1;
            EXPECT_EQ(FirstDifference(Bytes(CardPath("AGAIN.trk")), complete), -1);
        }
    }
}

// No file that the recall would refuse: a route of fewer than two points and
// a marker group of none are refused with the no-points code, and nothing is
// written or cleared.
TEST_F(UserFiles, RoutesOfFewerThanTwoPointsAndEmptyGroupsAreNoFiles)
{
    const struct {
        const Kind& kind;
        int32_t points;
    } cases[] = {{kKinds[0], 0}, {kKinds[0], 1}, {kKinds[1], 0}};
    for (const auto& c : cases) {
        FillAll(50, 21, 99, 40);
        FillLine(c.kind.index == BKM_INDEX_ROUTE ? routePage : markerPage,
                 c.kind.index == BKM_INDEX_ROUTE ? RTM_LINE_ROUTE : RTM_LINE_MARKERS, c.points, 51);
        const Content before = Pages();
        for (int32_t clear : {0, 1}) {
            EXPECT_EQ(bkm_Store(c.kind.item, kDirectory, c.kind.name, clear), MTF_ERR_NO_POINTS)
                << c.kind.name << " " << c.points;
            EXPECT_FALSE(std::filesystem::exists(CardPath(c.kind.name)));
            EXPECT_EQ(Pages(), before);
        }
    }
    FillRoute(2, 52);
    const Content two = Pages();
    ASSERT_EQ(bkm_Store(BKM_ITEM_ROUTE, kDirectory, "TWO.rut", 1), KTX_SUCCESS);
    ASSERT_EQ(bkm_Recall(BKM_ITEM_ROUTE, kDirectory, "TWO.rut"), KTX_SUCCESS);
    EXPECT_EQ(Pages()[BKM_INDEX_ROUTE], two[BKM_INDEX_ROUTE]);
}

// A refused file changes neither block nor page.
TEST_F(UserFiles, DamagedFilesAreRefusedWithoutTouchingBlocksOrPages)
{
    FillAll(40, 4, 4, 40);
    ASSERT_EQ(FullPass(), KTX_SUCCESS);
    const Content pages = Pages();
    const std::vector<uint8_t> a = Bytes(BlockFile(2));
    const std::vector<uint8_t> b = Bytes(BlockFile(3));
    std::filesystem::create_directories(Path(kDirectory));
    const struct {
        const char* name;
        KtxStatus code;
    } expected[] = {
        {"truncated-header.rut", BKM_FILE_SHORT},     {"truncated-point.rut", BKM_FILE_SHORT},
        {"truncated-group.mrk", BKM_FILE_SHORT},      {"truncated-point.trk", BKM_FILE_SHORT},
        {"22-points.rut", BKM_FILE_REFUSED},          {"100-markers.mrk", BKM_FILE_REFUSED},
        {"count-huge.mrk", BKM_FILE_REFUSED},         {"count-negative.rut", BKM_FILE_REFUSED},
        {"3999-points.trk", BKM_FILE_REFUSED},        {"two-segments.trk", BKM_FILE_REFUSED},
        {"2501-segments.trk", MTF_ERR_SEGMENTS},      {"total-short.trk", BKM_FILE_SHORT},
        {"y-15433199.rut", MTF_ERR_POSITION},         {"x-20038301.rut", MTF_ERR_POSITION},
        {"x-minus-20038301.mrk", MTF_ERR_POSITION},   {"segment-y-15433199.trk", MTF_ERR_POSITION},
        {"segment-x-20038301.trk", MTF_ERR_POSITION}, {"point-y-15433199.trk", MTF_ERR_POSITION},
        {"point-x-20038301.trk", MTF_ERR_POSITION},   {"type-7.rut", MTF_ERR_TYPE},
        {"month-13.mrk", MTF_ERR_DATE_TIME},          {"one-point.rut", MTF_ERR_NO_POINTS},
    };
    const std::vector<UfDamaged> files = userfiles_Damaged();
    ASSERT_EQ(files.size(), std::size(expected));
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_EQ(files[i].name, expected[i].name);
        Put(CardPath(files[i].name), files[i].bytes);
        const std::string extension = files[i].name.substr(files[i].name.size() - 3);
        const int32_t item = extension == "rut" ? BKM_ITEM_ROUTE : extension == "mrk" ? BKM_ITEM_MARKERS : BKM_ITEM_TRACK;
        EXPECT_EQ(bkm_Recall(item, kDirectory, files[i].name.c_str()), expected[i].code) << files[i].name;
        EXPECT_EQ(Pages(), pages) << files[i].name;
        EXPECT_EQ(Bytes(BlockFile(2)), a) << files[i].name;
        EXPECT_EQ(Bytes(BlockFile(3)), b) << files[i].name;
    }
    // A file of another kind, and items that are not files.
    EXPECT_EQ(bkm_Recall(BKM_ITEM_TRACK, kDirectory, "y-15433199.rut"), MTF_ERR_TYPE);
    EXPECT_EQ(bkm_Recall(BKM_ITEM_SETTINGS, kDirectory, "y-15433199.rut"), BKM_FILE_REFUSED);
    EXPECT_EQ(bkm_Recall(BKM_ITEM_EXTRA, kDirectory, "y-15433199.rut"), BKM_FILE_REFUSED);
    EXPECT_EQ(Pages(), pages);
}

}  // namespace
}  // namespace bkm_test
