// The marine edition's revision file.
#include "frontend/core/fe_status.h"

const char* const fe_RevisionFile = "/mnt/NAND/K5_info";
