// What the popup tests share: the toolkit over a sandboxed frame buffer, the
// popups' fonts (3: 06x11, 10: 07x13), a chart window behind them standing
// for the front end's rotated chart window, and the language strings of the
// operation-in-progress box.
#pragma once

#include "chart/popup/chart_popups.h"
#include "chart/popup/da_tbox.h"
#include "chart/tests/chart_neighbours.h"
#include "ui/tests/toolkit.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

class PopupTest : public ToolkitTest {
protected:
    static constexpr int32_t kOperationFont = 3;
    static constexpr int32_t kPopupFont = 10;
    static constexpr uint16_t kSea = 0x9EFF;

    void SetUp() override
    {
        ToolkitTest::SetUp();
        loadingNeighbours = LoadingNeighbours{};
        fnt_INIT_Quillarex06x11(&popupFonts_[0]);
        fnt_INIT_Quillarex07x13(&popupFonts_[1]);
        WinAddFont operation = {kOperationFont, &popupFonts_[0]}, popup = {kPopupFont, &popupFonts_[1]};
        ASSERT_EQ(WN_AddFont(&operation), KTX_SUCCESS);
        ASSERT_EQ(WN_AddFont(&popup), KTX_SUCCESS);
        // Strings 1..319: "Operation in" and "progress..." at 318 and 319.
        std::vector<std::string> texts(319, "-");
        texts[0] = "OBJECT INFO";
        texts[317] = "Operation in";
        texts[318] = "progress...";
        InstallStrings(texts);
        // The chart window: a sea-coloured draw area shown on the screen,
        // and the rotated chart window's chart area over the same place.
        background_.drawAreas.inits.push_back(DrawArea(Head(0, 0, 240, 260, 0x02000004), kSea, kSea));
        ASSERT_EQ(background_.Create(), KTX_SUCCESS);
        ASSERT_EQ(WN_DAClearAll(&background_.frame, 0, nullptr), KTX_SUCCESS);
        // The popups draw on the program's screen.
        WinVideoMode mode = {kScreenWidth, kScreenHeight, nullptr};
        scrfull = Screen{};
        ASSERT_EQ(WN_SetVideoMode(&mode, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(WN_WinOpen(&background_.frame, 0, 30, &scrfull), KTX_SUCCESS);
        rotated_.chartAreas.inits.push_back(DrawArea(Head(0, 30, 240, 260, 0x02000004)));
        ASSERT_EQ(rotated_.Build(), KTX_SUCCESS);
        ChRotWin = WD{};
        ASSERT_EQ(WN_WinInit(&ChRotWin, &rotated_.info), KTX_SUCCESS);
        rotated_.chartAreas.controls[0].shuttleWidth = 240;
        rotated_.chartAreas.controls[0].shuttleHeight = 260;
        IsAbbrWinOpen = IsPortWinOpen = 0;
    }

    void TearDown() override
    {
        cl_Reset();
        ChRotWin = WD{};
        scrfull = Screen{};
        ToolkitTest::TearDown();
    }

    // The language strings 1, 2, ... of one language.
    void InstallStrings(const std::vector<std::string>& texts)
    {
        strings_.clear();
        for (const std::string& s : texts) {
            strings_.push_back(static_cast<uint8_t>(s.size()));
            strings_.insert(strings_.end(), s.begin(), s.end());
        }
        cl_Reset();
        ASSERT_EQ(cl_AddLanguage(strings_.data(), static_cast<int32_t>(texts.size())), KTX_SUCCESS);
        ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    }

    // The frame buffer as popup-demo/NAME.png (in the build tree) against
    // chart/popup/tests/reference/NAME.png.
    void Screenshot(const std::string& name)
    {
        FrameBufferScreenshot(root_ + "/dev/fb", "popup-demo", name,
                              std::string(K5_TEST_SOURCE_DIR) + "/../popup/tests/reference/" + name + ".png");
    }

    static WinDimension Size(MesgWin& box)
    {
        WinDimension size{};
        WN_WinGetDim(&box.frame, &size);
        return size;
    }

    GrFont popupFonts_[2]{};
    std::vector<uint8_t> strings_;
    TestWindow background_{Window(0, 30, 240, 260)};
    TestWindow rotated_{Window(0, 0, 240, 290)};
};
