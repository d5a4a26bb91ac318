// State of the key routing to the object-information boxes.
#include "chart/cdt.h"

#include "chart/popup/obj_info.h"

int32_t ConsumeReleasedKey = 0;

int32_t Details_GetState() { return DetailsTBox.state; }
