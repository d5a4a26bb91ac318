// The aerial-photo index: photos in a view, for a range, on the card, all
// of them, and damaged indexes.
#include "chart/tests/chart_fixture.h"

#include "chart/gp_ap.h"

#include <memory>
#include <string>

using namespace chartwriter;

namespace {

// Slots are numbered family by family, CHA_CHARTS to each, so this is number 1 within the
// aerial-photo family.
constexpr ChartSlot kIndex = CHA_FAMILY_AERIAL * CHA_CHARTS + 1;
// The view: x and y from 0 to 10000 metres.
constexpr int32_t kView[4] = {0, 0, 10000, 10000};

// Builds an index item for one photo. The default levels 0 to 15 keep the level out of the way in
// tests that only look at positions; the size 2048 x 1024 is what the first test expects to read
// back.
PhotoItem photo(const std::string& name, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, uint32_t lowest = 0,
                uint32_t highest = 15)
{
    PhotoPlan p;
    p.name = name;
    p.box[0] = xMin;
    p.box[1] = yMin;
    p.box[2] = xMax;
    p.box[3] = yMax;
    p.lowest = lowest;
    p.highest = highest;
    p.width = 2048;
    p.height = 1024;
    p.blocks = 2;
    PhotoItem item;
    item.photo = p;
    return item;
}

// A group stands in front of the span items it covers. A view search that finds the group's box
// outside the view jumps over those items without looking at their own boxes.
PhotoItem group(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, size_t span)
{
    GroupPlan g;
    g.box[0] = xMin;
    g.box[1] = yMin;
    g.box[2] = xMax;
    g.box[3] = yMax;
    g.span = span;
    PhotoItem item;
    item.group = g;
    return item;
}

} // namespace

class PhotoIndexTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // A new list for each test, so no count or name from another test can be taken for a
        // result.
        list_ = std::make_unique<TopdownPhotoList>();
    }

    void Open(const PhotoIndexPlan& plan)
    {
        // A test may open several indexes in the same slot. The file opened before is closed
        // first, so that the reads go to the new bytes.
        cha_CloseChartFile();
        OpenBytes(kIndex, BuildPhotoIndex(plan), "INDEX");
    }

    void Open(const std::vector<PhotoItem>& items)
    {
        PhotoIndexPlan plan;
        plan.items = items;
        Open(plan);
    }

    void PutOnCard(const std::string& name)
    {
        char path[CFA_PATH_CHARS];
        // The path is built by the program's own function for the photo directory, so the file
        // lies where the searches for photos on the card look. One byte is enough, since only its
        // presence matters.
        cfa_MakeFullPath(name.c_str(), "", CFA_DIR_TOPDOWN, path);
        WriteBytes(path, {1});
    }

    // Searches the fixed view kView. With restart 1 the search begins at the first item, with 0 it
    // goes on from where state_ was left, so a call with 0 only makes sense after one with 1.
    KtxStatus InView(int32_t restart, bool onCard = false)
    {
        return onCard ? ap_GetTopdownPhotosInfoInViewInDevice(kIndex, restart, kView[0], kView[1], kView[2], kView[3],
                                                             &state_, list_.get())
                      : ap_GetTopdownPhotosInfoInView(kIndex, restart, kView[0], kView[1], kView[2], kView[3], &state_,
                                                      list_.get());
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list_->count; ++i) {
            names.push_back(list_->photos[i].name);
        }
        return names;
    }

    std::unique_ptr<TopdownPhotoList> list_;
    // Carries the search position from one call to the next and must not be reset between calls
    // that continue.
    TopdownSearchState state_ = {};
};

TEST_F(PhotoIndexTest, FifteenPhotosComeAsTenThenFive)
{
    std::vector<PhotoItem> items;
    for (int i = 0; i < 15; ++i) {
        // Photo i covers x from i * 100 to i * 100 + 50, so the last one ends at 1450 and all
        // fifteen lie in the view.
        items.push_back(photo("P" + std::to_string(i) + ".jp2", i * 100, 0, i * 100 + 50, 50));
    }
    Open(items);
    // AP_LIST_FULL tells the caller to take the ten entries and call again with restart 0.
    EXPECT_EQ(InView(1), AP_LIST_FULL);
    EXPECT_EQ(list_->count, 10);
    EXPECT_EQ(state_.found, 10);
    EXPECT_EQ(Names().front(), "P0.jp2");
    const TopdownPhotoInfo& first = list_->photos[0];
    EXPECT_EQ(first.xMax, 50);
    EXPECT_EQ(first.width, 2048u);
    EXPECT_EQ(first.height, 1024u);
    EXPECT_EQ(first.highestLevel, 15u);
    EXPECT_EQ(InView(0), KTX_SUCCESS);
    EXPECT_EQ(list_->count, 5);
    EXPECT_EQ(Names().back(), "P14.jp2");
    // Continuing past the end is a success with an empty list. AP_NONE_FOUND is expected in these
    // tests only from a search that starts anew.
    EXPECT_EQ(InView(0), KTX_SUCCESS);
    EXPECT_EQ(list_->count, 0);
    EXPECT_EQ(InView(1), AP_LIST_FULL);
    EXPECT_EQ(Names().front(), "P0.jp2");
}

