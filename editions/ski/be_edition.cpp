// The ski edition's backup block pair and user-data folder.
#include "backend/be_edition.h"

const BeEdition be_Edition = {{2, 3}, "/TERVIK/DATA_SKI"};
