// The revision splash on the real toolkit in a sandbox: the revision read
// from the version file, the restart flag that silences one start, and the
// three-second wait taken from the thread layer's sleep (recorded here).
#include "platform/ktx_task.h"
#include "road/gui/RevisionSplash.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/wm_windows.h"
#include "ui/tests/reference_compare.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {
std::vector<uint32_t> sleeps;
} // namespace

extern "C" void __wrap__Z9KTX_Sleepj(uint32_t ticks) { sleeps.push_back(ticks); }

namespace {

constexpr const char* kVersionFile = "/mnt/NAND/rvx/version";
constexpr const char* kRestartFlag = "/mnt/NAND/rvx/restartFlag";

class Splash : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The road program's font 2, 9 x 15.
        fnt_INIT_Quillarex09x15(&font_);
        WinAddFont font{2, &font_};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &font, nullptr, nullptr), KTX_SUCCESS);
        std::filesystem::create_directories(Path("/mnt/NAND/rvx"));
        sleeps.clear();
    }
    // A version file with `revision` at offset 32 behind 32 bytes of header.
    bool WriteVersion(const std::string& revision, const std::string& tail = "\n")
    {
        return Write(kVersionFile, std::string(32, 'h') + revision + tail);
    }
    static std::string Revision()
    {
        char text[15];
        wm_SplashRevision(text);
        return text;
    }
    // The splash built on a black screen (the wait skipped) matches the
    // reference picture `name`, then hides.
    static void BuiltLooksLike(const std::string& name)
    {
        Widget area{};
        TextAreaControl control{};
        area.control = &control;
        static uint32_t pixels[SPLASH_HEIGHT * ((SPLASH_WIDTH + 1) / 2)];
        GrContext context{};
        FillFb(kBlack);
        ASSERT_EQ(wm_SplashBuild(&area, pixels, &context), KTX_SUCCESS);
        scr_CompareWithReference(Cut(50, 6, 146, 37), std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png",
                                 name);
        ASSERT_EQ(win_ProcessEventOnTextArea(&area, WEV_Hide, nullptr, nullptr, &scrfull), KTX_SUCCESS);
    }
    GrFont font_{};
};

TEST_F(Splash, TheRevisionIsTheFourteenBytesAtOffset32WithoutBlanks)
{
    struct Case {
        std::string file;
        const char* want;
    } cases[] = {
        {std::string(32, 'h') + "  2.14.3-rvx  " + "tail", "2.14.3-rvx"},
        {std::string(32, 'h') + "K5 0001 200612", "K5 0001 200612"},
        {std::string(32, 'h') + "   R 1 2      ", "R 1 2"},  // inner blanks stay
        {std::string(32, 'h') + std::string(14, ' '), ""},
        {std::string(40, 'h'), "NOT FOUND"},  // fewer than 14 bytes at 32
        {std::string(32, 'h') + "13 bytes only", "NOT FOUND"},
        {"", "NOT FOUND"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write(kVersionFile, c.file));
        EXPECT_EQ(Revision(), c.want) << c.file;
    }
    std::filesystem::remove(Path(kVersionFile));
    EXPECT_EQ(Revision(), "NOT FOUND");
}

TEST_F(Splash, ShowsTheRevisionForThreeSeconds)
{
    ASSERT_TRUE(WriteVersion("   4.02.011   "));
    ASSERT_EQ(wm_SplashStart(), KTX_SUCCESS);
    EXPECT_EQ(sleeps, std::vector<uint32_t>{300});

    BuiltLooksLike("revision_splash");
}

TEST_F(Splash, TheRestartFlagSilencesOneStart)
{
    ASSERT_TRUE(WriteVersion("1.0"));
    ASSERT_TRUE(Write(kRestartFlag, ""));
    ASSERT_EQ(wm_SplashStart(), KTX_SUCCESS);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_FALSE(std::filesystem::exists(Path(kRestartFlag)));
    // The next start shows the splash again.
    ASSERT_EQ(wm_SplashStart(), KTX_SUCCESS);
    EXPECT_EQ(sleeps, std::vector<uint32_t>{300});
}

TEST_F(Splash, AMissingVersionFileShowsNotFound)
{
    BuiltLooksLike("revision_not_found");
}

} // namespace
