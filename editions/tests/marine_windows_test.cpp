// The marine window set built at start-up (the display setup initialised
// only and linked into chain 1, the light-sector chart details, no find or
// range menu), the start-up warning with the marine text, and the marine
// data folder and revision file.
#include "chart/cfa.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/info/fe_displaysetup.h"
#include "frontend/tests/reference_compare.h"
#include "ui/cl_lang.h"
#include "ui/win_label.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class MarineWindows : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeGraphicItems(), KTX_SUCCESS);
        ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    }

    static const LabelControl& Label(WD* w, int32_t index)
    {
        return static_cast<const LabelControl*>(w->widgetArrays[win_PositionOf(WK_LANG_LABEL)][index].control)[0];
    }

    Rgb565Image Screen() const
    {
        Rgb565Image image{240, 320, std::vector<uint16_t>(240 * 320)};
        std::ifstream in(root_ + "/dev/fb", std::ios::binary);
        in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 2));
        return image;
    }
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }
};

TEST_F(MarineWindows, TheDisplaySetupIsInitialisedOnlyAndTheFindAndRangeMenusAreLeftOut)
{
    EXPECT_EQ(fe_ServiceWindowCount, 39);
    int32_t display = -1, details = -1;
    using Step = std::pair<const FeWindowEntry*, int32_t>;
    for (const auto& [entries, count] : {Step{fe_MainWindows, fe_MainWindowCount},
                                         Step{fe_DialogWindows, fe_DialogWindowCount},
                                         Step{fe_ServiceWindows, fe_ServiceWindowCount}}) {
        for (int32_t i = 0; i < count; ++i) {
            const WD* frame = entries[i].frame;
            EXPECT_NE(frame, &FindMenuWD) << i;
            EXPECT_NE(frame, &RangeMenuWD) << i;
            EXPECT_NE(frame, &LVXSetupDisplayMainWD) << i;
            EXPECT_NE(frame, &LVXChartDetailsWD) << i;
            display = frame == &SetupDisplayMainWD ? i : display;
            details = frame == &ChartDetailsWD ? i : details;
        }
    }
    // At the outdoor frames' places, between the setup-mode preview and the
    // log menu, and after the track graph.
    ASSERT_EQ(display, 29);
    ASSERT_EQ(details, 36);
    EXPECT_EQ(fe_ServiceWindows[display - 1].frame, &SetupModePreviewWD);
    EXPECT_EQ(fe_ServiceWindows[details - 1].frame, &TrackGraphWD);
    EXPECT_EQ(fe_ServiceWindows[details + 1].frame, &GotoUTMWD);
    EXPECT_EQ(fe_ServiceWindows[display].created, 0);
    EXPECT_EQ(fe_ServiceWindows[details].created, 1);
    EXPECT_EQ(SetupDisplayMainWD.owner, 0);
    EXPECT_EQ(ChartDetailsWD.owner, 1);
    EXPECT_EQ(fe_WindowDescriptor(&SetupDisplayMainWD), &SetupDisplayMainWinInitInfo);
    EXPECT_EQ(fe_WindowDescriptor(&FindMenuWD), nullptr);

    // Linked between store/recall and the units page; opening it builds its
    // graphics control, taken from the frame of the chain that held it.
    EXPECT_EQ(StoreRecallWD.chain2, &SetupDisplayMainWD);
    EXPECT_EQ(SetupDisplayMainWD.chain1, &StoreRecallWD);
    EXPECT_EQ(SetupDisplayMainWD.chain2, &SetupUnitsLangMainWD);
    EXPECT_EQ(SetupUnitsLangMainWD.chain1, &SetupDisplayMainWD);
    ASSERT_EQ(fe_WD_OpenWin(&WarningWD, 0, 0), KTX_SUCCESS);
    ASSERT_EQ(fe_WD_OpenWin(&SetupDisplayMainWD, 0, 0), KTX_SUCCESS);
    EXPECT_EQ(SetupDisplayMainWD.owner, 1);
    EXPECT_EQ(WarningWD.owner, 0);
    ASSERT_EQ(fe_WD_CloseWin(&SetupDisplayMainWD, -1, -1), KTX_SUCCESS);
}

TEST_F(MarineWindows, TheStartUpWarningShowsTheMarineText)
{
    // Title, ten lines, two empty lines, the program line, two prompts.
    const int32_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 349, 645, 646, 645, 647};
    ASSERT_EQ(WarningWD.counts[win_PositionOf(WK_LANG_LABEL)], 18);
    for (int32_t i = 0; i < 18; ++i) {
        EXPECT_EQ(Label(&WarningWD, i).code, codes[i]) << i;
    }
    ASSERT_EQ(fe_WD_OpenWin(&WarningWD, 0, 0), KTX_SUCCESS);
    fe_CompareWithReference(Screen(), ReferenceDir(), "window-failures", "marine_warning");
    ASSERT_EQ(fe_WD_CloseWin(&WarningWD, -1, -1), KTX_SUCCESS);

    // The land-use variant rewrites exactly the twelve text lines.
    ASSERT_EQ(fd_DrawLandMainWarningWin(&WarningWD), KTX_SUCCESS);
    EXPECT_EQ(Label(&WarningWD, 0).code, 1);
    EXPECT_EQ(Label(&WarningWD, 3).code, 192);
    EXPECT_EQ(Label(&WarningWD, 13).code, 349);
}

TEST_F(MarineWindows, TheMarineDataFolderAndRevisionFile)
{
    ASSERT_EQ(cfa_Init(), KTX_SUCCESS);
    const std::pair<int, const char*> folders[] = {
        {CFA_DIR_ROUTES, "/mnt/UPDATE/TERVIK/DATA/ROUTES/R.rut"},
        {CFA_DIR_MARKERS, "/mnt/UPDATE/TERVIK/DATA/MARKERS/R.mrk"},
        {CFA_DIR_TRACKS, "/mnt/UPDATE/TERVIK/DATA/TRACKS/R.trk"},
        {CFA_DIR_LOGS, "/mnt/UPDATE/TERVIK/DATA/LOG/R.dat"},
    };
    const char* extensions[] = {".rut", ".mrk", ".trk", ".dat"};
    for (size_t i = 0; i < std::size(folders); ++i) {
        char path[CFA_PATH_CHARS];
        ASSERT_EQ(cfa_MakeFullPath("R", extensions[i], folders[i].first, path), KTX_SUCCESS);
        EXPECT_STREQ(path, folders[i].second);
    }
    char path[CFA_PATH_CHARS];
    ASSERT_EQ(cfa_GetPath(CFA_DIR_CHARTS, path), KTX_SUCCESS);
    EXPECT_STREQ(path, "/mnt/UPDATE/QUILLARE/CHARTS");

    // The revision text comes from the marine file alone.
    std::filesystem::create_directories(Path("/mnt/NAND/ski"));
    std::ofstream(Path("/mnt/NAND/ski/SKI_info"), std::ios::binary) << std::string(32, 'x') << "  2.07.113 b  ";
    char text[32];
    fe_RevisionText(text, sizeof text);
    EXPECT_STREQ(text, "Rev. NOT FOUND");
    std::ofstream(Path("/mnt/NAND/K5_info"), std::ios::binary) << std::string(32, 'y') << "  4.01.007 m  ";
    fe_RevisionText(text, sizeof text);
    EXPECT_STREQ(text, "Rev. 4.01.007 m");
}

} // namespace
