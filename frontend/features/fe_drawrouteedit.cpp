// The edit figure of the current phase drawn: the rubber band while
// appending, the legs and icon of the point being inserted or moved.
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

KtxStatus fe_DrawRouteEditGraphic(FrontEndDBase* db) { return fe_route::editFigure(db, 1); }
