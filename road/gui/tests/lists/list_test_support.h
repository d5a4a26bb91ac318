// The list windows' tests over the real toolkit: the road program's fonts
// and bitmaps, the English texts, the map screen current, the setup's help
// bars off, car mode, and the recording stand-ins reset.
#pragma once

#include "road/core/app/road_startup.h"
#include "road/gui/ListWindowParts.h"
#include "road/gui/PageList.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/gui/tests/lists/list_calls.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/SetupDisplay.h"
#include "road/userdata/tests/userdata_calls.h"

#include <fstream>
#include <string>
#include <vector>

class ListTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        ResetLists();
        SetThemes();
        ud_ResetCalls();
        SetMode(3);
        g_SetupDisplay = SetupDisplay{};
        wm_SetDispatchedKey(0);
    }
    void TearDown() override
    {
        g_SetupDisplay = SetupDisplay{};
        PanelTest::TearDown();
    }
    static void SetMode(int32_t mode) { ud_Calls().travelMode = mode; }
    static void HelpBars(uint8_t on) { g_SetupDisplay.SetHelpBars(on); }
    // The items of the page's rows.
    static std::vector<int32_t> Rows(const PAGELIST& page)
    {
        return {page.itemIndex, page.itemIndex + std::clamp(page.visibleRows, 0, PAGELIST_MAX_ROWS)};
    }
    static std::vector<int32_t> Span(int32_t first, int32_t last)
    {
        std::vector<int32_t> items;
        for (int32_t i = first; i <= last; ++i) {
            items.push_back(i);
        }
        return items;
    }
    // A file of the sandbox card.
    void WriteCard(const std::string& path, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
        std::ofstream(root_ + path, std::ios::binary) << text;
    }
};
