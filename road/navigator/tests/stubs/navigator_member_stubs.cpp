// The navigator's members constructed and destroyed doing nothing, for the
// tests of the navigator's callers that define the navigator's operations
// themselves and link none of its members.
#include "road/navigator/CNavigator.h"

CRoutePlan::CRoutePlan() = default;
CRoutePlan::~CRoutePlan() = default;
CDynRouteInfo::CDynRouteInfo() = default;
CDynRouteInfo::~CDynRouteInfo() = default;
CPoiList::~CPoiList() = default;
CToolTipInfo::CToolTipInfo() = default;
CToolTipInfo::~CToolTipInfo() = default;
CObjectInfo::CObjectInfo() = default;
CObjectInfo::~CObjectInfo() = default;
CTripSummary::CTripSummary() = default;
CTripSummary::~CTripSummary() = default;
CRouteDeviator::CRouteDeviator() = default;
CRouteDeviator::~CRouteDeviator() = default;
