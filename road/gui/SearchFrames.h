// The address search's key legend bars and the two full-screen list frames
// behind the city and the street entry. While the help bars are on a bar
// takes the screen's lowest 40 rows and the frames stand on it (y 40, 40
// pixels shorter).
#pragma once

#include "road/gui/CWin.h"

#include <cstdint>
#include <string>

// The four legend bars, 240 x 40 at (0, 0).
enum enumLEGENDBAR : int32_t {
    LEGENDBAR_LIST = 0,          // Exit, CHANGE PAGE, GOTO / DELETE, SELECT
    LEGENDBAR_CONFIRM_MOVE = 1,  // Exit, Enter Confirm, MOVE, SELECT
    LEGENDBAR_CONFIRM = 2,       // Exit, Enter Confirm, SELECT
    LEGENDBAR_LIST2 = 3,         // the list bar under window 42
    LEGENDBAR_COUNT = 4,
};

// The bar's window (a bar outside the four gives the list bar); built on
// first use.
CWin* wm_LegendBar(int32_t bar);
// Each shows its bar with its graphics rebuilt: the list bar, the
// confirm-and-move bar, the confirm bar and the second list bar.
uint32_t wm_ShowReset();
uint32_t wm_ShowReset2();
uint32_t wm_ShowReset3();
uint32_t wm_Win36ShowReset();

// The city list frame and the street list frame.
CWin* wm_ListWin();
CWin* wm_ListWin2();
// Shows the city list frame laid out for the help bar setting, titled by
// the travel mode ("RESORT", "MUNICIPALITY", "CITY").
uint32_t wm_ListWinShow();
// Shows the street list frame laid out for the help bar setting, with
// "NEW" and the selected city name.
uint32_t wm_ListWinShow2();

// The place the user chose in the city window, read by the next steps.
std::string& wm_SelectedCityName();
