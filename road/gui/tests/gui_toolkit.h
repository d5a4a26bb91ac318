// The road panels' tests over the real toolkit: the full screen that the
// panels draw on in video mode, the road program's fonts 0 and 1, the map
// screen current, the English texts, and the panel's part of the frame buffer as a picture.
#pragma once

#include "road/core/rvx_langtables.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/tests/gui_calls.h"
#include "ui/tests/toolkit.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

class PanelTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        ResetGui();
        fnt_INIT_Quillarex06x11(&roadFonts_[0]);
        fnt_INIT_Quillarex07x13(&roadFonts_[1]);
        for (int32_t slot = 0; slot < 2; ++slot) {
            WinAddFont font{slot, &roadFonts_[slot]};
            ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &font, nullptr, nullptr), KTX_SUCCESS);
        }
        WinStringTable english{RvxEnglishTable, 405};
        ASSERT_EQ(WN_AddLangTable(&english), KTX_SUCCESS);
        WinVideoMode mode = {kScreenWidth, kScreenHeight, nullptr};
        ASSERT_EQ(WN_SetVideoMode(&mode, &scrfull), KTX_SUCCESS);
        wm_SetCurrentWindow(WINID_MAP_SCREEN);
        FillFb(kBlack);
    }

    // The frame buffer's rectangle with its lower-left corner at (x, y),
    // rows from the top.
    static Rgb565Image Cut(int x, int y, int width, int height)
    {
        Rgb565Image image{width, height, {}};
        for (int row = y + height - 1; row >= y; --row) {
            for (int column = x; column < x + width; ++column) {
                image.pixels.push_back(Fb(column, row));
            }
        }
        return image;
    }

    GrFont roadFonts_[2]{};
};
