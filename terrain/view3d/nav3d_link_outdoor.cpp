// The outdoor editions' linked camera: 300 m behind the boat at 80 angle
// units.
#include "terrain/view3d/nav3d.h"

Nav3DLink Nav3DLinkPlacement() { return {2400, 80}; }
