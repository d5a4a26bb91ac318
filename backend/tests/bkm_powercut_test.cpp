// Power cuts: a pass, a store with clear and a recall cut short at every
// write to flash or card, before it, inside it, or losing every write since
// the file's last sync; then the program starts again. The pages come back
// as before or as after the work, never mixed and never the defaults, the
// blocks take the next pass, and a complete file is never a mix.
#include "backend/tests/bkm_fixture.h"

#include <gtest/gtest.h>

namespace bkm_test {
namespace {

// Before the write, inside it, losing every write since each file's last
// sync, or all of those but the last.
enum class Cut { Before, Inside, LoseUnsynced, KeepLastOnly };
constexpr Cut kCuts[] = {Cut::Before, Cut::Inside, Cut::LoseUnsynced, Cut::KeepLastOnly};

const char* name(Cut cut)
{
    switch (cut) {
    case Cut::Before: return "before";
    case Cut::Inside: return "inside";
    case Cut::LoseUnsynced: return "unsynced";
    default: return "last-only";
    }
}

class PowerCuts : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
        // The older block holds other pages than the newest, and is the
        // first of the pair, which a restore prefers when both are tagged
        // newest.
        FillAll(48, 6, 6, 60);
        ASSERT_EQ(FullPass(), KTX_SUCCESS);
        FillAll(49, 7, 7, 70);
        ASSERT_EQ(FullPass(), KTX_SUCCESS);
        FillAll(50, 8, 8, 80);
        ASSERT_EQ(FullPass(), KTX_SUCCESS);
        ASSERT_EQ(bkm_GetFlashTag(bkm_BlockB()), BKM_TAG_NEWEST);
        DefaultPages();
        defaults_ = Pages();
    }

    // Runs the work on the saved medium with the pages the setter makes,
    // cut at the write; then puts back what the cut lost and starts again.
    template <class Pages_, class Work>
    Content CutRun(const Medium& medium, Pages_ setPages, Work work, int write, Cut cut)
    {
        Load(medium);
        bkm_SetPagesOnly(false);
        setPages();
        cut_.durable.clear();
        cut_.durable[BlockFile(bkm_BlockA())] = medium.a;
        cut_.durable[BlockFile(bkm_BlockB())] = medium.b;
        for (const auto& [path, bytes] : medium.files) {
            cut_.durable[path] = bytes;
        }
        CutAt(write, cut == Cut::Inside);
        work();
        const bool happened = cut_.off;
        const std::string path = cut_.lastPath;
        const uint32_t offset = cut_.lastOffset;
        const std::vector<uint8_t> last = cut_.lastBytes;
        CutAt(-1, false);
        if (happened && (cut == Cut::LoseUnsynced || cut == Cut::KeepLastOnly)) {
            LoseUnsynced();
            if (cut == Cut::KeepLastOnly && !path.empty()) {
                std::vector<uint8_t> bytes = Bytes(path);
                if (bytes.size() < offset + last.size()) {
                    bytes.resize(offset + last.size(), 0);
                }
                std::copy(last.begin(), last.end(), bytes.begin() + offset);
                Put(path, bytes);
            }
        }
        bkm_SetPagesOnly(false);
        return Restart();
    }

    // Every file back to its last synced content; files never synced go.
    void LoseUnsynced()
    {
        for (const auto& [path, bytes] : cut_.durable) {
            Put(path, bytes);
        }
        if (std::filesystem::exists(Path(kDirectory))) {
            for (const auto& entry : std::filesystem::directory_iterator(Path(kDirectory))) {
                if (cut_.durable.count(entry.path().string()) == 0) {
                    std::filesystem::remove(entry.path());
                }
            }
        }
    }

    // The writes of the work when nothing cuts it.
    template <class Pages_, class Work>
    int Writes(const Medium& medium, Pages_ setPages, Work work)
    {
        Load(medium);
        setPages();
        CutAt(-1, false);
        work();
        return cut_.writes;
    }

    // After any cut the blocks take a full pass and give it back.
    void NextPassWorks(int write, Cut cut)
    {
        FillAll(59, 3, 3, 30);
        const Content next = Pages();
        ASSERT_EQ(FullPass(), KTX_SUCCESS) << write << " " << name(cut);
        ASSERT_EQ(Restart(), next) << write << " " << name(cut);
    }

    Content defaults_;
};

TEST_F(PowerCuts, APassLeavesTheOldOrTheNewBackup)
{
    const Content before = Restart();
    const Medium medium = Save();
    auto pages = [] { FillAll(52, 5, 9, 3000); };
    pages();
    const Content after = Pages();
    ASSERT_NE(before, after);
    ASSERT_NE(before, defaults_);
    auto work = [] { FullPass(); };
    const int writes = Writes(medium, pages, work);
    ASSERT_GT(writes, 10);
    for (int write = 0; write < writes; ++write) {
        for (Cut cut : kCuts) {
            const Content restored = CutRun(medium, pages, work, write, cut);
            EXPECT_TRUE(restored == before || restored == after) << write << " " << name(cut);
            NextPassWorks(write, cut);
        }
    }
}

