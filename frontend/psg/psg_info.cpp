// The guide's service categories and types: the service last listed.
#include "frontend/psg/psg.h"

int32_t PrivServCode = -1;

KtxStatus psg_ResetPrevService()
{
    PrivServCode = -1;
    return KTX_SUCCESS;
}
