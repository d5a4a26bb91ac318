// Keypad repeat, GPS source, hand-over check, flash blocks at start-up and
// the backup requests, in a sandbox.
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_task.h"
#include "frontend/core/tests/fe_fixture.h"

#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/sys_flash.h"
#include "platform/sys_input.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the front end's hardware calls against a sandbox and checks what each leaves behind:
// records in the key attribute file, event flags, console text, files on the flash and the card,
// and messages on the backup queue. The fixture adds the event group and the queue these calls
// need to the common front-end set-up. In the keypad tests the keypad is opened first, then a FIFO
// takes the attribute file's place, then the call runs, and Stop hands back all that was written
// for one comparison.
constexpr const char* kKeyAttributes = "/sys/devices/platform/keyboard/keyattr";

// The keypad's key attribute file as a FIFO: what the driver's set-up writes
// into it, key after key. The FIFO is held open both ways meanwhile, so that
// no write ever finds it without a reader.
class KeyAttributeWrites {
public:
    // The order of the steps matters: the reading end must be open before the writing end, and
    // both before the thread starts. The thread uses this object's members, so the object has to
    // stay in place until Stop has joined it.
    explicit KeyAttributeWrites(std::string path) : path_(std::move(path))
    {
        // mkfifo fails when the name already exists, so a file left at the path goes first.
        unlink(path_.c_str());
        EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
        // A blocking open for reading would wait here for a writer, which is opened only two lines
        // below.
        reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        // Back to blocking reads: otherwise an empty FIFO would give -1 at once and the loop in
        // the thread would end before the first key.
        fcntl(reader_, F_SETFL, fcntl(reader_, F_GETFL) & ~O_NONBLOCK);
        // Does not block, as the reader is open. Holding this end also keeps read from returning
        // 0, the end of file, when the driver closes the file between two keys.
        writer_ = open(path_.c_str(), O_WRONLY);
        thread_ = std::thread([this] {
            char buffer[64];
            for (ssize_t n; (n = read(reader_, buffer, sizeof buffer)) > 0;) {
                written_.append(buffer, static_cast<size_t>(n));
                // A FIFO keeps the order of its bytes, so the mark is the last byte once the calls
                // under test have returned. It is taken off again and does not show in the result.
                if (written_.back() == kEnd) {
                    written_.pop_back();
                    return;
                }
            }
        });
    }
    // What was written until now.
    std::string Stop()
    {
        // Sent through the same FIFO, the mark arrives behind the records already written. After
        // the join the text can be read without a lock.
        EXPECT_EQ(write(writer_, &kEnd, 1), 1);
        thread_.join();
        close(writer_);
        close(reader_);
        return written_;
    }

private:
    // Must be a character the records never contain; they are made of digits and commas.
    static constexpr char kEnd = '|';
    std::string path_;
    int reader_ = -1;
    int writer_ = -1;
    std::thread thread_;
    std::string written_;
};

// The records of the keys, as the driver writes them one after the other.
std::string Records(const std::vector<std::string>& records)
{
    // The records are joined without a separator, so "77,300,200" and "75,300,200" become
    // "77,300,20075,300,200". The comparison thus covers the order and any stray byte between the
    // keys.
    std::string all;
    for (const std::string& r : records) {
        all += r;
    }
    return all;
}

class Hardware : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(Create_KTX_Event_Group(KTX_EV_GPS_SRC, "GPS_SRC"), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
    }
    void TearDown() override
    {
        // Runs after every test, also those that never opened the keypad, and before the common
        // fixture is taken down.
        sys_KB_Close();
        FrontEndTest::TearDown();
    }
    uint32_t GpsSourceFlags()
    {
        uint32_t flags = 0;
        // The mask accepts any flag and the timeout 0 does not wait. The status is ignored because
        // having no flag raised is an expected outcome here.
        Retrieve_Event(KTX_EV_GPS_SRC, 0xFFFFFFFFu, &flags, 0);
        return flags;
    }
    void Touch(const std::string& absolute)
    {
        // Some program files lie in folders of their own, such as /mnt/NAND/ski, which have to
        // exist before the file can be written.
        std::filesystem::create_directories(std::filesystem::path(Path(absolute)).parent_path());
        ASSERT_TRUE(Write(absolute, "x"));
    }
};

