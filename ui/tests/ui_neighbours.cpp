// Test definitions of what the toolkit reads of the front end: the two
// chart windows, empty until a test builds a window into them.
#include "ui/ui_neighbours.h"

WD ChRotWin;
WD MergedChAreaWD;
