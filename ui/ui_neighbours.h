// Calls up: what the window toolkit reads of the front end. The front end
// defines these; a program links it, and the toolkit's own tests link small
// definitions of their own.
#pragma once

#include "ui/win_types.h"

// The rotated chart window and the merged chart-area window, whose chart
// area 0 carries the chart's refresh request.
extern WD ChRotWin;
extern WD MergedChAreaWD;
