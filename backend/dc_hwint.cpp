// Hardware description of the simulation: nothing to prepare on this device.
#include "platform/neighbours.h"

KtxStatus dc_fe_SUB_HwSysDescInit() { return KTX_SUCCESS; }