// Meeting the view means that the two boxes overlap in x and in y. "around" and "across" have no
// corner inside the view, so a test of the photo's corners alone would lose them. "jumped" lies in
// the view but its group does not, so it is left out; the second group touches the view's corner
// and its photo is found.
TEST_F(PhotoIndexTest, PhotosMeetingTheViewAndGroupsOutsideIt)
{
    Open({photo("around.jp2", -5000, -5000, 20000, 20000),   // the view lies inside it
          photo("inside.jp2", 2000, 2000, 3000, 3000),
          photo("across.jp2", -5000, 4000, 20000, 5000),      // crosses it west to east
          photo("east.jp2", 20000, 0, 30000, 10000),
          group(50000, 0, 60000, 10000, 1), photo("jumped.jp2", 0, 0, 100, 100),
          group(-100, -100, 100, 100, 1), photo("entered.jp2", 0, 0, 100, 100)});
    EXPECT_EQ(InView(1), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"around.jp2", "inside.jp2", "across.jp2", "entered.jp2"}));
    Open({photo("east.jp2", 20000, 0, 30000, 10000)});
    EXPECT_EQ(InView(1), AP_NONE_FOUND);
}

TEST_F(PhotoIndexTest, RangeLevelsAndFilesOnTheCard)
{
    Open({photo("coarse.jp2", 0, 0, 100, 100, 0, 2), photo("fine.jp2", 0, 0, 100, 100, 3, 5),
          photo("missing.jp2", 0, 0, 100, 100, 3, 3)});
    PutOnCard("coarse.jp2");
    PutOnCard("fine.jp2");
    // At range 1 the level is 3.
    struct Case {
        double range;
        bool onCard;
        std::vector<std::string> names;
    };
    // Level 3 fits "fine" (3 to 5) and "missing" (3 to 3) but not "coarse" (0 to 2). Range 0.25
    // must lead to a level that only "coarse" covers, and range 64 to one that no photo covers.
    const Case cases[] = {
        {1.0, false, {"fine.jp2", "missing.jp2"}},
        {1.0, true, {"fine.jp2"}},
        {0.25, false, {"coarse.jp2"}},
        {64.0, false, {}},
    };
    for (const Case& c : cases) {
        const KtxStatus result =
            c.onCard ? ap_GetBestTopdownPhotosInfoInViewInDevice(kIndex, 1, c.range, kView[0], kView[1], kView[2],
                                                                 kView[3], &state_, list_.get())
                     : ap_GetBestTopdownPhotosInfoInView(kIndex, 1, c.range, kView[0], kView[1], kView[2], kView[3],
                                                         &state_, list_.get());
        EXPECT_EQ(result, c.names.empty() ? AP_NONE_FOUND : KTX_SUCCESS) << c.range;
        EXPECT_EQ(Names(), c.names) << c.range;
    }
    // The plain view search takes no range and so lists photos of every level; its variant for the
    // card drops only "missing", which has no file.
    EXPECT_EQ(InView(1), KTX_SUCCESS);
    EXPECT_EQ(list_->count, 3);
    EXPECT_EQ(InView(1, true), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"coarse.jp2", "fine.jp2"}));
}

TEST_F(PhotoIndexTest, OnlyPlainNamesInTheAerialPhotoDirectoryAreListed)
{
    PutOnCard("good.jp2");
    std::filesystem::create_directories(Path("/mnt/UPDATE/QUILLARE/CHARTS"));
    // Puts a real file behind "../up.jp2", so that its absence from the list comes from the
    // refused name and not from a missing file.
    WriteBytes("/mnt/UPDATE/QUILLARE/CHARTS/up.jp2", {1});
    // The refused names are left out one by one and the search goes on to "good.jp2" at the end.
    // The name with a zero byte is given with its length of 8, because a plain literal would end
    // at the zero.
    Open({photo("../up.jp2", 0, 0, 100, 100), photo("sub/x.jp2", 0, 0, 100, 100), photo("..", 0, 0, 100, 100),
          photo(".", 0, 0, 100, 100), photo("", 0, 0, 100, 100), photo("back\\x.jp2", 0, 0, 100, 100),
          photo(std::string("nul\0.jp2", 8), 0, 0, 100, 100), photo(std::string(250, 'n'), 0, 0, 100, 100),
          photo("good.jp2", 0, 0, 100, 100)});
    EXPECT_EQ(InView(1), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"good.jp2"}));
    EXPECT_EQ(InView(1, true), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"good.jp2"}));
    EXPECT_EQ(ap_CheckFile(0, "../up.jp2"), 0);
    EXPECT_TRUE(ap_IsPlainFileName("good.jp2"));
}

