// What the aerial-photo index's reader asks of the read layer of the program
// that builds it, beside the byte readers (chart/cha_read.h) and
// ap_CheckFile (chart/cha.h): the outdoor program's layer in chart/, the
// road program's in road/mapreader.
#pragma once

#include <cstddef>

// The characters a photo's path has before its name: the aerial-photo
// directory and its separator.
size_t ap_PhotoPathPrefixLength();
