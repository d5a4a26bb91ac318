// Helpers the description modules share.
#pragma once

#include <cstdint>

// A number as the descriptions write it: a decimal integer when it has no
// fractional part, else by the ut_sprintf format ("% 3.1f", "% 4.2f"); cut
// to room - 1 characters; empty when it is not finite.
void xp_NumberText(double value, const char* format, char* out, int32_t room);
