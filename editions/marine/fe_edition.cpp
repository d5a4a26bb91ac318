// The marine edition's program line on the start-up warning, its revision file, its
// row of the program-mode window and the draw context's site filter.
#include "frontend/core/fe_bluepages_internal.h"
#include "frontend/core/fe_windows.h"

extern const int32_t fe_ProgramLineCode = 349;
extern const char* const fe_RevisionFile = "/mnt/NAND/K5_info";
extern const int32_t fe_OwnProgramRow = 0;

// The draw context's site filter: ports.
extern const int32_t fe_BPDrawFilter = 1;
