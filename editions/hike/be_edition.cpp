// The hiking edition's backup block pair and user-data folder.
#include "backend/be_edition.h"

const BeEdition be_Edition = {{4, 5}, "/TERVIK/DATA_TRE"};