TEST_F(Hardware, TheKeypadTableIsAppliedInItsOrder)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    KeyAttributeWrites writes(Path(kKeyAttributes));
    // ENTER (28), GOTO (71) and PAGE (47) come last and get zeros; the other keys get 300 and 60.
    EXPECT_EQ(fd_ConfigureKeyboard(), KTX_SUCCESS);
    const std::vector<std::string> expected = {
        "78,300,60", "74,300,60", "77,300,60", "75,300,60", "72,300,60", "80,300,60", "45,300,60",
        "49,300,60", "50,300,60", "22,300,60", "23,300,60", "28,0,0",    "71,0,0",    "47,0,0",
    };
    EXPECT_EQ(writes.Stop(), Records(expected));
}

TEST_F(Hardware, TheArrowKeysTakeTheirRateInOrder)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    KeyAttributeWrites writes(Path(kKeyAttributes));
    // The two arguments become the second and third number of each record, for RIGHT, LEFT, UP and
    // DOWN in that order.
    EXPECT_EQ(fe_SetArrowKeyRate(300, 200), KTX_SUCCESS);
    const std::vector<std::string> expected = {"77,300,200", "75,300,200", "72,300,200", "80,300,200"};
    EXPECT_EQ(writes.Stop(), Records(expected));
}

TEST_F(Hardware, ARefusedArrowKeyStopsTheRateWithTheDriverCode)
{
    ASSERT_EQ(sys_KB_Open(), 0);
    // The attribute file cannot be written: the first key is refused.
    std::filesystem::remove(Path(kKeyAttributes));
    // A directory under this name cannot be opened for writing by any user, which permission bits
    // would not ensure for root.
    std::filesystem::create_directory(Path(kKeyAttributes));
    EXPECT_EQ(fe_SetArrowKeyRate(300, 60), ktx_DriverStatus(SYS_ERR_KEYPAD));
    EXPECT_TRUE(std::filesystem::is_empty(Path(kKeyAttributes)));
    // The keypad table reports no failure all the same.
    EXPECT_EQ(fd_ConfigureKeyboard(), KTX_SUCCESS);
}

TEST_F(Hardware, GpsModesRaiseTheirSourceFlags)
{
    const struct {
        int32_t mode;
        uint32_t flags;
        const char* console;
    } cases[] = {
        {1, FE_GPS_SRC_STOP | FE_GPS_SRC_OFF, " fd_SetGpsSource  1 2"},
        {2, FE_GPS_SRC_ON | FE_GPS_SRC_DECODE, " fd_SetGpsSource  2 2"},
        {3, FE_GPS_SRC_ON | FE_GPS_SRC_DECODE, " fd_SetGpsSource  3 2"},
        {0, 0, " fd_SetGpsSource  0 2"},
        {4, 0, " fd_SetGpsSource  4 2"},
    };
    for (const auto& c : cases) {
        // Values that differ from the expected 0 and 1, so that the clearing shows in every case.
        db->satellites[0].complete = 7;
        db->satellites[1].complete = 5;
        testing::internal::CaptureStdout();
        EXPECT_EQ(fd_SetGpsSource(c.mode), KTX_SUCCESS);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
        // Modes 0 and 4 follow modes that raise flags and still expect 0, so nothing may be left
        // from the case before.
        EXPECT_EQ(GpsSourceFlags(), c.flags) << "mode " << c.mode;
        // The satellite data is cleared whatever the mode.
        EXPECT_EQ(db->satellites[0].complete, 0);
        EXPECT_EQ(db->satellites[1].complete, 1);
    }
}

