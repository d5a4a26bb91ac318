// The marine edition's backup block pair and user-data folder.
#include "backend/be_edition.h"

const BeEdition be_Edition = {{0, 1}, "/TERVIK/DATA"};
