// The road-type setter of the library's interface, which only the outdoor
// program's build has.
#include "mapmatch/intmapmatcherlib.h"

#include "mapmatch/map_matcher.h"
#include "mapmatch/mapmatcherlib_instance.h"

int32_t MAPMATCHERLIB_SetTypeRoadQueryFunctionPtr(MMTypeRoadCallback query)
{
    const MapMatchLibLock lock;
    CMapMatcher* matcher = lock.Instance();
    if (matcher == nullptr) {
        return MM_NOT_DONE;
    }
    matcher->SetTypeRoadFunctionPtr(query);
    return MM_DONE;
}
