// The compass window's handle, apart from its drawing so that tests of the
// views can put their own in place.
#include "road/gui/CWin.h"
#include "road/gui/wm_windows.h"

CWin* wm_CompassGet()
{
    static CWin compass;
    return &compass;
}
