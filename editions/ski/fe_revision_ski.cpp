// The ski edition's revision file.
#include "frontend/core/fe_status.h"

const char* const fe_RevisionFile = "/mnt/NAND/ski/SKI_info";