TEST_F(PowerCuts, AStoreWithClearKeepsTheRouteInTheFileOrTheBlocks)
{
    const Content before = Restart();
    const Medium medium = Save();
    auto pages = [] {
        FillAll(50, 8, 8, 80);
        FillRoute(12, 53);  // edited since the last pass
    };
    pages();
    const std::vector<uint8_t> edited = Pages()[BKM_INDEX_ROUTE];
    DefaultPages();
    const std::vector<uint8_t> empty = Pages()[BKM_INDEX_ROUTE];
    auto work = [] { bkm_Store(BKM_ITEM_ROUTE, kDirectory, "R.rut", 1); };
    const int writes = Writes(medium, pages, work);
    ASSERT_EQ(Restart()[BKM_INDEX_ROUTE], empty);
    for (int write = 0; write < writes; ++write) {
        for (Cut cut : kCuts) {
            const Content restored = CutRun(medium, pages, work, write, cut);
            for (int index : {BKM_INDEX_SETTINGS, BKM_INDEX_MARKERS, BKM_INDEX_TRACK}) {
                EXPECT_EQ(restored[index], before[index]) << write << " " << name(cut);
            }
            const std::vector<uint8_t>& route = restored[BKM_INDEX_ROUTE];
            EXPECT_TRUE(route == before[BKM_INDEX_ROUTE] || route == edited || route == empty)
                << write << " " << name(cut);
            std::vector<uint8_t> file = Bytes(CardPath("R.rut"));
            const bool complete = file.size() > 3 && file[3] == 1;
            if (complete) {
                file[3] = 0;
                EXPECT_EQ(file, edited) << write << " " << name(cut);
            }
            // The page is emptied only once the file holds the route.
            EXPECT_TRUE(route != empty || complete) << write << " " << name(cut);
            NextPassWorks(write, cut);
        }
    }
}

TEST_F(PowerCuts, ARecallLeavesTheOldOrTheRecalledRoute)
{
    const Medium plain = Save();
    FillRoute(15, 54);
    const std::vector<uint8_t> recalled = Pages()[BKM_INDEX_ROUTE];
    ASSERT_EQ(bkm_Store(BKM_ITEM_ROUTE, kDirectory, "R.rut", 0), KTX_SUCCESS);
    const std::vector<uint8_t> file = Bytes(CardPath("R.rut"));
    Load(plain);
    std::filesystem::create_directories(Path(kDirectory));
    Put(CardPath("R.rut"), file);
    const Medium medium = Save();
    auto pages = [] { FillAll(50, 8, 8, 80); };
    pages();
    const Content before = Pages();
    Content after = before;
    after[BKM_INDEX_ROUTE] = recalled;
    auto work = [] { bkm_Recall(BKM_ITEM_ROUTE, kDirectory, "R.rut"); };
    const int writes = Writes(medium, pages, work);
    ASSERT_EQ(Restart(), after);
    for (int write = 0; write < writes; ++write) {
        for (Cut cut : kCuts) {
            const Content restored = CutRun(medium, pages, work, write, cut);
            EXPECT_TRUE(restored == before || restored == after) << write << " " << name(cut);
            EXPECT_EQ(Bytes(CardPath("R.rut")), file) << write << " " << name(cut);
            NextPassWorks(write, cut);
        }
    }
}

// The order that makes the sweep above hold: the erase, the items, a sync,
// the newest tag, a sync, the old block's superseded tag, a sync.
TEST_F(PowerCuts, APassSyncsItsItemsBeforeItsTagAndItsTagBeforeTheOldOne)
{
    int target = -1;
    ASSERT_EQ(bkm_GetFlashBlockAvailable(&target), KTX_SUCCESS);
    const int source = target == bkm_BlockA() ? bkm_BlockB() : bkm_BlockA();
    CutAt(-1, false);
    ASSERT_EQ(FullPass(), KTX_SUCCESS);
    const std::vector<BkmWrite>& log = cut_.log;
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[0].kind, BKM_WRITE_ERASE);
    EXPECT_EQ(log[0].block, target);
    const size_t n = log.size();
    auto isTag = [](const BkmWrite& w, int block) {
        return w.kind == BKM_WRITE_FLASH && w.block == block && w.offset == 0 && w.length == BKM_TAG_BYTES;
    };
    EXPECT_EQ(log[n - 5].kind, BKM_WRITE_FLASH_SYNC);
    EXPECT_EQ(log[n - 5].block, target);
    EXPECT_TRUE(isTag(log[n - 4], target));
    EXPECT_EQ(0, std::memcmp(log[n - 4].data, "\xAA\xAA\0\0", 4));
    EXPECT_EQ(log[n - 3].kind, BKM_WRITE_FLASH_SYNC);
    EXPECT_EQ(log[n - 3].block, target);
    EXPECT_TRUE(isTag(log[n - 2], source));
    EXPECT_EQ(0, std::memcmp(log[n - 2].data, "\0\0\0\0", 4));
    EXPECT_EQ(log[n - 1].kind, BKM_WRITE_FLASH_SYNC);
    EXPECT_EQ(log[n - 1].block, source);
    for (size_t i = 1; i < n - 5; ++i) {
        EXPECT_EQ(log[i].kind, BKM_WRITE_FLASH) << i;
        EXPECT_EQ(log[i].block, target) << i;
        EXPECT_GE(log[i].offset, BKM_TAG_BYTES) << i;
        EXPECT_LE(log[i].length, BKM_COPY_CHUNK) << i;
    }
}

}  // namespace
}  // namespace bkm_test
