// The edition data the chart engine's card table reads, as the ski edition
// has them, for tests that link the chart engine without an edition.
#include "chart/cfa_edition.h"

const BeEdition be_Edition = {{2, 3}, "/TERVIK/DATA_SKI"};
