// The hiking edition's program line on the start-up warning, its revision file and its
// row of the program-mode window.
#include "frontend/core/fe_windows.h"

extern const int32_t fe_ProgramLineCode = 737;
extern const char* const fe_RevisionFile = "/mnt/NAND/hike/HIKE_info";
extern const int32_t fe_OwnProgramRow = 2;
