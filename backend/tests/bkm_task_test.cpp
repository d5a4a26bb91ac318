// The backup task's turns: BACKUP actions 0-8, the 15-minute cyclic backups
// on the task clock, and the final store the shutdown waits for.
#include "backend/tests/bkm_fixture.h"
#include "platform/host.h"

#include <gtest/gtest.h>

#include <thread>

namespace bkm_test {
namespace {

class BackupTask : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        ASSERT_EQ(bkm_FlashRestore(BKM_RESTORE_AT_START), KTX_SUCCESS);
        FillAll(80, 6, 6, 60);
        ASSERT_EQ(FullPass(), KTX_SUCCESS);
        stored_ = Pages();
    }

    static void Send(int32_t action)
    {
        KtxMessageOf<KTX_BODY_BACKUP> message{1, {}};
        std::memcpy(message.body, &action, sizeof action);
        ASSERT_EQ(Send_To_Queue(KTX_Q_BACKUP, &message, 0), KTX_SUCCESS);
    }

    static int32_t Turn()
    {
        KtxStatus result = 0;
        const int32_t final = be_SUB_BackupTurn(&result);
        EXPECT_EQ(result, KTX_SUCCESS);
        return final;
    }

    static int Newest()
    {
        int block = -1;
        EXPECT_EQ(bkm_FlashRestoreBlock(&block), KTX_SUCCESS);
        return block;
    }

    // The items a pass took from the pages since the content was stored:
    // the pages are changed, the turn runs, the restart tells.
    std::vector<int> FromPages(const Content& changed)
    {
        const Content restored = Restart();
        std::vector<int> items;
        for (int index = 0; index < BKM_ITEMS; ++index) {
            if (restored[index] == changed[index] && changed[index] != stored_[index]) {
                items.push_back(index);
            } else {
                EXPECT_EQ(restored[index], stored_[index]) << index;
            }
        }
        stored_ = restored;
        return items;
    }

    Content stored_;
};

TEST_F(BackupTask, EachActionStoresItsPages)
{
    const struct {
        int32_t action;
        bool pass;
        std::vector<int> items;
        int32_t trackOn;
        int32_t extraOn;
    } cases[] = {
        {BKM_ACTION_SETTINGS, true, {BKM_INDEX_SETTINGS}, 0, 0},
        {BKM_ACTION_ROUTE, true, {BKM_INDEX_ROUTE}, 0, 0},
        {BKM_ACTION_MARKERS, true, {BKM_INDEX_MARKERS}, 0, 0},
        {BKM_ACTION_TRACK, true, {BKM_INDEX_TRACK}, 0, 0},
        {BKM_ACTION_EXTRA, true, {}, 0, 0},  // the extra page is empty in this edition
        {BKM_ACTION_TRACK_CYCLIC_ON, false, {}, 1, 0},
        {BKM_ACTION_TRACK_CYCLIC_OFF, true, {BKM_INDEX_TRACK}, 0, 0},
        {BKM_ACTION_EXTRA_CYCLIC_ON, false, {}, 0, 1},
        {BKM_ACTION_EXTRA_CYCLIC_OFF, true, {}, 0, 0},
        {9, false, {}, 0, 0},
    };
    int seed = 81;
    for (const auto& c : cases) {
        FillAll(seed++, 5, 5, 50);
        const Content changed = Pages();
        const int before = Newest();
        Send(c.action);
        EXPECT_EQ(Turn(), 0);
        EXPECT_EQ(Newest() != before, c.pass) << c.action;
        EXPECT_EQ(FromPages(changed), c.items) << c.action;
        EXPECT_EQ(TrackCyclicBackupStatus.on, c.trackOn) << c.action;
        EXPECT_EQ(GpsCyclicBackupStatus.on, c.extraOn) << c.action;
    }
}

TEST_F(BackupTask, CyclicTrackBackupEveryFifteenMinutesOfTheTaskClock)
{
    Send(BKM_ACTION_TRACK_CYCLIC_ON);
    EXPECT_EQ(Turn(), 0);
    FillAll(90, 5, 5, 50);
    Content changed = Pages();
    int before = Newest();
    host_AdvanceClock(BKM_CYCLIC_PERIOD - 1000);  // the turns themselves take ticks too
    EXPECT_EQ(Turn(), 0);
    EXPECT_EQ(Newest(), before);
    host_AdvanceClock(2000);
    EXPECT_EQ(Turn(), 0);
    EXPECT_NE(Newest(), before);
    EXPECT_EQ(FromPages(changed), std::vector<int>{BKM_INDEX_TRACK});

    // A track store on request starts the period again.
    host_AdvanceClock(BKM_CYCLIC_PERIOD / 2);
    Send(BKM_ACTION_TRACK);
    EXPECT_EQ(Turn(), 0);
    before = Newest();
    host_AdvanceClock(BKM_CYCLIC_PERIOD - 1000);
    EXPECT_EQ(Turn(), 0);
    EXPECT_EQ(Newest(), before);
    host_AdvanceClock(2000);
    EXPECT_EQ(Turn(), 0);
    EXPECT_NE(Newest(), before);

    // Off with one last store; then no period runs out.
    FillAll(91, 5, 5, 50);
    changed = Pages();
    Send(BKM_ACTION_TRACK_CYCLIC_OFF);
    EXPECT_EQ(Turn(), 0);
    EXPECT_EQ(FromPages(changed), std::vector<int>{BKM_INDEX_TRACK});
    before = Newest();
    host_AdvanceClock(2 * BKM_CYCLIC_PERIOD);
    EXPECT_EQ(Turn(), 0);
    EXPECT_EQ(Newest(), before);
}

