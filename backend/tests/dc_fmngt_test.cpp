/*
 * Checks how file checking and deletion answer for a missing file, a file that is there and an
 * absent card, which the tests bring about by unlinking the card's cid file in the sandbox.
 */
#include "backend/be_status.h"
#include "platform/neighbours.h"

#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr const char* kFlag = "/mnt/UPDATE/log/simul.flg";

class SimulationFiles : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        std::filesystem::create_directories(Path("/mnt/UPDATE/log"));
    }
    void RemoveCard() { unlink(Path("/sys/block/mmcblk0/device/cid").c_str()); }
    bool Exists(const char* path) { return std::filesystem::exists(Path(path)); }
};

TEST_F(SimulationFiles, CheckNeedsACardAndAFileThatOpens)
{
    EXPECT_EQ(dc_Check_File(kFlag), DC_FILE_NOT_OPENED);
    ASSERT_TRUE(Write(kFlag, ""));
    EXPECT_EQ(dc_Check_File(kFlag), KTX_SUCCESS);
    // The flag file itself stays in place, so the DC_NO_CARD below is down to the card alone.
    RemoveCard();
    EXPECT_EQ(dc_Check_File(kFlag), DC_NO_CARD);
}

TEST_F(SimulationFiles, DeleteRemovesOnlyWithACard)
{
    ASSERT_TRUE(Write(kFlag, ""));
    RemoveCard();
    EXPECT_EQ(dc_Delete_File(kFlag), DC_NO_CARD);
    EXPECT_TRUE(Exists(kFlag));

    // Writing the cid file puts the card back, and the same call on the same file now succeeds.
    ASSERT_TRUE(Write("/sys/block/mmcblk0/device/cid", "card\n"));
    EXPECT_EQ(dc_Delete_File(kFlag), KTX_SUCCESS);
    EXPECT_FALSE(Exists(kFlag));
    // A failed removal answers 0, which looks fatal.
    EXPECT_EQ(dc_Delete_File(kFlag), DC_DELETE_FAILED);
    EXPECT_TRUE(ktx_IsFatal(dc_Delete_File(kFlag)));
}

} // namespace
