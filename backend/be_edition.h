// Edition data the back end reads: each program links the source of its
// own edition (editions/), so that one edition's scratch or backup never
// reaches another's blocks or folder.
#pragma once

#include "chart/cfa_edition.h"

// BeEdition be_Edition: the record is declared where the card's directory
// table reads it (chart/cfa_edition.h).
