// The keyboard layout of the setup record's keyboard setting.
#include "road/gui/search/Keyboard.h"
#include "road/userdata/SetupDisplay.h"

void kbd_SelectLayout() { kbd_SelectLayoutFor(g_SetupDisplay.KeyboardType()); }
