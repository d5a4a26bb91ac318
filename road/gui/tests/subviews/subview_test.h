// The sub-view tests' fixture: the panel test's toolkit and screen with the
// road program's fonts 2 and 3 too, and a fresh test data model.
#pragma once

#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/subviews/subview_model.h"
#include "ui/fonts.h"
#include "ui/tests/reference_compare.h"

#include <string>

using Prints = std::vector<Print>;

class SubViewTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        fnt_INIT_Quillarex09x15(&largeFonts_[0]);
        fnt_INIT_Quillarex11x18(&largeFonts_[1]);
        for (int32_t slot = 2; slot < 4; ++slot) {
            WinAddFont font{slot, &largeFonts_[slot - 2]};
            ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_AddFont, &font, nullptr, nullptr), KTX_SUCCESS);
        }
        ResetModel();
    }

    // The texts printed into area index, in order.
    static std::vector<Print> PrintsIn(int32_t area)
    {
        std::vector<Print> found;
        for (const Print& print : Model().prints) {
            if (print.area == area) {
                found.push_back(print);
            }
        }
        return found;
    }
    static void ExpectReference(const Rgb565Image& picture, const std::string& name)
    {
        scr_CompareWithReference(picture, std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }

    GrFont largeFonts_[2]{};
};
