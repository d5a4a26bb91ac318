// Texts of the route plan and the log names: an instruction template of
// ':'-separated tokens composed into readable text in the current language,
// and file names stamped with the local date and time.
#pragma once

#include "road/core/MYSTRING.h"

#include <ctime>

class CIniFile;

// Each token of the template contributes its text and one blank: a token
// holding "<", "(" or "{" (searched in that order) the text after the
// bracket, at most its length - 2 characters; any other token the value of
// that key in the phrase file's section of the current language code, or
// nothing for a missing key. A result with "}" at position p > 0 is then cut
// to its first p - 1 characters. Empty when either argument is absent.
MYSTRING ParseInstructionText(const char* templateText, const CIniFile* phrases);

// asctime's layout of the local time with blanks as '_' and ':' as '#',
// the line end dropped, then the suffix (cut when it does not fit): for
// midnight of 1 January 1970 and ".log", "Thu_Jan__1_00#00#00_1970.log".
// Returns the one shared buffer, overwritten by the next call.
const char* make_time_stamp_name(const char* suffix);

// The clock make_time_stamp_name reads (std::time by default; null
// restores it).
void set_time_stamp_clock(std::time_t (*clock)());