TEST_F(BackupTask, CyclicExtraBackupRunsOutOnItsOwnPeriod)
{
    BkmCyclicStatus status{1, KTX_Retrieve_Clock()};
    EXPECT_EQ(be_SUB_CheckCyclicBackup(&status), 0);
    host_AdvanceClock(BKM_CYCLIC_PERIOD + 1);
    EXPECT_EQ(be_SUB_CheckCyclicBackup(&status), 1);
    EXPECT_EQ(be_SUB_CheckCyclicBackup(&status), 0);  // the period starts again
    status.on = 0;
    host_AdvanceClock(BKM_CYCLIC_PERIOD + 1);
    EXPECT_EQ(be_SUB_CheckCyclicBackup(&status), 0);
    // The tick counter wraps: the difference is taken unsigned.
    status = {1, 0xFFFFFF00u};
    EXPECT_EQ(be_SUB_CheckCyclicBackup(&status), KTX_Retrieve_Clock() + 0x100u > BKM_CYCLIC_PERIOD ? 1 : 0);

    Send(BKM_ACTION_EXTRA_CYCLIC_ON);
    EXPECT_EQ(Turn(), 0);
    const int before = Newest();
    host_AdvanceClock(BKM_CYCLIC_PERIOD + 1);
    EXPECT_EQ(Turn(), 0);
    EXPECT_NE(Newest(), before);
}

// The front end's shutdown: value 1 in SHUT_MGT, then it waits until 1 and
// 4 are both set; the task stores every page first.
TEST_F(BackupTask, TheFinalStoreAnswersTheShutdown)
{
    std::atomic<int32_t> final{0};
    std::thread task([&] {
        for (int turn = 0; turn < 40 && final == 0; ++turn) {
            final = Turn();
        }
    });
    FillAll(95, 21, 99, 3998);
    const Content last = Pages();
    ASSERT_EQ(Set_Event(KTX_EV_SHUT_MGT, BKM_SHUTDOWN_REQUESTED), KTX_SUCCESS);
    uint32_t flags = 0;
    const KtxStatus waited = Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, BKM_SHUTDOWN_REQUESTED | BKM_FINAL_STORE_DONE,
                                                        KTX_EV_ALL, &flags, 1000);
    task.join();
    ASSERT_EQ(waited, KTX_SUCCESS);
    EXPECT_EQ(final, 1);
    for (int32_t word : BackupAction) {
        EXPECT_EQ(word, 1);
    }
    EXPECT_EQ(Restart(), last);
}

}  // namespace
}  // namespace bkm_test

namespace bkm_test {
namespace {

// The front end changes the route page under its lock while passes run:
// every stored route is one of the pages it wrote, never a torn mix.
TEST_F(BackupTask, PassesStoreWholePagesWhileTheFrontEndChangesThem)
{
    FillRoute(21, 100);
    const std::vector<uint8_t> pageA(routePage, routePage + RTM_ROUTE_PAGE_BYTES);
    const std::vector<uint8_t> itemA = Pages()[BKM_INDEX_ROUTE];
    FillRoute(3, 101);
    const std::vector<uint8_t> pageB(routePage, routePage + RTM_ROUTE_PAGE_BYTES);
    const std::vector<uint8_t> itemB = Pages()[BKM_INDEX_ROUTE];
    std::atomic<bool> stop{false};
    std::thread frontEnd([&] {
        KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
        for (int i = 0; !stop; ++i) {
            const std::vector<uint8_t>& next = i % 2 == 0 ? pageA : pageB;
            ASSERT_EQ(ktx_LockPage(page), KTX_SUCCESS);
            for (size_t at = 0; at < next.size(); at += 64) {  // slowly, as edits go
                std::memcpy(routePage + at, next.data() + at, std::min<size_t>(64, next.size() - at));
                std::this_thread::yield();
            }
            ASSERT_EQ(ktx_UnlockPage(page), KTX_SUCCESS);
        }
    });
    for (int pass = 0; pass < 30; ++pass) {
        ASSERT_EQ(PassOf({BKM_INDEX_ROUTE}), KTX_SUCCESS);
        std::vector<uint8_t> item = Item(Newest(), BKM_INDEX_ROUTE);
        const bool a = std::equal(itemA.begin(), itemA.end(), item.begin());
        const bool b = std::equal(itemB.begin(), itemB.end(), item.begin());
        EXPECT_TRUE(a || b) << pass;
    }
    stop = true;
    frontEnd.join();
}

}  // namespace
}  // namespace bkm_test
