// The pages of the instruments and their dialogs that the program makes at
// start-up, made for a test's sandbox.
#pragma once

#include "frontend/core/fe_windows.h"

#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <utility>

inline void CreateInstrumentPages()
{
    for (auto [frame, info] : {std::pair{&CompassWD, &CompassInfo}, std::pair{&BarometerWD, &BarometerWinInfo},
                               std::pair{&CompassCalibWD, &CompassCalibInfo},
                               std::pair{&SetAltitudeHelpWD, &SetAltitudeHelpInfo}}) {
        ASSERT_EQ(WN_WinCreate(frame, info), KTX_SUCCESS);
    }
}
