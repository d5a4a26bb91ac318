// The instrument windows' fixture: the real toolkit with the program's
// fonts, bitmaps, patterns and text codes, the map screen current, and a
// thread clock whose sleeps are counted, not slept.
#pragma once

#include "road/core/app/road_startup.h"
#include "road/core/rvx_langtables.h"
#include "road/core/thread_clock.h"
#include "road/gui/tests/gui_toolkit.h"
#include "road/userdata/tests/userdata_calls.h"
#include "ui/tests/reference_compare.h"

#include <functional>
#include <string>

class CountingClock : public CThreadClock {
public:
    double Seconds() override { return elapsedMs / 1000.0; }
    time_t Time() override { return 0; }
    uint32_t Ticks() override { return ticks; }
    void Sleep(unsigned int milliseconds) override
    {
        ++sleeps;
        elapsedMs += milliseconds;
        if (onSleep) {
            onSleep();
        }
    }

    int sleeps = 0;
    unsigned elapsedMs = 0;
    uint32_t ticks = 0;
    std::function<void()> onSleep;
};

class InstrumentTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_EQ(install_fonts(), KTX_SUCCESS);
        ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
        ASSERT_EQ(install_patterns(), KTX_SUCCESS);
        WinStringTable codes{RvxCodeTable, RVX_CODE_TEXTS};
        ASSERT_EQ(WN_SetCodeTable(&codes), KTX_SUCCESS);
        thread_clock_set(&clock_);
        // The texts the windows read through the program's text lookup, in
        // English.
        const uint8_t* entry = RvxEnglishTable;
        for (int n = 1; n <= RVX_LANG_TEXTS; ++n, entry += 1 + entry[0]) {
            ud_Calls().texts[n] = std::string(reinterpret_cast<const char*>(entry + 1), entry[0]);
        }
    }
    void TearDown() override
    {
        thread_clock_set(nullptr);
        PanelTest::TearDown();
    }
    static void ExpectReference(const Rgb565Image& picture, const std::string& name)
    {
        scr_CompareWithReference(picture, std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
    }

    CountingClock clock_;
};
