// The key pictures of the satellite page's legend recorded instead of
// drawn, for the targets that do not draw the search keyboard.
#include "road/gui/Keyboards.h"
#include "road/gui/tests/subviews/subview_model.h"

#include <string>

uint32_t kbd_DrawKey(WD*, int32_t area, const WglRect& key)
{
    Model().calls.push_back("kbd_DrawKey " + std::to_string(area) + " " + std::to_string(key.x) + " " +
                            std::to_string(key.y) + " " + std::to_string(key.width) + " " +
                            std::to_string(key.height));
    return 0x80000000u;
}