// Listing all photos ignores boxes and groups: the photos lie outside the view and the first three
// belong to a group outside it, yet they count. The record of type 48 after A5 is passed over.
TEST_F(PhotoIndexTest, AllPhotosUpToALimit)
{
    std::vector<PhotoItem> items = {group(90000, 90000, 90001, 90001, 3)};
    for (int i = 0; i < 14; ++i) {
        items.push_back(photo("A" + std::to_string(i) + ".jp2", 50000, 50000, 50001, 50001));
        if (i == 5) {
            PhotoItem other;
            other.otherType = 48;
            items.push_back(other);
        }
    }
    Open(items);
    PutOnCard("A3.jp2");
    PutOnCard("A12.jp2");
    EXPECT_EQ(ap_GetAllTopDownHandles(kIndex, 12, 1, &state_, list_.get()), AP_LIST_FULL);
    EXPECT_EQ(list_->count, 10);
    // The limit counts over the whole search and not per call: 10 of the 12 were delivered before,
    // so 2 remain.
    EXPECT_EQ(ap_GetAllTopDownHandles(kIndex, 12, 0, &state_, list_.get()), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A10.jp2", "A11.jp2"}));
    EXPECT_EQ(ap_GetAllTopDownHandles(kIndex, 100, 1, &state_, list_.get()), AP_LIST_FULL);
    EXPECT_EQ(ap_GetAllTopDownHandles(kIndex, 100, 0, &state_, list_.get()), KTX_SUCCESS);
    EXPECT_EQ(list_->count, 4);
    EXPECT_EQ(ap_GetTopDownHandlesInDevice(kIndex, 100, 1, &state_, list_.get()), KTX_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A3.jp2", "A12.jp2"}));
    // The view searches refuse the record of another type.
    EXPECT_EQ(InView(1), AP_BAD_LAYOUT);
}

TEST_F(PhotoIndexTest, ChartInfoAndDamagedIndexes)
{
    PhotoIndexPlan plan;
    plan.info.titleTextId = 9;
    plan.items = {photo("a.jp2", 0, 0, 100, 100)};
    Open(plan);
    ChartInfo info = {};
    ASSERT_EQ(ap_ChartInfo(kIndex, &info), KTX_SUCCESS);
    EXPECT_EQ(info.titleTextId, 9);
    EXPECT_EQ(ap_ChartPresence(kIndex), KTX_SUCCESS);

    PhotoIndexPlan shortInfo = plan;
    shortInfo.info.dataLength = 100;
    PhotoIndexPlan wrongPresence = plan;
    wrongPresence.info.presence = 0x081273AB;
    PhotoIndexPlan noDirectory = plan;
    noDirectory.directoryType = 5;
    PhotoIndexPlan truncated = plan;
    // Cuts the last 12 bytes, which lie in the photo's record. The chart info stands before it and
    // can still be read.
    truncated.truncateAt = BuildPhotoIndex(plan).size() - 12;
    PhotoIndexPlan longName = plan;
    // The record is far shorter than the stated 200 bytes, so the name must be refused before it
    // is copied.
    longName.items[0].photo->statedNameLength = 200;
    PhotoIndexPlan backward = plan;
    backward.items = {group(50000, 0, 60000, 10, 1), photo("a.jp2", 0, 0, 100, 100)};
    // The group lies outside the view, so its jump is taken. Offset 4 is before the group itself,
    // and following it could bring the search back to the same group without end.
    backward.items[0].group->jumpTo = 4;
    struct Case {
        const char* name;
        PhotoIndexPlan plan;
        // The search and the chart info are judged apart, because most kinds of damage reach only
        // one of them; a wrong presence value stops both.
        KtxStatus search;
        KtxStatus chartInfo;
    };
    const Case cases[] = {
        {"short chart info", shortInfo, KTX_SUCCESS, AP_SHORT_CHART_INFO},
        {"wrong presence value", wrongPresence, AP_NOT_PRESENT, AP_NOT_PRESENT},
        {"no directory", noDirectory, AP_BAD_LAYOUT, KTX_SUCCESS},
        {"cut in a photo", truncated, CH2_READ_FAILED, KTX_SUCCESS},
        {"name past the record", longName, AP_BAD_LAYOUT, KTX_SUCCESS},
        {"group jumping back", backward, AP_BAD_LAYOUT, KTX_SUCCESS},
    };
    for (const Case& c : cases) {
        Open(c.plan);
        EXPECT_EQ(InView(1), c.search) << c.name;
        EXPECT_EQ(ap_ChartInfo(kIndex, &info), c.chartInfo) << c.name;
    }
}