TEST_F(Hardware, AProgramIsInstalledWithItsCheckFileAndOneProgramFile)
{
    struct Program {
        int32_t number;
        const char* check;
        const char* flash;
        const char* card;
    };
    const Program programs[] = {
        {FE_PROGRAM_MARINE, "/mnt/NAND/SVX_check", "/mnt/NAND/K5_svx", "/mnt/UPDATE/K5_svx"},
        {FE_PROGRAM_ROAD, "/mnt/NAND/RVX_check", "/mnt/NAND/rvx/K5_rvx", "/mnt/UPDATE/K5_rvx"},
        {FE_PROGRAM_SKI, "/mnt/NAND/SKI_check", "/mnt/NAND/ski/K5_ski", "/mnt/UPDATE/K5_ski"},
        {FE_PROGRAM_HIKING, "/mnt/NAND/HIKE_check", "/mnt/NAND/hike/K5_hike", "/mnt/UPDATE/K5_hike"},
    };
    // The answer is 1 only with the check file and at least one program file, on the flash or on
    // the card. Each program has its own paths, so the files left by an earlier round do not
    // affect the next.
    for (const Program& p : programs) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(fd_CheckApplication(p.number), 0);
        Touch(p.flash);
        EXPECT_EQ(fd_CheckApplication(p.number), 0) << "a program file without its check file";
        Touch(p.check);
        EXPECT_EQ(fd_CheckApplication(p.number), 1);
        std::filesystem::remove(Path(p.flash));
        EXPECT_EQ(fd_CheckApplication(p.number), 0) << "the check file alone";
        Touch(p.card);
        EXPECT_EQ(fd_CheckApplication(p.number), 1) << "the program file on the card";
    }
    // The files of all four programs are installed by now, and these numbers still answer 0.
    EXPECT_EQ(fd_CheckApplication(-1), 0);
    EXPECT_EQ(fd_CheckApplication(4), 0);
}

TEST_F(Hardware, TheProgramFileOnTheCardMatchesInAnyCase)
{
    Touch("/mnt/NAND/HIKE_check");
    Touch("/mnt/UPDATE/k5_HIKE");
    EXPECT_EQ(fd_CheckApplication(FE_PROGRAM_HIKING), 1);
}

TEST_F(Hardware, TheStartUpInitialisesTheFlashBlocks)
{
    const std::string block = Path("/mnt/NAND/Backup_block_3");
    // A block already there could pass the test without the start-up having written anything.
    std::filesystem::remove(block);
    EXPECT_EQ(fd_HardwareInitialize(), KTX_SUCCESS);
    ASSERT_TRUE(std::filesystem::exists(block));
    EXPECT_EQ(Read("/mnt/NAND/Backup_block_3"), std::string(FLASH_BLOCK_BYTES, static_cast<char>(FLASH_ERASED_BYTE)));
}

TEST_F(Hardware, BackupRequestsReachTheBackupQueue)
{
    for (int32_t action = 0; action < BACKUP_ACTIONS; ++action) {
        EXPECT_EQ(fd_FlashBackup(action), KTX_SUCCESS);
        KtxMessageOf<KTX_BODY_BACKUP> message{};
        // Taking each message off at once keeps the queue from filling up during the loop.
        ASSERT_EQ(Receive_From_Queue(KTX_Q_BACKUP, &message, 0), KTX_SUCCESS);
        int32_t body = -1;
        std::memcpy(&body, message.body, sizeof body);
        EXPECT_EQ(message.type, 1);
        EXPECT_EQ(body, action);
    }
}

TEST_F(Hardware, AFullBackupQueueAnswersWithoutWaiting)
{
    KtxStatus result = KTX_SUCCESS;
    int sent = 0;
    // The refused call is counted too: a queue with room for one message ends at 2, so more than 1
    // means that at least one request was accepted. The bound only ends the loop if no request is
    // ever refused.
    for (; sent < 100000 && result == KTX_SUCCESS; ++sent) {
        result = fd_FlashBackup(BACKUP_SETTINGS);
    }
    EXPECT_EQ(result, KTX_NOT_AVAILABLE);
    EXPECT_GT(sent, 1);
}

} // namespace
